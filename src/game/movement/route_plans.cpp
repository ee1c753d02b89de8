// Route plans of a movement run. A run plans many routes for each empire
// over a galaxy that rarely changes while it lasts, so the plans of one
// empire share what the planner works out of each system. The sharing holds
// only while everything the planner reads is as it was when the sharing
// began: the object lists of the galaxy and of its systems, and the
// empire's explored systems, known warp links, tagged minefields and systems
// to avoid. Mods may change anything from their hooks, so with rules hooks
// nothing is shared; changes in place that those lists do not show go
// through forgetRoutes. Empires that see the galaxy the same way plan through one
// cache: one copy of what it works out serves them all.

#include "game/movement/movement_context.h"
#include "game/movement/route_plan_parts.h"
#include "game/turn/turn_context.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace vastrel::game::movement {
namespace {

// Compared as their bytes: an id is its value alone.
static_assert(sizeof(ObjectId) == sizeof(std::int32_t) && std::is_trivially_copyable_v<ObjectId>);

bool sameIds(ObjectId const* a, ObjectId const* b, std::size_t count) noexcept {
    return count == 0 || std::memcmp(a, b, count * sizeof(ObjectId)) == 0;
}

// The lists' == for records of whole numbers, their bytes compared first:
// equal bytes hold equal numbers, and a list copied from another holds its
// bytes, as a view's lists mostly are. Where the bytes differ the values are
// compared after all, since a record's bytes may hold padding.
template <typename T>
bool sameList(std::vector<T> const& a, std::vector<T> const& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (a.size() != b.size()) return false;
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0) return true;
    return a == b;
}

}  // namespace

void PlannerView::take(GameState const& state, EmpireId empire) {
    taken_ = true;
    objectCount_ = state.galaxy.objects.size();
    omnipresent_ = state.options.omnipresent;
    empires_ = state.empires.data();
    systems_ = state.galaxy.systems;
    Empire const* const planner = state.findEmpire(empire);
    hasEmpire_ = planner != nullptr;
    if (planner == nullptr) return;
    explored_ = planner->knowledge.systems_explored;
    linksKnown_ = planner->knowledge.objects_known;
    avoidTagged_ = planner->avoid_tagged_minefields;
    avoidRestricted_ = planner->avoid_restricted_systems;
    tagged_ = planner->tagged_minefields;
    avoided_ = planner->systems_to_avoid;
}

bool PlannerView::matches(GameState const& state, EmpireId empire) const {
    auto const& systems = state.galaxy.systems;
    if (!taken_ || objectCount_ != state.galaxy.objects.size() ||
        omnipresent_ != state.options.omnipresent || empires_ != state.empires.data() ||
        systems_.size() != systems.size()) {
        return false;
    }
    if (!systems_.sharesWith(systems)) {
        for (std::size_t s = 0; s < systems.size(); ++s) {
            std::vector<ObjectId> const& objects = systems[s].objects;
            std::vector<ObjectId> const& taken = systems_[s].objects;
            if (objects.size() != taken.size() || !sameIds(objects.data(), taken.data(), objects.size())) return false;
        }
        systems_ = systems;
    }
    Empire const* const planner = state.findEmpire(empire);
    if ((planner != nullptr) != hasEmpire_) return false;
    if (planner == nullptr) return true;
    return planner->knowledge.systems_explored == explored_ && planner->knowledge.objects_known == linksKnown_ &&
           planner->avoid_tagged_minefields == avoidTagged_ && planner->avoid_restricted_systems == avoidRestricted_ &&
           sameList(planner->tagged_minefields, tagged_) && sameList(planner->systems_to_avoid, avoided_);
}

namespace {

// The two empires' plans read the same: everything of theirs that a
// planner's view holds is equal.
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
    SharedPlans& shared = sharedPlans[empire];
    Empire const* const planner = state.findEmpire(empire);
    if (!shared.cache || !shared.view.matches(state, empire)) {
        if (shared.cache && shared.cache->shared().planners > 1) --shared.cache->shared().planners;
        shared.cache.reset();
        // Another empire's cache serves where what it was made from is what
        // this empire's plans read now, and that empire still sees the
        // galaxy the same way: what the cache worked out for it holds here.
        for (auto& [other, plans] : sharedPlans) {
            Empire const* const seer = state.findEmpire(other);
            if (other == empire || !plans.cache || planner == nullptr || seer == nullptr ||
                !sameView(*planner, *seer) || !plans.view.matches(state, empire)) {
                continue;
            }
            shared.cache = plans.cache;
            ++shared.cache->shared().planners;
            break;
        }
        shared.view.take(state, empire);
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
