// The asset files the client carries: lookups by exact path and by prefix,
// the fonts carried byte for byte from assets/fonts/ (and usable as fonts),
// and the table in the byte order of its paths.
#include "client/app/builtin_assets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

using Paths = std::vector<std::string_view>;

// The ".." parts stay in the path; learningFilesOnDisk strips this same prefix again, so both
// sides must be built from kAssets.
fs::path const kAssets = fs::path(VASTREL_TEST_DATA) / ".." / ".." / "assets";

// Keep these in byte order: the tests compare them with the table position by position, and the
// width checks rely on bold being first and regular last.
constexpr std::string_view kFonts[] = {
    "assets/fonts/NotoSans-Bold.ttf",
    "assets/fonts/NotoSans-Medium.ttf",
    "assets/fonts/NotoSans-Regular.ttf",
};

// Binary mode keeps line-end bytes unchanged. A file that can't be opened gives an empty string.
std::string fileBytes(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The learning files in the repository, as the table names them.
std::vector<std::string> learningFilesOnDisk() {
    std::vector<std::string> paths;
    fs::path const learn = kAssets / "learn";
    // Without the folder the list is empty, which then requires the table to list nothing under
    // "assets/learn/".
    if (!fs::exists(learn)) return paths;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(learn)) {
        if (entry.is_regular_file()) {
            // generic_string gives forward slashes on every platform, as the table's paths have.
            paths.push_back("assets/" + entry.path().lexically_relative(kAssets).generic_string());
        }
    }
    // Directory iteration has no fixed order, so the paths are sorted to match the table's.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(BuiltinAssets, AFileIsFoundOnlyByItsExactPath) {
    struct Case {
        std::string_view path;
        bool found;
    };
    for (Case const& c : {Case{"assets/fonts/NotoSans-Bold.ttf", true}, Case{"assets/fonts/notosans-bold.ttf", false},
                          Case{"fonts/NotoSans-Bold.ttf", false}, Case{"assets/fonts/NotoSans-Bold.tt", false},
                          Case{"assets/fonts/NotoSans-Bold.ttf ", false}, Case{"assets/fonts/", false},
                          Case{"", false}, Case{"assets/fonts/copyright", false}}) {
        // An empty view means not found. The misses cover other case, a missing "assets/", one
        // character short, a trailing blank and a bare folder.
        EXPECT_EQ(!findBuiltinAsset(c.path).empty(), c.found) << c.path;
    }
}

TEST(BuiltinAssets, PrefixesListTheirPathsInTableOrder) {
    EXPECT_EQ(listBuiltinAssets("assets/fonts/"), Paths(std::begin(kFonts), std::end(kFonts)));
    EXPECT_EQ(listBuiltinAssets("assets/fonts/NotoSans-Regular.ttf"), Paths{"assets/fonts/NotoSans-Regular.ttf"});
    // A prefix is compared as plain text: a whole path lists itself, but one more slash matches
    // nothing.
    EXPECT_EQ(listBuiltinAssets("assets/fonts/NotoSans-Regular.ttf/"), Paths{});
    EXPECT_EQ(listBuiltinAssets(std::string(300, 'a')), Paths{});
    EXPECT_EQ(listBuiltinAssets("Assets/"), Paths{});

    std::vector<std::string> const learning = learningFilesOnDisk();
    EXPECT_EQ(listBuiltinAssets("assets/learn/"), Paths(learning.begin(), learning.end()));

    // Everything: the fonts, then the learning files, in byte order.
    Paths const all = listBuiltinAssets("");
    // These size checks must stop the test on failure: std::equal below reads as many entries of
    // all as there are fonts, and the loop indexes builtinAssets() by the positions of all.
    ASSERT_EQ(all.size(), builtinAssets().size());
    ASSERT_EQ(all.size(), std::size(kFonts) + learning.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_TRUE(std::equal(std::begin(kFonts), std::end(kFonts), all.begin()));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], builtinAssets()[i].path);
}

TEST(BuiltinAssets, FontsAreCarriedByteForByte) {
    for (std::string_view const path : kFonts) {
        std::string_view const carried = findBuiltinAsset(path);
        // substr(7) drops "assets/", which kAssets already ends in.
        std::string const onDisk = fileBytes(kAssets / path.substr(7));
        // Without this floor, a font missing both on disk and in the table would compare equal as
        // two empty strings.
        ASSERT_GT(onDisk.size(), 100000u) << path;
        EXPECT_TRUE(carried == onDisk) << path << ": " << carried.size() << " bytes carried, " << onDisk.size()
                                       << " in the repository";
        // A font holds zero bytes and bytes from 0x80 up, so this shows that the carried length
        // doesn't stop at the first zero.
        EXPECT_NE(carried.find('\0'), std::string_view::npos) << path;
        EXPECT_TRUE(std::any_of(carried.begin(), carried.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            << path;
    }
}

TEST(BuiltinAssets, FontsLoadIntoDearImGui) {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(640, 480);
    // With this flag Dear ImGui bakes glyphs on demand, so NewFrame needs no atlas built
    // beforehand and no renderer is involved.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    std::vector<ImFont*> fonts;
    for (std::string_view const path : kFonts) {
        std::string_view const bytes = findBuiltinAsset(path);
        ImFontConfig config;
        // The table's bytes stay where they are for the whole run.
        config.FontDataOwnedByAtlas = false;
        fonts.push_back(io.Fonts->AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                                       16, &config));
        EXPECT_NE(fonts.back(), nullptr) << path;
    }
    ImGui::NewFrame();
    std::vector<float> widths;
    for (ImFont* font : fonts) {
        // A font that failed to load is skipped here, and the count of widths below then fails
        // instead of a wrong index being read.
        if (font == nullptr) continue;
        // Fonts can be pushed only inside a frame, hence the NewFrame before the loop. The widths
        // come out in the order of kFonts: 0 is bold, 2 is regular.
        ImGui::PushFont(font, 16);
        widths.push_back(ImGui::CalcTextSize("Vastrel").x);
        ImGui::PopFont();
    }
    ImGui::EndFrame();
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_GT(widths[2], 30) << "the regular font's glyphs have their widths";
    EXPECT_GT(widths[0], widths[2]) << "bold is wider than regular";
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace vastrel::client
