#pragma once
// Where Dear ImGui's test-engine hooks send the items it reports while it
// builds a frame. Dear ImGui calls the hooks only for a context whose
// TestEngineHookItems is set, and the hooks forward only while a receiver is
// installed, so a run that records nothing pays one test per item.

#include <imgui.h>

struct ImRect;
struct ImGuiLastItemData;

namespace vastrel::client::imgui {

struct ItemReceiver {
    // An item with its rectangle; `data` is null for the items Dear ImGui
    // registers outside the ordinary item path (windows, some buttons).
    void (*itemAdded)(ImGuiContext& context, ImGuiID id, ImRect const& rect, ImGuiLastItemData const* data);
    // The label and the status (ImGuiItemStatusFlags) of the item just added.
    void (*itemLabelled)(ImGuiContext& context, ImGuiID id, char const* label, int statusFlags);
};

// Replaces the receiver (nullptr: none). Main thread only, as Dear ImGui is.
void setItemReceiver(ItemReceiver const* receiver) noexcept;

}  // namespace vastrel::client::imgui
