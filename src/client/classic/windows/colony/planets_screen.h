#pragma once
// The Planets window (kind 3): the planets and asteroid fields of the
// current empire's explored systems under ten filter tabs, a colonization
// summary and a galaxy mini map; planet reports, and the nearest idle colony
// ship sent to a chosen planet. A clicked planet or a ship sent in a
// turn-based game is handed to the main window, and the window closes. It
// changes the game only through SetOrders and the interface options: the
// tab is stored as it closes, the sort history and the avoid switch at once.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/colony/colonization_rows.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/sort_history.h"
#include "client/classic/windows/parts/status_text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class PlanetsScreen final : public Screen {
public:
    bool draw(UiContext& ui) override;

    [[nodiscard]] std::uint8_t currentTab() const noexcept { return tab_; }
    [[nodiscard]] StatusText const& status() const noexcept { return status_; }
    // The rows shown this frame, in their order.
    [[nodiscard]] std::vector<PlanetRow const*> const& listed() const noexcept { return listed_; }

private:
    // What the listed rows were made from: any change lists them anew.
    struct ListingKey {
        std::uint64_t revision = 0;
        std::uint8_t tab = 0;
        bool hideAvoided = false;
        SortHistory sort;

        friend bool operator==(ListingKey const&, ListingKey const&) = default;
    };

    void refreshRows(UiContext& ui);
    void refreshListing(UiContext& ui);
    void drawSummary(UiContext& ui);
    void drawMap(UiContext& ui);
    void drawModTable(UiContext& ui);
    void drawList(UiContext& ui, Dialog const& dialog);
    void drawRow(UiContext& ui, PlanetRow const& row, std::vector<float> const& edges, float width);
    void drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns);
    void drawColonizePopup(UiContext& ui);
    void sendColonyShip(UiContext& ui, game::ObjectId planet);
    void pushSort(UiContext& ui, int column);
    void storeTab(UiContext& ui);

    std::vector<PlanetRow> rows_;
    ColonizationSummary summary_;
    std::uint64_t rowsRevision_ = 0;
    std::uint64_t rowsSession_ = 0;
    game::EmpireId rowsEmpire_;
    std::vector<PlanetRow const*> listed_;
    std::optional<ListingKey> listedFrom_;
    bool tabLoaded_ = false;
    std::uint8_t tab_ = 0;
    bool showModColumns_ = false;
    std::optional<game::ObjectId> highlight_;
    bool pickRequested_ = false;
    std::vector<game::ObjectId> pickList_;
    std::optional<game::ObjectId> pickChoice_;
    bool closeAfterFrame_ = false;
    StatusText status_;
    ColonyReportPopup report_;
};

}  // namespace vastrel::client::classic
