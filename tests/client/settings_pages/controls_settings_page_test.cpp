// The Controls page on a Dear ImGui context fed key events, without a
// window: the capture of a slot's next key, the key table's buttons, the
// mods' actions with their suggestions, restoring the defaults, and when the
// settings file is written.
#include "client/settings_page_driver.h"

#include "client/input/mod_keys.h"
#include "client/settings/settings.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::Held;
using test::PageDriver;

// The flag right after the key is Ctrl and the last one is Alt; the tests below spell Alt+G as
// {ImGuiKey_G, false, false, true}.
constexpr KeyChord ctrl(ImGuiKey key) { return {key, true, false, false}; }
constexpr KeyChord plain(ImGuiKey key) { return {key, false, false, false}; }

// Holds only while Ctrl+K is the default primary key of ScrapFacilities. The tests that expect
// this note take the chord from that default rather than set it up themselves.
constexpr char const* kScrapNote = "Ctrl+K was also used by \"Scrap facilities\"; that binding was removed.";

// Its fields are the id that keys settings().mod_keys, the mod's name, the action's text and the
// suggested chord. Ctrl+S is already the default key of the sound effects action, so the
// suggestion is refused and both slots start as "(none)". The tests that count "(none)" buttons
// rely on that.
classic::ModKeyAction saverAction() { return {"saver:order:save", "Quick Saver", "Save the game now", "Ctrl+S"}; }

// Feeds the page through the driver and checks the capture state, the global settings() and the
// saved file. The driver is declared first, so its ImGui context exists before the page state and
// outlives it.
class ControlsPage : public ::testing::Test {
protected:
    void draw() { driver_.frame(page_); }
    bool click(std::string_view text) { return driver_.click(text, page_); }
    void press(ImGuiKey key, Held held = {}) { driver_.press(key, held, page_); }
    // The driver's user folder starts without a settings file, so the file's existence alone
    // proves that the page saved.
    [[nodiscard]] bool written() const { return fs::exists(driver_.settingsFile()); }
    [[nodiscard]] std::string file() const { return vastrel::test::readFile(driver_.settingsFile()); }

    // The nth-last button of the table with that text (0: the last): the
    // mod actions' rows come last.
    [[nodiscard]] script::UiItem modButton(std::string_view text, std::size_t nth = 0) const {
        // Counts back from the last match in drawing order. With the saver as the sole mod action,
        // 0 is its alternative and 1 its primary. Too few matches add a failure and give an empty
        // item; without the size check the unsigned index would wrap.
        std::vector<script::UiItem> const found = driver_.items(text);
        EXPECT_GT(found.size(), nth) << text;
        return found.size() > nth ? found[found.size() - 1 - nth] : script::UiItem{};
    }

    PageDriver driver_;
    SettingsPageState state_;
    PageDriver::Draw page_ = [this] { drawControlsSettingsPage(state_, 1.0f); };
};

TEST_F(ControlsPage, AKeyTakenFromAnotherActionSaysSo) {
    draw();
    // A slot's button is labelled with its chord, so the click finds the Designs primary by its
    // default key, F3.
    ASSERT_TRUE(click("F3"));
    ASSERT_EQ(state_.keyCapture, (KeyCapture{KeyAction::Designs, 0}));
    EXPECT_TRUE(driver_.shows("Press a key..."));
    EXPECT_FALSE(driver_.shows("F3"));

    press(ImGuiKey_K, {.ctrl = true});
    EXPECT_FALSE(state_.capturing());
    EXPECT_EQ(settings().keys[KeyAction::Designs].primary, ctrl(ImGuiKey_K));
    // A chord belongs to one action at a time: giving it to Designs empties the slot that held it.
    EXPECT_TRUE(settings().keys[KeyAction::ScrapFacilities].primary.empty());
    EXPECT_EQ(state_.note, kScrapNote);
    EXPECT_TRUE(driver_.shows(kScrapNote));
    // The file must match the settings in memory as soon as the key is captured; the Controls page
    // has no apply step.
    EXPECT_EQ(file(), settingsText(settings()));
    EXPECT_NE(file().find("designs = "), std::string::npos);
}

TEST_F(ControlsPage, ModifiersAloneWaitEscapeCancelsBackspaceClears) {
    draw();
    // A marker text, so that a later step that resets or replaces the note would be noticed.
    state_.note = "kept";
    ASSERT_TRUE(click("F3"));
    // Ctrl goes down, Shift joins it, then both come up, each step with its own frame. The capture
    // has to outlive the release as well as the presses.
    driver_.holdOnly({.ctrl = true}, page_);
    driver_.holdOnly({.ctrl = true, .shift = true}, page_);
    driver_.releaseAll(page_);
    EXPECT_TRUE(state_.keyCapture) << "modifiers alone are no chord";

    // Escape cancels even with Ctrl held, while Backspace clears only when pressed alone: further
    // down Ctrl+Backspace is bound like any other chord.
    press(ImGuiKey_Escape, {.ctrl = true});
    EXPECT_FALSE(state_.capturing()) << "Escape cancels whatever is held";
    EXPECT_EQ(settings().keys, defaultKeyBindings());
    // A cancelled capture changes nothing, so it must not create the file either.
    EXPECT_FALSE(written());

    ASSERT_TRUE(click("F3"));
    press(ImGuiKey_Backspace);
    EXPECT_FALSE(state_.capturing());
    EXPECT_TRUE(settings().keys[KeyAction::Designs].primary.empty());
    EXPECT_EQ(state_.note, "kept") << "clearing leaves the note";
    EXPECT_EQ(file(), settingsText(settings()));

    // The emptied slot's button now reads "(none)": after F2 come the game
    // menu's alternative, then the designs' primary.
    std::vector<script::UiItem> const none = driver_.items("(none)", "F2");
    // Guards the index below: none[0] is the game menu's alternative and none[1] the emptied
    // Designs primary.
    ASSERT_GE(none.size(), 2u);
    driver_.click(none[1], page_);
    ASSERT_EQ(state_.keyCapture, (KeyCapture{KeyAction::Designs, 0}));
    press(ImGuiKey_Backspace, {.ctrl = true});
    EXPECT_EQ(keyChordName(settings().keys[KeyAction::Designs].primary), "Ctrl+Backspace");
    EXPECT_TRUE(driver_.shows("Ctrl+Backspace"));
}

TEST_F(ControlsPage, TheChordOfTheOtherSlotGivesNoNote) {
    // Set directly, without the page, so that the chord captured below is already in the same
    // action's other slot.
    settings().keys[KeyAction::Designs].alternative = ctrl(ImGuiKey_Q);
    draw();
    ASSERT_TRUE(click("F3"));
    press(ImGuiKey_Q, {.ctrl = true});
    // No other action lost a key, so there is nothing to report. Both slots then hold Ctrl+Q: the
    // page does not remove duplicates within one action.
    EXPECT_EQ(state_.note, "");
    EXPECT_EQ(settings().keys[KeyAction::Designs].primary, ctrl(ImGuiKey_Q));
    EXPECT_EQ(settings().keys[KeyAction::Designs].alternative, ctrl(ImGuiKey_Q));
}

TEST_F(ControlsPage, AnotherButtonMovesTheCapture) {
    draw();
    ASSERT_TRUE(click("F3"));
    ASSERT_TRUE(click("F4"));
    EXPECT_EQ(state_.keyCapture, (KeyCapture{KeyAction::Planets, 0}));
    // One capture runs at a time. Clicking F4 drops the one on F3 without touching its binding, so
    // the F3 label comes back.
    EXPECT_EQ(driver_.items("Press a key...").size(), 1u);
    EXPECT_TRUE(driver_.shows("F3"));
    // The end turn's alternative, the one default alternative before the
    // clear orders'.
    ASSERT_TRUE(click("Enter"));
    EXPECT_EQ(state_.keyCapture, (KeyCapture{KeyAction::EndTurn, 1}));
    // Capturing the chord the slot already holds leaves it in place and gives no note.
    press(ImGuiKey_Enter);
    EXPECT_EQ(settings().keys[KeyAction::EndTurn].alternative, plain(ImGuiKey_Enter));
    EXPECT_EQ(state_.note, "");
}

TEST_F(ControlsPage, RestoringTheDefaultsKeepsTheCapture) {
    setModKeyBindings({saverAction()});
    // Emptying ToggleSound frees Ctrl+S, and the saver gets a chosen key of its own, so the
    // refusal line has no reason to show before the restore.
    settings().keys[KeyAction::Help] = {};
    settings().keys[KeyAction::ToggleSound] = {};
    settings().mod_keys["saver:order:save"] = {ctrl(ImGuiKey_G), {}};
    state_.note = "Something was said.";
    draw();
    EXPECT_FALSE(driver_.shows("Suggests Ctrl+S: not used, Ctrl+S is the key of Sound effects on or off."));
    // Opens a capture first, to show that the restore replaces the bindings and clears the note
    // but leaves the waiting slot alone.
    ASSERT_TRUE(click("F3"));
    ASSERT_TRUE(click("Restore default keys"));
    EXPECT_EQ(settings().keys, defaultKeyBindings());
    // The mods' choices are dropped, not rewritten. With Ctrl+S back on the sound action, the
    // saver falls back to its suggestion, which clashes again.
    EXPECT_TRUE(settings().mod_keys.empty());
    EXPECT_EQ(state_.note, "");
    EXPECT_EQ(state_.keyCapture, (KeyCapture{KeyAction::Designs, 0}));
    EXPECT_EQ(file(), settingsText(settings()));
    EXPECT_TRUE(driver_.shows("Suggests Ctrl+S: not used, Ctrl+S is the key of Sound effects on or off."))
        << "the suggestion is refused again";
}

TEST_F(ControlsPage, ARefusedSuggestionShowsUntilTheActionIsBound) {
    constexpr char const* kRefused = "Suggests Ctrl+S: not used, Ctrl+S is the key of Sound effects on or off.";
    // One suggestion clashes with a default key and the other is free, so the two rows show both
    // outcomes side by side.
    setModKeyBindings({saverAction(), {"saver:panel:log", "Quick Saver", "Show the save log", "Ctrl+G"}});
    draw();
    EXPECT_TRUE(driver_.shows(kRefused));
    EXPECT_TRUE(driver_.shows("Ctrl+G")) << "a free suggestion is the primary";
    EXPECT_EQ(driver_.items("(none)", kRefused).size(), 3u) << "the saver's two slots, the log's alternative";

    // The refusal text is drawn ahead of the saver's buttons, so the first "(none)" after it is
    // the saver's primary slot.
    driver_.click(driver_.items("(none)", kRefused)[0], page_);
    ASSERT_EQ(state_.modKeyCapture, (ModKeyCapture{"saver:order:save", 0}));
    EXPECT_FALSE(state_.keyCapture);
    press(ImGuiKey_G, {.ctrl = true});
    EXPECT_EQ(state_.note, "Ctrl+G was also used by \"Show the save log\"; that binding was removed.");
    EXPECT_EQ(settings().mod_keys.at("saver:order:save"), (KeyBinding{ctrl(ImGuiKey_G), {}}));
    // The log's suggestion was Ctrl+G, the chord just taken. The entry stored for it is present
    // but empty, which counts as a choice and not as a missing one.
    EXPECT_EQ(settings().mod_keys.at("saver:panel:log"), KeyBinding{}) << "the log keeps a choice of nothing";
    EXPECT_FALSE(driver_.shows(kRefused));
    EXPECT_EQ(file(), settingsText(settings()));

    // Its alternative cleared with Backspace: a choice all the same.
    driver_.click(modButton("(none)", 2), page_);
    ASSERT_EQ(state_.modKeyCapture, (ModKeyCapture{"saver:order:save", 1}));
    press(ImGuiKey_Backspace);
    // Backspace on a slot that is already empty closes the capture and leaves the primary as it
    // was.
    EXPECT_EQ(settings().mod_keys.at("saver:order:save"), (KeyBinding{ctrl(ImGuiKey_G), {}}));
    EXPECT_FALSE(state_.capturing());
}

TEST_F(ControlsPage, AModKeyTakenFromABuiltInActionSaysSo) {
    setModKeyBindings({saverAction()});
    draw();
    driver_.click(modButton("(none)", 1), page_);
    ASSERT_EQ(state_.modKeyCapture, (ModKeyCapture{"saver:order:save", 0}));
    EXPECT_EQ(driver_.items("Press a key...").size(), 1u);
    ASSERT_TRUE(click("F3")) << "a built-in button takes the capture over";
    // The built-in and the mod capture are separate fields of the state, and starting one has to
    // reset the other, or a single key press would have two slots waiting for it.
    EXPECT_FALSE(state_.modKeyCapture);
    driver_.click(modButton("(none)", 1), page_);
    press(ImGuiKey_K, {.ctrl = true});
    EXPECT_EQ(state_.note, kScrapNote);
    EXPECT_TRUE(settings().keys[KeyAction::ScrapFacilities].primary.empty());
    EXPECT_EQ(settings().mod_keys.at("saver:order:save"), (KeyBinding{ctrl(ImGuiKey_K), {}}));
}

TEST_F(ControlsPage, AModActionGoneDuringItsCaptureStillGetsItsChoice) {
    setModKeyBindings({saverAction()});
    draw();
    driver_.click(modButton("(none)", 1), page_);
    ASSERT_TRUE(state_.modKeyCapture);
    // The action's row disappears while its slot waits. The capture holds the action's id and not
    // a row, so the next chord is still stored under that id.
    setModKeyBindings({});
    press(ImGuiKey_G, {.alt = true});
    EXPECT_FALSE(state_.capturing());
    EXPECT_EQ(settings().mod_keys.at("saver:order:save"), (KeyBinding{{ImGuiKey_G, false, false, true}, {}}));
}

TEST_F(ControlsPage, EveryGroupAndEveryChangeOfModHasAHeadingRow) {
    auto const rows = [this] {
        draw();
        ImGuiTable const* table = nullptr;
        // The table is looked up inside the frame, after the page is drawn, because GetID hashes
        // the name with the ID stack of the current window. CurrentRow counts from zero, hence the
        // + 1 below; a table that is not found gives -1, which matches no expected count.
        driver_.frame([&] {
            page_();
            table = ImGui::TableFindByID(ImGui::GetID("##keys"));
        });
        return table == nullptr ? -1 : table->CurrentRow + 1;
    };
    // The header, the six groups' headings and the actions.
    EXPECT_EQ(rows(), 1 + 6 + 74);
    // Alpha comes back after Beta on purpose. Headings follow each change of mod in the order
    // given, so these four actions add three headings, and the total goes from 81 to 88 rows.
    setModKeyBindings({{"a:order:one", "Alpha", "One", ""},
                       {"a:order:two", "Alpha", "Two", ""},
                       {"b:panel:three", "Beta", "Three", ""},
                       {"a:page:four", "Alpha", "Four", ""}});
    EXPECT_EQ(rows(), 1 + 6 + 74 + 3 + 4) << "Alpha, Beta, then Alpha again";
}

TEST_F(ControlsPage, TheMouseSettingsSaveAndAQuietFrameWritesNothing) {
    // Several frames, so that a page saving on its first draw or on a later one would both be
    // caught.
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_FALSE(written());
    ASSERT_TRUE(click("Right-click a sector to move the selected ship there"));
    EXPECT_FALSE(settings().right_click_moves);
    EXPECT_EQ(file(), settingsText(settings()));
}

TEST_F(ControlsPage, AWriteProtectedFileKeepsTheChangeInMemory) {
    // The driver has already set the default settings, so this file is not a source for them; it
    // is there to be refused on writing and compared afterwards.
    vastrel::test::writeFile(driver_.settingsFile(), "[controls]\nright_click_moves = true\n");
    fs::permissions(driver_.settingsFile(), fs::perms::owner_read);
    draw();
    ASSERT_TRUE(click("F3"));
    press(ImGuiKey_K, {.ctrl = true});
    EXPECT_EQ(settings().keys[KeyAction::Designs].primary, ctrl(ImGuiKey_K));
    // The log may hold other lines too, so the warning is searched for in all the recent ones by
    // its beginning and the file's path.
    std::vector<std::string> const lines = core::recentLogLines();
    std::string const warning = "Could not write " + core::pathToUtf8(driver_.settingsFile());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](std::string const& line) { return line.find(warning) != std::string::npos; }));
    EXPECT_EQ(file(), "[controls]\nright_click_moves = true\n");
    draw();
    EXPECT_TRUE(driver_.shows("Ctrl+K")) << "the page goes on";
    // Gives the owner write access back before the driver's folder goes away, since some platforms
    // refuse to delete a read-only file.
    fs::permissions(driver_.settingsFile(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vastrel::client
