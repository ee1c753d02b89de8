/*
 * Drives a settings page without a window: the page's draw callback runs inside one full-screen
 * Dear ImGui window, input is queued as events before a frame, and results are read from the
 * recorded UI items. A page must be drawn once before its items can be found or clicked. Settings,
 * key bindings and repeated keys outlive the driver, so it resets them at both ends of its life.
 */
#include "client/settings_page_driver.h"

#include "client/input/key_events.h"
#include "client/input/mod_keys.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace vastrel::client::test {

PageDriver::PageDriver() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // With no ini file, Dear ImGui neither loads nor saves window state, so one run can't shape
    // the next.
    io.IniFilename = nullptr;
    // Tall enough that the whole key table is on screen.
    io.DisplaySize = ImVec2(1000, 2600);
    io.DeltaTime = 1.0f / 60.0f;
    // No renderer: the font textures Dear ImGui asks for are never made.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    userDir_.emplace("VASTREL_USER_DIR", core::pathToUtf8(folder_.path() / "user"));
    settings() = Settings{};
    setModKeyBindings({});
    clearRepeatedKeys();
    script::setItemRecording(true);
}

PageDriver::~PageDriver() {
    script::setItemRecording(false);
    ImGui::DestroyContext(context_);
    settings() = Settings{};
    setModKeyBindings({});
    clearRepeatedKeys();
}

void PageDriver::frame(Draw const& draw) {
    clearRepeatedKeys();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Page", nullptr, ImGuiWindowFlags_NoDecoration);
    draw();
    ImGui::End();
    ImGui::Render();
    script::beginItemFrame();
}

std::optional<script::UiItem> PageDriver::item(std::string_view text) const {
    for (script::UiItem const& found : script::recordedItems()) {
        if (script::itemCalled(found, text)) return found;
    }
    return std::nullopt;
}

bool PageDriver::click(std::string_view text, Draw const& draw) {
    // A copy, since the frames drawn by the click record items anew.
    std::optional<script::UiItem> const target = item(text);
    if (!target) {
        ADD_FAILURE() << "no item " << text;
        return false;
    }
    click(*target, draw);
    return true;
}

// An empty `after` counts from the start; otherwise counting begins behind the first item so
// called. The order of the two tests keeps that item itself out: for Add, Keys, Add with `after`
// Keys, only the second Add is returned. If `after` was not drawn, the result is empty.
std::vector<script::UiItem> PageDriver::items(std::string_view text, std::string_view after) const {
    std::vector<script::UiItem> found;
    bool counting = after.empty();
    for (script::UiItem const& drawn : script::recordedItems()) {
        if (counting && script::itemCalled(drawn, text)) found.push_back(drawn);
        if (!counting && script::itemCalled(drawn, after)) counting = true;
    }
    return found;
}

void PageDriver::click(script::UiItem const& target, Draw const& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent((target.rect.left + target.rect.right) / 2, (target.rect.top + target.rect.bottom) / 2);
    frame(draw);
    io.AddMouseButtonEvent(0, true);
    frame(draw);
    io.AddMouseButtonEvent(0, false);
    frame(draw);
    // What the click did shows in the frame after (a popup opened at the
    // release is only placed then).
    frame(draw);
}

void PageDriver::holdOnly(Held held, Draw const& draw) {
    holdModifiers(held);
    frame(draw);
}

void PageDriver::releaseAll(Draw const& draw) {
    holdModifiers({});
    frame(draw);
}

// The modifiers go down a frame before the key, so the page sees them held when the key arrives.
// The key's release has no frame of its own: it shares the one drawn by releaseAll.
void PageDriver::press(ImGuiKey key, Held held, Draw const& draw) {
    holdOnly(held, draw);
    ImGui::GetIO().AddKeyEvent(key, true);
    frame(draw);
    ImGui::GetIO().AddKeyEvent(key, false);
    releaseAll(draw);
}

std::filesystem::path PageDriver::settingsFile() const { return settingsPath(); }

}  // namespace vastrel::client::test
