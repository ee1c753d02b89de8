#pragma once
// Where the intelligence phase hands an attack over to the code that picks
// what it strikes and carries it out. The phase calls only this seam; its
// defaults are chooseIntelTarget, intelTargetLocation (intel_targets.h) and
// TurnContext::applyEffect. Tests install their own through
// ScopedIntelEffects.

#include "game/diplomacy/effect_kinds.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;
struct TurnContext;

inline constexpr std::uint32_t kNoTechArea = 0xFFFFFFFFu;

// What an operation strikes. The phase fills every field it knows from the
// queue entry (none where the player left the choice to the agents); the
// choice completes at most one of them.
struct IntelTarget {
    EmpireId target;
    EmpireId source;
    EmpireId other;
    VehicleId vehicle;
    ObjectId object;
    SystemId system;
    std::uint32_t tech = kNoTechArea;

    friend bool operator==(IntelTarget const&, IntelTarget const&) = default;
};

// What an effect did; nothing changed when `done` is false.
struct EffectOutcome {
    bool done = false;
    std::int64_t amount = 0;           // its absolute value fills ActualAmount
    EventTexts texts;                  // names of what was struck
    std::vector<std::string> lines;    // extra report lines for the acting empire

    friend bool operator==(EffectOutcome const&, EffectOutcome const&) = default;
};

class IntelEffects {
public:
    virtual ~IntelEffects() = default;

    // The completed target, or none when nothing qualifies. Draws only from
    // `random`; changes nothing else.
    [[nodiscard]] virtual std::optional<IntelTarget> chooseTarget(Rules const& rules, GameState const& state,
                                                                  EffectKind kind, IntelTarget const& wanted,
                                                                  Random& random);
    // Where the target lies, for the reports: the vehicle's place, else the
    // object's, else the middle of the system; none when it names none.
    [[nodiscard]] virtual std::optional<Location> targetLocation(GameState const& state, IntelTarget const& target);
    // Carries the effect out on the context's state.
    virtual EffectOutcome applyEffect(TurnContext& context, EffectKind kind, IntelTarget const& target,
                                      std::int32_t amount, Random& random);
};

// The effects in force: the installed ones, or the defaults.
[[nodiscard]] IntelEffects& intelEffects() noexcept;

// Installs effects for the life of the object and puts the earlier ones back
// after it. Installed only while no turn runs.
class ScopedIntelEffects {
public:
    explicit ScopedIntelEffects(IntelEffects& effects) noexcept;
    ~ScopedIntelEffects();
    ScopedIntelEffects(ScopedIntelEffects const&) = delete;
    ScopedIntelEffects& operator=(ScopedIntelEffects const&) = delete;

private:
    IntelEffects* previous_;
};

}  // namespace vastrel::game
