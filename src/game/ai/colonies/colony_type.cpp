// The colony type of a new colony: a shortage of stored minerals or a
// deficit in one resource decides first, then the first entry of the race's
// colony-type table for its AI state that the planet and the empire's other
// colonies satisfy. Values come from saved games and data files, so every
// sum and product saturates; in-range figures are exact.

#include "game/ai/colonies/colony_type.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/colonies/producer_limits.h"
#include "game/ai/data/race_ai_cache.h"
#include "datafile/names.h"
#include "game/galaxy/space_objects.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <numeric>

namespace vastrel::game::ai {
namespace {

// The choice falls through a series of tests and stops at the first that answers, with Mining both
// for a missing empire or planet and for a table without a fitting entry. TableChoice is built
// once per choice, counts the empire's other colonies up front and then judges each table entry by
// gates, counts, size and resource values. The planet in question is left out of the counts made
// here, so they come out the same whether or not its colony already stands in the state. This
// limit serves both the stored minerals (at or below it) and the deficits (above it).
constexpr std::int64_t kShortage = 2000;
// Entry values up to this ask nothing of the planet.
constexpr std::int32_t kNoRequirement = 100;
// A constructed planet outranks every natural size.
constexpr std::int32_t kConstructedRank = 5;

std::string typeName(ColonyType type) { return std::string(colonyTypeName(type)); }

// Without a size record the name itself is ranked, and an unknown name gives -1. As a wanted size,
// -1 is met by every planet.
std::int32_t rankOf(PlanetSize const* size, std::string_view name) noexcept {
    if (size == nullptr) return sizeRank(name);
    return size->constructed ? kConstructedRank : sizeRank(size->stellarSize);
}

// Known types compare by index, so "Imperial Center" is a homeworld; other
// names by the data set's name matching.
bool sameColonyType(std::string_view a, std::string_view b) noexcept {
    ColonyType const first = parseColonyType(a);
    ColonyType const second = parseColonyType(b);
    // When only one of the names is a known type the two differ, and the text is not compared.
    if (first != ColonyType::None || second != ColonyType::None) return first == second;
    return datafile::sameName(a, b);
}

class TableChoice {
public:
    // Keeps references to all five arguments, so it must not outlive them.
    TableChoice(Rules const& rules, GameState const& state, Empire const& empire, Object const& planet,
                RaceAiData const& aiData)
        : rules_(rules), state_(state), empire_(empire), planet_(planet), aiData_(aiData) {
        // The midpoint of the two settings, rounded toward the low one, with
        // no overflow whatever the settings say.
        mid_ = std::midpoint(rules.settings.integer("Planet Value Low Resources", 0),
                             rules.settings.integer("Planet Value High Resources", 0));
        for (std::optional<Colony> const& colony : state.colonies) {
            if (isOther(colony)) ++others_;
        }
    }

    [[nodiscard]] bool accepts(PlanetTypePlan const& entry) const {
        return gatesOpen(entry) && countsAllow(entry) && sizeAllows(entry) && valuesAllow(entry);
    }

private:
    [[nodiscard]] bool isOther(std::optional<Colony> const& colony) const noexcept {
        return colony && colony->owner == empire_.id && colony->planet != planet_.id;
    }

    // Only these two types depend on the empire's wishes; any other, including a name that parses
    // to no known type, passes here.
    [[nodiscard]] bool gatesOpen(PlanetTypePlan const& entry) const {
        switch (parseColonyType(entry.planetType)) {
        case ColonyType::Intelligence:
            return wantsMoreIntelligence(state_, empire_, aiData_.settings);
        case ColonyType::Research:
            return wantsMoreResearch(rules_, state_, empire_, aiData_.settings);
        default:
            return true;
        }
    }

    [[nodiscard]] bool countsAllow(PlanetTypePlan const& entry) const {
        std::int64_t ofType = 0;
        std::int64_t inSystem = 0;
        for (std::optional<Colony> const& colony : state_.colonies) {
            if (!isOther(colony) || !sameColonyType(colony->colony_type, entry.planetType)) continue;
            ++ofType;
            Object const* const where = state_.findObject(colony->planet);
            // A colony whose planet cannot be found still counts towards the empire's total, but
            // towards no system.
            if (where != nullptr && where->system == planet_.system) ++inSystem;
        }
        // The counts leave out the new colony, hence >=: with a maximum of 3, two others let this
        // one be the third, and three others refuse it. Zero or less means no limit.
        if (entry.maximumTotalInEmpire > 0 && ofType >= entry.maximumTotalInEmpire) return false;
        if (entry.maxPerSystem > 0 && inSystem >= entry.maxPerSystem) return false;
        // Compares shares by cross-multiplying, so nothing is divided or rounded. At 20 percent
        // with 10 other colonies the left side is 200: two of the type (200) pass, three (300) do
        // not. With no other colonies both sides are 0, so a first colony passes whatever the
        // percentage.
        return entry.percentOfColonies <= 0 ||
               saturatingMultiply(std::int64_t{entry.percentOfColonies}, others_) >= saturatingMultiply(ofType, 100);
    }

    [[nodiscard]] bool sizeAllows(PlanetTypePlan const& entry) const {
        if (entry.minimumPlanetSize.empty()) return true;
        std::int32_t const have = planetSizeRank(rules_, planet_);
        // The wanted size is looked up among the sizes of this planet's own kind, then ranked on
        // the same scale as the planet's.
        std::int32_t const wanted =
            rankOf(rules_.planetSizeByName(planet_.kind, entry.minimumPlanetSize), entry.minimumPlanetSize);
        return have >= wanted;
    }

    [[nodiscard]] bool valueAllows(std::int32_t have, std::int32_t wanted) const noexcept {
        if (wanted <= kNoRequirement) return true;
        if (!state_.options.finite_resources) return have >= wanted;
        // With finite resources the wanted value is a percentage of the midpoint: wanted 150 with
        // a midpoint of 2000 asks for at least 3000. The left product cannot overflow, being a
        // 32-bit value widened first; the right one can, so it saturates.
        return std::int64_t{have} * 100 >= saturatingMultiply(std::int64_t{wanted}, mid_);
    }

    [[nodiscard]] bool valuesAllow(PlanetTypePlan const& entry) const noexcept {
        return valueAllows(planet_.minerals, entry.mineralValue) &&
               valueAllows(planet_.organics, entry.organicsValue) &&
               valueAllows(planet_.radioactives, entry.radioactivesValue);
    }

    Rules const& rules_;
    GameState const& state_;
    Empire const& empire_;
    Object const& planet_;
    RaceAiData const& aiData_;
    std::int64_t mid_ = 0;
    std::int64_t others_ = 0;
};

}  // namespace

std::int32_t sizeRank(std::string_view name) noexcept { return planetSizeNumber(name) - 1; }

std::int32_t planetSizeRank(Rules const& rules, Object const& planet) noexcept {
    return rankOf(rules.planetSize(planet), planet.size);
}

std::string chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire, ObjectId planet) {
    Empire const* const own = state.findEmpire(empire);
    // Checked here as well as in the overload below, because the race's data is fetched through
    // the empire.
    if (own == nullptr) return typeName(ColonyType::Mining);
    return chooseColonyType(rules, state, empire, planet, raceAiDataFor(rules, *own));
}

std::string chooseColonyType(Rules const& rules, GameState const& state, EmpireId empire, ObjectId planet,
                             RaceAiData const& aiData) {
    Empire const* const own = state.findEmpire(empire);
    Object const* const object = state.findObject(planet);
    if (own == nullptr || object == nullptr) return typeName(ColonyType::Mining);

    // Comes before the deficits, so low mineral stores win over a shortfall of organics. A planet
    // at exactly 80 does not qualify.
    if (own->stored.minerals <= kShortage && object->minerals > 80) return typeName(ColonyType::Mining);
    // Positive where maintenance exceeds gross income, negative in surplus. Maintenance of 9000
    // organics against an income of 6500 leaves 2500, enough to make a planet with organics of 50
    // a farm. The tests below run in a fixed order, so the first deficit over the limit that the
    // planet can serve wins, even if another is larger.
    Resources const deficit = saturatingSubtract(own->economy.maintenance, grossIncome(own->economy));
    if (deficit.organics > kShortage && object->organics >= 50) return typeName(ColonyType::Farming);
    if (deficit.minerals > kShortage && object->minerals >= 50) return typeName(ColonyType::Mining);
    if (deficit.radioactives > kShortage && object->radioactives >= 50) return typeName(ColonyType::Refining);

    // Built only once the shortages have given no answer, as its constructor walks every colony
    // slot.
    TableChoice const table(rules, state, *own, *object, aiData);
    AiState const aiState = empireAiState(*own);
    for (PlanetTypePlan const& entry : aiData.planetTypes) {
        // The order of the table is its priority, since the first accepted entry ends the search.
        // The entry's own text is returned, not the standard name of the type it parses to.
        if (entry.states.contains(aiState) && table.accepts(entry)) return entry.planetType;
    }
    return typeName(ColonyType::Mining);
}

}  // namespace vastrel::game::ai
