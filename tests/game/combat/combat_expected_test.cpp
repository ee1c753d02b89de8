// Movement's combat check over seeded sectors: whatever shortcut it takes,
// its answer is that of the mine check and the battle check it stands for.

#include "minefield_fixture.h"

#include "game/numbers/random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vastrel::game::minetest {
namespace {

using combat::BattleCheck;

// Draws small random sectors from a numbered seed and requires combatExpectedAt to give the same
// answer as plainAnswer, which asks the mine check and then the battle check. seededState reseeds
// the one generator and rebuilds the state through addColony and addVehicle, and the test goes on
// drawing from that same generator to pick the moving vehicles. An added or moved draw therefore
// changes the states that follow it, and with them the tallies checked at the end.
struct CombatExpectedTest : MineTest {
    Random random = Random::fromSeed(0);

    // Ownerless one time in eight, so the checks also meet colonies and vehicles that belong to no
    // empire.
    EmpireId anyOwner() { return random.below(8) == 0 ? EmpireId::none() : EmpireId{random.uniform(0, 2)}; }

    // One of the four sectors around kHere, or now and then another system.
    Location anyPlace() {
        // The rest fall in a block of two by two sectors, small enough that several owners often
        // meet in one of them.
        if (random.below(10) == 0) return Location{SystemId{1}, kHere.sector};
        return Location{kHere.system, Sector{static_cast<std::uint8_t>(kHere.sector.x + random.below(2)),
                                             static_cast<std::uint8_t>(kHere.sector.y + random.below(2))}};
    }

    void addColony() {
        ObjectId const id = planetAt(anyPlace());
        // planetAt has already run, so this return leaves a planet without a colony, which holders
        // skips when findColony gives null.
        if (random.below(3) == 0) return;  // a free planet
        Colony colony;
        colony.owner = anyOwner();
        if (random.below(4) == 0) colony.cloak_levels = SensorLevels{{3, 3, 3, 3, 3}};
        state.colonies[static_cast<std::size_t>(id.value)] = colony;
    }

    VehicleId addVehicle() {
        // Repeated entries are the weights: three draws in eight give a ship, two a mine, and one
        // each a troop, a fighter and a base.
        static constexpr std::int32_t kHulls[] = {kShipHull, kShipHull, kShipHull, kMineHull,
                                                  kMineHull, kTroopHull, kFighterHull, kBaseHull};
        std::int32_t const hull = kHulls[random.below(std::size(kHulls))];
        EmpireId const owner = anyOwner();
        std::vector<std::int32_t> parts{hull == kMineHull ? kWarhead : kPlate};
        if (random.below(3) == 0) parts.push_back(kCloak);
        Vehicle& made = at(vehicle(owner, design(owner, hull, parts), "Vehicle", random.below(6) == 0 ? 0 : 3,
                                   anyPlace()));
        // Drawn apart from the kCloak part above, so a vehicle may have the cloaked status without
        // the part, or the part without the status.
        if (random.below(3) == 0) made.status = kVehicleCloaked;
        // Half the vehicles look as if they had stepped this turn from sector 0,0 of their own
        // system.
        if (random.below(2) == 0) {
            made.step_turn = state.turn;
            made.previous_location = Location{made.location.system, Sector{0, 0}};
        }
        return made.id;
    }

    // The order matters: the generator is reseeded before the first draw, and freshState replaces
    // the whole state, so everything else is added after it. Zero to three addColony and zero to
    // eight addVehicle calls follow, so a sector may well be empty.
    void seededState(std::uint64_t seed) {
        random = Random::fromSeed(seed);
        state = freshState();
        addOtherSystem();
        drawTreaties(random);
        std::uint64_t const colonies = random.below(4);
        for (std::uint64_t i = 0; i < colonies; ++i) addColony();
        std::uint64_t const vehicles = random.below(9);
        for (std::uint64_t i = 0; i < vehicles; ++i) addVehicle();
    }

    // How many empires hold a living vehicle or a colony at the place.
    std::size_t holders(Location location) const {
        std::vector<EmpireId> owners;
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.location == location && vehicle.count > 0 && vehicle.owner.isSome())
                owners.push_back(vehicle.owner);
        }
        for (ObjectId const planet : state.planetsAt(location)) {
            Colony const* const colony = state.findColony(planet);
            if (colony != nullptr && colony->owner.isSome()) owners.push_back(colony->owner);
        }
        // unique drops only neighbouring repeats, hence the sort: owners 2, 0, 2 become 0, 2, 2
        // and count as two.
        std::sort(owners.begin(), owners.end());
        return static_cast<std::size_t>(std::unique(owners.begin(), owners.end()) - owners.begin());
    }

    // The check as it reads without a shortcut.
    bool plainAnswer(Location location, BattleCheck const& check) const {
        // A system the state does not have answers false before either check is asked.
        if (state.findSystem(location.system) == nullptr) return false;
        // The movers in check reach only the battle check; here the last argument is empty. A mine
        // strike settles the answer alone.
        if (combat::minesWouldStrike(*rules, state, location, {})) return true;
        return combat::partiesAt(*rules, state, location, check, true).battle;
    }
};

TEST_F(CombatExpectedTest, SeededSectorsAnswerAsTheMineAndBattleChecks) {
    // Each answer adds to exactly one of the three tallies. Their floors at the end keep the test
    // from passing on states that hardly ever fight.
    std::int32_t fights = 0;
    std::int32_t quietShared = 0;  // no fight where two empires or more stand
    std::int32_t quietHeld = 0;    // no fight where one empire or none stands
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        seededState(seed);
        // With the four sectors added below this makes six places, each asked twice: 7,200 answers
        // over the 600 seeds.
        std::vector<Location> places{Location{SystemId{1}, kHere.sector}, Location{SystemId{4}, kHere.sector}};
        for (std::uint8_t dx = 0; dx < 2; ++dx) {
            for (std::uint8_t dy = 0; dy < 2; ++dy) {
                places.push_back(Location{kHere.system, Sector{static_cast<std::uint8_t>(kHere.sector.x + dx),
                                                                static_cast<std::uint8_t>(kHere.sector.y + dy)}});
            }
        }
        for (Location const& place : places) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " at " << int{place.sector.x} << ","
                                              << int{place.sector.y} << " of " << place.system.value);
            // Drawn anew for each place from all vehicles, wherever they stand, so a mover need
            // not be at the place asked about.
            BattleCheck movers;
            for (Vehicle const& vehicle : state.vehicles) {
                if (random.below(3) == 0) movers.moving.push_back(vehicle.id);
            }
            for (BattleCheck const& check : {BattleCheck{}, movers}) {
                bool const expected = plainAnswer(place, check);
                ASSERT_EQ(combat::combatExpectedAt(*rules, state, place, check), expected);
                ++(expected ? fights : holders(place) > 1 ? quietShared : quietHeld);
            }
        }
    }
    // Every kind of answer is well represented.
    EXPECT_GT(fights, 150);
    EXPECT_GT(quietShared, 150);
    EXPECT_GT(quietHeld, 500);
}

}  // namespace
}  // namespace vastrel::game::minetest
