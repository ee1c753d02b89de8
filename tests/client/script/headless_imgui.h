#pragma once
// A Dear ImGui context with no window and no renderer, current while the
// object lives: frames run as the client's do, and the font textures Dear
// ImGui asks for are never made.

#include <imgui.h>

namespace vastrel::client::script::test {

class HeadlessImGui {
public:
    HeadlessImGui() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60.0f;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context_); }
    HeadlessImGui(HeadlessImGui const&) = delete;
    HeadlessImGui& operator=(HeadlessImGui const&) = delete;

private:
    ImGuiContext* context_;
};

}  // namespace vastrel::client::script::test
