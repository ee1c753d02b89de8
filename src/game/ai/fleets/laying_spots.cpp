// Laying spots of mine and satellite layers.

#include "game/ai/fleets/laying_spots.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>

namespace vastrel::game::ai {
namespace {

// Used when the settings give no value of their own for the limit.
constexpr std::int64_t kDefaultMostPerSector = 100;
// How long a star killer seen keeps the layers at home, and how often they
// look.
constexpr std::int64_t kAlertTurns = 20;
// The look is taken when the plan turn divides evenly by this, so on turns 20, 40, 60 and so on.
constexpr std::uint32_t kAlertEvery = 20;
// Weights are summed over the empires beyond a warp point, so only their ratio matters. A place
// facing one empire at war with us is drawn seven times as often for mines as one facing a single
// empire that is not hostile.
constexpr std::int64_t kAtWarWeight = 7;
constexpr std::int64_t kHostileMineWeight = 4;
constexpr std::int64_t kHostileSatelliteWeight = 2;

// Returns the number of systems for an id that names none, so callers must compare with that
// before they index. The negative test comes first because the cast would turn such an id into a
// huge number.
std::size_t systemIndex(GameState const& state, SystemId system) {
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= state.galaxy.systems.size())
        return state.galaxy.systems.size();
    return static_cast<std::size_t>(system.value);
}

// Packs system, x and y into one number for use as a map key: system 3, x 5, y 2 gives 196608 +
// 1280 + 2 = 197890. Keys stay distinct as long as both coordinates lie between 0 and 255.
std::int64_t locationKey(Location const& at) {
    return (static_cast<std::int64_t>(at.system.value) << 16) | (std::int64_t{at.sector.x} << 8) | at.sector.y;
}

// Searches both the designs our empire has seen and those kept in the AI's memory; one recent star
// killer in either is enough. Without a record of our own empire the answer is no.
bool starKillerSeenLately(AiContext const& context) {
    Empire const* const own = context.self();
    if (own == nullptr) return false;
    std::int64_t const turn = context.state.turn;
    auto const lately = [&](std::int32_t design, std::int32_t seen) {
        // Both ends count: on turn 50 a sighting from turn 30 is recent and one from turn 29 is
        // not. Dates after the current turn are ignored.
        return seen <= turn && turn - seen <= kAlertTurns && context.isStarKillerDesign(design);
    };
    return std::any_of(own->knowledge.seen_designs.begin(), own->knowledge.seen_designs.end(),
                       [&](SeenDesign const& seen) { return lately(seen.design, seen.turn); }) ||
           std::any_of(own->ai_memory.designs_met.begin(), own->ai_memory.designs_met.end(),
                       [&](auto const& met) { return lately(met.first, met.second); });
}

// A system of ours where nobody else has a colony or a vehicle: a star in
// it when `stars` and the draw want one, else a warp point.
std::optional<Location> quietSystemSpot(AiContext& context, bool stars) {
    GameState const& state = context.state;
    std::size_t const systems = state.galaxy.systems.size();
    std::vector<std::uint8_t> ours(systems, 0);
    std::vector<std::uint8_t> others(systems, 0);
    // Any owner but ourselves marks the system as shared, whether hostile or not. Planets that
    // can't be found or lie in no valid system are left out of both lists.
    for (Colony const& colony : context.colonies()) {
        Object const* const planet = state.findObject(colony.planet);
        if (planet == nullptr) continue;
        std::size_t const system = systemIndex(state, planet->system);
        if (system == systems) continue;
        (colony.owner == context.empire ? ours : others)[system] = 1;
    }
    for (Vehicle const& vehicle : state.vehicles) {
        std::size_t const system = systemIndex(state, vehicle.location.system);
        if (vehicle.isAlive() && vehicle.owner != context.empire && system != systems) others[system] = 1;
    }
    std::vector<std::size_t> quiet;
    for (std::size_t system = 0; system < systems; ++system) {
        if (ours[system] != 0 && others[system] == 0) quiet.push_back(system);
    }
    if (quiet.empty()) return std::nullopt;
    // The order of the draws is system, then star or warp point, then object. Changing it, or
    // drawing where none is needed, shifts every later result taken from the same generator.
    System const& chosen = state.galaxy.systems[quiet[context.uniformBelow(quiet.size())]];
    // With `stars` false the second half is not evaluated, so no number is drawn for it.
    bool const wantStars = stars && context.uniformBelow(100) < 50;
    std::vector<Location> candidates;
    for (ObjectId const id : chosen.objects) {
        Object const* const object = state.findObject(id);
        if (object == nullptr) continue;
        bool const star = object->kind == kObjectStar || object->kind == kObjectDestroyedStar;
        if (wantStars ? star : object->kind == kObjectWarpPoint) candidates.push_back(object->location());
    }
    // A chosen system without the wanted kind of object gives nothing; no other quiet system is
    // tried in its place.
    if (candidates.empty()) return std::nullopt;
    return candidates[context.uniformBelow(candidates.size())];
}

}  // namespace

// First notes which other empires are in each system and how many units of the kind we have in
// each sector. Then each warp point in a system where we have a colony is followed to its far
// side, and becomes a spot if another empire is there. The spot lies at our end of the link.
std::vector<LayingSpot> AiContext::mineTargets(bool mines) {
    std::size_t const systems = state.galaxy.systems.size();
    std::vector<std::vector<EmpireId>> present(systems);
    std::vector<std::uint8_t> ours(systems, 0);
    // Lists each empire once per system, so the weights below count empires and not their ships or
    // colonies. Our own things and those without an owner are dropped here, which lets callers
    // pass every owner.
    auto const note = [&](SystemId system, EmpireId owner) {
        std::size_t const index = systemIndex(state, system);
        if (index == systems) return;
        if (owner == empire) return;
        std::vector<EmpireId>& list = present[index];
        if (!owner.isNone() && std::find(list.begin(), list.end(), owner) == list.end()) list.push_back(owner);
    };
    for (Colony const& colony : colonies()) {
        Object const* const planet = state.findObject(colony.planet);
        if (planet == nullptr) continue;
        if (colony.owner == empire) {
            std::size_t const index = systemIndex(state, planet->system);
            if (index != systems) ours[index] = 1;
        }
        note(planet->system, colony.owner);
    }
    VehicleType const kind = mines ? VehicleType::Mine : VehicleType::Satellite;
    std::map<std::int64_t, std::int64_t> laid;  // our units of the kind by place
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive()) continue;
        note(vehicle.location.system, vehicle.owner);
        if (vehicle.owner == empire && rules->vehicleType(state, vehicle) == kind) {
            std::int64_t& count = laid[locationKey(vehicle.location)];
            count = saturatingAdd(count, std::int64_t{vehicle.count});
        }
    }
    std::int64_t const most = rules->settings.integer("Maximum Mines Per Player Per Sector", kDefaultMostPerSector);
    std::vector<LayingSpot> spots;
    for (std::size_t system = 0; system < systems; ++system) {
        if (ours[system] == 0) continue;
        for (ObjectId const id : state.galaxy.warpPointsIn(SystemId{static_cast<std::int32_t>(system)})) {
            Object const* const point = state.findObject(id);
            Object const* const far = point != nullptr ? state.findObject(point->destination) : nullptr;
            // `far` is null when the point itself was not found as well, so this one test also
            // covers the uses of `point` below.
            if (far == nullptr) continue;
            std::size_t const beyond = systemIndex(state, far->system);
            if (beyond == systems || present[beyond].empty()) continue;
            auto const found = laid.find(locationKey(point->location()));
            // With a limit of 100, a sector holding 99 of our units is still offered and one
            // holding 100 is not.
            if (found != laid.end() && found->second >= most) continue;
            std::int64_t weight = 0;
            // For mines, one empire at war with us and one that is neither at war nor hostile give
            // 7 + 1 = 8. Since the list is not empty here, each spot weighs at least 1.
            for (EmpireId const other : present[beyond]) {
                bool const hostile = regardsAsHostile(*this, other);
                std::int64_t const each = mines ? (atWarWith(other) ? kAtWarWeight : hostile ? kHostileMineWeight : 1)
                                                : (hostile ? kHostileSatelliteWeight : 1);
                weight = saturatingAdd(weight, each);
            }
            spots.push_back(LayingSpot{point->location(), weight});
        }
    }
    return spots;
}

std::optional<Location> chooseLayingSpot(AiContext& context, bool mineLayer) {
    // Applies to mine layers alone. The result is returned as it is, so when no quiet spot turns
    // up on such a turn the weighted draw is not tried.
    if (mineLayer && context.planTurn % kAlertEvery == 0 && starKillerSeenLately(context))
        return quietSystemSpot(context, true);
    std::vector<LayingSpot> const spots = context.mineTargets(mineLayer);
    std::int64_t total = 0;
    for (LayingSpot const& spot : spots) total = saturatingAdd(total, spot.weight);
    if (total > 0) {
        auto draw = static_cast<std::int64_t>(context.uniformBelow(static_cast<std::uint64_t>(total)));
        // Each spot takes a stretch of the range as long as its weight. With weights 7, 1 and 4
        // the draw is 0 to 11: 0 to 6 picks the first, 7 the second and 8 to 11 the third.
        for (LayingSpot const& spot : spots) {
            if (spot.weight > draw) return spot.location;
            draw -= spot.weight;
        }
    }
    return quietSystemSpot(context, false);
}

}  // namespace vastrel::game::ai
