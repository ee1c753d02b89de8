// A colony taken by force: its owner, queue and minister, the troops landed
// on it, the explored mark, the mood events, the reports and histories; and
// the one merge of unit-stack lists the landings share.

#include "combat_fixture.h"

#include "game/turn/turn_context.h"

namespace vastrel::game::combattest {
namespace {

using Stacks = UnitStacks;

// Each case holds the list before, the stacks added and the list expected after, every stack as
// design and count. Counts of 0 or less add nothing, not even an empty entry.
TEST(AddUnitStacks, MergesByDesignAndIgnoresEmptyStacks) {
    struct Case {
        std::string name;
        Stacks list, added, after;
    };
    // Stacks appended during the call can be joined as well: 1 and 2 of design 7 end as one stack
    // of 3. In the last case the sum would be 2'147'484'000, beyond a signed 32-bit count, so it
    // stops at the maximum.
    std::vector<Case> const cases = {
        {"a stack of 0 adds nothing", {{4, 2}}, {{4, 0}, {5, 0}, {6, -3}}, {{4, 2}}},
        {"3 onto 2 gives one stack of 5", {{4, 2}}, {{4, 3}}, {{4, 5}}},
        {"a new design is appended", {{4, 2}}, {{7, 1}, {7, 2}}, {{4, 2}, {7, 3}}},
        {"joins the first stack of its design", {{4, 0}, {4, 1}}, {{4, 2}}, {{4, 2}, {4, 1}}},
        {"the count saturates", {{4, 2'147'483'000}}, {{4, 1000}}, {{4, 2'147'483'647}}},
    };
    for (Case const& c : cases) {
        Stacks list = c.list;
        addUnitStacks(list, c.added);
        EXPECT_EQ(list, c.after) << c.name;
    }
    Stacks own = {{4, 2}, {5, 1}};
    // Both arguments are the same list, so the merge has to cope with changing what it reads. Each
    // count is doubled once: 2 to 4 and 1 to 2.
    addUnitStacks(own, own);
    EXPECT_EQ(own, (Stacks{{4, 4}, {5, 2}}));
}

// The three ids match the order in which the constructor adds the empires, so they also serve as
// positions in state.empires.
struct PlanetCaptureTest : CombatTest {
    EmpireId const defender{0};
    EmpireId const captor{1};
    EmpireId const third{2};
    ObjectId planet;

    PlanetCaptureTest() {
        state.turn = 40;
        for (std::string const name : {"Aurelians", "Brevok", "Cydari"}) {
            Empire empire;
            // The size before the push is the next free position, which gives the ids 0, 1 and 2.
            empire.id = EmpireId{static_cast<std::int32_t>(state.empires.size())};
            empire.name = name;
            empire.alive = 1;
            state.empires.push_back(std::move(empire));
        }
        System system;
        system.id = SystemId{0};
        system.name = "Tessel";
        state.galaxy.systems = {system, System{}};
        state.galaxy.systems.edit()[1].id = SystemId{1};
        Object world;
        world.kind = kObjectPlanet;
        world.name = "Tessel II";
        world.sector = Sector{3, 4};
        planet = state.addObject(std::move(world), SystemId{0});
        Colony colony;
        colony.planet = planet;
        colony.owner = defender;
        // Minister, queue and garrison start out filled, so that a capture which failed to reset
        // them would show.
        colony.minister = 1;
        colony.queue.items.resize(2);
        colony.cargo.units = {UnitStack{7, 2}};
        // Colonies are stored at the position of their planet's id, so the planet has to be added
        // first.
        state.colonies[static_cast<std::size_t>(planet.value)] = colony;
    }
    Colony& colony() { return *state.colonies[static_cast<std::size_t>(planet.value)]; }
};

TEST_F(PlanetCaptureTest, TheCaptorsLandedTroopsJoinTheGarrison) {
    colony().invader = captor;
    // The 3 of design 7 join the 2 in the garrison to make 5, design 8 is appended, and the empty
    // stack of design 9 leaves no entry.
    colony().landed_troops = {{7, 3}, {8, 1}, {9, 0}};
    colony().militia = 12;
    // One entry, for system 0, not yet marked as explored; the capture sets it to 1.
    state.empires[1].knowledge.systems_explored = {0};
    TurnContext turn(rules, state);
    turn.capturePlanet(colony(), captor);

    EXPECT_EQ(colony().owner, captor);
    EXPECT_EQ(colony().cargo.units, (Stacks{{7, 5}, {8, 1}}));
    EXPECT_TRUE(colony().landed_troops.empty());
    EXPECT_TRUE(colony().invader.isNone());
    EXPECT_EQ(colony().militia, -1);
    EXPECT_TRUE(colony().queue.items.empty());
    EXPECT_EQ(colony().minister, 0);
    EXPECT_EQ(state.empires[1].knowledge.systems_explored, (std::vector<std::uint8_t>{1}));

    EXPECT_EQ(turn.happinessEvents,
              (std::vector<HappinessEvent>{{defender, "Any Our Planet Captured", SystemId{0}, planet, 1},
                                           {captor, "Any Enemy Planet Captured", SystemId{0}, planet, 1}}));

    Location const where{SystemId{0}, Sector{3, 4}};
    LogEntry const& lost = state.empires[0].turn_log.back();
    EXPECT_EQ(lost.category, 5);
    EXPECT_EQ(lost.title, "Tessel II captured");
    EXPECT_EQ(lost.text, "Brevok troops overran our defenders and took Tessel II.");
    EXPECT_EQ(lost.location, where);
    EXPECT_EQ(lost.subject, "planet:" + std::to_string(planet.value));
    LogEntry const& won = state.empires[1].turn_log.back();
    EXPECT_EQ(won.title, "Tessel II captured");
    EXPECT_EQ(won.text, "Our troops took Tessel II from the Aurelians.");
    EXPECT_EQ(won.subject, lost.subject);

    // The history of each side names the other empire: the loser's entry holds the captor, the
    // captor's entry the defender.
    EXPECT_EQ(state.empires[0].history.back(), (HistoryEntry{40, captor, "The Brevok captured Tessel II", where}));
    EXPECT_EQ(state.empires[1].history.back(), (HistoryEntry{40, defender, "Captured Tessel II from the Aurelians", where}));
}

// Landed troops join only when their owner is the one who takes the planet. Here the garrison
// stays at 2, where a merge would give 5, yet the landing is cleared all the same.
TEST_F(PlanetCaptureTest, AThirdEmpiresTroopsVanish) {
    colony().invader = third;
    colony().landed_troops = {{7, 3}};
    // An explored list that stops short of the system is not grown.
    TurnContext turn(rules, state);
    turn.capturePlanet(colony(), captor);
    EXPECT_EQ(colony().cargo.units, (Stacks{{7, 2}}));
    EXPECT_TRUE(colony().landed_troops.empty());
    EXPECT_TRUE(colony().invader.isNone());
    EXPECT_TRUE(state.empires[1].knowledge.systems_explored.empty());
}

TEST(SettleLandedTroops, JoinOrLoseAndNobodyIsLandedAfter) {
    // Joining changes the garrison alone, 1 + 2 = 3 against 1. In both cases the landed troops and
    // the invader are cleared and militia goes to -1.
    for (bool const join : {true, false}) {
        Colony colony;
        colony.cargo.units = {{1, 1}};
        colony.landed_troops = {{1, 2}, {2, 0}};
        colony.invader = EmpireId{3};
        colony.militia = 40;
        colony.settleLandedTroops(join);
        EXPECT_EQ(colony.cargo.units, join ? (Stacks{{1, 3}}) : (Stacks{{1, 1}})) << join;
        EXPECT_TRUE(colony.landed_troops.empty());
        EXPECT_TRUE(colony.invader.isNone());
        EXPECT_EQ(colony.militia, -1);
    }
}

}  // namespace
}  // namespace vastrel::game::combattest
