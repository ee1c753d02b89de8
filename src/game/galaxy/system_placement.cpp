// Placing a new galaxy's systems on the quadrant map.

#include "game/galaxy/system_placement.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/numbers/geometry.h"
#include "ruleset/tables/quadrant_type.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace vastrel::game {
namespace {

// Gives each name a place on the quadrant map by trial: placeSystems looks up the rule, works out
// a fixed Layout, then for each system draws a position, pulls it onto the map and tests it
// against the systems already there. A rejected draw is repeated up to this limit, and running out
// ends placement with a warning. Accepted systems join the galaxy at once, so each one narrows the
// room for the next.
constexpr int kAttempts = 1001;

// Clusters: 4 columns and 3 rows, one every 15 squares.
constexpr std::int32_t kClusterPitch = 15;
constexpr std::int32_t kClusterColumns = kQuadrantWidth / kClusterPitch;
constexpr std::int32_t kClusters = kClusterColumns * (kQuadrantHeight / kClusterPitch);

struct PlacementWord {
    std::string_view word;
    SystemPlacement rule;
};

constexpr std::array<PlacementWord, 5> kPlacementWords = {{
    {"Random", SystemPlacement::Random},
    {"Diffuse", SystemPlacement::Diffuse},
    {"Grid", SystemPlacement::Grid},
    {"Clusters", SystemPlacement::Clusters},
    {"Spiral", SystemPlacement::Spiral},
}};

// What one attempt needs that does not change from system to system.
struct Layout {
    SystemPlacement rule = SystemPlacement::Random;
    std::int32_t clusterSide = 0;
    std::int32_t clusterGap = 0;
    std::uint32_t perCluster = 1;
};

// Side and gap add up to the 15-square pitch in each case, so larger galaxies get wider clusters
// with less room between them.
Layout layoutFor(SystemPlacement rule, std::uint32_t wanted) {
    Layout layout;
    layout.rule = rule;
    if (wanted < 81) {
        layout.clusterSide = 7;
        layout.clusterGap = 8;
    } else if (wanted < 151) {
        layout.clusterSide = 10;
        layout.clusterGap = 5;
    } else {
        layout.clusterSide = 12;
        layout.clusterGap = 3;
    }
    // The + 1 keeps the divisor above zero and k / perCluster below the 12 clusters: 100 systems
    // give 100 / 12 + 1 = 9, and the last one lands in cluster 100 / 9 = 11.
    layout.perCluster = wanted / static_cast<std::uint32_t>(kClusters) + 1;
    return layout;
}

std::int32_t drawBelow(Random& random, std::int32_t bound) {
    return static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(bound)));
}

// One drawn position for system number k (from 1), before the clamp.
Position drawPosition(Layout const& layout, std::uint32_t k, Random& random) {
    switch (layout.rule) {
        // Both rules draw alike; Diffuse differs only in the extra distance that placeSystems
        // adds.
        case SystemPlacement::Random:
        case SystemPlacement::Diffuse: {
            std::int32_t const x = drawBelow(random, kQuadrantWidth);
            std::int32_t const y = drawBelow(random, kQuadrantHeight);
            return {x, y};
        }
        case SystemPlacement::Grid: {
            // Thirteen columns by nine rows, 5 squares apart, make 117 points, so no more systems
            // than that can fit under this rule.
            std::int32_t const x = 2 + 5 * drawBelow(random, 13);
            std::int32_t const y = 2 + 5 * drawBelow(random, 9);
            return {x, y};
        }
        case SystemPlacement::Clusters: {
            // Of 100 systems, number 50 falls in cluster 50 / 9 = 5, which is column 1, row 1.
            // With side 10 and gap 5, x runs from 21 to 30 and y from 18 to 27.
            auto const cluster = static_cast<std::int32_t>(k / layout.perCluster);
            std::int32_t const column = cluster % kClusterColumns;
            std::int32_t const row = cluster / kClusterColumns;
            std::int32_t const x =
                drawBelow(random, layout.clusterSide) + kClusterPitch * column + layout.clusterGap / 2 + 4;
            std::int32_t const y =
                drawBelow(random, layout.clusterSide) + kClusterPitch * row + layout.clusterGap / 2 + 1;
            return {x, y};
        }
        case SystemPlacement::Spiral: {
            // Square rings about the middle of the map, 3 squares wider on
            // every side for each further ten systems.
            auto const ring = static_cast<std::int32_t>(k / 10);
            std::int32_t const direction = 1 + drawBelow(random, 360);
            // System 25 is in ring 2: size 12 + 12 = 24, offset (22, 11). From ring 6 on the y
            // offset is negative, so the result relies on clampAndShift to stay on the map.
            EdgeCell const cell = edgeCell(direction, 12 + 6 * ring);
            return {28 - 3 * ring + cell.x, 17 - 3 * ring + cell.y};
        }
    }
    return {};
}

// Drawn values of 0 and 1 both give the first column (row), and nothing
// reaches the last: the quadrant's own way, kept so that galaxies stay the
// same.
Position clampAndShift(Position drawn) noexcept {
    return {std::clamp(drawn.x, 1, kQuadrantWidth) - 1, std::clamp(drawn.y, 1, kQuadrantHeight) - 1};
}

// Two systems clash only when both axes are within the distance, limit included: at 3, a gap of
// (3, 0) clashes and (4, 0) does not. Even a distance of 0 rejects an occupied square.
bool conflicts(Galaxy const& galaxy, Position at, std::int64_t minDistance) noexcept {
    return std::any_of(galaxy.systems.begin(), galaxy.systems.end(), [&](System const& placed) {
        return std::abs(std::int64_t{at.x} - placed.x) <= minDistance &&
               std::abs(std::int64_t{at.y} - placed.y) <= minDistance;
    });
}

}  // namespace

std::optional<SystemPlacement> parseSystemPlacement(std::string_view text) noexcept {
    for (PlacementWord const& entry : kPlacementWords) {
        if (datafile::sameName(text, entry.word)) return entry.rule;
    }
    return std::nullopt;
}

void placeSystems(GalaxyBuilder& builder, QuadrantType const& quadrant, std::span<std::string const> names) {
    std::optional<SystemPlacement> rule = parseSystemPlacement(quadrant.systemPlacement);
    if (!rule) {
        builder.warnings.push_back(
            core::format("Unknown system placement '{}'; using Random.", quadrant.systemPlacement));
        rule = SystemPlacement::Random;
    }
    auto const wanted = static_cast<std::uint32_t>(names.size());
    Layout const layout = layoutFor(*rule, wanted);
    // In 64 bits: a data set's distance near the 32-bit limit plus Diffuse's
    // extra must not wrap round to a negative distance.
    std::int64_t const minDistance = std::max<std::int64_t>(quadrant.minDistanceBetweenSystems, 0) +
                                     (*rule == SystemPlacement::Diffuse ? 2 : 0);
    Galaxy& galaxy = builder.galaxy;
    for (std::uint32_t k = 1; k <= wanted; ++k) {
        bool placed = false;
        // All tries for one system keep the same k, so Clusters and Spiral retry within the same
        // cluster or ring.
        for (int attempt = 0; attempt < kAttempts && !placed; ++attempt) {
            Position const at = clampAndShift(drawPosition(layout, k, builder.random));
            if (conflicts(galaxy, at, minDistance)) continue;
            System system;
            // Taken before push_back, so the id equals the system's index in the list.
            system.id = SystemId{static_cast<std::int32_t>(galaxy.systems.size())};
            system.name = names[k - 1];
            system.x = at.x;
            system.y = at.y;
            // Marks the type as not yet drawn; fillSystem replaces it.
            system.type = -1;
            galaxy.systems.edit().push_back(std::move(system));
            placed = true;
        }
        if (!placed) {
            builder.warnings.push_back(
                core::format("Only {} of {} systems fit in the quadrant.", galaxy.systems.size(), wanted));
            return;
        }
    }
}

}  // namespace vastrel::game
