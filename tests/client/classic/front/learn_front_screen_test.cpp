// The Learn front screen on a Dear ImGui context without a window, read
// back from the recorded UI items: which page a text opens, the manual
// opened for itself or from the Manual page, and what a failed start leaves;
// and its scenario list over scenario folders, classic mods and rules mods
// written by the test, with the starts it makes of them.
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/front/learn_front_scenarios.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/session/test_user_folder.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "learn/manual_page.h"
#include "mods/game_data.h"
#include "mods/package.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;
using Scenario = LearnHost::Scenario;


// Name and description are the same for every scenario, which lets a test expect the title "A
// scenario" and a summary beginning "Play it". The starting game goes in as given, folders
// included.
std::string settings(std::string const& startingGame) {
    return "*BEGIN*\nName := A scenario\nDescription := Play it\nStarting Game := " + startingGame + "\n*END*\n";
}

// Page IDs run from 1 to `count`, and the records differ in nothing else. A count of 0 still gives
// the opening and closing marks, a readable file without pages, which the list describes as "0
// pages of text".
std::string textPages(int count) {
    std::string text = "*BEGIN*\n";
    for (int at = 1; at <= count; ++at) {
        text += "ID := " + std::to_string(at) +
                "\nSeries := 1\nSegment := 1\nTurn := 1\nFor Players := 1\nText Title := Page\n"
                "Text Number of Paragraphs := 1\nText Paragraph 1 := Hello\n\n";
    }
    return text + "*END*\n";
}

// A classic scenario of `pages` text pages into the folder, with its
// starting game (a small game of the sample data set) unless told otherwise.
// Its game is saved for the rules given, else for the sample's own.
void writeClassic(fs::path const& folder, std::string const& name, std::string const& startingGame, int pages,
                  bool withGame = true, game::Rules const* rules = nullptr) {
    // Both text files are written before `withGame` is looked at, because a scenario whose game is
    // absent must still be listed, with its problem.
    test::writeFile(folder / (name + "_Settings.txt"), settings(startingGame));
    test::writeFile(folder / (name + "_Text.txt"), textPages(pages));
    if (!withGame) return;
    // Only the last part of the path is used. "saves/old/deep.gam" stays whole in the settings
    // file, while the game is written as deep.gam beside it; the scenario is expected to have no
    // problem, so the list must find it by that last part.
    fs::path const game = folder / core::pathFromUtf8(startingGame).filename();
    game::SavedGameHeader header;
    header.gameName = name;
    // The header names the data set the game belongs to. A test that goes on to start the scenario
    // passes the rules of its own menu, so that the identity is taken from the very rules the game
    // is opened with.
    header.dataSet = game::dataSetIdentity(rules != nullptr ? *rules : *sharedSampleRules());
    auto const written = game::saveGameFile(game, sampleGame({kHuman, kComputer}, false), header);
    // A failed ASSERT returns from this helper alone, and the calling test runs on. It also needs
    // the helper to return void.
    ASSERT_TRUE(written.ok()) << written.error();
}

// The sample data set, its installation folder the test's own and read
// through these enabled mods.
std::shared_ptr<game::Rules const> rulesAt(fs::path const& installation, std::vector<mods::Package> packages = {}) {
    // The data is read from the shared sample whatever `installation` is. That path only goes into
    // the rules, as the place where scenario folders are looked for, and it need not exist.
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    if (!packages.empty()) {
        std::vector<std::string> problems;
        // The packages are laid over the sample installation and not over `installation`. This has
        // to happen before the ruleset is moved into the rules object below, which is const from
        // then on.
        loaded.ruleset->gameFiles = mods::GameData::make(kSampleInstall, {}, std::move(packages), nullptr, problems);
        if (!problems.empty()) throw std::runtime_error(problems.front());
    }
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), installation);
}

// The key is the mod's id, a colon and the scenario's name, with nothing before the colon for a
// classic one: "war:duel", ":Rush". The result points into `list`, so the list has to outlive it;
// an unknown key gives null.
Scenario const* find(std::vector<Scenario> const& list, std::string_view key) {
    for (Scenario const& each : list) {
        if (scenarioKey(each) == key) return &each;
    }
    return nullptr;
}

// Plays one front screen frame by frame with a menu whose callbacks only take notes. A test draws
// or clicks, then compares the recorded items and the notes in `shown`, `started` and `music`.
class LearnFrontFrames : public ::testing::Test {
protected:
    LearnFrontFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        // Without recording, item() would have nothing to find. The switch lies outside the
        // fixture, so the destructor turns it off again.
        script::setItemRecording(true);
        // The order of these two pages matters: "manual:" without a page name is expected to open
        // the first, planets.
        content.library.manualPages.push_back(
            learn::buildManualPage("planets", "planets.md", "built in", "# Planets\n\nText.\n"));
        content.library.manualPages.push_back(
            learn::buildManualPage("fleets", "fleets.md", "built in", "# Fleets\n\nMore.\n"));
        // The reference points into the vector, so another tutorial must not be added while it is
        // in use. The id "first" and the title "First Steps" differ on purpose: a test clicks the
        // title and expects the id.
        learn::Lesson& lesson = content.library.tutorials.emplace_back();
        lesson.id = "first";
        lesson.title = "First Steps";
        lesson.steps.emplace_back().title = "Look";
        // The menu keeps plain pointers into `content`, which therefore has to stay in place as
        // long as the menu is used.
        menu.learning = &content.library;
        menu.learningContent = &content;
        menu.showFront = [this](FrontId id) { shown = id; };
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) { started = std::move(session); };
        menu.gameMusic = [this] { ++music; };
    }
    // The session's mods are shared by the whole program. Emptied here, the packages of one test
    // cannot change the scenario list of the next.
    ~LearnFrontFrames() override {
        script::setItemRecording(false);
        sessionMods().replacePackages({});
    }

    // One whole frame. The screen is drawn between NewFrame() and Render(), and the recorder is
    // told of the frame's end last, so that item() called afterwards reads what this frame drew.
    void frame(FrontScreen& screen) {
        ImGui::NewFrame();
        screen.draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }
    // Dear ImGui takes queued events up in NewFrame(), so each press or release is followed by a
    // frame of its own.
    void press(FrontScreen& screen, bool down) {
        ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, down);
        frame(screen);
    }
    // Clicks the middle of the item whose text is exactly `text`. One click takes four frames: one
    // to find the item, one to move there, one down and one up; a double click takes six. A
    // missing item ends this helper but not the test.
    void click(FrontScreen& screen, std::string_view text, int clicks = 1) {
        frame(screen);
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        // The place is worked out before the next frame, which records the items anew. An item
        // from 100 to 140 across is clicked at 120.
        ImGui::GetIO().AddMousePosEvent((found->rect.left + found->rect.right) / 2,
                                        (found->rect.top + found->rect.bottom) / 2);
        // A frame with the pointer already in place and the button still up lets the item become
        // hovered before it is pressed.
        frame(screen);
        for (int at = 0; at < clicks; ++at) {
            press(screen, true);
            press(screen, false);
        }
    }
    // The first item of the last frame with exactly this text, or null when none was drawn. Use
    // the pointer before drawing again.
    static script::UiItem const* item(std::string_view text) {
        for (script::UiItem const& each : script::recordedItems())
            if (each.text == text) return &each;
        return nullptr;
    }
    // An item that was not drawn counts as not enabled, so false has two possible causes.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }

    // Members are destroyed in reverse order, so the ImGui context, declared first, outlives the
    // rest, and `content` outlives the menu that points into it.
    script::test::HeadlessImGui imgui;
    TestUserFolder user;
    LearningContent content;
    MenuContext menu;
    // Empty until the screen asks the menu for another one. Tests that expect the screen to stay
    // compare it with nullopt.
    std::optional<FrontId> shown;
    std::unique_ptr<ClassicSession> started;
    // Counts the calls, so a test can tell one start from two, and a failed start from a good one.
    int music = 0;
};

// Page names are compared with their case: "Scenarios" and "MANUAL" are unknown names. An unknown
// or empty text opens the Tutorials page and is not an error.
TEST_F(LearnFrontFrames, PagesAreNamedExactly) {
    struct Case {
        char const* text;
        bool manualPage;
        bool scenariosPage;
    };
    menu.rules = rulesAt(user.temp.path() / "install");
    for (Case const& c : {Case{"tutorials", false, false}, Case{"manual", true, false}, Case{"scenarios", false, true},
                          Case{"Scenarios", false, false}, Case{"MANUAL", false, false}, Case{"", false, false},
                          Case{"learn", false, false}}) {
        std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen(c.text);
        frame(*screen);
        EXPECT_NE(item("Tutorials"), nullptr) << c.text;
        // The page is told by its button, Read on the Manual page and Start Game on the Scenarios
        // page. The item "Tutorials" is there on all three, so it only proves that the Learn
        // window is open.
        EXPECT_EQ(item("Read") != nullptr, c.manualPage) << c.text;
        EXPECT_EQ(item("Start Game") != nullptr, c.scenariosPage) << c.text;
        EXPECT_EQ(item("page:planets"), nullptr) << c.text;
        EXPECT_EQ(shown, std::nullopt) << c.text;
    }
}

TEST_F(LearnFrontFrames, AManualTextOpensTheManualAndClosingItLeavesTheScreen) {
    for (char const* text : {"manual:", "manual:fleets"}) {
        // The note from the first round would otherwise satisfy the check for the intro in the
        // second.
        shown.reset();
        std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen(text);
        frame(*screen);
        std::string const page = std::string(text) == "manual:" ? "page:planets" : "page:fleets";
        EXPECT_NE(item(page), nullptr) << text;
        EXPECT_EQ(item("Tutorials"), nullptr) << text;
        click(*screen, "Close");
        EXPECT_EQ(shown, FrontId::Intro) << text;
    }
}

// Close means two things here: on the page opened with Read it goes back to the Learn window, and
// only on that window does it ask for the intro.
TEST_F(LearnFrontFrames, ReadFromTheManualPageComesBackToTheLearnWindow) {
    std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen("manual");
    click(*screen, "Read");
    frame(*screen);
    EXPECT_NE(item("page:planets"), nullptr);
    click(*screen, "Close");
    EXPECT_EQ(shown, std::nullopt);
    // The page is closed during the last frame of the click, so the window behind it can be looked
    // for only after one more frame.
    frame(*screen);
    EXPECT_NE(item("Read"), nullptr);
    click(*screen, "Close");
    EXPECT_EQ(shown, FrontId::Intro);
}

// A single frame is enough to ask for the intro, and no window is drawn in it, even though the
// text asks for the manual.
TEST_F(LearnFrontFrames, WithoutLearningContentItGoesStraightToTheIntro) {
    menu.learning = nullptr;
    menu.learningContent = nullptr;
    std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen("manual:");
    frame(*screen);
    EXPECT_EQ(shown, FrontId::Intro);
    EXPECT_EQ(item("Close"), nullptr);
}

TEST_F(LearnFrontFrames, LessonsGoThroughTheMenu) {
    std::vector<std::string> asked;
    menu.startLesson = [&](learn::LessonKind, std::string id) { asked.push_back("start " + id); };
    std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen("tutorials");
    // The double click has to give exactly one start, which the comparison with a list of one
    // entry checks.
    click(*screen, "First Steps", 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"start first"}));
}

TEST_F(LearnFrontFrames, TheListIsBuiltOncePerRulesObject) {
    fs::path const installation = user.temp.path() / "install";
    writeClassic(installation / "Scenarios", "Rush", "rush.gam", 1);
    menu.rules = rulesAt(installation);
    std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen("scenarios");
    // The counter runs on through the whole program, so only the difference counts. It is read
    // after the screen is made, which shows that the list is built by the first drawing.
    std::size_t const before = learnFrontScenarioBuilds();
    frame(*screen);
    frame(*screen);
    EXPECT_EQ(learnFrontScenarioBuilds(), before + 1);
    menu.rules.reset();
    frame(*screen);
    EXPECT_NE(item("scenario:Rush"), nullptr);  // kept without rules
    // These rules hold the same data as the first ones but are another object, and that alone
    // makes the list be built again: once for the two frames that follow.
    menu.rules = rulesAt(installation);
    frame(*screen);
    frame(*screen);
    EXPECT_EQ(learnFrontScenarioBuilds(), before + 2);
}

TEST_F(LearnFrontFrames, AFailedStartIsShownOnItsScenarioAlone) {
    fs::path const scenarios = user.temp.path() / "install" / "Scenarios";
    writeClassic(scenarios, "Broken", "broken.gam", 1, false);
    // The file has to exist. Were it absent, the list would report the problem beforehand, and the
    // start would never reach the loading that this test wants to fail.
    test::writeFile(scenarios / "broken.gam", "not a game");
    menu.rules = rulesAt(user.temp.path() / "install");
    writeClassic(scenarios, "Rush", "rush.gam", 2, true, menu.rules.get());
    std::unique_ptr<FrontScreen> const screen = makeLearnFrontScreen("scenarios");
    click(*screen, "scenario:Broken", 2);
    EXPECT_EQ(started, nullptr);
    EXPECT_EQ(music, 0);
    frame(*screen);
    bool problem = false;
    for (script::UiItem const& each : script::recordedItems()) {
        // Only the beginning is compared, since the rest is the reason given by the reader of
        // saved games.
        problem = problem || each.text.starts_with("scenario-problem:Its starting game broken.gam could not be loaded: ");
    }
    EXPECT_TRUE(problem);
    // Broken is still the selected scenario here. Its failure must not keep Rush from being
    // started, which the next click shows.
    EXPECT_FALSE(enabled("Start Game"));
    click(*screen, "scenario:Rush");
    EXPECT_TRUE(enabled("Start Game"));
    click(*screen, "Start Game");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(started->state.classic_scenario, 1);
    // The game remembers its scenario as a path without an ending: the folder and "Rush", the part
    // its settings and text files share.
    EXPECT_EQ(started->state.classic_scenario_name, core::pathToUtf8(scenarios / "Rush"));
}

TEST_F(LearnFrontFrames, ClassicScenariosAreDescribedFromTheirFiles) {
    // This folder is written in small letters, while other tests use "Scenarios"; the list has to
    // find either.
    fs::path const scenarios = user.temp.path() / "install" / "scenarios";
    writeClassic(scenarios, "One", "one.gam", 1);
    writeClassic(scenarios, "None", "none.gam", 0);
    writeClassic(scenarios, "TUTORIAL", "tut.gam", 3);
    writeClassic(scenarios, "Deep", "saves/old/deep.gam", 2);
    writeClassic(scenarios, "Lost", "lost.gam", 1, false);
    // A settings file without records and without a text file beside it. The scenario is to be
    // listed with its errors and not dropped.
    test::writeFile(scenarios / "Bad_Settings.txt", "no records here");
    std::vector<Scenario> const list = learnFrontScenarios(*rulesAt(user.temp.path() / "install"));
    std::string const folder = core::pathToUtf8(scenarios);
    std::string const plain =
        "A scenario in the original game's form: its prepared game, with pages of text that come up as you play. "
        "Ctrl+H shows the last page again.";
    // Each file's own description ("Play it") comes first.
    std::string const own = "Play it. " + plain;
    struct Case {
        char const* key;
        std::string summary;
        std::string problem;
    };
    // One page is "1 page", but none is "0 pages". TUTORIAL is known by its file name and gets a
    // text of its own, though its settings give the same title as the others.
    for (Case const& c : {
             Case{":One", own + " Starting game: one.gam; 1 page of text.", ""},
             Case{":None", own + " Starting game: none.gam; 0 pages of text.", ""},
             Case{":TUTORIAL",
                  "Play it. The original game's own tutorial: its prepared game, with pages of explanation that come up as you "
                  "play. Ctrl+H, or the T button in the status bar and in the large windows, shows the last page "
                  "again. Starting game: tut.gam; 3 pages of text.",
                  ""},
             Case{":Deep", own + " Starting game: saves/old/deep.gam; 2 pages of text.", ""},
             Case{":Lost", own + " Starting game: lost.gam; 1 page of text.",
                  "Its starting game, lost.gam, is not in " + folder + "."},
         }) {
        Scenario const* const found = find(list, c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(found->kind, 1);
        EXPECT_EQ(found->title, "A scenario") << "the name its file gives";
        EXPECT_EQ(found->source, "From the original game");
        EXPECT_EQ(found->summary, c.summary) << c.key;
        EXPECT_EQ(found->problem, c.problem) << c.key;
    }
    Scenario const* const bad = find(list, ":Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->problem.starts_with("Scenario Settings Errors: Bad_Settings.txt\n  ")) << bad->problem;
    // Nothing could be read from its file, so neither a description stands before the general text
    // nor a starting game after it.
    EXPECT_EQ(bad->summary, plain);
    EXPECT_EQ(list.size(), 6u);
}

// Just one folder supplies the classic scenarios. The installation's own and EarlyMod's give way
// to LateMod's, and the last mod is passed over because it has no such folder.
TEST_F(LearnFrontFrames, TheLastClassicModWithAScenariosFolderWins) {
    fs::path const installation = user.temp.path() / "install";
    writeClassic(installation / "Scenarios", "Home", "home.gam", 1);
    std::vector<mods::Package> packages(3);
    char const* const folders[] = {"EarlyMod/scenarios", "LateMod/SCENARIOS", "NoScenarios/data"};
    for (std::size_t at = 0; at < packages.size(); ++at) {
        fs::path const inside = user.temp.path() / folders[at];
        fs::create_directories(inside);
        packages[at].folder = inside.parent_path();
        packages[at].classic = true;
    }
    writeClassic(packages[0].folder / "scenarios", "Early", "early.gam", 1);
    writeClassic(packages[1].folder / "SCENARIOS", "Late", "late.gam", 1);
    sessionMods().replacePackages(packages);
    std::vector<Scenario> const list = learnFrontScenarios(*rulesAt(installation));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(scenarioKey(list[0]), ":Late");
    EXPECT_EQ(list[0].source, "From the Scenarios folder of a classic mod (LateMod)");
    EXPECT_EQ(list[0].problem, "");
}

constexpr std::string_view kManifest = R"([mod]
id = "war"
name = "War Pack"
version = "1.0"
api = 1
)";

// The two empires without a kind are human, and the neutral one has no name. The first objective
// carries a text, a turn and a victory; the second has a name alone, which then has to serve as
// its text.
constexpr std::string_view kDuel = R"(title = "The Duel"
summary = "Two rivals."
[setup]
seed = 7
[[setup.empire]]
name = "Red"
[[setup.empire]]
name = "Blue"
[[setup.empire]]
kind = "neutral"
[[objective]]
name = "hold"
text = "Hold three worlds"
by_turn = 20
victory = true
when = { colonies = 3 }
[[objective]]
name = "grow"
when = { colonies = 2 }
)";

// No empire here is human, so the scenario can be listed but not played.
constexpr std::string_view kArena = R"(title = "Arena"
[setup]
seed = 3
[[setup.empire]]
name = "Bots"
kind = "computer"
[[setup.empire]]
kind = "neutral"
)";

class LearnFrontMods : public LearnFrontFrames {
protected:
    mods::Package warPack() {
        fs::path const folder = user.temp.path() / "war";
        test::writeFile(folder / "mod.toml", std::string(kManifest));
        test::writeFile(folder / "scenarios" / "duel.toml", std::string(kDuel));
        test::writeFile(folder / "scenarios" / "arena.toml", std::string(kArena));
        // The title is a number on the file's first line, which is where the ":1:" in the expected
        // problem comes from.
        test::writeFile(folder / "scenarios" / "broken.toml", "title = 5\n");
        auto read = mods::readPackage(folder, user.temp.path() / "cache");
        if (!read) throw std::runtime_error(read.error());
        mods::Package package = std::move(read).value();
        package.holds |= mods::kHoldsRules;
        return package;
    }
};

// The classic mod and the pack both have a scenario called duel. The part of the key before the
// colon keeps them apart, as ":duel" and "war:duel".
TEST_F(LearnFrontMods, ModScenariosFollowTheClassicOnesWithTheirOwnKeys) {
    mods::Package classic;
    classic.folder = user.temp.path() / "Old";
    classic.classic = true;
    writeClassic(classic.folder / "Scenarios", "duel", "duel.gam", 1);
    sessionMods().replacePackages({classic});
    // The mods overlay the sample installation, whose folder the rules keep.
    std::shared_ptr<game::Rules const> const rules = rulesAt(kSampleInstall, {warPack()});
    std::vector<Scenario> const list = learnFrontScenarios(*rules);
    // One classic scenario and the pack's three; the one that cannot be read is counted too.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(scenarioKey(list[0]), ":duel");
    EXPECT_EQ(list[0].source, "From the Scenarios folder of a classic mod (Old)");
    Scenario const* const duel = find(list, "war:duel");
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->kind, 0);
    EXPECT_EQ(duel->title, "The Duel");
    EXPECT_EQ(duel->summary, "Two rivals.");
    EXPECT_EQ(duel->source, "War Pack");
    // Each human empire is marked "(you)", not just the first, and one without a name is called
    // "An empire".
    EXPECT_EQ(duel->empires, (std::vector<std::string>{"Red (you)", "Blue (you)", "An empire (neutral)"}));
    EXPECT_EQ(duel->objectives,
              (std::vector<std::string>{"Hold three worlds (by " + gameDate(20) + "): wins the game", "grow"}));
    EXPECT_EQ(duel->problem, "");
    Scenario const* const arena = find(list, "war:arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->empires, (std::vector<std::string>{"Bots (computer)", "An empire (neutral)"}));
    EXPECT_EQ(arena->problem,
              "This scenario has no human empire: it is for computer players (vastrel-sdk arena, or a server's setup "
              "file).");
    Scenario const* const broken = find(list, "war:broken");
    ASSERT_NE(broken, nullptr);
    // With no title to be read, the file's name without its ending takes its place.
    EXPECT_EQ(broken->title, "broken");
    EXPECT_EQ(broken->problem, "mod war: scenarios/broken.toml:1: 'title' should be text");
}

TEST_F(LearnFrontMods, TwoHumansStartHotseatWithTheFirstPlaying) {
    menu.rules = rulesAt(kSampleInstall, {warPack()});
    std::vector<Scenario> const list = learnFrontScenarios(*menu.rules);
    Scenario const* const duel = find(list, "war:duel");
    ASSERT_NE(duel, nullptr);
    // The result is the reason for a failure, so nullopt means that the game was handed to the
    // menu.
    EXPECT_EQ(startLearnScenario(menu, *duel), std::nullopt);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->mode, SessionMode::Hotseat);
    EXPECT_EQ(started->empire.value, 0);
    EXPECT_EQ(started->state.empires.size(), 3u);
    EXPECT_EQ(music, 1);

    // Cleared so that the check at the end speaks of the two failed starts alone.
    started.reset();
    Scenario const* const arena = find(list, "war:arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(startLearnScenario(menu, *arena), "The scenario has no human empire to play.");
    // A copy with another mod id stands for a scenario whose mod was switched off after the list
    // was made. The mod is looked up at the start, not taken from the list.
    Scenario gone = *duel;
    gone.modId = "peace";
    EXPECT_EQ(startLearnScenario(menu, gone), "The mod peace is not in use.");
    EXPECT_EQ(started, nullptr);
    // Still 1 from the good start: a start that fails must leave the music alone as well.
    EXPECT_EQ(music, 1);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
