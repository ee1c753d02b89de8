#pragma once
// What the Transfer Cargo window moves between: the holders of the current
// empire in one sector (its colonies there, then its ships and bases with a
// hold), the lines of each holder's cargo, the two lists a holder falls in
// by the one the window was opened for, and the command and text of one
// move. All read the session's state as it stands; nothing while no game
// runs.

#include "client/classic/windows/parts/cargo_lists.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class UiContext;
struct SimulatorCargoSandbox;

// A ship or base (its id, object none) or a colony (vehicle none, the id of
// its planet or asteroid field); both none is no holder.
struct CargoHolder {
    game::VehicleId vehicle;
    game::ObjectId object;

    [[nodiscard]] bool isNone() const noexcept { return vehicle.isNone() && object.isNone(); }
    friend bool operator==(CargoHolder const&, CargoHolder const&) = default;
};

// An own vehicle's hold (people, then units), else an own colony's people
// (not people in its store) and the units of its store; amounts above 0.
[[nodiscard]] std::vector<CargoItem> cargoItemsOf(UiContext const& ui, CargoHolder const& holder);
// The amount of the line of that design and race; 0 without one.
[[nodiscard]] std::int64_t amountOfKind(std::span<CargoItem const> items, CargoItem const& kind) noexcept;

// The sector the window shows and the holder it starts from: the source's
// own vehicle or colony, else the homeworld colony (or the first one),
// else the first own vehicle; the source becomes what was found. None when
// the empire has nothing.
[[nodiscard]] std::optional<game::Location> cargoPlace(UiContext const& ui, CargoHolder& source);

struct HolderLists {
    std::vector<CargoHolder> from;  // "Cargo From"
    std::vector<CargoHolder> to;    // "Cargo To"
};

// The own colonies of the sector, then its own vehicles that are no unit
// group and have a hold; the origin and its fleet-mates there go left.
[[nodiscard]] HolderLists cargoHolders(UiContext const& ui, game::Location const& place, CargoHolder const& origin);
// The simulator's cargo set-up: its holders left, the Storehouse right.
[[nodiscard]] HolderLists sandboxHolders(SimulatorCargoSandbox const& sandbox);

// A source that left its list becomes the list's first (none in an empty
// list); a destination must be in the right-hand list and, but in the
// cargo set-up, differ from the source.
void keepSelections(HolderLists const& lists, CargoHolder& source, CargoHolder& destination, bool cargoSandbox);

// The move of `amount` of the line's kind from one holder to the other.
[[nodiscard]] game::cmd::TransferCargo transferCommand(CargoHolder const& from, CargoHolder const& to,
                                                       CargoItem const& kind, std::int64_t amount);

// The race's name, "Unknown" for none or a race no empire has.
[[nodiscard]] std::string raceName(game::GameState const& state, std::int32_t race);
// The design's name; empty for an index the state lacks.
[[nodiscard]] std::string designName(game::GameState const& state, std::int32_t design);
// "Moved {} {}." with the design's name, or "Moved {}M {} population.".
[[nodiscard]] std::string movedText(game::GameState const& state, CargoItem const& kind, std::int64_t moved);

}  // namespace vastrel::client::classic
