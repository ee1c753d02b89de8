// The effects on a colony's people, mood, type, plague and facilities.

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/object_effects.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// The highest anger change_happiness leaves on a homeworld; other colonies may go up to kAngerCap.
constexpr std::int64_t kHomeworldAngerCap = 80;
constexpr std::int64_t kAngerCap = 100;

// Takes people of one race away; a colony is never left empty.
Value takePeople(EffectArgs const& args, game::Colony& colony, game::EmpireId race, std::int64_t wanted) {
    auto group = std::find_if(colony.population.begin(), colony.population.end(),
                              [&](game::PopulationGroup const& people) { return people.race == race; });
    // A race that is not on the colony, or a group with a negative amount, counts as 0 people.
    std::int64_t const held = group != colony.population.end() ? std::max<std::int64_t>(group->amount, 0) : 0;
    std::int64_t const take = std::min(held, wanted);
    // The total covers all races, so one race may be removed entirely while another remains. With
    // 4 of 10 million held and 9 wanted, 4 are taken; with all 10 held and 15 wanted, the call is
    // refused. refuse throws, so nothing has changed by then.
    if (take >= colony.totalPopulation()) args.refuse("millions", "the colony would have nobody left");
    if (take <= 0) return Value(0);
    group->amount -= take;
    // A group that reaches 0 is removed, not kept as an empty entry. The iterator must not be used
    // after this.
    if (group->amount <= 0) colony.population.erase(group);
    return Value(-take);
}

// Adds people of one race up to the colony's limit; a race new there comes last.
Value addPeople(game::Rules const& rules, game::GameState const& state, game::Colony& colony, game::EmpireId race,
                std::int64_t wanted) {
    // An overcrowded colony has room 0, not a negative amount that would take people away. With a
    // limit of 100 and 95 living there, a wish for 20 adds 5.
    std::int64_t const room =
        std::max<std::int64_t>(game::saturatingSubtract(rules.maxPopulation(state, colony), colony.totalPopulation()), 0);
    std::int64_t const add = std::min(room, wanted);
    if (add == 0) return Value(0);
    auto group = std::find_if(colony.population.begin(), colony.population.end(),
                              [&](game::PopulationGroup const& people) { return people.race == race; });
    if (group != colony.population.end()) {
        group->amount = game::saturatingAdd(group->amount, add);
    } else {
        colony.population.push_back(game::PopulationGroup{race, add});
    }
    return Value(add);
}

}  // namespace

// The sign of millions picks the direction, and 0 goes through addPeople without effect. The
// answer is the change really made, which may be smaller than the one asked for.
Value changePopulationEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 3> kNames{"colony", "millions", "race"};
    args.allowOnly(kNames);
    game::GameState& state = *call.turn.state;
    game::Colony& colony = args.colony(state, "colony");
    // The bounds are symmetric, so negating a negative amount below cannot overflow.
    std::int64_t const millions = args.whole("millions", std::nullopt, -kEffectAmountLimit, kEffectAmountLimit);
    // The race defaults to the colony's owner. A named race need only exist as an empire; it may
    // be one that is no longer alive.
    game::EmpireId const race = args.has("race") ? args.empire(state, "race", false) : colony.owner;
    if (millions < 0) return takePeople(args, colony, race, -millions);
    return addPeople(*call.turn.rules, state, colony, race, millions);
}

Value changeHappinessEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"colony", "change"};
    args.allowOnly(kNames);
    game::Colony& colony = args.colony(*call.turn.state, "colony");
    std::int64_t const change = args.whole("change", std::nullopt, -1000, 1000);
    // Anger falls as the colony grows happier.
    std::int64_t const cap = colony.homeworld != 0 ? kHomeworldAngerCap : kAngerCap;
    // The sum is made in 64 bits and clamped before it is narrowed. Anger 30 with change 50 gives
    // 0; anger 70 with change -40 gives 110, cut to 80 on a homeworld. The answer is the new
    // anger, not the difference.
    colony.anger = static_cast<std::int32_t>(std::clamp(std::int64_t{colony.anger} - change, std::int64_t{0}, cap));
    return Value(colony.anger);
}

Value setColonyTypeEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"colony", "type"};
    args.allowOnly(kNames);
    game::GameState const& state = *call.turn.state;
    game::Colony& colony = args.colony(*call.turn.state, "colony");
    std::string type = args.text("type", std::nullopt, 4096);
    game::Empire const* const owner = state.findEmpire(colony.owner);
    // The missing owner is tested first, since the list is read through that pointer. The type
    // must match one of the owner's entries exactly.
    if (owner == nullptr || std::find(owner->colony_types.begin(), owner->colony_types.end(), type) ==
                                owner->colony_types.end()) {
        args.refuse("type", core::format("'{}' is not one of the owner's colony types", type));
    }
    colony.colony_type = std::move(type);
    return Value();
}

Value setPlagueEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"colony", "level"};
    args.allowOnly(kNames);
    // Both arguments are read before the colony is written, so a refused call leaves the plague
    // level as it was.
    std::int64_t const level = args.whole("level", std::nullopt, 0, 1000);
    game::Colony& colony = args.colony(*call.turn.state, "colony");
    colony.plague_level = static_cast<std::int32_t>(level);
    return Value();
}

Value addFacilityEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"colony", "facility"};
    args.allowOnly(kNames);
    game::GameState const& state = *call.turn.state;
    game::Rules const& rules = *call.turn.rules;
    game::Colony& colony = args.colony(*call.turn.state, "colony");
    std::int64_t const facility = args.whole("facility", std::nullopt, 0, kLargestId);
    if (static_cast<std::uint64_t>(facility) >= rules.facilities.size()) {
        args.refuse("facility", core::format("no facility {}", facility));
    }
    // A negative facility limit counts as 0. std::cmp_greater_equal compares the unsigned size
    // with the signed limit by value, without a conversion that could distort either.
    if (std::cmp_greater_equal(colony.facilities.size(), std::max(rules.maxFacilities(state, colony), 0))) {
        args.refuseEffect("the colony has no free facility slot");
    }
    // The facility has to be in the list before detection is updated, or the update would work
    // from the old set.
    colony.facilities.push_back(static_cast<std::int32_t>(facility));
    // What it answers, a cloak just lost, is no part of the effect's answer.
    (void)rules.updateColonyDetection(colony);
    // The answer is the new facility's index, the number remove_facility takes. It holds only
    // until a facility before it is removed.
    return Value(static_cast<std::int64_t>(colony.facilities.size()) - 1);
}

Value removeFacilityEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"colony", "index"};
    args.allowOnly(kNames);
    game::Colony& colony = args.colony(*call.turn.state, "colony");
    std::int64_t const index = args.whole("index", std::nullopt, 0, kLargestId);
    if (static_cast<std::uint64_t>(index) >= colony.facilities.size()) {
        args.refuse("index", core::format("the colony has {} facilities", colony.facilities.size()));
    }
    auto const position = colony.facilities.begin() + static_cast<std::ptrdiff_t>(index);
    // The id is copied out first because erase invalidates the position. Removing index 1 from 7,
    // 9, 12 answers 9 and leaves 7, 12, so later facilities move down by one index.
    std::int32_t const removed = *position;
    colony.facilities.erase(position);
    (void)call.turn.rules->updateColonyDetection(colony);
    return Value(removed);
}

}  // namespace vastrel::sdk::detail
