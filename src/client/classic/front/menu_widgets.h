#pragma once
// What the menu window's widgets share beyond the window itself: the three
// kinds of menu text, the rows of a check list, the list picker and the
// popups of the setup panels, and the text fields drawn at the cursor.

#include "client/classic/kit/escape_keys.h"

#include "client/classic/kit/string_fields.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct MenuContext;

// A 0xRRGGBB colour, opaque.
[[nodiscard]] constexpr ImU32 menuColour(std::uint32_t rgb) noexcept {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// The font and size of menu text: body 13 units raised by 3, small 10
// raised by 2 (the body font without a small one), heading 17 in the
// button font, not raised.
enum class FontKind : std::uint8_t { Body = 0, Small = 1, Heading = 2 };

struct CheckItem {
    std::string label;
    bool* value = nullptr;  // null: an empty box that ignores clicks
    bool enabled = true;
};

// A popup of the setup panels: the screen sets both flags to open it; the
// panel opens its Dear ImGui popup on its next draw and clears `open` when
// the popup closes.
struct MenuPopup {
    bool open = false;
    bool openPending = false;
};

// A modal list to pick one text from; owned by the screen that uses it.
struct ListPicker {
    bool isOpen = false;  // "open" is the call that opens it
    bool openPending = false;
    std::string title;
    std::string prompt;
    std::vector<std::string> items;

    void open(std::string title, std::string prompt, std::vector<std::string> items);
    // The row picked in this frame; -1 while open, on Cancel or Escape,
    // and while closed.
    [[nodiscard]] int draw(MenuContext const& context);
};

// The top-left part of the row grid over two window points, one picture
// pixel per classic pixel; a plain fill without the picture.
void rowgridFill(MenuContext const& context, ImDrawList* drawList, ImVec2 min, ImVec2 max);

// A text input over the string at the cursor, `width` points wide.
bool menuTextField(char const* id, std::string& text, float width, ImGuiInputTextFlags flags = 0);
// A word-wrapped multi-line input at the cursor, `size` points.
bool menuMultiLineTextField(char const* id, std::string& text, ImVec2 size);

}  // namespace vastrel::client::classic
