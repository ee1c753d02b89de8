// The classic mode's frame run by the App in a window of the virtual screen,
// on the test installation: the requests that windows leave in a frame
// carried out after drawing in their order (a window asked for and an end
// of turn; a lesson, in a game and from a front screen; a saved game, good
// or not, or of other mods; a new game over open
// windows), the End Turn question as the option and the no-box mode ask,
// a change of mods that fails, and what a lesson's gate lets through.

#include "client/app/no_boxes.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/session/tactical_handover.h"
#include "core/log.h"
#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/model/empire.h"
#include "learn/library.h"
#include "learn/source.h"
#include "support/test_files.h"

#include "classic_mode_runs.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using classic::ScreenId;

// A quick game, frame by frame.
test::ModeRun runGame(std::function<void(ClassicMode&)> const& started,
                      std::function<void(ClassicMode&, int)> const& each, int frames = 12) {
    // The true has a quick game running from the start; the lesson test for front screens passes
    // false to begin without one.
    return test::runFrames(true, started, each, frames);
}

// Changes one field in a copy of the empire's options and hands the whole set back through the
// context, so the other options keep their values. It needs a running game, since the session and
// the empire are used without a check. A failed ASSERT_TRUE leaves this helper alone, and the
// calling test goes on, marked as failed.
void confirmEndingTurns(ClassicMode& mode, bool on) {
    classic::ClassicSession const& session = *mode.session();
    game::InterfaceOptions options = session.state.findEmpire(session.empire)->interface_settings;
    options.confirm_end_turn = on ? 1 : 0;
    ASSERT_TRUE(mode.uiContext()->setInterfaceOptions(options));
}

// Looks for the text anywhere within a line, so a caller need not give what the log puts before or
// after its message.
bool logged(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

TEST(ClassicModeFrame, AWindowAskedForWithAnEndOfTurnOpensAndClosesWithTheTurn) {
    std::int32_t startTurn = -1;
    std::int32_t lastTurn = -1;
    // Starts with a window in it, so that the later check for an empty list also proves that frame
    // 2 was reached.
    std::vector<ScreenId> afterRequest{ScreenId::Help};
    test::ModeRun const run = runGame([&](ClassicMode& mode) { confirmEndingTurns(mode, false); },
                                      [&](ClassicMode& mode, int frame) {
                                          if (frame == 1) {
                                              startTurn = mode.session()->state.turn;
                                              // Both requests are left in the same frame. The
                                              // window belongs to the turn that is ending, so it
                                              // must be gone by the next look, in frame 2.
                                              mode.uiContext()->openScreen(ScreenId::Log, {});
                                              mode.uiContext()->endTurnRequested = true;
                                          }
                                          if (frame == 2) afterRequest = mode.openWindowIds();
                                          // Overwritten in each frame, so after the run it holds
                                          // the turn of the last frame seen. Exactly one more than
                                          // the start shows that the single request ended one turn
                                          // and not one per frame.
                                          lastTurn = mode.session()->state.turn;
                                      });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(afterRequest.empty());
    EXPECT_EQ(lastTurn, startTurn + 1);
}

TEST(ClassicModeFrame, TheEndTurnQuestionAsksLogsOrIsDroppedWhileItShows) {
    struct Case {
        char const* what;
        bool boxes;
    };
    // The flag is turned round for setNoBoxes: false here means no-box mode on. The option to
    // confirm stays as the quick game has it, so the question is due in both cases and only the
    // way it is answered differs.
    for (Case const& c : {Case{"no-box mode", false}, Case{"with boxes", true}}) {
        SCOPED_TRACE(c.what);
        std::int32_t startTurn = -1;
        std::int32_t lastTurn = -1;
        bool asked = false;
        bool covered = false;
        test::ModeRun const run = runGame(
            [&](ClassicMode&) { classic::setNoBoxes(!c.boxes); },
            [&](ClassicMode& mode, int frame) {
                if (frame == 1) {
                    startTurn = mode.session()->state.turn;
                    mode.uiContext()->endTurnRequested = true;
                }
                // Two frames after the request the question has had time to show. The values are
                // read before the second request is made, so they tell of the first one alone.
                if (frame == 3) {
                    // A second request while the question shows is dropped.
                    asked = mode.endTurnAsked();
                    covered = mode.mainCovered();
                    mode.uiContext()->endTurnRequested = true;
                }
                lastTurn = mode.session()->state.turn;
            });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(asked, c.boxes);
        EXPECT_EQ(covered, c.boxes);
        // The turn stands still in both cases for different reasons: without boxes the question is
        // answered No at once, and with boxes nobody answers it.
        EXPECT_EQ(lastTurn, startTurn);
        if (!c.boxes) {
            EXPECT_TRUE(logged("No box (-nd): End Turn: No"));
        }
    }
}

TEST(ClassicModeFrame, ALessonAskedForInAGameSaysWhyInTheLessonBox) {
    std::string message;
    bool covered = false;
    test::ModeRun const run = runGame({}, [&](ClassicMode& mode, int frame) {
        // No tutorial is called "x", so the request must fail, and the reason ends up in
        // lessonMessage instead of a lesson starting.
        if (frame == 1) mode.uiContext()->lessonStartRequest = classic::LessonRequest{learn::LessonKind::Tutorial, "x"};
        if (frame == 2) message = mode.lessonMessage;
        if (frame == 3) covered = mode.mainCovered();
    });
    EXPECT_EQ(run.exitCode, 0);
    // The program carries its built-in lessons.
    EXPECT_EQ(message, "No tutorial named 'x' (there are: first-steps, exploring-and-colonizing, "
                       "research-and-construction, designing-ships, fleets-and-movement, combat, "
                       "diplomacy-and-intelligence).");
    EXPECT_TRUE(covered);
}

// The built-in first tutorial at its End Turn step: a press on the End Turn
// button and the step's F12 pass the lock and reach the runner with the
// frame's time, a press on another button is refused and kept from it, and
// the probe's lesson answer counts what passed.
TEST(ClassicModeFrame, TheRunnerKeepsTheClicksAndChordsItsGateLetThrough) {
    // Makes a left press as SDL would report it. Both the event type and the down flag have to say
    // "pressed", which is why the release further down changes the two together.
    auto press = [](float x, float y) {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.down = true;
        event.button.x = x;
        event.button.y = y;
        return event;
    };
    // Finds a control by the tag recorded for it and gives the middle of its rectangle: one from
    // (10, 20) to (50, 40) gives (30, 30). The result is empty when no such tag was recorded, so
    // callers must check it before using it.
    auto centreOf = [](ClassicMode& mode, std::string_view tag) -> std::optional<ImVec2> {
        for (classic::TagRecord const& record : mode.uiContext()->tags) {
            if (record.text == tag) return ImVec2((record.min.x + record.max.x) / 2, (record.min.y + record.max.y) / 2);
        }
        return std::nullopt;
    };
    std::vector<classic::LessonInput> inputs;
    std::optional<ImVec2> endTurn;
    bool refused = false;
    std::optional<script::LessonState> answer;
    // The probe, as a script run has it.
    auto const probing = [](ClassicMode& mode) { mode.options.probeOn = true; };
    test::ModeRun const run = runGame(probing, [&](ClassicMode& mode, int frame) {
        if (frame == 1) {
            // An empty answer means that the lesson started; otherwise it would hold the reason. A
            // failed ASSERT in this callback ends the callback for that frame, not the run.
            ASSERT_EQ(mode.startLesson(learn::LessonKind::Tutorial, "first-steps", false), std::nullopt);
            mode.lessonRunner()->moveTo(2);
        }
        // Waits some frames after the lesson starts, because the buttons must have been drawn with
        // their tags, and the gate must be on, before presses can be aimed and judged.
        if (frame == 4) {
            endTurn = centreOf(mode, "button:end-turn");
            std::optional<ImVec2> const designs = centreOf(mode, "command:designs");
            ASSERT_TRUE(endTurn && designs);
            ASSERT_TRUE(mode.lessonGate().on);
            // The designs button is not the one this step asks for. The outcome Game marks the
            // press as refused here, while the presses let through below give Interface.
            SDL_Event blocked = press(designs->x, designs->y);
            EXPECT_EQ(mode.handleEvent(blocked), script::EventOutcome::Game);
            // Read straight after the refused press, before the events that follow can change what
            // the lock remembers.
            refused = mode.lockMemory().refused;
            // The same event is turned into its release, so the refused press is complete before
            // the next one begins.
            blocked.type = SDL_EVENT_MOUSE_BUTTON_UP;
            blocked.button.down = false;
            (void)mode.handleEvent(blocked);
            SDL_Event const outlined = press(endTurn->x, endTurn->y);
            EXPECT_EQ(mode.handleEvent(outlined), script::EventOutcome::Interface);
            SDL_Event key{};
            key.type = SDL_EVENT_KEY_DOWN;
            key.key.key = SDLK_F12;
            key.key.scancode = SDL_SCANCODE_F12;
            key.key.down = true;
            EXPECT_EQ(mode.handleEvent(key), script::EventOutcome::Interface);
            // A key held down sends repeats. This one must not be kept as a second F12, or the
            // counts below would be one too high.
            key.key.repeat = true;
            (void)mode.handleEvent(key);
        }
        // Looks two frames after the events were sent. The pointers are tested first; if either
        // were null, inputs would stay empty and the size check after the run would fail.
        if (frame == 6 && mode.lessonRunner() != nullptr && mode.probe() != nullptr) {
            inputs = mode.lessonRunner()->inputs();
            answer = mode.probe()->lesson();
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(refused);
    // Five events went in: a refused press, its release, the press on End Turn, F12 and its
    // repeat. Only the third and fourth may be kept, in that order. An ASSERT is needed because
    // both entries are indexed below.
    ASSERT_EQ(inputs.size(), 2u) << "the refused press and the repeated key are not kept";
    ASSERT_TRUE(endTurn);
    EXPECT_TRUE(inputs[0].click());
    // The kept point must equal the one pressed, so the position reaches the runner unchanged.
    EXPECT_EQ(inputs[0].at, (script::Point{endTurn->x, endTurn->y}));
    EXPECT_EQ(inputs[1].chord, "F12");
    EXPECT_GT(inputs[0].time, 0.0);
    EXPECT_EQ(inputs[0].time, inputs[1].time) << "both came in the same frame";
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->clicksLetThrough, 1u);
    EXPECT_EQ(answer->chordsLetThrough, 1u);
}

// A front screen that asks for a lesson in its first frame.
class LessonAsker final : public classic::FrontScreen {
public:
    explicit LessonAsker(std::string id) : id_(std::move(id)) {}
    void draw(classic::MenuContext& menu) override {
        // The callback may be empty, so it is tested before the call. The flag is set either way,
        // so the request is made in the first draw or not at all.
        if (!asked_ && menu.startLesson) menu.startLesson(learn::LessonKind::Tutorial, id_);
        asked_ = true;
    }

private:
    std::string id_;
    bool asked_ = false;
};

TEST(ClassicModeFrame, ALessonAskedForOnAFrontScreenStartsAfterItsFrameOrSaysWhyOnTheIntro) {
    struct Case {
        char const* id;
        bool starts;
    };
    for (Case const c : {Case{"five-steps", true}, Case{"nope", false}}) {
        SCOPED_TRACE(c.id);
        bool gameRan = false;
        bool lessonRan = false;
        std::string notice;
        test::ModeRun const run = test::runFrames(
            false,
            [&](ClassicMode& mode) {
                // Swaps in the test's own library before the front screen is shown, since that
                // screen asks in its first draw. The names in the expected notice come from this
                // folder.
                mode.learning->library = learn::loadLibrary(
                    learn::DirectorySource(fs::path(VASTREL_TEST_DATA) / "learn-steps"));
                mode.showFront(std::make_unique<LessonAsker>(c.id));
            },
            [&](ClassicMode& mode, int) {
                // These two gather over all frames, so one frame with a game or a lesson is enough
                // to set them, whereas the notice is simply that of the last frame.
                gameRan = gameRan || mode.gameRunning();
                lessonRan = lessonRan || mode.lessonRunner() != nullptr;
                notice = mode.frontNotice;
            },
            6);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(gameRan, c.starts);
        EXPECT_EQ(lessonRan, c.starts);
        EXPECT_EQ(notice, c.starts ? "" : "No tutorial named 'nope' (there are: five-steps).");
    }
}

TEST(ClassicModeFrame, ASavedGameAskedForByAWindowReplacesTheGameOrOpensLoadGameWithTheReason) {
    vastrel::test::TempFolder folder;
    fs::path const broken = folder.path() / "broken.sav";
    vastrel::test::writeFile(broken, "not a saved game");
    fs::path const good = folder.path() / "good.sav";
    std::uint64_t first = 0;
    std::uint64_t afterBroken = 0;
    std::vector<ScreenId> windows;
    std::uint64_t afterGood = 0;
    std::weak_ptr<int> held;
    test::ModeRun const run = runGame({}, [&](ClassicMode& mode, int frame) {
        // Fetched anew in every frame, because opening a saved game replaces the session and a
        // reference kept from an earlier frame would dangle.
        classic::ClassicSession& session = *mode.session();
        if (frame == 1) {
            first = session.serial;
            mode.uiContext()->gameToOpen = broken;
        }
        if (frame == 2) {
            // An unchanged serial shows that the broken file left the running game alone; Load
            // Game should be the single window open.
            afterBroken = session.serial;
            windows = mode.openWindowIds();
            ASSERT_TRUE(session.saveGame(good, "Good"));
            // The hook takes its own copy of the token, and the local one ends with this block.
            // From then on the old session's hook is the last owner, so the weak pointer expires
            // when that session is destroyed.
            auto token = std::make_shared<int>(0);
            held = token;
            session.historyHook = [token](game::TurnResult const&) {};
            mode.uiContext()->gameToOpen = good;
        }
        if (frame == 3) afterGood = session.serial;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(afterBroken, first);
    EXPECT_EQ(windows, (std::vector<ScreenId>{ScreenId::LoadGame}));
    // The good file gives a session with a serial of its own, even though it was saved from the
    // very game it replaces.
    EXPECT_NE(afterGood, first);
    EXPECT_TRUE(held.expired());
}

TEST(ClassicModeFrame, ASavedGameOfOtherModsLeavesTheGameForTheScreenThatSaysSo) {
    vastrel::test::TempFolder folder;
    fs::path const other = folder.path() / "other.sav";
    bool left = false;
    bool front = false;
    // Starts as true, so that the final check can pass only if frame 3 really looked at the
    // screen.
    bool title = true;
    test::ModeRun const run = runGame({}, [&](ClassicMode& mode, int frame) {
        if (frame == 1) {
            classic::ClassicSession& session = *mode.session();
            // The mod is listed just while the file is written and then cleared, so the saved game
            // names a mod that the running game does not have.
            session.state.mods.push_back(mods::ModRef{"faraway", "1.2.0", "0123456789abcdef", true});
            ASSERT_TRUE(session.saveGame(other, "Other"));
            session.state.mods.clear();
            mode.uiContext()->gameToOpen = other;
        }
        if (frame == 3) {
            left = mode.session() == nullptr;
            front = mode.frontScreen() != nullptr;
            // A dynamic_cast of a null pointer gives null as well, so this alone could not tell
            // another screen from none. That is why front is recorded separately.
            title = dynamic_cast<classic::IntroScreen*>(mode.frontScreen()) != nullptr;
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(left);
    EXPECT_TRUE(front);
    EXPECT_FALSE(title) << "the Other Mods screen, not the title";
}

TEST(ClassicModeFrame, AGameStartedOverOpenWindowsShowsTheMainWindowOnly) {
    std::vector<ScreenId> before;
    std::vector<ScreenId> after;
    test::ModeRun const run = runGame({}, [&](ClassicMode& mode, int frame) {
        if (frame == 1) {
            mode.uiContext()->openScreen(ScreenId::Log, {});
            mode.uiContext()->openScreen(ScreenId::Designs, {});
        }
        if (frame == 2) {
            before = mode.openWindowIds();
            classic::ClassicSession const& session = *mode.session();
            // The new session is built from the running one before startGame takes it. The
            // reference to the old session must not be used after this call, which lets that
            // session go.
            mode.startGame(std::make_unique<classic::ClassicSession>(session.rules, session.state, session.empire,
                                                                     classic::SessionMode::Local));
            // Read in the same frame as the start, so the windows have to be closed by startGame
            // itself and not by a later frame.
            after = mode.openWindowIds();
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(before, (std::vector<ScreenId>{ScreenId::Log, ScreenId::Designs}));
    EXPECT_TRUE(after.empty());
}

// A front screen that asks once for mods that cannot be enabled.
class AsksForMods final : public classic::FrontScreen {
public:
    // Keeps a reference to the caller's string, which therefore has to outlive the screen. The
    // test declares it before the run.
    explicit AsksForMods(std::string& error) : error_(error) {}
    void draw(classic::MenuContext& menu) override {
        // exchange returns the old value and stores true: the first draw gets false and goes on,
        // and later draws get true and return.
        if (std::exchange(asked_, true)) return;
        classic::MenuContext::ModsChange change;
        change.mods = {"no-such-mod"};
        // Captures this, so the screen must still exist when the error is reported.
        change.onError = [this](std::string text) { error_ = std::move(text); };
        // Names a screen other than this one, so a change that went through would show: the test
        // checks that AsksForMods is still in front.
        change.nextScreen = [] { return classic::makeFrontScreen(classic::FrontId::Credits); };
        menu.changeMods(std::move(change));
    }

private:
    std::string& error_;
    bool asked_ = false;
};

TEST(ClassicModeFrame, AChangeOfModsThatFailsCallsOnErrorAndChangesNothing) {
    std::string error;
    game::Rules const* before = nullptr;
    game::Rules const* after = nullptr;
    bool sameScreen = false;
    // The frame callback of runClassicMode is given neither the mode nor a frame number, so the
    // test counts for itself and keeps the pointer handed to the start callback.
    int frame = 0;
    ClassicMode* running = nullptr;
    test::ModeRun const run = test::runClassicMode(
        test::installed(),
        [&](ClassicMode& mode) {
            running = &mode;
            before = mode.rules.get();
            mode.showFront(std::make_unique<AsksForMods>(error));
        },
        [&] {
            if (++frame == 3) {
                // The addresses of the rules are compared, not their contents: the same object
                // must still be in use after the failure.
                after = running->rules.get();
                sameScreen = dynamic_cast<AsksForMods*>(running->frontScreen()) != nullptr;
            }
        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(error, "");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(sameScreen);
}

// A battle of the proving ground held by the session, as the strategic
// window hands one over (no sides to play) or as "Tactical" does.
void holdBattle(ClassicMode& mode, std::vector<game::EmpireId> choices) {
    classic::ClassicSession& session = *mode.session();
    game::GameState state = game::battletest::meetingState(*session.rules);
    // Every vehicle is moved to the place given as the battle's location below. This has to happen
    // before the state is moved into the battle.
    for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    classic::TacticalBattleHandover handover;
    handover.kind = classic::kHandoverSimulator;
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*session.rules, std::move(state), std::move(setup));
    // The choices decide which window is due: with an empire in them it is the tactical one, and
    // with an empty list the strategic one.
    handover.choices = std::move(choices);
    session.beginTacticalBattle(std::move(handover));
}

TEST(ClassicModeFrame, AHeldBattleWithoutItsWindowGetsItBack) {
    struct Case {
        std::vector<game::EmpireId> choices;
        ScreenId window;
    };
    for (Case const& each : {Case{{game::EmpireId{0}}, ScreenId::TacticalCombat}, Case{{}, ScreenId::StrategicCombat}}) {
        SCOPED_TRACE(static_cast<int>(each.window));
        std::vector<ScreenId> opened;
        test::ModeRun const run = runGame({}, [&](ClassicMode& mode, int frame) {
            // The battle is handed to the session without any window being asked for, so whatever
            // is open in frame 5 was opened by the mode.
            if (frame == 2) holdBattle(mode, each.choices);
            if (frame == 5) opened = mode.openWindowIds();
            // Ends the held battle once the windows have been noted, so that it is not still held
            // in the frames that remain.
            if (frame == 6) mode.session()->finishTacticalBattle();
        });
        ASSERT_TRUE(run.gameRan) << run.error;
        // Exactly one: the window must come back, yet not be opened again in each frame that the
        // battle is held.
        EXPECT_EQ(std::count(opened.begin(), opened.end(), each.window), 1);
        EXPECT_EQ(std::count(opened.begin(), opened.end(),
                             each.window == ScreenId::TacticalCombat ? ScreenId::StrategicCombat
                                                                     : ScreenId::TacticalCombat),
                  0);
    }
}

}  // namespace
}  // namespace vastrel::client
