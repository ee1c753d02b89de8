#pragma once
// The classic main screen's record. So far it holds the selection: the
// system the system panel shows, the selected sector, object, vehicle and
// fleet, the list of a sector's entries, the tags (vehicles picked with
// Shift, which the next order goes to together) and the report tab, with
// the operations that change them and the small questions the panels,
// orders, hotkeys and probes ask of them. Everything here only reads the
// session's state; it changes nothing in the game. Main thread only.

#include "client/classic/report_kit.h"
#include "client/classic/selection_searches.h"
#include "game/model/colony.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// A sector the movement replay holds as the marked one; it counts while
// `held` is set and `stamp` is the selection serial it was held at.
struct HeldSector {
    std::optional<game::Sector> sector;
    std::uint64_t stamp = 0;
    bool held = false;
};

class MainWindow {
public:
    // --- The selection (main_window_selection.cpp). The viewer is the
    // session's current empire; without a session nothing is selected. ---
    game::SystemId shownSystem;
    // Raised by every selection of a sector, vehicle or object (a click
    // that selects a sector and then its one vehicle raises it twice), so
    // that lessons and scripts notice the player selected something.
    std::uint64_t selectionCount = 0;
    // Raised by every clearSelection.
    std::uint64_t selectionSerial = 0;
    std::optional<game::Sector> sector;  // of shownSystem
    std::optional<game::ObjectId> object;
    std::optional<game::VehicleId> vehicle;
    // Only with one of the viewer's vehicles that belongs to it.
    std::optional<game::FleetId> fleet;
    bool listShown = false;  // the report area shows the entries of listSector
    std::optional<game::Location> listSector;
    bool reportBlank = false;   // no system report for a bare system
    bool cameFromList = false;  // the report was opened from a sector list
    std::vector<game::VehicleId> tags;  // in the order tagged, each once
    ReportTab reportTab = ReportTab::Detail;
    HeldSector heldSector;
    // Vehicles gone from the state that the movement playback still shows.
    std::map<game::VehicleId, game::Vehicle> lostVehicles;
    ShipStep shipStep;
    FleetStep fleetStep;
    ColonyStep colonyStep;

    // Drops the sector, object, vehicle, fleet and list, the report's flags
    // and its tab; the shown system, the tags and the count stay.
    void clearSelection();
    // A sector of the shown system: no entry selects the sector alone, one
    // entry that entry, more the sector's list. The tags are emptied.
    void selectSector(UiContext const& ui, game::Sector at);
    // Nothing changes for an id the state lacks. Elsewhere (another sector
    // or system) the tags go when "clear_tags_elsewhere" is on.
    void selectVehicle(UiContext const& ui, game::VehicleId id);
    // As selectVehicle, for a space object by index.
    void selectObject(UiContext const& ui, game::ObjectId id);
    // Another system in the panel: only the sector is dropped, so the
    // report and its orders stay and an order can aim into that system.
    void showSystem(game::SystemId system);

    [[nodiscard]] game::Vehicle const* selectedVehicle(UiContext const& ui) const;
    [[nodiscard]] game::Colony const* selectedColony(UiContext const& ui) const;
    // In the state, else among the lost vehicles; null for neither.
    [[nodiscard]] game::Vehicle const* findVehicle(UiContext const& ui, game::VehicleId id) const;

    [[nodiscard]] bool isTagged(game::VehicleId id) const;
    // Tags one of the viewer's vehicles with its fleet's members that stand
    // with it, or untags them all when it is tagged already.
    void toggleTag(UiContext const& ui, game::VehicleId id);
    // Tags the viewer's vehicles of the listed or selected sector and shows
    // that sector's list; changes nothing when none is the viewer's.
    void tagAll(UiContext const& ui);

    // Direction +1 next, -1 previous; each goes on from its own record.
    void stepShip(UiContext const& ui, int direction);
    void stepFleet(UiContext const& ui, int direction);
    void stepColony(UiContext const& ui, int direction);

    // The objects the viewer sees in that sector of the shown system.
    [[nodiscard]] std::vector<game::ObjectId> sectorObjects(UiContext const& ui, game::Sector at) const;
    // Whether the sector of the shown system holds an object or a vehicle
    // the viewer sees.
    [[nodiscard]] bool sectorHasContent(UiContext const& ui, game::Sector at) const;
    [[nodiscard]] bool selectedSectorHasContent(UiContext const& ui) const;
    // The sector the map marks: the replay's held one while it counts,
    // else the selected one.
    [[nodiscard]] std::optional<game::Sector> markedSector() const;
    // "ship", "base" or "unit" (then "fleet"); "star", "planet" (then
    // "colony" for the viewer's), "warp-point"; "sector" for a list;
    // "system"; or none.
    [[nodiscard]] std::vector<std::string> selectionWords(UiContext const& ui) const;

    // Run before anything is drawn: a shown system, vehicle, object or
    // listed place the state no longer holds is gone (the selection
    // cleared, the system dropped too when it is the one gone), as is a
    // fleet that no longer exists or that the vehicle left, and every tag
    // of a vehicle gone or no longer the viewer's.
    void validateSelection(UiContext const& ui);
};

// The vehicles at the location that the viewer sees, in the state's order.
[[nodiscard]] std::vector<game::Vehicle const*> vehiclesSeenAt(UiContext const& ui, game::Location const& location);

}  // namespace vastrel::client::classic
