#pragma once
// The designer's two list pickers, centred modal popups that pick one row:
// the component group picker (a list of names) and the weapon mount picker
// (Normal Mount, then mounts with their descriptions and figures). The
// caller opens the popup by its title id (ImGui::OpenPopup) and calls the
// picker every frame; what it keeps is the caller's.

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::client::classic {

class UiContext;

// The answer of one frame.
struct PickResult {
    bool closed = false;   // the popup closed in this frame (a pick, Cancel or Escape)
    std::int32_t row = -1;  // the row clicked, when `chosen`
    bool chosen = false;

    friend bool operator==(PickResult const&, PickResult const&) = default;
};

// A 340 x 370 popup with one row per text, "{text}##row{position}".
PickResult namePicker(UiContext& ui, char const* titleId, std::span<std::string const> texts);

// A 380 x 440 popup: row 0 "Normal Mount", row k the k-th mount of the list
// (indexes into the session's mounts), the current mount's row selected;
// the description of the row under the pointer, else of the current one,
// in the box below.
PickResult mountPicker(UiContext& ui, char const* titleId, std::span<std::uint32_t const> mounts,
                       std::int32_t current);

}  // namespace vastrel::client::classic
