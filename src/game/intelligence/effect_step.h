#pragma once
// One effect being carried out by TurnContext::applyEffect, after the
// preparation every kind shares, and the three groups of kind steps the
// dispatch hands it to. Each step either leaves `outcome.done` false (not
// done: whatever it changed before its last test stays changed, draws made
// stay made) or sets it with the amount its kind measures.
//
// What the preparation found is held by id, never by pointer: a step may
// add empires (a rebellion) or objects (a new star), which moves the lists.

#include "game/intelligence/intel_effects.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/numbers/random.h"

#include <cstdint>

namespace vastrel::game {

class Rules;
struct TurnContext;

struct EffectStep {
    TurnContext& context;
    Rules const& rules;
    GameState& state;
    std::uint8_t kind;        // the low 8 bits of the kind passed
    IntelTarget target;       // as passed
    std::int32_t amount;      // the record's "Effect Amount" (the project amount)
    Random& random;
    EffectOutcome& outcome;

    // Found by the preparation; none when absent.
    EmpireId targetEmpire;  // the target's empire when it is alive
    VehicleId vehicle;      // the target's vehicle when it exists with a count of 1 or more
    ObjectId object;        // the target's object when its id is below the object count
    SystemId system;        // the target's system when its id is below the system count

    // The found vehicle; null when none was found or it is gone since.
    [[nodiscard]] Vehicle* foundVehicle() const noexcept;
    // The found object to change; null when none.
    [[nodiscard]] Object* foundObject() const noexcept;
    // The same to read only: a shared object list is not copied for it.
    [[nodiscard]] Object const* foundObjectToRead() const noexcept;
    // The colony in the found object's slot; null when none.
    [[nodiscard]] Colony* foundColony() const noexcept;
    // The target's source, respectively other, empire exists and is alive.
    [[nodiscard]] bool livingSource() const noexcept;
    [[nodiscard]] bool livingOther() const noexcept;

    // Marks the step done with the amount.
    void done(std::int64_t measured) noexcept {
        outcome.done = true;
        outcome.amount = measured;
    }
};

// Kinds 0 to 7: a single ship, base or unit group (ship_outcomes.cpp).
void shipOutcome(EffectStep& step);
// Kinds 13 to 20 and 23 to 30: a planet, its colony, a star or a warp point
// (planet_outcomes.cpp, which hands 25 to 30 to stellarOutcome in
// stellar_outcomes.cpp).
void planetOutcome(EffectStep& step);
void stellarOutcome(EffectStep& step);
// Kinds 8 to 12, 21, 22 and 31 to 43: reports, thefts, sabotage of an
// empire's treasury or queues, and politics.
void reportOutcome(EffectStep& step);

}  // namespace vastrel::game
