// Record sources compared and the playback made again from a new copy when
// its source has moved on.

#include "client/classic/windows/combat/record_source.h"

#include "game/battle/tactical_battle.h"
#include "game/model/game_state.h"

#include <utility>

namespace vastrel::client::classic {

// Gathers a few counts that stand for the state of the record, so followLiveBattle can tell
// whether to copy it again without comparing the events themselves.
CombatRecordSource liveBattleSource(game::combat::TacticalBattle const& battle, std::uint64_t serial) {
    game::BattleRecord const& record = battle.currentStep();
    CombatRecordSource source;
    source.serial = serial;
    source.orders = battle.journal().size();
    source.round = battle.round();
    source.finished = battle.finished();
    source.events = record.events.size();
    source.pieces = record.pieces.size();
    return source;
}

std::optional<CombatRecordSource> replaySource(game::GameState const& state, std::uint64_t session,
                                                std::int32_t battleIndex) {
    if (battleIndex < 0 || static_cast<std::size_t>(battleIndex) >= state.battles.size()) return std::nullopt;
    game::BattleRecord const& record = state.battles[static_cast<std::size_t>(battleIndex)];
    CombatRecordSource source;
    // A replay puts the session where a live battle has its serial.
    source.serial = session;
    source.battleIndex = battleIndex;
    source.gameTurn = state.turn;
    source.events = record.events.size();
    source.pieces = record.pieces.size();
    return source;
}

// The playback gets a copy of its own, so it does not depend on the battle or state keeping the
// record in place.
std::shared_ptr<game::BattleRecord const> recordCopy(game::BattleRecord const& record) {
    return std::make_shared<game::BattleRecord const>(record);
}

// True means the playback was replaced, so references into the old one are no longer valid.
bool followLiveBattle(std::optional<SourcedPlayback>& held, game::combat::TacticalBattle const& battle,
                      std::uint64_t serial) {
    CombatRecordSource source = liveBattleSource(battle, serial);
    if (held && held->source == source) return false;
    // emplace would build the new value before destroying the old one; resetting first avoids
    // holding both at once.
    held.reset();
    held.emplace(SourcedPlayback{source, CombatPlayback(recordCopy(battle.currentStep()))});
    return true;
}

bool followReplay(std::optional<SourcedPlayback>& held, game::GameState const& state, std::uint64_t session,
                  std::int32_t battleIndex) {
    std::optional<CombatRecordSource> source = replaySource(state, session, battleIndex);
    if (!source) {
        // With no such battle, a change is reported only if a playback was actually dropped.
        bool const had = held.has_value();
        held.reset();
        return had;
    }
    if (held && held->source == *source) return false;
    held.reset();
    // The index is in range here, because replaySource gives no source otherwise.
    game::BattleRecord const& record = state.battles[static_cast<std::size_t>(battleIndex)];
    held.emplace(SourcedPlayback{*source, CombatPlayback(recordCopy(record))});
    return true;
}

}  // namespace vastrel::client::classic
