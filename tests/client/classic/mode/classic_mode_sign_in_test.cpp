// The classic mode's sign-in and questions without a window, on games of the
// sample data set: when the hotseat check hides the game, the Next Player
// password count, the Login To Game refusals and sign-ins, the Attack
// Sector question in the no-box mode and the answers of the colony type
// question as the commands they become.

#include "client/sample_game.h"

#include "client/app/no_boxes.h"
#include "client/classic/main_window/attack_sector.h"
#include "client/classic/mode/classic_mode_object.h"
#include "core/log.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "net/password_fixture.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using classic::testing::kComputer;
using classic::testing::kHuman;

// play() gives it to the session and the tests to makeVerifier, so a password's verifier and the
// game it is checked in share one id.
constexpr std::uint64_t kGameId = 5150;

// Finds the text anywhere inside a recent log line, so a caller need not know what stands before
// it.
bool logged(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

// The buffer is cleared first, so a shorter password leaves no tail of a longer one. The text must
// be shorter than the buffer, so that a closing zero remains.
void type(ClassicMode& mode, std::string const& text) {
    mode.passwordInput.fill('\0');
    std::memcpy(mode.passwordInput.data(), text.data(), text.size());
}

// Looks at the whole buffer, as a zero in the first place alone would leave the rest of the
// password in memory.
bool onlyZeros(ClassicMode const& mode) {
    return std::ranges::all_of(mode.passwordInput, [](char c) { return c == '\0'; });
}

// Starts a real mode on the sample data without a window; play() then swaps its game for one made
// to fit the test. The tests call the mode's sign-in and after-turn steps directly, as no frame
// loop runs.
class SignIn : public net::test::PasswordTest {
protected:
    void SetUp() override {
        PasswordTest::SetUp();
        ClassicOptions options;
        options.classicDir = (fs::path(VASTREL_TEST_DATA) / "classic").string();
        options.seed = 7;
        options.seedGiven = true;
        options.quickStart = true;
        std::string error;
        std::int32_t exitCode = -1;
        std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, options, error, exitCode);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `mode`
        // without a check.
        ASSERT_NE(made, nullptr) << error;
        // Ownership moves from the base pointer to the typed one; release() keeps `made` from
        // deleting the mode.
        mode.reset(static_cast<ClassicMode*>(made.release()));
    }

    // The mode's game becomes a new one of these empires; `edit` changes its
    // state and then its session before it starts.
    classic::ClassicSession& play(std::vector<std::uint8_t> const& kinds, bool simultaneous,
                                  std::function<void(game::GameState&)> const& editState = {},
                                  std::function<void(classic::ClassicSession&)> const& editSession = {}) {
        // The state is edited while it still stands alone, before the session takes it over.
        game::GameState state = classic::testing::sampleGame(kinds, simultaneous);
        if (editState) editState(state);
        // Counts the humans by the kinds asked for, so an empire destroyed by editState still
        // makes the game a hotseat one.
        std::size_t const humans =
            static_cast<std::size_t>(std::ranges::count(kinds, kHuman));
        auto session = std::make_unique<classic::ClassicSession>(
            mode->rules, std::move(state), game::EmpireId{0},
            humans > 1 ? classic::SessionMode::Hotseat : classic::SessionMode::Local);
        // Set before editSession runs, so that an edit sees the session with its id.
        session->gameId = kGameId;
        if (editSession) editSession(*session);
        // The mode owns the session from here on. The reference returned is good until the next
        // play() replaces the game.
        mode->startGame(std::move(session));
        return *mode->session();
    }

    std::unique_ptr<ClassicMode> mode;
};

TEST_F(SignIn, TheHotseatCheckAsksOnlyWithTwoHumanEmpiresLivingOrNot) {
    struct Case {
        std::vector<std::uint8_t> kinds;
        bool secondDestroyed;
        // What signInDue() must say: 0 for no window, 1 for Next Player, 2 for Login To Game.
        std::uint8_t due;
    };
    for (Case const& c : {Case{{kHuman, kComputer, kComputer}, false, 0}, Case{{kHuman, kHuman}, false, 1},
                          Case{{kHuman, kHuman, kComputer}, true, 1}}) {
        play(c.kinds, true, [&](game::GameState& state) {
            // The third case stays due although one human is left alive: the check goes by the
            // human empires of the game, not by those living.
            if (c.secondDestroyed) state.empires[1].alive = 0;
        });
        mode->hotseatCheck();
        EXPECT_EQ(mode->signInDue(), c.due) << c.kinds.size() << c.secondDestroyed;
        // No password: Begin Turn hands over at once, and the same turn and
        // player are not asked again.
        mode->beginTurn();
        EXPECT_EQ(mode->signInDue(), 0);
        mode->hotseatCheck();
        EXPECT_EQ(mode->signInDue(), 0);
    }
}

TEST_F(SignIn, ASavedGameOpenedForItsEmpireIsNotAskedUntilThePlayerChanges) {
    // The flag is set before the game starts, so the first check already finds a saved game whose
    // empire has been settled.
    classic::ClassicSession& session =
        play({kHuman, kHuman}, true, {}, [](classic::ClassicSession& opened) { opened.fromSavedGame = true; });
    mode->hotseatCheck();
    EXPECT_EQ(mode->signInDue(), 0);
    // A change of player ends the exemption, and the second empire is asked for.
    session.setCurrentEmpire(game::EmpireId{1});
    mode->hotseatCheck();
    EXPECT_EQ(mode->signInDue(), 1);
}

TEST_F(SignIn, WrongPasswordsRelabelTheFourthLeavesTheGameARightOneResetsTheCount) {
    play({kHuman, kHuman}, true, [](game::GameState& state) {
        // Only the first empire has a password; the second would hand over without one.
        state.empires[0].password_check = net::makeVerifier("open sesame", kGameId);
    });
    mode->hotseatCheck();
    ASSERT_EQ(mode->signInDue(), 1);
    for (int wrong = 1; wrong <= 2; ++wrong) {
        // One letter short, so a password that is merely a beginning of the right one counts as
        // wrong.
        type(*mode, "open sesam");
        mode->beginTurn();
        EXPECT_EQ(mode->wrongPasswords(), static_cast<std::uint32_t>(wrong));
        EXPECT_TRUE(onlyZeros(*mode));
    }
    // Strict: the letter case counts at the hand-over.
    type(*mode, "Open Sesame");
    mode->beginTurn();
    // The third wrong one still only counts: the window stays due and the game is not left.
    EXPECT_EQ(mode->wrongPasswords(), 3u);
    EXPECT_EQ(mode->signInDue(), 1);
    EXPECT_FALSE(mode->uiContext()->leaveToMainMenu);
    type(*mode, "open sesame");
    mode->beginTurn();
    EXPECT_EQ(mode->signInDue(), 0);
    // The right password sets the count back, so the next hand-over has its full number of tries.
    EXPECT_EQ(mode->wrongPasswords(), 0u);
    EXPECT_TRUE(onlyZeros(*mode));

    // The next turn change: the fourth wrong password ends the game.
    mode->session()->setCurrentEmpire(game::EmpireId{1});
    // The same turn and player are not asked twice, so the game passes to the second empire and
    // back to make the first one due again.
    mode->hotseatCheck();
    mode->session()->setCurrentEmpire(game::EmpireId{0});
    mode->hotseatCheck();
    ASSERT_EQ(mode->signInDue(), 1);
    // With the count at 0 again, it takes all four to leave the game; had the three from above
    // been kept, the first would do.
    for (int wrong = 1; wrong <= 4; ++wrong) {
        type(*mode, "nothing");
        mode->beginTurn();
    }
    EXPECT_TRUE(mode->uiContext()->leaveToMainMenu);
    EXPECT_TRUE(logged("Next Player: a fourth wrong password ends the game"));
    // What was typed must not reach the log, not even when it was wrong.
    EXPECT_FALSE(logged("nothing"));
}

TEST_F(SignIn, LoginToGameRefusesEachRowWithItsTextAndSignsInTheOthers) {
    // A session opened this way starts with Login To Game, which asks for a row as well as a
    // password.
    auto const opened = [](classic::ClassicSession& session) { session.openedAs = 2; };
    struct Case {
        std::int32_t row;
        std::string password;
        std::string error;   // empty: signed in
        std::uint8_t due;    // the sign-in window afterwards
    };
    // A verifier of "heavy" with its two middle fields replaced. Searching from index 4 starts
    // past "pk2:", so the inner find stops at the second colon and the outer one at the third;
    // what follows is kept. Row 0 is therefore refused for what its key needs, although the
    // password typed is the right one.
    std::string const heavy = [] {
        std::string const made = net::makeVerifier("heavy", kGameId);
        return "pk2:1048576:16:" + made.substr(made.find(':', made.find(':', 4) + 1) + 1);
    }();
    // Rows 0 to 3 are the four empires and row 4 is the game master; -1 and 5 lie outside. "
    // CROWN " signs in to the empire of "crown": letter case and outer blanks do not count here,
    // unlike at the hand-over.
    for (Case const& c : {Case{-1, "", "Pick the empire to sign in as.", 2},
                          Case{5, "", "Pick the empire to sign in as.", 2},
                          Case{1, "", "That empire has been destroyed.", 2},
                          Case{2, "", "The computer plays that empire.", 2},
                          Case{3, "x", "Invalid password.", 2},
                          Case{3, "  CROWN ", "", 0},
                          Case{0, "heavy", "This password's key needs ", 2},
                          Case{4, "", "", 1}}) {
        // A new game for each row, since a sign-in changes the session and would carry over to the
        // next case.
        play({kHuman, kHuman, kComputer, kHuman}, true,
             [&](game::GameState& state) {
                 state.empires[0].password_check = heavy;
                 state.empires[1].alive = 0;
                 state.empires[3].password_check = net::makeVerifier("crown", kGameId);
             },
             opened);
        ASSERT_EQ(mode->signInDue(), 2);
        mode->loginRow = c.row;
        type(*mode, c.password);
        mode->login();
        // Every text starts with an empty one, so this line proves nothing for the accepted rows;
        // the next compares whether there is an error at all.
        EXPECT_TRUE(mode->signInError().starts_with(c.error)) << c.row << ": " << mode->signInError();
        EXPECT_EQ(mode->signInError().empty(), c.error.empty()) << c.row;
        EXPECT_EQ(mode->signInDue(), c.due) << c.row;
        // The typed password is wiped after a refusal as well as after a sign-in.
        EXPECT_TRUE(onlyZeros(*mode));
        if (c.row == 3 && c.error.empty()) {
            EXPECT_EQ(mode->session()->empire, game::EmpireId{3});
            EXPECT_TRUE(logged("Signed in to the game as " + mode->session()->state.empires[3].name));
            // Signed in: this turn of that empire is not asked again.
            mode->hotseatCheck();
            EXPECT_EQ(mode->signInDue(), 0);
        }
        // The game master without a master password: the first living
        // human's Next Player follows.
        if (c.row == 4) {
            // The first empire is human and alive, so it comes next, with its own password still
            // to be asked for: due is 1, not 0.
            EXPECT_EQ(mode->session()->empire, game::EmpireId{0});
        }
    }
    // The log names the empire that signed in but not the password as it was typed.
    EXPECT_FALSE(logged("CROWN"));
}

TEST_F(SignIn, LoginToGameRefusesAHumanEmpireOfAGameOfAnotherDataSet) {
    play({kHuman, kHuman}, true, {}, [](classic::ClassicSession& session) {
        session.openedAs = 2;
        // The header names a data set other than the loaded one.
        session.header.dataSet = "another data set";
        session.header.format = 11;
    });
    // This row has no password and its empire is alive, so the data set is the one thing that can
    // refuse it.
    mode->loginRow = 0;
    mode->login();
    EXPECT_EQ(mode->signInError(), "Invalid Data Files: this game was made with another data set.");
    EXPECT_EQ(mode->signInDue(), 2);
}

TEST_F(SignIn, TheGameMasterWithAMasterPasswordTakesOnlyThatPassword) {
    // The empty password covers the game master who types nothing: unlike in a game without a
    // master password, that is now refused.
    for (std::string const typed : {"", "master key"}) {
        play({kHuman, kHuman}, true, {}, [](classic::ClassicSession& session) {
            session.openedAs = 2;
            session.masterVerifier = net::makeVerifier("master key", kGameId);
        });
        // The game master's row follows the last empire, so with two empires it is 2, where it was
        // 4 with four.
        mode->loginRow = 2;
        type(*mode, typed);
        mode->login();
        // Refused, the login window stays at 2; accepted, the first human's Next Player follows as
        // 1.
        EXPECT_EQ(mode->signInDue(), typed.empty() ? 2 : 1) << typed;
        EXPECT_EQ(mode->signInError(), typed.empty() ? "Invalid password." : "") << typed;
    }
}

// A turn-based game whose human's turn has started, with one question of
// its own moves about a sector of no system.
TEST_F(SignIn, AttackSectorInTheNoBoxModeIsLoggedAndAnsweredNo) {
    classic::ClassicSession& session = play({kHuman, kComputer}, false);
    ASSERT_TRUE(session.canGiveOrders());
    // Some vehicle of the player's own is needed, as the question is about a ship and the log line
    // names it.
    auto const ship =
        std::ranges::find_if(session.state.vehicles, [&](game::Vehicle const& v) { return v.owner == session.empire; });
    ASSERT_NE(ship, session.state.vehicles.end());
    std::string const name = ship->name;
    game::EntryQuestion question;
    question.vehicle = ship->id;
    question.location.system = game::SystemId{9999};
    // Put straight into the state, which saves moving a ship to a border to have the question
    // asked.
    session.state.player_turn.questions.push_back(question);
    // The mode without boxes is shared by the process, so it is turned off again right after the
    // drawing for the tests that follow.
    classic::setNoBoxes(true);
    classic::drawAttackSector(*mode->uiContext());
    classic::setNoBoxes(false);
    EXPECT_TRUE(logged("No box (-nd): Attack Sector: " + name + " does not enter an adjacent sector"));
}

TEST_F(SignIn, TheColonyTypeAnswersBecomeCommandsThatKeepTheListSound) {
    // Filled in by the edit below, which runs inside play(), and used by the answers afterwards.
    game::ObjectId planet;
    classic::ClassicSession& session = play({kHuman, kComputer}, false, [&](game::GameState& state) {
        for (std::optional<game::Colony>& colony : state.colonies) {
            // Slots can be empty, and only the first colony of the player's empire is changed.
            if (!colony || colony->owner != game::EmpireId{0}) continue;
            // A colony founded this turn, with a type its empire does not list.
            colony->homeworld = 0;
            colony->colony_type = "Frontier";
            planet = colony->planet;
            // This entry in the empire's list is what makes the mode ask about the planet.
            state.empires[0].colony_type_choices.push_back(planet.value);
            break;
        }
    });
    ASSERT_TRUE(session.canGiveOrders());
    ASSERT_EQ(mode->colonyAwaitingType(), planet);
    // A copy, so the later answers cannot change what they are compared with.
    std::vector<std::string> const before(session.state.empires[0].colony_types.begin(),
                                          session.state.empires[0].colony_types.end());
    ASSERT_FALSE(before.empty());
    // Reads the list anew at each call, since every answer may change it through a command.
    auto const types = [&] {
        game::Empire const& empire = session.state.empires[0];
        return std::vector<std::string>(empire.colony_types.begin(), empire.colony_types.end());
    };
    using Kind = classic::ColonyTypeAnswer::Kind;
    // Adding a type that is already listed must not list it twice.
    mode->answerColonyTypeChoice(planet, {Kind::Add, before.front()});
    EXPECT_EQ(types(), before);
    mode->answerColonyTypeChoice(planet, {Kind::Add, "Mining Camp"});
    EXPECT_EQ(types().back(), "Mining Camp");
    mode->answerColonyTypeChoice(planet, {Kind::Delete, "Mining Camp"});
    EXPECT_EQ(types(), before);
    // Cancelling settles the question without a choice: the colony keeps the type it was founded
    // with, listed or not, and the planet is no longer asked about.
    mode->answerColonyTypeChoice(planet, {Kind::Cancelled, {}});
    EXPECT_EQ(session.state.findColony(planet)->colony_type, "Frontier");
    EXPECT_FALSE(mode->colonyAwaitingType().has_value());
}

TEST_F(SignIn, NoColonyTypeQuestionInASimultaneousGame) {
    play({kHuman, kComputer}, true, [](game::GameState& state) {
        for (std::optional<game::Colony>& colony : state.colonies) {
            if (colony && colony->owner == game::EmpireId{0}) {
                // The same kind of entry raises the question in the turn-based game above, so the
                // simultaneous play is what silences it here.
                state.empires[0].colony_type_choices.push_back(colony->planet.value);
                break;
            }
        }
    });
    EXPECT_FALSE(mode->colonyAwaitingType().has_value());
}

// The stages after a turn open one behind the other: battles, end, questions, after. Whatever is
// still unanswered at one stage holds back the later ones.
TEST_F(SignIn, ABattleQuestionHoldsTheEndAndTheQuestionsAMessageBoxHoldsTheLog) {
    classic::ClassicSession& session = play({kHuman, kComputer}, true);
    classic::UiContext& ui = *mode->uiContext();
    session.battleQuestion = game::BattleQuestion{};
    ClassicMode::AfterTurnStages stages = mode->afterTurnFacts(ui);
    EXPECT_TRUE(stages.battles);
    // All three later stages are joined by "or", so a single one let through too early fails the
    // check.
    EXPECT_FALSE(stages.end || stages.questions || stages.after);
    session.battleQuestion.reset();
    // A waiting message box comes later in the order than a battle question and holds back the
    // last stage alone.
    mode->messageBoxes.push_back(classic::TurnMessage{});
    stages = mode->afterTurnFacts(ui);
    EXPECT_TRUE(stages.battles && stages.end && stages.questions);
    EXPECT_FALSE(stages.after);
    mode->messageBoxes.clear();
    stages = mode->afterTurnFacts(ui);
    EXPECT_TRUE(stages.after);
}

TEST_F(SignIn, ACompletedGameOpensNoLogAfterItsLastTurn) {
    classic::ClassicSession& session = play({kHuman, kComputer}, false);
    game::Empire& empire = session.state.empires[0];
    game::LogEntry entry;
    // The entry belongs to the present turn, so there is something for the log to show.
    entry.turn = session.state.turn;
    empire.turn_log.edit().push_back(entry);
    std::vector<classic::ScreenId> opened;
    // The opener records the request instead of opening a window, so the test sees just what the
    // mode asked for.
    mode->uiContext()->opener = [&](classic::ScreenId id, classic::ScreenArgs) { opened.push_back(id); };
    // Announces the turn, which leaves the log waiting to be opened.
    session.onTurnBegins();
    session.state.game_over = 1;
    session.state.last_turn = 1;
    mode->afterTurnActions(*mode->uiContext(), mode->afterTurnFacts(*mode->uiContext()));
    EXPECT_TRUE(opened.empty());
    // The wish to open the log is held, not dropped, which is why the second call below can still
    // fulfil it.
    EXPECT_TRUE(mode->logAfterTurnPending());
    // The same turn of a game that goes on opens it.
    session.state.game_over = 0;
    mode->afterTurnActions(*mode->uiContext(), mode->afterTurnFacts(*mode->uiContext()));
    // last_turn is still 1, so game_over alone makes the difference. Once opened, the log is no
    // longer pending.
    EXPECT_EQ(opened, std::vector<classic::ScreenId>{classic::ScreenId::Log});
    EXPECT_FALSE(mode->logAfterTurnPending());
}

TEST(ColonyTypeRows, TheFoundedTypeComesFirstWhenUnlistedAndTheListStaysWithinItsRules) {
    std::vector<std::string> const listed{"Agricultural", "Research"};
    EXPECT_EQ(classic::colonyTypeRows(listed, "Outpost"), (std::vector<std::string>{"Outpost", "Agricultural", "Research"}));
    // A listed type keeps its place in the rows and is not moved to the front.
    EXPECT_EQ(classic::colonyTypeRows(listed, "Research"), listed);
    EXPECT_EQ(classic::colonyTypesWith(listed, "Research"), listed);
    // An empty name is never added.
    EXPECT_EQ(classic::colonyTypesWith(listed, ""), listed);
    std::vector<std::string> full;
    // Fills the list exactly to its limit, with names that all differ, so that the limit and not a
    // duplicate refuses the next one.
    for (std::size_t at = 0; at < classic::kMostColonyTypes; ++at) full.push_back("Type " + std::to_string(at));
    EXPECT_EQ(classic::colonyTypesWith(full, "One more"), full);
    std::vector<std::string> const twice{"A", "B", "A"};
    // Every match goes, not just the first: A, B, A without A leaves B.
    EXPECT_EQ(classic::colonyTypesWithout(twice, "A"), (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace vastrel::client
