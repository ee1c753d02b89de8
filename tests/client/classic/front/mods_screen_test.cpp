// The Mods screen and its details pane on a Dear ImGui context without a
// window, over a mods folder of the test's own: the list, the buttons and
// what Done asks of the classic mode, the choice pane's lines, and what the
// pane says of one mod, with the reads of its interface files counted.
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include "support/recorded_item.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The extra text follows the last key of [mod]: a bare key such as authors still belongs to that
// table, while text that begins with a table header starts a new one. The name is the id with "
// name" added, which keeps the two apart in what the screen shows.
std::string manifest(std::string const& id, std::string const& version, std::string const& extra = {}) {
    return "[mod]\nid = \"" + id + "\"\nname = \"" + id + " name\"\nversion = \"" + version + "\"\napi = 1\n" + extra;
}

// Runs a ModsScreen frame by frame and notes what it asks for without carrying it out. The session
// record and the settings are shared by the whole process, so they are cleared both before and
// after each test.
class ModsScreenFrames : public ::testing::Test {
protected:
    ModsScreenFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        // Set before the settings are touched, so that a lookup of the user folder from here on
        // finds the test's own folder.
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(userFolder.path()));
        SessionMods& record = sessionMods();
        // Reset first, then pointed at the test's folders; the other way round the reset would
        // undo them.
        record.reset();
        record.modsFolder = temp.folder("Mods");
        record.cacheFolder = temp.folder("cache");
        classicSettings().enabled_mods.clear();
    }
    ~ModsScreenFrames() override {
        sessionMods().reset();
        classicSettings().enabled_mods.clear();
        script::setItemRecording(false);
    }

    // Writes to disk only. A screen that already exists does not list the mod until Refresh is
    // clicked, so most tests add their mods before they make the screen.
    void addMod(std::string const& folder, std::string const& text) const { temp.write("Mods/" + folder + "/mod.toml", text); }

    // Draws one frame with a new MenuContext whose callbacks store into given, shown and changes.
    // The item and tag lookups afterwards read what this frame recorded.
    void frame(ModsScreen& screen) {
        ImGui::NewFrame();
        MenuContext menu;
        menu.setFront = [this](std::unique_ptr<FrontScreen> made) { given = std::move(made); };
        menu.showFront = [this](FrontId id) { shown = id; };
        // The change is kept and not applied, which lets a test look at its mods and call its
        // onError or nextScreen itself.
        menu.changeMods = [this](MenuContext::ModsChange change) { changes.push_back(std::move(change)); };
        screen.draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }

    static script::UiItem const* item(std::string_view text) { return vastrel::testing::recordedItem(text); }
    // An item that is not there fails the test as well as counting as disabled, so
    // EXPECT_FALSE(enabled(...)) cannot pass because a button is missing.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << text;
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }
    // Compares the whole text, so a changed word in a message fails the tests that look for it.
    static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }

    // Move, press and release take a frame each, and a fourth lets the records show what the click
    // changed. A missing item ends only this function; the calling test goes on with a failure
    // noted.
    void click(ModsScreen& screen, std::string_view text) {
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        // The centre is worked out before the next frame is drawn, since that frame records its
        // items anew and found points into the old records.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame(screen);
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
        frame(screen);
        frame(screen);
    }

    // Declared first, so the Dear ImGui context exists when the constructor's body uses it and is
    // destroyed after the other members.
    script::test::HeadlessImGui imgui;
    vastrel::test::TempFolder userFolder;
    vastrel::test::TempFolder temp;
    std::unique_ptr<FrontScreen> given;
    std::optional<FrontId> shown;
    std::vector<MenuContext::ModsChange> changes;
};

TEST_F(ModsScreenFrames, AnEmptyFolderSaysWhereModsGoAndDoneKeepsTheGameAsInstalled) {
    ModsScreen screen(nullptr);
    frame(screen);
    frame(screen);
    std::string const folder = sessionMods().modsFolder.string();
    EXPECT_TRUE(tagged("No mods yet. A mod is a folder or a .zip with its mod.toml; put it in " + folder + "."));
    EXPECT_TRUE(tagged("Choose a mod in the list to see what it holds."));
    EXPECT_NE(item("load-order:none"), nullptr);
    EXPECT_TRUE(tagged("none: the game as installed"));
    EXPECT_TRUE(tagged("Mods folder: " + folder));
    EXPECT_FALSE(enabled("Enable"));
    EXPECT_FALSE(enabled("Move Up"));
    EXPECT_FALSE(enabled("Move Down"));
    EXPECT_TRUE(enabled("Done"));
    EXPECT_TRUE(enabled("Refresh"));
    click(screen, "Done");
    EXPECT_TRUE(changes.empty());
    // With no change to apply, Done just leaves the screen, either by handing over a made screen
    // or by naming the intro.
    EXPECT_TRUE(given != nullptr || shown == FrontId::Intro);
}

TEST_F(ModsScreenFrames, AMissingModIsRedAndDoneAppliesTheRest) {
    addMod("alpha", manifest("alpha", "1.0"));
    // The missing mod stands first on purpose: alpha still gets place 1, because missing mods take
    // no number in the order.
    classicSettings().enabled_mods = {"gone", "alpha"};
    ModsScreen screen([] { return makeModsScreen(nullptr); });
    frame(screen);
    frame(screen);
    EXPECT_NE(item("order:1:alpha"), nullptr);
    EXPECT_NE(item("on:gone"), nullptr);
    EXPECT_TRUE(tagged("not in the mods folder"));
    EXPECT_TRUE(tagged("gone is not in the mods folder: Done leaves it out."));
    EXPECT_TRUE(tagged("Done reads the game's data again with these mods. They apply to the next game you start or "
                       "load."));
    // A missing mod does not block Done, unlike an order that cannot be resolved; it is only left
    // out of the change.
    click(screen, "Done");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].mods, (std::vector<std::string>{"alpha"}));
    EXPECT_TRUE(changes[0].savedGame.empty());
    // Asserted because calling an empty std::function throws. The screen it makes comes from the
    // function given to the ModsScreen above, so Done can lead on to where the caller wanted.
    ASSERT_TRUE(changes[0].nextScreen);
    EXPECT_NE(dynamic_cast<ModsScreen const*>(changes[0].nextScreen().get()), nullptr);

    // Remove drops its red lines; what is left is the settings' choice less it.
    click(screen, "mod:gone");
    EXPECT_TRUE(tagged("gone: this mod is chosen but no longer in the mods folder. Done leaves it out."));
    click(screen, "Remove");
    EXPECT_EQ(item("mod:gone"), nullptr);
    EXPECT_FALSE(tagged("gone is not in the mods folder: Done leaves it out."));
}

TEST_F(ModsScreenFrames, EnablingAppendsAndTheMovesStopAtTheEnds) {
    addMod("alpha", manifest("alpha", "1.0"));
    addMod("beta", manifest("beta", "2.0"));
    addMod("gamma", manifest("gamma", "3.0"));
    // Starting with beta on shows that gamma is added behind what the settings chose, though alpha
    // and gamma are both off at first.
    classicSettings().enabled_mods = {"beta"};
    ModsScreen screen(nullptr);
    frame(screen);
    click(screen, "mod:gamma");
    click(screen, "Enable");
    EXPECT_NE(item("order:1:beta"), nullptr);
    EXPECT_NE(item("order:2:gamma"), nullptr);
    EXPECT_TRUE(tagged("beta 2.0, gamma 3.0"));
    // The selected mod, gamma, is last of two and can only move up. After the move it is still
    // selected but first, so the two buttons change places.
    EXPECT_FALSE(enabled("Move Down"));
    EXPECT_TRUE(enabled("Move Up"));
    click(screen, "Move Up");
    EXPECT_NE(item("order:1:gamma"), nullptr);
    EXPECT_NE(item("order:2:beta"), nullptr);
    EXPECT_FALSE(enabled("Move Up"));
    EXPECT_TRUE(enabled("Move Down"));
    EXPECT_NE(item("load-order:gamma,beta"), nullptr);
}

// The choice is compared as an ordered list with the one the screen started from. Taking beta off
// and on gives alpha, beta again, which is equal; doing the same with alpha gives beta, alpha,
// which is not.
TEST_F(ModsScreenFrames, OffAndOnOfTheLastIsNoChangeButOfAnEarlierOneMovesItLast) {
    addMod("alpha", manifest("alpha", "1.0"));
    addMod("beta", manifest("beta", "1.0"));
    classicSettings().enabled_mods = {"alpha", "beta"};
    std::string const unchanged =
        "These are the mods in use. Changes apply to the next game: Done reads the game's data again.";
    ModsScreen screen(nullptr);
    frame(screen);
    click(screen, "mod:beta");
    click(screen, "Disable");
    click(screen, "Enable");
    EXPECT_TRUE(tagged(unchanged));
    EXPECT_FALSE(screen.selection->changed());
    click(screen, "mod:alpha");
    click(screen, "Disable");
    click(screen, "Enable");
    EXPECT_FALSE(tagged(unchanged));
    EXPECT_NE(item("load-order:beta,alpha"), nullptr);
    click(screen, "Done");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].mods, (std::vector<std::string>{"beta", "alpha"}));
}

TEST_F(ModsScreenFrames, TheSettingsChoiceIsCalledTheModsInUseOnlyWhenItIs) {
    addMod("alpha", manifest("alpha", "1.0"));
    classicSettings().enabled_mods = {"alpha"};
    std::string const inUse =
        "These are the mods in use. Changes apply to the next game: Done reads the game's data again.";
    std::string const notInUse =
        "These are the mods the settings choose, not the ones in use: Done reads the game's data again with them, "
        "for the next game you start or load.";
    struct Case {
        char const* what;
        bool modsGiven;
        std::vector<std::string> problems;
        bool saysInUse;
    };
    // The settings' mods count as the ones in use only when none were given on the command line
    // and the start met no problems; either one alone is enough for the other text.
    std::vector<Case> const cases = {
        {"the start used them", false, {}, true},
        {"the command line chose others", true, {}, false},
        {"the start could not use them", false, {"alpha: broken"}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the screen of this case is made, and both fields on each pass, so that
        // nothing carries over from the case before.
        sessionMods().modsGiven = c.modsGiven;
        sessionMods().problems = c.problems;
        ModsScreen screen(nullptr);
        frame(screen);
        frame(screen);
        EXPECT_EQ(tagged(inUse), c.saysInUse);
        // Exactly one of the two texts has to show, never both and never neither.
        EXPECT_EQ(tagged(notInUse), !c.saysInUse);
    }
}

TEST_F(ModsScreenFrames, ARunWithModsFromTheCommandLineShowsTheNoteAndDoneStillApplies) {
    addMod("alpha", manifest("alpha", "1.0"));
    classicSettings().enabled_mods = {"alpha"};
    sessionMods().modsGiven = true;
    ModsScreen screen(nullptr);
    frame(screen);
    frame(screen);
    EXPECT_TRUE(tagged("This run started with --mod or --no-mods: Done replaces those with the choice here, which "
                       "the settings keep."));
    click(screen, "Done");
    // The choice equals the settings and was not touched, yet Done still asks for a change,
    // because the run was started with mods from the command line.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].mods, (std::vector<std::string>{"alpha"}));
}

TEST_F(ModsScreenFrames, RefreshShowsANewModAndKeepsTheChoice) {
    addMod("beta", manifest("beta", "1.0"));
    ModsScreen screen(nullptr);
    frame(screen);
    click(screen, "mod:beta");
    click(screen, "Enable");
    // Added while the screen is alive. The next frame does not list it, which shows that the
    // folder is read on Refresh and not on each frame.
    addMod("alpha", manifest("alpha", "1.0"));
    frame(screen);
    EXPECT_EQ(item("mod:alpha"), nullptr);
    click(screen, "Refresh");
    EXPECT_NE(item("off:alpha"), nullptr);
    // Beta was switched on in the screen only and is not in the settings, so its place shows that
    // Refresh keeps the choice still being made.
    EXPECT_NE(item("order:1:beta"), nullptr);
    EXPECT_TRUE(screen.selection->changed());
}

TEST_F(ModsScreenFrames, ARefusedChangeShowsItsTextAndLeavesTheSettings) {
    addMod("alpha", manifest("alpha", "1.0"));
    ModsScreen screen(nullptr);
    frame(screen);
    click(screen, "mod:alpha");
    click(screen, "Enable");
    click(screen, "Done");
    ASSERT_EQ(changes.size(), 1U);
    // The test plays the part of the classic mode here and reports the failure between frames; the
    // screen shows the text from the next frame on.
    changes[0].onError("alpha: the data cannot be read");
    frame(screen);
    frame(screen);
    EXPECT_NE(item("load-error"), nullptr);
    EXPECT_TRUE(tagged("alpha: the data cannot be read"));
    // Done alone does not write the settings: after a refusal they are still empty, and no other
    // screen has taken over.
    EXPECT_TRUE(classicSettings().enabled_mods.empty());
    EXPECT_EQ(given, nullptr);
    // The error belongs to the order that was refused, so changing the choice takes it away.
    click(screen, "Disable");
    EXPECT_EQ(item("load-error"), nullptr);
}

TEST_F(ModsScreenFrames, AnOrderThatCannotBeResolvedIsRedAndKeepsDoneDisabled) {
    // No folder holds omega, so the requirement cannot be met in any order.
    addMod("alpha", manifest("alpha", "1.0", "[requires]\n\"omega\" = \">=1.0\"\n"));
    classicSettings().enabled_mods = {"alpha"};
    ModsScreen screen(nullptr);
    frame(screen);
    frame(screen);
    EXPECT_FALSE(enabled("Done"));
    // The load order line is shown for a resolved order only; a problem line for the mod stands in
    // for it.
    EXPECT_EQ(item("load-order:alpha"), nullptr);
    EXPECT_NE(item("problem:alpha"), nullptr);
    EXPECT_TRUE(tagged("Needs"));
}

TEST_F(ModsScreenFrames, ADoubleClickSwitchesAModButOnlySelectsAMissingOne) {
    addMod("alpha", manifest("alpha", "1.0"));
    classicSettings().enabled_mods = {"gone"};
    ModsScreen screen(nullptr);
    frame(screen);
    for (char const* name : {"mod:alpha", "mod:gone"}) {
        SCOPED_TRACE(name);
        // Looked up anew for each name, because switching alpha on may have moved the rows.
        script::UiItem const* const row = item(name);
        ASSERT_NE(row, nullptr);
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((row->rect.left + row->rect.right) / 2, (row->rect.top + row->rect.bottom) / 2);
        frame(screen);
        // Two presses at one spot in consecutive frames, close enough in time and place for Dear
        // ImGui to take the second as a double click.
        for (int press = 0; press < 2; ++press) {
            io.AddMouseButtonEvent(0, true);
            frame(screen);
            io.AddMouseButtonEvent(0, false);
            frame(screen);
        }
        frame(screen);
    }
    // The last row clicked stays selected, but only alpha was switched on; gone is still listed as
    // missing.
    EXPECT_EQ(screen.selected, "gone");
    EXPECT_EQ(screen.selection->chosen(), (std::vector<std::string>{"alpha"}));
    EXPECT_EQ(screen.selection->missing(), (std::vector<std::string>{"gone"}));
    EXPECT_NE(item("order:1:alpha"), nullptr);
}

TEST_F(ModsScreenFrames, ThePaneNamesTheComputerPlayersAndWhereToChooseThem) {
    addMod("minds", manifest("minds", "1.0",
                             "[[ai.players]]\nname = \"Cogitor\"\nmodule = \"cogitor\"\nclass = \"Cogitor\"\n"
                             "[[ai.players]]\nname = \"Dunce\"\nmodule = \"dunce\"\nclass = \"Dunce\"\n"));
    // The manifest names its modules without folder or ending: "cogitor" is the file ai/cogitor.py
    // of the mod.
    temp.write("Mods/minds/ai/cogitor.py", "class Cogitor: pass\n");
    temp.write("Mods/minds/ai/dunce.py", "class Dunce: pass\n");
    ModsScreen screen(nullptr);
    frame(screen);
    frame(screen);
    EXPECT_NE(item("computer-players:Cogitor, Dunce"), nullptr);
    EXPECT_TRUE(tagged("Once it is on, Computer Players in Game Setup and Quick Start offers them for the computer "
                       "empires."));
    // No mod was clicked before this: the pane already shows the only one in the list, which is
    // why Enable can be clicked straight away.
    EXPECT_NE(item("changes-game"), nullptr);
    click(screen, "Enable");
    // The sentence depends on whether the mod is on, so the same pane reads differently after
    // Enable.
    EXPECT_TRUE(tagged("Computer Players in Game Setup and Quick Start chooses who plays the computer empires."));
}

// The pane, one mod at a time.
TEST_F(ModsScreenFrames, ThePaneTellsAuthorsAndWhatTheModHolds) {
    struct Case {
        char const* name;
        std::string extra;
        // Paths inside the mod's folder, each with the bytes to write there.
        std::vector<std::pair<std::string, std::string>> files;
        std::string identityLine;
        char const* kind;
        std::string holds;
    };
    // One script file turns a cosmetic mod into one that changes the game. In that case the rules
    // are written last but named second, so the pane lists what a mod holds in a fixed order and
    // not in that of the files.
    Case const cases[] = {
        {"no authors", "", {{"assets/a.bmp", "BM"}, {"ui/panel.toml", ""}}, "m 1.0", "cosmetic", "assets, interface"},
        {"two authors", "authors = [\"Ann\", \"Bo\"]\n", {{"assets/a.bmp", "BM"}}, "m 1.0 by Ann, Bo", "cosmetic",
         "assets"},
        {"rules", "", {{"assets/a.bmp", "BM"}, {"ui/panel.toml", ""}, {"scripts/main.py", "x = 1\n"}}, "m 1.0",
         "changes-game", "assets, rules, interface"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that files of an earlier case cannot add to what the pane
        // lists. The screen is declared after it and is gone before the folder is removed.
        vastrel::test::TempFolder folder;
        sessionMods().modsFolder = folder.folder("Mods");
        folder.write("Mods/m/mod.toml", manifest("m", "1.0", c.extra));
        for (auto const& [path, bytes] : c.files) folder.write("Mods/m/" + path, bytes);
        ModsScreen screen(nullptr);
        frame(screen);
        frame(screen);
        EXPECT_NE(item("details:m"), nullptr);
        EXPECT_TRUE(tagged(c.identityLine));
        EXPECT_NE(item(c.kind), nullptr);
        EXPECT_TRUE(tagged(c.holds));
    }
}

TEST_F(ModsScreenFrames, AClassicModAndAUserCopyOfABundledMod) {
    // This one has no mod.toml; it is listed under an id made of "classic." and its folder's name.
    temp.write("Mods/classicmod/Data/Components.txt", "x\n");
    addMod("shared", manifest("shared", "2.0"));
    // The same id stands in both folders, 2.0 in the user's and 1.5 in the bundled one. The user's
    // copy is the one listed, and the pane gives the version it replaces.
    temp.write("bundled/shared/mod.toml", manifest("shared", "1.5"));
    sessionMods().bundledFolder = temp.path() / "bundled";
    ModsScreen screen(nullptr);
    frame(screen);
    click(screen, "mod:classic.classicmod");
    EXPECT_TRUE(tagged("data (a classic mod)"));
    click(screen, "mod:shared");
    EXPECT_NE(item("replaces-bundled:shared"), nullptr);
    EXPECT_EQ(item("comes-with-vastrel:shared"), nullptr);
    EXPECT_TRUE(tagged("Your copy replaces the one that comes with Vastrel (version 1.5). Take it out of the mods "
                       "folder to play with that one."));
    EXPECT_TRUE(tagged("Mods that come with Vastrel: " + (temp.path() / "bundled").string()));
}

TEST_F(ModsScreenFrames, AVanishedFolderShowsOnlyItsHeadingAndTheRedLine) {
    classicSettings().enabled_mods = {"gone"};
    ModsScreen screen(nullptr);
    frame(screen);
    frame(screen);
    EXPECT_NE(item("details:gone"), nullptr);
    EXPECT_TRUE(tagged("gone: this mod is chosen but no longer in the mods folder. Done leaves it out."));
    // With no folder there is no manifest to read, so the sections that depend on one are left out
    // altogether.
    EXPECT_FALSE(tagged("Identity"));
    EXPECT_FALSE(tagged("Holds"));
}

TEST_F(ModsScreenFrames, TheInterfaceFilesAreReadOnceForOneKeyAndAgainWhenOneChanges) {
    addMod("alpha", manifest("alpha", "1.0"));
    temp.write("Mods/alpha/text/english.toml", "greeting = \"hello\"\n");
    ModsScreen screen(nullptr);
    for (int i = 0; i < 4; ++i) frame(screen);
    // Four frames and one read: the pane keeps the problems it found and does not open the files
    // again for each frame.
    EXPECT_EQ(screen.interfaceReads, 1);
    ASSERT_EQ(screen.interfaceProblems.size(), 1U);
    EXPECT_NE(screen.interfaceProblems[0].find("english.toml"), std::string::npos);
    EXPECT_NE(item("ui-problem:" + screen.interfaceProblems[0]), nullptr);
    EXPECT_TRUE(tagged("Interface: " + screen.interfaceProblems[0]));
    click(screen, "Refresh");
    // Refresh alone causes no second read; the kept result stands as long as the files are the
    // same.
    EXPECT_EQ(screen.interfaceReads, 1);
    // The new text is longer, so the file differs in size too and not only in when it was written.
    temp.write("Mods/alpha/text/english.toml", "greeting = \"hello there\"\n");
    click(screen, "Refresh");
    EXPECT_EQ(screen.interfaceReads, 2);
}

}  // namespace
}  // namespace vastrel::client::classic
