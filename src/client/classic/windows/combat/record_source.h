#pragma once
// Where a playback's record came from, and a playback kept up with it. The
// records a window shows move under it: the state's battle list is replaced
// every turn, and a live battle's record grows with every order carried out
// and becomes the state's last battle record once finished. A playback
// therefore plays a copy of its own, and is made again from a new copy
// whenever its source is no longer the one the copy was taken from.

#include "client/classic/windows/combat/combat_playback.h"
#include "game/model/battle_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace vastrel::game {
struct GameState;
}
namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

// Two equal sources give equal records. A source is named by serials, never
// by addresses: a battle or a session made where a freed one lay would pass
// for the old one.
struct CombatRecordSource {
    // A live battle: the serial of its handover, or a replay's session.
    std::uint64_t serial = 0;
    // A live battle: how far it had come.
    std::size_t orders = 0;  // its journal's length
    std::int32_t round = 0;
    bool finished = false;
    std::size_t events = 0;  // of the record copied
    std::size_t pieces = 0;
    // A battle of the last turn: its index in the state's list, that turn
    // (of the session named by the serial).
    std::int32_t battleIndex = -1;
    std::int32_t gameTurn = -1;

    friend bool operator==(CombatRecordSource const&, CombatRecordSource const&) = default;
};

// `serial`: the held battle's (TacticalBattleHandover::serial).
[[nodiscard]] CombatRecordSource liveBattleSource(game::combat::TacticalBattle const& battle, std::uint64_t serial);
// None for an index the state's battle list does not hold. `session`: the
// serial of the session the state belongs to.
[[nodiscard]] std::optional<CombatRecordSource> replaySource(game::GameState const& state, std::uint64_t session,
                                                             std::int32_t battleIndex);

// A copy of the record, to be shared by the playbacks made from it.
[[nodiscard]] std::shared_ptr<game::BattleRecord const> recordCopy(game::BattleRecord const& record);

// A playback and the source of its record.
struct SourcedPlayback {
    CombatRecordSource source;
    CombatPlayback playback;
};

// Makes the playback again, from a new copy, when the battle has moved on
// since it was made (or when there was none): true when it did. Position,
// options and playing are the new playback's; the caller carries over what
// it wants to keep.
bool followLiveBattle(std::optional<SourcedPlayback>& held, game::combat::TacticalBattle const& battle,
                      std::uint64_t serial);
// The same for a battle of the last turn; none is held for an index the
// state does not hold.
bool followReplay(std::optional<SourcedPlayback>& held, game::GameState const& state, std::uint64_t session,
                  std::int32_t battleIndex);

}  // namespace vastrel::client::classic
