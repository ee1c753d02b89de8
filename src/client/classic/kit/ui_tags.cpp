/*
 * Records the screen rectangles of drawn interface parts under text tags, in the frame's own list
 * and in the input scripts' recording. The tagArea overloads append a record through addTag and
 * then, when a scrollbar request for exactly that rectangle is pending, add the scrollbar's parts
 * under the new record's text. The helpers for items and windows work out a text and a rectangle
 * and hand both to tagArea. Those that read the window being drawn need a Dear ImGui window
 * between Begin and End.
 */
#include "client/classic/kit/ui_context.h"

#include "client/script/ui_items.h"

#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The order must match partMin and partMax of ScrollbarRequest, which tagScrollbarParts reads with
// the same index.
constexpr std::string_view kPartNames[4] = {"up", "down", "track", "thumb"};

// The window being drawn; none outside any window (Dear ImGui's own
// fallback window counts as none).
ImGuiWindow* drawnWindow() {
    ImGuiContext const* context = ImGui::GetCurrentContext();
    if (context == nullptr) return nullptr;
    ImGuiWindow* window = context->CurrentWindow;
    return window != nullptr && !window->IsFallbackWindow ? window : nullptr;
}

bool sameRect(ImVec2 aMin, ImVec2 aMax, ImVec2 bMin, ImVec2 bMax) {
    return aMin.x == bMin.x && aMin.y == bMin.y && aMax.x == bMax.x && aMax.y == bMax.y;
}

// A text for a new record: a spare one's room when there is one.
std::string takeText(std::vector<std::string>& spare) {
    if (spare.empty()) return {};
    std::string text = std::move(spare.back());
    spare.pop_back();
    text.clear();
    return text;
}

// One record in the frame's list and in the input scripts' recording, its
// text "{first}" or, with a second part, "{first}:{second}".
void addTag(UiContext& ui, std::string_view first, std::string_view const* second, ImVec2 min, ImVec2 max) {
    std::string text = takeText(ui.spareTagTexts);
    text.append(first);
    if (second != nullptr) text.append(1, ':').append(*second);
    // The recording takes the text first, because the next line moves it into the list.
    script::recordTag(text, min, max);
    ui.tags.push_back(TagRecord{std::move(text), min, max, drawnWindow(), false});
}

bool joinedEquals(std::string_view text, std::string_view first, std::string_view second) {
    // With "list" and "up" only the 7 characters "list:up" match, 4 + 1 + 2. The size test comes
    // first, which keeps text[first.size()] in range, and no joined string has to be built.
    return text.size() == first.size() + 1 + second.size() && text.starts_with(first) && text[first.size()] == ':' &&
           text.ends_with(second);
}

}  // namespace

void UiContext::tagArea(std::string_view text, ImVec2 min, ImVec2 max) {
    addTag(*this, text, nullptr, min, max);
    if (pendingScrollbar.pending && sameRect(pendingScrollbar.listMin, pendingScrollbar.listMax, min, max)) {
        // The first tag with the list's exact rectangle uses up the request; tags with another
        // rectangle leave it pending.
        pendingScrollbar.pending = false;
        tagScrollbarParts(tags.back().text, pendingScrollbar);
    }
}

void UiContext::tagArea(std::string_view kind, std::string_view name, ImVec2 min, ImVec2 max) {
    addTag(*this, kind, &name, min, max);
    if (pendingScrollbar.pending && sameRect(pendingScrollbar.listMin, pendingScrollbar.listMax, min, max)) {
        pendingScrollbar.pending = false;
        tagScrollbarParts(tags.back().text, pendingScrollbar);
    }
}

// Adds a record "{listTag}:{part}" for each part whose name the list does not hold yet, so a
// second call for the same list adds no duplicates.
void UiContext::tagScrollbarParts(std::string_view listTag, ScrollbarRequest const& parts) {
    // Copied first: the parts may be the pending request itself, and the
    // list tag may be a record's own text, which the list may move.
    ScrollbarRequest const rects = parts;
    std::string list = takeText(spareTagTexts);
    list.append(listTag);
    for (std::size_t part = 0; part < 4; ++part) {
        std::string_view const name = kPartNames[part];
        bool const tagged = std::any_of(tags.begin(), tags.end(),
                                        [&](TagRecord const& record) { return joinedEquals(record.text, list, name); });
        if (!tagged) addTag(*this, list, &name, rects.partMin[part], rects.partMax[part]);
    }
    // Hands the copy's buffer back for a later record to reuse.
    spareTagTexts.push_back(std::move(list));
}

void UiContext::tagLastItem(std::string_view kind, std::string_view name) {
    ImGuiWindow const* window = drawnWindow();
    if (window == nullptr) return;
    ImRect const item = ImGui::GetCurrentContext()->LastItemData.Rect;
    // Cuts the item to what shows, sideways by the inner clip rectangle and vertically by the
    // outer one: an item from y 90 to 120 in a window clipped at 110 is tagged from 90 to 110.
    ImVec2 const min(std::max(item.Min.x, window->InnerClipRect.Min.x), std::max(item.Min.y, window->ClipRect.Min.y));
    ImVec2 const max(std::min(item.Max.x, window->InnerClipRect.Max.x), std::min(item.Max.y, window->ClipRect.Max.y));
    // An item scrolled wholly out of view has no area left and gets no tag.
    if (!(max.x > min.x && max.y > min.y)) return;
    tagArea(kind, name, min, max);
}

void UiContext::tagLastItemAs(std::string_view text) {
    // The index is taken beforehand because tagArea may append scrollbar parts after this record,
    // and tags.back() would then be one of those.
    std::size_t const own = tags.size();
    tagArea(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    tags[own].mark = true;
}

void UiContext::tagWindowItem(std::string_view name, bool selected) {
    if (!tagging) return;
    tagArea(screenSlug(currentScreen), name, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (selected) selectedTags.push_back(tags.back().text);
}

void UiContext::tagWindow(ImVec2 min, ImVec2 max) {
    // While windowTagged stays set, further calls change neither the tag nor windowId.
    if (!tagging || windowTagged) return;
    windowTagged = true;
    ImGuiWindow const* window = drawnWindow();
    windowId = window != nullptr ? window->ID : 0;
    tagArea("window", screenSlug(currentScreen), min, max);
}

// Notes the full rectangle of the window being drawn, title bar included: a position of 100, 50
// and a size of 400, 200 end at 500, 250.
void UiContext::coverWindow() {
    ImGuiWindow const* window = drawnWindow();
    if (window == nullptr) return;
    ImVec2 const end(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
    coveredRects.push_back(CoveredRect{window->Pos, end});
}

void UiContext::openScreen(ScreenId id, ScreenArgs args) {
    // Without an opener the request is dropped together with its arguments.
    if (!opener) return;
    ScreenArgs taken = std::move(args);
    opener(id, std::move(taken));
}

}  // namespace vastrel::client::classic
