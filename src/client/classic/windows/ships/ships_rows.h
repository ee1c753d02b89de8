#pragma once
// What the Ships window lists: one row per vehicle of the session's empire
// that its Show toggles let through, in the order of its sort keys, then
// its fleets in id order, each row holding the texts of exactly the shown
// tab's columns; and the empire's totals above the list, which count every
// vehicle and fleet whatever the toggles say. Built once per change of the
// game or of the window's inputs, so that a frame only draws texts.

#include "client/textures/picture.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/interface_settings.h"
#include "game/model/resources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

inline constexpr int kShipsTabCount = 5;  // General, Orders, Cargo, Fleet, Maintenance
inline constexpr std::uint32_t kUnknownSystem = 0xFFFFFFFFU;

// The Show toggles as the interface options keep them, one bit each.
inline constexpr std::uint8_t kShowShips = 1;
inline constexpr std::uint8_t kShowUnits = 2;
inline constexpr std::uint8_t kShowFleets = 4;

struct ShipsTableCell {
    std::string text;
    // When not empty the cell shows these lines in small print instead of
    // the text (the window has room for three).
    std::vector<std::string> lines;

    friend bool operator==(ShipsTableCell const&, ShipsTableCell const&) = default;
};

struct ShipsTableRow {
    std::int32_t vehicle = -1;  // -1 in a fleet row
    std::int32_t fleet = -1;    // -1 in a vehicle row
    // Where the vehicle (a fleet's leader) is; kUnknownSystem when nowhere
    // known.
    std::uint32_t system = kUnknownSystem;
    std::string name;
    Picture picture;
    std::vector<ShipsTableCell> cells;  // one per column of the tab, in its order
};

// The rows for the tab (none of them has cells for a tab outside 0..4),
// the `shown` toggles (kShowShips | kShowUnits | kShowFleets) and the five
// sort-key bytes; none while no game runs.
[[nodiscard]] std::vector<ShipsTableRow> buildShipsRows(UiContext const& ui, int tab, std::uint8_t shown,
                                                        game::SortSetting const& sortKeys);

struct ShipsTotals {
    std::int32_t ships = 0;
    std::int32_t units = 0;  // a group of fewer than 2 counts as 1
    std::int32_t fleets = 0;
    game::Resources maintenance;
    std::vector<game::SystemId> systems;  // where the vehicles are, each once, first seen first
};

[[nodiscard]] ShipsTotals shipsTotals(game::Rules const& rules, game::GameState const& state, game::EmpireId empire);

}  // namespace vastrel::client::classic
