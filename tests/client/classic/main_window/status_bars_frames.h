#pragma once
// Frames of the network and play-by-e-mail bars on a Dear ImGui context
// without a window, with the mouse and keys a player uses on them: what
// each frame recorded for scripts, the kit's sounds asked for, and clicks
// on recorded items.

#include "client/classic/classic_imgui_context.h"
#include "client/classic/item_clicks.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/net_status.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

class StatusBarsFrames {
public:
    StatusBarsFrames() : context_(classicContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        script::setItemRecording(true);
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
    }
    ~StatusBarsFrames() {
        setKitSoundListener({});
        script::setItemRecording(false);
        ImGui::DestroyContext(context_);
    }
    StatusBarsFrames(StatusBarsFrames const&) = delete;
    StatusBarsFrames& operator=(StatusBarsFrames const&) = delete;

    // One frame of both bars; the texts of the items it recorded.
    std::vector<std::string> frame() {
        ImGui::NewFrame();
        drawNetStatus(ui, bars);
        drawPbemStatus(ui);
        ImGui::Render();
        script::beginItemFrame();
        std::vector<std::string> texts;
        for (script::UiItem const& item : script::recordedItems()) texts.push_back(item.text);
        return texts;
    }

    [[nodiscard]] static bool has(std::vector<std::string> const& texts, std::string_view text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    [[nodiscard]] static bool windowDrawn(char const* name) {
        ImGuiWindow const* const window = ImGui::FindWindowByName(name);
        return window != nullptr && window->Active;
    }

    // A click on the item of that text that the last frame recorded.
    void click(std::string_view text) {
        std::optional<ImVec2> const centre = recordedItemCentre(text);
        ASSERT_TRUE(centre) << "no item " << text;
        clickOver(*centre, [this] { (void)frame(); });
    }

    // Enter in the focused field, down and up in frames of their own.
    void pressEnter() {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(ImGuiKey_Enter, true);
        (void)frame();
        io.AddKeyEvent(ImGuiKey_Enter, false);
        (void)frame();
    }

    UiContext ui;
    StatusBarsState bars;
    std::vector<std::string> sounds;

private:
    ImGuiContext* context_;
};

}  // namespace vastrel::client::classic::testing
