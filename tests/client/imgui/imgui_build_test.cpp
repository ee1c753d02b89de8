// Dear ImGui as the client builds it: our settings reach both the library
// and its users, a failed check is logged and handed to the hook, and whole
// frames of the demo run through the SDL3 platform backend.
#include "client/imgui/assertions.h"
#include "core/log.h"

#include "support/video_start.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <string>
#include <vector>

namespace vastrel::client::imgui {
namespace {

std::vector<std::string> hookMessages;

TEST(ImGuiBuild, LibraryAndUsersAgreeOnTheLayout) {
    static_assert(sizeof(ImDrawIdx) == 4);
    ImGuiContext* const context = ImGui::CreateContext();
    EXPECT_TRUE(IMGUI_CHECKVERSION());
    EXPECT_STREQ(ImGui::GetVersion(), "1.92.2b");
    ImGui::DestroyContext(context);
}

TEST(ImGuiBuild, AFailedCheckIsLoggedAndHandedToTheHook) {
    AssertionHook const previous =
        setAssertionHook([](std::string_view message) { hookMessages.emplace_back(message); });
    hookMessages.clear();
    int evaluated = 0;
    IM_ASSERT(++evaluated == 2);
    IM_ASSERT(evaluated == 1);
    setAssertionHook(previous);

    EXPECT_EQ(evaluated, 1) << "the expression is evaluated once";
    ASSERT_EQ(hookMessages.size(), 1u);
    EXPECT_EQ(hookMessages[0].rfind("Dear ImGui check failed: ++evaluated == 2 (", 0), 0u) << hookMessages[0];
    std::vector<std::string> const lines = core::recentLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(hookMessages[0]), std::string::npos) << lines.back();
}

TEST(ImGuiBuild, DemoFramesRunThroughTheSdl3Backend) {
    ASSERT_TRUE(vastrel::test::startTestVideo()) << SDL_GetError();
    SDL_Window* const window = SDL_CreateWindow("imgui test", 640, 480, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // No renderer here: the textures Dear ImGui asks for are never made.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(window));
    for (int frame = 0; frame < 3; ++frame) {
        ImGui_ImplSDL3_NewFrame();
        ImGui::NewFrame();
        ImGui::ShowDemoWindow();
        ImGui::Render();
    }
    ImDrawData const* const drawn = ImGui::GetDrawData();
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(drawn->TotalVtxCount, 0);
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace vastrel::client::imgui
