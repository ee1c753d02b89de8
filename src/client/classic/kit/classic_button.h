#pragma once
// The classic button: a frame in the button blues with its label fitted in
// the button font, the row grid over it while hovered, three styles. Used
// alone by menus and panels and in a dialog's button column.

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

struct Painter;

enum class ButtonStyle : std::uint8_t {
    Plain = 0,
    Toggle = 1,  // the top right corner cut off; a tick before the label when on
    Check = 2,   // a check box square with the label beside it
};

// A button of `size` classic pixels at the cursor; true on the frame it is
// pressed while enabled. A "##" suffix of the label is its id only. A
// disabled button is drawn in the disabled grey, never shaded and never
// pressed.
bool classicButton(Painter const& painter, std::string_view label, ImVec2 size,
                   ButtonStyle style = ButtonStyle::Plain, bool checked = false, bool enabled = true);

// The text shown for a label: what comes before its first "##".
[[nodiscard]] std::string_view shownLabel(std::string_view label) noexcept;

}  // namespace vastrel::client::classic
