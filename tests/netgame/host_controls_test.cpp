// The host's controls of its lobby, its players and their empires on
// loopback: computer empires, removing slots, kicking, the host's own slot
// and readiness, computer control of a running game, password resets and
// the host's chat.

#include "host_game_fixture.h"

#include "game/galaxy/random_empires.h"
#include "game/newgame/new_game.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

namespace vastrel::net {
namespace {

using test::HostGameTest;
using test::LoginChoices;

// Drives a host session on loopback through its control methods while test clients, seated by
// seat(), log in over real connections. A test starts a host, fills slots, calls a control and
// checks the answer: std::nullopt or an ok result for success, a sentence for a refusal. What
// players notice is read from their messages, what the host's user sees from events, which gather
// only while pump() polls the host. startHost replaces the host, but players and events outlive
// it, so a test that goes on with a second host has to mind what they still hold.
class ControlsTest : public HostGameTest {
protected:
    std::vector<std::string> noticesOf(std::size_t player) {
        std::vector<std::string> texts;
        for (Message const& message : sentTo(player)) {
            if (message.type == messageNumber(MessageType::Notice)) texts.push_back(decoded<Notice>(message).text);
        }
        return texts;
    }
};

TEST_F(ControlsTest, ComputerEmpiresJoinTheLobbyUpToThirtyTwo) {
    // Thirty player slots leave room for two more empires: 30 + 2 = 32, so the third addEmpire
    // below is refused and the count stays at 32.
    HostSettings settings = gameSettings(true, 30);
    startHost(settings);
    game::EmpireSetup neutral;
    neutral.kind = game::kEmpireNeutral;
    // A password handed in with the set-up must not reach the slot; the kept one is checked to be
    // empty.
    neutral.password = "pk2:never:shown";
    auto const first = host->addEmpire(neutral);
    ASSERT_TRUE(first.ok()) << first.error();
    game::EmpireSetup human;
    // Surrounding blanks and capitals are accepted, but the slot stores the style as the data set
    // spells it.
    human.ministerStyle = "  BOLD ";
    auto const second = host->addEmpire(human);
    ASSERT_TRUE(second.ok()) << second.error();
    ASSERT_EQ(host->slots().size(), 32u);
    // Looked up after both additions, since adding a slot may move the others and leave an earlier
    // reference dangling.
    HostSession::Slot const& kept = *host->findSlot(first.value());
    EXPECT_TRUE(kept.computer);
    EXPECT_TRUE(kept.ready);
    EXPECT_EQ(kept.empire.kind, game::kEmpireNeutral) << "a neutral empire stays neutral";
    EXPECT_EQ(kept.empire.password, "");
    EXPECT_EQ(host->findSlot(second.value())->empire.kind, game::kEmpireComputer);
    EXPECT_EQ(host->findSlot(second.value())->empire.ministerStyle, "Bold") << "the installed form";
    EXPECT_EQ(host->lobby().slots.back().kind, 1);
    EXPECT_EQ(host->addEmpire({}).error(), "A game has at most 32 empires.");
    EXPECT_EQ(host->slots().size(), 32u);

    // A fresh host with only two slots, so that the refusals below come from the unknown names and
    // not from the limit of 32.
    startHost(gameSettings(true, 2));
    game::EmpireSetup unknownRace;
    unknownRace.preset = "Nobody";
    EXPECT_EQ(host->addEmpire(unknownRace).error(), "Unknown race 'Nobody'.");
    game::EmpireSetup unknownStyle;
    unknownStyle.ministerStyle = "Reckless";
    EXPECT_EQ(host->addEmpire(unknownStyle).error(), "Unknown minister style 'Reckless'.");
    EXPECT_EQ(host->slots().size(), 2u) << "nothing added";
}

TEST_F(ControlsTest, TheHostSetsItsOwnAndItsComputersEmpires) {
    HostSettings settings = gameSettings(true, 2);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann"});
    std::int32_t const bots = host->addEmpire({}).value();
    game::EmpireSetup neutral;
    // The slot decides the kind, not the caller: this same neutral set-up ends as a computer
    // empire in the computer's slot and as a human one in the host's own slot.
    neutral.kind = game::kEmpireNeutral;
    neutral.name = "Drifters";
    neutral.password = "pk2:not:kept";
    ASSERT_EQ(host->setSlotEmpire(bots, neutral), std::nullopt);
    EXPECT_EQ(host->findSlot(bots)->empire.kind, game::kEmpireComputer) << "unlike addEmpire";
    EXPECT_EQ(host->findSlot(bots)->empire.password, "");
    ASSERT_EQ(host->setSlotEmpire(host->hostSlotId(), neutral), std::nullopt);
    EXPECT_EQ(host->slots()[0].empire.kind, game::kEmpireHuman);
    // Position 1 is Ann's, because the host's own slot takes position 0 and counts among the two
    // player slots.
    EXPECT_EQ(host->setSlotEmpire(host->slots()[1].id, neutral),
              std::optional<std::string>("Players choose their own empire."));
    EXPECT_EQ(host->setSlotEmpire(99, neutral), std::optional<std::string>("No such slot."));
    game::EmpireSetup unknown;
    unknown.preset = "Nobody";
    EXPECT_EQ(host->setSlotEmpire(bots, unknown), std::optional<std::string>("Unknown race 'Nobody'."));

    // setGameOptions takes a whole set of options, so the test changes one field in a copy of the
    // current ones.
    game::GameOptions options = host->settings().setup.options;
    options.systems = 17;
    ASSERT_EQ(host->setGameOptions(options), std::nullopt);
    EXPECT_EQ(host->lobby().options.systems, 17);
    EXPECT_EQ(host->setHostReady(true), std::nullopt);
    EXPECT_TRUE(host->slots()[0].ready);
    ASSERT_EQ(host->createGame(false), std::nullopt);
    // The calls that succeeded in the lobby are repeated with valid arguments, so the only reason
    // left to refuse them is that the game exists.
    EXPECT_EQ(host->setGameOptions(options), std::optional<std::string>("The game has already started."));
    EXPECT_EQ(host->setSlotEmpire(bots, {}), std::optional<std::string>("The game has already started."));
    EXPECT_EQ(host->addEmpire({}).error(), "Empires can only be added before the game starts.");
    EXPECT_EQ(host->removeSlot(bots), std::optional<std::string>("Slots can only be removed before the game starts."));

    startHost(gameSettings(true, 2));
    EXPECT_EQ(host->setHostReady(true), std::optional<std::string>("The host is not playing in this game."));
}

TEST_F(ControlsTest, ASlotRemovedInTheMiddleLeavesTheOthersTheirIds) {
    HostSettings settings = gameSettings(true, 3);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann", "Bob"});
    // Ids are read before the removal, because positions shift afterwards: Bob goes from position
    // 2 to 1 while his id stays the same.
    std::int32_t const annSlot = host->slots()[1].id;
    std::int32_t const bobSlot = host->slots()[2].id;
    EXPECT_EQ(host->removeSlot(host->hostSlotId()), std::optional<std::string>("The host's own slot cannot be removed."));
    EXPECT_EQ(host->removeSlot(77), std::optional<std::string>("No such slot."));
    ASSERT_EQ(host->removeSlot(annSlot), std::nullopt);
    ASSERT_EQ(host->slots().size(), 2u);
    EXPECT_EQ(host->findSlot(bobSlot), &host->slots()[1]) << "now at position 1, with its id";
    // players counts only the clients, so Ann is players[0] although her slot was at position 1,
    // behind the host's.
    std::optional<Message> const goodbye = nextOf(players[0].client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason, "The host removed your slot.");
    pump();
    // sawEvent compares just kind and text; here the event must also carry the name and id of a
    // slot that no longer exists.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](NetEvent const& e) {
        return e.kind == NetEventKind::PlayerLeft && e.text == "slot removed" && e.player == "Ann" && e.slot == annSlot;
    }));
}

TEST_F(ControlsTest, KickingFreesALobbySlotAndHandsAGamesEmpireToTheComputer) {
    startHost(gameSettings(true, 3));
    seat({"Ann", "Bob"});
    std::int32_t const bots = host->addEmpire({}).value();
    // Three ways to have nobody to kick: a computer's slot, the third player slot that no one
    // took, and an id that does not exist.
    for (std::int32_t id : {bots, host->slots()[2].id, 99}) {
        EXPECT_EQ(host->kick(id, ""), std::optional<std::string>("No player in that slot.")) << id;
    }
    ASSERT_EQ(host->kick(host->slots()[1].id, ""), std::nullopt);
    // In the lobby a kick keeps the slot but clears name, readiness, verifier and empire, so that
    // another player can take it.
    HostSession::Slot const& freed = host->slots()[1];
    EXPECT_EQ(freed.playerName, "");
    EXPECT_FALSE(freed.ready);
    EXPECT_EQ(freed.verifier, "");
    EXPECT_EQ(freed.empire, game::EmpireSetup{});
    std::optional<Message> const goodbye = nextOf(players[1].client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason, "The host removed you from the game.");
    LoginChoices bob;
    // Lower case on purpose: the removal also holds for "bob", so a different spelling of the name
    // is no way back in. The password is the one seat() gave Bob, which rules it out as the cause
    // of the refusal.
    bob.name = "bob";
    bob.password = "Bob secret";
    EXPECT_EQ(join(bob), std::make_pair(static_cast<int>(RefusalCode::Removed),
                                        std::string("The host removed you from this game.")));

    ASSERT_EQ(host->createGame(false), std::nullopt);
    // In a running game the empire has to go on, so the slot keeps its name and passes to the
    // computer instead of being emptied.
    ASSERT_EQ(host->kick(host->slots()[0].id, "rude"), std::nullopt);
    HostSession::Slot const& handed = host->slots()[0];
    EXPECT_EQ(handed.playerName, "Ann") << "the name stays in a game";
    EXPECT_TRUE(handed.computerPlays);
    EXPECT_FALSE(handed.connected);
    std::optional<Message> const gone = nextOf(players[0].client, MessageType::Goodbye);
    ASSERT_TRUE(gone);
    EXPECT_EQ(decoded<Goodbye>(*gone).reason, "The host removed you from the game: rude");
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::PlayerLeft, "kicked: rude"));
    // Bob's kick from the lobby, still in the collected events; with no reason given the text has
    // no colon part.
    EXPECT_TRUE(sawEvent(NetEventKind::PlayerLeft, "kicked"));
    // With no human empire left, "all orders are in" would hold for an empty set; the answer must
    // be false all the same.
    EXPECT_FALSE(host->allOrdersIn()) << "no human empire needs orders: nothing runs by itself";
}

TEST_F(ControlsTest, KickingThePlayerWhoseTurnIsOpenLetsTheComputerFinishIt) {
    HostSettings settings = gameSettings(false, 2);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann"});
    // Hal's slot was never set ready here, and the game is created with true where the other tests
    // pass false.
    ASSERT_EQ(host->createGame(true), std::nullopt);
    EXPECT_EQ(host->kick(host->hostSlotId(), ""), std::optional<std::string>("The host cannot kick itself."));
    ASSERT_EQ(host->endPlayerTurn(game::EmpireId(0)), std::nullopt);
    ASSERT_EQ(host->currentEmpire(), 1) << "Ann's turn";
    ASSERT_EQ(host->kick(host->slots()[1].id, ""), std::nullopt);
    EXPECT_EQ(host->currentEmpire(), 0) << "the computer played the rest of Ann's turn";
    pump();
    // Ann was the last to play, so finishing her turn also closed the round. The game's turn has
    // already gone up by one, and the notice names the turn before it.
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Turn " + std::to_string(host->game()->turn - 1) +
                                                 ": the computer plays the rest of " +
                                                 host->game()->empires[1].name + "'s turn."));
}

TEST_F(ControlsTest, ComputerControlChangesHandsAndMovesTheLiveGameOn) {
    startHost(gameSettings(false, 2));
    EXPECT_EQ(host->setAiControl(game::EmpireId(0), true), std::optional<std::string>("No game is running."));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    // Two empires have the ids 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(host->setAiControl(game::EmpireId(2), true), std::optional<std::string>("No such empire."));
    EXPECT_EQ(host->setAiControl(game::EmpireId::none(), true), std::optional<std::string>("No such empire."));
    std::string const ann = host->game()->empires[0].name;
    // Ann's turn is open: the computer plays the rest of it at once.
    ASSERT_EQ(host->setAiControl(game::EmpireId(0), true), std::nullopt);
    EXPECT_TRUE(host->slots()[0].computerPlays);
    EXPECT_EQ(host->currentEmpire(), 1);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, ann + " is now played by the computer."));
    // Bob too: nobody is left for a person to play.
    ASSERT_EQ(host->setAiControl(game::EmpireId(1), true), std::nullopt);
    // -1 means that no empire's turn is open; the game rests here instead of running on with
    // computers alone.
    EXPECT_EQ(host->currentEmpire(), -1);
    EXPECT_FALSE(host->hasHumanPlayer());
    // Handed back: the game moves on to Ann's next turn.
    events.clear();
    ASSERT_EQ(host->setAiControl(game::EmpireId(0), false), std::nullopt);
    EXPECT_FALSE(host->slots()[0].computerPlays);
    EXPECT_EQ(host->currentEmpire(), 0);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, ann + " is now played by its player."));
    // The events were emptied before the hand-back, so this cannot be the event of Ann's first
    // turn.
    EXPECT_TRUE(sawPlayerTurn("Ann"));
}

TEST_F(ControlsTest, ComputerControlOfASimultaneousGameOnlySetsTheFlag) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    std::int32_t const turn = host->game()->turn;
    ASSERT_EQ(host->setAiControl(game::EmpireId(1), true), std::nullopt);
    EXPECT_EQ(host->game()->turn, turn);
    // Ann's orders alone complete the turn, as Bob's empire no longer counts among those waited
    // for. Setting the flag did not run a turn by itself.
    order(0);
    pump();
    EXPECT_EQ(host->game()->turn, turn + 1) << "Bob's orders are not waited for";
}

TEST_F(ControlsTest, ComputerControlNeedsAnEmpireAndAGameUnderWay) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    // A new game that has fewer empires than slots.
    HostEngine short_ = HostEngine::landed();
    // Drops the last empire from a copy of the set-up, giving two slots but one empire. Id 1 then
    // has a slot with no empire behind it.
    short_.newGame = [](game::Rules const& rules, game::GameSetup const& setup) {
        game::GameSetup fewer = setup;
        fewer.empires.pop_back();
        return game::newGame(rules, fewer);
    };
    host->setEngine(short_);
    ASSERT_EQ(host->createGame(false), std::nullopt);
    ASSERT_EQ(host->slots().size(), 2u);
    EXPECT_EQ(host->setAiControl(game::EmpireId(1), true),
              std::optional<std::string>("That empire cannot change hands."));

    host->setEngine(HostEngine::landed());
    HostEngine ending = HostEngine::landed();
    players.clear();
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    // Stands in for turn processing and only marks the game as over, so a single runTurn brings
    // the host to HostPhase::Over. It is installed after createGame, which still uses the landed
    // engine.
    ending.processTurn = [](game::Rules const&, game::GameState& state, std::span<game::EmpireOrders const>,
                            game::TurnOptions const&) {
        state.game_over = 1;
        return game::TurnResult{};
    };
    host->setEngine(ending);
    ASSERT_EQ(host->runTurn(), std::nullopt);
    ASSERT_EQ(host->phase(), HostPhase::Over);
    EXPECT_EQ(host->setAiControl(game::EmpireId(0), true), std::optional<std::string>("No game is running."));
    EXPECT_EQ(host->resetPasswords({0}).error(), "No game is running.");
}

TEST_F(ControlsTest, PasswordResetsWaitForTheTurnAndReplaceEachOther) {
    startHost(gameSettings(true, 3));
    EXPECT_EQ(host->resetPasswords({0}).error(), "No game is running.");
    seat({"Ann", "Bob", "Cy"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    auto const first = host->resetPasswords({0, 2});
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(first.value().size(), 2u);
    for (PasswordReset const& reset : first.value()) {
        EXPECT_EQ(reset.password.size(), 12u);
        // The verifier is tied to the game: it is checked together with the active game's id, not
        // with the password alone.
        EXPECT_TRUE(passwordMatches(reset.verifier, reset.password, host->activeGameId()));
    }
    EXPECT_EQ(host->pendingResets().size(), 2u);
    // A new call replaces the pending resets instead of adding to them: {0, 2} followed by {1}
    // leaves just empire 1.
    auto const second = host->resetPasswords({1});
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(host->pendingResets().size(), 1u) << "only the second call's";
    EXPECT_EQ(host->pendingResets()[0].empire, 1);
    // Empire 0 is valid, but 3 is out of range in a game of three. One bad id fails the whole
    // call, and the reset pending for empire 1 is dropped too.
    EXPECT_EQ(host->resetPasswords({0, 3}).error(), "No such empire.");
    EXPECT_TRUE(host->pendingResets().empty()) << "none, also none from before";
    pump();
    // The new passwords are returned to the caller only; no event text may contain one.
    for (NetEvent const& event : events) {
        for (PasswordReset const& reset : first.value()) EXPECT_EQ(event.text.find(reset.password), std::string::npos);
    }
    // The text counts players from 1, so empire 1 appears as "Player 2".
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Player 2 (" + host->game()->empires[1].name +
                                                 ") has a new password; it takes effect when the next turn is "
                                                 "processed."));

    players.clear();
    startHost(gameSettings(false, 1));
    seat({"Ann"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    EXPECT_EQ(host->resetPasswords({0}).error(), "Reset Passwords is for simultaneous games.");
}

TEST_F(ControlsTest, TheHostsChatReachesEveryPlayer) {
    HostSettings settings = gameSettings(true, 2);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann"});
    (void)sentTo(0);
    host->sendChat("");
    // Control characters become spaces, one for one. The text is therefore two blanks and not
    // empty, and it is sent.
    host->sendChat("\x01\x02");
    // What seating had left unread was drained before the chat calls, so this holds just what they
    // caused.
    std::vector<Message> const sent = sentTo(0);
    ASSERT_EQ(types(sent), std::vector<std::string>{"38"}) << "an empty text sends nothing";
    EXPECT_EQ(decoded<ChatLine>(sent[0]), (ChatLine{"Hal", "  "}));
    pump();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](NetEvent const& e) {
        return e.kind == NetEventKind::Chat && e.player == "Hal" && e.slot == host->hostSlotId();
    }));

    startHost(gameSettings(true, 1));
    players.clear();
    // The players were cleared first, so this Ann is players[0] again and sentTo(0) reads her
    // connection, not the one to the earlier host.
    seat({"Ann"});
    (void)sentTo(0);
    host->sendChat("welcome");
    std::vector<Message> const plain = sentTo(0);
    ASSERT_EQ(plain.size(), 1u);
    // Without a host player there is no name to sign with, and the line goes out under "Host".
    EXPECT_EQ(decoded<ChatLine>(plain[0]).player, "Host");
}

}  // namespace
}  // namespace vastrel::net
