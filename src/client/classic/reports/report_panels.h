#pragma once
// The report panels of one vehicle, one fleet and one planet, drawn into the
// current Dear ImGui window with the report kit: what the viewer (the
// session's empire) may know of it, from the rules' own figures. The caller
// draws the tab row and acts on what a panel returns: the report a
// right-click asked for, or the fleet member clicked.

#include "client/classic/reports/report_kit.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

// A panel's request to open another report.
struct ReportLink {
    std::uint8_t kind = 0;
    std::uint32_t id = 0;
    std::uint32_t second = UINT32_MAX;  // -1: none
    bool present = false;
};

namespace report_link {
inline constexpr std::uint8_t kComponent = 1;  // id: the component, second: its mount
inline constexpr std::uint8_t kFacility = 2;   // id: the facility
inline constexpr std::uint8_t kRace = 8;       // id: the empire
}  // namespace report_link

// The design entries of the vehicle that no longer work, of how many; both 0
// for a design the state lacks.
struct DamagedComponents {
    std::int32_t destroyed = 0;
    std::int32_t entries = 0;
};
[[nodiscard]] DamagedComponents damagedComponents(game::Rules const& rules, game::GameState const& state,
                                                  game::Vehicle const& vehicle) noexcept;

// "Structure lost: {lost} of {total} ({percent}%)", the damage bar's
// tooltip: no more lost than there is, and 0 percent of no structure.
[[nodiscard]] std::string structureLostText(game::Rules const& rules, game::GameState const& state,
                                            game::Vehicle const& vehicle);

// The boxes of the damage bar and how many of them are red: one a design
// entry up to 15, beyond that 15 in proportion.
struct DamageCells {
    std::int32_t cells = 0;
    std::int32_t red = 0;
};
[[nodiscard]] DamageCells damageCells(std::int32_t destroyed, std::int32_t entries) noexcept;

// The planet report's fixed layout: points in classic pixels from the
// window's top-left corner, 286 wide.
struct ReportCanvas {
    UiContext& ui;
    ImVec2 origin;  // the window's top-left corner, in points
    ImDrawList* drawList;

    [[nodiscard]] ImVec2 at(float x, float y) const noexcept;
    // One line in the current font, shrunk and then cut to the room left up
    // to `right` (a value's column; at or left of `x`, the panel's right
    // edge); a cut line shows itself whole when hovered. The width drawn, in
    // points.
    float text(float x, float y, ImU32 colour, std::string_view line, float right = 0) const;
    // Minerals, organics and radioactives, each "{value}{suffix}" in its
    // colour at its x, then its icon.
    void amounts(std::array<std::int64_t, 3> const& values, std::array<float, 3> const& xs, float y,
                 std::string_view suffix) const;
};

// A ship, base or unit group: the head (emblem, name) and the page of `tab`.
// With `noLinks` the owner gives no link, a foreign vehicle shows without
// the scanner test and the owner's traits are left out. Reading a scanned
// foreign vehicle tells the game its designs were seen this turn. A vehicle
// the state lacks draws nothing.
ReportLink drawVehicleReport(UiContext& ui, game::VehicleId vehicle, ReportTab tab, bool noLinks);

// Whom of the members the player clicked (only in the viewer's own fleet)
// and right-clicked (in any); of several, the last row.
struct FleetReportClicks {
    std::uint32_t clicked = 0;
    bool wasClicked = false;
    std::uint32_t rightClicked = 0;
    bool wasRightClicked = false;
};
FleetReportClicks drawFleetReport(UiContext& ui, game::FleetId fleet);
// What the fleet report writes, worked out again only when the session's
// state, its empire or the fleet changed: kept by the report's owner from
// frame to frame, so that a steady report allocates nothing.
struct FleetReportTexts {
    void const* session = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t changeCounter = 0;
    void const* rules = nullptr;
    game::EmpireId viewer{};
    game::FleetId fleet{};
    bool made = false;
    std::vector<game::VehicleId> members;  // in the report's order
    std::vector<std::string> memberLabels;  // each row's selectable label
    std::string memberCount;
    std::string movement;
    std::string supply;
    std::string experience;
    std::vector<std::string> orderLines;
};
FleetReportClicks drawFleetReport(UiContext& ui, game::FleetId fleet, FleetReportTexts& kept);

// A planet or an asteroid field with its colony when the viewer knows it;
// Comps reads as Facil. With `noLinks` neither the emblem nor the people
// answer a right-click and the owner's traits are left out.
ReportLink drawPlanetReport(UiContext& ui, game::ObjectId object, ReportTab tab, bool noLinks);

// The whole system: its name and "Unexplored" while the viewer has not
// explored it, else its type's picture, name, description and abilities, in
// a scrolling list when they do not fit the page.
void drawSystemReport(UiContext& ui, game::SystemId system);
// A star, a destroyed star, a warp point, a storm or a comet, read from
// `state` (the running game's when null); -1 or an id the state lacks draws
// an empty name alone.
void drawObjectReport(UiContext& ui, game::ObjectId object, game::GameState const* state);

}  // namespace vastrel::client::classic
