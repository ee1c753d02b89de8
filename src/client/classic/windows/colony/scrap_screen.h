#pragma once
// The Scrap window: the current empire's vehicles at one place, which it
// scraps, analyzes, retrofits, mothballs, brings back into service, orders
// to self-destruct or has fired on, and the facilities of its colony there,
// which it scraps. One command per vehicle or facility, given through the
// status line; the engine's own checks decide which buttons are enabled.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/design_report.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/actions/vehicle_action.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/resources.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

// The window's action codes: the six vehicle actions it asks about and the
// scrapping of facilities.
enum class ScrapCode : std::uint8_t {
    Scrap = 0,
    Analyze = 1,
    Mothball = 2,
    Unmothball = 3,
    SelfDestruct = 4,
    FireOn = 5,
    ScrapFacilities = 6,
};

// One row of the retrofit picker.
struct RetrofitChoice {
    std::int32_t design = -1;
    std::string size;  // the hull's short name, else its name
    game::Resources cost;
    std::string refusal;  // empty when the retrofit is allowed

    friend bool operator==(RetrofitChoice const&, RetrofitChoice const&) = default;
};

// "{} {}": the count and the singular word for 1, else the plural.
[[nodiscard]] std::string countText(std::int64_t count, std::string_view singular, std::string_view plural);

// The status text after `count` (1 or more) vehicles took the action: in a
// simultaneous game "{} will {} when {} first {} this turn.", else "{} {}.".
[[nodiscard]] std::string vehicleActionResult(game::VehicleAction action, std::int64_t count, bool simultaneous);

class ScrapScreen final : public Screen {
public:
    // The vehicle and space object of the arguments; the text "facilities"
    // with an object opens the facilities mode; with neither id, the
    // location of the arguments is the place.
    explicit ScrapScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    // The place, chosen once: the given vehicle's, else the given colony's,
    // else the empire's first vehicle's. Tried every frame until found.
    void findPlace(UiContext const& ui);
    // The colony shown and both selections brought up to date with the game.
    void settle(UiContext const& ui);

    // The empire's vehicles at the place in no fleet and not cloaked, in the
    // chosen order; the selected ones among them, in that order.
    [[nodiscard]] std::vector<game::VehicleId> listedVehicles(UiContext const& ui) const;
    [[nodiscard]] std::vector<game::VehicleId> chosenVehicles(UiContext const& ui) const;

    // "Confirm Action" first when the empire's confirm_scrap is on.
    void confirmThenAct(UiContext& ui, ScrapCode code, std::string_view question);
    void act(UiContext& ui, ScrapCode code);
    // One command per selected vehicle; the successes counted in the status.
    void actOnVehicles(UiContext& ui, game::VehicleAction action, std::int32_t design);
    // The selected slots from the highest to the lowest, one Scrap each.
    void scrapFacilities(UiContext& ui);
    // The picker's rows for the first selected vehicle; the picker opens.
    void offerRetrofits(UiContext const& ui);
    // Chooses the sort order; a change empties the vehicle selection.
    void setSortByClass(bool byClass);

    std::optional<game::Location> location;
    game::ObjectId object;
    game::VehicleId vehicle;
    bool facilitiesMode = false;
    bool sortByClass = false;
    std::vector<game::VehicleId> selectedVehicles;  // in the order picked
    std::vector<std::int64_t> selectedSlots;
    StatusLine status;
    ConfirmPopup confirm;
    ScrapCode pendingAction = ScrapCode::Scrap;
    std::vector<RetrofitChoice> retrofitChoices;
    bool pickerRequest = false;
    DesignReportPopup designReport;
    ReportPopup report;

private:
    void drawFacilities(UiContext& ui);
    void drawVehicles(UiContext& ui);
    void drawButtons(UiContext& ui, Dialog& dialog, bool& closed);
    // The design chosen in the picker this frame.
    [[nodiscard]] std::optional<std::int32_t> drawPicker(UiContext& ui);
};

}  // namespace vastrel::client::classic
