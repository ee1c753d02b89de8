// The Graphics page on a Dear ImGui context without a window: what each
// display choice leaves pending, which combos each mode shows, the combos'
// texts and selection, the controls vsync disables, the renderer's note, the
// title-bar notice and when the settings file is written.
#include "client/settings_page_driver.h"

#include "client/settings/settings.h"
#include "client/settings_pages/graphics_page_items.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using pages::ComboItem;
using test::FakeApp;
using test::PageDriver;

// Runs the page against a FakeApp, whose counters tell a choice that reached the window services
// from one that merely changed the settings. The page refers to app_ and state_, so a test may
// change either between two frames.
class GraphicsPage : public ::testing::Test {
protected:
    void draw() { driver_.frame(page_); }
    bool click(std::string_view text) { return driver_.click(text, page_); }
    [[nodiscard]] bool disabled(std::string_view text) const {
        // Reads the flags recorded in the last frame, so a frame must be drawn first. A missing
        // item adds a failure and returns false, so EXPECT_FALSE(disabled(...)) cannot pass
        // unnoticed on a control that is not there.
        std::optional<script::UiItem> const found = driver_.item(text);
        EXPECT_TRUE(found) << text;
        return found && (found->flags & script::kUiItemDisabled) != 0;
    }

    PageDriver driver_;
    FakeApp app_;
    SettingsPageState state_;
    PageDriver::Draw page_ = [this] { drawGraphicsSettingsPage(state_, app_, 1.0f); };
};

TEST_F(GraphicsPage, ChoosingTheCurrentWindowModeStillWaitsForApply) {
    draw();
    EXPECT_TRUE(disabled("Apply display"));
    // A combo takes two clicks: the first opens its list, and the entry can be found by its text
    // once the list is drawn.
    ASSERT_TRUE(click("Window mode"));
    ASSERT_TRUE(click("Windowed"));
    // Windowed is already the default, so the value does not change; the act of choosing is what
    // marks the display as pending and enables the button.
    EXPECT_TRUE(state_.displayPending);
    EXPECT_EQ(settings().display_mode, DisplayMode::Windowed);
    EXPECT_EQ(app_.displayApplied, 0);
    EXPECT_FALSE(fs::exists(driver_.settingsFile())) << "a display choice alone is not saved";
    EXPECT_FALSE(disabled("Apply display"));

    ASSERT_TRUE(click("Apply display"));
    // Apply passes the settings to the window once, clears the pending mark and saves. Until then
    // the choice lives in memory alone.
    EXPECT_EQ(app_.displayApplied, 1);
    EXPECT_FALSE(state_.displayPending);
    EXPECT_TRUE(disabled("Apply display"));
    EXPECT_EQ(vastrel::test::readFile(driver_.settingsFile()), settingsText(settings()));
}

TEST_F(GraphicsPage, EachWindowModeShowsItsOwnSizeCombo) {
    struct Case {
        DisplayMode mode;
        bool resolution;
        bool windowSize;
    };
    // The size combos exclude each other: windowed offers the window size, fullscreen the
    // resolution, and borderless neither.
    for (Case const c : {Case{DisplayMode::Windowed, false, true}, Case{DisplayMode::Borderless, false, false},
                         Case{DisplayMode::Fullscreen, true, false}}) {
        // Set behind the page's back. The page reads the mode anew when drawn, so one frame is
        // enough to swap the combos.
        settings().display_mode = c.mode;
        draw();
        EXPECT_EQ(driver_.shows("Resolution"), c.resolution) << displayModeLabel(c.mode);
        EXPECT_EQ(driver_.shows("Window size"), c.windowSize) << displayModeLabel(c.mode);
    }
}

TEST_F(GraphicsPage, AResolutionChosenWaitsAndTheDesktopClearsIt) {
    settings().display_mode = DisplayMode::Fullscreen;
    // 59.94 is deliberate: the list shows it rounded as 60 Hz, while the setting must keep the
    // exact rate, as checked below.
    app_.modes = {{2560, 1440, 144.0f}, {1920, 1080, 59.94f}};
    draw();
    ASSERT_TRUE(click("Resolution"));
    ASSERT_TRUE(click("1920 x 1080 @ 60 Hz"));
    EXPECT_EQ(settings().fullscreen_width, 1920);
    EXPECT_EQ(settings().fullscreen_height, 1080);
    EXPECT_EQ(settings().fullscreen_refresh, 59.94f);
    EXPECT_TRUE(state_.displayPending);

    // Cleared by hand so that the check at the end proves the Desktop entry sets the mark itself,
    // and not that it was left over from the first choice.
    state_.displayPending = false;
    ASSERT_TRUE(click("Resolution"));
    ASSERT_TRUE(click("Desktop"));
    // The desktop's own mode is stored as zeros, so all three fields have to be reset; a leftover
    // height or rate would describe a mode nobody chose.
    EXPECT_EQ(settings().fullscreen_width, 0);
    EXPECT_EQ(settings().fullscreen_height, 0);
    EXPECT_EQ(settings().fullscreen_refresh, 0.0f);
    EXPECT_TRUE(state_.displayPending);
    EXPECT_FALSE(fs::exists(driver_.settingsFile()));
}

TEST_F(GraphicsPage, AWindowSizeChosenWaitsForApply) {
    draw();
    // This combo is there because the default mode is Windowed.
    ASSERT_TRUE(click("Window size"));
    ASSERT_TRUE(click("2560 x 1080"));
    EXPECT_EQ(settings().window_width, 2560);
    EXPECT_EQ(settings().window_height, 1080);
    EXPECT_TRUE(state_.displayPending);
    EXPECT_FALSE(fs::exists(driver_.settingsFile()));
}

TEST(GraphicsPageItems, ARoundedRateIsSelectedOnlyWhenExact) {
    // The last two modes differ only in their exact rate and get the same text, so the selection
    // cannot be decided by comparing labels.
    std::vector<FullscreenMode> const modes{{2560, 1440, 144.0f}, {1920, 1080, 59.94f}, {1920, 1080, 60.0f}};
    Settings s;
    EXPECT_EQ(pages::resolutionPreview(s), "Desktop");
    EXPECT_EQ(pages::resolutionItems(s, modes),
              (std::vector<ComboItem>{{"Desktop", true},
                                      {"2560 x 1440 @ 144 Hz", false},
                                      {"1920 x 1080 @ 60 Hz", false},
                                      {"1920 x 1080 @ 60 Hz", false}}));
    s.fullscreen_width = 1920;
    s.fullscreen_height = 1080;
    s.fullscreen_refresh = 59.94f;
    EXPECT_EQ(pages::resolutionPreview(s), "1920 x 1080 @ 60 Hz");
    std::vector<ComboItem> items = pages::resolutionItems(s, modes);
    EXPECT_FALSE(items[0].selected);
    // Desktop takes index 0, so modes[1], the 59.94 Hz one, is items[2] and modes[2] is items[3].
    EXPECT_TRUE(items[2].selected);
    EXPECT_FALSE(items[3].selected) << "60 Hz is not 59.94 Hz";

    s.fullscreen_refresh = 60.0f;
    items = pages::resolutionItems(s, modes);
    EXPECT_FALSE(items[2].selected);
    EXPECT_TRUE(items[3].selected);

    s.fullscreen_width = -5;  // as a hand-edited file may hold
    // The preview takes a negative width for the desktop, but the list does not mark the Desktop
    // entry for it. With -5 the combo therefore reads "Desktop" while that entry stays unselected.
    EXPECT_EQ(pages::resolutionPreview(s), "Desktop");
    EXPECT_FALSE(pages::resolutionItems(s, modes)[0].selected) << "only a width of 0 is the desktop's";
}

TEST(GraphicsPageItems, FrameLimitsAndWindowSizesShowWhatTheFileHeld) {
    EXPECT_EQ(pages::frameLimitPreview(0), "Unlimited");
    // Zero and negative limits both read as unlimited.
    EXPECT_EQ(pages::frameLimitPreview(-3), "Unlimited");
    EXPECT_EQ(pages::frameLimitPreview(75), "75 fps");
    // 75 is not among the offered limits. The preview still shows it as "75 fps", and the list
    // marks no entry instead of picking the nearest.
    std::vector<ComboItem> const limits = pages::frameLimitItems(75);
    ASSERT_EQ(limits.size(), 6u);
    EXPECT_EQ(limits[0].text, "Unlimited");
    EXPECT_EQ(limits[5].text, "240 fps");
    for (ComboItem const& item : limits) EXPECT_FALSE(item.selected) << item.text;
    // Index 4 is the 144 fps entry, just before the last one, 240 fps. A limit of 0 selects the
    // "Unlimited" entry at the front.
    EXPECT_TRUE(pages::frameLimitItems(144)[4].selected);
    EXPECT_TRUE(pages::frameLimitItems(0)[0].selected);

    Settings s;
    s.window_width = 1366;
    s.window_height = 768;
    std::vector<ComboItem> const sizes = pages::windowSizeItems(s);
    ASSERT_EQ(sizes.size(), 8u);
    EXPECT_EQ(sizes[0].text, "1280 x 720");
    EXPECT_EQ(sizes[7].text, "3440 x 1440");
    // 1366 x 768 is the third size offered.
    EXPECT_TRUE(sizes[2].selected);
    // One pixel off: both width and height must match for an entry to be selected, while the
    // preview shows whatever size is stored.
    s.window_height = 769;
    EXPECT_EQ(pages::windowSizePreview(s), "1366 x 769");
    for (ComboItem const& item : pages::windowSizeItems(s)) EXPECT_FALSE(item.selected) << item.text;
}

TEST_F(GraphicsPage, TheFrameLimitCannotChangeWithVsync) {
    settings().frame_limit = 75;
    draw();
    // Vertical sync is on by default, and while it is on the limit is kept but cannot be edited.
    EXPECT_TRUE(disabled("Frame rate limit"));
    // The click succeeds because the item is drawn, disabled or not; the proof that it had no
    // effect is that no list opens and 75 stays.
    ASSERT_TRUE(click("Frame rate limit"));
    EXPECT_FALSE(driver_.shows("60 fps")) << "the combo stays shut";
    EXPECT_EQ(settings().frame_limit, 75);

    ASSERT_TRUE(click("Vertical sync"));
    EXPECT_FALSE(settings().vsync);
    // Unlike the window mode and the sizes, this switch does not wait for the Apply button: it
    // reaches the window and the file in the same click.
    EXPECT_EQ(app_.displayApplied, 1) << "vsync applies at once";
    EXPECT_NE(vastrel::test::readFile(driver_.settingsFile()).find("vsync = false"), std::string::npos);
    EXPECT_FALSE(disabled("Frame rate limit"));
    ASSERT_TRUE(click("Frame rate limit"));
    ASSERT_TRUE(click("60 fps"));
    EXPECT_EQ(settings().frame_limit, 60);
    // Choosing a limit saves at once too, with no pending mark to apply.
    EXPECT_NE(vastrel::test::readFile(driver_.settingsFile()).find("frame_limit = 60"), std::string::npos);
}

TEST_F(GraphicsPage, ChoosingTheRendererInUseStillSaysWhenItChanges) {
    draw();
    EXPECT_FALSE(driver_.shows("The renderer changes the next time Vastrel starts."));
    ASSERT_TRUE(click("Renderer"));
    // This is the default choice, so the setting keeps its value; the note and the save follow
    // from choosing, not from a difference.
    ASSERT_TRUE(click("Automatic (Vulkan, else OpenGL)"));
    EXPECT_EQ(state_.note, "The renderer changes the next time Vastrel starts.");
    EXPECT_TRUE(driver_.shows("The renderer changes the next time Vastrel starts."));
    EXPECT_EQ(app_.displayApplied, 0) << "nothing happens before the next start";
    EXPECT_TRUE(fs::exists(driver_.settingsFile()));

    ASSERT_TRUE(click("Renderer"));
    ASSERT_TRUE(click("Vulkan"));
    EXPECT_EQ(settings().renderer, RendererChoice::Vulkan);
    // The renderer is stored as a quoted name, not as a number.
    EXPECT_NE(vastrel::test::readFile(driver_.settingsFile()).find("renderer = 'vulkan'"), std::string::npos);
}

TEST_F(GraphicsPage, TheTitleBarNoticeShowsOnlyWithTheSettingOn) {
    // The notice is there from the start, but with the setting off the page must not show it.
    app_.notice = "The desktop keeps the window's title bar (video driver wayland).";
    draw();
    EXPECT_FALSE(driver_.shows(app_.notice));
    ASSERT_TRUE(click("Hide the window's title bar"));
    EXPECT_TRUE(settings().hide_title_bar);
    // One click calls the window service once; the later frames that draw the ticked box must not
    // call it again.
    EXPECT_EQ(app_.titleBarApplied, 1);
    EXPECT_TRUE(driver_.shows(app_.notice));
    EXPECT_NE(vastrel::test::readFile(driver_.settingsFile()).find("hide_title_bar = true"), std::string::npos);

    // The page asks for the notice while drawing, so an emptied one disappears with the next frame
    // although the setting stays on.
    app_.notice.clear();
    draw();
    EXPECT_FALSE(driver_.shows("The desktop keeps the window's title bar (video driver wayland)."));
}

TEST_F(GraphicsPage, ClassicScreenChoicesSaveAtOnce) {
    draw();
    ASSERT_TRUE(click("Screen layout"));
    ASSERT_TRUE(click("1024x768"));
    EXPECT_EQ(settings().layout, LayoutChoice::Classic1024x768);
    ASSERT_TRUE(click("Widescreen layout"));
    ASSERT_TRUE(click("Classic 4:3 (bars at the sides)"));
    EXPECT_EQ(settings().widescreen, Widescreen::Classic);
    ASSERT_TRUE(click("Sharp pixels (no smoothing of the game's art)"));
    ASSERT_TRUE(click("Show frame rate"));
    EXPECT_TRUE(settings().sharp_pixels);
    EXPECT_TRUE(settings().show_fps);
    // None of these four choices concerns the window itself, so none may leave the display waiting
    // for Apply.
    EXPECT_FALSE(state_.displayPending);
    // Compares the whole file, so a choice among the four that was not saved would show up here.
    EXPECT_EQ(vastrel::test::readFile(driver_.settingsFile()), settingsText(settings()));
}

TEST_F(GraphicsPage, AFrameThatChangesNothingWritesNothing) {
    for (int i = 0; i < 3; ++i) draw();
    // The click reports true because the button is drawn; being disabled, it must neither reach
    // the window services nor write the file.
    ASSERT_TRUE(click("Apply display")) << "disabled: nothing to apply";
    EXPECT_EQ(app_.displayApplied, 0);
    EXPECT_FALSE(fs::exists(driver_.settingsFile()));
}

}  // namespace
}  // namespace vastrel::client
