#pragma once
// The Transfer Cargo window: the current empire's holders in one sector in
// two lists, "Cargo From" (the holder it was opened for and its fleet-mates
// there) and "Cargo To" (the rest); a click on a line of cargo moves one
// step's worth of it to the holder selected in the other list, one
// TransferCargo command a click. Opened with the text "simulator" it draws
// on the combat simulator's sandbox game, its right-hand list the
// Storehouse in the simulator's cargo set-up.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/colony/cargo_holders.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/location.h"

#include <imgui.h>

#include <optional>
#include <span>
#include <string_view>

namespace vastrel::client::classic {

struct SimulatorCargoSandbox;

class CargoTransferScreen final : public Screen {
public:
    // The vehicle of the arguments, else their object, is the source.
    explicit CargoTransferScreen(ScreenArgs const& args);
    ~CargoTransferScreen() override;

    bool draw(UiContext& ui) override;
    // The window's body on the game of `ui`.
    bool drawTransfer(UiContext& ui);

    std::optional<game::Location> location;
    CargoHolder origin;
    CargoHolder source;
    CargoHolder destination;
    int step = kStepTen;
    bool stepLoaded = false;
    bool sandbox = false;
    StatusLine status;
    ReportPopup report;
    Notice notice;

private:
    void drawHolderList(UiContext& ui, char const* label, std::string_view title, std::span<CargoHolder const> holders,
                        CargoHolder& selection, CargoHolder const& target, ImVec2 size,
                        SimulatorCargoSandbox const* cargoSandbox);
    void transfer(UiContext& ui, CargoHolder const& from, CargoItem const& item, CargoHolder const& to);
};

}  // namespace vastrel::client::classic
