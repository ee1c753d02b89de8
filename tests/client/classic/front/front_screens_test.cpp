// The front screens' factory, the road from a game setup to a session, the
// order in which a screen's requests are carried out, what the title screen
// offers and the saved-game list folder. Nothing here draws: the screens
// under test are the tests' own.

#include "client/classic/front/credits_screen.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/front/load_game_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/front/quick_start_screen.h"
#include "client/classic/front/settings_front_screen.h"
#include "client/classic/front/tutorial_glow.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_folder.h"
#include "game/codec/saved_game.h"
#include "game/galaxy/galaxy_map.h"
#include "game/newgame/new_game.h"
#include "learn/library.h"
#include "ruleset/load.h"
#include "ruleset/ruleset.h"
#include "support/test_files.h"

#include "client/sample_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::kComputer;
using testing::kHuman;

// The title, slug and argument of a placeholder, the name of a screen of its
// own; "" for another screen, "none" for no screen.
std::string describe(FrontScreen const* screen) {
    // Asked first because dynamic_cast of a null pointer gives null: without this line "no screen"
    // would fall through every cast and read like an unknown screen.
    if (screen == nullptr) return "none";
    if (dynamic_cast<IntroScreen const*>(screen) != nullptr) return "intro";
    if (dynamic_cast<QuickStartScreen const*>(screen) != nullptr) return "quickstart";
    if (dynamic_cast<CreditsScreen const*>(screen) != nullptr) return "credits";
    if (auto const* settings = dynamic_cast<SettingsFrontScreen const*>(screen)) {
        return "settings|page " + std::to_string(settings->page);
    }
    if (auto const* load = dynamic_cast<LoadGameScreen const*>(screen)) {
        SavedGameList const& list = load->list;
        // The folder is compared by address, not by value: the list must work on the one shared
        // folder object, so that browsing in it is remembered. A copy holding an equal path counts
        // as "other list".
        bool const asMade = list.title == "Load Game" && list.nameHeader == "Save Game Name" &&
                            list.extension == ".gam" && &list.folder == &savedGameListFolder() &&
                            list.defaultFolder == savedGamesFolder();
        return asMade ? "loadgame" : "loadgame|other list";
    }
    // An empty optional means another kind of screen, while an empty string is a game setup
    // without a page of its own, which reads "gamesetup|".
    if (std::optional<std::string> const page = gameSetupInitialPage(screen)) return "gamesetup|" + *page;
    if (dynamic_cast<ModsScreen const*>(screen) != nullptr) return "mods|";
    if (std::optional<std::string> const text = learnFrontText(screen)) return "learn|" + *text;
    if (auto const* pbem = dynamic_cast<PbemScreen const*>(screen)) {
        return "pbem|" + std::string(fieldText(pbem->pathText));
    }
    if (auto const* multiplayer = dynamic_cast<MultiplayerScreen const*>(screen)) {
        return "multiplayer|" + multiplayer->startRequest;
    }
    // The scripted screens of the tests below end here, so "" as the current screen means that it
    // has not been replaced.
    return "";
}

std::string describe(std::unique_ptr<FrontScreen> const& screen) { return describe(screen.get()); }

// The head is the text before the first colon; blanks around it and its case don't count, but a
// blank inside it does, so "quick start" finds nothing. What follows the colon is kept as written,
// with its blanks and further colons: "  Learn \t:  two  blanks " gives "learn" and "  two  blanks
// ". Screens that take no argument ignore it, as "intro:x" shows.
TEST(FrontScreenNames, HeadsMatchAsTheDataSetComparesNames) {
    struct Case {
        char const* name;
        char const* screen;
    };
    Case const cases[] = {
        {"LEARN: training", "learn| training"},
        {"learn:training", "learn|training"},
        {"  Learn \t:  two  blanks ", "learn|  two  blanks "},
        {"empiresetup", "gamesetup|empire:"},
        {"EmpireSetup:Ferret", "gamesetup|empire:Ferret"},
        {"setup:options", "gamesetup|options"},
        {"newgame", "gamesetup|"},
        {"intro", "intro"},
        {"intro:x", "intro"},
        {"mods:x", "mods|"},
        {"quickstart", "quickstart"},
        {"settings:anything", "settings|page 0"},
        {"credits", "credits"},
        {"multiplayer:join", "multiplayer|join"},
        {"Multiplayer:join=10.0.0.2:7000,ready", "multiplayer|join=10.0.0.2:7000,ready"},
        {"pbem:turn.plr", "pbem|turn.plr"},
        {"quick start", "none"},
        {"", "none"},
        {":learn", "none"},
        {"galaxy", "none"},
    };
    for (Case const& c : cases) EXPECT_EQ(describe(frontScreenByName(c.name)), c.screen) << '"' << c.name << '"';
}

TEST(FrontScreenNames, EveryIdentifierMakesItsScreenAndNoOtherValueDoes) {
    // The Load Game screen's list works on the user folder's saves.
    testing::sessionSettings();
    std::vector<std::string> made;
    // The numbers are cast straight to FrontId, so the position in the expected list is the
    // identifier's value: 3 is the saved-game list, and 7, 8 and 9 are one kind of screen with
    // different texts. Reordering the identifiers breaks this list.
    for (std::int32_t id = 0; id <= 11; ++id) made.push_back(describe(makeFrontScreen(static_cast<FrontId>(id))));
    EXPECT_EQ(made, (std::vector<std::string>{"intro", "quickstart", "gamesetup|", "loadgame", "multiplayer|",
                                              "pbem|", "settings|page 0", "learn|tutorials", "learn|training",
                                              "learn|manual:", "credits", "mods|"}));
    // The values just outside the range on both sides give no screen, and no fallback such as the
    // title screen.
    EXPECT_EQ(makeFrontScreen(static_cast<FrontId>(12)), nullptr);
    EXPECT_EQ(makeFrontScreen(static_cast<FrontId>(-1)), nullptr);
}

// A small game with a fixed seed and one empire for each kind, in the order given; the position in
// kinds is thus the empire's id that the tests expect.
game::GameSetup setupOf(std::vector<std::uint8_t> const& kinds) {
    game::GameSetup setup;
    setup.seed = 11;
    setup.options.systems = 8;
    for (std::uint8_t const kind : kinds) {
        game::EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
    }
    return setup;
}

TEST(StartNewGame, TheHumansDecideTheModeAndTheEmpire) {
    testing::sessionSettings();
    // Computers alone are refused with a message instead of giving a session that nobody plays.
    auto const none = startNewGame(testing::sharedSampleRules(), setupOf({kComputer, kComputer}), {});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "A game needs at least one human player.");

    // One human makes a local game, and the session takes that human's place: index 1 here, not
    // simply the first empire.
    auto const one = startNewGame(testing::sharedSampleRules(), setupOf({kComputer, kHuman, kComputer}), quickStartExtras());
    ASSERT_TRUE(one.ok()) << one.error();
    EXPECT_EQ(one.value()->mode, SessionMode::Local);
    EXPECT_EQ(one.value()->empire, game::EmpireId{1});

    // With humans at 1 and 2 the game is a hotseat one and opens on the first of them, so empire 1
    // is expected again.
    game::GameSetup withId = setupOf({kComputer, kHuman, kHuman});
    withId.gameId = 0x1D;
    auto const two = startNewGame(testing::sharedSampleRules(), withId, {});
    ASSERT_TRUE(two.ok()) << two.error();
    EXPECT_EQ(two.value()->mode, SessionMode::Hotseat);
    EXPECT_EQ(two.value()->empire, game::EmpireId{1});
    EXPECT_EQ(two.value()->gameId, 0x1Du) << "the id the passwords are bound to";
}

TEST(StartNewGame, TheEnginesRefusalsComeBackUnchanged) {
    testing::sessionSettings();
    // An empty list has no human in it either, yet the engine's own refusal must come back and not
    // the message about human players.
    game::GameSetup noEmpires = setupOf({});
    auto const empty = startNewGame(testing::sharedSampleRules(), noEmpires, {});
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error(), game::kNoEmpiresRefusal);

    game::GameSetup noSystems = setupOf({kHuman, kComputer});
    // A map that is given but empty is still taken as the map: it is refused, and not replaced by
    // one made from the 8 systems that setupOf asks for.
    noSystems.map = game::GalaxyMap{};
    auto const mapless = startNewGame(testing::sharedSampleRules(), noSystems, {});
    ASSERT_FALSE(mapless.ok());
    EXPECT_EQ(mapless.error(), game::kEmptyMapRefusal);
}

// A data set with errors (here no sector types at all, as an empty
// SectType.txt gives) makes empires without planets: no game starts, and
// the player is told why.
TEST(StartNewGame, AnEmpireWithoutAHomePlanetRefusesTheGame) {
    testing::sessionSettings();
    vastrel::test::TempFolder install;
    // The data is copied into a temporary folder first, so emptying a file below leaves the shared
    // sample installation as it was.
    std::filesystem::copy(testing::kSampleInstall / "Data", install.path() / "Data",
                          std::filesystem::copy_options::recursive);
    // Opening with trunc is what empties the file; the temporary stream is closed at the end of
    // the statement, before the rules are read.
    std::ofstream(install.path() / "Data" / "SectType.txt", std::ios::trunc).flush();
    ruleset::LoadResult loaded = ruleset::loadRuleset(install.path() / "Data");
    // The loader still hands out a ruleset for such data, so the refusal has to come from starting
    // the game. The check also guards the dereference in the next statement, which moves the
    // ruleset out.
    ASSERT_TRUE(loaded.ruleset);
    auto const broken = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), install.path());
    game::GameSetup const setup = setupOf({kHuman, kComputer});
    auto const refused = startNewGame(broken, setup, {});
    ASSERT_FALSE(refused.ok());
    // The empire is named as the new game named it, after its race.
    EXPECT_EQ(refused.error(), noHomeworldRefusal("Race 1"));
}

TEST(StartNewGame, AQuickGameDesignsForItsHumanOnly) {
    game::NewGameExtras const extras = quickStartExtras();
    // Empire 0 is the human's place in a quick game.
    EXPECT_EQ(extras.designEmpires, (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(extras.startingShips.empty());
}

// A screen of the tests' own that does what it is told in its draw and
// notes what happened to it.
struct Script {
    std::function<void(MenuContext&)> onDraw;
    // Not owned and never null in use: the screen's destructor writes to it too. The list must
    // therefore outlive the screen, which is why the tests declare events before the runner that
    // holds the screens.
    std::vector<std::string>* events = nullptr;
};

// The notes before and after onDraw, together with the one from the destructor, make the order of
// a replacement visible: a screen destroyed in the middle of its own draw would note "destroyed"
// before "drawn".
class ScriptedScreen final : public FrontScreen {
public:
    ScriptedScreen(std::string name, Script script) : name_(std::move(name)), script_(std::move(script)) {}
    ~ScriptedScreen() override { script_.events->push_back(name_ + " destroyed"); }
    void draw(MenuContext& menu) override {
        script_.events->push_back(name_ + " draws");
        // An empty function is allowed and makes a screen that just notes its draws.
        if (script_.onDraw) script_.onDraw(menu);
        script_.events->push_back(name_ + " drawn");
    }

private:
    std::string name_;
    Script script_;
};

// Takes events by reference and keeps its address, so a temporary list can't be passed by mistake.
std::unique_ptr<FrontScreen> scripted(std::string name, std::vector<std::string>& events,
                                      std::function<void(MenuContext&)> onDraw = {}) {
    return std::make_unique<ScriptedScreen>(std::move(name), Script{std::move(onDraw), &events});
}

// The settings are put in place before the session is made. The game has one human and one
// computer empire.
std::unique_ptr<ClassicSession> smallSession() {
    testing::sessionSettings();
    return makeSessionForNewGame(testing::sharedSampleRules(), testing::sampleGame({kHuman, kComputer}, false), 0, 0);
}

TEST(FrontRequests, AScreenReplacingItselfFinishesItsDrawFirst) {
    std::vector<std::string> events;
    // The request is made from inside the draw, when the runner still needs the old screen. It is
    // put aside and carried out after the draw returns, and the new screen is first drawn in the
    // next frame.
    FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
        menu.setFront(scripted("second", events));
    }));
    runner.frame({});
    EXPECT_EQ(events, (std::vector<std::string>{"first draws", "first drawn", "first destroyed"}));
    // Cleared so that the second comparison holds the second frame's notes alone.
    events.clear();
    runner.frame({});
    EXPECT_EQ(events, (std::vector<std::string>{"second draws", "second drawn"}));
}

TEST(FrontRequests, SetFrontThenShowFrontEndsOnTheIdentifiersScreen) {
    std::vector<std::string> events;
    FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
        // The identifier is asked for first here, but the result shows that the order of the calls
        // doesn't count: the given screen is put in place first and the identifier's screen then
        // replaces it. "given" is thus destroyed after "first" without ever being drawn.
        menu.showFront(FrontId::Mods);
        menu.setFront(scripted("given", events));
    }));
    runner.frame({});
    EXPECT_EQ(describe(runner.current()), "mods|");
    EXPECT_EQ(events, (std::vector<std::string>{"first draws", "first drawn", "first destroyed", "given destroyed"}));
}

TEST(FrontRequests, WithAGameRunningAGivenScreenIsDroppedAndTheIdentifierWaits) {
    std::vector<std::string> events;
    bool started = false;
    FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
        // The first draw makes the requests and later ones do nothing; otherwise a draw after the
        // session was taken would start another game.
        if (std::exchange(started, true)) return;
        menu.startGame(smallSession());
        menu.gameMusic();
        menu.setFront(scripted("given", events));
        menu.showFront(FrontId::Credits);
    }));
    runner.frame({});
    ASSERT_NE(runner.session(), nullptr);
    EXPECT_TRUE(runner.gameMusicRequested());
    EXPECT_EQ(runner.waitingFront(), FrontId::Credits);
    // The given screen is gone by the end of the frame, but "first" has no "destroyed" note: it
    // stays in place behind the running game.
    EXPECT_EQ(events, (std::vector<std::string>{"first draws", "first drawn", "given destroyed"}));
    runner.frame({});  // nothing drawn while the game runs
    EXPECT_EQ(events.size(), 3U);
    EXPECT_EQ(runner.waitingFront(), FrontId::Credits);

    // Taking the session out leaves the runner without a game, and that is what lets the waiting
    // identifier through in the next frame. The variable keeps the session alive meanwhile.
    std::unique_ptr<ClassicSession> const ended = runner.takeSession();
    runner.frame({});
    EXPECT_EQ(describe(runner.current()), "credits");
    EXPECT_FALSE(runner.waitingFront().has_value());
    EXPECT_EQ(events.back(), "first destroyed");
}

TEST(FrontRequests, AFailedLessonBecomesTheNoticeOnTheTitleScreenAndQuitEnds) {
    std::vector<std::string> events;
    std::string seen;
    FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
        menu.startLesson(learn::LessonKind::Tutorial, "first-steps");
        menu.quit();
    }));
    // The hook answers with the reason when a lesson could not start, and with an empty optional
    // when it did.
    runner.lessons = [&](FrontRunner::LessonRequest const& lesson) -> std::optional<std::string> {
        seen = lesson.id + (lesson.resume ? " resumed" : " started");
        return "The lesson could not start.";
    };
    runner.frame({});
    // startLesson asks for a new start, so the request reaches the hook with resume unset.
    EXPECT_EQ(seen, "first-steps started");
    EXPECT_EQ(runner.notice, "The lesson could not start.");
    // A failure leads to the title screen whichever screen asked, because that is where the notice
    // is shown. The quit asked for in the same draw is not lost over it.
    EXPECT_EQ(describe(runner.current()), "intro");
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(runner.exitCode(), 0);
}

// A lesson and a screen asked for in one frame: the lesson is taken and the
// screen waits; with a mods change also asked for, the change is carried
// out and both wait.
TEST(FrontRequests, ALessonWinsOverAScreenUnlessAModsChangeWaits) {
    for (bool const withMods : {false, true}) {
        SCOPED_TRACE(withMods ? "with a mods change" : "without");
        std::vector<std::string> events;
        bool asked = false;
        FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
            // The requests are made once; a screen asking again in the second frame would hide
            // which of the first ones had been waiting.
            if (std::exchange(asked, true)) return;
            menu.showFront(FrontId::Credits);
            menu.startLesson(learn::LessonKind::Training, "fleets");
            if (withMods) menu.changeMods(MenuContext::ModsChange{});
        }));
        std::vector<std::string> lessons;
        runner.lessons = [&](FrontRunner::LessonRequest const& lesson) -> std::optional<std::string> {
            lessons.push_back(lesson.id);
            return std::nullopt;
        };
        int changes = 0;
        runner.mods = [&](MenuContext::ModsChange&) { ++changes; };
        runner.frame({});
        EXPECT_EQ(changes, withMods ? 1 : 0);
        EXPECT_EQ(lessons, withMods ? std::vector<std::string>{} : std::vector<std::string>{"fleets"});
        EXPECT_EQ(runner.waitingFront(), FrontId::Credits);
        // Without a mods change, the first frame takes the lesson and the second brings Credits,
        // so nothing waits any more. With one, the first frame carries out the change alone and
        // the second takes the lesson, which leaves Credits waiting for a later frame. Either way
        // the lesson is started exactly once.
        runner.frame({});
        EXPECT_EQ(lessons, std::vector<std::string>{"fleets"});
        EXPECT_EQ(runner.waitingFront(), withMods ? std::optional<FrontId>(FrontId::Credits) : std::nullopt);
    }
}

TEST(FrontRequests, AModsChangeGoesBeforeTheIdentifierAndASecondSessionReplacesTheFirst) {
    std::vector<std::string> events;
    std::string error;
    FrontRunner runner(scripted("first", events, [&](MenuContext& menu) {
        MenuContext::ModsChange change;
        change.mods = {"bigger-ships"};
        // The callback travels inside the change, so whoever carries the change out can report
        // back to the screen that asked.
        change.onError = [&](std::string reason) { error = std::move(reason); };
        menu.changeMods(std::move(change));
        menu.showFront(FrontId::Credits);
    }));
    std::vector<std::string> changed;
    runner.mods = [&](MenuContext::ModsChange& change) {
        changed = change.mods;
        change.onError("The mod could not be read.");
    };
    runner.frame({});
    EXPECT_EQ(changed, (std::vector<std::string>{"bigger-ships"}));
    EXPECT_EQ(error, "The mod could not be read.");
    // The identifier did not come this frame.
    EXPECT_EQ(describe(runner.current()), "");
    // The identifier is kept and not dropped, although the change failed.
    EXPECT_EQ(runner.waitingFront(), FrontId::Credits);

    ClassicSession const* second = nullptr;
    FrontRunner twice(scripted("twice", events, [&](MenuContext& menu) {
        menu.startGame(smallSession());
        std::unique_ptr<ClassicSession> next = smallSession();
        // The address is noted before the move, since next is null afterwards. It is used for
        // comparing only; the runner owns the session.
        second = next.get();
        menu.startGame(std::move(next));
    }));
    twice.frame({});
    // Both games are asked for within one draw, and the later request is the one that stays.
    EXPECT_EQ(twice.session(), second);
}

// The setting alone is not enough: an empty path, a missing file and a folder each give an empty
// result, which is how "nothing to resume" is told.
TEST(IntroScreenOffers, ResumeOnlyForAnExistingLastSavedGame) {
    ClassicSettings& settings = testing::sessionSettings();
    test::TempFolder folder;
    settings.last_saved.clear();
    EXPECT_TRUE(resumableGame().empty());
    settings.last_saved = (folder.path() / "gone.gam").string();
    EXPECT_TRUE(resumableGame().empty());
    settings.last_saved = folder.path().string();  // a folder is no saved game
    EXPECT_TRUE(resumableGame().empty());
    // A single letter is no readable saved game, yet it is offered: the check looks for a file and
    // doesn't read it. A file that can't be opened is reported when the player resumes.
    std::ofstream(folder.path() / "kept.gam") << "x";
    settings.last_saved = (folder.path() / "kept.gam").string();
    EXPECT_EQ(resumableGame(), folder.path() / "kept.gam");
    // The settings are shared with the other tests, so the path into the temporary folder must not
    // stay behind.
    settings.last_saved.clear();
}

// The hint needs a tutorial in the library, learning not yet started and no lesson done. Each step
// changes one of these and leaves the others favourable, so that one alone decides the answer.
TEST(IntroScreenOffers, TheTutorialHintUntilLearningStartsOrALessonIsDone) {
    ClassicSettings& settings = testing::sessionSettings();
    learn::Library library;
    MenuContext menu;
    EXPECT_FALSE(showsTutorialHint(menu));  // no learning content
    // The menu holds a pointer, so the tutorial added to the library further down is seen without
    // setting it again.
    menu.learning = &library;
    EXPECT_FALSE(showsTutorialHint(menu));  // no tutorial in it
    library.tutorials.emplace_back();
    settings.started = false;
    settings.lessons_done.clear();
    EXPECT_TRUE(showsTutorialHint(menu));
    settings.lessons_done = {"first-steps"};
    EXPECT_FALSE(showsTutorialHint(menu));
    settings.lessons_done.clear();
    settings.started = true;
    EXPECT_FALSE(showsTutorialHint(menu));
    // Put back for the tests that run after this one with the same settings.
    settings.started = false;
}

// The glow pulses between 20 % and 100 % in five steps: sin(4t) is 0 at
// t = 0 (60 %), 1 at pi/8 (100 %) and -1 at 3 pi/8 (20 %).
TEST(IntroScreenOffers, TheTutorialGlowInFiveStepsAFewTimesASecond) {
    struct Case {
        double time;
        int alpha;
    };
    double const pi = 3.14159265358979;
    // The steps are fifths of 255: 51, 102, 153, 204 and 255. At pi/24 the sine of 4t is sin(pi/6)
    // = 0.5, halfway from 60 % to 100 %, so 80 % or 204; at -pi/24 it is -0.5, which gives 40 % or
    // 102.
    Case const cases[] = {{0, 153}, {pi / 8, 255}, {3 * pi / 8, 51}, {pi / 24, 204}, {-pi / 24, 102}};
    for (Case const& c : cases) EXPECT_EQ(tutorialGlowAt(c.time).alpha, c.alpha) << c.time;

    // Over one period each change is asked for once, on a frame after it.
    int changes = 0;
    for (double time = 0;;) {
        GlowStep const glow = tutorialGlowAt(time);
        // The loop moves on by nextChange, so a value that is not later than time would keep it
        // running forever.
        ASSERT_GT(glow.nextChange, time);
        EXPECT_NE(tutorialGlowAt(glow.nextChange).alpha, glow.alpha) << time;
        // At nextChange the new step must already show, and a sixtieth of a second earlier the old
        // one must still hold. The redraw is thus asked for at most one frame late and never
        // before the change.
        EXPECT_EQ(tutorialGlowAt(glow.nextChange - 1.0 / 60).alpha, glow.alpha) << time;
        // pi/2 is one full period of sin(4t). A change that falls at its end or later is not
        // counted.
        if (glow.nextChange >= pi / 2) break;
        time = glow.nextChange;
        ++changes;
    }
    // From 60 % the steps are 80, 100, 80, 60, 40, 20, 40 and 60: eight changes.
    EXPECT_EQ(changes, 8);  // up to 100 %, down to 20 % and back to 60 %
}

// The line break comes only between two texts, so one text alone has no empty line around it, and
// two empty ones give an empty result, with nothing to show.
TEST(IntroScreenOffers, OneNoticeBoxTheModesNoticeFirst) {
    EXPECT_EQ(introNoticeText("", ""), "");
    EXPECT_EQ(introNoticeText("Mods failed.", ""), "Mods failed.");
    EXPECT_EQ(introNoticeText("", "No game."), "No game.");
    EXPECT_EQ(introNoticeText("Mods failed.", "No game."), "Mods failed.\nNo game.");
}

TEST(IntroScreenOffers, ResumeKeepsTheOpeningsReason) {
    IntroScreen intro;
    MenuContext menu;
    // Without rules the opening is refused for that reason, although the file doesn't exist
    // either: the data set is asked for first.
    intro.resume(menu, "/nowhere/game.gam");
    EXPECT_EQ(intro.resumeError, kNoDataSetToOpen);
    menu.rules = testing::sharedSampleRules();
    intro.resume(menu, "/nowhere/game.gam");
    // The expected text is taken from the loader itself, so the screen must pass its reason on
    // word for word. It also replaces the earlier error and isn't added to it.
    EXPECT_EQ(intro.resumeError, game::loadSavedGame("/nowhere/game.gam", menu.rules->dataSetSizes()).error());
    EXPECT_EQ(introVersionLine(), "Version: Vastrel 0.15.1");
}

TEST(MenuDecorations, TheSeedPicksThemTheSameWayEveryTime) {
    game::Rules const& rules = *testing::sharedSampleRules();
    MenuContext menu;
    menu.seed = 0;
    // These results are fixed numbers, so a change to how the picks are mixed fails here even if
    // it is still the same on every run.
    EXPECT_EQ(decorationPreset(0, 9), 5U);
    EXPECT_EQ(decorationHull(0, 4), 3U);
    EXPECT_EQ(decorationHull(0, 20), 7U);
    EXPECT_EQ(decorationPreset(7, 4), 0U);
    EXPECT_EQ(decorationHull(9, 11), 10U);

    std::optional<std::int32_t> const star = pickStellarPicture(rules.sectTypes, menu, "Star", 1);
    ASSERT_TRUE(star.has_value());
    // The record's name is compared without regard to case or outer blanks, so this must find the
    // same picture as "Star".
    EXPECT_EQ(pickStellarPicture(rules.sectTypes, menu, "  STAR ", 1), star);
    // A name without records gives no picture at all, rather than one of another kind.
    EXPECT_FALSE(pickStellarPicture(rules.sectTypes, menu, "Quasar", 1).has_value());
    // Salt + seed times the golden ratio, modulo the records of the name.
    std::vector<std::int32_t> planets;
    for (game::SectType const& record : rules.sectTypes) {
        // Collected in the order of the records, because the pick counts the matching records
        // alone and not the whole table.
        if (record.physicalType == "Planet") planets.push_back(record.pictureNumber);
    }
    // Guards the modulo below against zero and leaves a real choice between pictures.
    ASSERT_GE(planets.size(), 2U);
    menu.seed = 3;
    // The product passes 64 bits and wraps, which is well defined for unsigned numbers; a pick
    // worked out in another width would land elsewhere. The wrapped sum is odd, so with two
    // planets, for example, the index is 1.
    std::uint64_t const at = (2 + 3 * 0x9E3779B97F4A7C15ULL) % planets.size();
    EXPECT_EQ(pickStellarPicture(rules.sectTypes, menu, "Planet", 2), planets[at]);
}

TEST(SavedGameListFolderRule, FollowsTheSettingUntilTheUserBrowses) {
    SavedGameListFolder folder;
    // A new folder object has no path of its own yet and takes the setting's.
    EXPECT_EQ(folder.follow("/saves/a"), "/saves/a");
    EXPECT_EQ(folder.follow("/saves/b"), "/saves/b");  // followed the setting
    // follow returns a reference to the stored path, and writing through it is how browsing is
    // recorded. From then on the stored path differs from the setting last followed, so later
    // changes of the setting no longer move it.
    folder.follow("/saves/b") = "/elsewhere";           // the user browsed
    EXPECT_EQ(folder.follow("/saves/b"), "/elsewhere");
    EXPECT_EQ(folder.follow("/saves/c"), "/elsewhere");  // kept
    // The shared folder starts from the user's saves, which holds as long as nothing has written
    // another path into it.
    EXPECT_EQ(savedGameListFolder(), savedGamesFolder());
}

}  // namespace
}  // namespace vastrel::client::classic
