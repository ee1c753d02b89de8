#pragma once
// The Ships window's rows: what each column shows of a vehicle, the column
// comparator and the stable sort by the window's five sort keys, and the
// maintenance a vehicle's row shows, which is the engine's own figure. The
// damage count and its cells are the report panels' (report_panels.h).

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"
#include "game/model/vehicle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
class SystemVehicles;
}

namespace vastrel::client::classic {

struct ShipRow {
    std::string name;
    // Units: 101 for a single unit, else count + 100; ships and bases: the
    // hull's index; 0 without a design.
    std::int32_t sizeKey = 0;
    std::string designType;
    std::string className;
    std::int32_t movement = 0;
    std::int32_t damaged = 0;  // design entries that no longer work
    std::int64_t supply = 0;   // 60000 for unlimited supply
    std::string orders;        // the window's summary
    std::int64_t cargoUsed = 0;
    std::int64_t cargoCapacity = 0;
    std::string cargoList;       // the window's summary
    std::int64_t experience = 0; // in tenths of a percent
    std::int32_t fleet = 0;      // the fleet's id + 1; 0 in none
    game::Resources maintenance;

    friend bool operator==(ShipRow const&, ShipRow const&) = default;
};

// The highest column number; column 1 is the name.
inline constexpr int kShipColumnCount = 17;

// The columns of one of the five tabs after the name; none for another tab.
[[nodiscard]] std::span<int const> shipTabColumns(int tab) noexcept;

// Every field but orders and cargoList.
[[nodiscard]] ShipRow makeShipRow(game::Rules const& rules, game::GameState const& state,
                                  game::Vehicle const& vehicle);
// The same with the vehicle's maintenance as given (VehicleMaintenances,
// for many rows at once).
[[nodiscard]] ShipRow makeShipRow(game::Rules const& rules, game::GameState const& state,
                                  game::Vehicle const& vehicle, game::Resources const& maintenance);

// -1 when `a` goes first by the column, +1 when `b` does, 0 when equal or
// for a column that is none.
[[nodiscard]] int compareShipRows(ShipRow const& a, ShipRow const& b, int column) noexcept;

// The rows' indices in display order: the keys are column + 1, newest
// first, 0 unset (no key at all sorts by name); ties keep the rows' order.
[[nodiscard]] std::vector<std::size_t> sortShipRows(std::span<ShipRow const> rows,
                                                    std::array<std::uint8_t, 5> const& keys);

// What the vehicle costs to keep per turn: Rules::vehicleMaintenance, so the
// window shows what the turn charges.
[[nodiscard]] game::Resources vehicleMaintenance(game::Rules const& rules, game::GameState const& state,
                                                 game::Vehicle const& vehicle);

// vehicleMaintenance of many vehicles over a state that stays as it is
// while this lives: the owner's best reduction in each system is looked for
// once, as the turn's own sum does, not once a vehicle.
class VehicleMaintenances {
public:
    VehicleMaintenances(game::Rules const& rules, game::GameState const& state, game::EmpireId owner);
    VehicleMaintenances(VehicleMaintenances const&) = delete;
    VehicleMaintenances& operator=(VehicleMaintenances const&) = delete;
    ~VehicleMaintenances();

    [[nodiscard]] game::Resources of(game::Vehicle const& vehicle);

private:
    game::Rules const& rules_;
    game::GameState const& state_;
    game::EmpireId owner_;
    std::optional<std::int64_t> percent_;  // none without such an empire
    std::unique_ptr<game::SystemVehicles const> places_;
    std::vector<std::optional<std::int64_t>> reductions_;  // by system id
};

// Fighter and every type after it.
[[nodiscard]] bool isUnitVehicle(game::Rules const& rules, game::GameState const& state,
                                 game::Vehicle const& vehicle) noexcept;

}  // namespace vastrel::client::classic
