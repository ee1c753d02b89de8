// The population phase of an empire's end of turn: its people reproduce,
// its planets and facilities change the planets' values and conditions each
// whole year, plague kills, and settlers slowly turn a planet's atmosphere
// into their own.

#include "game/abilities/ability_totals.h"
#include "game/economy/system_bests.h"
#include "game/names/model_names.h"
#include "game/names/subject_keys.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/planet_abilities.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_vehicles.h"

#include "datafile/names.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kEventsMessages = static_cast<std::int32_t>(LogCategory::Events);
constexpr std::int32_t kMiscMessages = static_cast<std::int32_t>(LogCategory::Miscellaneous);
constexpr std::int32_t kMostAtmosphereTurns = 200;
// Millions killed a turn by plague levels 1 to 6.
constexpr std::array<std::int64_t, 6> kPlagueDeaths = {10, 50, 100, 150, 300, 500};

// The system-wide kinds the system ability step reads.
constexpr std::array<AbilityType, 5> kSystemKinds = {
    AbilityType::ChangePopulationHappinessSystem, AbilityType::ChangePopulationSystem,
    AbilityType::PlaguePreventionSystem, AbilityType::PlanetValueChangeSystem,
    AbilityType::PlanetConditionsChangeSystem};
constexpr std::array<std::int64_t, kSystemKinds.size()> kUnknownBests = {-1, -1, -1, -1, -1};

constexpr std::size_t kindSlot(AbilityType kind) noexcept {
    return static_cast<std::size_t>(std::find(kSystemKinds.begin(), kSystemKinds.end(), kind) - kSystemKinds.begin());
}

// The planet read, and the same planet to write. Most turns write no planet,
// and the objects stay shared with the copies of the state (and the score
// memo) until one is written.
Object const& objectAt(GameState const& state, ObjectId id) {
    return state.galaxy.objects[static_cast<std::size_t>(id.value)];
}
Object& writableObjectAt(GameState& state, ObjectId id) {
    return state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
}

void reproduce(Rules const& rules, GameState const& state, Colony& colony, SystemVehicles const& vehicles,
               DesignKindMemo& memo) {
    std::int64_t const percent = reproductionPercent(rules, state, colony, &vehicles, memo);
    std::int64_t room = std::max<std::int64_t>(
        saturatingSubtract(rules.maxPopulation(state, colony), colony.totalPopulation()), 0);
    // A tenth of the yearly percent each turn.
    Extended const rate = percent == 0 ? Extended{}
                                       : Extended::fromInteger(percent) / Extended::fromInteger(100) /
                                             Extended::fromInteger(10);
    for (PopulationGroup& group : colony.population) {
        if (room == 0) break;
        if (group.amount <= 0) continue;
        std::int64_t growth = Extended::roundHalfEven(Extended::fromInteger(group.amount) * rate);
        // Small groups still grow while the percent is not 0.
        if (percent >= 1) growth = std::max<std::int64_t>(growth, 1);
        growth = std::min(growth, room);
        group.amount = saturatingAdd(group.amount, growth);
        room -= growth;
    }
}

struct ValueChange {
    AbilityType kind;
    std::int32_t Object::*value;
};
constexpr std::array<ValueChange, 3> kValueChanges = {{
    {AbilityType::PlanetChangeMineralsValue, &Object::minerals},
    {AbilityType::PlanetChangeOrganicsValue, &Object::organics},
    {AbilityType::PlanetChangeRadioactivesValue, &Object::radioactives},
}};

// The kinds a whole year reads of each colony: the value changes', in
// their order, then the conditions'.
constexpr std::array<AbilityType, 4> kWholeYearKinds = {
    kValueChanges[0].kind, kValueChanges[1].kind, kValueChanges[2].kind, AbilityType::PlanetChangeConditions};

}  // namespace

void TurnContext::populationPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    std::int64_t const frequency = std::max<std::int64_t>(rules->settings.integer("Reproduction Check Frequency", 1), 1);
    auto const date = static_cast<std::uint32_t>(state->phaseDate());
    bool const reproductionTurn = date % static_cast<std::uint64_t>(frequency) == 0;
    bool const wholeYear = date % 10 == 0;
    bool const finite = state->options.finite_resources;
    // Nothing here adds, removes or moves a vehicle.
    std::shared_ptr<SystemVehicles const> const places = keptVehiclePlaces(*state);
    SystemVehicles const& vehicles = *places;

    // Nor is a design changed, so what each gives to growth is learned once.
    DesignKindMemo growth(AbilityType::ModifyReproductionSystem);
    for (ObjectId const planet : state->empireColonies(empireId)) {
        Colony* const colony = state->findColony(planet);
        if (colony == nullptr) continue;
        // Read afresh at each use: a write takes the list's own copy.
        auto const object = [&]() -> Object const& { return objectAt(*state, planet); };

        if (reproductionTurn) reproduce(*rules, *state, *colony, vehicles, growth);

        // The colony's abilities are read in place, kind by kind: nothing
        // below changes a facility or a planet's abilities.
        if (wholeYear) {
            std::array<std::int64_t, kWholeYearKinds.size()> sums{};
            planetAbilitySums(*rules, *state, *colony, kWholeYearKinds, sums);
            for (std::size_t i = 0; i < kValueChanges.size(); ++i) {
                ValueChange const& change = kValueChanges[i];
                std::int64_t const step = sums[i];
                if (step == 0) continue;
                std::int32_t& value = writableObjectAt(*state, planet).*change.value;
                std::int64_t const base = std::max<std::int64_t>(value, 0);
                value = clampTo32(rules->clampPlanetValue(
                    *state, finite ? saturatingAdd(base, percentOf(base, step)) : saturatingAdd(value, step)));
            }
            std::int64_t const better = sums[kValueChanges.size()];
            if (better > 0) {
                Extended const factor = Extended::fromInteger(1) +
                                        Extended::fromInteger(better) / Extended::fromInteger(100);
                setPlanetConditions(*colony, Extended::fromDouble(object().conditions) * factor);
            }
        }

        if (colony->plague_level > 0) {
            std::int64_t const total = colony->totalPopulation();
            if (colony->population.empty() || total < 1 || rules->hasTrait(empire->race, "No Plagues")) {
                colony->plague_level = 0;
            } else {
                std::size_t const level = static_cast<std::size_t>(std::clamp(colony->plague_level, 1, 6));
                std::int64_t deaths = kPlagueDeaths[level - 1];
                if (deaths > 4) deaths += state->random_state.uniform(std::int64_t{0}, deaths / 5);
                if (deaths >= total) {
                    postMessage(colony->owner, kEventsMessages, fmt::format("Plague wiped out {}", object().name),
                                "Every inhabitant died of the plague.", object().location(), "PlagueBreaksOut");
                    loseColony(planet, "plague");
                    continue;
                }
                std::int64_t left = deaths;
                for (PopulationGroup& group : colony->population) {
                    std::int64_t const taken = std::clamp<std::int64_t>(group.amount, 0, left);
                    group.amount -= taken;
                    left -= taken;
                }
                rules->fitColonyCargo(*state, *colony, 0, false);
                postMessage(colony->owner, kEventsMessages, fmt::format("Plague on {}", object().name),
                            fmt::format("{}M died of the plague this turn.", deaths), object().location(),
                            "PlagueBreaksOut");
            }
        }

        FoundAbility const terraforming =
            planetAbilityMaxFound(*rules, *state, *colony, AbilityType::PlanetChangeAtmosphere);
        if (!terraforming.found || terraforming.value <= 0) continue;
        EmpireId settlers = colony->owner;
        auto const largest = std::max_element(
            colony->population.begin(), colony->population.end(),
            [](PopulationGroup const& a, PopulationGroup const& b) { return a.amount < b.amount; });
        if (largest != colony->population.end() && largest->amount > 0) settlers = largest->race;
        Empire const* const breather = state->findEmpire(settlers);
        std::string const atmosphere = (breather != nullptr ? breather : empire)->race.atmosphere;
        if (datafile::sameName(object().atmosphere, atmosphere)) continue;
        colony->atmosphere_turns = std::min(colony->atmosphere_turns + 1, kMostAtmosphereTurns);
        if (colony->atmosphere_turns > terraforming.value) {
            colony->atmosphere_turns = 0;
            postMessage(colony->owner, kMiscMessages,
                        fmt::format("{} now has a {} atmosphere", object().name, atmosphere), "", object().location(),
                        planetSubject(planet));
            writableObjectAt(*state, planet).atmosphere = atmosphere;
        }
    }
}

void TurnContext::systemAbilityPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    bool const wholeYear = static_cast<std::uint32_t>(state->phaseDate()) % 10 == 0;
    bool const finite = state->options.finite_resources;
    // Nothing here adds, removes or moves a vehicle.
    std::shared_ptr<SystemVehicles const> const places = keptVehiclePlaces(*state);
    SystemVehicles const& vehicles = *places;
    // Nor does it change a facility or a vehicle's record: each system's
    // best of a kind is the same for every colony there, so it is worked out
    // once (a best is never below 0, which marks one not yet known).
    std::vector<std::array<std::int64_t, kSystemKinds.size()>> known;
    // Nor a design, so what each design gives to a kind is learned once.
    std::array<DesignKindMemo, kSystemKinds.size()> memos = {
        DesignKindMemo(kSystemKinds[0]), DesignKindMemo(kSystemKinds[1]), DesignKindMemo(kSystemKinds[2]),
        DesignKindMemo(kSystemKinds[3]), DesignKindMemo(kSystemKinds[4])};
    for (ObjectId const planet : state->empireColonies(empireId)) {
        Colony* const colony = state->findColony(planet);
        if (colony == nullptr) continue;
        auto const object = [&]() -> Object const& { return objectAt(*state, planet); };
        auto const best = [&](AbilityType kind) {
            auto const ask = [&] {
                return rules->bestSystemAbility(*state, empireId, object().system, kind, false, &vehicles);
            };
            std::size_t const slot = kindSlot(kind);
            if (slot == kSystemKinds.size() || object().system.value < 0 ||
                static_cast<std::size_t>(object().system.value) >= state->galaxy.systems.size())
                return ask();
            if (known.empty()) known.assign(state->galaxy.systems.size(), kUnknownBests);
            std::array<std::int64_t, kSystemKinds.size()>& bests = known[static_cast<std::size_t>(object().system.value)];
            // Every kind of the system at the first ask, in one walk.
            if (bests[slot] < 0) bestSystemAbilities(*rules, *state, empireId, object().system, false, &vehicles, memos, bests);
            return bests[slot];
        };

        if (std::int64_t const calm = best(AbilityType::ChangePopulationHappinessSystem); calm > 0)
            rules->setAnger(*state, *colony, std::max<std::int64_t>(colony->anger - calm, -100));

        std::int64_t const growth = best(AbilityType::ChangePopulationSystem);
        std::int64_t const before = colony->totalPopulation();
        if (growth > 0 && !colony->population.empty() && before > 0) {
            std::int64_t const limit = rules->maxPopulation(*state, *colony);
            // Shared by each group's part of the people before any grew.
            for (PopulationGroup& group : colony->population) {
                std::int64_t const total = colony->totalPopulation();
                if (total >= limit) break;
                Extended const share = Extended::fromDouble(
                    Extended::toDouble(Extended::fromInteger(group.amount) / Extended::fromInteger(before)));
                std::int64_t const added = std::min(
                    std::max<std::int64_t>(Extended::roundHalfEven(share * Extended::fromInteger(growth)), 0),
                    limit - total);
                group.amount = saturatingAdd(group.amount, added);
            }
        }

        if (colony->plague_level > 0 && best(AbilityType::PlaguePreventionSystem) >= colony->plague_level)
            curePlague(*colony, colony->owner);

        if (!wholeYear) continue;
        if (std::int64_t const change = best(AbilityType::PlanetValueChangeSystem); change > 0) {
            for (ValueChange const& each : kValueChanges) {
                std::int32_t& value = writableObjectAt(*state, planet).*each.value;
                value = clampTo32(rules->clampPlanetValue(
                    *state, finite ? percentOf(std::max<std::int64_t>(value, 0), saturatingAdd(change, 100))
                                   : saturatingAdd(value, change)));
            }
        }
        if (std::int64_t const better = best(AbilityType::PlanetConditionsChangeSystem); better > 0) {
            setPlanetConditions(*colony, Extended::fromDouble(object().conditions) *
                                             Extended::fromInteger(saturatingAdd(better, 100)) /
                                             Extended::fromInteger(100));
        }
    }
}

}  // namespace vastrel::game
