#pragma once
// The Fleet Transfer window: the current empire's ships of one sector that
// are in no fleet and may join one, beside the fleets whose place is that
// sector with their members there. Clicks move ships into and out of the
// selected fleet; buttons create, rename and disband fleets and pick their
// formation and strategy. Every change is a command given through the
// session; the lists follow the game every frame.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class FleetTransferScreen final : public Screen {
public:
    // The vehicle and fleet of the arguments; the text "simulator" draws
    // on the combat simulator's sandbox.
    explicit FleetTransferScreen(ScreenArgs const& args);
    ~FleetTransferScreen() override;

    bool draw(UiContext& ui) override;
    bool drawTransfer(UiContext& ui);

    // The ship and place the window is about, chosen once: the vehicle when
    // it is the empire's own, else the fleet's chosen leader or first
    // member, else the empire's first vehicle; an empty fleet takes the
    // vehicle's.
    void settleLocation(UiContext const& ui);
    // The selected fleet stays while it is listed; else the first listed.
    void settleFleet(std::span<game::FleetId const> listed);

    // Each gives its command through the status line; Add All and Remove
    // All count what succeeded.
    void join(UiContext& ui, game::VehicleId ship);
    void leave(UiContext& ui, game::VehicleId ship);
    void addAll(UiContext& ui, std::span<game::VehicleId const> ships);
    void removeAll(UiContext& ui);
    void createFleet(UiContext& ui, std::string const& name);
    void rename(UiContext& ui, std::string const& name);
    void setOptions(UiContext& ui, std::optional<std::size_t> formation, std::optional<std::size_t> strategy);
    void disband(UiContext& ui);
    // "Close": every empty fleet of the empire goes, the results ignored.
    void disbandEmptyFleets(UiContext& ui) const;

    game::VehicleId vehicle;
    game::FleetId fleet;
    std::optional<game::VehicleId> pendingJoin;
    std::optional<game::VehicleId> pendingLeave;
    std::optional<game::Location> location;
    StatusLine status;
    NamePrompt newFleetPrompt;
    NamePrompt renamePrompt;
    Picker formationPicker;
    Picker strategyPicker;
    ReportPopup report;
    bool sandbox = false;

private:
    void drawLooseList(UiContext& ui, std::span<game::VehicleId const> loose, ImVec2 size);
    void drawFleetList(UiContext& ui, std::span<game::FleetId const> fleets, ImVec2 size);
    void drawPopups(UiContext& ui);
};

}  // namespace vastrel::client::classic
