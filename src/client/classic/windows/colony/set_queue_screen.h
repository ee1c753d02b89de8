#pragma once
// The Set Construction Queue window: the queue of one builder (a colony, or
// a vehicle with a space yard) beside the list of what it can build, with
// the details of the item under the pointer. Every change is a queue
// command given through the session; the lists and times are those of the
// construction choices and the queue schedule, rebuilt every frame.
//
// The button column's queue-wide actions (queue_actions.h), its two
// pickers (queue_dialogs.h) and Multi-Add (multi_add.h) are drawn by
// drawSwitches and drawQueuePopups.

#include "client/classic/kit/reorder_popup.h"
#include "client/classic/kit/screen.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/colony/queue_dialogs.h"
#include "client/classic/windows/parts/colony_report.h"
#include "client/classic/windows/parts/construction_choices.h"
#include "client/classic/windows/parts/design_report.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/status_text.h"
#include "game/model/construction_queue.h"
#include "game/model/resources.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// A message box waiting its turn: "Note" or "Warning" and its text.
struct PendingMessage {
    std::string title;
    std::string text;
    friend bool operator==(PendingMessage const&, PendingMessage const&) = default;
};

// What the Confirmation's Yes carries out.
enum class PendingConfirm : std::int32_t { None = 0, ClearQueue = 1, RemoveFirst = 2, Reorder = 3 };

class SetQueueScreen final : public Screen {
public:
    explicit SetQueueScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    // The one way an item enters the queue from this window.
    void addItem(UiContext& ui, AvailableRow const& row, std::int32_t count);
    void removeItem(UiContext& ui, std::size_t index);
    void clearQueue(UiContext& ui);
    // newOrder[i]: the old index of the item to stand at i.
    void reorderQueue(UiContext& ui, std::vector<std::size_t> const& newOrder);

    // Read by tests and the parts that plug in.
    [[nodiscard]] QueueRef const& builder() const noexcept { return target; }
    [[nodiscard]] ChoiceTab currentTab() const noexcept { return tab; }
    [[nodiscard]] std::deque<PendingMessage> const& pendingMessages() const noexcept { return messages; }
    [[nodiscard]] StatusText const& statusText() const noexcept { return status; }

private:
    bool drawBody(UiContext& ui);
    void firstFrame(UiContext& ui);
    void drawNoQueue(UiContext& ui);
    void drawHeader(UiContext& ui, game::ConstructionQueue const& queue);
    void drawAvailable(UiContext& ui, float height);
    void drawQueue(UiContext& ui, game::ConstructionQueue const& queue, float height);
    void drawDetails(UiContext& ui, game::ConstructionQueue const& queue);
    void drawTabs(UiContext& ui, class Dialog& dialog);
    void drawSwitches(UiContext& ui, class Dialog& dialog, game::ConstructionQueue const& queue);
    void openAmountPicker(UiContext& ui, AvailableRow const& row);
    void drawAmountPicker(UiContext& ui);
    void drawMessages(UiContext& ui);
    void answerConfirmation(UiContext& ui);
    void drawQueuePopups(UiContext& ui);
    void carryOutMultiAdd(UiContext& ui);
    [[nodiscard]] bool confirmFirstItem(UiContext const& ui) const;
    void showReport(UiContext const& ui, game::QueueItem const& item);
    void storeTab(UiContext& ui);

    QueueRef target{game::ObjectId::none(), game::VehicleId::none()};
    bool multiAdd = false;
    std::vector<QueueRef> tagged;
    game::ConstructionQueue ownQueue;
    bool allCanBuildShips = false;
    bool allCanBuildUnits = false;
    bool initialised = false;
    ChoiceTab tab = ChoiceTab::Facilities;
    bool onlyLatest = true;
    game::Resources rate;
    std::vector<AvailableRow> rows;
    std::vector<ScheduleRow> schedule;
    std::uint64_t hoveredAvailable = 0;
    bool hoveredAvailableSet = false;
    std::uint64_t hoveredQueued = 0;
    bool hoveredQueuedSet = false;
    StatusText status;
    Confirmation confirm;
    PendingConfirm pendingConfirm = PendingConfirm::None;
    ReorderPopup reorder;
    std::uint64_t reorderCount = 0;
    std::vector<std::size_t> pendingOrder;
    WaypointPicker waypointPicker;
    QueueTypeDialog queueTypes;
    NamePrompt namePrompt;
    QueueTypeAsk promptAsks = QueueTypeAsk::Nothing;
    std::deque<PendingMessage> messages;
    std::uint64_t messagesShown = 0;
    Picker amountPicker;
    std::vector<std::int32_t> amountCounts;
    AvailableRow amountRow;
    std::uint64_t revealHandled = 0;  // the lesson reveal request last carried out
    ItemReport itemReport;
    DesignReportPopup designReport;
    ColonyReportPopup colonyReport;
};

}  // namespace vastrel::client::classic
