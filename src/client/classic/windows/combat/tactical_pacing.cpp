// The held battle played at the pace of its orders, its events passed to
// the shared state, and the steps the window takes on its own.

#include "client/classic/windows/combat/tactical_combat_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/battle/tactical_battle.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using game::combat::PieceView;
using game::combat::TacticalBattle;
using Kind = BattleRecord::EventKind;

// Plays the held battle's events frame by frame and turns each one passed into shared window
// state: selection, target, damage, view centre and notices. windowPace drives a frame:
// followBattle brings the playback up to the battle, the playback ticks, and passEvents works
// through what it reached, with eventsPassed as its cursor. The battle can be ahead of the show,
// so automaticSteps, openGroundCombats and endOfBattle hold back until caughtUp. Everything works
// on the state from tacticalUiState and on the map area shared with the playback's options.
constexpr char const* kAutoRoundPlayed = "Auto played the round: End Turn goes on to the next.";

// Checks against the battle's live views. The record's piece list is a separate one with its own
// length, which isSeeker and pieceName check for themselves.
bool validPiece(TacticalBattle const& battle, std::int32_t piece) {
    return piece >= 0 && static_cast<std::size_t>(piece) < battle.views().size();
}

// An index outside the record counts as no seeker, so its events are treated like those of an
// ordinary piece.
bool isSeeker(CombatPlayback const& playback, std::int32_t piece) {
    std::vector<BattleRecord::Piece> const& pieces = playback.record().pieces;
    return piece >= 0 && static_cast<std::size_t>(piece) < pieces.size() &&
           pieces[static_cast<std::size_t>(piece)].kind == BattleRecord::PieceKind::Seeker;
}

// The selection follows the piece that acts; the notice of an earlier
// order no longer applies to it.
void takeSelection(TacticalBattle const& battle, std::int32_t piece) {
    TacticalUiState& ui = tacticalUiState();
    // Returning early for the piece already selected also keeps the notice line, which then still
    // belongs to it.
    if (!validPiece(battle, piece) || piece == ui.selectedPiece) return;
    selectPiece(battle, piece);
    ui.noticeLine.clear();
}

std::string pieceName(TacticalBattle const& battle, CombatPlayback const& playback, std::int32_t piece) {
    if (validPiece(battle, piece)) return battle.views()[static_cast<std::size_t>(piece)].name;
    std::vector<BattleRecord::Piece> const& pieces = playback.record().pieces;
    if (piece >= 0 && static_cast<std::size_t>(piece) < pieces.size()) {
        return pieces[static_cast<std::size_t>(piece)].name;
    }
    return "?";
}

// Asks the playback first, the reverse of pieceName: the battle may be further along than the
// show, and its view could already hold a later owner.
std::int32_t boarderOwner(TacticalBattle const& battle, CombatPlayback const& playback, std::int32_t piece) {
    if (piece >= 0 && static_cast<std::size_t>(piece) < playback.states().size()) {
        return playback.states()[static_cast<std::size_t>(piece)].owner;
    }
    if (validPiece(battle, piece)) return battle.views()[static_cast<std::size_t>(piece)].owner;
    return -1;
}

bool humanEmpire(game::GameState const& state, std::int32_t empire) {
    return empire >= 0 && static_cast<std::size_t>(empire) < state.empires.size() &&
           state.empires[static_cast<std::size_t>(empire)].kind == game::kEmpireHuman;
}

}  // namespace

bool TacticalMapArea::cellVisible(int x, int y) const noexcept {
    // Before the map has a size nothing can be judged hidden, so every cell counts as visible.
    if (size.x <= 0 || size.y <= 0) return true;
    // The view's origin is the middle of the area: origin (200, 150) with size 400 by 300 spans
    // (0, 0) to (400, 300).
    ImVec2 const min(view.originX - size.x / 2, view.originY - size.y / 2);
    ImVec2 const max(view.originX + size.x / 2, view.originY + size.y / 2);
    return view.cellInside(min, max, x, y);
}

// Shared ownership, because the playback's visibility callback keeps its own pointer to the area.
TacticalCombatScreen::TacticalCombatScreen() : map_(std::make_shared<TacticalMapArea>()) {}

// False means there is no battle left to show, true that the window goes on, even when nothing was
// played this frame.
bool TacticalCombatScreen::windowPace(UiContext& ui) {
    TacticalBattleHandover* const held = ui.session != nullptr ? ui.session->tacticalBattle.get() : nullptr;
    if (held == nullptr || !held->battle) return false;
    resetTacticalUiState(held);
    TacticalUiState& state = tacticalUiState();
    TacticalBattle& battle = *held->battle;
    ui.tacticalBegun = state.begun;
    ui.tacticalCombatTurn = state.begun ? battle.round() : 0;
    // Set by Stop Combat in the options window. It is handled before the begun test, so a battle
    // can be stopped before it starts, and cleared first so that one press closes only once.
    if (state.stopRequested) {
        state.stopRequested = false;
        closeTacticalBattle(ui, held->kind);
        return false;
    }
    // Runs before the begun test too, so the playback exists for the first drawing; the code below
    // dereferences shown_ and relies on this.
    followBattle(*held);
    if (!state.begun) return true;

    CombatPlayback& played = shown_->playback;
    ClassicSettings const& settings = classicSettings();
    // Compared every frame because the options window can change both preferences during a battle.
    if (played.options().fast != settings.fast_tactical_combat ||
        played.options().animateMovement != settings.animate_combat_movement) {
        installOptions(battle);
    }
    if (state.resolving) {
        // The player asked for the outcome, not the show: the rest of the
        // battle is passed in one frame, without its sounds.
        played.seek(played.eventCount());
        // The skipped events still go through here, so selection, target and boarding notices end
        // up as if they had been watched.
        passEvents(battle);
        return true;
    }
    // A playback that ran out stops; events added since then set it going again.
    if (!played.playing() && played.position() < played.eventCount()) played.play();
    // Unread notices hold the show still until they are gone.
    if (state.notices.empty()) {
        // Marks where this frame starts, so that sounds are played only for the events the tick
        // passes.
        std::size_t const before = played.position();
        played.tick(ui.frameSeconds);
        CombatScene const scene(ui, &battle.rules(), battle.state(), played);
        playCombatSounds(scene, before, played.position());
        passEvents(battle);
    }
    return true;
}

void TacticalCombatScreen::followBattle(TacticalBattleHandover const& held) {
    TacticalBattle const& battle = *held.battle;
    // Only the same battle carries its position over: another one made in
    // the freed one's place starts where its first window left it.
    bool const sameBattle = shown_.has_value() && shown_->source.serial == held.serial;
    // Read before followLiveBattle, which may replace the playback and with it the position; the
    // serial is compared above for the same reason.
    std::size_t const position = shown_ ? shown_->playback.position() : 0;
    if (!followLiveBattle(shown_, battle, held.serial)) return;
    CombatPlayback& played = shown_->playback;
    std::size_t const count = played.eventCount();
    // The same battle grown from 40 to 55 events goes on at position 38 if it stood there. Another
    // battle starts at the carried position, cut to its count: 60 carried with 55 events gives 55.
    std::size_t const start = sameBattle ? position : std::min<std::size_t>(count, held.carried);
    installOptions(battle);
    played.seek(std::min(count, start));
    // Before the battle has begun the playback stays still; begin starts it.
    if (tacticalUiState().begun && played.position() < count) played.play();
    if (!sameBattle) {
        // Events before the starting point count as passed, so they raise no old notices and move
        // no selection. The ground combat count indexes one battle's list and starts afresh with
        // another.
        eventsPassed = played.position();
        groundCombatsShown = 0;
    }
}

void TacticalCombatScreen::installOptions(TacticalBattle const& battle) {
    ClassicSettings const& settings = classicSettings();
    CombatPlaybackOptions options =
        makeCombatPlaybackOptions(battle.rules(), settings.fast_tactical_combat, settings.animate_combat_movement);
    options.seekerPause = true;
    // The callback captures the shared area, not the screen, so it reads the size and view current
    // at each call.
    options.cellVisible = [map = map_](int x, int y) { return map->cellVisible(x, y); };
    shown_->playback.setOptions(std::move(options));
}

void TacticalCombatScreen::passEvents(TacticalBattle const& battle) {
    if (shown_) passEvents(battle, shown_->playback);
}

// Handles each event between the cursor and the playback's position once. Sounds are not its
// concern, so it serves both the normal tick and a jump to the end.
void TacticalCombatScreen::passEvents(TacticalBattle const& battle, CombatPlayback const& played) {
    TacticalUiState& ui = tacticalUiState();
    std::size_t const passed = std::min(played.eventCount(), played.position());
    // Pulls the cursor back when the playback stands earlier than before: a cursor of 30 with the
    // position at 20 becomes 20, and the events from there on are handled again.
    eventsPassed = std::min<std::uint64_t>(eventsPassed, passed);
    for (; eventsPassed < passed; ++eventsPassed) {
        BattleRecord::Event const* const event = played.eventAt(static_cast<std::size_t>(eventsPassed));
        // The cursor stays on an event that cannot be read, so the next call tries it again.
        if (event == nullptr) break;
        if (event->kind == Kind::Move) {
            std::int32_t const mover = event->piece;
            // The piece just hit is thrown back, and a piece moving on keeps
            // moving: neither takes the selection from the player.
            if (isSeeker(played, mover) || mover == ui.lastHitTarget || mover == ui.lastMoveFocus) continue;
            // Remembered so that a move over many cells selects and centres only on its first
            // step.
            ui.lastMoveFocus = mover;
            takeSelection(battle, mover);
            centerOnPiece(battle, mover);
            continue;
        }
        // Moves never reach this line, so a piece thrown back over several cells stays recognised
        // until an event of another kind comes.
        ui.lastHitTarget = -1;
        switch (event->kind) {
        case Kind::Fire:
            // A seeker's shot takes neither selection nor target; its hit below sets the target
            // instead.
            if (isSeeker(played, event->piece)) break;
            takeSelection(battle, event->piece);
            if (validPiece(battle, event->target)) ui.currentTarget = event->target;
            break;
        case Kind::Hit:
            ui.lastHitTarget = event->target;
            if (isSeeker(played, event->piece) && validPiece(battle, event->target)) {
                ui.currentTarget = event->target;
                centerOnPiece(battle, event->target);
            }
            // Damage is shown only beside a target, and the earlier figures stay untouched without
            // one.
            ui.showDamage = ui.currentTarget >= 0;
            if (ui.showDamage) ui.shotDamage = {event->value2, event->value3};
            break;
        case Kind::Board: {
            // The last argument picks the empires that play at this window with auto switched off.
            std::vector<TacticalNotice> told = boardingNotices(
                *event, pieceName(battle, played, event->piece), pieceName(battle, played, event->target),
                boarderOwner(battle, played, event->piece),
                [&battle](std::int32_t empire) { return battle.playsAtWindow(empire) && !battle.autoSwitch(); });
            // A queued notice stops the tick from the next frame on; events already passed in this
            // loop are still handled.
            for (TacticalNotice& notice : told) ui.notices.push_back(std::move(notice));
            break;
        }
        default:
            break;
        }
    }
}

// A stopped playback counts as caught up even with events left, so callers rely on windowPace
// having restarted it earlier in the frame.
bool TacticalCombatScreen::caughtUp() const noexcept {
    return !shown_ || !shown_->playback.playing() || shown_->playback.position() >= shown_->playback.eventCount();
}

void TacticalCombatScreen::automaticSteps(TacticalBattle const& battle) {
    TacticalUiState& ui = tacticalUiState();
    if (!ui.begun) return;
    bool const shown = caughtUp();
    // Waits for the last event to be shown, so the battle is not finished while its end is still
    // playing.
    if (battle.over() && !battle.finished() && shown) ui.finishRequested = true;
    // Auto plays a round, then the player looks: without a word the map
    // would stand still until End Turn is pressed, as if the battle hung.
    if (battle.paused() && battle.autoSwitch() && shown && ui.noticeLine.empty()) {
        // Written only into an empty line, so a message about an order is not overwritten.
        ui.noticeLine = kAutoRoundPlayed;
    }
    if (!battle.ordersWanted() || !shown || battle.paused()) return;
    std::int32_t const side = battle.sideGivingOrders();
    std::vector<PieceView> const& pieces = battle.views();
    auto const ordered = [side](PieceView const& piece) { return takesOrdersFrom(piece, side); };
    auto const first = std::find_if(pieces.begin(), pieces.end(), ordered);
    // With no piece left to order, the phase is ended for the side without a click.
    if (first == pieces.end()) {
        queueTacticalOrder(defaultTacticalOrder(game::combat::TacticalOrder::EndPhase, side));
        return;
    }
    // One automatic selection per round and side: without this the player's own choice would be
    // replaced every frame. In round 3 side 0 gets one, and side 1 gets its own when its turn
    // comes.
    if (battle.round() == ui.lastAutoTurn && side == ui.lastAutoSide) return;
    ui.lastAutoTurn = battle.round();
    ui.lastAutoSide = side;
    std::int32_t piece = nextPieceToAct(pieces, side, -1, false, true);
    // When the search names no piece, the first that takes orders is used; it exists, since the
    // empty case has returned above.
    if (piece < 0) piece = static_cast<std::int32_t>(first - pieces.begin());
    selectPiece(battle, piece);
    centerOnPiece(battle, piece);
}

void TacticalCombatScreen::openGroundCombats(UiContext& ui, TacticalBattleHandover const& held) {
    if (held.battle) openGroundCombats(ui, held, held.battle->currentStep());
}

void TacticalCombatScreen::openGroundCombats(UiContext& ui, TacticalBattleHandover const& held,
                                             BattleRecord const& record) {
    // Opening a ground combat early would give away what the map has yet to show.
    if (!held.battle || !caughtUp()) return;
    TacticalBattle const& battle = *held.battle;
    std::vector<BattleRecord::GroundCombat> const& combats = record.ground_combats;
    bool const simulated = held.kind == kHandoverSimulator;
    game::GameState const& state = battle.state();
    // A side without an empire has a negative number and is never watched, so it cannot open a
    // window by itself.
    auto const watched = [&](std::int32_t empire) {
        return empire >= 0 && (battle.playsAtWindow(empire) || humanEmpire(state, empire));
    };
    for (std::size_t i = groundCombatsShown; i < combats.size(); ++i) {
        BattleRecord::GroundCombat const& combat = combats[i];
        // A simulated battle shows all its ground combats; otherwise one of the two sides has to
        // be watched.
        if (!simulated && !watched(combat.attacker) && !watched(combat.defender)) continue;
        ScreenArgs args;
        args.index = -1;
        args.groundCombat = static_cast<std::int32_t>(i);
        ui.openScreen(ScreenId::GroundCombat, std::move(args));
    }
    // Skipped combats count as well, so they are not weighed again. With 2 counted and 3 in the
    // record, only index 2 is looked at.
    groundCombatsShown = combats.size();
}

bool TacticalCombatScreen::endOfBattle(UiContext& ui, TacticalBattleHandover const& held) {
    if (!held.battle) return false;
    TacticalBattle const& battle = *held.battle;
    // The closing popup waits for four things: the battle over, its finish carried out, the show
    // caught up and the notices read. True keeps the window open meanwhile.
    if (!battle.over() || !battle.finished() || !caughtUp() || !tacticalUiState().notices.empty()) return true;
    // Asked again each frame until it is answered; only then is the battle closed.
    if (!combatCompletePopup(ui)) return true;
    closeTacticalBattle(ui, held.kind);
    return false;
}

void TacticalCombatScreen::begin(TacticalBattle const& battle) {
    TacticalUiState& ui = tacticalUiState();
    ui.begun = true;
    if (shown_ && shown_->playback.position() < shown_->playback.eventCount()) shown_->playback.play();
    centerOnPiece(battle, ui.selectedPiece);
}

void TacticalCombatScreen::skipAnimation() {
    // Only the position jumps. The next windowPace passes the skipped events to the state, but
    // without their sounds, as its frame starts from the new position.
    if (shown_) shown_->playback.seek(shown_->playback.eventCount());
}

void TacticalCombatScreen::centerOnPiece(TacticalBattle const& battle, int piece) {
    if (!validPiece(battle, piece) || !classicSettings().center_on_current_ship) return;
    PieceView const& shown = battle.views()[static_cast<std::size_t>(piece)];
    TacticalMapArea const& map = *map_;
    // Without a size the view test is left out and the view is set at once. Otherwise a piece
    // already in sight leaves the map where it is.
    if (map.size.x > 0 && map.size.y > 0) {
        ImVec2 const min(map.view.originX - map.size.x / 2, map.view.originY - map.size.y / 2);
        ImVec2 const max(map.view.originX + map.size.x / 2, map.view.originY + map.size.y / 2);
        if (map.view.cellInside(min, max, shown.x, shown.y)) return;
    }
    TacticalUiState& ui = tacticalUiState();
    // Aims at the middle of the piece, not its first cell: size 2 at (10, 6) centres on (11, 7).
    float const half = static_cast<float>(shown.size) / 2;
    ui.viewCentre = {static_cast<float>(shown.x) + half, static_cast<float>(shown.y) + half};
    ui.viewSet = true;
}

}  // namespace vastrel::client::classic
