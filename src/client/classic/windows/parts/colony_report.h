#pragma once
// The report popup of a planet or a vehicle over a colony window, drawn with
// the report panels (client/classic/reports), with its own item report for
// the links clicked in it. A record its window keeps and draws every frame.

#include "client/classic/reports/report_kit.h"
#include "client/classic/windows/parts/item_report.h"
#include "game/model/ids.h"

namespace vastrel::client::classic {

class UiContext;

struct ReportLink;

// What a click in a report body asks of the item report under it: the race
// report of an owner, or the report of a component or facility.
void followReportLink(ItemReport& itemReport, ReportLink const& link);

struct ColonyReportPopup {
    bool openRequest = false;
    bool restricted = false;  // the panels' restricted view; the colony windows leave it off
    game::ObjectId object;
    bool planetMode = false;
    game::VehicleId vehicle;
    bool vehicleMode = false;
    ReportTab tab = ReportTab::Detail;
    ItemReport itemReport;
    // An item or race report was open at the end of the last frame: the
    // Escape that Dear ImGui closed it with as the frame began is its own.
    bool itemReportWasOpen = false;

    void showPlanet(game::ObjectId shown);
    void showVehicle(game::VehicleId shown);
    // Inside the owning window, every frame.
    void draw(UiContext& ui);
};

}  // namespace vastrel::client::classic
