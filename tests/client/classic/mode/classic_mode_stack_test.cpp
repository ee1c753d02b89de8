// The classic mode's window stack and modal windows run by the App in a
// window of the virtual screen, on the test installation: windows by name
// (one table of names, the combat windows through the sample battles),
// "--select" texts, which windows are refused the input, and the modal
// windows in their order, drawn and in the no-box mode.

#include "client/app/no_boxes.h"
#include "client/classic/mode/classic_mode_boxes.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/gfx/stored_picture.h"
#include "core/log.h"
#include "game/codec/state_digest.h"
#include "game/rules/rules.h"
#include "game/turn/battle.h"
#include "sdk/log_lines.h"

#include "classic_mode_runs.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client {
namespace {

using classic::ScreenId;


using test::runFrames;

// What the mode's windows were made with.
struct Made {
    ScreenId id;
    std::string text;
    // Stays -1 when the opening name carries no number, as "help:weap mount" shows in the first
    // test.
    std::int32_t index;
};

void recordWindows(ClassicMode& mode, std::vector<Made>& made) {
    // Puts a recording factory in place of the mode's own. The real window is still built through
    // makeScreen, so the run goes on as usual, and each call adds one entry in the order of
    // opening. The vector is held by reference and has to outlive the factory's use, so the tests
    // declare it ahead of runFrames.
    mode.screenFactory = [&made](ScreenId id, classic::ScreenArgs args) {
        // The text and the index are copied out before args is moved into makeScreen on the next
        // line. Recorded after the move, the text could already be empty.
        made.push_back(Made{id, args.text, args.index});
        return classic::makeScreen(id, std::move(args));
    };
}

// The names of the Dear ImGui windows of the popups open now.
std::vector<std::string> openPopups() {
    // Reads the current Dear ImGui context, so it has to be called while one exists, as from a
    // frame callback.
    std::vector<std::string> names;
    for (ImGuiPopupData const& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
        // A popup that was asked for but not yet begun has no window here and is left out, so a
        // box counts as open from the frame that first drew it. The names keep the part after
        // "###", which the tests compare as well.
        if (popup.Window != nullptr) names.emplace_back(popup.Window->Name);
    }
    return names;
}

TEST(ClassicModeNames, OneTableOfNamesOpensTheWindowsAndTheSampleBattlesRefuse) {
    std::vector<Made> made;
    // Set as the last step of the frame callback. A callback that returned early in each frame, or
    // was not called, would otherwise leave the test green, as its expectations would not have
    // been reached.
    bool checked = false;
    test::ModeRun const run = runFrames(
        true, [&](ClassicMode& mode) { recordWindows(mode, made); },
        [&](ClassicMode& mode, int frame) {
            if (frame != 1) return;
            // The result nullopt means that the name was taken; a refusal comes back as the text
            // for the user. The capital here and the small letters in "simulator:again" lead to
            // the same window, so case does not matter.
            EXPECT_EQ(mode.openWindowByName("Simulator"), std::nullopt);
            // A name can bring a text of its own: this one gives "demo", while the short name
            // gives none and "simulator:again" passes on what follows its colon.
            EXPECT_EQ(mode.openWindowByName("combat-simulator"), std::nullopt);
            EXPECT_EQ(mode.openWindowByName("simulator:again"), std::nullopt);
            EXPECT_EQ(mode.openWindowByName("designs"), std::nullopt);
            EXPECT_EQ(mode.openWindowByName("Log:combat"), std::nullopt);
            ASSERT_EQ(made.size(), 5u);
            EXPECT_EQ(made[0].id, ScreenId::CombatSimulator);
            EXPECT_EQ(made[0].text, "") << "the short name opens it as it was";
            EXPECT_EQ(made[1].text, "demo");
            EXPECT_EQ(made[2].text, "again");
            EXPECT_EQ(made[3].id, ScreenId::Designs);
            EXPECT_EQ(made[4].id, ScreenId::Log);
            EXPECT_EQ(made[4].text, "combat");
            // Five windows were made but the stack lists three: opening the simulator again adds
            // no second entry for it.
            EXPECT_EQ(mode.openWindowIds(),
                      (std::vector<ScreenId>{ScreenId::CombatSimulator, ScreenId::Designs, ScreenId::Log}));

            // The Help window takes the entry to choose after its topic.
            EXPECT_EQ(mode.openWindowByName("help:Facilities:3"), std::nullopt);
            EXPECT_EQ(mode.openWindowByName("help:weap mount"), std::nullopt);
            EXPECT_EQ(mode.openWindowByName("help:treaties:x1"), std::nullopt);
            ASSERT_EQ(made.size(), 8u);
            EXPECT_EQ(made[5].id, ScreenId::Help);
            // The topic is passed on as typed, with its capital. In "help:Facilities:3" the part
            // after the second colon is a number, so it leaves the text and becomes the index 3.
            EXPECT_EQ(made[5].text, "Facilities");
            EXPECT_EQ(made[5].index, 3);
            EXPECT_EQ(made[6].text, "weap mount");
            EXPECT_EQ(made[6].index, -1);
            EXPECT_EQ(made[7].text, "treaties:x1") << "no number, no entry";
            EXPECT_EQ(made[7].index, -1);

            // The error quotes the whole name, with the part after the colon, and not just the
            // unknown "foo".
            EXPECT_EQ(mode.openWindowByName("foo:bar"), "Unknown window 'foo:bar'");
            // The quick start's empire has no warship design of its own: the
            // sample battles fight with those its race's computer player would
            // design. It has no troops either, and ground combat says so.
            for (char const* battle : {"tactical-combat", "strategic-combat", "Tactical Combat Orders", "Tactical Options",
                                       "combat-piece-report"}) {
                EXPECT_EQ(mode.openWindowByName(battle), std::nullopt) << battle;
            }
            EXPECT_EQ(mode.openWindowByName("ground-combat"), "No troop design to land with.");
            EXPECT_EQ(made.size(), 8u) << "the sample battles are not windows of the stack";
            // An empty name counts as no request and is no error.
            EXPECT_EQ(mode.openWindowByName(""), std::nullopt);
            checked = true;
        },
        3);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
}

// Gives the player an armed warship design of the data set's first ship
// hull and first direct-fire weapon; false when the data set has neither.
bool giveArmedWarship(classic::ClassicSession& session) {
    game::Rules const& rules = *session.rules;
    std::int32_t hull = -1;
    // The value -1 stands for "not found" and also keeps the search going: the condition hull < 0
    // ends the loop on the first match, so a later ship hull cannot replace it. The weapon is
    // looked for in the same way.
    for (std::size_t i = 0; i < rules.vehicleSizes.size() && hull < 0; ++i)
        if (rules.vehicleSizes[i].vehicleType == game::VehicleType::Ship) hull = static_cast<std::int32_t>(i);
    std::int32_t weapon = -1;
    for (std::size_t i = 0; i < rules.components.size() && weapon < 0; ++i)
        if (rules.components[i].weapon.type == game::WeaponType::DirectFire) weapon = static_cast<std::int32_t>(i);
    // Checked before the design is built, so a data set without a hull or a weapon leaves the game
    // state as it was.
    if (hull < 0 || weapon < 0) return false;
    game::Design design;
    design.owner = session.empire;
    design.name = "Sample Lancer";
    design.hull = hull;
    // The entry's first value is the index into rules.components found above. This one weapon is
    // all that the design carries.
    design.entries = {game::DesignEntry{weapon, -1}};
    (void)session.state.addDesign(std::move(design));
    return true;
}

TEST(ClassicModeNames, TheTacticalCombatWindowByNameFightsTheSampleBattle) {
    std::vector<Made> made;
    bool checked = false;
    std::uint64_t digest = 0;
    test::ModeRun const run = runFrames(
        true, [&](ClassicMode& mode) { recordWindows(mode, made); },
        [&](ClassicMode& mode, int frame) {
            classic::ClassicSession& session = *mode.session();
            if (frame == 1) {
                // The design has to be there before the battle is opened by name: the quick start
                // gives this empire no warship design of its own, and the sample battle would then
                // fight with substitutes.
                ASSERT_TRUE(giveArmedWarship(session));
                // Taken after the design went in, which itself changes the state, and before the
                // battle is set up. What frame 4 compares is then the effect of the battle alone.
                digest = game::stateDigest(session.state);
                EXPECT_EQ(mode.openWindowByName("tactical-combat"), std::nullopt);
                // The call by name leaves the battle in the session, and the window follows from
                // there. That is why the battle is checked at once and the window not before a
                // later frame.
                ASSERT_TRUE(session.tacticalBattle);
                EXPECT_EQ(session.tacticalBattle->kind, classic::kHandoverSimulator);
                EXPECT_EQ(session.tacticalBattle->title, "Combat Simulator");
            }
            if (frame == 4) {
                ASSERT_EQ(made.size(), 1u) << "opened once the frame has drawn";
                EXPECT_EQ(made[0].id, ScreenId::TacticalCombat);
                EXPECT_EQ(mode.openWindowIds(), std::vector<ScreenId>{ScreenId::TacticalCombat});
                EXPECT_EQ(game::stateDigest(session.state), digest) << "the real game is untouched";
                checked = true;
            }
        },
        4);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
    ASSERT_TRUE(run.capture.has_value());
    // A capture of another width stops the test here, before the pictures are compared.
    ASSERT_EQ(run.capture->width, 1024);
    gfx::test::expectStoredPicture(*run.capture, "sample_battle.png", "client/classic_mode_sample_battle.png");
}

TEST(ClassicModeNames, AnUnknownWindowOnTheCommandLineEndsTheStart) {
    AppOptions options = test::installed();
    options.quickStart = true;
    // The name goes in through the options, so the mode opens the window itself while it starts,
    // and no frame callback takes part.
    options.openWindow = "foo:bar";
    test::ModeRun const run = test::runClassicMode(options);
    // The text is the one openWindowByName gives for this name in a running game. At the start it
    // becomes the error of the whole run, with exit code 1 and no frame captured.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.error, "Unknown window 'foo:bar'");
    EXPECT_FALSE(run.capture.has_value());
}

TEST(ClassicModeNames, NoneOpensNothingAndTheTurnsSequenceTakesTheLogFlag) {
    bool checked = false;
    std::int32_t turn = 0;
    test::ModeRun const run = runFrames(
        true, {},
        [&](ClassicMode& mode, int frame) {
            if (frame == 1) {
                // "none" is a name the table accepts without opening a window, unlike an unknown
                // name, which gives an error text.
                EXPECT_EQ(mode.openWindowByName("none"), std::nullopt);
                EXPECT_FALSE(mode.logAfterTurnPending());
                EXPECT_TRUE(mode.openWindowIds().empty());
                turn = mode.session()->state.turn;
                // The turn may take more than one frame to be worked out, so the check below waits
                // for the turn number to rise instead of counting on a certain frame.
                mode.endTurn();
            }
            // Holds in the first frame that sees a higher turn than the one noted before endTurn;
            // checked then shuts out the later frames. If the turn does not come in within the
            // run's six frames, checked stays false and the test fails.
            if (frame > 1 && !checked && mode.session()->state.turn > turn) {
                // The after-turn sequence took the flag in the frame the
                // turn came in.
                EXPECT_FALSE(mode.logAfterTurnPending());
                checked = true;
            }
        },
        6);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
}

TEST(ClassicModeSelect, AVehicleIdWithZerosWithin32Bits) {
    bool checked = false;
    test::ModeRun const run = runFrames(
        true, {},
        [&](ClassicMode& mode, int frame) {
            if (frame != 1) return;
            // The quick game of the test installation starts without
            // ships: eight are put in.
            game::GameState& state = mode.session()->state;
            // The clean-up at the end empties the list and sets the next id back to 0, which
            // restores the state only if there was no vehicle to begin with.
            ASSERT_TRUE(state.vehicles.empty());
            // The ids run from 0 to 7, so 7 is the highest that exists and 8 is the next free one,
            // as next_vehicle_id says below.
            for (std::int32_t id = 0; id < 8; ++id) {
                game::Vehicle vehicle;
                vehicle.id = game::VehicleId(id);
                vehicle.owner = mode.session()->empire;
                state.vehicles.push_back(vehicle);
            }
            state.next_vehicle_id = 8;
            // Leading zeros do not count: "007" is read as 7. The vehicle is not selected on the
            // spot; the call leaves a request in the UI context, which the next line reads.
            EXPECT_EQ(mode.select("007"), std::nullopt);
            EXPECT_EQ(mode.uiContext()->selectVehicleRequest, game::VehicleId(7));
            // Cleared so that the last check below can tell that neither the wrong texts nor the
            // empty one set a new request.
            mode.uiContext()->selectVehicleRequest.reset();
            // Three ways to be wrong: a letter after the digits; 2 to the power of 32, which cut
            // down to 32 bits would be 0 and so hit the vehicle with id 0; and fifteen digits
            // whose value, 12345678901, is beyond 32 bits even without the zeros in front.
            for (char const* wrong : {"7x", "4294967296", "000012345678901"}) {
                EXPECT_EQ(mode.select(wrong), "Nothing to select for --select=" + std::string(wrong));
            }
            // An empty text asks for nothing: it is no error and, as the next line checks, makes
            // no request.
            EXPECT_EQ(mode.select(""), std::nullopt);
            EXPECT_FALSE(mode.uiContext()->selectVehicleRequest);
            // Taken out again within the same callback. These vehicles have no more than an id and
            // an owner, and the frames that follow work on this same state.
            state.vehicles.clear();
            state.next_vehicle_id = 0;
            checked = true;
        },
        2);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
}

TEST(ClassicModeBlocking, OnlyTheStatusButtonsOfACoveredMainWindowAndTheFrontWindowTakeInput) {
    bool checked = false;
    test::ModeRun const run = runFrames(
        true,
        [](ClassicMode& mode) {
            // The order matters: Log is opened last, so it is the front window, and Designs lies
            // between it and the main window.
            mode.openScreen(ScreenId::Designs, {});
            mode.openScreen(ScreenId::Log, {});
        },
        [&](ClassicMode& mode, int frame) {
            // Dear ImGui knows a window by name once it has been begun, so the look-up waits until
            // the windows opened in the setup have been drawn.
            if (frame != 3) return;
            ASSERT_TRUE(mode.mainCovered());
            ImGuiWindow const* const buttons = ImGui::FindWindowByName("##statusbuttons");
            ImGuiWindow const* const report = ImGui::FindWindowByName("##report");
            // Dear ImGui takes the id from the part after "###", so the look-up hangs on "designs"
            // and not on the title in front of it.
            ImGuiWindow const* const designs = ImGui::FindWindowByName("Designs###designs");
            ImGuiWindow const* const log = ImGui::FindWindowByName("Log###log");
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(report, nullptr);
            ASSERT_NE(designs, nullptr);
            ASSERT_NE(log, nullptr);
            // The status buttons and the report both lie outside the stack's windows while the
            // main window is covered, yet the buttons still take input and the report does not.
            EXPECT_FALSE(mode.isBlocked(buttons));
            EXPECT_TRUE(mode.isBlocked(report));
            // Being in the stack is not enough: Designs is covered by Log and is refused the input
            // too.
            EXPECT_TRUE(mode.isBlocked(designs));
            EXPECT_FALSE(mode.isBlocked(log));
            // Dear ImGui has no window under the mouse or in focus at times, so a null pointer has
            // to be accepted; it counts as not blocked.
            EXPECT_FALSE(mode.isBlocked(nullptr));
            // Log was opened while Designs was in front, which makes Designs its opener.
            EXPECT_EQ(mode.windowOpener(ScreenId::Log), ScreenId::Designs);
            checked = true;
        },
        3);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
}

TEST(ClassicModeBlocking, NothingIsBlockedWithoutAGame) {
    bool checked = false;
    test::ModeRun const run = runFrames(
        false, {},
        [&](ClassicMode& mode, int frame) {
            if (frame != 2) return;
            // Goes over all the windows the context knows by frame 2, Dear ImGui's own among them,
            // and not just those with names this test could list.
            for (ImGuiWindow const* window : ImGui::GetCurrentContext()->Windows) {
                EXPECT_FALSE(mode.isBlocked(window)) << window->Name;
            }
            checked = true;
        },
        2);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(checked);
}

// Sets the game's last turn as played and queues a message of that turn.
void endTheGame(ClassicMode& mode) {
    game::GameState& state = mode.session()->state;
    // The end is set by hand, without a turn being played. From then on the message and the
    // finished game are both waiting, so the order in which their boxes come is decided by the
    // mode and not by when they arose.
    state.game_over = 1;
    state.last_turn = 1;
    classic::TurnMessage notice;
    notice.title = "Last Turn";
    notice.text = "The victory is decided.";
    mode.messageBoxes.push_back(notice);
}

TEST(ClassicModeModals, TheLastTurnsMessageBoxComesBeforeGameCompletedWhichLeavesTheGame) {
    std::vector<bool> running;
    std::optional<sdk::testing::LogSince> log;
    test::ModeRun const run = runFrames(
        true,
        [&](ClassicMode& mode) {
            // Created in the setup and not at its declaration, so that lines logged before the
            // mode is set up do not count.
            log.emplace();
            endTheGame(mode);
        },
        [&](ClassicMode& mode, int) { running.push_back(mode.gameRunning()); }, 4);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    ASSERT_TRUE(log);
    std::vector<std::string> const lines = log->lines();
    // Gives the first line that holds the text anywhere in it, or end() if there is none. The text
    // need not be the whole line.
    auto const at = [&](std::string const& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](std::string const& line) { return line.find(text) != std::string::npos; });
    };
    // In the no-box mode a box becomes one log line, its title and its text joined by a colon.
    auto const message = at("No box (-nd): Last Turn: The victory is decided.");
    auto const completed = at("No box (-nd): Game Completed: Every player has played the last turn.");
    // Both have to be found before they are compared. A missing "Game Completed" would be end(),
    // which lies behind any line found, and the comparison would hold without it.
    ASSERT_NE(message, lines.end());
    ASSERT_NE(completed, lines.end());
    EXPECT_LT(message, completed);
    ASSERT_GE(running.size(), 3u);
    // The last frame counts, since the game still runs while the two boxes are being dealt with.
    EXPECT_FALSE(running.back()) << "the game is left for the main menu";
}

TEST(ClassicModeModals, DrawnTheMessageBoxShowsFirstThenGameCompleted) {
    std::vector<std::vector<std::string>> popups;
    test::ModeRun const run = runFrames(
        true,
        [](ClassicMode& mode) {
            // The test runs are in the no-box mode unless told otherwise, as the test above shows.
            // Here the boxes are drawn and wait for a key.
            classic::setNoBoxes(false);
            endTheGame(mode);
        },
        [&](ClassicMode&, int frame) {
            // Taken before this callback's own key events, so an entry shows what the frames
            // before it left open. The frames count from 1 and the entries from 0: popups[1]
            // belongs to frame 2.
            popups.push_back(openPopups());
            ImGuiIO& io = ImGui::GetIO();
            // Enter answers a box only after its first frame.
            if (frame == 2) io.AddKeyEvent(ImGuiKey_Enter, true);
            // Released one frame later, so that the key is not still held down when the next box
            // comes up.
            if (frame == 3) io.AddKeyEvent(ImGuiKey_Enter, false);
        },
        5);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    ASSERT_GE(popups.size(), 5u);
    // The message box is open alone in frame 2: the second box is not stacked with it but waits
    // until the first is answered.
    EXPECT_EQ(popups[1], (std::vector<std::string>{"Last Turn###messagebox"}));
    // Enter was pressed once, for the first box, so the second is still open in frame 5.
    EXPECT_EQ(popups[4], (std::vector<std::string>{"Game Completed###gamecompleted"}));
}

TEST(ClassicModeModals, TwoDataErrorReportsShowInTwoFrames) {
    std::vector<std::vector<std::string>> popups;
    std::vector<std::size_t> left;
    std::vector<std::string> fronts;
    test::ModeRun const run = runFrames(
        false,
        [](ClassicMode& mode) {
            classic::setNoBoxes(false);
            // The box's title is made from the file's name and its path: these two give "first.txt
            // Errors: /data/first.txt".
            mode.dataErrors.push_back(DataErrorReport{"first.txt", "/data/first.txt", {"line 3: no value"}});
            mode.dataErrors.push_back(DataErrorReport{"second.txt", "/data/second.txt", {"line 9: too long"}});
        },
        [&](ClassicMode& mode, int frame) {
            popups.push_back(openPopups());
            left.push_back(mode.dataErrors.size());
            // An empty list has no front element to read, so an empty name stands for "no report
            // left".
            fronts.push_back(mode.dataErrors.empty() ? "" : mode.dataErrors.front().name);
            ImGuiIO& io = ImGui::GetIO();
            if (frame == 2) io.AddKeyEvent(ImGuiKey_Enter, true);
            if (frame == 3) io.AddKeyEvent(ImGuiKey_Enter, false);
        },
        5);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    ASSERT_GE(popups.size(), 5u);
    EXPECT_EQ(popups[1], (std::vector<std::string>{"first.txt Errors: /data/first.txt###dataerrors"}));
    // Entry 2 is frame 3: the Enter sent in frame 2 has closed the first box and taken its report
    // off the list.
    EXPECT_EQ(left[2], 1u) << "the first closed";
    // The same box again, now with the second report.
    EXPECT_EQ(popups[4].size(), 1u);
    // Both reports use the box id "###dataerrors", so the front of the list is what tells which of
    // them is being shown.
    EXPECT_EQ(fronts[4], "second.txt");
}

TEST(ClassicModeModals, WithoutBoxesTheDataErrorsAreLoggedAndNeverDrawn) {
    std::vector<std::size_t> popups;
    std::optional<sdk::testing::LogSince> log;
    test::ModeRun const run = runFrames(
        false,
        [&](ClassicMode& mode) {
            log.emplace();
            mode.dataErrors.push_back(DataErrorReport{"first.txt", "/data/first.txt", {"line 3: no value"}});
            // A report without any error lines is logged under its title all the same.
            mode.dataErrors.push_back(DataErrorReport{"second.txt", "/data/second.txt", {}});
        },
        [&](ClassicMode& mode, int) {
            popups.push_back(openPopups().size());
            // Holds in the first frame too, so the reports are already logged and gone when the
            // first callback runs.
            EXPECT_TRUE(mode.dataErrors.empty());
        },
        2);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    ASSERT_TRUE(log);
    // Once for each report: one that stayed in the list would be logged again with the next frame.
    EXPECT_EQ(log->count("No box (-nd): first.txt Errors: /data/first.txt"), 1u);
    EXPECT_EQ(log->count("No box (-nd): second.txt Errors: /data/second.txt"), 1u);
    EXPECT_TRUE(std::all_of(popups.begin(), popups.end(), [](std::size_t open) { return open == 0; }));
}

game::BattleQuestion waitingBattle(std::uint8_t kind, std::int32_t system, std::uint8_t x, std::uint8_t y,
                                   std::uint64_t position) {
    // The question's sides stay empty here; a test that needs empires in its notice fills them in.
    game::BattleQuestion question;
    question.kind = kind;
    question.location = game::Location{game::SystemId(system), game::Sector{x, y}};
    question.answerIndex = position;
    return question;
}

TEST(ClassicModeModals, TheCombatNoticeIsDecidedOncePerQuestionAlsoForKeysThatOnceCollided) {
    std::vector<Made> made;
    std::vector<std::size_t> notices;
    std::optional<sdk::testing::LogSince> log;
    test::ModeRun const run = runFrames(
        true, [&](ClassicMode& mode) { recordWindows(mode, made); },
        [&](ClassicMode& mode, int frame) {
            classic::ClassicSession& session = *mode.session();
            // A question no call holds: the combat window's answer is
            // dropped and the question stays, as one not yet fought would.
            if (frame == 1) {
                log.emplace();
                session.battleQuestion = waitingBattle(game::kBattleQuestionGround, 99, 8, 8, 0);
            }
            // The same kind of battle with another system, sector and position. It has to count as
            // a new question, so a second notice is due although the first question was not
            // answered in between.
            if (frame == 4) session.battleQuestion = waitingBattle(game::kBattleQuestionGround, 0, 0, 0, 1);
            if (frame == 7) {
                // A space battle on the human player's own turn opens its window at once.
                session.battleQuestion = waitingBattle(game::kBattleQuestionStrategic, 0, 1, 1, 0);
            }
            // From here on no question waits, and the count of notices has to stay at 2.
            if (frame == 9) session.battleQuestion.reset();
            // Read after the question is set in the same callback, so its notice shows up one
            // frame later: set in frame 1, counted in frame 2; set in frame 4, counted in frame 5.
            notices.push_back(frame == 1 ? 0 : log->count("No box (-nd): Combat: "));
        },
        10);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    // Brought to ten entries, so that the comparison is about the first ten frames even if the
    // callback was called more often.
    notices.resize(10);
    // Each ground question stays set for three frames and still gives one notice: the count is 1
    // from frame 2 and 2 from frame 5. The space battle of frame 7 adds none, since it opens its
    // window without asking.
    EXPECT_EQ(notices, (std::vector<std::size_t>{0, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    // The index has to match as well as the id, since it marks the window as the one for the
    // waiting battle. The window is looked for anywhere in the list, whatever else was made before
    // it.
    bool const ground = std::any_of(made.begin(), made.end(), [](Made const& window) {
        return window.id == ScreenId::GroundCombat && window.index == classic::kWaitingGroundBattle;
    });
    bool const space = std::any_of(made.begin(), made.end(), [](Made const& window) {
        return window.id == ScreenId::StrategicCombat && window.index == classic::kWaitingSpaceBattle;
    });
    EXPECT_TRUE(ground);
    EXPECT_TRUE(space);
}

// That part of a captured frame.
gfx::Capture cut(gfx::Capture const& whole, int left, int top, int width, int height) {
    // The rectangle has to lie within the frame, as the loop copies rows without clipping them.
    gfx::Capture part;
    part.width = width;
    part.height = height;
    for (int y = top; y < top + height; ++y) {
        // A pixel takes four values and the rows follow one another without gaps. For left 380 and
        // top 300 in a frame 1024 wide, the first row starts at (300 * 1024 + 380) * 4 = 1230320.
        // The cast comes before the products, so they are not worked out in int.
        auto const row = whole.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole.width + left) * 4;
        part.pixels.insert(part.pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
    }
    return part;
}

TEST(ClassicModeModals, TheCombatNoticeNamesThePlaceAndTheEmpiresAndWaitsForBegin) {
    std::vector<Made> made;
    test::ModeRun const run = runFrames(
        true,
        [&](ClassicMode& mode) {
            // With the boxes drawn, the notice has to be answered. In the no-box mode it would be
            // logged and the combat window opened, as in the test before.
            classic::setNoBoxes(false);
            recordWindows(mode, made);
            game::BattleQuestion question = waitingBattle(game::kBattleQuestionGround, 0, 4, 4, 0);
            for (game::Empire const& empire : mode.session()->state.empires) {
                // Takes the first two empires of the state and no more, so the notice's text does
                // not grow with the number of empires in the game.
                if (question.sides.size() < 2) question.sides.push_back(empire.id);
            }
            mode.session()->battleQuestion = question;
        },
        [](ClassicMode&, int) {}, 3);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    EXPECT_TRUE(made.empty()) << "the window waits for Begin";
    ASSERT_TRUE(run.capture.has_value());
    // The cut below is given in fixed pixels and fits a screen of this width: its middle column,
    // 380 + 132 = 512, is the middle of 1024.
    ASSERT_EQ(run.capture->width, 1024);
    // Just these 264 by 160 pixels are compared, so a change elsewhere in the main window does not
    // touch this picture.
    gfx::test::expectStoredPicture(cut(*run.capture, 380, 300, 264, 160), "combat_notice.png",
                                   "client/classic_mode_combat_notice.png");
}

TEST(ClassicModeBoxes, TheProgressIsNoneWhileTheJobNamesNoTotal) {
    // A total of 0 means that none is known yet. The fraction is then 0, also with 5 steps done,
    // and nothing is divided by zero.
    EXPECT_FLOAT_EQ(progressFraction(0, 0), 0);
    EXPECT_FLOAT_EQ(progressFraction(5, 0), 0);
    EXPECT_FLOAT_EQ(progressFraction(1, 4), 0.25f);
    // More done than the total is held at a full bar: 9 of 4 gives 1 and not 2.25.
    EXPECT_FLOAT_EQ(progressFraction(9, 4), 1);
}

TEST(ClassicModeBoxes, ASmallerTextSizeNeverNarrowsABox) {
    // A text size below 1 counts as 1, so 340 stays 340 at 0.5, while 1.5 gives 340 * 1.5 = 510.
    EXPECT_FLOAT_EQ(widened(340, 0.5f), 340);
    EXPECT_FLOAT_EQ(widened(340, 1), 340);
    EXPECT_FLOAT_EQ(widened(340, 1.5f), 510);
}

}  // namespace
}  // namespace vastrel::client
