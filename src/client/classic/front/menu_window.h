#pragma once
// The full-screen window of the setup screens: a tiled star map behind an
// 800x600 classic menu centred in the classic screen, with its title, a
// double frame round the content area, corner marks and, for the two setup
// screens, pictures picked by the menu seed. It lives for one draw call:
// made at its start, its content drawn while it is open, ended as it is
// destroyed (also when Dear ImGui does not show it).

#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_widgets.h"
#include "client/classic/kit/number_fields.h"
#include "client/textures/picture.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct SectType;
}

namespace vastrel::client::classic {

enum class MenuDecoration : std::uint8_t {
    None = 0,         // Quick Start
    StarPlanet = 1,   // Game Setup
    PlanetShip = 2,   // Empire Setup
};

class MenuWindow {
public:
    MenuWindow(MenuContext& context, char const* windowName, std::string_view title, MenuDecoration decoration);
    MenuWindow(MenuWindow const&) = delete;
    MenuWindow& operator=(MenuWindow const&) = delete;
    ~MenuWindow();

    // The window point of a menu point.
    [[nodiscard]] ImVec2 toScreen(ImVec2 point) const noexcept;
    // An outline along a..b, one classic line wide.
    void outlineAlong(ImVec2 a, ImVec2 b, ImU32 colour) const;
    // The top-left part of the row grid over a..b, one picture pixel per
    // menu unit; a plain fill without the picture.
    void rowgridPatch(ImVec2 a, ImVec2 b) const;
    // At most 128 units on its longer side, as a square centred on c;
    // nothing for a missing picture.
    void pictureCentred(Picture const& picture, ImVec2 c) const;

    // Drawing in menu units (menu_drawing.cpp).
    void setCursor(ImVec2 point) const;
    [[nodiscard]] ImFont* font(FontKind kind) const noexcept;
    [[nodiscard]] float fontSize(FontKind kind) const noexcept;
    // One line, raised by its kind's raise; colours are 0xRRGGBB.
    void text(ImVec2 p, std::string_view text, std::uint32_t rgb, FontKind kind = FontKind::Body) const;
    // One line within `width` units: shrunk a little, then cut with an
    // ellipsis and whole in a tooltip.
    void fittedText(ImVec2 p, std::string_view text, float width, std::uint32_t rgb,
                    FontKind kind = FontKind::Body) const;
    // A row of column heads at `top`, each starting at its column's left
    // and fitted to end a space's advance before the next column (the last
    // before `right`): heads of one colour side by side have only that gap
    // to read as two.
    struct ColumnHead {
        float left;
        std::string_view text;
    };
    void columnHeads(float top, std::span<ColumnHead const> heads, float right, std::uint32_t rgb) const;
    // The same line ending at p.x.
    void textRight(ImVec2 p, std::string_view text, std::uint32_t rgb, FontKind kind = FontKind::Body) const;
    [[nodiscard]] float textWidth(std::string_view text, FontKind kind = FontKind::Body) const;
    // Wrapped at `wrapWidth` units; its height in menu units.
    float wrappedText(ImVec2 p, std::string_view text, float wrapWidth, std::uint32_t rgb,
                      FontKind kind = FontKind::Body) const;
    // An outline covering the menu pixels a..b.
    void outline(ImVec2 a, ImVec2 b, std::uint32_t rgb) const;
    void picture(Picture const& picture, ImVec2 a, ImVec2 b, bool framed) const;
    void onOffIcon(ImVec2 c, bool on, bool enabled) const;

    // Buttons (menu_buttons.cpp).
    bool pageTab(int slot, std::string_view label, bool current) const;
    bool button(ImVec2 a, ImVec2 b, std::string_view label, bool enabled) const;
    bool actionButton(std::string_view label, bool enabled) const;
    // Also true on Escape, as cancelKeyPressed says.
    bool cancelButton() const;
    void statusText(std::string_view text, ImVec4 colour) const;
    bool downArrow(char const* id, ImVec2 p, bool enabled) const;
    bool upDownArrow(char const* id, ImVec2 p, bool up, bool enabled) const;
    bool leftRightArrow(char const* id, ImVec2 a, ImVec2 b, bool left, bool enabled) const;

    // Lists (menu_lists.cpp). The highlight of a row list follows the last
    // row clicked in it, kept by Dear ImGui under "##rows"; the icon shows
    // `selected`.
    bool rowList(char const* id, ImVec2 a, ImVec2 b, int& selected, std::span<std::string const> items,
                 bool enabled = true, bool scrolled = false) const;
    bool rowList(char const* id, ImVec2 a, ImVec2 b, int& selected, std::span<char const* const> items,
                 bool enabled = true) const;
    bool checkList(char const* id, ImVec2 a, ImVec2 b, std::span<CheckItem const> items, bool scrolled = false) const;
    bool checkBox(char const* id, ImVec2 p, std::string_view label, bool& value, bool enabled = true,
                  float labelX = 0, float wrapWidth = 0) const;

    // Fields (menu_fields.cpp). Only Enter applies a typed entry; `shown`
    // is what the field shows otherwise.
    bool valueStepper(char const* id, ImVec2 p, float width, std::int64_t& value, NumberRange const& range,
                      std::string_view shown, bool enabled = true, std::int32_t decimals = 0) const;
    bool textBox(char const* id, ImVec2 a, ImVec2 b, std::string& text, ImGuiInputTextFlags flags = 0,
                 bool enabled = true) const;
    bool multiLineTextBox(char const* id, ImVec2 a, ImVec2 b, std::string& text) const;

    MenuContext& context;
    ImVec2 origin;  // where menu (0, 0) lies in the classic screen
    bool open = false;

private:
    void drawDecoration(MenuDecoration decoration) const;
};

// The on or off icon of the lists and check boxes over window points,
// tinted when disabled; nothing without the picture.
void menuIcon(MenuWindow const& window, ImVec2 min, ImVec2 max, bool on, bool enabled);

// The picture numbers of the SectType records of that name, in record
// order, one picked by salt and seed; none when no record has the name.
[[nodiscard]] std::optional<std::int32_t> pickStellarPicture(std::span<game::SectType const> records,
                                                             MenuContext const& context, std::string_view name,
                                                             std::uint64_t salt);

// The ship decoration's choices by seed: the preset and the ship hull.
[[nodiscard]] std::size_t decorationPreset(std::uint64_t seed, std::size_t presets) noexcept;
[[nodiscard]] std::size_t decorationHull(std::uint64_t seed, std::size_t shipHulls) noexcept;

}  // namespace vastrel::client::classic
