// A manual page of our own with every block kind, drawn by the document
// renderer in a real window: the picture is held against the stored one,
// and an input script clicks a link by its recorded item and the test reads
// the target the renderer returned. The page's window link names no window
// that can be opened, so it shows refused, in grey.
#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/classic/windows/learn/document_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "learn/document.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using DocumentScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

std::string pageText() {
    return vastrel::test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "learn-pages" / "every-block.md");
}

TEST_F(DocumentScene, AManualPageShowsEveryBlockAndAScriptClicksALink) {
    std::string const text = pageText();
    ASSERT_FALSE(text.empty());
    learn::Document const document = learn::parseDocument(text, "every-block.md", false);
    KitScene scene(*device);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);

    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "screenshot page\n"
        "click item \"link:planets#growth\"\n"
        "wait 3\n",
        "document.vsc", problems);
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    DocumentLinks links;
    std::vector<std::string> clicked;
    std::vector<std::string> const pictures = test::runScriptScene(
        *device, scene, runner, probe, "document_scene", 120, [&] {
            Painter const painter = scene.ui.painter();
            ImGui::SetNextWindowPos(painter.toScreen(40, 40));
            ImGui::SetNextWindowSize(ImVec2(600, 560));
            ImGui::Begin("Manual page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            if (std::optional<std::string> target = drawDocument(painter, document.blocks, links)) {
                clicked.push_back(*target);
            }
            ImGui::End();
        });
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"page"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"planets#growth"}));
}

}  // namespace
}  // namespace vastrel::client::classic
