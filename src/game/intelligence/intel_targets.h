#pragma once
// What an intelligence project or a random event strikes: the check of a
// target the player named, and the draw among what fits when the choice was
// left to the agents. Every drawn ship, planet, object or system must also
// pass the protection roll of its system ("Change Bad Intelligence Chance -
// System"). The members of the records these read are declared with them:
// Rules::isShipTargetOf (rules.h), GameState::systemAbility,
// isListedInSystem and fitsStellarEffect (game_state.h); all defined in
// intel_targets.cpp.

#include "game/diplomacy/effect_kinds.h"
#include "game/intelligence/intel_effects.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {

class Rules;

// The most candidates a draw loop rejects before it gives up.
inline constexpr std::int32_t kMostIntelFailures = 1000;

// The target completed for the kind, or none. At most one field of `wanted`
// is filled in; the others are copied. Draws only from `random`.
[[nodiscard]] std::optional<IntelTarget> chooseIntelTarget(Rules const& rules, GameState const& state,
                                                           EffectKind kind, IntelTarget const& wanted,
                                                           Random& random);

// The target's vehicle's place when that vehicle exists; else its object's;
// else the middle sector (6, 6) of its system; else none.
[[nodiscard]] std::optional<Location> intelTargetLocation(GameState const& state, IntelTarget const& target);

// The systems of the planets of the empire's present colonies, ascending,
// each once.
[[nodiscard]] std::vector<SystemId> colonySystems(GameState const& state, EmpireId empire);

// The system has room for what the kind makes: any free sector for "Star -
// Created"; for "Warp Point - Opened" (and any other kind) a free sector on
// its edge and a system a new link could lead to.
[[nodiscard]] bool systemFitsCreation(GameState const& state, EffectKind kind, SystemId system);

// The protection roll of a candidate in the system: passes without a draw
// when the protection is 0 or exactly 100; otherwise one percent roll that
// must reach it.
[[nodiscard]] bool passesIntelRoll(GameState const& state, SystemId system, Random& random);

// The four draw loops: each consumes its candidate list (a rejected
// candidate leaves it) and gives the chosen candidate, or none once the list
// is empty or 1000 candidates failed.
// A tech area in which the source's level is above the target's; no roll.
[[nodiscard]] std::optional<std::uint32_t> pickTechAreaAhead(std::vector<std::uint32_t>& areas, Random& random,
                                                             GameState const& state, EmpireId source,
                                                             EmpireId target);
// A system that passes its protection roll.
[[nodiscard]] std::optional<SystemId> pickSystemForIntel(std::vector<SystemId>& systems, Random& random,
                                                         GameState const& state);
// An object that fits the stellar kind and passes its system's roll.
[[nodiscard]] std::optional<ObjectId> pickStellarObject(std::vector<ObjectId>& objects, Random& random,
                                                        GameState const& state, EffectKind kind);
// A system with room for the creation kind that passes its roll.
[[nodiscard]] std::optional<SystemId> pickCreationSystem(std::vector<SystemId>& systems, Random& random,
                                                         GameState const& state, EffectKind kind);

}  // namespace vastrel::game
