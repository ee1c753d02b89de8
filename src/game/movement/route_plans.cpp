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
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace vastrel::game::movement {
namespace {

// The digest asks a multiplication for every word it reads: the flags and
// ids, of which a galaxy holds thousands, go in eight bytes a word, each
// list after its length. The rotation after the multiplication brings the
// high bits down, so that the high bytes of a word count as much as the low
// ones.
class Digest {
public:
    void add(std::uint64_t value) noexcept { hash_ = std::rotl((hash_ ^ value) * 0x9e3779b97f4a7c15ULL, 29); }
    template <typename Value>
    void addList(std::vector<Value> const& values) noexcept {
        static_assert(std::is_trivially_copyable_v<Value> && sizeof(Value) <= 8);
        add(values.size());
        auto const* const data = reinterpret_cast<unsigned char const*>(values.data());
        std::size_t const size = values.size() * sizeof(Value);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, 8);
            add(word);
        }
        if (i < size) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, size - i);
            add(word);
        }
    }
    [[nodiscard]] std::uint64_t value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Read as their bytes: an id is its value alone.
static_assert(sizeof(ObjectId) == sizeof(std::int32_t) && sizeof(SystemId) == sizeof(std::int32_t));

}  // namespace

std::uint64_t routing::plannerInputs(GameState const& state, EmpireId empireId) {
    Digest digest;
    digest.add(state.galaxy.objects.size());
    digest.add(state.options.omnipresent ? 1 : 0);
    digest.add(reinterpret_cast<std::uintptr_t>(state.empires.data()));
    for (System const& system : state.galaxy.systems) digest.addList(system.objects);
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr) return digest.value();
    digest.addList(empire->knowledge.systems_explored);
    digest.addList(empire->knowledge.objects_known);
    digest.add(empire->avoid_tagged_minefields);
    digest.add(empire->avoid_restricted_systems);
    digest.add(empire->tagged_minefields.size());
    for (Location const& at : empire->tagged_minefields) {
        digest.add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.system.value)) << 16) |
                   (std::uint64_t{at.sector.x} << 8) | at.sector.y);
    }
    digest.addList(empire->systems_to_avoid);
    return digest.value();
}

namespace {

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
    std::uint64_t const digest = routing::plannerInputs(state, empire);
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
