// Host actions a player asks for over the network: only an administrator
// (who gave the master password at login) gets them done, each answered
// with a notice and recorded with its outcome; new passwords go to the
// asker alone.

#include "host_game_fixture.h"

#include "network_game_fixture.h"

#include "core/log.h"
#include "game/codec/saved_game.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace vastrel::net {
namespace {

using test::HostGameTest;
using test::LoginChoices;

// Seats Ann as administrator at index 0 and Bob as a plain player at index 1, and sends host
// actions as raw messages from either. The tests read the answer from the asker's own connection
// and the effect from the host object.
class ActionsTest : public HostGameTest {
protected:
    static HostSettings adminSettings(bool simultaneous = true) {
        // Three slots for two seated players: the third stays free, so a test can remove it or
        // seat someone else there.
        HostSettings settings = gameSettings(simultaneous, 3);
        settings.masterPassword = "crown";
        return settings;
    }

    // Ann, who gave the master password, and Bob, who did not.
    void seatAdminAndPlayer() {
        LoginChoices ann;
        ann.name = "Ann";
        ann.password = "Ann secret";
        ann.masterPassword = "crown";
        ASSERT_EQ(join(ann), std::make_pair(-1, std::string("welcome")));
        // Read from the host's side, because the right to act hangs on what the host recorded at
        // login.
        ASSERT_TRUE(peer(players.back().client.peerId)->admin);
        // Sent by hand because Ann came in through join(). The password test below counts on all
        // three players being ready.
        players.back().client.send(Ready{true});
        seat({"Bob"});
        // Ann hears of Bob first; the notices of the actions come after.
        std::optional<Message> const joined = nextOf(players[0].client, MessageType::Notice);
        ASSERT_TRUE(joined);
        ASSERT_EQ(decoded<Notice>(*joined).text, "Bob joined the game.");
    }

    // The notices the asking player gets for the action.
    std::vector<std::string> ask(std::size_t player, HostAction const& action) {
        // Returns the notices up to and including the first that is not a password line, which is
        // the outcome. Resetting two players gives three texts, other actions give one. Notices
        // left unread from before would be taken for the answer, so callers must drain them first.
        // An empty list means that no answer came.
        players[player].client.send(action);
        std::vector<std::string> texts;
        for (int i = 0; i < 40; ++i) {
            std::optional<Message> const message = nextOf(players[player].client, MessageType::Notice);
            if (!message) break;
            texts.push_back(decoded<Notice>(*message).text);
            // rfind() with position 0 can match only at the very start, so this asks whether the
            // text begins with the prefix. The count of 40 keeps the loop finite.
            if (texts.back().rfind("Password Reset: ", 0) != 0) break;
        }
        pump();
        return texts;
    }

    // What the two numbers mean depends on the kind. The first can be a slot's id, as for removing
    // or kicking; the second can be a value, such as 30 for the timeout, or a bit mask of players
    // for the password reset.
    static HostAction action(HostActionKind kind, std::int32_t first = -1, std::int32_t second = 0) {
        return HostAction{static_cast<std::uint8_t>(kind), first, second, {}, {}};
    }
};

TEST_F(ActionsTest, APlainPlayerIsRefusedAndNothingChanges) {
    startHost(adminSettings());
    seatAdminAndPlayer();
    std::size_t const slots = host->slots().size();
    EXPECT_EQ(ask(1, action(HostActionKind::RemoveSlot, host->slots()[2].id)),
              std::vector<std::string>{"Only the host, or a player who gave the master password, can do that."});
    EXPECT_EQ(host->slots().size(), slots);
    EXPECT_EQ(ask(1, action(HostActionKind::StartGame, -1, 1)),
              std::vector<std::string>{"Only the host, or a player who gave the master password, can do that."});
    EXPECT_EQ(host->phase(), HostPhase::Lobby);
    // The record of an administrator's action carries this mark. Its absence shows that the
    // refused requests did not run as one.
    for (NetEvent const& event : events) EXPECT_EQ(event.text.find("(admin)"), std::string::npos);
}

TEST_F(ActionsTest, AnAdministratorRunsEveryAction) {
    startHost(adminSettings());
    seatAdminAndPlayer();
    // No slot has this id. A failed action is answered and recorded just like a successful one,
    // with the reason in place of the outcome.
    EXPECT_EQ(ask(0, action(HostActionKind::RemoveSlot, 77)), std::vector<std::string>{"No such slot."});
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Ann (admin) asked to remove a slot: No such slot."));
    EXPECT_EQ(ask(0, action(HostActionKind::RemoveSlot, host->slots()[2].id)),
              std::vector<std::string>{"Done: remove a slot."});
    EXPECT_EQ(host->slots().size(), 2u);

    // A computer empire's texts are cleaned and cut as a player's own are;
    // its kind stays what was asked.
    HostAction add = action(HostActionKind::AddComputerEmpire);
    // 4 letters, a control character and 100 more letters make 105 characters, which are cut to
    // 64.
    add.empire.name = "Bots\x01" + std::string(100, 'b');
    add.empire.kind = game::kEmpireNeutral;
    // Out of range on purpose: the tier is brought down to 2, the 300 design types are cut to 250,
    // and the tab in each becomes a space. The action itself still succeeds.
    add.empire.presetTier = 9;
    add.empire.designTypes.assign(300, "Scout\tType");
    EXPECT_EQ(ask(0, add), std::vector<std::string>{"Done: add a computer empire."});
    HostSession::Slot const& bots = host->slots().back();
    EXPECT_TRUE(bots.computer);
    EXPECT_EQ(bots.empire.name, cleanText(add.empire.name, 64));
    EXPECT_EQ(bots.empire.name.size(), 64u);
    EXPECT_EQ(bots.empire.kind, game::kEmpireNeutral);
    EXPECT_EQ(bots.empire.presetTier, 2u);
    ASSERT_EQ(bots.empire.designTypes.size(), 250u);
    EXPECT_EQ(bots.empire.designTypes[0], "Scout Type");
    std::size_t const slots = host->slots().size();
    HostAction pathed = action(HostActionKind::AddComputerEmpire);
    pathed.empire.race = game::Race{};
    // A style that looks like a path is refused as a whole, not cleaned as the name was, and no
    // slot is added.
    pathed.empire.race->style = "../../art";
    EXPECT_EQ(ask(0, pathed), std::vector<std::string>{"The race's picture style '../../art' is not a plain name."});
    EXPECT_EQ(host->slots().size(), slots);

    // Built by hand because action() takes only named kinds. An unknown number has no description,
    // so nothing stands between "to" and the colon in the record.
    EXPECT_EQ(ask(0, HostAction{9, -1, 0, {}, {}}), std::vector<std::string>{"Unknown admin action."});
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Ann (admin) asked to : Unknown admin action."));
    // The game is still in the lobby here. The same request succeeds further down, once a turn is
    // open.
    EXPECT_EQ(ask(0, action(HostActionKind::ProcessTurn)), std::vector<std::string>{"No turn is open."});

    EXPECT_EQ(ask(0, action(HostActionKind::StartGame, -1, 1)), std::vector<std::string>{"Done: start the game."});
    EXPECT_EQ(host->phase(), HostPhase::Playing);
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Ann (admin) asked to start the game: done"));

    // Takes effect on the turn already open: a deadline exists right after the answer.
    EXPECT_EQ(ask(0, action(HostActionKind::SetTurnTimeout, -1, 30)),
              std::vector<std::string>{"Done: set the turn timeout."});
    ASSERT_TRUE(host->turnDeadline());
    // A negative timeout is accepted and stored as 0, which means no deadline, so the one just set
    // goes away.
    EXPECT_EQ(ask(0, action(HostActionKind::SetTurnTimeout, -1, -5)),
              std::vector<std::string>{"Done: set the turn timeout."});
    EXPECT_EQ(host->settings().turnTimeout, 0);
    EXPECT_FALSE(host->turnDeadline());

    EXPECT_EQ(ask(0, action(HostActionKind::ComputerControl, 1, 1)),
              std::vector<std::string>{"Done: change computer control."});
    EXPECT_TRUE(host->slots()[1].computerPlays);
    std::int32_t const turn = host->game()->turn;
    // The turn is closed on request, though neither Ann nor Bob has sent orders in this test.
    EXPECT_EQ(ask(0, action(HostActionKind::ProcessTurn)), std::vector<std::string>{"Done: process the turn."});
    EXPECT_EQ(host->game()->turn, turn + 1);

    HostAction kick = action(HostActionKind::KickPlayer, host->slots()[1].id);
    // The reason is 310 characters long with a tab inside; what reaches the player is cleaned and
    // cut to 200, behind the host's fixed words.
    kick.text = "cheat\tcode" + std::string(300, '!');
    EXPECT_EQ(ask(0, kick), std::vector<std::string>{"Done: kick a player."});
    std::optional<Message> const goodbye = nextOf(players[1].client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason,
              "The host removed you from the game: " + cleanText(kick.text, 200));
}

TEST_F(ActionsTest, NewPasswordsGoToTheAdministratorAlone) {
    startHost(adminSettings());
    seatAdminAndPlayer();
    seat({"Cy"});
    // Cy's arrival and the word that everyone is ready are two notices that ask() would otherwise
    // take for its answer, so they are read off here in the order they come.
    std::optional<Message> const joined = nextOf(players[0].client, MessageType::Notice);
    ASSERT_TRUE(joined);
    EXPECT_EQ(decoded<Notice>(*joined).text, "Cy joined the game.");
    std::optional<Message> const ready = nextOf(players[0].client, MessageType::Notice);
    ASSERT_TRUE(ready);
    EXPECT_EQ(decoded<Notice>(*ready).text, kWaitingForTheHost) << "the three are ready";
    ASSERT_EQ(host->createGame(false), std::nullopt);
    (void)sentTo(1);
    (void)sentTo(2);
    // The mask counts from bit 0: 0b101 has bits 0 and 2 set, which the notices call players 1 and
    // 3. Bob's bit 1 is clear.
    std::vector<std::string> const notices = ask(0, action(HostActionKind::ResetPasswords, -1, 0b101));
    ASSERT_EQ(notices.size(), 3u);
    std::regex const form("Password Reset: player ([0-9]+) \\((.*)\\): ([0-9]{12})");
    // The match keeps iterators into the notice it was run on, so the vector of notices must live
    // as long as the groups are read.
    std::smatch match;
    ASSERT_TRUE(std::regex_match(notices[0], match, form)) << notices[0];
    EXPECT_EQ(match[1], "1");
    EXPECT_EQ(match[2], host->game()->empires[0].name);
    ASSERT_TRUE(std::regex_match(notices[1], match, form)) << notices[1];
    EXPECT_EQ(match[1], "3");
    EXPECT_EQ(notices[2], "Done: reset passwords.");
    // The resets are only waiting at this point; the next turn applies them.
    EXPECT_EQ(host->pendingResets().size(), 2u);
    // Bob's and Cy's earlier messages were taken out before the request, so anything found here
    // would stem from the reset. Cy's own password was reset, and even he is not told.
    EXPECT_EQ(types(sentTo(1)), std::vector<std::string>{}) << "Bob hears nothing of it";
    EXPECT_EQ(types(sentTo(2)), std::vector<std::string>{});
    for (NetEvent const& event : events) {
        EXPECT_EQ(event.text.find(match[3].str()), std::string::npos) << "no password in an event";
    }
}

// The whole road of a reset, with client sessions: the administrator gets
// the passwords, the next turn applies them, the players log in with them,
// and no log line, event or saved game holds one.
class ResetRoadTest : public test::NetworkGameTest {};

TEST_F(ResetRoadTest, ResetPlayersLogInWithTheirNewPasswordsAndNothingKeepsThem) {
    vastrel::test::TempFolder folder;
    std::filesystem::path const logPath = folder.path() / "network.log";
    ASSERT_TRUE(core::openLogFile(logPath));
    core::LogLevel const level = core::logLevel();
    core::setLogLevel(core::LogLevel::Debug);

    HostSettings settings = networkSettings(true, 3);
    settings.masterPassword = "crown";
    startHost(settings);
    JoinSettings admin = joinSettings("Ann");
    admin.masterPassword = "crown";
    // Added by hand because this client needs the master password in its settings before it
    // connects. It shares the fixture's clock.
    clients.push_back({std::make_unique<ClientSession>(admin, [this] { return now; }), {}});
    ASSERT_FALSE(clients.back().session->connect());
    addClient("Bob");
    addClient("Cy");
    ASSERT_TRUE(until([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](Player const& p) { return p.session->state() == ClientState::Joined; });
    }));
    EXPECT_TRUE(clients[0].session->admin());
    for (Player& player : clients) player.session->setReady(true);
    // The ready messages need time to reach the host; createGame() before that could find players
    // not ready.
    ASSERT_TRUE(until([&] { return host->checkStart(false).empty(); }));
    ASSERT_EQ(host->createGame(false), std::nullopt);
    ASSERT_TRUE(until([&] { return allHoldTheHostsTurn(); }));

    // Here the players are given as empire indices, not as a mask: 0 is Ann and 2 is Cy.
    std::int32_t const which[] = {0, 2};
    clients[0].session->resetPasswords(which);
    std::vector<std::string> resets;
    ASSERT_TRUE(until([&] {
        // Taking the texts empties the session's list, so they are gathered over several rounds
        // until both have arrived.
        for (std::string& text : clients[0].session->takePasswordResets()) resets.push_back(std::move(text));
        return resets.size() == 2;
    }));
    std::vector<std::string> passwords;
    // The text ends with the password, which is twelve digits long, so the last twelve characters
    // are all of it.
    for (std::string const& text : resets) passwords.push_back(text.substr(text.size() - 12));
    EXPECT_TRUE(clients[1].session->takePasswordResets().empty());
    EXPECT_TRUE(clients[2].session->takePasswordResets().empty());
    std::string const annBefore = host->game()->empires[0].password_check;

    // The next turn puts the new verifiers in place.
    std::int32_t const turn = host->game()->turn;
    for (Player& player : clients) {
        // Orders without content are enough: once all three players have sent theirs, the turn can
        // run.
        ASSERT_EQ(player.session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {}}), std::nullopt);
    }
    ASSERT_TRUE(until([&] { return host->game()->turn == turn + 1 && allHoldTheHostsTurn(); }));
    EXPECT_NE(host->game()->empires[0].password_check, annBefore);
    // The check is tied to the game's id as well as to the password. The passwords are in the
    // order asked for, so the second one belongs to empire 2.
    EXPECT_TRUE(passwordMatches(host->game()->empires[0].password_check, passwords[0], host->activeGameId()));
    EXPECT_TRUE(passwordMatches(host->game()->empires[2].password_check, passwords[1], host->activeGameId()));

    // Ann and Cy come back with their new passwords; the old one is refused.
    for (std::size_t const i : {std::size_t{0}, std::size_t{2}}) {
        clients[i].session->leave("new password");
        JoinSettings again = joinSettings(i == 0 ? "Ann" : "Cy");
        again.password = "old";
        // This session is not in the clients list, so the loop below has to poll it by itself,
        // next to pumping the others.
        ClientSession stale(again, [this] { return now; });
        ASSERT_FALSE(stale.connect());
        ASSERT_TRUE(until([&] {
            pumpAll();
            (void)stale.poll(0);
            return stale.state() == ClientState::Idle;
        }));
        // Maps the client's index to the place in the password list: 0 to 0, and 2 to 1.
        again.password = passwords[i == 0 ? 0 : 1];
        clients[i].session = std::make_unique<ClientSession>(again, [this] { return now; });
        ASSERT_FALSE(clients[i].session->connect());
    }
    ASSERT_TRUE(until([&] { return allHoldTheHostsTurn(); }));

    ASSERT_EQ(host->save(folder.path() / "game.sav"), std::nullopt);
    std::ifstream saved(folder.path() / "game.sav", std::ios::binary);
    std::string everything((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The events have to be copied before the clients are cleared, since they are stored with
    // them. The host's events and the log are added only after the stop, so the shutdown is
    // searched too.
    for (Player const& player : clients) {
        for (NetEvent const& event : player.events) everything += eventLine(event) + '\n';
    }
    clients.clear();
    host->stop("done");
    pump();
    core::setLogLevel(level);
    core::openLogFile(folder.path() / "after.log");
    std::ifstream log(logPath);
    everything.append(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    for (NetEvent const& event : events) everything += eventLine(event) + '\n';
    for (std::string const& password : passwords) {
        EXPECT_EQ(everything.find(password), std::string::npos) << "a new password left a trace";
    }
}

}  // namespace
}  // namespace vastrel::net
