#pragma once
// The Designs window (kind 1): the empire's ship and unit designs and the
// enemy designs it has seen, grouped and sorted, with the details, the
// statistics or the components of the selected one, and where designs are
// created, copied, edited, upgraded and made obsolete or current. It
// changes the game only through SetDesignObsolete, SetVehicleStrategy and
// the interface options; the tab, Hide Obsolete and the statistics view
// are kept for the empire, read once on the first frame.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/ships/designs_list.h"
#include "client/classic/windows/ships/ship_windows.h"

#include <cstdint>
#include <memory>

namespace vastrel::game {
struct Design;
}

namespace vastrel::client::classic {

class Dialog;

class DesignsScreen final : public Screen {
public:
    explicit DesignsScreen(ScreenArgs const& args);
    bool draw(UiContext& ui) override;

private:
    void firstFrame(UiContext& ui);
    bool drawBody(UiContext& ui);
    void noticeNewDesign(UiContext& ui);
    void drawList(UiContext& ui, Dialog& dialog, std::vector<std::int32_t> const& listed);
    void drawModView(UiContext& ui, Dialog& dialog, std::vector<std::int32_t> const& listed);
    void drawDetails(UiContext& ui, Dialog& dialog, game::Design const& design);
    void drawStatistics(UiContext& ui, Dialog& dialog, game::Design const& design, bool own);
    void drawComponentGrid(UiContext& ui, Dialog& dialog, game::Design const& design);
    void drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns);
    void drawVehicleTypeQuestion(UiContext& ui);
    void changeTab(UiContext& ui, DesignsTab to);
    void openDesigner(UiContext& ui, char const* text);
    void editSelected(UiContext& ui);
    [[nodiscard]] game::Design const* selected(UiContext const& ui) const;
    [[nodiscard]] bool ownSelected(UiContext const& ui) const;

    bool initialised_ = false;
    DesignsTab tab_ = DesignsTab::Ships;
    std::int32_t selectedDesign_ = -1;
    std::int32_t lastDesign_ = -1;
    bool hideObsolete_ = false;
    bool showModColumns_ = false;
    bool statsView_ = false;
    std::int32_t gridRow_ = 0;
    float detailsBottom_ = 462;
    bool scrollToSelected_ = false;
    bool askVehicleType_ = false;
    StatusText status_;
    ItemReport report_;
    Notice notice_;
};

}  // namespace vastrel::client::classic
