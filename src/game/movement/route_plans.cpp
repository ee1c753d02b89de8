// Route plans of a movement run. A run plans many routes for each empire
// over a galaxy that rarely changes while it lasts, so the plans of one
// empire share what the planner works out of each system. The sharing holds
// only while a digest of everything the planner reads stays the same: the
// object lists of the galaxy and of its systems, and the empire's explored
// systems, known warp links, tagged minefields and systems to avoid. Mods
// may change anything from their hooks, so with rules hooks nothing is
// shared; changes in place that the digest does not see go through
// forgetRoutes. Empires that see the galaxy the same way plan through one
// cache: one copy of what it works out serves them all.

#include "game/movement/movement_context.h"
#include "game/movement/route_plan_parts.h"
#include "game/turn/turn_context.h"

#include <array>

namespace vastrel::game::movement {
namespace {

class Digest {
public:
    void add(std::uint64_t value) noexcept {
        hash_ ^= value;
        hash_ *= 0x100000001b3ULL;
    }
    template <typename Range>
    void addAll(Range const& values) noexcept {
        add(values.size());
        for (auto const& value : values) add(static_cast<std::uint64_t>(value));
    }
    [[nodiscard]] std::uint64_t value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t plannerInputs(GameState const& state, EmpireId empireId) {
    Digest digest;
    digest.add(state.galaxy.objects.size());
    digest.add(state.options.omnipresent ? 1 : 0);
    digest.add(reinterpret_cast<std::uintptr_t>(state.empires.data()));
    for (System const& system : state.galaxy.systems) {
        digest.add(system.objects.size());
        for (ObjectId const id : system.objects) digest.add(static_cast<std::uint64_t>(id.value));
    }
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr) return digest.value();
    digest.addAll(empire->knowledge.systems_explored);
    digest.addAll(empire->knowledge.objects_known);
    digest.add(empire->avoid_tagged_minefields);
    digest.add(empire->avoid_restricted_systems);
    digest.add(empire->tagged_minefields.size());
    for (Location const& at : empire->tagged_minefields) {
        digest.add(static_cast<std::uint64_t>(at.system.value));
        digest.add((std::uint64_t{at.sector.x} << 8) | at.sector.y);
    }
    digest.add(empire->systems_to_avoid.size());
    for (SystemId const system : empire->systems_to_avoid) digest.add(static_cast<std::uint64_t>(system.value));
    return digest.value();
}

// The two empires' plans read the same: everything of theirs that the
// digest reads is equal.
bool sameView(Empire const& a, Empire const& b) {
    return a.knowledge.systems_explored == b.knowledge.systems_explored &&
           a.knowledge.objects_known == b.knowledge.objects_known &&
           a.avoid_tagged_minefields == b.avoid_tagged_minefields &&
           a.avoid_restricted_systems == b.avoid_restricted_systems && a.tagged_minefields == b.tagged_minefields &&
           a.systems_to_avoid == b.systems_to_avoid;
}

}  // namespace

std::optional<Route> MovementContext::planFor(EmpireId empire, Location start, Location goal, std::uint16_t flags) {
    std::array<Location, 1> const goals{goal};
    if (!sharePlans || turn.rulesHooks != nullptr) return planRoute(state, empire, start, goals, flags);
    std::uint64_t const digest = plannerInputs(state, empire);
    SharedPlans& shared = sharedPlans[empire];
    Empire const* const planner = state.findEmpire(empire);
    if (!shared.cache || shared.digest != digest) {
        if (shared.cache && shared.cache->shared().planners > 1) --shared.cache->shared().planners;
        shared.cache.reset();
        shared.digest = digest;
        // Another empire's cache serves where that empire sees the galaxy
        // the same way now: what the cache worked out for it holds here.
        for (auto& [other, plans] : sharedPlans) {
            Empire const* const seer = state.findEmpire(other);
            if (other == empire || !plans.cache || plans.digest != digest || planner == nullptr || seer == nullptr ||
                !sameView(*planner, *seer)) {
                continue;
            }
            shared.cache = plans.cache;
            ++shared.cache->shared().planners;
            break;
        }
        if (!shared.cache) shared.cache = std::make_shared<RoutePlanCache>(state, empire, &terrains);
    }
    shared.cache->shared().empire = planner;
    return planRoute(*shared.cache, start, goals, flags);
}

void MovementContext::forgetRoutes() {
    routes.clear();
    sharedPlans.clear();
}

}  // namespace vastrel::game::movement
