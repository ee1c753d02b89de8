// The classic font set over the program's own fonts, on a Dear ImGui
// context without a window: the test installation's raster fonts (our own,
// written by the build under the classic names), each missing in turn, and
// a damaged medium font that only costs its own place.
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/painter.h"

#include "client/script/headless_imgui.h"
#include "media/media_index.h"
#include "media/raster_font.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

fs::path const kInstalledFonts = fs::path(VASTREL_TEST_INSTALLATION) / "Fonts";

// The names tell which file a font came from; a null font gives "none" in place of a crash.
std::string nameOf(ImFont const* font) { return font != nullptr ? font->GetDebugName() : "none"; }

// The folder as an installation with only the named files of the test
// installation's fonts.
fs::path installationWith(test::TempFolder const& folder, std::vector<std::string> const& files) {
    // Copies the files under "Fonts", the folder the loader looks in. The path returned belongs to
    // the caller's TempFolder, which must stay alive while it is used.
    for (std::string const& file : files) {
        folder.write(fs::path("Fonts") / file, test::readFile(kInstalledFonts / file));
    }
    return folder.path();
}

class ClassicFontSet : public ::testing::Test {
protected:
    // The order of the members matters: the Dear ImGui context exists before fonts are loaded into
    // it, and the empty folder before its path is read. With no assets there, defaults holds the
    // program's built-in fonts.
    ClassicFontSet() : defaults(loadUiFonts(noAssets.path())) {}

    script::test::HeadlessImGui imgui;
    test::TempFolder noAssets;
    FontSet defaults;
};

TEST_F(ClassicFontSet, TheInstallationsFontsTakeTheirPlaces) {
    ClassicFonts const fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
    EXPECT_TRUE(fonts.classicPresent);
    EXPECT_EQ(nameOf(fonts.body), "Vastrel Test Medium");
    EXPECT_EQ(fonts.medium, fonts.body);
    EXPECT_EQ(nameOf(fonts.small), "Vastrel Test Small");
    EXPECT_EQ(nameOf(fonts.button), "Vastrel Test Button");
    EXPECT_EQ(nameOf(fonts.tiny), "Vastrel Tiny");
    // No installed font takes these two places, so they keep the program's own even in a full
    // installation.
    EXPECT_EQ(fonts.extraA, defaults.body);
    EXPECT_EQ(fonts.extraB, defaults.button);
    // 13 high with 2 of leading.
    EXPECT_EQ(fonts.body->LegacySize, 11.0f);
}

TEST_F(ClassicFontSet, EachMissingFileLeavesTheProgramsFontInItsPlace) {
    struct Case {
        std::vector<std::string> files;
        bool classicPresent;
        char const* body;
        char const* small;
        char const* button;
    };
    // The rows show that the places do not all fall back alike. The medium font alone decides
    // classicPresent, and it also serves as the small font when FutSml.fon is missing; a small or
    // button font by itself fills only its own place.
    Case const cases[] = {
        {{}, false, "NotoSans-Regular.ttf", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
        {{"FutSml.fon"}, false, "NotoSans-Regular.ttf", "Vastrel Test Small", "NotoSans-Bold.ttf"},
        {{"FutMed.fon"}, true, "Vastrel Test Medium", "Vastrel Test Medium", "NotoSans-Bold.ttf"},
        {{"FCSTXBTN.FON"}, false, "NotoSans-Regular.ttf", "NotoSans-Regular.ttf", "Vastrel Test Button"},
    };
    for (Case const& c : cases) {
        // A new folder for each case, so that no file of an earlier row is found.
        test::TempFolder folder;
        SCOPED_TRACE(c.files.empty() ? "no font" : c.files.front());
        // Made just before the load, so that only this case's lines are counted.
        sdk::testing::LogSince const log;
        ClassicFonts const fonts = loadClassicFonts(defaults, MediaFiles(installationWith(folder, c.files)));
        EXPECT_EQ(fonts.classicPresent, c.classicPresent);
        EXPECT_EQ(nameOf(fonts.body), c.body);
        EXPECT_EQ(fonts.medium, c.classicPresent ? fonts.body : defaults.medium);
        EXPECT_EQ(nameOf(fonts.small), c.small);
        EXPECT_EQ(nameOf(fonts.button), c.button);
        EXPECT_EQ(nameOf(fonts.tiny), "Vastrel Tiny");
        // Three files are looked for, and each one missing is logged once: with one file present,
        // 3 - 1 = 2 lines.
        EXPECT_EQ(log.count("is not in the install; using Vastrel's own"), 3 - c.files.size());
        if (c.files.empty()) {
            EXPECT_EQ(log.count("Font Fonts/FutMed.fon is not in the install; using Vastrel's own"), 1U);
        }
    }
}

TEST_F(ClassicFontSet, ADamagedMediumFontIsLoggedAndOnlyItsPlaceFallsBack) {
    std::string const medium = test::readFile(kInstalledFonts / "FutMed.fon");
    test::TempFolder install;
    fs::path const installation = installationWith(install, {"FutSml.fon", "FCSTXBTN.FON"});
    // Cut inside its font resource.
    fs::path const damaged = install.write("Fonts/FutMed.fon", medium.substr(0, medium.size() - 200));
    std::string error;
    // The damaged file is loaded directly first, to learn the error text expected in the log
    // below. The check then holds whatever the wording is, and the log is watched only from after
    // this call.
    ASSERT_TRUE(loadFontFile(damaged, &error).empty());
    ASSERT_FALSE(error.empty());

    sdk::testing::LogSince const log;
    ClassicFonts const fonts = loadClassicFonts(defaults, MediaFiles(installation));
    // The file as the system names it (on Windows with backslashes only).
    EXPECT_EQ(log.count("Font " + fs::path(damaged).make_preferred().string() + ": " + error), 1U);
    // A medium font that is present but unreadable counts as absent, while the small and button
    // fonts beside it are still used.
    EXPECT_FALSE(fonts.classicPresent);
    EXPECT_EQ(fonts.body, defaults.body);
    EXPECT_EQ(nameOf(fonts.small), "Vastrel Test Small");
    EXPECT_EQ(nameOf(fonts.button), "Vastrel Test Button");

    // The program's font draws in its place.
    ImGui::NewFrame();
    ImGui::Begin("Status", nullptr, ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(fonts.body, 13);
    // A width above zero shows that the fallback can really be used for text and is more than a
    // pointer that is set.
    EXPECT_GT(ImGui::CalcTextSize("Turn 12").x, 0);
    ImGui::TextUnformatted("Turn 12");
    ImGui::PopFont();
    ImGui::End();
    ImGui::EndFrame();
}

TEST_F(ClassicFontSet, AClassicFontIsPushedAtItsScaledSize) {
    Painter painter;
    painter.scale = 3;
    painter.pixelsPerPoint = 1.5f;
    painter.textScale = 1.5f;
    ImGui::NewFrame();
    pushClassicFont(painter, defaults.button, 13);
    EXPECT_EQ(ImGui::GetFont(), defaults.button);
    // The scale in points is 3 / 1.5 = 2, and the text scale multiplies it: 13 * 2 * 1.5 = 39
    // pixels.
    EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 13 * 2 * 1.5f);
    ImGui::PopFont();
    ImGui::EndFrame();
}

}  // namespace
}  // namespace vastrel::client::classic
