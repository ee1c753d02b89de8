#include "client/script/ui_items.h"

#include "client/imgui/item_hooks.h"

#include <imgui_internal.h>

#include <algorithm>
#include <utility>

namespace vastrel::client::script {
namespace {

struct Registry {
    bool on = false;
    std::string scope;
    std::vector<UiItem> items;  // of the frame being built
    std::vector<ImGuiWindow const*> itemWindows;  // the window each item was drawn in, or none
    std::vector<UiItem> tags;
    std::vector<UiItem> lastItems;  // of the last complete frame
    std::vector<UiItem> lastTags;
    std::vector<ImGuiWindow const*> lastItemWindows;
    // Dear ImGui reports an item's rectangle first and its label after; an
    // item that gets no label is never recorded.
    ImGuiID pendingId = 0;
    Rect pendingRect;
    std::uint32_t pendingFlags = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// The window items are being drawn in; none for Dear ImGui's implicit
// window, which code outside every window of its own draws into and which
// is hidden as the frame ends when nothing wrote to it.
ImGuiWindow const* drawingWindow(ImGuiContext const& context) {
    ImGuiWindow const* window = context.CurrentWindow;
    if (window == nullptr || window->IsFallbackWindow) return nullptr;
    return window;
}

// The windows in front-to-back order of the last EndFrame, which sorts
// g.Windows so that children follow their parents: the first under the
// point that takes the mouse is the one a click there reaches, as Dear
// ImGui's own hover search does.
ImGuiWindow const* windowAt(ImGuiContext const& context, ImVec2 point) {
    for (int i = context.Windows.Size - 1; i >= 0; --i) {
        ImGuiWindow const* window = context.Windows[i];
        if (!window->Active || window->Hidden) continue;
        if ((window->Flags & ImGuiWindowFlags_NoMouseInputs) != 0) continue;
        if (!window->OuterRectClipped.Contains(point)) continue;
        if (window->HitTestHoleSize.x != 0) {
            ImVec2 const hole(window->Pos.x + window->HitTestHoleOffset.x, window->Pos.y + window->HitTestHoleOffset.y);
            ImVec2 const size(window->HitTestHoleSize.x, window->HitTestHoleSize.y);
            if (ImRect(hole, ImVec2(hole.x + size.x, hole.y + size.y)).Contains(point)) continue;
        }
        return window;
    }
    return nullptr;
}

Rect clipped(ImRect const& rect, ImRect const& clip) {
    return Rect{std::max(rect.Min.x, clip.Min.x), std::max(rect.Min.y, clip.Min.y), std::min(rect.Max.x, clip.Max.x),
                std::min(rect.Max.y, clip.Max.y)};
}

void itemAdded(ImGuiContext& context, ImGuiID id, ImRect const& rect, ImGuiLastItemData const* data) {
    Registry& r = registry();
    r.pendingId = 0;
    ImGuiWindow const* window = context.CurrentWindow;
    // A window registers itself too; windows are not items a script clicks.
    if (window == nullptr || id == 0 || (data == nullptr && id == window->ID)) return;
    Rect const visible = clipped(rect, window->ClipRect);
    if (visible.empty()) return;
    r.pendingId = id;
    r.pendingRect = visible;
    r.pendingFlags = (context.CurrentItemFlags & ImGuiItemFlags_Disabled) != 0 ? kUiItemDisabled : 0;
}

void itemLabelled(ImGuiContext& context, ImGuiID id, char const* label, int) {
    Registry& r = registry();
    if (r.pendingId == 0 || r.pendingId != id) return;
    r.pendingId = 0;
    if (label == nullptr || *label == '\0') return;
    r.items.push_back(UiItem{label, r.scope, r.pendingRect, r.pendingFlags});
    r.itemWindows.push_back(drawingWindow(context));
}

constexpr imgui::ItemReceiver kReceiver{itemAdded, itemLabelled};

}  // namespace

bool itemCalled(UiItem const& item, std::string_view text) noexcept {
    if (item.text == text) return true;
    return !text.empty() && std::string_view(item.text).substr(0, item.text.find("##")) == text;
}

void setItemRecording(bool on) {
    Registry& r = registry();
    r.on = on;
    imgui::setItemReceiver(on ? &kReceiver : nullptr);
    if (ImGuiContext* context = ImGui::GetCurrentContext()) context->TestEngineHookItems = on;
    if (!on) {
        r.items.clear();
        r.itemWindows.clear();
        r.tags.clear();
        r.lastItems.clear();
        r.lastItemWindows.clear();
        r.lastTags.clear();
        r.pendingId = 0;
    }
}

bool itemRecordingOn() noexcept { return registry().on; }

void recordLastItem(std::string_view text) {
    Registry& r = registry();
    if (!r.on) return;
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || context->CurrentWindow == nullptr) return;
    Rect const visible = clipped(context->LastItemData.Rect, context->CurrentWindow->ClipRect);
    if (visible.empty()) return;
    std::uint32_t const flags = (context->LastItemData.ItemFlags & ImGuiItemFlags_Disabled) != 0 ? kUiItemDisabled : 0;
    r.items.push_back(UiItem{std::string(text), r.scope, visible, flags});
    r.itemWindows.push_back(drawingWindow(*context));
}

void recordItem(std::string_view text, ImVec2 min, ImVec2 max, std::uint32_t flags) {
    Registry& r = registry();
    if (!r.on) return;
    r.items.push_back(UiItem{std::string(text), r.scope, Rect{min.x, min.y, max.x, max.y}, flags});
    ImGuiContext const* context = ImGui::GetCurrentContext();
    r.itemWindows.push_back(context != nullptr ? drawingWindow(*context) : nullptr);
}

void recordTag(std::string_view text, ImVec2 min, ImVec2 max) { recordTag(text, min, max, false, false); }

void recordTag(std::string_view text, ImVec2 min, ImVec2 max, bool doesNotFit, bool cut) {
    Registry& r = registry();
    if (!r.on) return;
    std::uint32_t const flags = (doesNotFit ? kTagDoesNotFit : 0) | (cut ? kTagCut : 0);
    r.tags.push_back(UiItem{std::string(text), r.scope, Rect{min.x, min.y, max.x, max.y}, flags});
}

void beginItemFrame() {
    Registry& r = registry();
    if (ImGuiContext* context = ImGui::GetCurrentContext()) context->TestEngineHookItems = r.on;
    if (!r.on) return;
    // The lists swap so that their storage is reused frame after frame.
    std::swap(r.lastItems, r.items);
    std::swap(r.lastItemWindows, r.itemWindows);
    std::swap(r.lastTags, r.tags);
    r.items.clear();
    r.itemWindows.clear();
    r.tags.clear();
    r.pendingId = 0;
}

std::vector<UiItem> const& recordedItems() noexcept { return registry().lastItems; }

void markCoveredItems() {
    Registry& r = registry();
    ImGuiContext const* context = ImGui::GetCurrentContext();
    if (!r.on || context == nullptr) return;
    for (std::size_t i = 0; i < r.lastItems.size() && i < r.lastItemWindows.size(); ++i) {
        ImGuiWindow const* own = r.lastItemWindows[i];
        if (own == nullptr) continue;
        Rect const& rect = r.lastItems[i].rect;
        ImGuiWindow const* front = windowAt(*context, ImVec2((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        // A child window, a table's columns or a list's scrolling region
        // belong to the window they were drawn in.
        if (front != nullptr && front->RootWindow != own->RootWindow) r.lastItems[i].flags |= kUiItemCovered;
    }
}

std::vector<UiItem> const& recordedTags() noexcept { return registry().lastTags; }

UiScope::UiScope(std::string_view name) : active_(registry().on) {
    if (!active_) return;
    Registry& r = registry();
    previous_ = std::exchange(r.scope, std::string(name));
}

UiScope::~UiScope() {
    if (active_) registry().scope = std::move(previous_);
}

}  // namespace vastrel::client::script
