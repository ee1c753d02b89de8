#pragma once
// The records the named queries and the view share: abilities as written
// and combined, a design's figures, an empire's economy, turn figures and
// race, the tech requirements and formation positions of data-set records.
// Each is a pure function of what it is given.

#include "game/abilities/ability.h"
#include "game/model/design.h"
#include "game/model/economy.h"
#include "game/model/game_state.h"
#include "game/model/race.h"
#include "game/queries/design_stats.h"
#include "ruleset/tables/formation.h"
#include "ruleset/tables/tech_requirement.h"
#include "script/value.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

// A value text as a whole number when, blanks (spaces) cut from both ends,
// it is an optional '-' and decimal digits that fit 64 bits; nothing left
// is 0; anything else is the text as written, blanks included.
[[nodiscard]] Value abilityValue(std::string_view text);
// {"name", "value1", "value2", "description"}.
[[nodiscard]] Value encodeAbility(game::Ability const& ability);
[[nodiscard]] Value encodeAbilities(std::span<game::Ability const> abilities);
// The name a parsed ability is reported under: as written for AI Tag and
// Unknown (mod-declared) entries, the kind's own name otherwise.
[[nodiscard]] std::string abilityName(game::ParsedAbility const& ability);
// How a mod's declared ability combines in the built-in kinds' terms: a
// declared maximum is Largest, a minimum Smallest, anything else Sum.
[[nodiscard]] game::AbilityCombine modAbilityCombine(std::uint8_t combine) noexcept;
// One {"name", "aggregation", "value", "per_sight_type"} per name, in the
// order names first appear.
[[nodiscard]] Value aggregateAbilities(game::Rules const& rules, std::span<game::ParsedAbility const> abilities);

// "em_active" ... "temporal" by game::SensorType.
[[nodiscard]] NameTable const& sightKindNames() noexcept;
// "physical_strength" ... "maintenance_aptitude" by game::Characteristic.
[[nodiscard]] NameTable const& characteristicNames() noexcept;

// The figures of a hull with its entries; "maintenance" only when a design
// record is given (null otherwise).
[[nodiscard]] Value encodeDesignFigures(game::Rules const& rules, game::GameState const& state,
                                        game::DesignStats const& stats, std::uint32_t hull,
                                        std::span<game::DesignEntry const> entries, game::Design const* design);

// The summary with its "net" (the model's netIncome: exact, held at the limits).
[[nodiscard]] Value encodeEconomy(game::EconomyReport const& economy);
[[nodiscard]] Value encodeEmpireStats(game::EmpireStats const& stats);
// The traits are the model's signed indexes, written as they are.
[[nodiscard]] Value encodeRace(game::Race const& race);

// {"area": id or null, "level"} per requirement; [] for none.
[[nodiscard]] Value encodeRequirements(std::span<game::TechRequirement const> requirements);
// {"x", "y", "design_type"}.
[[nodiscard]] Value encodePosition(game::FormationPosition const& position);

// A list of `encode(element)` for each element in order.
template <typename Element, typename Encode>
[[nodiscard]] Value encodeList(std::span<Element const> elements, Encode&& encode) {
    Value::List list;
    list.reserve(elements.size());
    for (Element const& element : elements) list.push_back(encode(element));
    return Value(std::move(list));
}

}  // namespace vastrel::sdk
