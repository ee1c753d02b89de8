// The items Dear ImGui reports as it builds each frame, handed to the
// receiver of item_hooks.h when one is installed (input scripts install
// theirs while they record the interface).
#include "client/imgui/item_hooks.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace vastrel::client::imgui {
namespace {

ItemReceiver const* receiver = nullptr;

}  // namespace

void setItemReceiver(ItemReceiver const* next) noexcept { receiver = next; }

}  // namespace vastrel::client::imgui

using vastrel::client::imgui::receiver;

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* context, ImGuiID id, ImRect const& rect, ImGuiLastItemData const* data) {
    if (receiver != nullptr && context != nullptr) receiver->itemAdded(*context, id, rect, data);
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* context, ImGuiID id, char const* label, ImGuiItemStatusFlags flags) {
    if (receiver != nullptr && context != nullptr) receiver->itemLabelled(*context, id, label, flags);
}

void ImGuiTestEngineHook_Log(ImGuiContext*, char const*, ...) {}

char const* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }
