// Where an attack goes in each AI state: the staging system while the
// attack is prepared, the weakest-held hostile colony of the target system,
// or a way out of the system just secured.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/plan_constants.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// The gathering place of a system without a colony to gather at.
constexpr Sector kStagingSector{10, 2};
constexpr std::uint64_t kChoiceDraw = 100;
// The first pass skips draws of 0 to 24, a quarter of them; the second takes draws of 0 to 74,
// three quarters.
constexpr std::uint64_t kFirstPassAbove = 24;
constexpr std::uint64_t kSecondPassBelow = 75;

// Holds its own copy of the colony, so sorting the candidates leaves the situation's list in its
// order.
struct Candidate {
    ForeignColony colony;
    std::int64_t ownPopulationLimit = 0;  // of our colonies in its sector
};

// Fewer jumps first, then the larger population limit of ours in the sector, then the weaker
// colony. Strength is compared in whole tens, so 41 and 49 tie.
bool candidateBefore(Candidate const& a, Candidate const& b) noexcept {
    if (a.colony.jumps != b.colony.jumps) return a.colony.jumps < b.colony.jumps;
    if (a.ownPopulationLimit != b.ownPopulationLimit) return a.ownPopulationLimit > b.ownPopulationLimit;
    return a.colony.strength / 10 < b.colony.strength / 10;
}

// An empire outside the score list counts as 0, which makes it weaker than us whenever our own
// score is positive.
std::int64_t scoreOf(AiContext const& context, std::int64_t empire) {
    std::vector<std::int64_t> const& scores = context.empireScores();
    return empire >= 0 && static_cast<std::size_t>(empire) < scores.size() ? scores[static_cast<std::size_t>(empire)]
                                                                           : 0;
}

// Counts foreign colonies of every owner, hostile or not.
std::size_t coloniesIn(AiContext const& context, SystemId system) {
    return static_cast<std::size_t>(std::count_if(
        context.situation.foreignColonies.begin(), context.situation.foreignColonies.end(),
        [&](ForeignColony const& colony) { return static_cast<std::int32_t>(colony.system) == system.value; }));
}

// While the attack is prepared: our strongest colony in the staging system,
// else the warp point toward the first target, else the gathering place.
OrderList stagingOrders(AiContext const& context, AiMemory const& memory) {
    GameState const& state = context.state;
    SystemId const staging = memory.staging_system;
    if (System const* const system = state.findSystem(staging)) {
        Object const* strongest = nullptr;
        std::int64_t best = 0;
        for (ObjectId const id : system->objects) {
            Colony const* const colony = state.findColony(id);
            if (colony == nullptr || colony->owner != context.empire) continue;
            std::int64_t const strength = colonyStrength(*context.rules, state, *colony);
            // With best starting at 0, a colony without strength is never picked, and among equals
            // the first one listed stays.
            if (strength <= best) continue;
            if (Object const* const planet = state.findObject(id)) {
                strongest = planet;
                best = strength;
            }
        }
        if (strongest != nullptr) return {seekOrder(strongest->location())};
    }
    Location const gathering{staging, kStagingSector};
    if (memory.attack_targets.empty()) return {seekOrder(gathering)};
    for (ObjectId const id : state.galaxy.warpPointsIn(staging)) {
        Object const* const point = state.findObject(id);
        Object const* const far = point != nullptr ? state.findObject(point->destination) : nullptr;
        // The far end of the warp point must lie in the first attack target; later targets play no
        // part in where ships gather.
        if (far != nullptr && far->system == memory.attack_targets.front()) return {seekOrder(point->location())};
    }
    return {seekOrder(gathering)};
}

}  // namespace

OrderList AiContext::attackOrders(Location const& from, std::int64_t strength) {
    Empire const* const own = self();
    if (own == nullptr) return {};
    AiMemory const& memory = own->ai_memory;
    std::vector<ForeignColony> const& foreign = situation.foreignColonies;
    std::optional<SystemId> target;
    auto const inState = [&](AiState wanted) { return aiState == static_cast<std::uint8_t>(wanted); };
    // Applies only to ships still outside the staging system. Those already there go on to the
    // fallback target below.
    if (inState(AiState::PrepareForAttack) && !memory.staging_system.isNone() &&
        memory.staging_system != from.system)
        return stagingOrders(*this, memory);
    if (inState(AiState::Attack) && !memory.attack_targets.empty()) {
        std::size_t most = 0;
        for (SystemId const system : memory.attack_targets) {
            std::size_t const held = coloniesIn(*this, system);
            // Keeps the earlier target on a tie and passes over systems without foreign colonies.
            // If all are empty, no target is set here and the fallback applies.
            if (held <= most) continue;
            most = held;
            target = system;
        }
    }
    if (!target && inState(AiState::SecureHoldings) && !memory.secured_system.isNone()) {
        std::vector<ObjectId> const ways = state.galaxy.warpPointsIn(memory.secured_system);
        // Must come before the draw, which needs at least one warp point to choose from.
        if (ways.empty()) return {};
        Object const* const way = state.findObject(ways[uniformBelow(ways.size())]);
        if (way == nullptr) return {};
        return {seekOrder(way->location())};
    }
    if (!target) {
        // Only the first listed colony's owner is tested for war; when that test fails, later
        // colonies are not tried.
        if (foreign.empty() || !atWarWith(EmpireId{static_cast<std::int32_t>(foreign.front().owner)})) return {};
        target = SystemId{static_cast<std::int32_t>(foreign.front().system)};
    }

    std::vector<Candidate> candidates;
    // This order stands when there is a single candidate or the system is not found, since the
    // sort is then skipped.
    for (ForeignColony const& colony : foreignColoniesInCreationOrder(foreign)) {
        if (static_cast<std::int32_t>(colony.system) != target->value ||
            !regardsAsHostile(*this, EmpireId{static_cast<std::int32_t>(colony.owner)}))
            continue;
        candidates.push_back(Candidate{colony, 0});
    }
    if (candidates.empty()) return {};
    System const* const targetSystem = state.findSystem(*target);
    if (candidates.size() > 1 && targetSystem != nullptr) {
        for (Candidate& candidate : candidates) {
            Object const* const planet = state.findObject(ObjectId{static_cast<std::int32_t>(candidate.colony.planet)});
            if (planet == nullptr) continue;
            for (ObjectId const id : targetSystem->objects) {
                Colony const* const colony = state.findColony(id);
                Object const* const ours = state.findObject(id);
                if (colony == nullptr || ours == nullptr || colony->owner != empire || ours->sector != planet->sector)
                    continue;
                // Sums our colonies that share the candidate's sector, so hostile colonies beside
                // our larger holdings come earlier among those equally far away.
                candidate.ownPopulationLimit =
                    saturatingAdd(candidate.ownPopulationLimit, rules->maxPopulation(state, *colony));
            }
        }
        quickSort(candidates, [](auto const& a, auto const& b) noexcept { return candidateBefore(a, b); });
    }

    std::int64_t const ourScore = scoreOf(*this, empire.value);
    Candidate const* chosen = nullptr;
    for (Candidate const& candidate : candidates) {
        // The draw comes before the tally check, so each candidate reached uses exactly one draw,
        // whether or not it still has room.
        if (uniformBelow(kChoiceDraw) <= kFirstPassAbove) continue;
        Extended value = Extended::fromInteger(candidate.colony.strength) / Extended::fromInteger(10);
        // A much weaker owner's colony weighs more, so fewer go after it.
        if (saturatingMultiply(scoreOf(*this, candidate.colony.owner), std::int64_t{3}) <
            saturatingMultiply(ourScore, std::int64_t{2}))
            value *= kThreeHalves;
        auto const tallied = systemTally.find(candidate.colony.planet);
        std::int64_t const sent = tallied != systemTally.end() ? tallied->second : 0;
        // Strength already sent is held against a limit near the colony's own strength. Strength
        // 80 gives a value of 8 and a limit of 80, or 12 and 120 for a much weaker owner. The
        // newcomer's strength is not counted, so the limit can be overshot, and a colony of
        // strength 0 still takes one attack.
        if (sent <= saturatingMultiply(std::int64_t{10}, Extended::roundHalfEven(value))) {
            chosen = &candidate;
            break;
        }
    }
    // The second pass ignores what was already sent, so fully covered targets can still be
    // reinforced. A lone candidate with room is missed by both passes one time in sixteen, and no
    // order is given.
    if (chosen == nullptr) {
        for (Candidate const& candidate : candidates) {
            if (uniformBelow(kChoiceDraw) < kSecondPassBelow) {
                chosen = &candidate;
                break;
            }
        }
    }
    if (chosen == nullptr) return {};
    Object const* const planet = state.findObject(ObjectId{static_cast<std::int32_t>(chosen->colony.planet)});
    if (planet == nullptr) return {};
    // Recorded for both kinds of order below, so later calls see this strength as committed and
    // spread to other colonies. The reference starts at zero for a colony not yet tallied.
    std::int64_t& tally = systemTally[chosen->colony.planet];
    tally = saturatingAdd(tally, strength);
    // Attack only from the planet's exact location; from anywhere else the order is just to move
    // there.
    if (planet->location() == from) return {attackOrder()};
    return {seekOrder(planet->location())};
}

}  // namespace vastrel::game::ai
