// The computer players' questions to the rules: which facility serves a
// wish of the race's construction plans, and the share of income kept for
// units.

#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

namespace vastrel::game {
namespace {

// facilityServes with the wish's kind worked out by the caller. The parsed
// list holds the facility's entries in order, less those whose name is empty
// or "none": such a name neither matches a wish that has a kind nor has that
// kind, so leaving them out changes no answer, and the kinds need no second
// reading of the names.
bool servesWish(Rules const& rules, std::uint32_t facilityIndex, std::string_view wish,
                std::optional<AbilityType> kind) {
    if (!kind || rules.facility(facilityIndex) == nullptr) return false;
    bool const byNameOnly = *kind == AbilityType::AiTag || *kind == AbilityType::Unknown;
    for (ParsedAbility const& ability : rules.abilitiesOfFacility(facilityIndex)) {
        if (datafile::sameName(ability.name, wish)) return true;
        if (!byNameOnly && ability.type == *kind) return true;
    }
    return false;
}

}  // namespace

bool Rules::facilityServes(std::uint32_t facilityIndex, std::string_view wish) const {
    return servesWish(*this, facilityIndex, wish, abilityTypeFromName(wish));
}

std::optional<std::uint32_t> Rules::bestFacilityFor(Empire const& empire, std::string_view wish) const {
    std::optional<AbilityType> const wished = abilityTypeFromName(wish);
    AbilityType const kind = wished.value_or(AbilityType::Unknown);
    bool const byValue = ai::plannerSeams().abilityMeasuresFacility(kind);
    std::optional<std::uint32_t> best;
    std::int64_t bestMeasure = 0;
    for (std::uint32_t index = 0; index < facilities.size(); ++index) {
        Facility const& record = facilities[index];
        if (!meetsRequirements(empire, record.requirements) || !servesWish(*this, index, wish, wished)) continue;
        std::int64_t measure = 0;
        if (byValue) {
            measure = sumAbility(abilitiesOfFacility(index), kind);
        } else {
            for (TechRequirement const& requirement : record.requirements)
                measure = saturatingAdd(measure, std::int64_t{requirement.level});
        }
        if (!best || measure >= bestMeasure) {
            best = index;
            bestMeasure = measure;
        }
    }
    return best;
}

std::int32_t Rules::unitReservePercent(Empire const& empire) const {
    ai::RaceAiData const& data = ai::raceAiDataFor(*this, empire);
    return data.unitsFileFound ? data.unitReservePercent : 0;
}

}  // namespace vastrel::game
