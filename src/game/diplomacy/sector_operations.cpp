// Free sectors, sector types and new warp points.

#include "game/diplomacy/sector_operations.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Shared by pickSector and pickIndex. The empty test must come first, so that below() is never
// asked for a number below zero.
template <typename T>
std::optional<T> pickFrom(std::span<T const> values, Random& random) {
    if (values.empty()) return std::nullopt;
    // below() draws nothing for a list of one.
    return values[static_cast<std::size_t>(random.below(values.size()))];
}

}  // namespace

std::vector<Sector> freeSectors(GameState const& state, SystemId system, bool outerRingOnly) {
    return freeSectors(state.galaxy, system, outerRingOnly);
}

std::optional<Sector> pickSector(std::span<Sector const> sectors, Random& random) { return pickFrom(sectors, random); }

std::optional<std::uint32_t> pickIndex(std::span<std::uint32_t const> values, Random& random) {
    return pickFrom(values, random);
}

std::vector<SystemId> warpLinkCandidates(GameState const& state, SystemId system) {
    std::vector<SystemId> candidates;
    // Fetched once before the loop, since the links do not change while candidates are gathered.
    std::vector<SystemId> const linked = state.galaxy.linkedSystems(system);
    for (System const& other : state.galaxy.systems) {
        if (other.id == system || std::find(linked.begin(), linked.end(), other.id) != linked.end()) continue;
        // Only the edge of the grid counts: a system with room inside but a full outer ring is
        // left out.
        if (!freeSectors(state, other.id, true).empty()) candidates.push_back(other.id);
    }
    return candidates;
}

// One pass gathers the types of the physical type and, among them, those of the wanted size. If 3,
// 5 and 8 match the type and only 5 the size, 5 is taken without a draw; if no size matches, the
// draw is among all three. None when the physical type itself matches nothing.
std::optional<std::uint32_t> Rules::pickSectorType(std::string_view physicalType, std::string_view size,
                                                   Random& random) const {
    std::vector<std::uint32_t> ofType;
    std::vector<std::uint32_t> ofSize;
    for (std::size_t i = 0; i < sectTypes.size(); ++i) {
        SectType const& type = sectTypes[i];
        if (!datafile::sameName(type.physicalType, physicalType)) continue;
        auto const index = static_cast<std::uint32_t>(i);
        ofType.push_back(index);
        // The star size speaks for a type only when it names no planet size.
        std::string const& typeSize = type.planetSize.empty() ? type.starSize : type.planetSize;
        // An empty size matches nothing, not even a type without a size, so the choice falls to
        // the whole physical type.
        if (!size.empty() && datafile::sameName(size, typeSize)) ofSize.push_back(index);
    }
    return pickIndex(ofSize.empty() ? ofType : ofSize, random);
}

void applySectorType(std::span<SectType const> types, Object& object, std::uint32_t t) {
    // The index is unsigned, so this one test covers the range; beyond it the object stays wholly
    // untouched.
    if (t >= types.size()) return;
    SectType const& type = types[t];
    // Set for an object of whatever kind, also one that neither branch below describes.
    object.sector_type = static_cast<std::int32_t>(t);
    if (object.kind == kObjectPlanet || object.kind == kObjectAsteroidField) {
        // An empty text means the type is silent on that point, and what the object already has is
        // kept.
        if (!type.planetSize.empty()) object.size = type.planetSize;
        if (!type.planetPhysicalType.empty()) object.surface = type.planetPhysicalType;
        if (!type.planetAtmosphere.empty()) object.atmosphere = type.planetAtmosphere;
    } else if (object.kind == kObjectStar || object.kind == kObjectDestroyedStar) {
        if (!type.starSize.empty()) object.size = type.starSize;
        object.star_age = type.starAge;
        object.star_color = type.starColor;
        object.star_luminosity = type.starLuminosity;
    }
}

ObjectId createWarpPoint(Rules const& rules, GameState& state, Random& random, SystemId system, Sector sector) {
    System const* const where = state.findSystem(system);
    // Leaves before the draw for a sector type, so a failed call does not advance the random
    // sequence.
    if (where == nullptr) return ObjectId::none();
    Object point;
    point.kind = kObjectWarpPoint;
    point.sector = sector;
    // The count is taken before the new point joins the system: with two warp points there
    // already, this one is number 3.
    point.name = core::format("{} Warp Point {}", where->name, state.galaxy.warpPointsIn(system).size() + 1);
    point.conditions = 0.5;
    point.destination = ObjectId::none();
    // The empty size lets every "Warp Point" type take part. If the rules have none, sector_type
    // keeps the default of a fresh Object.
    if (std::optional<std::uint32_t> const type = rules.pickSectorType("Warp Point", {}, random))
        point.sector_type = static_cast<std::int32_t>(*type);
    return state.addObjectToSystem(system, std::move(point));
}

}  // namespace vastrel::game
