// The small operations on one colony that the colony phases, combat and
// intelligence share: its loss, fitting its cargo, destroyed facilities,
// curing a plague and storing a planet's new conditions.

#include "game/names/model_names.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::int32_t kEventsMessages = static_cast<std::int32_t>(LogCategory::Events);
constexpr std::int32_t kMiscMessages = static_cast<std::int32_t>(LogCategory::Miscellaneous);
constexpr double kOptimalConditions = 1.5;

Object* objectOf(GameState& state, ObjectId id) {
    if (id.value < 0 || static_cast<std::size_t>(id.value) >= state.galaxy.objects.size()) return nullptr;
    return &state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
}

// The least `taken` in 1..amount for which `fitsAfter(taken)` holds, or
// amount when none does. Taking more never needs more room, so this is
// where taking one at a time would stop, found without a step per unit.
template <typename Fits>
std::int64_t leastToTake(std::int64_t amount, Fits const& fitsAfter) {
    if (!fitsAfter(amount)) return amount;
    std::int64_t low = 1;
    std::int64_t high = amount;
    while (low < high) {
        std::int64_t const middle = low + (high - low) / 2;
        if (fitsAfter(middle)) high = middle;
        else low = middle + 1;
    }
    return low;
}

}  // namespace

void TurnContext::loseColony(ObjectId planet, std::string_view reason) {
    Colony* const colony = state->findColony(planet);
    Object* const object = objectOf(*state, planet);
    if (colony == nullptr || object == nullptr) return;

    // Exactly "Homeworld": colony types are the owner's own words, and only
    // this spelling is the homeworld the people mourn.
    std::string trigger = colony->colony_type == "Homeworld" ? "Homeworld Lost" : "Any Planet Lost";
    EmpireId const owner = colony->owner;

    std::int64_t const loss = rules->settings.integer("Planet Value Percent Loss After Owner Death", 10);
    bool const finite = state->options.finite_resources;
    for (std::int32_t* value : {&object->minerals, &object->organics, &object->radioactives}) {
        std::int64_t const drop = finite ? percentOf(std::max<std::int64_t>(*value, 0), loss) : loss;
        *value = clampTo32(rules->clampPlanetValue(*state, saturatingSubtract(*value, drop)));
    }

    state->colonies[static_cast<std::size_t>(planet.value)].reset();
    happinessEvents.push_back(HappinessEvent{owner, std::move(trigger), object->system, planet, 1});

    std::string text = fmt::format("The colony on {} died out", object->name);
    if (!reason.empty()) text += fmt::format(": {}", reason);
    state->addHistory(owner, owner, std::move(text), object->location());
}

void TurnContext::curePlague(Colony& colony, EmpireId curer) {
    colony.plague_level = 0;
    if (curer == EmpireId::none()) curer = colony.owner;
    Object const* const object = state->findObject(colony.planet);
    std::string const name = object != nullptr ? object->name : std::string();
    std::optional<Location> const where =
        object != nullptr ? std::optional<Location>(object->location()) : std::nullopt;
    auto const tell = [&](EmpireId empire) {
        postMessage(empire, kEventsMessages, "Plague Cured", fmt::format("{} is free of the plague.", name), where,
                    "PlagueCured");
    };
    tell(curer);
    if (curer != colony.owner) tell(colony.owner);
}

void TurnContext::setPlanetConditions(Colony& colony, Extended conditions) {
    Object* const object = objectOf(*state, colony.planet);
    if (object == nullptr) return;
    double stored = Extended::toDouble(conditions);
    // Conditions divide and multiply later figures: never store 0.
    if (stored == 0.0) stored = 0.1;
    if (stored > kOptimalConditions) stored = kOptimalConditions;
    double const previous = object->conditions;
    object->conditions = stored;
    // Written so that a NaN or infinite factor read from a file counts as
    // not yet optimal.
    bool const wasOptimal = previous >= kOptimalConditions && previous <= std::numeric_limits<double>::max();
    if (stored == kOptimalConditions && !wasOptimal) {
        postMessage(colony.owner, kMiscMessages, fmt::format("{} has optimal conditions", object->name), "",
                    object->location(), "PlanetConditionsAtMax");
    }
}

void Rules::fitColonyCargo(GameState const& state, Colony& colony, std::int64_t extraSpace,
                           bool keepEmptyStacks) const {
    std::int64_t const capacity = colonyCargoCapacity(state, colony);
    Cargo& cargo = colony.cargo;
    auto const fits = [&] { return saturatingAdd(cargoUsed(state, cargo), extraSpace) <= capacity; };
    if (fits()) return;

    // Troops do not stay on a planet with nobody left to hold it.
    if (colony.totalPopulation() <= 0) {
        for (UnitStack& stack : cargo.units)
            if (isTroopDesign(state, stack.design)) stack.count = 0;
    }
    for (std::size_t i = 0; i < cargo.population.size() && !fits();) {
        PopulationGroup& group = cargo.population[i];
        if (group.amount <= 0) {
            ++i;
            continue;
        }
        std::int64_t const amount = group.amount;
        std::int64_t const taken = leastToTake(amount, [&](std::int64_t k) {
            group.amount = amount - k;
            return fits();
        });
        group.amount = amount - taken;
        if (group.amount <= 0) cargo.population.erase(cargo.population.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < cargo.units.size() && !fits(); ++i) {
        UnitStack& stack = cargo.units[i];
        if (stack.count <= 0) continue;
        std::int32_t const count = stack.count;
        std::int64_t const taken = leastToTake(count, [&](std::int64_t k) {
            stack.count = static_cast<std::int32_t>(count - k);
            return fits();
        });
        stack.count = static_cast<std::int32_t>(count - taken);
    }
    if (!keepEmptyStacks) erase_if(cargo.units, [](UnitStack const& stack) { return stack.count <= 0; });
}

bool Rules::isTroopDesign(GameState const& state, std::int32_t design) const noexcept {
    Design const* const found = detail::designAt(state, design);
    Hull const* const hull = found != nullptr ? vehicleSize(static_cast<std::uint32_t>(found->hull)) : nullptr;
    return hull != nullptr && hull->vehicleType == VehicleType::Troop;
}

}  // namespace vastrel::game
