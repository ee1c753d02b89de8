#pragma once
// A tactical battle that a combat window fights while the session holds it:
// the battle of the pending call, whose outcome becomes the player's answer,
// or one the window only runs (the combat simulator's).

#include "game/battle/tactical_battle.h"
#include "game/model/ids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// The handover of the pending call's battle; any other kind is only kept.
inline constexpr std::uint32_t kHandoverOfTheCall = 0;
inline constexpr std::uint32_t kHandoverSimulator = 1;

// What a battle runs in at the window (its script players among it); the
// window's own, freed with the handover.
class TacticalContext {
public:
    virtual ~TacticalContext() = default;

protected:
    TacticalContext() = default;
    TacticalContext(TacticalContext const&) = default;
    TacticalContext& operator=(TacticalContext const&) = default;
};

struct TacticalBattleHandover {
    std::uint32_t kind = kHandoverOfTheCall;
    std::unique_ptr<TacticalContext> context;  // may be null
    std::unique_ptr<game::combat::TacticalBattle> battle;  // may be null
    // Who fights the battle at the window; handed on in the answer as given.
    std::vector<game::EmpireId> choices;
    std::string title;  // the window's
    std::uint64_t carried = 0;  // the window's own; the session only keeps it
    // Unique in the process, given as the session takes the handover: what
    // the windows tell one held battle from the next by, as a new handover
    // may lie where a freed one did. 0: not yet held.
    std::uint64_t serial = 0;
};

}  // namespace vastrel::client::classic
