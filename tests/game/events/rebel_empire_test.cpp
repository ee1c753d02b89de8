// A rebelling colony founds a computer empire of its own.

#include "events_fixture.h"
#include "game/events/rebel_empire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EventsFixture;

// Voss holds a mining colony of 500 millions (300 its own, 200 Kell) in
// Vega; Kell's computer plays at level 0.
class RebelEmpire : public EventsFixture {
protected:
    ObjectId world;

    // Gives Voss a value in each field that the rebels must not take over. Left at their defaults,
    // these fields would be empty in the new empire whether or not they had been cleared.
    RebelEmpire() {
        world = planet(kAway, Sector{4, 9});
        object(world).surface = "Ice";
        object(world).atmosphere = "Methane";
        Colony& made = colony(world, kVoss, {kMine}, 300);
        made.population.push_back(PopulationGroup{kKell, 200});
        made.anger = 70;
        empire(kKell).kind = kEmpireComputer;
        empire(kKell).ai_difficulty = 0;
        empire(kVoss).password_check = "pk2:secret";
        empire(kVoss).email = "voss@example.org";
        empire(kVoss).designs = {ownDesign(kVoss)};
        empire(kVoss).stored = Resources{5, 6, 7};
        empire(kVoss).race.style = "Voss";
        // Anger and treaty are set together because they part ways: the rebels keep the parent's
        // anger of 90 but not the treaty.
        relation(kVoss, kKell).anger = 90;
        relation(kVoss, kKell).treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
        empire(kVoss).turn_log.edit().push_back(LogEntry{});
        empire(kVoss).waypoints[0].set = 1;
    }

    // Founding adds an empire to the list, which may move the others. References to empires taken
    // before this call must not be used after it.
    EmpireId rebel() { return context->createRebelEmpire(world); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (Empire const& each : state.empires) out.push_back(each.name);
        return out;
    }
};

TEST_F(RebelEmpire, TheColonyBecomesTheHomeworldOfANewComputerEmpire) {
    // A copy of the game's generator moved on by one step, to be compared with the real one after
    // the founding.
    RandomState stepped = state.random_state;
    stepped.next();
    EmpireId const id = rebel();
    ASSERT_EQ(id, EmpireId{3});
    ASSERT_EQ(state.empires.size(), 4U);
    Empire const& made = empire(id);
    EXPECT_EQ(made.id, id);
    EXPECT_EQ(made.name, "Vega");
    EXPECT_EQ(made.empire_type, "Union");  // carried over from the parent
    EXPECT_EQ(made.kind, kEmpireComputer);
    EXPECT_EQ(made.alive, 1);
    EXPECT_EQ(made.color, empireColor(3));
    EXPECT_EQ(made.ai_difficulty, 0);
    EXPECT_EQ(made.ministers_on, 1);
    EXPECT_TRUE(made.password_check.empty());
    EXPECT_TRUE(made.email.empty());
    EXPECT_TRUE(made.designs.empty());
    EXPECT_TRUE(made.turn_log.empty());
    EXPECT_EQ(made.race.native_surface, "Ice");
    EXPECT_EQ(made.race.atmosphere, "Methane");
    EXPECT_EQ(made.race.style, "Voss");  // no neutral presets
    EXPECT_EQ(made.home_system, kAway);
    EXPECT_EQ(made.home_sector, (Sector{4, 9}));
    EXPECT_EQ(made.claimed_systems, std::vector<SystemId>{kAway});
    EXPECT_EQ(made.waypoints[0], Waypoint{});
    // The flags are indexed by system: the rebels know their own, Vega, and not the other.
    EXPECT_EQ(made.knowledge.systems_explored, (std::vector<std::uint8_t>{0, 1}));
    // Only this one step of the game's generator was used.
    EXPECT_EQ(state.random_state, stepped);

    // Fresh relations all round, the parent's feelings kept.
    ASSERT_EQ(made.relations.size(), 4U);
    EXPECT_EQ(made.relations[1].contact, 0);
    EXPECT_EQ(made.relations[1].treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(made.relations[0].treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(made.relations[0].anger, 90);
    // Every empire, the rebels included, must have a relation to each empire in the game. The new
    // entry at index 3 is a default one.
    for (Empire const& each : state.empires) {
        ASSERT_EQ(each.relations.size(), 4U);
        EXPECT_EQ(each.relations[3], Relation{});
    }

    Colony const& taken = *state.findColony(world);
    EXPECT_EQ(taken.owner, id);
    // The 300 and 200 millions of two peoples become a single group of 500 belonging to the new
    // empire.
    EXPECT_EQ(taken.population, (PopulationGroups{{id, 500}}));
    EXPECT_EQ(taken.homeworld, 1);
    EXPECT_EQ(taken.anger, 25);
    // Worked out after the founding, when the colony already counts for the rebels; their starting
    // stores are four turns of this output, not the parent's 5, 6 and 7.
    IncomeFigures const output = rules->empireOutput(state, id);
    // Without a real output the next check would compare zero with zero and prove nothing.
    EXPECT_GT(output.resources.minerals, 0);
    EXPECT_EQ(made.stored.minerals, 4 * output.resources.minerals);
    EXPECT_EQ(made.research.points, rebelStartingStore(output.research));
}

// The new empire starts as a copy of its parent, so whatever steers the parent's computer player
// must be reset, while its settings and knowledge of technology pass on. Both groups get values
// unlike the defaults, so that a reset and a copy can be told apart.
TEST_F(RebelEmpire, NeitherThePlayerNorItsWorkingStateIsInherited) {
    Empire& parent = empire(kVoss);
    parent.kind = kEmpireComputer;
    parent.computer_player = ComputerPlayer{ComputerPlayerKind::Script, "mod", "schemer", 0};
    parent.script_memory = R"({"plan": "betray"})";
    parent.script_player_failures = ScriptPlayerFailures{"boom", 3, 2};
    parent.ai_state = 3;
    parent.turns_in_state = 7;
    parent.ai_memory.attack_targets = {SystemId{1}};
    parent.ai_memory.mines_met = 1;
    parent.ai_memory.designs_met = {{0, 1}};
    parent.last_player_turn.set = 1;
    parent.last_player_turn.next_message_id = 12;
    // What the founding does not touch is the parent's.
    parent.minister_style = "Cautious";
    parent.clear_orders_on_encounter = kClearOrdersOnAnyEmpire;
    parent.avoid_tagged_minefields = 0;
    parent.strategies = {Strategy{"Hold", {}}};
    parent.repair_priorities = {"Weapons"};
    parent.research.tech_levels = {2, 1};
    parent.research.spend_evenly = 0;
    parent.experience = 40;
    parent.mod_data = {{"mood", "grim"}};
    // A full copy, since the reference to the parent may no longer hold once the founding has
    // added an empire.
    Empire const before = parent;

    Empire const& made = empire(rebel());
    EXPECT_EQ(made.computer_player, ComputerPlayer{});
    EXPECT_TRUE(made.script_memory.empty());
    EXPECT_EQ(made.script_player_failures, ScriptPlayerFailures{});
    EXPECT_EQ(made.ai_state, 0);
    EXPECT_EQ(made.turns_in_state, 0);
    EXPECT_EQ(made.ai_memory, AiMemory{});
    EXPECT_EQ(made.last_player_turn, LastPlayerTurn{});

    EXPECT_EQ(made.minister_style, before.minister_style);
    EXPECT_EQ(made.clear_orders_on_encounter, before.clear_orders_on_encounter);
    EXPECT_EQ(made.avoid_tagged_minefields, before.avoid_tagged_minefields);
    EXPECT_EQ(made.strategies, before.strategies);
    EXPECT_EQ(made.repair_priorities, before.repair_priorities);
    EXPECT_EQ(made.research.tech_levels, before.research.tech_levels);
    EXPECT_EQ(made.research.spend_evenly, before.research.spend_evenly);
    EXPECT_EQ(made.experience, before.experience);
    EXPECT_EQ(made.mod_data, before.mod_data);
    // The parent keeps its own.
    EXPECT_EQ(empire(kVoss).computer_player, before.computer_player);
    EXPECT_EQ(empire(kVoss).script_memory, before.script_memory);
    EXPECT_EQ(empire(kVoss).ai_memory, before.ai_memory);
}

// Tries a planet without a colony, a colony whose owner is dead and an object that does not exist.
// Comparing whole states also covers the random generator, so a refusal costs no draw.
TEST_F(RebelEmpire, FoundsNothingAndDrawsNothingWhenItCannot) {
    ObjectId const bare = planet(kHome);
    ObjectId const orphan = planet(kHome, Sector{1, 1});
    colony(orphan, kTarn);
    empire(kTarn).alive = 0;
    GameState const before = state;
    EXPECT_EQ(context->createRebelEmpire(bare), EmpireId::none());
    EXPECT_EQ(context->createRebelEmpire(orphan), EmpireId::none());
    EXPECT_EQ(context->createRebelEmpire(ObjectId{999}), EmpireId::none());
    EXPECT_EQ(state, before);

    while (state.empires.size() < 20) addEmpire("Filler");
    // With 20 empires the game is full, and even the colony that could otherwise rebel founds
    // nothing.
    GameState const full = state;
    EXPECT_EQ(rebel(), EmpireId::none());
    EXPECT_EQ(state, full);
}

// Numbers start at 2 and go up to the first free one. The same world rebels twice: the second time
// its owner is the Vega 2 founded a moment before.
TEST_F(RebelEmpire, ATakenNameGetsTheFirstFreeNumber) {
    addEmpire("Vega");
    EXPECT_EQ(state.empires[static_cast<std::size_t>(rebel().value)].name, "Vega 2");
    EXPECT_EQ(state.empires[static_cast<std::size_t>(rebel().value)].name, "Vega 3");
}

TEST_F(RebelEmpire, AnEmptySystemNameGivesRebels) {
    state.galaxy.systems.edit()[1].name.clear();
    EXPECT_EQ(state.empires[static_cast<std::size_t>(rebel().value)].name, "Rebels");
    EXPECT_EQ(state.empires[static_cast<std::size_t>(rebel().value)].name, "Rebels 2");
}

// A name that differs only in its capitals is not taken, unlike race styles, where capitals make
// no difference.
TEST_F(RebelEmpire, NamesAreComparedExactly) {
    addEmpire("vega");
    EXPECT_EQ(state.empires[static_cast<std::size_t>(rebel().value)].name, "Vega");
}

// The data set's names are used when the system's name is taken, and come before numbering. Once
// the list has no free name either, the number is put after the list's name and not after Vega.
TEST_F(RebelEmpire, ATakenNameIsReplacedFromTheDataSetsList) {
    changeRules([](ruleset::Ruleset& ruleset) {
        ruleset.empireNames = {"Free Worlds"};
        ruleset.emperorNames = {"Ardent"};
    });
    addEmpire("Vega");
    EmpireId const id = rebel();
    EXPECT_EQ(empire(id).name, "Free Worlds");
    EXPECT_EQ(empire(id).leader_name, "Ardent");
    // The list's only name is taken now: after it the number.
    EmpireId const next = rebel();
    EXPECT_EQ(empire(next).name, "Free Worlds 2");
}

TEST_F(RebelEmpire, TakesTheStyleOfANeutralRaceNoEmpirePlays) {
    // The data set itself stays unchanged; just the presets are new. The first is not neutral and
    // so is no candidate, though no empire plays it.
    changeRules([](ruleset::Ruleset&) {},
                {preset("Kellish", "Kell", false), preset("Drift", "Drifters", true), preset("Moss", "Mossfolk", true)});
    empire(kKell).race.style = "drift";  // the same name by the data set's rules
    // Kell plays Drift, which leaves Moss as the single free neutral style. From then on the
    // rebels play Moss.
    EXPECT_EQ(empire(rebel()).race.style, "Moss");
    // Every neutral style is in use now: any of them may be drawn.
    std::string const drawn = empire(rebel()).race.style;
    EXPECT_TRUE(drawn == "Drift" || drawn == "Moss") << drawn;
}

// No empty group may be made for the new owner: the list of peoples stays empty, but the colony
// still changes hands.
TEST_F(RebelEmpire, WithoutPeopleTheColonyPassesEmpty) {
    state.findColony(world)->population.clear();
    EmpireId const id = rebel();
    EXPECT_EQ(state.findColony(world)->owner, id);
    EXPECT_TRUE(state.findColony(world)->population.empty());
}

// With the option on, both systems count as explored and each object in the galaxy as known from
// the start, instead of just the home system.
TEST_F(RebelEmpire, ExploredSystemsFollowTheAllSystemsSeenOption) {
    state.options.all_systems_seen = true;
    EmpireId const id = rebel();
    EXPECT_EQ(empire(id).knowledge.systems_explored, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(empire(id).knowledge.objects_known, std::vector<std::uint8_t>(state.galaxy.objects.size(), 1));
}

// The rebels get their own copy of the parent's event, with the same system and the same last
// value, 2. Kell's event is not copied, which leaves three in all.
TEST_F(RebelEmpire, ThePeoplesMoodsOfTheTurnCountForTheRebelsToo) {
    context->happinessEvents.push_back(HappinessEvent{kVoss, "Any Ship Lost", kAway, ObjectId::none(), 2});
    context->happinessEvents.push_back(HappinessEvent{kKell, "Any Ship Lost", kAway, ObjectId::none(), 1});
    EmpireId const id = rebel();
    ASSERT_EQ(context->happinessEvents.size(), 3U);
    EXPECT_EQ(context->happinessEvents[2], (HappinessEvent{id, "Any Ship Lost", kAway, ObjectId::none(), 2}));
}

// The output of 500 million gives exactly the cap of 2,000 million, and 600 million would give
// 2,400 and is cut back. The largest 64-bit number shows that the limit must hold without first
// multiplying by four, which would overflow.
TEST(RebelStartingStore, IsFourTurnsOfOutputWithinZeroAndTheCap) {
    struct Case {
        std::int64_t output;
        std::int64_t expected;
    };
    for (Case const c : {Case{-5, 0}, Case{0, 0}, Case{100, 400}, Case{500'000'000, 2'000'000'000},
                         Case{600'000'000, 2'000'000'000},
                         Case{std::numeric_limits<std::int64_t>::max(), 2'000'000'000}}) {
        EXPECT_EQ(rebelStartingStore(c.output), c.expected) << c.output;
    }
}

}  // namespace
}  // namespace vastrel::game
