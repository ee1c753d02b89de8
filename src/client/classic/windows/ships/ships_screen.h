#pragma once
// The Ships window (kind 5): the session's empire's ships, bases, unit
// groups and fleets in one table whose columns follow five tabs (and a
// Mods tab when mods declare ship columns), its totals beside a small
// galaxy map, sorting by header clicks. A clicked row hands its vehicle
// (a fleet's first member) to the main window and closes the window; a
// right-click opens the ship or fleet report. The tab, the Show toggles
// and the sort keys live in the empire's interface options, read every
// frame and changed only through UiContext::setInterfaceOptions. Opened
// with the text "view", row clicks select nothing.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/ships/ships_rows.h"
#include "game/model/ids.h"
#include "game/model/interface_settings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class ShipsScreen final : public Screen {
public:
    explicit ShipsScreen(ScreenArgs const& args);
    bool draw(UiContext& ui) override;

    [[nodiscard]] bool viewOnly() const noexcept { return viewOnly_; }
    [[nodiscard]] int shownTab() const noexcept { return tab_; }
    [[nodiscard]] bool modsTabShown() const noexcept { return modsTab_; }
    // The rows and totals of the last build, and how many builds there were.
    [[nodiscard]] std::vector<ShipsTableRow> const& rows() const noexcept { return rows_; }
    [[nodiscard]] ShipsTotals const& totals() const noexcept { return totals_; }
    [[nodiscard]] std::uint64_t builds() const noexcept { return builds_; }
    // The system the map ringed in the last frame.
    [[nodiscard]] std::optional<game::SystemId> mapHighlight() const noexcept { return mapHighlight_; }
    [[nodiscard]] ReportPopup const& report() const noexcept { return report_; }

private:
    // What the rows were built from: any change builds them anew.
    struct BuildKey {
        std::uint64_t changeCounter = 0;
        std::uint64_t serial = 0;
        game::EmpireId empire;
        int tab = 0;
        std::uint8_t shown = 0;
        game::SortSetting sort{};

        friend bool operator==(BuildKey const&, BuildKey const&) = default;
    };

    void refresh(UiContext& ui, game::SortSetting const& sort);
    void drawTotals(UiContext& ui);
    void drawTable(UiContext& ui);
    void drawModTable(UiContext& ui);
    void drawCells(UiContext& ui, ShipsTableRow const& row, float innerHeight);
    void drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns);
    // A click, right-click or hover on a listed row.
    void rowClicked(UiContext& ui, ShipsTableRow const& row);
    void rowRightClicked(ShipsTableRow const& row);
    void rowHovered(ShipsTableRow const& row);
    void pushSort(UiContext& ui, int column);
    void storeChoices(UiContext& ui);

    bool viewOnly_ = false;
    int tab_ = 0;
    bool modsTab_ = false;
    std::uint8_t shown_ = kShowShips | kShowUnits | kShowFleets;
    std::optional<BuildKey> builtFrom_;
    std::uint64_t builds_ = 0;
    std::vector<ShipsTableRow> rows_;
    ShipsTotals totals_;
    std::optional<game::SystemId> hoveredSystem_;
    std::optional<game::SystemId> mapHighlight_;
    std::optional<game::VehicleId> selectedVehicle_;
    ReportPopup report_;
};

}  // namespace vastrel::client::classic
