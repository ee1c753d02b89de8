#pragma once
// The effects that change one empire, one colony or one vehicle. Each reads
// its arguments in its own fixed order and makes every check before it
// changes anything, so a refused call leaves the game as it was.

#include "sdk/rules/effects.h"

#include <cstdint>

namespace vastrel::sdk::detail {

// The largest amount of resources or points these effects accept or leave,
// and (negated) the smallest change they accept.
inline constexpr std::int64_t kEffectAmountLimit = std::int64_t{1} << 50;

// On empires (empire_effects.cpp).
[[nodiscard]] script::Value addResourcesEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value addResearchEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value addIntelligenceEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value grantTechEffect(EffectCall const& call, EffectArgs const& args);

// On colonies (colony_effects.cpp).
[[nodiscard]] script::Value changePopulationEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value changeHappinessEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value setColonyTypeEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value setPlagueEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value addFacilityEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value removeFacilityEffect(EffectCall const& call, EffectArgs const& args);

// On vehicles (vehicle_effects.cpp).
[[nodiscard]] script::Value damageEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value repairEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value changeSupplyEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value createVehicleEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value removeVehicleEffect(EffectCall const& call, EffectArgs const& args);

// On treaties, names, the log and the mods' own data (game_effects.cpp).
[[nodiscard]] script::Value setTreatyEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value victoryEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value fireEventEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value setModDataEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value logEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value renameEffect(EffectCall const& call, EffectArgs const& args);

// On planets and warp links (galaxy_effects.cpp).
[[nodiscard]] script::Value setPlanetEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value linkSystemsEffect(EffectCall const& call, EffectArgs const& args);

// On a new game's set-up (setup_effects.cpp).
[[nodiscard]] script::Value setOptionEffect(EffectCall const& call, EffectArgs const& args);
[[nodiscard]] script::Value replaceGalaxyEffect(EffectCall const& call, EffectArgs const& args);

}  // namespace vastrel::sdk::detail
