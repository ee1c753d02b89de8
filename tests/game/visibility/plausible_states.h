/*
 * Builds a whole game state from one stream of random numbers. build() makes the galaxy, empires,
 * designs, colonies and vehicles in that order, each step relying on what the earlier ones put
 * into the state, and finally lets the rules work out colony detection. Every draw comes from the
 * shared random_ member, so adding, removing or reordering a draw changes everything generated
 * after it for the same seed. Designs are laid out in equal blocks per empire, which lets the
 * vehicle step compute a design index instead of searching for one.
 */
#pragma once
// Seeded game states that look like real ones to the sight rules: systems
// with planets, storms and warp points, empires with Partnerships and other
// treaties, ships, bases and unit groups with sensors, cloaks and shrouds,
// some cloaked, mothballed or damaged, and colonies with watchtowers and
// veils. The same seed gives the same state on every computer. Made for the
// sight rules' data set (sight_rules.h).

#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "sight_rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::sight {

// There must be at least one system and one empire, because random indices are drawn below those
// counts. The percentages run from 0 to 100.
struct PlausibleSizes {
    std::int32_t systems = 12;
    std::int32_t planetsPerSystem = 4;
    std::int32_t empires = 4;
    std::int32_t vehicles = 200;
    std::int32_t stormPercent = 20;      // systems with a storm
    std::int32_t cloakedPercent = 15;    // of ships and bases
    std::int32_t partnershipPercent = 15;  // of ordered pairs of empires
    bool omnipresent = false;
};

class PlausibleStateBuilder {
public:
    explicit PlausibleStateBuilder(std::uint64_t seed) : random_(RandomState::fromSeed(seed)) {}

    // A second call on the same builder continues the random stream and gives a different state;
    // to repeat a state, make a new builder from its seed.
    GameState build(Rules const& rules, PlausibleSizes const& sizes) {
        GameState state;
        // Gives turns 100 to 499.
        state.turn = 100 + below(400);
        state.options.omnipresent = sizes.omnipresent;
        galaxy(state, sizes);
        empires(state, sizes);
        designs(state);
        colonies(state, sizes);
        vehicles(state, sizes);
        // Has to come last: colonies() sets only owners, facilities and the cloaked flag, and
        // leaves the detection levels to the rules.
        rules.updateAllColonyDetection(state);
        return state;
    }

private:
    // Returns 0 to n - 1. n must be positive, since a negative value would turn into a huge
    // unsigned one in the cast.
    std::int32_t below(std::int32_t n) { return static_cast<std::int32_t>(random_.below(static_cast<std::uint64_t>(n))); }
    // Draws 0 to 99, so 0 percent never happens and 100 always does. A number is used up in either
    // case.
    bool chance(std::int32_t percent) { return below(100) < percent; }
    // Braces fix the evaluation order from left to right, so x is drawn before y with every
    // compiler. Arguments of an ordinary function call would not promise that.
    Sector sector() { return Sector{static_cast<std::uint8_t>(below(13)), static_cast<std::uint8_t>(below(13))}; }

    void galaxy(GameState& state, PlausibleSizes const& sizes) {
        for (std::int32_t i = 0; i < sizes.systems; ++i) {
            System system;
            system.id = SystemId{i};
            system.name = "System " + std::to_string(i);
            if (chance(3)) system.abilities.push_back(ability("Sector - Sight Obscuration", "2"));
            state.galaxy.systems.edit().push_back(std::move(system));
        }
        std::vector<ObjectId> warpPoints;
        for (std::int32_t i = 0; i < sizes.systems; ++i) {
            SystemId const id{i};
            Object star;
            star.kind = kObjectStar;
            star.sector = Sector{6, 6};
            state.addObject(star, id);
            for (std::int32_t p = 0; p < sizes.planetsPerSystem; ++p) {
                Object planet;
                planet.kind = chance(80) ? kObjectPlanet : kObjectAsteroidField;
                planet.sector = sector();
                state.addObject(planet, id);
            }
            if (chance(sizes.stormPercent)) {
                Object storm;
                storm.kind = kObjectStorm;
                storm.sector = sector();
                // Gives levels 2, 3 or 4.
                storm.abilities.push_back(ability("Sector - Sight Obscuration", std::to_string(2 + below(3))));
                state.addObject(storm, id);
            }
            Object warp;
            warp.kind = kObjectWarpPoint;
            warp.sector = sector();
            warpPoints.push_back(state.addObject(warp, id));
        }
        // Links the warp points into a one-way ring: with 12 systems, 0 leads to 1 and 11 leads to
        // (11 + 1) % 12 = 0. This waits until all of them exist, because each needs the id of the
        // next.
        for (std::size_t i = 0; i < warpPoints.size(); ++i)
            state.galaxy.objects.edit()[static_cast<std::size_t>(warpPoints[i].value)].destination =
                warpPoints[(i + 1) % warpPoints.size()];
    }

    void empires(GameState& state, PlausibleSizes const& sizes) {
        for (std::int32_t e = 0; e < sizes.empires; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            empire.relations.resize(static_cast<std::size_t>(sizes.empires));
            state.empires.push_back(std::move(empire));
        }
        for (std::int32_t j = 0; j < sizes.empires; ++j)
            for (std::int32_t k = 0; k < sizes.empires; ++k) {
                if (j == k) continue;
                // Each direction of a pair is drawn separately, so a partnership can be one-sided.
                // The second chance is rolled only when the first fails: at 15 percent
                // partnership, war comes to 30 percent of the remaining 85, or 25.5, and
                // non-aggression to 59.5.
                Treaty const treaty = chance(sizes.partnershipPercent) ? Treaty::Partnership
                                      : chance(30)                     ? Treaty::War
                                                                       : Treaty::NonAggression;
                state.empires[static_cast<std::size_t>(j)].relations[static_cast<std::size_t>(k)].treaty =
                    static_cast<std::uint8_t>(treaty);
            }
        // Each explores a home and a few more systems.
        for (std::int32_t e = 0; e < sizes.empires; ++e)
            for (std::int32_t n = 1 + below(sizes.systems / 3 + 1); n > 0; --n)
                state.markSystemSeen(EmpireId{e}, SystemId{below(sizes.systems)});
    }

    void design(GameState& state, EmpireId owner, std::int32_t hull, std::vector<std::int32_t> components) {
        Design made;
        made.owner = owner;
        made.hull = hull;
        for (std::int32_t const component : components) made.entries.push_back(DesignEntry{component, -1});
        state.addDesign(std::move(made));
    }

    // Per empire, in this order: scout, sensor ship, psychic ship, cloaker,
    // shroud ship, shroud hull, base, fighter, satellite, mine.
    static constexpr std::int32_t kDesignsPerEmpire = 10;
    // vehicles() finds a design as owner * kDesignsPerEmpire + kind, so empire 2's fighter is 2 *
    // 10 + 7 = 27. The state must hold no designs beforehand, and a change to this list has to be
    // matched in the constant and in the unit kinds that start at 7.
    void designs(GameState& state) {
        // Loops over a copy, so changes that design() makes to the state cannot disturb the
        // iteration.
        for (Empire const& empire : std::vector<Empire>(state.empires)) {
            EmpireId const owner = empire.id;
            design(state, owner, kShipHull, {kArmour});
            design(state, owner, kShipHull, {kEmSensor, kArmour});
            design(state, owner, kShipHull, {kPsychicSensor, kEmSensor});
            design(state, owner, kShipHull, {kCloak, kPsychicCloak, kEmSensor});
            design(state, owner, kShipHull, {kShroud, kArmour});
            design(state, owner, kShroudHull, {kArmour});
            design(state, owner, kBaseHull, {kPsychicSensor, kCloak});
            design(state, owner, kFighterHull, {kCloak});
            design(state, owner, kSatelliteHull, {kEmSensor, kPsychicCloak});
            design(state, owner, kMineHull, {kCloak});
        }
    }

    void colonies(GameState& state, PlausibleSizes const& sizes) {
        for (Object const& object : std::vector<Object>(state.galaxy.objects)) {
            // The 30 percent chance stands last so that stars, storms and warp points use up no
            // random number.
            if ((object.kind != kObjectPlanet && object.kind != kObjectAsteroidField) || !chance(30)) continue;
            Colony colony;
            colony.planet = object.id;
            colony.owner = EmpireId{below(sizes.empires)};
            // Gives 0 to 3 facilities, each of index 0 to 3, and the same one may occur more than
            // once.
            for (std::int32_t f = below(4); f > 0; --f) colony.facilities.push_back(below(4));
            colony.cloaked = chance(20) ? 1 : 0;
            state.colonies[static_cast<std::size_t>(object.id.value)] = std::move(colony);
        }
    }

    void vehicles(GameState& state, PlausibleSizes const& sizes) {
        for (std::int32_t i = 0; i < sizes.vehicles; ++i) {
            Vehicle vehicle;
            std::int32_t const owner = below(sizes.empires);
            std::int32_t const kind = below(kDesignsPerEmpire);
            vehicle.owner = EmpireId{owner};
            vehicle.design = owner * kDesignsPerEmpire + kind;
            vehicle.location = Location{SystemId{below(sizes.systems)}, sector()};
            if (kind >= 7) {  // unit groups, at times of two designs
                // Picks one of the owner's three unit designs. If it equals the first, no second
                // stack is added: for empire 1 with kind 8, the design is 18 and a draw of 18
                // leaves a single stack.
                std::int32_t const other = owner * kDesignsPerEmpire + 7 + below(3);
                vehicle.stacks = {UnitStack{vehicle.design, 1 + below(9)}};
                if (other != vehicle.design && chance(30)) vehicle.stacks.push_back(UnitStack{other, 1 + below(5)});
                // A group's count is the sum of its stacks, 1 to 9 from the first and up to 5 from
                // the second, so at most 14.
                vehicle.count = 0;
                for (UnitStack const& stack : vehicle.stacks) vehicle.count += stack.count;
            } else if (chance(sizes.cloakedPercent)) {
                vehicle.status = kVehicleCloaked;
            } else if (chance(5)) {
                // Reached only by ships and bases that failed the cloaking roll, so at 15 percent
                // cloaked about 4.25 percent end up mothballed.
                vehicle.status = kVehicleMothballed;
            }
            // The first component takes damage equal to its full structure, while the second takes
            // less than that.
            if (chance(10)) vehicle.component_damage = {kComponentStructure, below(kComponentStructure)};
            // Must follow the stack handling, which would otherwise overwrite the zero with the
            // sum of the stacks.
            if (chance(2)) vehicle.count = 0;  // destroyed, waiting for removal
            state.addVehicle(std::move(vehicle));
        }
    }

    RandomState random_;
};

}  // namespace vastrel::game::sight
