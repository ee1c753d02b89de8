/*
 * Keeps the one record the tactical windows share and carries the orders queued in it to the
 * battle. dispatchTacticalOrders takes the queue, gives each order in turn and writes the answers
 * back as log entries, spent ticks, the notice line or popups. Orders with the same nonzero volley
 * number are judged together after the loop, the others one by one. resetTacticalUiState ties the
 * record to a handover by its serial, so the selection and queue of one battle do not reach the
 * next.
 */
#include "client/classic/windows/combat/tactical_ui_state.h"

#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "learn/name_tables.h"

#include <map>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

bool validPiece(TacticalBattle const& battle, std::int32_t piece) {
    return piece >= 0 && static_cast<std::size_t>(piece) < battle.views().size();
}

PieceView const& pieceAt(TacticalBattle const& battle, std::int32_t piece) {
    return battle.views()[static_cast<std::size_t>(piece)];
}

// What one volley came to: a single accepted shot outweighs its refusals, so refusal matters only
// while accepted is false.
struct VolleyEntry {
    bool accepted = false;
    std::string refusal;  // the first
};

// A fired weapon's ticks are spent: the one box, and for a fighter group
// every box of the same weapon, since the group fires each weapon once.
void clearFiredTicks(TacticalUiState& ui, TacticalBattle const& battle, QueuedTacticalOrder const& fired) {
    // The ticks index the slots of ticksOwner, so an order of another piece would clear unrelated
    // boxes.
    if (fired.order.piece != ui.ticksOwner) return;
    if (fired.tick >= 0 && static_cast<std::size_t>(fired.tick) < ui.weaponTicks.size()) {
        ui.weaponTicks[static_cast<std::size_t>(fired.tick)] = 0;
    }
    if (!validPiece(battle, fired.order.piece)) return;
    PieceView const& piece = pieceAt(battle, fired.order.piece);
    if (piece.kind != 2 || piece.type != static_cast<std::uint8_t>(game::VehicleType::Fighter)) return;
    std::vector<WeaponSlot> const slots = weaponSlots(piece);
    // The slots are worked out anew after the order was given, so both lengths bound the loop.
    // With slots of weapons 3, 3, 5 and an order firing 3, the first two ticks go and the third
    // stays.
    for (std::size_t t = 0; t < ui.weaponTicks.size() && t < slots.size(); ++t) {
        if (slots[t].weapon == fired.order.weapon) ui.weaponTicks[t] = 0;
    }
}

}  // namespace

TacticalUiState& tacticalUiState() {
    static TacticalUiState state;
    return state;
}

std::vector<std::string>& tacticalOrderLog() {
    static std::vector<std::string> log;
    return log;
}

void resetTacticalUiState(TacticalBattleHandover const* held) {
    std::uint64_t const serial = held != nullptr ? held->serial : 0;
    TacticalUiState& ui = tacticalUiState();
    if (ui.owner == serial) return;
    // Copied out first, because the assignment below wipes the whole record, queue and notices
    // included.
    std::array<std::int32_t, 2> const shotDamage = ui.shotDamage;
    ui = TacticalUiState{};
    ui.owner = serial;
    ui.shotDamage = shotDamage;
}

TacticalOrder defaultTacticalOrder(std::uint8_t kind, std::int32_t empire) {
    TacticalOrder made;
    made.kind = kind;
    made.empire = game::EmpireId{empire};
    return made;
}

void selectPiece(TacticalBattle const& battle, std::int32_t piece) {
    TacticalUiState& ui = tacticalUiState();
    // Stored even when the index is out of range, -1 for instance, so readers must test it before
    // using it as an index.
    ui.selectedPiece = piece;
    ui.ticksOwner = piece;
    if (validPiece(battle, piece)) {
        ui.weaponTicks = readySlots(pieceAt(battle, piece));
    } else {
        ui.weaponTicks.clear();
    }
}

void queueTacticalOrder(TacticalOrder order) {
    tacticalUiState().queue.push_back(QueuedTacticalOrder{std::move(order), 0, -1});
}

void dispatchTacticalOrders(TacticalBattleHandover& held) {
    TacticalUiState& ui = tacticalUiState();
    // The queue is emptied before the first order is given, so the loop walks its own list and a
    // push meanwhile cannot disturb it.
    std::vector<QueuedTacticalOrder> const taken = std::exchange(ui.queue, {});
    if (!held.battle) {
        ui.finishRequested = false;
        return;
    }
    TacticalBattle& battle = *held.battle;
    std::map<std::int32_t, VolleyEntry> volleys;
    for (QueuedTacticalOrder const& queued : taken) {
        std::string const given = battle.giveOrder(queued.order);
        // Judged from the battle's own answer: the refusal below may be blanked, and would then
        // look like an acceptance.
        bool const accepted = given.empty();
        // A refusal without a message is shown as none at all.
        std::string const refusal = given == kWithoutMessage ? std::string() : given;
        if (accepted) tacticalOrderLog().emplace_back(learn::tacticalOrderName(queued.order.kind));
        if (queued.volley != 0) {
            VolleyEntry& entry = volleys[queued.volley];
            if (!accepted && entry.refusal.empty()) entry.refusal = refusal;
            if (accepted) {
                entry.accepted = true;
                clearFiredTicks(ui, battle, queued);
            }
            continue;
        }
        std::uint8_t const kind = queued.order.kind;
        // An accepted move selects the piece again, which ticks afresh the slots that are ready
        // now.
        if (kind == TacticalOrder::Move && accepted && queued.order.piece == ui.selectedPiece) {
            selectPiece(battle, queued.order.piece);
        }
        if (kind == TacticalOrder::SetLeader || kind == TacticalOrder::SetMember || kind == TacticalOrder::ClearGroup ||
            kind == TacticalOrder::ClearAllGroups) {
            ui.noticeLine.clear();
        } else if (kind == TacticalOrder::Ram || kind == TacticalOrder::Capture) {
            if (std::optional<TacticalNotice> notice = ramCaptureNotice(kind, refusal, battle.autoSwitch())) {
                ui.notices.push_back(std::move(*notice));
            }
        } else {
            ui.noticeLine = refusal;
        }
    }
    bool const shotNotes = classicSettings().tactical_shot_notes;
    // The map runs by rising volley number and each volley overwrites the line, so the highest has
    // the last word, also over single orders. If volley 4 is refused and 5 accepted, the line ends
    // empty.
    for (auto const& [key, entry] : volleys) {
        if (entry.accepted || !shotNotes) {
            ui.noticeLine.clear();
        } else {
            ui.noticeLine = entry.refusal;
        }
    }
    // The request is dropped below even when the battle is not over yet, so it must be made again
    // in a later frame.
    if (ui.finishRequested && battle.over() && !battle.finished()) battle.finish();
    ui.finishRequested = false;
}

}  // namespace vastrel::client::classic
