// The texts held beside a stored picture: read back from the frame's glyphs
// with their spaces, grouped by window, and a changed word, a missing line
// or a missing file fails even where the picture would pass.
#include "stored_texts.h"

#include "client/script/headless_imgui.h"
#include "support/this_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vastrel::gfx::test {
namespace {

// One frame: a window "Research" with a label and its figure, a window
// titled "Notes" (its identifier an address, as some windows' are) in front
// of it with one line of `note`.
void drawFrame(char const* note) {
    ImGui::GetIO().DisplaySize = ImVec2(640, 480);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(320, 200));
    ImGui::Begin("Research", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::GetWindowDrawList()->AddText(ImVec2(10, 10), IM_COL32(255, 255, 255, 255), "Research Points Available");
    ImGui::GetWindowDrawList()->AddText(ImVec2(10, 40), IM_COL32(255, 255, 0, 255), "3674");
    // Outside the window: clipped away, never seen.
    ImGui::GetWindowDrawList()->AddText(ImVec2(400, 300), IM_COL32(255, 255, 255, 255), "Hidden");
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(340, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Notes###notes0x5581", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(note);
    ImGui::End();
    ImGui::Render();
}

std::string const kStored = "client/gfx/stored_texts_sample.png";

// A run that stores the texts of every window test leaves this test's
// sample as it is: it draws wrong words on purpose.
class StoredTexts : public ::testing::Test {
protected:
    StoredTexts() {
        if (char const* const store = std::getenv("VASTREL_STORE_TEXTS")) storing_ = store;
        vastrel::test::setVariable("VASTREL_STORE_TEXTS", std::nullopt);
    }
    ~StoredTexts() override {
        if (!storing_.empty()) vastrel::test::setVariable("VASTREL_STORE_TEXTS", storing_);
    }

    client::script::test::HeadlessImGui imgui;
    std::filesystem::path const written = std::filesystem::absolute("stored_texts_sample.png");

private:
    std::string storing_;
};

TEST_F(StoredTexts, AreReadWithTheirSpacesByWindowAndOnlyWhereSeen) {
    drawFrame("Two  spaces");
    std::optional<std::string> const texts = drawnTexts();
    ASSERT_TRUE(texts);
    // The default font's ink starts a pixel right of the pen and two or
    // three below it; the Notes window's text at its padding of 8.
    EXPECT_EQ(*texts, "[Research]\n"
                      "11,12 Research Points Available\n"
                      "11,43 3674\n"
                      "[Notes]\n"
                      "348,11 Two  spaces\n");
}

TEST_F(StoredTexts, AChangedWordFailsWhereTheSameTextsPass) {
    drawFrame("Two  spaces");
    expectStoredTexts(written, kStored);
    EXPECT_TRUE(std::filesystem::exists(textsBeside(written)));

    drawFrame("Two  spares");
    EXPECT_NONFATAL_FAILURE(expectStoredTexts(written, kStored),
                            "at line 5:\n  stored: 348,11 Two  spaces\n  drawn:  348,11 Two  spares");
    drawFrame("");
    EXPECT_NONFATAL_FAILURE(expectStoredTexts(written, kStored), "drawn:  (no line)");
}

// A helper notes the captured frame's texts; a frame drawn after it (or
// the context ended) does not change what the picture is held with, once.
TEST_F(StoredTexts, NotedTextsAreHeldInPlaceOfALaterFrameOnce) {
    drawFrame("Two  spaces");
    noteCapturedTexts();
    drawFrame("Two  spares");
    expectStoredTexts(written, kStored);
    EXPECT_NONFATAL_FAILURE(expectStoredTexts(written, kStored), "drawn:  348,11 Two  spares");
}

TEST_F(StoredTexts, AMaskReplacesWhatItMatchesWhileItLives) {
    drawFrame("Port 40613");  // the P's ink a pixel right of the pen
    {
        TextsMask const port("Port [0-9]+", "Port (port)");
        EXPECT_EQ(drawnTexts().value_or(""), "[Research]\n"
                                             "11,12 Research Points Available\n"
                                             "11,43 3674\n"
                                             "[Notes]\n"
                                             "349,11 Port (port)\n");
    }
    EXPECT_NE(drawnTexts().value_or("").find("Port 40613"), std::string::npos);
}

TEST_F(StoredTexts, AMissingStoredFileFails) {
    drawFrame("Two  spaces");
    EXPECT_FATAL_FAILURE(expectStoredTexts(std::filesystem::absolute("no_such.png"), "client/gfx/no_such.png"),
                         "no_such.texts\" cannot be read");
}

TEST(StoredTextsWithoutImGui, AreNotCheckedWhereNoFrameWasRendered) {
    EXPECT_FALSE(drawnTexts());
    client::script::test::HeadlessImGui imgui;
    EXPECT_FALSE(drawnTexts()) << "no frame rendered yet";
}

TEST(StoredTextsNames, AreThePicturesWithTextsForPng) {
    EXPECT_EQ(textsBeside("a/b/combat_phase1.png"), std::filesystem::path("a/b/combat_phase1.texts"));
}

}  // namespace
}  // namespace vastrel::gfx::test
