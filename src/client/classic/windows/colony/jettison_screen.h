#pragma once
// The Jettison Cargo window: the hold of one of the current empire's ships
// or bases, or the store of one of its colonies, copied once into "Cargo
// Present"; clicks move steps of its lines into "Cargo To Be Jettisoned"
// and back, and "OK" gives the whole choice as one JettisonCargo command,
// closing the window when it is taken. Nothing reaches the game before.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/cargo_lists.h"
#include "client/classic/windows/parts/design_report.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

class JettisonScreen final : public Screen {
public:
    // The vehicle of the arguments, else (with vehicle -1) their object.
    explicit JettisonScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    game::VehicleId vehicle;
    game::ObjectId planet;
    JettisonLists lists;
    bool loaded = false;
    int step = kStepAll;
    StatusLine status;
    DesignReportPopup designReport;

private:
    void drawCargoList(UiContext& ui, char const* label, std::string_view title, bool present, ImVec2 size);
};

}  // namespace vastrel::client::classic
