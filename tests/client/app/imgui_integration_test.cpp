// What the client adds to Dear ImGui, on a context without a window: its
// usage errors logged once per window and message and counted, the general
// style and its scaling, and the interface fonts from the assets folder or
// the copies built in.
#include "client/app/imgui_errors.h"
#include "client/app/imgui_style.h"
#include "client/app/ui_fonts.h"
#include "core/log.h"

#include "client/script/headless_imgui.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using client::script::test::HeadlessImGui;

// Checks the client's Dear ImGui helpers by calling them and comparing what they return, what ends
// up in the ImGui context and what gets logged. The record of window errors belongs to the process
// and not to a context, so the error tests take the count first and compare against it. The style
// and font tests each build their own HeadlessImGui before anything else, since style, fonts and
// IO live in the current context. The font tests then choose where a font can come from by passing
// an empty folder and, in one case, a lookup that finds nothing.
TEST(WindowErrors, AreReportedOncePerWindowAndMessage) {
    std::size_t const before = windowErrorCount();
    EXPECT_EQ(recordWindowError("Designs", "Missing End()"), "In window 'Designs': Missing End()");
    EXPECT_EQ(recordWindowError("Designs", "Missing End()"), "");
    EXPECT_EQ(windowErrorCount(), before + 1);
    EXPECT_EQ(recordWindowError("Ships", "Missing End()"), "In window 'Ships': Missing End()");
    EXPECT_EQ(lastWindowError(), "In window 'Ships': Missing End()");
    // A repeat leaves the last text as it was.
    EXPECT_EQ(recordWindowError("Designs", "Missing End()"), "");
    EXPECT_EQ(lastWindowError(), "In window 'Ships': Missing End()");
    // The newline is folded to a space before the message is compared with earlier ones, so the
    // one-line spelling that follows is a repeat and returns an empty string.
    EXPECT_EQ(recordWindowError("Ships", "two\nlines"), "In window 'Ships': two lines");
    EXPECT_EQ(recordWindowError("Ships", "two lines"), "");
    // Six calls, three of them new: Designs once, Ships with the missing End() and Ships with the
    // two lines.
    EXPECT_EQ(windowErrorCount(), before + 3);
}

TEST(WindowErrors, DearImGuiUsageErrorsGoThroughTheHooks) {
    HeadlessImGui imgui;
    installImGuiErrorHooks(ImGui::GetIO());
    ImGuiIO const& io = ImGui::GetIO();
    // Recovery stays on while its assert, tooltip and debug log are off, so a missing End() is
    // repaired and reported through the hook instead of stopping the test.
    EXPECT_TRUE(io.ConfigErrorRecovery);
    EXPECT_FALSE(io.ConfigErrorRecoveryEnableAssert);
    EXPECT_FALSE(io.ConfigErrorRecoveryEnableTooltip);
    EXPECT_FALSE(io.ConfigErrorRecoveryEnableDebugLog);
    EXPECT_FALSE(io.ConfigDebugHighlightIdConflicts);
    std::size_t const before = windowErrorCount();
    sdk::testing::LogSince const log;
    // The same mistake three frames running: logged and counted once.
    for (int frame = 0; frame < 3; ++frame) {
        // The window names here are used by no other test in this file. Had the same window and
        // message been recorded before, this would be a repeat and the count would not move.
        ImGui::NewFrame();
        ImGui::Begin("Unbalanced window of the hook test");
        // Begin() without End() is on purpose: EndFrame() finds the window still open, reports it
        // and closes it, which leaves the context fit for the next frame.
        ImGui::EndFrame();
    }
    EXPECT_EQ(windowErrorCount(), before + 1);
    // Only the start of the text is checked, because the wording after it is Dear ImGui's own.
    EXPECT_NE(lastWindowError().find("In window 'Unbalanced window of the hook test': "), std::string::npos)
        << lastWindowError();
    EXPECT_EQ(log.count("Dear ImGui: In window 'Unbalanced window of the hook test'"), 1U);

    // The same mistake in another window is that window's own first.
    ImGui::NewFrame();
    ImGui::Begin("Second unbalanced window of the hook test");
    ImGui::EndFrame();
    EXPECT_EQ(windowErrorCount(), before + 2);
    EXPECT_EQ(log.count("Dear ImGui: In window 'Second unbalanced window of the hook test'"), 1U);
}

TEST(ImGuiStyle, ScalesOurSizesAndSetsOurColours) {
    HeadlessImGui imgui;
    ImGui::GetStyle().Alpha = 0.5f;  // anything set before goes
    applyImGuiStyle(1.0f);
    // A reference to the context's own style, so the later applyImGuiStyle calls show through it
    // without fetching it again.
    ImGuiStyle const& style = ImGui::GetStyle();
    EXPECT_EQ(style.Alpha, 1.0f);
    EXPECT_EQ(style.FontSizeBase, 16.0f);
    EXPECT_EQ(style.WindowPadding.x, 12.0f);
    EXPECT_EQ(style.WindowPadding.y, 10.0f);
    EXPECT_EQ(style.ScrollbarSize, 12.0f);
    EXPECT_EQ(style.FontScaleDpi, 1.0f);
    EXPECT_EQ(style.Colors[ImGuiCol_CheckMark].x, 0.30f);
    EXPECT_EQ(style.Colors[ImGuiCol_WindowBg].w, 0.94f);
    // A colour of the dark style that we leave alone.
    ImGuiStyle dark;
    // Fills the local copy and leaves the context's style alone. Comparing with it, and not with a
    // number, keeps the check true if Dear ImGui changes its dark colours.
    ImGui::StyleColorsDark(&dark);
    EXPECT_EQ(style.Colors[ImGuiCol_DragDropTarget].x, dark.Colors[ImGuiCol_DragDropTarget].x);

    applyImGuiStyle(2.0f);
    // Sizes are the unscaled ones times the scale: 12 becomes 24 here, and the rounding of 6 and
    // spacing of 12 below stand for 3 and 6 at scale 1. Text grows through FontScaleDpi.
    EXPECT_EQ(style.WindowPadding.x, 24.0f);
    EXPECT_EQ(style.FrameRounding, 6.0f);
    EXPECT_EQ(style.ItemSpacing.y, 12.0f);
    EXPECT_EQ(style.FontScaleDpi, 2.0f);
    // Applied anew, not on top of the last scale.
    applyImGuiStyle(2.0f);
    // Scaling the already scaled style would give 48.
    EXPECT_EQ(style.WindowPadding.x, 24.0f);
}

TEST(UiFonts, ComeFromTheAssetsFolderElseFromTheBuiltInCopies) {
    HeadlessImGui imgui;
    test::TempFolder empty;
    FontSet const builtIn = loadUiFonts(empty.path());
    ASSERT_NE(builtIn.body, nullptr);
    ASSERT_NE(builtIn.medium, nullptr);
    ASSERT_NE(builtIn.button, nullptr);
    EXPECT_NE(builtIn.body, builtIn.medium);
    EXPECT_NE(builtIn.medium, builtIn.button);
    // These two stay null without font files of their own, so code that uses them has to check
    // first.
    EXPECT_EQ(builtIn.small, nullptr);
    EXPECT_EQ(builtIn.tiny, nullptr);
    EXPECT_FALSE(builtIn.classicPresent);
    // The extra fonts are never null here: they share the body and button fonts, so they are the
    // same pointers and not further copies.
    EXPECT_EQ(builtIn.extraA, builtIn.body);
    EXPECT_EQ(builtIn.extraB, builtIn.button);
    EXPECT_EQ(ImGui::GetIO().FontDefault, builtIn.body);
    EXPECT_EQ(std::string(builtIn.body->GetDebugName()), "NotoSans-Regular.ttf");

    // The repository's own assets folder holds the same three files.
    ImFont* const fromFile = loadUiFont(std::filesystem::path(VASTREL_TEST_DATA) / "../../assets", "NotoSans-Bold.ttf");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(std::string(fromFile->GetDebugName()), "NotoSans-Bold.ttf");
}

// Answers every name with an empty view, which loadUiFonts takes as no built-in copy.
std::string_view noBuiltinFiles(std::string_view) noexcept { return {}; }

TEST(UiFonts, WithNoneOnDiskAndNoneBuiltInAllThreeAreDearImGuisDefault) {
    HeadlessImGui imgui;
    test::TempFolder empty;
    sdk::testing::LogSince const log;
    FontSet const fonts = loadUiFonts(empty.path(), noBuiltinFiles);
    ASSERT_NE(fonts.body, nullptr);
    // rfind with position 0 can match only at the very start, so this is a prefix test; the name
    // may carry more after it.
    EXPECT_EQ(std::string(fonts.body->GetDebugName()).rfind("ProggyClean", 0), 0U) << fonts.body->GetDebugName();
    EXPECT_EQ(fonts.medium, fonts.body);
    EXPECT_EQ(fonts.button, fonts.body);
    EXPECT_EQ(fonts.extraA, fonts.body);
    EXPECT_EQ(fonts.extraB, fonts.body);
    EXPECT_EQ(ImGui::GetIO().FontDefault, fonts.body);
    // One line each for body, medium and button. The extra fonts reuse those and add no search of
    // their own.
    EXPECT_EQ(log.count("Font not found: "), 3U);
}

TEST(UiFonts, AFontFoundNowhereIsLoggedAndNone) {
    HeadlessImGui imgui;
    test::TempFolder folder;
    sdk::testing::LogSince const log;
    // A single font has no fallback: the caller gets null, where loadUiFonts would put Dear
    // ImGui's default in its place.
    EXPECT_EQ(loadUiFont(folder.path(), "NotoSans-Missing.ttf"), nullptr);
    // The folder passed in is the assets root; the loader looks in "fonts" beneath it and logs the
    // full path it tried.
    std::string const expected = "Font not found: " + (folder.path() / "fonts" / "NotoSans-Missing.ttf").string();
    EXPECT_EQ(log.count(expected), 1U);
}

}  // namespace
}  // namespace vastrel::client::classic
