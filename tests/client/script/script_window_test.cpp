// An input script played on a Dear ImGui frame in a real window: its events
// go through the windowing library's events and Dear ImGui's SDL3 backend,
// as the frame loop sends them, and the buttons it clicks are found by the
// labels the item hook recorded. The run is recorded as it plays.
#include "client/script/input_recorder.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"

#include "test_probe.h"

#include "support/video_start.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cfloat>
#include <string>
#include <vector>

namespace vastrel::client::script {
namespace {

using test::TestProbe;

class ScriptWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vastrel::test::startTestVideo()) << SDL_GetError();
        window_ = SDL_CreateWindow("script test", 640, 480, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        // No renderer here: the textures Dear ImGui asks for are never made.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(window_));
        setItemRecording(true);
        probe.gameRunning = true;
    }
    void TearDown() override {
        setItemRecording(false);
        if (context_ != nullptr) {
            ImGui_ImplSDL3_Shutdown();
            ImGui::DestroyContext(context_);
        }
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Plays the script to its end as the frame loop does: the runner's
    // events through the windowing library's events to Dear ImGui (and the
    // recorder), then a frame with an End Turn button that ends the turn.
    void play(ScriptRunner& runner, InputRecorder& recorder) {
        SDL_WindowID const id = SDL_GetWindowID(window_);
        ImVec2 mouse(-FLT_MAX, -FLT_MAX);
        double time = 0;
        for (int frame = 0; frame < 300 && !runner.finished() && !runner.failed(); ++frame) {
            recorder.recordFrame(probe, time);
            ScriptFrame const work = runner.step(probe);
            screenshots.insert(screenshots.end(), work.screenshots.begin(), work.screenshots.end());
            std::vector<std::uint8_t> outcomes;
            for (ScriptEvent const& event : work.events) {
                SDL_Event const sdl = toSdlEvent(event, id);
                recorder.recordEvent(sdl, probe, time);
                ImGui_ImplSDL3_ProcessEvent(&sdl);
                outcomes.push_back(0);
                if (isPointerKind(event.kind)) mouse = ImVec2(event.x, event.y);
            }
            runner.afterEvents(outcomes);
            time += 1.0 / 60.0;
            ImGui_ImplSDL3_NewFrame();
            ImGuiIO& io = ImGui::GetIO();
            io.DeltaTime = 1.0f / 60.0f;
            // The script's pointer, not the screen's.
            io.AddMousePosEvent(mouse.x, mouse.y);
            ImGui::NewFrame();
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            ImGui::SetNextWindowSize(ImVec2(300, 200));
            ImGui::Begin("Main");
            ImGui::Button("Research");
            if (ImGui::Button("End Turn##main")) {
                ++probe.state.turn;
                ++clicks;
            }
            ImGui::End();
            beginItemFrame();
            ImGui::Render();
        }
    }

    static ScriptRunner make(std::string_view text) {
        std::vector<learn::Problem> problems;
        std::optional<InputScript> script = parseInputScript(text, "window.vsc", problems);
        EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
        return ScriptRunner(script.value_or(InputScript{}), "pictures");
    }

    TestProbe probe;
    int clicks = 0;
    std::vector<std::filesystem::path> screenshots;

private:
    SDL_Window* window_ = nullptr;
    ImGuiContext* context_ = nullptr;
};

TEST_F(ScriptWindow, AScriptClicksAButtonByItsLabelWaitsChecksAndPasses) {
    ScriptRunner runner = make(
        "expect screen game\n"
        "click item \"End Turn\"\n"
        "wait 2\n"
        "wait-until turn = 2 within 10\n"
        "expect { turns_passed = 1 }\n");
    InputRecorder recorder("recorded.vsc", {"--quick-start"});
    play(runner, recorder);
    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.state.turn, 2);
    EXPECT_TRUE(screenshots.empty());

    std::vector<learn::Problem> problems;
    std::optional<InputScript> const recorded = parseInputScript(recorder.text(), "recorded.vsc", problems);
    ASSERT_TRUE(recorded.has_value()) << (problems.empty() ? "" : problems[0].text()) << "\n" << recorder.text();
    EXPECT_EQ(recorded->options, std::vector<std::string>{"--quick-start"});
    ASSERT_EQ(recorded->steps.size(), 2u) << recorder.text();
    EXPECT_EQ(recorded->steps[0].source, "click item \"End Turn##main\"");
    EXPECT_EQ(recorded->steps[1].source, "wait-turn 2");
}

TEST_F(ScriptWindow, AMissingTargetFailsWithAPicture) {
    ScriptRunner runner = make("click item Research\nclick item \"Start Game\"\n");
    InputRecorder recorder("recorded.vsc", {});
    play(runner, recorder);
    ASSERT_TRUE(runner.failed());
    EXPECT_EQ(runner.failurePicture(), std::filesystem::path("pictures") / "window-failure.png");
    EXPECT_EQ(screenshots, std::vector<std::filesystem::path>{runner.failurePicture()});
    EXPECT_EQ(runner.failureText().rfind("line 2: click item \"Start Game\": no item \"Start Game\" is on screen", 0),
              0u)
        << runner.failureText();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace vastrel::client::script
