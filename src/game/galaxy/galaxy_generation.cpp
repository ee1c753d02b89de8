// The order of galaxy generation: quadrant type, number of systems, names,
// placement, warp links, then each system's contents and warp points, and
// last the warp points' targets.

#include "game/galaxy/galaxy_generation.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/system_names.h"
#include "game/galaxy/system_contents.h"
#include "game/galaxy/system_placement.h"
#include "game/galaxy/warp_links.h"
#include "game/galaxy/warp_points.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <utility>

namespace vastrel::game {
namespace {

using Outcome = core::Result<GeneratedGalaxy, std::string>;

// The automatic count: a base from the maximum and the quadrant size, plus a
// draw below the width of the size's range.
std::uint32_t drawSystemCount(std::uint32_t maximum, std::uint8_t quadrantSize, Random& random) {
    // Whole division: a maximum of 100 gives b = 20, hence 20 to 39 systems for size 0, 80 to 99
    // for size 2 and 40 to 79 otherwise. A maximum below 5 gives b = 0, and the floor at the end
    // then makes the count 1.
    std::uint64_t const b = maximum / 5;
    std::uint64_t count = 0;
    switch (quadrantSize) {
        case 0: count = b + random.below(b); break;
        case 2: count = 4 * b + random.below(b); break;
        default: count = 2 * b + random.below(2 * b); break;
    }
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(count, 1));
}

}  // namespace

// The result points into the rules' own list, so it is valid only while the rules live and that
// list is unchanged.
QuadrantType const* findQuadrantType(Rules const& rules, std::string_view name) {
    if (rules.quadrantTypes.empty()) return nullptr;
    if (name.empty()) return &rules.quadrantTypes.front();
    auto const found = std::find_if(rules.quadrantTypes.begin(), rules.quadrantTypes.end(),
                                    [&](QuadrantType const& type) { return datafile::sameName(type.name, name); });
    return found == rules.quadrantTypes.end() ? nullptr : &*found;
}

GalaxySettings galaxySettings(GameOptions const& options) {
    GalaxySettings settings;
    settings.quadrantType = options.quadrant_type;
    settings.systems = static_cast<std::uint32_t>(options.systems);
    // Clamped before it is narrowed to eight bits; the other way round, 256 would wrap to 0 and
    // pass for a small quadrant.
    settings.quadrantSize = static_cast<std::uint8_t>(std::clamp(options.quadrant_size, 0, 2));
    settings.allWarpPointsConnected = options.all_warp_points_connected;
    settings.noWarpPoints = options.no_warp_points;
    settings.warpPointsAnywhere = options.warp_points_anywhere;
    settings.noRuins = options.no_ruins;
    settings.finiteResources = options.finite_resources;
    return settings;
}

// The checks come first and draw nothing. After them the steps share one random state, so their
// order is part of the result: moving a step, or adding a draw to one, changes the galaxy that a
// given seed produces.
Outcome generateGalaxy(Rules const& rules, GalaxySettings const& settings, Random& random) {
    QuadrantType const* const quadrant = findQuadrantType(rules, settings.quadrantType);
    if (quadrant == nullptr) {
        return Outcome::failure(core::format("Unknown quadrant type '{}'.", settings.quadrantType));
    }
    if (quadrant->entries.empty() || rules.systemTypes.empty()) {
        return Outcome::failure(core::format("Quadrant type '{}' lists no system types.", quadrant->name));
    }
    auto const maximum = static_cast<std::uint32_t>(rules.maxSystems());
    if (settings.systems > maximum) {
        return Outcome::failure(core::format("The number of systems must be between 1 and {}.", maximum));
    }

    GalaxyBuilder builder(rules, settings, random);
    // A count given by the caller uses no draw here, so asking for 40 systems and having 40 drawn
    // leave the random state different for the names and placement that follow.
    std::uint32_t const wanted =
        settings.systems != 0 ? settings.systems : drawSystemCount(maximum, settings.quadrantSize, random);
    builder.galaxy.width = kQuadrantWidth;
    builder.galaxy.height = kQuadrantHeight;
    builder.galaxy.quadrant_type = quadrant->name;

    std::vector<std::string> const names = drawSystemNames(rules.systemNames, wanted, random, builder.warnings);
    placeSystems(builder, *quadrant, names);
    if (settings.noWarpPoints) {
        // One empty list per system keeps the links indexable by system number even though no link
        // is made.
        builder.links.assign(builder.systemCount(), {});
    } else {
        linkSystems(builder, *quadrant);
    }
    // Each system's own objects, then its warp points: a system's objects
    // have consecutive ids.
    for (std::uint32_t system = 0; system < builder.systemCount(); ++system) {
        fillSystem(builder, *quadrant, system);
        addWarpPoints(builder, system);
    }
    // Runs after the whole loop because a link may lead to a system with a higher number, whose
    // warp points do not exist until its own turn has passed.
    connectWarpPoints(builder);

    // The galaxy and warnings are moved out, so the builder must not be read after this.
    return Outcome::success(GeneratedGalaxy{std::move(builder.galaxy), std::move(builder.warnings)});
}

}  // namespace vastrel::game
