#pragma once
// The Construction Queues window (kind 6): every construction queue of the
// empire in one list with its rate, spending, planet figures, first items
// and time, over the summary of them all and a mini-map of where they are.
// A row opens the Set Construction Queue window on its queue; Shift+click
// tags queues for Multi-Add; Scrap Facilities picks a planet for the
// facility scrapping popup; Upgrade Facilities queues every upgrade of the
// empire. The rows are rebuilt only when the session's change counter
// moves; the value column and the shown kinds are stored for the empire
// when the window closes, a sort click at once.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/colony/queues_screen_rows.h"
#include "client/classic/windows/colony/scrap_facilities_dialogs.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/status_text.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class QueuesScreen final : public Screen {
public:
    explicit QueuesScreen(ScreenArgs const& args);
    bool draw(UiContext& ui) override;

    // Read by tests.
    [[nodiscard]] std::vector<QueueRow> const& queueRows() const noexcept { return rows; }
    [[nodiscard]] QueueSummary const& queueSummary() const noexcept { return summary; }
    [[nodiscard]] std::vector<QueueRef> const& taggedQueues() const noexcept { return tagged; }
    [[nodiscard]] QueueValue currentValue() const noexcept { return valueColumn; }
    [[nodiscard]] std::uint8_t shownQueueKinds() const noexcept { return shownKinds; }
    [[nodiscard]] StatusText const& statusText() const noexcept { return status; }

    // Upgrade Facilities, as its button gives it.
    void upgradeFacilities(UiContext& ui);

private:
    void firstFrame(UiContext& ui);
    void rebuild(UiContext const& ui);
    void drawSummary(UiContext& ui, std::vector<std::size_t> const& visible);
    void drawList(UiContext& ui, std::vector<std::size_t> const& visible);
    void drawRow(UiContext& ui, QueueRow const& row, std::vector<float> const& edges);
    void drawButtons(UiContext& ui, Dialog& dialog, std::vector<std::size_t> const& visible);
    void drawPlanetPicker(UiContext& ui);
    void drawNotice(UiContext& ui);
    void storeOptions(UiContext& ui);

    std::vector<QueueRow> rows;
    std::uint64_t rowsVersion = 0;
    bool optionsLoaded = false;
    QueueValue valueColumn = QueueValue::Rate;
    std::uint8_t shownKinds = kAllQueueKinds;
    std::vector<QueueRef> tagged;
    std::optional<std::uint32_t> mapSystem;
    QueueSummary summary;
    StatusText status;
    ColonyReportPopup report;
    ScrapFacilitiesDialog scrapDialog;
    bool pickOpenRequest = false;
    std::vector<game::ObjectId> pickPlanets;
    std::optional<game::ObjectId> picked;
    bool noticeOpenRequest = false;
    std::string noticeText;
};

}  // namespace vastrel::client::classic
