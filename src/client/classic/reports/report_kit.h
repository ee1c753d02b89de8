#pragma once
// What the vehicle, fleet and planet reports share: whether the viewer sees
// a vehicle (the empire's own list of vehicles in sight, which the turn's
// knowledge update fills), the pictures and names of vehicles, objects and
// places, the text of an order, a one-line summary of a vehicle's designs
// and the row of report tabs. The drawing parts of the kit are UiContext's
// (statusIconRow, lineList, reportTab, cargoList).

#include "client/textures/picture.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

class UiContext;

enum class ReportTab : std::int32_t { Detail = 0, Comps = 1, Cargo = 2, Ability = 3, Facil = 4 };

// The viewer's own vehicles, and the others in its list of vehicles in
// sight this turn (EmpireKnowledge::hasVehicleInView, which also holds for
// a list read unsorted from a file); without a viewer (-1) only the
// owner's.
[[nodiscard]] bool viewerSeesVehicle(game::GameState const& state, game::EmpireId viewer,
                                     game::Vehicle const& vehicle) noexcept;
// As above for the session's viewer; false while no game runs.
[[nodiscard]] bool viewerSeesVehicle(UiContext const& ui, game::Vehicle const& vehicle) noexcept;

// The map picture of the vehicle's design in its owner's ship set, unturned
// and keyed; its portrait. Empty while no game runs, for a design or hull
// the state lacks, and when the installation has neither picture.
[[nodiscard]] Picture vehiclePicture(UiContext const& ui, game::Vehicle const& vehicle);
[[nodiscard]] Picture vehiclePortrait(UiContext const& ui, game::Vehicle const& vehicle);
// The object's 36 by 36 tile of the planets' sheet, keyed.
[[nodiscard]] Picture objectPicture(UiContext const& ui, game::Object const& object);

// Empty for -1 and an id the state lacks; a warp point as the viewer knows
// it when there is a viewer.
[[nodiscard]] std::string objectName(game::GameState const& state, std::int32_t object, game::EmpireId viewer);
// "-" without a system; the sector's first object that is not a star; else
// "{system} ({x}, {y})".
[[nodiscard]] std::string locationName(game::GameState const& state, game::Location const& location,
                                       game::EmpireId viewer);
// The kind's name, with where or at what for the kinds that name it.
[[nodiscard]] std::string orderText(game::GameState const& state, game::Order const& order, game::EmpireId viewer);
// A ship's design ("{} x{}" for two or more), or a unit group's first
// `limit` stacks and how many designs were left out.
[[nodiscard]] std::string designListSummary(game::GameState const& state, game::Vehicle const& vehicle,
                                            std::int32_t limit);

// Detail, Comps (Facil for a planet), Cargo when there is cargo, Ability:
// the tab pressed this frame (the rightmost of several), else `current`.
// `changed`, when given, is set on any press, also of the current tab.
[[nodiscard]] ReportTab reportTabs(UiContext& ui, ReportTab current, bool planet, bool cargo,
                                   bool* changed = nullptr);

}  // namespace vastrel::client::classic
