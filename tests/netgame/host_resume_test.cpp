// Hosting a saved game again: the play-by-e-mail tests' small saved game,
// its master password in each form, its mods and data set, its empires as
// slots, and a turn-based game saved in or between turns.

#include "test_player.h"

#include "core/format.h"
#include "game/codec/data_set_identity.h"
#include "game/turn/live_turn.h"
#include "net/legacy_password.h"
#include "net/verifier.h"

#include "../pbem/pbem_game_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::net {
namespace {

using test::LoginChoices;
using test::PlayerTest;
using test::smallSavedGame;

// The same id goes into the saved header, into makeVerifier and into passwordMatches. A test that
// makes a verifier for this game has to use it too, since the password is checked together with
// the id.
constexpr std::uint64_t kGameId = 0x5a7e'd000'0000'0042;
constexpr std::uint8_t kHuman = game::kEmpireHuman;
constexpr std::uint8_t kComputer = game::kEmpireComputer;

class ResumeTest : public PlayerTest {
protected:
    // Fills in only the name, the id and the master verifier. Tests that need a format, a data set
    // or player names set them on the returned header before resuming.
    static game::SavedGameHeader headerOf(std::string masterVerifier = {}) {
        game::SavedGameHeader header;
        header.gameName = "Saved game";
        header.gameId = kGameId;
        header.masterVerifier = std::move(masterVerifier);
        return header;
    }

    // Makes a new host on each call, so a test can resume several times and each attempt starts
    // from a host that isn't running. Code that needs something between the two steps, such as
    // another engine, calls make and resumeSavedGame itself.
    std::optional<std::string> resume(game::GameState state, game::SavedGameHeader const& header,
                                      HostSettings settings = testSettings()) {
        make(std::move(settings));
        return host->resumeSavedGame(std::move(state), header);
    }

    // One empire per entry in kinds, in that order; passing false for together gives a turn-based
    // game.
    static game::GameState game(std::vector<std::uint8_t> const& kinds = {kHuman, kHuman}, bool together = true) {
        return smallSavedGame(kinds, together);
    }
};

TEST_F(ResumeTest, TheMasterPasswordMustFitInEachForm) {
    std::string const pk2 = makeVerifier("crown", kGameId);
    // The older form, built from the same word as pk2, so the cases differ in form and not in
    // password.
    std::string const old = legacyVerifier(legacyPasswordHash("crown"));
    std::string const refused =
        "This saved game is protected by a master password, and the one given does not match.";
    struct Case {
        char const* what;
        std::string saved;
        std::string password;
        std::string verifier;
        bool resumes;
    };
    // The last case is refused although both verifiers come from the same word: a pk2 verifier
    // can't be compared with the older form, which needs the password itself. With nothing saved,
    // whatever is given is accepted and becomes the game's protection.
    for (Case const& test : {
             Case{"none saved, a password given", "", "crown", "", true},
             Case{"none saved, a verifier given", "", "", pk2, true},
             Case{"pk2 saved, its password", pk2, "crown", "", true},
             Case{"pk2 saved, another password", pk2, "jewel", "", false},
             Case{"pk2 saved, the same verifier", pk2, "", pk2, true},
             Case{"pk2 saved, another verifier", pk2, "", makeVerifier("jewel", kGameId), false},
             Case{"0.6 form saved, its password", old, "crown", "", true},
             Case{"0.6 form saved, another password", old, "jewel", "", false},
             Case{"0.6 form saved, only a verifier", old, "", pk2, false},
         }) {
        SCOPED_TRACE(test.what);
        HostSettings settings = testSettings();
        settings.masterPassword = test.password;
        settings.masterVerifier = test.verifier;
        std::optional<std::string> const failure = resume(game(), headerOf(test.saved), settings);
        if (!test.resumes) {
            EXPECT_EQ(failure, std::optional<std::string>(refused));
            // A refused resume doesn't leave the host half started.
            EXPECT_EQ(host->phase(), HostPhase::Stopped);
            continue;
        }
        ASSERT_EQ(failure, std::nullopt);
        std::string const& inUse = host->activeMasterVerifier();
        EXPECT_TRUE(isValidVerifier(inUse));
        EXPECT_FALSE(isLegacyPasswordHash(inUse)) << "the old form is gone";
        // Each case that resumes uses "crown", either typed or inside pk2, so one check fits them
        // all. For the older form it also shows that a new verifier was made from the typed
        // password.
        EXPECT_TRUE(passwordMatches(inUse, "crown", kGameId)) << "the master password protects the game from now on";
        EXPECT_EQ(host->settings().masterPassword, "") << "wiped once checked";
    }
}

TEST_F(ResumeTest, TheDataSetAndTheModsMustBeTheSavedGames) {
    game::Rules const& rules = *hostRules;
    std::string const base = game::baseDataSetIdentity(rules);
    std::string const full = game::dataSetIdentity(rules);
    // Keeps everything from the last '#' on, with the sign itself: "Elsewhere#00000000deadbeef"
    // becomes "#00000000deadbeef". The tests put another name in front to show that only this part
    // is compared.
    auto const hashOf = [](std::string const& identity) { return identity.substr(identity.rfind('#')); };
    game::SavedGameHeader old = headerOf();
    old.format = 8;
    // Uses the hash of the base identity, while the later header, which keeps its own format, uses
    // the full one.
    old.dataSet = "Some other name" + hashOf(base);
    EXPECT_EQ(resume(game(), old), std::nullopt) << "format 8 against the identity without mods";
    game::SavedGameHeader current = headerOf();
    current.dataSet = "Renamed" + hashOf(full);
    EXPECT_EQ(resume(game(), current), std::nullopt) << "names before the '#' do not matter";
    current.dataSet = "Elsewhere#00000000deadbeef";
    EXPECT_EQ(resume(game(), current),
              std::optional<std::string>("This game was saved with data set Elsewhere#00000000deadbeef, but the host "
                                         "has " +
                                         host->settings().dataSetIdentity + "."));

    game::GameState modded = game();
    // The game now lists a mod that the host's rules don't have in use.
    modded.mods.push_back(mods::ModRef{"rings", "1.2", "abc", true});
    std::string expected = "This saved game needs other mods:";
    // The lines come from the rules' own comparison, each on its own line with two spaces before
    // it, so the test fixes the layout and not the wording of each difference.
    for (std::string const& line : rules.modDifferences(modded.mods, "the saved game")) expected += "\n  " + line;
    EXPECT_EQ(resume(modded, headerOf()), std::optional<std::string>(expected));
    EXPECT_EQ(host->phase(), HostPhase::Stopped);
}

TEST_F(ResumeTest, AGameMustHaveUsableEmpiresThatFitTheDataSet) {
    EXPECT_EQ(resume(game({}), headerOf()), std::optional<std::string>("The saved game has no usable empires."));
    // Too many empires are refused with the same text as none at all.
    EXPECT_EQ(resume(game(std::vector<std::uint8_t>(33, kComputer)), headerOf()),
              std::optional<std::string>("The saved game has no usable empires."));
    game::GameState broken = game();
    // Points the first vehicle at a design that doesn't exist, so the state is well formed but
    // can't be used with this data set.
    broken.vehicles.at(0).design = 4000;
    std::optional<std::string> const failure = resume(broken, headerOf());
    ASSERT_TRUE(failure);
    // Compares only the beginning, because the rest is the detail of what didn't fit.
    EXPECT_EQ(failure->rfind("The saved game does not fit this data set: ", 0), 0u) << *failure;
    EXPECT_EQ(host->phase(), HostPhase::Stopped);
    ASSERT_EQ(resume(game(), headerOf()), std::nullopt);
    // Calls the host directly, since resume would make a new one and the running host would never
    // be asked.
    EXPECT_EQ(host->resumeSavedGame(game(), headerOf()), std::optional<std::string>("The host is already running."));
}

TEST_F(ResumeTest, EveryEmpireGetsItsSlotAndTheHostFindsItsOwn) {
    game::GameState state = game({kHuman, kComputer, kHuman});
    // Only Ann's empire gets a password here. Her slot must take over this verifier unchanged.
    state.empires[0].password_check = makeVerifier("apple", kGameId);
    game::SavedGameHeader header = headerOf();
    // The empty name of empire 2 is what makes its slot fall back on the empire's own name.
    header.playerNames = {"Ann", "", ""};
    HostSettings settings = testSettings();
    settings.hostPlayer = HostPlayer{"ANN", "", {}};
    ASSERT_EQ(resume(state, header, settings), std::nullopt);
    EXPECT_EQ(host->phase(), HostPhase::Playing);
    EXPECT_EQ(host->settings().gameName, "Saved game");
    EXPECT_EQ(host->activeGameId(), kGameId);
    ASSERT_EQ(host->slots().size(), 3u);
    HostSession::Slot const& ann = host->slots()[0];
    EXPECT_EQ(ann.playerName, "Ann");
    EXPECT_TRUE(ann.hostOwn) << "the host player's name in other letter case";
    EXPECT_TRUE(ann.connected);
    EXPECT_EQ(ann.verifier, state.empires[0].password_check);
    EXPECT_TRUE(host->slots()[1].computer);
    EXPECT_EQ(host->slots()[1].empire.kind, kComputer);
    EXPECT_EQ(host->slots()[2].playerName, state.empires[2].name) << "named after its empire";
    // Counts the two humans only, while slots and orders have an entry for each of the three
    // empires, the computer's included.
    EXPECT_EQ(host->settings().playerSlots, 2);
    EXPECT_EQ(host->orders().size(), 3u);
    EXPECT_EQ(host->views().size(), 4u);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::GameStarted, "resumed at turn " + std::to_string(state.turn)));

    // The players come back by name and password.
    LoginChoices empire2;
    empire2.name = state.empires[2].name;
    EXPECT_EQ(join(empire2), std::make_pair(-1, std::string("welcome")));
    std::optional<Message> const view = nextOf(players.back().client, MessageType::State);
    ASSERT_TRUE(view);
    // The player who logged in under the empire's name is sent the view of empire 2, which shows
    // that the name led to the right slot.
    EXPECT_EQ(decoded<State>(*view).empire, 2);
}

TEST_F(ResumeTest, ATurnBasedGameGoesOnToTheNextHumanTurn) {
    int advances = 0;
    HostEngine counting = HostEngine::landed();
    counting.advanceLiveGame = [&](game::Rules const& rules, game::GameState& state,
                                   game::LiveOptions const& options) {
        ++advances;
        return game::advanceLiveGame(rules, state, options, nullptr);
    };
    // Saved between turns: the computer (empire 0) plays before the human.
    make(testSettings());
    // Has to come after make, which creates the host, and before the resume, which already plays
    // the computer's turn.
    host->setEngine(counting);
    game::GameState between = game({kComputer, kHuman}, false);
    // Makes sure the saved game really is between turns; with a turn already open, the count below
    // would mean something else.
    ASSERT_EQ(between.player_turn.started, 0);
    ASSERT_EQ(host->resumeSavedGame(between, headerOf()), std::nullopt);
    // A single advance plays the computer's turn and stops at the human's.
    EXPECT_EQ(advances, 1);
    EXPECT_EQ(host->currentEmpire(), 1);
    pump();
    EXPECT_TRUE(sawPlayerTurn(host->slots()[1].playerName));

    // Saved while the human's turn was open: nothing runs.
    game::GameState during = *host->game();
    make(testSettings());
    host->setEngine(counting);
    ASSERT_EQ(host->resumeSavedGame(during, headerOf()), std::nullopt);
    // Still 1 from the first resume, as the count is shared by both hosts.
    EXPECT_EQ(advances, 1);
    EXPECT_EQ(host->currentEmpire(), 1);
    EXPECT_EQ(host->game()->turn, during.turn);
}

// The event carries whose turn it is in its fields: the player's name as its
// player and no text, so a human's turn prints with that name and a
// computer's with "computer".
TEST_F(ResumeTest, ThePlayerTurnEventNamesAHumanOrTheComputer) {
    game::GameState between = game({kComputer, kHuman}, false);
    game::GameState computers = between;
    // Marks the turn of empire 0 as already open, so the resumed game starts in a computer's turn.
    computers.player_turn.started = 1;
    computers.player_turn.empire = game::EmpireId(0);
    struct Case {
        char const* what;
        game::GameState saved;
        std::int32_t empire;
    };
    for (Case const& c : {Case{"the human's turn", between, 1}, Case{"the computer's turn", computers, 0}}) {
        SCOPED_TRACE(c.what);
        // The list lasts across both cases. Without this, find_if would return the first case's
        // event again.
        events.clear();
        ASSERT_EQ(resume(c.saved, headerOf()), std::nullopt);
        pump();
        auto const turn = std::find_if(events.begin(), events.end(),
                                       [](NetEvent const& e) { return e.kind == NetEventKind::PlayerTurn; });
        ASSERT_NE(turn, events.end());
        // A computer's turn has no player name in the event; the word "computer" appears only when
        // eventLine prints it.
        std::string const player = c.empire == 1 ? host->slots()[1].playerName : std::string();
        EXPECT_EQ(*turn, (NetEvent{NetEventKind::PlayerTurn, "", player, -1, c.empire, host->game()->turn, 0}));
        std::string const who = c.empire == 1 ? player : std::string("computer");
        EXPECT_EQ(eventLine(*turn), core::format("[player turn] turn {}: {} (empire {})", host->game()->turn, who,
                                                 c.empire));
    }
}

TEST_F(ResumeTest, AnOlderFilesOrdersAreUpgradedOnce) {
    game::GameState state = game();
    game::Order build;
    build.kind = 16;       // stellar manipulation
    build.amount = 12;     // construct a planet
    build.planet_size = 2;  // the value of the sample data set's tenth size
    state.vehicles.at(0).orders = {build};
    game::SavedGameHeader header = headerOf();
    // An older format, in which planet_size holds a size's value and not its place in the list.
    header.format = 10;
    ASSERT_EQ(resume(state, header), std::nullopt);
    // The saved 2 is looked up among the data set's sizes, found at the tenth, and stored as 10.
    // Converting again would treat that 10 as a value, so it must happen once only.
    EXPECT_EQ(host->game()->vehicles.at(0).orders.at(0).planet_size, 10) << "the value became its size's index";
}

}  // namespace
}  // namespace vastrel::net
