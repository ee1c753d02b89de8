// The warp points that carry a new galaxy's warp links.

#include "game/galaxy/warp_points.h"

#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/stellar_choices.h"
#include "game/galaxy/system_contents.h"
#include "game/numbers/geometry.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::uint64_t kInwardSteps = 5;  // up to four sectors inside the edge
constexpr int kSectorRedraws = 1000;
constexpr int kUnusualDraws = 100;

bool holdsObject(GalaxyBuilder const& builder, std::uint32_t system, Sector sector) {
    std::vector<ObjectId> const& objects = builder.galaxy.systems[system].objects;
    return std::any_of(objects.begin(), objects.end(), [&](ObjectId id) {
        return builder.galaxy.objects[static_cast<std::size_t>(id.value)].sector == sector;
    });
}

// On the edge facing the bearing; with warp points anywhere, up to four
// sectors inside it and clear of the system's objects where the draws allow.
Sector warpPointSector(GalaxyBuilder& builder, std::uint32_t system, std::int32_t bearing) {
    if (!builder.settings.warpPointsAnywhere) return warpPointCell(bearing, {});
    Sector sector;
    for (int draw = 0; draw <= kSectorRedraws; ++draw) {
        auto const steps = static_cast<std::int32_t>(builder.random.below(kInwardSteps));
        sector = inwardEdgeCell(bearing, steps);
        if (!holdsObject(builder, system, sector)) break;
    }
    return sector;
}

// A warp point with an ability looks unusual where the data set has such a
// look; one without takes the first ordinary look.
std::int32_t warpPointSectType(GalaxyBuilder& builder, bool hasAbility) {
    Rules const& rules = builder.rules;
    std::vector<std::uint32_t> const looks = rules.sectTypesFor(kObjectWarpPoint, 0, {}, {});
    if (looks.empty()) {
        if (!builder.noWarpSectorTypeWarned) {
            builder.noWarpSectorTypeWarned = true;
            builder.warnings.emplace_back("No 'Warp Point' sector types exist; warp points use sector type 0.");
        }
        return 0;
    }
    auto const unusual = [&](std::uint32_t index) { return rules.sectTypes[index].unusual; };
    if (hasAbility) {
        std::uint32_t drawn = looks.front();
        for (int draw = 0; draw < kUnusualDraws; ++draw) {
            drawn = looks[builder.random.below(looks.size())];
            if (unusual(drawn) || looks.size() == 1) break;
        }
        return static_cast<std::int32_t>(drawn);
    }
    auto const ordinary = std::find_if_not(looks.begin(), looks.end(), unusual);
    return static_cast<std::int32_t>(ordinary != looks.end() ? *ordinary : looks.front());
}

}  // namespace

void addWarpPoints(GalaxyBuilder& builder, std::uint32_t system) {
    // A copy: the list does not change here, and objects are appended.
    std::vector<std::uint32_t> const links = builder.links[system];
    for (std::uint32_t const other : links) {
        std::int32_t const toward = builder.bearing(system, other);
        Object point;
        point.kind = kObjectWarpPoint;
        point.name = "Warp Point";
        point.sector = warpPointSector(builder, system, toward);
        if (other > system) {
            std::int32_t const type = builder.galaxy.systems[system].type;
            std::string const abilityType =
                type >= 0 && static_cast<std::size_t>(type) < builder.rules.systemTypes.size()
                    ? builder.rules.systemTypes[static_cast<std::size_t>(type)].warpPointStellarAbilityType
                    : std::string{};
            bool const hasAbility = rollStellarAbility(builder, point, abilityType);
            point.sector_type = warpPointSectType(builder, hasAbility);
        } else {
            // Both ends of a link look alike and share the ability.
            auto const far = builder.warpPointsByPair.find({other, system});
            if (far != builder.warpPointsByPair.end()) {
                Object const& partner = builder.galaxy.objects[static_cast<std::size_t>(far->second.value)];
                point.sector_type = partner.sector_type;
                point.abilities = partner.abilities;
            }
        }
        ObjectId const id = addObjectToSystem(builder, system, std::move(point));
        builder.warpPointsByPair[{system, other}] = id;
    }
}

void connectWarpPoints(GalaxyBuilder& builder) {
    for (auto const& [pair, id] : builder.warpPointsByPair) {
        auto const far = builder.warpPointsByPair.find({pair.second, pair.first});
        if (far != builder.warpPointsByPair.end()) {
            builder.galaxy.objects.edit()[static_cast<std::size_t>(id.value)].destination = far->second;
        }
    }
}

}  // namespace vastrel::game
