/*
 * Builds the same galaxy on every call from a fixed seed and offers one shared, read-only copy of
 * it. The systems come first, then the grid links, the random links and the storms, all drawing
 * from a single random sequence, so a draw added or moved changes everything after it. What empire
 * 0 knows is marked last, once all the warp points exist. Callers that need to change the state
 * build their own with routeGalaxy().
 */
#pragma once
// A generated galaxy of 255 systems on a 16 by 16 grid (the last square
// empty) for the route benchmarks: each system linked to its grid neighbours
// and to random others up to ten warp points, three damaging storms in every
// system and tagged minefields on some warp point sectors. Empire 0 has seen
// every system and knows every link.

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::routebench {

// System s lies in column s % 16 and row s / 16; the missing square, 255, would be column 15 of
// row 15.
inline constexpr std::int32_t kSide = 16;
inline constexpr std::int32_t kSystems = 255;

// Coordinates run from 0 to 12. The braces fix the order of the two draws, first coordinate first,
// which plain call arguments would not.
inline Location randomSector(Random& random, std::int32_t system) {
    return Location{SystemId{system}, Sector{static_cast<std::uint8_t>(random.below(13)),
                                             static_cast<std::uint8_t>(random.below(13))}};
}

inline GameState routeGalaxy() {
    GameState state;
    Random random = Random::fromSeed(2026);
    for (std::int32_t s = 0; s < kSystems; ++s) {
        System system;
        system.id = SystemId{s};
        system.name = "System " + std::to_string(s);
        state.galaxy.systems.edit().push_back(system);
    }
    Empire empire;
    empire.id = EmpireId{0};
    empire.name = "Travellers";
    state.empires.push_back(empire);
    std::vector<std::int32_t> points(kSystems, 0);
    auto link = [&](std::int32_t a, std::int32_t b) {
        // A refused link returns before it draws anything, so it leaves the random sequence
        // untouched.
        if (points[static_cast<std::size_t>(a)] >= 10 || points[static_cast<std::size_t>(b)] >= 10) return;
        Object near;
        near.kind = kObjectWarpPoint;
        Location const from = randomSector(random, a);
        Location const to = randomSector(random, b);
        near.system = from.system;
        near.sector = from.sector;
        Object far = near;
        far.system = to.system;
        far.sector = to.sector;
        ObjectId const first = state.addObject(near, from.system);
        ObjectId const second = state.addObject(far, to.system);
        // Each end needs the other's id, which exists only once both are added. The stored objects
        // are edited because near and far are local copies.
        state.galaxy.objects.edit()[static_cast<std::size_t>(first.value)].destination = second;
        state.galaxy.objects.edit()[static_cast<std::size_t>(second.value)].destination = first;
        ++points[static_cast<std::size_t>(a)];
        ++points[static_cast<std::size_t>(b)];
        if (random.below(4) == 0) state.empires[0].tagged_minefields.push_back(from);
    };
    for (std::int32_t s = 0; s < kSystems; ++s) {
        // System 15 ends its row and gets no link to 16; 254 gets none either, as 255 doesn't
        // exist.
        if (s % kSide + 1 < kSide && s + 1 < kSystems) link(s, s + 1);
        if (s + kSide < kSystems) link(s, s + kSide);
    }
    // These are 600 attempts, not 600 links, since full systems refuse. The grid goes first: it
    // takes at most four points per system, so none of its links is refused and every system can
    // be reached.
    for (std::int32_t extra = 0; extra < 600; ++extra) {
        link(static_cast<std::int32_t>(random.below(kSystems)), static_cast<std::int32_t>(random.below(kSystems)));
    }
    for (std::int32_t s = 0; s < kSystems; ++s) {
        for (std::int32_t n = 0; n < 3; ++n) {
            Object storm;
            storm.kind = kObjectStorm;
            Location const where = randomSector(random, s);
            storm.system = where.system;
            storm.sector = where.sector;
            storm.abilities.push_back(Ability{"Sector - Damage", {}, "10", "0"});
            state.addObject(storm, where.system);
        }
    }
    for (System const& system : state.galaxy.systems) state.markSystemSeen(EmpireId{0}, system.id);
    for (Object const& object : state.galaxy.objects) {
        if (object.kind == kObjectWarpPoint) state.markWarpLinkKnown(EmpireId{0}, object.id);
    }
    return state;
}

inline GameState const& galaxy() {
    static GameState const state = routeGalaxy();
    return state;
}

}  // namespace vastrel::game::routebench
