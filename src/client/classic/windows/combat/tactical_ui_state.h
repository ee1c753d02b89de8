#pragma once
// What the tactical windows share about the held battle across their frames:
// the selection and weapon ticks, the click mode and picker, the notice line
// and popups, the view of the map and the queue of orders built in a frame.
// No window gives an order to the battle itself: it queues the order, and
// the queue is handed over once at the end of the window's frame, where the
// battle's refusals become the notice line or popups.

#include "game/battle/tactical_battle.h"
#include "game/turn/tactical_order.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {

struct TacticalBattleHandover;

// A popup the tactical combat window shows, one after the other.
struct TacticalNotice {
    std::string title;
    std::string text;

    friend bool operator==(TacticalNotice const&, TacticalNotice const&) = default;
};

struct QueuedTacticalOrder {
    game::combat::TacticalOrder order;
    std::int32_t volley = 0;  // 0: not part of a volley
    std::int32_t tick = -1;   // the entry of weaponTicks that fired it; -1 none
};

struct TacticalUiState {
    // The handover's serial, not its address: a freed handover's successor
    // may be made where it lay. 0: none yet.
    std::uint64_t owner = 0;
    bool begun = false;
    bool resolving = false;
    std::int32_t selectedPiece = -1;
    std::vector<std::uint8_t> weaponTicks;  // one per weapon slot of ticksOwner; 1 ticked
    std::int32_t ticksOwner = -1;
    std::int32_t currentTarget = -1;
    std::int32_t hoverTarget = -1;
    std::array<std::int32_t, 2> shotDamage = {0, 0};  // kept across resets
    bool showDamage = false;
    std::int32_t clickMode = 0;  // 0 fire, 1 ram, 2 board
    // 0 none, 1 fighters per group, 2 group of a new leader, 3 group to join,
    // 4 formation of the leader, 5 whether to fight the rest automatically
    std::int32_t picker = 0;
    std::int32_t groupNumber = 1;
    std::int32_t launchSessionCounter = 0;
    std::uint8_t launchAmount = 0;
    bool launchAmountSet = false;
    std::string noticeLine;
    std::int32_t lastMoveFocus = -1;
    std::int32_t lastHitTarget = -1;
    std::vector<TacticalNotice> notices;
    std::array<float, 2> viewCentre = {36.0F, 31.0F};  // the middle of the 72 by 63 grid
    float cellSize = 36.0F;
    bool viewSet = false;
    std::int32_t lastAutoTurn = -1;
    std::int32_t lastAutoSide = 0;
    std::vector<QueuedTacticalOrder> queue;
    std::int32_t volleyCounter = 0;
    bool finishRequested = false;
    bool stopRequested = false;
};

// The process-wide record, made on first use.
[[nodiscard]] TacticalUiState& tacticalUiState();

// The process-wide list of the accepted orders' kind names ("move", ...),
// oldest first; the tactical windows never clear it.
[[nodiscard]] std::vector<std::string>& tacticalOrderLog();

// Makes the record belong to the held battle: nothing changes when it does
// already, else every field takes its first value. Null: no battle.
void resetTacticalUiState(TacticalBattleHandover const* held);

// The order the windows start from: a kind and a side, the rest unset.
[[nodiscard]] game::combat::TacticalOrder defaultTacticalOrder(std::uint8_t kind, std::int32_t empire);

// The piece becomes the selection and the owner of the ticks; its ready
// slots are ticked. An index out of the battle's pieces empties the ticks.
void selectPiece(game::combat::TacticalBattle const& battle, std::int32_t piece);

void queueTacticalOrder(game::combat::TacticalOrder order);

// Hands the whole queue to the held battle in order; orders queued meanwhile
// wait for the next call. A handover without a battle drops the queue.
void dispatchTacticalOrders(TacticalBattleHandover& held);

}  // namespace vastrel::client::classic
