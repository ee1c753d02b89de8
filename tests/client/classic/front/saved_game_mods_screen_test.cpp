// The "Other Mods" screen on a Dear ImGui context without a window, over
// saved games of the sample data set and the sample fleet mod: what it
// offers for each kind of difference, what it asks of the classic mode, and
// the games it opens at once.
#include "client/classic/front/saved_game_mods_screen.h"

#include "client/classic/front/mods_screen.h"
#include "client/classic/front/open_saved_from_front.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/session/session_mods.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "../session/test_user_folder.h"

#include "game/ai/data/field_reads.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "mods/load_data_set.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "support/recorded_item.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

namespace fs = std::filesystem;

// Draws the screen that compares a saved game's recorded mods with the rules in force, frame by
// frame without a window, and checks what it asks for. The fixture's menu callbacks store each
// request in a field instead of acting on it, so a test drives some frames and then reads `given`,
// `started` or `changes`. A test writes a game with save(), makes the screen, draws it, and clicks
// items by the text recorded in the latest frame. The outcome turns on menu.rules and the mods
// folder in sessionMods(), so both have to be set before the first frame. The last test goes
// through openSavedGameFromFront instead of making the screen itself.
fs::path fleetFolder() { return fs::path(VASTREL_TEST_DATA) / "mods" / "onefolder"; }

class OtherModsFrames : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so tests may rely
    // on `fleet` holding one package and on fleetRules being set.
    void SetUp() override {
        // The `imgui` member is constructed before SetUp runs, so the context exists here.
        // ImGui::NewFrame requires a display size that is not negative.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        auto read = mods::readPackage(fleetFolder() / "fleet", {});
        ASSERT_TRUE(read) << read.error();
        fleet.push_back(std::move(read).value());
        // `fleet` is the list of mods given to the loader, so fleetRules and the plain sample
        // rules come from the same installation and differ by this one mod.
        mods::LoadedDataSet loaded = mods::loadDataSet(kSampleInstall, {}, fleet, nullptr, game::ai::aiFieldsNotRead);
        ASSERT_TRUE(loaded.ruleset) << ::testing::PrintToString(loaded.problems.errors);
        fleetRules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
        // This record outlives a single test, so it is reset here as well as in TearDown. The new
        // Mods folder has no fleet mod in it: a test that wants the mod found must point
        // modsFolder elsewhere before its first frame.
        SessionMods& record = sessionMods();
        record.reset();
        record.modsFolder = user.temp.folder("Mods");
        record.cacheFolder = user.temp.path() / "cache";
        menu.rules = sharedSampleRules();
        // The new screen is kept aside and does not replace the one being drawn. The test still
        // owns that one, so click() can go on drawing it after it has handed over a successor.
        menu.setFront = [this](std::unique_ptr<FrontScreen> made) { given = std::move(made); };
        menu.showFront = [this](FrontId id) { shown = id; };
        // Nothing is reloaded: menu.rules stays as it was after a change is asked for, and a test
        // can call the stored change's onError and nextScreen itself.
        menu.changeMods = [this](MenuContext::ModsChange change) { changes.push_back(std::move(change)); };
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) { started = std::move(session); };
    }
    void TearDown() override {
        sessionMods().reset();
        script::setItemRecording(false);
    }

    // Writes a sample game that claims the mods in `recorded`, whatever rules are in force; the
    // header carries the identity of the plain sample data even for a game with the fleet mod. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    fs::path save(char const* name, std::vector<mods::ModRef> recorded) const {
        game::GameState state = sampleGame({kHuman, kComputer}, true);
        state.mods = std::move(recorded);
        fs::path const path = user.temp.path() / name;
        game::SavedGameHeader header;
        header.gameName = name;
        header.dataSet = game::dataSetIdentity(*sharedSampleRules());
        auto const saved = game::saveGameFile(path, state, header);
        EXPECT_TRUE(saved) << saved.error();
        return path;
    }

    // Drawing must lie between NewFrame and Render. Tests look up items and tags after this
    // returns, so what they find belongs to the frame just drawn.
    void frame(FrontScreen& screen) {
        ImGui::NewFrame();
        screen.draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }
    // Two frames: the first runs the check, the second draws what it found.
    void show(FrontScreen& screen) {
        frame(screen);
        frame(screen);
    }

    static script::UiItem const* item(std::string_view text) { return vastrel::testing::recordedItem(text); }
    // A missing item is a failure of its own. Without that, EXPECT_FALSE(enabled(...)) would also
    // pass when the button was not drawn at all.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << text;
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }
    // Compares the whole text, so a changed word or full stop in a message fails the test;
    // taggedStarting is for texts whose end is left open.
    static bool tagged(std::string_view text) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    static bool taggedStarting(std::string_view start) {
        auto const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(),
                           [&](script::UiItem const& tag) { return tag.text.starts_with(start); });
    }

    // Moves, presses and releases in separate frames, since a Dear ImGui button reacts to a
    // release over the item that was pressed. The item is looked up in the previous frame's
    // record, so the screen must have been drawn before. A failed ASSERT leaves this function but
    // not the calling test.
    void click(FrontScreen& screen, std::string_view text) {
        script::UiItem const* const found = item(text);
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame(screen);
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
        frame(screen);
    }

    // Declared first and therefore destroyed last, after the screens and sessions made from files
    // under its folder.
    TestUserFolder user;
    script::test::HeadlessImGui imgui;
    std::vector<mods::Package> fleet;
    std::shared_ptr<game::Rules const> fleetRules;
    MenuContext menu;
    // Holds the latest screen handed over; tests reset it between two steps so that an earlier
    // screen cannot satisfy the second check.
    std::unique_ptr<FrontScreen> given;
    std::optional<FrontId> shown;
    std::vector<MenuContext::ModsChange> changes;
    std::unique_ptr<ClassicSession> started;
};

TEST_F(OtherModsFrames, AGameWithoutModsUnderAModOffersToLoadWithoutMods) {
    menu.rules = fleetRules;
    fs::path const path = save("plain.gam", {});
    std::unique_ptr<FrontScreen> screen =
        makeSavedGameModsScreen(path, [] { return makeFrontScreen(FrontId::LoadGame); });
    show(*screen);
    EXPECT_EQ(started, nullptr);
    ASSERT_NE(item("window:savedgamemods"), nullptr);
    // The expected lines come from the rules themselves, comparing fleetRules with an empty mod
    // list, so the test follows their wording.
    for (std::string const& difference : fleetRules->modDifferences({}, "the game")) {
        EXPECT_NE(item(difference), nullptr) << difference;
    }
    EXPECT_TRUE(tagged("Load Without Mods reads the game's data again without mods, then loads the game."));
    EXPECT_TRUE(enabled("Load Without Mods"));
    EXPECT_EQ(item("Load with Its Mods"), nullptr);
    click(*screen, "Load Without Mods");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_TRUE(changes[0].mods.empty());
    EXPECT_EQ(changes[0].savedGame, core::pathToUtf8(path));
    // Filled because a way back was passed to the screen; with nullptr, as in the next test, it
    // stays empty.
    ASSERT_TRUE(changes[0].nextScreen);
    EXPECT_NE(changes[0].nextScreen(), nullptr);
    // A change the classic mode refuses shows in red and leaves the offer.
    changes[0].onError("the data could not be read again");
    frame(*screen);
    EXPECT_TRUE(tagged("the data could not be read again"));
    EXPECT_TRUE(enabled("Load Without Mods"));
}

TEST_F(OtherModsFrames, TheGamesModsAllFoundAreNamedByIdAndVersion) {
    // This is the parent of the "fleet" folder, not the mod itself. The rules in force have no
    // mods here, so the difference runs the other way from the test above.
    sessionMods().modsFolder = fleetFolder();
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(save("fleet.gam", mods::modRefs(fleet)), nullptr);
    show(*screen);
    EXPECT_TRUE(tagged("Your mods have them: Load with Its Mods reads the game's data again with fleet 2.1, then "
                       "loads the game."));
    EXPECT_TRUE(enabled("Load with Its Mods"));
    click(*screen, "Load with Its Mods");
    ASSERT_EQ(changes.size(), 1U);
    // The request carries the bare id; the version 2.1 appears in the text on the screen.
    EXPECT_EQ(changes[0].mods, (std::vector<std::string>{"fleet"}));
    EXPECT_FALSE(changes[0].nextScreen);
}

TEST_F(OtherModsFrames, AMissingModIsNamedWithWhereToGetIt) {
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(save("fleet.gam", mods::modRefs(fleet)), nullptr);
    show(*screen);
    EXPECT_TRUE(tagged("Your mods do not include them all:"));
    EXPECT_TRUE(taggedStarting("Get those mods from whoever you played with"));
    EXPECT_FALSE(enabled("Load with Its Mods"));
    // The button is drawn but disabled, so the same mouse events must leave `changes` empty.
    click(*screen, "Load with Its Mods");
    EXPECT_TRUE(changes.empty());
}

TEST_F(OtherModsFrames, MatchingModsOpenTheGameOnTheFirstFrame) {
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(save("plain.gam", {}), nullptr);
    // One frame instead of show(): the check runs in it and starts the game, and the window must
    // not have been drawn even once.
    frame(*screen);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(item("window:savedgamemods"), nullptr);
}

TEST_F(OtherModsFrames, AGameThatFailsToOpenStaysWithItsMessage) {
    fs::path const broken = user.temp.path() / "broken.gam";
    test::writeFile(broken, "not a saved game");
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(broken, nullptr);
    show(*screen);
    EXPECT_EQ(started, nullptr);
    // Opening the same file directly yields the expected message, so the screen has to pass the
    // reason on unchanged.
    std::string const why = openSavedGame(sharedSampleRules(), broken, nullptr).error();
    EXPECT_TRUE(tagged(why)) << why;
    EXPECT_FALSE(enabled("Load with Its Mods"));
}

TEST_F(OtherModsFrames, TheModsScreenComesBackToANewCheck) {
    menu.rules = fleetRules;
    fs::path const path = save("plain.gam", {});
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(path, nullptr);
    show(*screen);
    click(*screen, "Mods");
    // This points into the screen that `given` owns, so it is valid until `given` is replaced or
    // reset.
    auto* const mods = dynamic_cast<ModsScreen*>(given.get());
    ASSERT_NE(mods, nullptr);
    ASSERT_TRUE(mods->back);
    // The mods now match: the screen it comes back to opens the game.
    menu.rules = sharedSampleRules();
    // Called after the rules were changed: the new screen compares with the rules in force when it
    // is first drawn, not with those of the screen left behind.
    std::unique_ptr<FrontScreen> again = mods->back();
    ASSERT_NE(again, nullptr);
    frame(*again);
    EXPECT_NE(started, nullptr);
}

TEST_F(OtherModsFrames, CancelGoesToTheCallersScreenOrTheTitle) {
    menu.rules = fleetRules;
    fs::path const path = save("plain.gam", {});
    bool madeBack = false;
    std::unique_ptr<FrontScreen> screen = makeSavedGameModsScreen(path, [&madeBack] {
        madeBack = true;
        return makeFrontScreen(FrontId::LoadGame);
    });
    show(*screen);
    // Drawing alone must not build the caller's screen; the function runs when the screen is left.
    EXPECT_FALSE(madeBack);
    click(*screen, "savedgamemods:close");
    EXPECT_TRUE(madeBack);
    EXPECT_NE(given, nullptr);
    given.reset();
    std::unique_ptr<FrontScreen> plain = makeSavedGameModsScreen(path, nullptr);
    show(*plain);
    click(*plain, "savedgamemods:close");
    EXPECT_NE(given, nullptr);
    EXPECT_EQ(started, nullptr);
}

TEST_F(OtherModsFrames, FromAFrontScreenOtherModsStopAndTheSameOpen) {
    menu.rules = fleetRules;
    // Both calls return nullopt, so the return value does not tell the two outcomes apart.
    // Differing mods hand over a screen, matching ones start a session.
    EXPECT_EQ(openSavedGameFromFront(menu, save("plain.gam", {}), nullptr), std::nullopt);
    EXPECT_NE(given, nullptr);
    EXPECT_EQ(started, nullptr);
    given.reset();
    menu.rules = sharedSampleRules();
    EXPECT_EQ(openSavedGameFromFront(menu, save("plain2.gam", {}), nullptr), std::nullopt);
    EXPECT_EQ(given, nullptr);
    EXPECT_NE(started, nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
