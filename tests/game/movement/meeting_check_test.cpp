// Whether others stand in a system, asked of the kept places over seeded
// systems with ships, losses and colonies of three empires, through moves
// and new vehicles: the answer is a look at every vehicle's, and where it is
// no, the contact check there makes no contact.

#include "game/movement/meeting_check.h"

#include "../combat/minefield_fixture.h"
#include "places_walk.h"

#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::minetest {
namespace {

// Seeds one random stream per run and draws both the starting state and the later changes from it.
// plainOthersIn gives the reference answer from the state alone, without the kept places, so an
// error in those places can't hide in both answers.
struct MeetingCheckTest : MineTest {
    Random random = Random::fromSeed(0);

    EmpireId anyOwner() { return random.below(8) == 0 ? EmpireId::none() : EmpireId{random.uniform(0, 2)}; }
    SystemId anySystem() { return SystemId{static_cast<std::int32_t>(random.below(2))}; }
    // Three sectors in each of two systems give six places, so a handful of ships often share a
    // system and often leave one empty.
    Location anyPlace() { return Location{anySystem(), Sector{static_cast<std::uint8_t>(random.below(3)), 4}}; }

    // The owner is drawn once and kept, because the design and the vehicle must belong to the same
    // empire; two draws could differ.
    void addShip() {
        EmpireId const owner = anyOwner();
        vehicle(owner, design(owner, kShipHull, {kPlate}), "Ship", random.below(6) == 0 ? 0 : 1, anyPlace());
    }

    // One planet in three stays without a colony, which gives the null branch of plainOthersIn
    // something to meet.
    void addColony() {
        ObjectId const id = planetAt(anyPlace());
        if (random.below(3) == 0) return;  // a free planet
        Colony colony;
        colony.owner = anyOwner();
        colony.planet = id;
        // Colonies are indexed by the planet's id value, and indexing adds no slot, so the planet
        // has to be made first.
        state.colonies[static_cast<std::size_t>(id.value)] = colony;
    }

    // The second system must be added before any place is drawn, since anySystem can return it. A
    // run starts with 0 to 4 planets and 1 to 5 ships.
    void seededState(std::uint64_t seed) {
        random = Random::fromSeed(seed);
        state = freshState();
        addOtherSystem();
        std::uint64_t const colonies = random.below(5);
        for (std::uint64_t i = 0; i < colonies; ++i) addColony();
        std::uint64_t const ships = 1 + random.below(5);
        for (std::uint64_t i = 0; i < ships; ++i) addShip();
    }

    bool plainOthersIn(SystemId system, EmpireId empire) const {
        auto const other = [&](EmpireId owner) { return owner != empire && state.findEmpire(owner) != nullptr; };
        System const* const where = state.findSystem(system);
        // An unknown system is answered before its objects are read, and no vehicle is looked at
        // for it.
        if (where == nullptr) return false;
        for (ObjectId const id : where->objects) {
            Colony const* const colony = state.findColony(id);
            if (colony != nullptr && other(colony->owner)) return true;
        }
        for (Vehicle const& listed : state.vehicles) {
            if (listed.location.system == system && listed.isAlive() && other(listed.owner)) return true;
        }
        return false;
    }

    // Counts changed contact fields, not meetings: if two empires each record the other, the
    // result is 2. Both states must hold the same empires and relations, which is so when one is a
    // copy of the other.
    std::int32_t contactsMade(GameState const& before, GameState const& after) const {
        std::int32_t made = 0;
        for (std::size_t e = 0; e < after.empires.size(); ++e) {
            for (std::size_t h = 0; h < after.empires[e].relations.size(); ++h) {
                made += after.empires[e].relations[h].contact != before.empires[e].relations[h].contact ? 1 : 0;
            }
        }
        return made;
    }
};

TEST_F(MeetingCheckTest, AnswersAsALookAtEveryVehicleAndNoContactIsMadeWhereNobodyElseStands) {
    struct Case {
        std::uint64_t firstSeed;
        std::uint64_t seeds;
    };
    for (Case const& run : {Case{1, 30}, Case{500, 30}}) {
        std::int32_t alone = 0;
        std::int32_t met = 0;
        for (std::uint64_t seed = run.firstSeed; seed < run.firstSeed + run.seeds; ++seed) {
            seededState(seed);
            // One set of places lives through all 30 steps of a seed, so an entry left stale by an
            // earlier change would show in a later answer.
            movement::VehiclePlaces places;
            for (int step = 0; step < 30; ++step) {
                movement::testing::changeAtRandom(state, places, random, [this] { return anyPlace(); },
                                                  [this] { addShip(); });
                // One question in eight names system 5, where anyPlace puts nothing.
                SystemId const system = random.below(8) == 0 ? SystemId{5} : anySystem();
                EmpireId const empire{random.uniform(0, 2)};
                bool const others = plainOthersIn(system, empire);
                ASSERT_EQ(movement::othersPresentIn(state, places, system, empire), others) << seed << ' ' << step;
                // The contact check works on a copy; contacts it made in the real state would
                // carry over and leave fewer to make in later steps.
                GameState checked = state;
                TurnContext turn(*rules, checked);
                turn.checkContacts(system, EmpireId::none());
                std::int32_t const made = contactsMade(state, checked);
                // The rule runs one way: nobody else present means no contact, but others present
                // may still bring no new contact.
                if (!others) {
                    ASSERT_EQ(made, 0) << seed << ' ' << step;
                    ++alone;
                }
                met += made > 0 ? 1 : 0;
            }
        }
        // Both cases come up often enough to mean something.
        EXPECT_GT(alone, 20) << run.firstSeed;
        EXPECT_GT(met, 20) << run.firstSeed;
    }
}

}  // namespace
}  // namespace vastrel::game::minetest
