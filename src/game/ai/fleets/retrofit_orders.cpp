// Retrofits: idle ships away from danger are refitted to the newest design
// of their type on the same hull, at the nearest colony that can build; at
// most three a run, and none while upkeep is over the limit or the empire
// attacks or is under attack.

#include "game/ai/planning/ai_context.h"
#include "game/ai/data/ai_vocabulary.h"
#include "datafile/names.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <array>

namespace vastrel::game::ai {
namespace {

// Turns ageing ships into retrofit commands, one vehicle at a time. planRetrofits filters the
// vehicles listed for the Retrofit area, then asks newerDesign what to refit to and
// nearestYardColony where; a vehicle lacking either answer is passed over. Both answers travel in
// one command, whose move_first field carries the yard's location. An accepted command puts the
// vehicle into orderedVehicles and uses up one of the run's places.
constexpr std::int32_t kMostRetrofits = 3;
// A design this many turns old or older has had time to be bettered.
constexpr std::int64_t kAgeForRetrofit = 21;
// DefendLongTerm is absent, so refits go on during a long defence.
constexpr std::array<AiState, 3> kBusyStates{AiState::Attack, AiState::Incursion, AiState::DefendShortTerm};

// Compared as unsigned: a created_turn of -1 would read as 4294967295, later than real turns, and
// so fail the age test in planRetrofits.
std::uint32_t createdTurn(Design const& design) noexcept { return static_cast<std::uint32_t>(design.created_turn); }

bool inDanger(AiContext const& context, SystemId system) {
    std::vector<std::int64_t> const& hostile = context.situation.hostileStrength;
    return system.value >= 0 && static_cast<std::size_t>(system.value) < hostile.size() &&
           hostile[static_cast<std::size_t>(system.value)] > 0;
}

// The newest acceptable design of the old one's type and hull, the higher
// id on ties.
std::optional<std::int32_t> newerDesign(AiContext& context, Design const& old) {
    Empire const* const own = context.self();
    if (own == nullptr) return std::nullopt;
    std::vector<Design> const& designs = context.state.designs;
    std::optional<std::int32_t> best;
    for (std::int32_t const id : own->designs) {
        if (id < 0 || static_cast<std::size_t>(id) >= designs.size() || id == old.id) continue;
        Design const& candidate = designs[static_cast<std::size_t>(id)];
        // A design of the same turn as the old one is not newer. designInfo comes last, so it is
        // asked only about designs that passed the plain field tests.
        if (candidate.obsolete != 0 || candidate.hull != old.hull ||
            !datafile::sameName(candidate.design_type, old.design_type) || createdTurn(candidate) <= createdTurn(old) ||
            !context.designInfo(id).stats.problems.empty())
            continue;
        if (best) {
            Design const& have = designs[static_cast<std::size_t>(*best)];
            // With designs 12 and 15 both from turn 40, 15 wins whichever comes first: after 15,
            // 12 is skipped; after 12, 15 replaces it.
            bool const older = createdTurn(candidate) < createdTurn(have);
            if (older || (createdTurn(candidate) == createdTurn(have) && id < *best)) continue;
        }
        best = id;
    }
    return best;
}

}  // namespace

std::optional<ObjectId> AiContext::nearestYardColony(SystemId system) const {
    std::vector<std::uint32_t> const& jumps = jumpDistances(system);
    std::optional<ObjectId> nearest;
    std::uint32_t fewest = kUnreachable;
    for (Colony const& colony : ourColonies()) {
        if (!rules->colonyCanBuild(colony)) continue;
        Object const* const planet = state.findObject(colony.planet);
        if (planet == nullptr || planet->system.value < 0 ||
            static_cast<std::size_t>(planet->system.value) >= jumps.size())
            continue;
        std::uint32_t const distance = jumps[static_cast<std::size_t>(planet->system.value)];
        // Strictly fewer jumps are needed to replace the choice, so the first colony listed wins a
        // tie.
        if (distance == kUnreachable || (nearest && distance >= fewest)) continue;
        nearest = colony.planet;
        fewest = distance;
    }
    return nearest;
}

void AiContext::planRetrofits() {
    if (maintenanceOverLimit(0)) return;
    for (AiState const busy : kBusyStates) {
        if (aiState == static_cast<std::uint8_t>(busy)) return;
    }
    std::int32_t accepted = 0;
    for (VehicleId const id : ministerVehicles(MinisterArea::Retrofit)) {
        if (accepted == kMostRetrofits) return;
        Vehicle const* const vehicle = state.findVehicle(id);
        // Population or units aboard rule a ship out, as does membership of a fleet.
        if (vehicle == nullptr || !vehicle->fleet.isNone() || !isVehicleIdle(*vehicle) ||
            !vehicle->cargo.population.empty() || !vehicle->cargo.units.empty() ||
            vehicle->design < 0 || static_cast<std::size_t>(vehicle->design) >= state.designs.size() ||
            isUnit(designInfo(vehicle->design).stats.vehicleType) || inDanger(*this, vehicle->location.system))
            continue;
        Design const& old = state.designs[static_cast<std::size_t>(vehicle->design)];
        // On turn 50 a design of turn 30 is 20 old and skipped, one of turn 29 is 21 and goes on.
        // Both sides are widened to 64 bits so that a later created turn gives a negative age
        // instead of wrapping.
        if (std::int64_t{state.turn} - std::int64_t{createdTurn(old)} < kAgeForRetrofit) continue;
        std::optional<std::int32_t> const newer = newerDesign(*this, old);
        if (!newer) continue;
        std::optional<ObjectId> const yard = nearestYardColony(vehicle->location.system);
        if (!yard) continue;
        cmd::Retrofit command;
        command.vehicle = id;
        command.design = static_cast<std::uint32_t>(*newer);
        command.move_first = state.findObject(*yard)->location();
        // A refused command neither marks the vehicle nor counts towards the three.
        if (submitCommand(std::move(command))) {
            orderedVehicles.insert(id);
            ++accepted;
        }
    }
}

}  // namespace vastrel::game::ai
