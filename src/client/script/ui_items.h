#pragma once
// The UI item registry: what the interface drew during a frame, by label and
// rectangle, for input scripts, recordings and lesson checks. Dear ImGui's
// own labelled items come in through its item hook; the classic widgets add
// theirs with recordLastItem and recordItem, and their text areas with
// recordTag. Everything is process-wide and used on the main thread only.
// While recording is off every call returns at once.

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::script {

// Left, top, right, bottom, in window coordinates.
struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    [[nodiscard]] bool empty() const noexcept { return !(right > left && bottom > top); }
    [[nodiscard]] bool contains(float x, float y) const noexcept {
        return x >= left && x < right && y >= top && y < bottom;
    }

    friend bool operator==(Rect const&, Rect const&) = default;
};

// The item could not be used when it was drawn.
inline constexpr std::uint32_t kUiItemDisabled = 1;
// Another window lay over the item's middle as the frame was rendered: a
// click there reaches that window, not the item.
inline constexpr std::uint32_t kUiItemCovered = 2;

struct UiItem {
    std::string text;   // the label as drawn, "##" parts included
    std::string scope;  // the UiScope open when it was recorded, often a window's slug
    Rect rect;
    std::uint32_t flags = 0;

    friend bool operator==(UiItem const&, UiItem const&) = default;
};

// A script's item text names the item by its whole label, or by the part
// before Dear ImGui's "##" that the player sees.
[[nodiscard]] bool itemCalled(UiItem const& item, std::string_view text) noexcept;

// Turns recording on or off for the process: on installs Dear ImGui's item
// hook (for the current context at once, for a later one at its first
// beginItemFrame); off removes it and empties every list.
void setItemRecording(bool on);
[[nodiscard]] bool itemRecordingOn() noexcept;

// The last Dear ImGui item under `text`, its rectangle clipped to the
// current window; an item clipped away entirely is not recorded.
void recordLastItem(std::string_view text);
// An item with a rectangle of the caller's.
void recordItem(std::string_view text, ImVec2 min, ImVec2 max, std::uint32_t flags = 0);
// A lesson tag area: a text the interface drew there.
void recordTag(std::string_view text, ImVec2 min, ImVec2 max);
// The same for a text fitted to a width, with what the lesson audit reads
// in its flags: the text overflows its room, the text was cut.
inline constexpr std::uint32_t kTagDoesNotFit = 1;
inline constexpr std::uint32_t kTagCut = 2;
void recordTag(std::string_view text, ImVec2 min, ImVec2 max, bool doesNotFit, bool cut);

// At the end of each frame's UI building: what the frame recorded becomes
// what recordedItems and recordedTags give, and the next frame starts with
// empty lists.
void beginItemFrame();
[[nodiscard]] std::vector<UiItem> const& recordedItems() noexcept;
// After ImGui::Render (or EndFrame) of that frame: marks kUiItemCovered on
// each item of recordedItems that a window in front of its own lies over, by
// the windows' stacking as Dear ImGui picks the window under the pointer at
// the next frame. Items recorded outside any window of their own are never
// marked.
void markCoveredItems();
[[nodiscard]] std::vector<UiItem> const& recordedTags() noexcept;

// The scope of the items recorded while it lives; the previous scope comes
// back when it ends. Scopes nest, as windows drawn inside windows do.
class UiScope {
public:
    explicit UiScope(std::string_view name);
    ~UiScope();
    UiScope(UiScope const&) = delete;
    UiScope& operator=(UiScope const&) = delete;

private:
    bool active_ = false;
    std::string previous_;
};

}  // namespace vastrel::client::script
