// Answers to the threats against the defended systems, and the rally point
// the defence gathers at.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/planning/plan_constants.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/economy/colony_output.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>

namespace vastrel::game::ai {
namespace {

// Chooses how defenders answer threats and where they wait otherwise. threatResponseOrders picks a
// threat in a defended system that is not yet covered, books the sender's strength in threatShares
// and has orderAgainstThreat write the order. Because the shares add up from call to call, the
// order in which fleets and vehicles ask decides who goes where. defenseRallyPoint works out a
// gathering place and keeps it in memoLocation for later callers.
constexpr std::uint32_t kNoPresence = 0xFFFFFFFFU;
// Star killers seen this recently make the defence gather where the empire
// produces most, checked every this many turns.
constexpr std::int64_t kStarKillerMemory = 20;
constexpr std::uint32_t kStarKillerCheckTurns = 20;

Location placeOf(Threat const& threat) {
    return Location{SystemId{static_cast<std::int32_t>(threat.system)}, Sector{threat.x, threat.y}};
}

bool defending(std::uint8_t aiState) noexcept {
    return aiState == static_cast<std::uint8_t>(AiState::DefendShortTerm) ||
           aiState == static_cast<std::uint8_t>(AiState::DefendLongTerm);
}

// On turn 50 a sighting from turn 30 still counts and one from turn 29 does not; turns still to
// come are refused.
bool recentlySeen(std::int64_t seen, std::int64_t turn) noexcept {
    return seen <= turn && turn - seen <= kStarKillerMemory;
}

}  // namespace

Order AiContext::orderAgainstThreat(Location const& from, Threat const& threat) const {
    Location const place = placeOf(threat);
    if (from == place) return attackOrder();
    // In a simultaneous game the order follows the seen vehicle, or failing that the planet. If
    // neither can be found, it falls back to the sector, as in other games.
    if (state.options.simultaneous) {
        VehicleId const seen{static_cast<std::int32_t>(threat.last.vehicle)};
        if (threat.last.vehicle != kNoPresence) {
            if (Vehicle const* const vehicle = state.findVehicle(seen)) return seekVehicleOrder(*vehicle);
        }
        // An object id the galaxy lacks would make the order unreadable.
        ObjectId const object{static_cast<std::int32_t>(threat.last.planet)};
        if (threat.last.planet != kNoPresence && state.findObject(object) != nullptr)
            return seekObjectOrder(state, object);
    }
    return seekOrder(place);
}

OrderList AiContext::threatResponseOrders(Location const& from, std::int64_t strength, bool fleet) {
    if (!defending(aiState)) return {};
    std::vector<Threat> const& threats = situation.threats;
    // Callers may arrive before any shares exist, so the list is grown here too.
    if (threatShares.size() < threats.size()) threatShares.resize(threats.size(), 0);
    std::vector<std::int32_t> const& defended = situation.defendSystems;
    // Copies, so sorting leaves the situation's own list in order; each copy's index still leads
    // to its share.
    std::vector<Threat> candidates;
    for (Threat const& threat : threats) {
        if (std::find(defended.begin(), defended.end(), static_cast<std::int32_t>(threat.system)) != defended.end())
            candidates.push_back(threat);
    }
    if (candidates.empty()) return {};
    // Single vehicles go to the weaker of otherwise equal threats first.
    quickSort(candidates, [fleet](Threat const& a, Threat const& b) { return threatOrderBefore(a, b, fleet); });
    Extended const factor = difficulty == 0 ? kThirteenTenths : kThreeHalves;
    Extended const ten = Extended::fromInteger(10);
    for (Threat const& threat : candidates) {
        if (threat.index < 0 || static_cast<std::size_t>(threat.index) >= threatShares.size()) continue;
        // Strength 100 with factor 1.5 gives a cover of 15 and a limit of 150. A threat with
        // exactly 150 booked still takes one more sender, and one with 151 is passed over. A tiny
        // threat can round to a cover of 0 and still gets its first sender.
        std::int64_t const cover = Extended::roundHalfEven(factor * Extended::fromInteger(threat.strength) / ten);
        std::int64_t& sent = threatShares[static_cast<std::size_t>(threat.index)];
        if (sent > saturatingMultiply(std::int64_t{10}, cover)) continue;
        // Booked as soon as the answer is made, before the caller submits the order, so ask once
        // per sender.
        sent = saturatingAdd(sent, strength);
        return {orderAgainstThreat(from, threat)};
    }
    return {};
}

std::optional<Location> AiContext::defenseRallyPoint() {
    if (memoLocation) return *memoLocation;
    Empire const* const own = self();
    // A neutral empire gathers in its home system or not at all.
    auto const counted = [&](Object const& planet) {
        return !neutral || planet.system.value == situation.homeSystem;
    };
    auto const starKillerSeen = [&] {
        if (own == nullptr) return false;
        std::int64_t const turn = state.turn;
        for (SeenDesign const& seen : own->knowledge.seen_designs) {
            if (recentlySeen(seen.turn, turn) && isStarKillerDesign(seen.design)) return true;
        }
        for (auto const& [design, when] : own->ai_memory.designs_met) {
            if (recentlySeen(when, turn) && isStarKillerDesign(design)) return true;
        }
        return false;
    };
    std::optional<Location> found;
    // The turn test comes first, so sightings are searched on turns 0, 20, 40 and so on; on other
    // turns the colony with the fewest people is chosen.
    if (planTurn % kStarKillerCheckTurns == 0 && starKillerSeen()) {
        // Where most is made, so that a lost star costs least there.
        std::map<std::int32_t, std::int64_t> output;
        for (Colony const& colony : ourColonies()) {
            Object const* const planet = state.findObject(colony.planet);
            if (planet == nullptr || !counted(*planet)) continue;
            ColonyOutput const made = rules->colonyYield(state, colony);
            // Colonies in one system add up, since the system as a whole is being compared.
            std::int64_t& sum = output[planet->system.value];
            sum = saturatingAdd(sum, saturatingAdd(made.production.minerals, made.research));
        }
        auto best = output.end();
        for (auto at = output.begin(); at != output.end(); ++at) {
            // The map runs by system id and the comparison is strict, so the lowest id wins a tie.
            if (best == output.end() || at->second > best->second) best = at;
        }
        if (best != output.end()) found = Location{SystemId{best->first}, Sector{}};
    } else {
        Object const* smallest = nullptr;
        std::int64_t fewest = 0;
        for (Colony const& colony : ourColonies()) {
            Object const* const planet = state.findObject(colony.planet);
            if (planet == nullptr || !counted(*planet)) continue;
            std::int64_t const people = colony.totalPopulation();
            // Among equally small colonies the first in the list stays chosen.
            if (smallest != nullptr && people >= fewest) continue;
            smallest = planet;
            fewest = people;
        }
        if (smallest != nullptr) found = smallest->location();
    }
    memoLocation = found;
    return found;
}

}  // namespace vastrel::game::ai
