#pragma once
// The Colonies window (kind 4): every colony of the current empire on nine
// pages of columns (or the mods' columns), the empire's colony summary and
// a galaxy mini-map, planet reports, the scrapping of facility types across
// the colonies, and the colony type of one colony set from the empire's
// list of colony types. It changes the game only through SetColonyType,
// SetColonyTypes, the scrap dialog's commands and the interface options:
// the sort is stored at once, the page when the window closes. A clicked
// colony is handed to the main window, which shows it once this closes.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/colony/colony_list.h"
#include "client/classic/windows/colony/scrap_facilities_dialogs.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/parts/type_list.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

// Up to 9999 (negatives too) the plain number, to 99,999,999 "{}kT" in
// whole thousands rounded up, above that "{}mT" in millions, rounded up
// from 1,000 under the next million.
[[nodiscard]] std::string formatResourceAmount(std::int64_t amount);

class ColoniesScreen final : public Screen {
public:
    // The arguments' object, when set, is the planet the map rings first.
    explicit ColoniesScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;
    // Makes the page current, with a list id of its own; nothing when it is
    // current already.
    void setPage(std::uint8_t to);

    std::vector<ColonyRow> rows;
    std::uint64_t rowsRevision = 0;  // the change counter the rows were built at
    bool pageLoaded = false;
    std::uint8_t page = 0;
    bool modsPage = false;
    std::string listId = "##colonies0";
    std::optional<game::ObjectId> openedFor;
    std::vector<std::uint32_t> order;  // row indices as last shown
    std::optional<game::ObjectId> hovered;
    std::optional<game::ObjectId> clicked;
    StatusText status;
    ColonyReportPopup report;
    ScrapTypesDialog scrapTypes;
    Notice notice;
    bool pickRequested = false;
    std::int32_t pickChoice = 0;
    std::optional<game::ObjectId> typeTarget;
    bool typeListRequested = false;
    TypeList typeList;

private:
    // The window's body; false once it closes.
    bool drawWindow(UiContext& ui);
    void drawSummary(UiContext& ui);
    void drawMap(UiContext& ui);
    void drawList(UiContext& ui);
    void drawModTable(UiContext& ui);
    void drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns);
    void drawPlanetPick(UiContext& ui);
    void confirmPick(UiContext& ui);
    void drawTypeList(UiContext& ui);
    // The page written to the options, submitted; the result is not used.
    void storePage(UiContext& ui) const;
    // Rows hovered, clicked and right-clicked, from either list.
    void rowActions(game::ObjectId planet, bool hover, bool click, bool rightClick);
};

}  // namespace vastrel::client::classic
