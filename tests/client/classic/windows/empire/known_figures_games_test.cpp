// The Scores and History rows a viewer is shown agree in every kind of game
// of one state: the whole game a local or hotseat session holds, the copy a
// host on 127.0.0.1 sends its joined player after playing a turn, and the
// play-by-e-mail turn file the host writes and the player opens. The host's
// newest turn is in every one of them.
#include "client/classic/windows/empire/history_events.h"
#include "client/classic/windows/empire/known_figures.h"
#include "client/pbem_fixture.h"
#include "client/classic/windows/empire/loopback_game.h"

#include "client/classic/session/classic_session.h"
#include "game/codec/saved_game.h"
#include "game/turn/process_turn.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;

struct Shown {
    std::vector<std::optional<game::EmpireStats>> figures;
    std::vector<std::optional<std::int32_t>> ranks;
    std::vector<std::vector<HistoryEvent>> history;

    friend bool operator==(Shown const&, Shown const&) = default;
};

Shown shownTo(game::Rules const& rules, game::GameState const& state, EmpireId viewer) {
    Shown shown;
    shown.figures = knownFiguresOfAll(rules, state, viewer);
    shown.ranks = knownRanks(state, shown.figures);
    for (game::Empire const& empire : state.empires) {
        shown.history.push_back(historyEvents(rules, state, viewer, empire.id, state.showsScoreOf(viewer, empire.id)));
    }
    shown.history.push_back(historyEvents(rules, state, viewer, EmpireId::none(), false));
    return shown;
}

class KnownFiguresGames : public testing::PbemClientTest {
protected:
    // Two humans with passwords and a computer player, a few turns in.
    game::GameState playedGame(std::int32_t scoreDisplay) const {
        game::GameState state = hostGame({testing::kHuman, testing::kHuman, testing::kComputer}, true);
        state.options.score_display = scoreDisplay;
        for (int turn = 0; turn < 3; ++turn) (void)game::processTurn(*rules, state, {}, game::TurnOptions{});
        return state;
    }

    net::JoinSettings joining(net::HostSession const& host, game::Empire const& empire) const {
        return testing::joining(host, empire, passwords.at(static_cast<std::size_t>(empire.id.value)), *rules);
    }
};

TEST_F(KnownFiguresGames, LocalHotseatNetworkAndTurnFileShowTheSameRows) {
    for (std::int32_t const scoreDisplay : {2, 0}) {
        SCOPED_TRACE(::testing::Message() << "score display " << scoreDisplay);
        // The host resumes the game; both players join and send their
        // orders; the host plays the turn and sends each its copy.
        net::HostSession host(rules, testing::loopbackHost());
        ASSERT_EQ(host.resumeSavedGame(playedGame(scoreDisplay), header), std::nullopt);
        std::vector<std::unique_ptr<net::ClientSession>> players;
        for (std::size_t i = 0; i < 2; ++i) {
            players.push_back(std::make_unique<net::ClientSession>(joining(host, host.game()->empires[i])));
            ASSERT_EQ(players.back()->connect(), std::nullopt);
        }
        auto const pump = [&] {
            (void)host.poll(1);
            for (auto const& player : players) (void)player->poll(0);
        };
        auto const within = [&](auto done) {
            return net::test::waitUntil(done, pump, std::chrono::milliseconds(20000));
        };
        std::int32_t const before = host.game()->turn;
        ASSERT_TRUE(within([&] {
            return std::all_of(players.begin(), players.end(), [](auto const& player) {
                return player->state() == net::ClientState::Playing && player->game();
            });
        }));
        for (auto const& player : players) {
            game::EmpireOrders orders;
            orders.empire = EmpireId{player->empire()};
            orders.turn = static_cast<std::uint32_t>(before);
            ASSERT_EQ(player->sendOrders(std::move(orders)), std::nullopt);
        }
        ASSERT_TRUE(within([&] {
            return std::all_of(players.begin(), players.end(), [&](auto const& player) {
                return player->game() && player->game()->turn == before + 1;
            });
        }));
        game::GameState const& whole = *host.game();
        ASSERT_EQ(whole.turn, before + 1);

        // The host's game saved and its turn files written and opened.
        ASSERT_TRUE(game::saveGameFile(gamePath, whole, header).ok());
        std::vector<net::WrittenTurnFile> const files = hostTurnOfSavedGame();
        ASSERT_EQ(files.size(), 2u);

        for (auto const& player : players) {
            EmpireId const viewer{player->empire()};
            SCOPED_TRACE(::testing::Message() << "viewer " << viewer.value);
            ClassicSession const local(rules, whole, viewer, SessionMode::Local);
            ClassicSession const hotseat(rules, whole, viewer, SessionMode::Hotseat);
            ClassicSession const network(rules, *player->game(), viewer, SessionMode::Network);
            OpenedTurnFile file = opened(files[static_cast<std::size_t>(viewer.value)].path);
            ASSERT_TRUE(openFor(file, viewer.value, passwords[static_cast<std::size_t>(viewer.value)]).ok());

            Shown const expected = shownTo(*rules, local.state, viewer);
            EXPECT_EQ(shownTo(*rules, hotseat.state, viewer), expected) << "hotseat";
            EXPECT_EQ(shownTo(*rules, network.state, viewer), expected) << "network";
            EXPECT_EQ(shownTo(*rules, file.state, viewer), expected) << "turn file";

            // The turn the host just played is in the viewer's own History.
            std::vector<HistoryEvent> const& own = expected.history[static_cast<std::size_t>(viewer.value)];
            ASSERT_FALSE(own.empty());
            std::vector<game::EmpireStats> const series =
                statisticsHistory(*rules, network.state, network.state.empires[viewer.value], viewer);
            ASSERT_FALSE(series.empty());
            EXPECT_EQ(series, statisticsHistory(*rules, whole, whole.empires[viewer.value], viewer));
            // The other empire's figures, when shown, are the host's record,
            // never a blank presented as real.
            std::size_t const other = viewer.value == 0 ? 1 : 0;
            if (scoreDisplay == 0) {
                EXPECT_FALSE(expected.figures[other]);
            } else {
                ASSERT_TRUE(expected.figures[other]);
                EXPECT_GT(expected.figures[other]->score, 0);
            }
        }
        players.clear();
        host.stop("done");
    }
}

}  // namespace
}  // namespace vastrel::client::classic
