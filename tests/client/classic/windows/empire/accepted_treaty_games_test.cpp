// A treaty one empire proposes and the other accepts through the game's own
// commands, in a local game, in hotseat games of both turn styles and in a
// network game on 127.0.0.1: afterwards each side is told the truth. The
// proposer's Log holds the acceptance, naming the treaty; the acceptor's Log
// shows the proposal answered; both stand in the treaty and have its
// History line; nothing says the proposal is still open, waits for an
// answer or that no treaty was made.
#include "client/classic/session_harness.h"
#include "client/classic/windows/empire/empire_facts.h"
#include "client/classic/windows/empire/log_rows.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/pbem_fixture.h"
#include "client/classic/windows/empire/loopback_game.h"

#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/diplomacy/event_texts.h"
#include "game/diplomacy/message_types.h"
#include "game/turn/process_turn.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;
using game::Treaty;

constexpr Treaty kProposed = Treaty::TradeAlliance;
constexpr char const* kAnswer = "Agreed: let our ships trade.";

game::cmd::SendMessage proposalTo(EmpireId recipient) {
    game::cmd::SendMessage send;
    send.message.to_empire = recipient;
    send.message.type = game::kMessageProposeTreaty;
    send.message.treaty = static_cast<std::uint8_t>(kProposed);
    send.message.text = "Let us trade.";
    return send;
}

void meet(game::GameState& state, EmpireId a, EmpireId b) {
    state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].contact = 1;
    state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].contact = 1;
}

Treaty treatyOf(game::GameState const& state, EmpireId from, EmpireId to) {
    return static_cast<Treaty>(
        state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(to.value)].treaty);
}

// The newest delivered message of that type from one empire to another.
game::Message const* newest(game::GameState const& state, EmpireId from, EmpireId to, std::uint8_t type) {
    game::Message const* found = nullptr;
    for (game::Message const& message : state.messages) {
        if (message.from_empire == from && message.to_empire == to && message.type == type &&
            message.delivered != 0) {
            found = &message;
        }
    }
    return found;
}

bool hasHistory(game::GameState const& state, EmpireId empire, EmpireId other, std::string const& text) {
    auto const& history = state.empires[static_cast<std::size_t>(empire.value)].history;
    return std::any_of(history.begin(), history.end(), [&](game::HistoryEntry const& entry) {
        return entry.other_empire == other && entry.text == text;
    });
}

// What either side is told about the other once the treaty stands.
void expectTreatyStands(game::GameState const& state, EmpireId viewer, EmpireId other, Treaty treaty) {
    EXPECT_EQ(treatyOf(state, viewer, other), treaty);
    EXPECT_TRUE(hasHistory(state, viewer, other,
                           core::format("{} with the {}", game::treatyName(treaty), game::empireTitle(state, other))));
    std::vector<LogRow> const rows = buildLogRows(state, viewer, {});
    for (LogRow const& row : rows) {
        EXPECT_NE(row.text, "No Treaty Made");
        if (row.diplomaticMessage != nullptr && awaitsAnswer(row.diplomaticMessage->type)) {
            EXPECT_NE(row.diplomaticMessage->answered, 0) << "a Log row still waits for an answer: " << row.text;
        }
    }
    std::string const offer = offerText(state, viewer, other);
    EXPECT_TRUE(offer.empty() || offer == "Message Sent") << offer;
    EXPECT_EQ(inboxCount(state, viewer, other), 0);
}

// The proposer's Log: the acceptance with the treaty it enacts.
void expectProposerTold(game::GameState const& state, EmpireId proposer, EmpireId acceptor,
                        Treaty treaty = kProposed) {
    SCOPED_TRACE("what the proposer sees");
    expectTreatyStands(state, proposer, acceptor, treaty);
    std::vector<LogRow> const rows = buildLogRows(state, proposer, {});
    auto const told = std::find_if(rows.begin(), rows.end(), [&](LogRow const& row) {
        return row.diplomaticMessage != nullptr && row.diplomaticMessage->type == game::kMessageAcceptTreaty &&
               row.diplomaticMessage->from_empire == acceptor;
    });
    ASSERT_NE(told, rows.end()) << "no Log row of the acceptance";
    EXPECT_EQ(told->text, "Message");
    ASSERT_NE(told->message, nullptr);
    EXPECT_EQ(told->message->text, core::format("The {} sends us a message: Accept Treaty.\n\"{}\"",
                                                game::empireTitle(state, acceptor), kAnswer));
    // The Log details name the treaty accepted.
    EXPECT_EQ(told->diplomaticMessage->treaty, static_cast<std::uint8_t>(treaty));
}

// The acceptor's Log: the proposal, answered.
void expectAcceptorTold(game::GameState const& state, EmpireId acceptor, EmpireId proposer,
                        Treaty treaty = kProposed) {
    SCOPED_TRACE("what the acceptor sees");
    expectTreatyStands(state, acceptor, proposer, treaty);
    std::vector<LogRow> const rows = buildLogRows(state, acceptor, {});
    auto const proposed = std::find_if(rows.begin(), rows.end(), [&](LogRow const& row) {
        return row.diplomaticMessage != nullptr && row.diplomaticMessage->type == game::kMessageProposeTreaty;
    });
    if (proposed != rows.end()) {
        EXPECT_NE(proposed->diplomaticMessage->answered, 0);
    }
    game::Message const* const proposal = newest(state, proposer, acceptor, game::kMessageProposeTreaty);
    ASSERT_NE(proposal, nullptr);
    EXPECT_NE(proposal->answered, 0);
}

// The acceptor's answer, given as the Communicate window gives it.
game::cmd::AnswerMessage acceptance(game::GameState const& state, EmpireId proposer, EmpireId acceptor) {
    game::Message const* const proposal = newest(state, proposer, acceptor, game::kMessageProposeTreaty);
    EXPECT_NE(proposal, nullptr);
    game::cmd::AnswerMessage answer;
    answer.message = proposal != nullptr ? static_cast<std::uint32_t>(proposal->id) : game::cmd::kNoIndex;
    answer.accept = true;
    answer.text = kAnswer;
    return answer;
}

// Frames of the session's update until its call is over.
void settle(ClassicSession& session) {
    testing::PlayedGame played;
    ASSERT_TRUE(testing::runFrames(session, played));
}

TEST(AcceptedTreatyGames, HotseatTurnBased) {
    game::GameState state = testing::atAPlayerTurn(testing::sampleGame({testing::kHuman, testing::kHuman}, false));
    EmpireId const a{0};
    EmpireId const b{1};
    meet(state, a, b);
    auto const session = testing::makeSession(std::move(state), a, SessionMode::Hotseat);
    ASSERT_TRUE(session->canGiveOrders());
    ASSERT_TRUE(session->submit(proposalTo(b)).ok);
    session->endTurn();
    settle(*session);
    ASSERT_EQ(session->empire, b) << "B plays next";

    ASSERT_TRUE(session->submit(acceptance(session->state, a, b)).ok);
    // Delivered at once in a turn-based game: both are told now.
    expectAcceptorTold(session->state, b, a);
    expectProposerTold(session->state, a, b);

    session->endTurn();
    settle(*session);
    ASSERT_EQ(session->empire, a) << "A's next turn";
    expectProposerTold(session->state, a, b);
    expectAcceptorTold(session->state, b, a);
}

TEST(AcceptedTreatyGames, HotseatSimultaneous) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kHuman}, true);
    EmpireId const a{0};
    EmpireId const b{1};
    meet(state, a, b);
    auto const session = testing::makeSession(std::move(state), a, SessionMode::Hotseat);
    std::int32_t const turn = session->state.turn;
    ASSERT_TRUE(session->submit(proposalTo(b)).ok);
    session->endTurn();  // to B
    session->endTurn();  // the turn
    settle(*session);
    ASSERT_EQ(session->state.turn, turn + 1);
    ASSERT_EQ(session->empire, a);

    session->endTurn();
    ASSERT_EQ(session->empire, b);
    ASSERT_TRUE(session->submit(acceptance(session->state, a, b)).ok);
    // Sent, not yet delivered: the proposal reads answered and nothing waits.
    game::Message const* const proposal = newest(session->state, a, b, game::kMessageProposeTreaty);
    ASSERT_NE(proposal, nullptr);
    EXPECT_NE(proposal->answered, 0);
    EXPECT_EQ(offerText(session->state, b, a), "Message Sent");
    EXPECT_EQ(inboxCount(session->state, b, a), 0);
    session->endTurn();
    settle(*session);
    ASSERT_EQ(session->state.turn, turn + 2);

    expectProposerTold(session->state, a, b);
    expectAcceptorTold(session->state, b, a);
}

// One human accepts a computer player's proposal in a game of his own: the
// newest, which may be one its diplomacy made after ours was planted.
TEST(AcceptedTreatyGames, LocalAcceptingAComputersProposal) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    EmpireId const human{0};
    EmpireId const computer{1};
    meet(state, human, computer);
    auto const rules = testing::sharedSampleRules();
    game::cmd::SendMessage proposal = proposalTo(human);
    proposal.minister = true;  // as the computer player's diplomacy sends it
    ASSERT_TRUE(game::applyCommand(*rules, state, computer, proposal).ok);
    auto const session = testing::makeSession(std::move(state), human, SessionMode::Local);
    std::int32_t const turn = session->state.turn;
    session->endTurn();
    settle(*session);
    ASSERT_EQ(session->state.turn, turn + 1);
    game::Message const* const received = newest(session->state, computer, human, game::kMessageProposeTreaty);
    ASSERT_NE(received, nullptr);
    auto const treaty = static_cast<Treaty>(received->treaty);
    EXPECT_EQ(offerText(session->state, human, computer),
              core::format("Proposed Treaty: {}", game::treatyName(treaty)));
    EXPECT_EQ(inboxCount(session->state, human, computer), 1);

    ASSERT_TRUE(session->submit(acceptance(session->state, computer, human)).ok);
    session->endTurn();
    settle(*session);
    ASSERT_EQ(session->state.turn, turn + 2);
    expectAcceptorTold(session->state, human, computer, treaty);
    expectProposerTold(session->state, computer, human, treaty);
}

class AcceptedTreatyNetworkGame : public testing::PbemClientTest {
protected:
    net::JoinSettings joining(net::HostSession const& host, game::Empire const& empire) const {
        return testing::joining(host, empire, passwords.at(static_cast<std::size_t>(empire.id.value)), *rules);
    }

    // The game hosted on 127.0.0.1 with both humans joined and playing.
    void start(bool simultaneous) {
        game::GameState state = hostGame({testing::kHuman, testing::kHuman, testing::kComputer}, simultaneous);
        meet(state, a, b);
        hosted = std::make_unique<net::HostSession>(rules, testing::loopbackHost());
        ASSERT_EQ(hosted->resumeSavedGame(state, header), std::nullopt);
        for (std::size_t i = 0; i < 2; ++i) {
            players.push_back(std::make_unique<net::ClientSession>(joining(*hosted, hosted->game()->empires[i])));
            ASSERT_EQ(players.back()->connect(), std::nullopt);
        }
        ASSERT_TRUE(within([&] {
            return std::all_of(players.begin(), players.end(), [](auto const& player) {
                return player->state() == net::ClientState::Playing && player->game();
            });
        }));
        ASSERT_EQ(players[0]->empire(), a.value);
        ASSERT_EQ(players[1]->empire(), b.value);
    }
    void TearDown() override {
        players.clear();
        if (hosted) hosted->stop("done");
        testing::PbemClientTest::TearDown();
    }

    void pump() {
        (void)hosted->poll(1);
        for (auto const& player : players) (void)player->poll(0);
    }
    template <typename Done>
    bool within(Done done) {
        return net::test::waitUntil(done, [this] { pump(); }, std::chrono::milliseconds(20000));
    }

    EmpireId const a{0};
    EmpireId const b{1};
    std::unique_ptr<net::HostSession> hosted;
    std::vector<std::unique_ptr<net::ClientSession>> players;
};

// Each player sees what the host's view of his empire holds after a turn.
TEST_F(AcceptedTreatyNetworkGame, SimultaneousBothPlayersAreTold) {
    start(true);
    ASSERT_FALSE(HasFatalFailure());
    net::ClientSession& proposer = *players[0];
    net::ClientSession& acceptor = *players[1];
    // One turn: each player's orders, the host plays it, both get their view.
    auto const playTurn = [&](std::vector<game::cmd::Command> fromA, std::vector<game::cmd::Command> fromB) {
        std::int32_t const before = hosted->game()->turn;
        ASSERT_EQ(proposer.sendOrders(game::EmpireOrders{a, static_cast<std::uint32_t>(before), std::move(fromA)}),
                  std::nullopt);
        ASSERT_EQ(acceptor.sendOrders(game::EmpireOrders{b, static_cast<std::uint32_t>(before), std::move(fromB)}),
                  std::nullopt);
        ASSERT_TRUE(within([&] {
            return std::all_of(players.begin(), players.end(), [&](auto const& player) {
                return player->game() && player->game()->turn == before + 1;
            });
        }));
    };

    playTurn({proposalTo(b)}, {});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(newest(*acceptor.game(), a, b, game::kMessageProposeTreaty), nullptr);
    EXPECT_EQ(offerText(*acceptor.game(), b, a), "Proposed Treaty: Trade Alliance");
    EXPECT_EQ(inboxCount(*acceptor.game(), b, a), 1);

    playTurn({}, {acceptance(*acceptor.game(), a, b)});
    ASSERT_FALSE(HasFatalFailure());
    expectProposerTold(*proposer.game(), a, b);
    expectAcceptorTold(*acceptor.game(), b, a);
    // What the host holds agrees.
    expectProposerTold(*hosted->game(), a, b);
    expectAcceptorTold(*hosted->game(), b, a);
}

// Turn by turn: the host carries out each command as it comes and hands the
// acting player his view at once; the proposer learns at his next turn.
TEST_F(AcceptedTreatyNetworkGame, TurnBasedBothPlayersAreTold) {
    start(false);
    ASSERT_FALSE(HasFatalFailure());
    net::ClientSession& proposer = *players[0];
    net::ClientSession& acceptor = *players[1];
    std::int32_t const turn = hosted->game()->turn;
    ASSERT_TRUE(proposer.sendCommands({proposalTo(b)}));
    ASSERT_TRUE(within([&] { return newest(*hosted->game(), a, b, game::kMessageProposeTreaty) != nullptr; }));
    ASSERT_TRUE(proposer.endTurn());
    ASSERT_TRUE(within([&] {
        auto const& seen = acceptor.game();
        return seen && newest(*seen, a, b, game::kMessageProposeTreaty) != nullptr;
    }));
    EXPECT_EQ(offerText(*acceptor.game(), b, a), "Proposed Treaty: Trade Alliance");
    EXPECT_EQ(inboxCount(*acceptor.game(), b, a), 1);

    ASSERT_TRUE(acceptor.sendCommands({acceptance(*acceptor.game(), a, b)}));
    ASSERT_TRUE(within([&] { return acceptor.game() && treatyOf(*acceptor.game(), b, a) == kProposed; }));
    expectAcceptorTold(*acceptor.game(), b, a);

    ASSERT_TRUE(acceptor.endTurn());
    ASSERT_TRUE(within([&] { return proposer.game() && proposer.game()->turn == turn + 1; }));
    expectProposerTold(*proposer.game(), a, b);
    expectProposerTold(*hosted->game(), a, b);
    expectAcceptorTold(*hosted->game(), b, a);
}

}  // namespace
}  // namespace vastrel::client::classic
