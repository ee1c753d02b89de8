// The classic mode's game without a window, on the sample data set: the one
// event sound of a frame, the input thrown away after a long turn step,
// a game started over a running one (the old session gone, the loaded
// turn's log silent, the scenario's pages read again or left out with a
// warning), and an End Turn that waits for a battle question.
// The program's user folder is the start-up tests' (one of this run's).

#include "client/classic/mode/classic_mode_object.h"

#include "core/log.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// Fills in nothing but the text of each entry, in the order given, so the sound has to be found
// from the words alone.
game::Empire empireWithLog(std::vector<std::string> const& texts) {
    game::Empire empire;
    for (std::string const& text : texts) {
        game::LogEntry entry;
        entry.text = text;
        empire.turn_log.edit().push_back(entry);
    }
    return empire;
}

TEST(FrameEventSound, FiveEntriesWithSoundsPlayOneAndThePassedOnesNever) {
    game::Empire const empire = empireWithLog({"Colony founded at Tarrow", "Planet Created: Nova I",
                                               "Star Destroyed: Vega", "Warp Point Opened to Sol",
                                               "Planet Destroyed: Kor II", "Black Hole Created: Rho"});
    std::uint64_t sounded = 0;
    // The first entry has no sound, so the second, "Planet Created", is the one played. The
    // counter moves past all six entries, not just to the second, and the four other sounds are
    // skipped for good, as the repeated call shows.
    EXPECT_EQ(frameEventSound(&empire, sounded), "crteplnt");
    EXPECT_EQ(sounded, 6u);
    EXPECT_EQ(frameEventSound(&empire, sounded), "");
    EXPECT_EQ(sounded, 6u);

    // The entries of the turn a game is loaded at count as sounded.
    std::uint64_t loaded = empire.turn_log.size();
    EXPECT_EQ(frameEventSound(&empire, loaded), "");
    // A log shorter than what was sounded is a new turn's: from the start.
    game::Empire const next = empireWithLog({"Nothing", "Star Created: Ara"});
    // The counter stands at 6 and the new log has 2 entries, so reading begins again at the first.
    // "Nothing" is silent, "Star Created" gives the sound, and the counter becomes 2.
    EXPECT_EQ(frameEventSound(&next, sounded), "crtesun");
    EXPECT_EQ(sounded, 2u);
    // Without an empire there is no sound and the counter goes back to 0, so a log seen afterwards
    // is read from its start.
    EXPECT_EQ(frameEventSound(nullptr, sounded), "");
    EXPECT_EQ(sounded, 0u);
}

TEST(FrameInput, OnlyALongFrameThatSteppedTheSameSessionWithoutAProbeDropsIt) {
    struct Case {
        bool same;
        bool stepped;
        bool probeOn;
        std::uint64_t ns;
        bool drops;
    };
    // The first case drops the input, and each of the others changes one value of it. Exactly 250
    // ms is still not long enough, while 300 ms is.
    for (Case const& c : {Case{true, true, false, 300'000'000, true}, Case{true, true, true, 300'000'000, false},
                          Case{true, true, false, 250'000'000, false}, Case{true, false, false, 300'000'000, false},
                          Case{false, true, false, 300'000'000, false}}) {
        EXPECT_EQ(dropsFrameInput(c.same, c.stepped, c.probeOn, c.ns), c.drops)
            << c.same << c.stepped << c.probeOn << " " << c.ns;
    }
}

TEST(FrameInput, TheFlushThrowsAwayQueuedClicksKeysAndDearImGuisInput) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS)) << SDL_GetError();
    ImGuiContext* const context = ImGui::CreateContext();
    // Empties the queue of whatever starting SDL put there, so the count at the end covers only
    // the events pushed below.
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    click.button.button = SDL_BUTTON_LEFT;
    ASSERT_TRUE(SDL_PushEvent(&click));
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    ASSERT_TRUE(SDL_PushEvent(&key));
    // A user event is not input from mouse or keyboard, so it has to survive; a flush of the whole
    // queue would fail the test.
    SDL_Event kept{};
    kept.type = SDL_EVENT_USER;
    ASSERT_TRUE(SDL_PushEvent(&kept));
    // Dear ImGui queues input of its own, apart from SDL's queue, so emptying one would still let
    // the click and the key through from the other.
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);

    flushInput();
    // Has room for more than the one event expected, so that others left behind would be counted
    // as well.
    std::vector<SDL_Event> left(8);
    int const count = SDL_PeepEvents(left.data(), 8, SDL_GETEVENT, SDL_EVENT_FIRST, SDL_EVENT_LAST);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(left[0].type, static_cast<std::uint32_t>(SDL_EVENT_USER));
    EXPECT_EQ(context->InputEventsQueue.Size, 0);
    ImGui::DestroyContext(context);
    SDL_Quit();
}

ClassicOptions quickGame() {
    ClassicOptions options;
    options.classicDir = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    // A fixed seed gives the tests the same game each time.
    options.seed = 7;
    options.seedGiven = true;
    options.quickStart = true;
    return options;
}

std::unique_ptr<ClassicMode> startQuickGame() {
    std::string error;
    std::int32_t exitCode = -1;
    std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, quickGame(), error, exitCode);
    EXPECT_NE(made, nullptr) << error;
    // Ownership passes from the base pointer to one of the real type. After a failed start the
    // result is null, which the EXPECT above does not stop, so each test asserts on it before
    // going on.
    return std::unique_ptr<ClassicMode>(static_cast<ClassicMode*>(made.release()));
}

// A session of the same game, as a scenario of that name when one is given.
std::unique_ptr<classic::ClassicSession> sameGame(classic::ClassicSession const& running, std::string scenario = {}) {
    // Works on a copy, so naming a scenario here does not touch the running game. An empty name
    // leaves the scenario fields as they were in that game.
    game::GameState state = running.state;
    if (!scenario.empty()) {
        state.classic_scenario = 1;
        state.classic_scenario_name = std::move(scenario);
    }
    return std::make_unique<classic::ClassicSession>(running.rules, std::move(state), running.empire,
                                                     classic::SessionMode::Local);
}

bool logged(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

TEST(StartGame, TheOldSessionGoesAndTheNewOneIsBoundToAFreshContext) {
    std::unique_ptr<ClassicMode> mode = startQuickGame();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->gameRunning());
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> const held = token;
    mode->session()->historyHook = [token](game::TurnResult const&) {};
    // Drops the test's own reference, leaving the hook's copy as the last one. The weak pointer
    // then expires exactly when the old session and its hook are destroyed.
    token.reset();

    std::unique_ptr<classic::ClassicSession> next = sameGame(*mode->session());
    // The address is noted before the move, because next is empty afterwards.
    classic::ClassicSession const* const expected = next.get();
    mode->startGame(std::move(next));
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(mode->session(), expected);
    ASSERT_NE(mode->uiContext(), nullptr);
    EXPECT_EQ(mode->uiContext()->session, expected);
    // No input script plays: turns are worked out beside the frames.
    EXPECT_TRUE(mode->session()->threadedJobs);
    EXPECT_TRUE(mode->session()->onTurnBegins);
    EXPECT_FALSE(mode->scenario().has_value());
}

TEST(StartGame, AScenarioIsReadAgainOrLeftWithoutPagesAndAWarning) {
    std::unique_ptr<ClassicMode> mode = startQuickGame();
    ASSERT_NE(mode, nullptr);
    fs::path const folder = fs::path(VASTREL_BINARY_DIR) / "test-tmp" / "scenario-start";
    fs::create_directories(folder);
    // Binary mode keeps the line ends as written on every platform, and a file left by an earlier
    // run is replaced.
    auto write = [&folder](std::string const& name, std::string const& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    };
    write("Alpha_Settings.txt", "*BEGIN*\nName := Alpha\nStarting Game := alpha.gam\n*END*\n");
    write("Alpha_Text.txt", "*BEGIN*\nSeries := 1\nSegment := 1\nTurn := 1\nFor Players := 1\nText Title := One\n"
                            "Text Number of Paragraphs := 0\n*END*\n");
    // This scenario gets settings but no text file, which is what makes its pages unreadable.
    write("Broken_Settings.txt", "*BEGIN*\nName := Broken\nStarting Game := broken.gam\n*END*\n");

    // A scenario named by its path is read beside it.
    mode->startGame(sameGame(*mode->session(), (folder / "Alpha").string()));
    ASSERT_TRUE(mode->scenario().has_value());
    ASSERT_EQ(mode->scenario()->pages.size(), 1u);
    EXPECT_EQ(mode->scenario()->pages[0].title, "One");
    EXPECT_TRUE(mode->uiContext()->scenarioTextAvailable);

    // Starts from the Alpha game, whose pages are loaded, so this also shows that the old
    // scenario's pages do not linger when the new one fails.
    mode->startGame(sameGame(*mode->session(), (folder / "Broken").string()));
    EXPECT_FALSE(mode->scenario().has_value());
    EXPECT_FALSE(mode->uiContext()->scenarioTextAvailable);
    // The level is part of the text looked for, so the same message logged as an error would not
    // match.
    EXPECT_TRUE(logged("warn ] The scenario " + (folder / "Broken").string() + " cannot show its pages:"));
    EXPECT_TRUE(logged("Scenario Text Errors: Broken_Text.txt"));
}

TEST(EndTurn, NothingWhileABattleQuestionWaitsThenTheTurnIsWorkedOut) {
    std::unique_ptr<ClassicMode> mode = startQuickGame();
    ASSERT_NE(mode, nullptr);
    classic::ClassicSession& session = *mode->session();
    std::int32_t const turn = session.state.turn;
    // Any value in the optional counts as a waiting question, so a default one will do.
    session.battleQuestion = game::BattleQuestion{};
    mode->endTurn();
    // No job, no finished turn and the same turn number: the request was turned away before any
    // work began, not merely held up.
    EXPECT_EQ(session.job, nullptr);
    EXPECT_FALSE(session.turnOver);
    EXPECT_EQ(session.state.turn, turn);
    session.battleQuestion.reset();

    mode->endTurn();
    while (session.job && !session.job->done.load()) SDL_Delay(5);
    // The job may run on another thread, so the test waits until it is done and then calls update,
    // after which the session must show the new turn.
    session.update();
    EXPECT_EQ(session.state.turn, turn + 1);
}

}  // namespace
}  // namespace vastrel::client
