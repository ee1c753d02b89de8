#pragma once
// The full-screen window of the setup screens: a tiled star map behind an
// 800x600 classic menu centred in the classic screen, with its title, a
// double frame round the content area, corner marks and, for the two setup
// screens, pictures picked by the menu seed. It lives for one draw call:
// made at its start, its content drawn while it is open, ended as it is
// destroyed (also when Dear ImGui does not show it).

#include "client/classic/front_screen.h"
#include "client/picture.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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

    MenuContext& context;
    ImVec2 origin;  // where menu (0, 0) lies in the classic screen
    bool open = false;

private:
    void drawDecoration(MenuDecoration decoration) const;
};

// The picture numbers of the SectType records of that name, in record
// order, one picked by salt and seed; none when no record has the name.
[[nodiscard]] std::optional<std::int32_t> pickStellarPicture(std::span<game::SectType const> records,
                                                             MenuContext const& context, std::string_view name,
                                                             std::uint64_t salt);

// The ship decoration's choices by seed: the preset and the ship hull.
[[nodiscard]] std::size_t decorationPreset(std::uint64_t seed, std::size_t presets) noexcept;
[[nodiscard]] std::size_t decorationHull(std::uint64_t seed, std::size_t shipHulls) noexcept;

}  // namespace vastrel::client::classic
