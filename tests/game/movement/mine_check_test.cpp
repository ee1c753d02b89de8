// The arrival's mine check led by the kept places, over seeded sectors with
// mines, ships and treaties, through moves, new vehicles and losses: its
// answer is the plain check's.

#include "game/movement/mine_check.h"

#include "../combat/minefield_fixture.h"
#include "places_walk.h"

#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vastrel::game::minetest {
namespace {

struct MineCheckTest : MineTest {
    Random random = Random::fromSeed(0);

    EmpireId anyOwner() { return random.below(8) == 0 ? EmpireId::none() : EmpireId{random.uniform(0, 2)}; }

    // kHere most often, else the sector next door or the other system.
    Location anyPlace() {
        std::uint64_t const which = random.below(6);
        if (which == 0) return Location{SystemId{1}, kHere.sector};
        return which < 3 ? kNextDoor : kHere;
    }

    void addVehicle() {
        static constexpr std::int32_t kHulls[] = {kShipHull, kShipHull, kMineHull, kMineHull, kTroopHull, kBaseHull};
        std::int32_t const hull = kHulls[random.below(std::size(kHulls))];
        EmpireId const owner = anyOwner();
        std::vector<std::int32_t> parts{hull == kMineHull ? kWarhead : kPlate};
        vehicle(owner, design(owner, hull, parts), "Vehicle", random.below(6) == 0 ? 0 : 3, anyPlace());
    }

    void seededState(std::uint64_t seed) {
        random = Random::fromSeed(seed);
        state = freshState();
        addOtherSystem();
        drawTreaties(random);
        std::uint64_t const vehicles = 2 + random.below(10);
        for (std::uint64_t i = 0; i < vehicles; ++i) addVehicle();
    }

    // Some of the state's vehicles, as a mover's members.
    std::vector<VehicleId> anyMembers() {
        std::vector<VehicleId> members;
        for (Vehicle const& listed : state.vehicles) {
            if (random.below(2) == 0) members.push_back(listed.id);
        }
        return members;
    }
};

TEST_F(MineCheckTest, AnswersAsThePlainCheckThroughMovesAndLosses) {
    struct Case {
        std::uint64_t firstSeed;
        std::uint64_t seeds;
    };
    for (Case const& run : {Case{1, 40}, Case{1000, 40}}) {
        std::int32_t strikes = 0;
        std::int32_t asked = 0;
        for (std::uint64_t seed = run.firstSeed; seed < run.firstSeed + run.seeds; ++seed) {
            seededState(seed);
            movement::VehiclePlaces places;
            for (int step = 0; step < 40; ++step) {
                movement::testing::changeAtRandom(state, places, random, [this] { return anyPlace(); },
                                                  [this] { addVehicle(); });
                Location const place = anyPlace();
                std::vector<VehicleId> const members = anyMembers();
                bool const expected = combat::minesWouldStrike(*rules, state, place, members);
                ASSERT_EQ(movement::minesWouldStrikeAt(*rules, state, places, place, members), expected)
                    << seed << ' ' << step;
                strikes += expected ? 1 : 0;
                ++asked;
            }
        }
        // Both answers come up often enough to mean something.
        EXPECT_GT(strikes, asked / 50) << run.firstSeed;
        EXPECT_LT(strikes, asked - asked / 50) << run.firstSeed;
    }
}

}  // namespace
}  // namespace vastrel::game::minetest
