// The colony, vehicle, fleet and design records of the view: what an own
// record shows, what a foreign one hides, the designs each marks listed,
// and the absorbed references of a state from a file.
#include "sdk/views/snapshot.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/views/view_sections.h"
#include "sdk/views/view_writers.h"

#include "game/commands/handlers/orders_fixture.h"
#include "game/economy/colony_output.h"
#include "game/newgame/sample_new_game.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/visibility/plausible_states.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using Options = Perspective::Options;
using game::ordertest::kHome;
using game::ordertest::sampleHull;

// Under kReduced a record is own when its owner is the viewer; under kWhole each record counts as
// own, whoever looks.
constexpr Options kWhole{true, false};
constexpr Options kReduced{false, false};

// The order of the entries is kept, so a comparison with the key lists below also checks the order
// of writing.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

// A hidden value keeps its key and is written as null, so the keys are the same for each viewer
// and this list tells what was withheld. It follows the order of the record, and the expected
// lists must do so too.
std::vector<std::string> nullKeysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map())
        if (entry.value.isNull()) keys.push_back(entry.key);
    return keys;
}

// The entry's value; it lives as long as the map.
Value const& at(Value const& map, char const* key) {
    // Has to outlive the call, since a reference to it is returned. Being null, it would pass a
    // check for a hidden value; the failure added above the return is what reports the missing
    // key.
    static Value const missing;
    Value const* found = map.find(key);
    if (found == nullptr) {
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    return *found;
}

// The complete record in the order it is written. Own and foreign colonies are both compared with
// it, so a new key belongs here at its place, and in the private list below if only the owner may
// see it.
std::vector<std::string> const kColonyKeys{
    "planet", "owner", "colony_type", "population", "total_population", "max_population", "anger", "mood",
    "emotionless", "homeworld", "founded_turn", "cloaked", "plague_level", "militia", "invader", "landed_troops",
    "facilities", "facility_slots", "destroyed_facilities", "cargo", "cargo_capacity", "cargo_used", "queue",
    "orders", "repeat_orders", "minister", "atmosphere_turns", "cloak_levels", "sensor_levels", "breathable",
    "space_yard", "output"};
// Everything the owner alone sees of a colony.
std::vector<std::string> const kColonyPrivateKeys{
    "max_population", "facilities", "facility_slots", "destroyed_facilities", "cargo", "cargo_capacity",
    "cargo_used", "queue", "orders", "repeat_orders", "minister", "atmosphere_turns", "cloak_levels",
    "sensor_levels", "breathable", "space_yard", "output"};
// A new key must be added here in its place. If only the owner may see it, the list in the test of
// plausible states and the expected nulls of a foreign vehicle need it too.
std::vector<std::string> const kVehicleKeys{
    "id", "owner", "design", "name", "type", "location", "count", "stacks", "status", "built_turn",
    "structure", "damage", "component_damage", "experience", "supply", "supply_capacity", "unlimited_supply",
    "movement", "max_movement", "orders", "repeat_orders", "fleet", "cargo", "cargo_capacity", "cargo_used",
    "minister", "immobile_until", "queue"};
// Fleets have no list of private keys: a reduced view contains the viewer's own fleets and no
// foreign one, as the last test checks.
std::vector<std::string> const kFleetKeys{"id", "owner", "name", "members", "leader", "chosen_leader",
                                          "location", "formation", "strategy", "experience", "minister", "speed",
                                          "orders", "repeat_orders"};
std::vector<std::string> const kDesignKeys{
    "id", "owner", "known", "name", "design_type", "hull", "picture", "entries", "strategy", "obsolete",
    "created_turn", "template_name", "prototype", "built", "lost", "scrapped", "enemy_tonnage_destroyed",
    "seen_turn", "figures"};

// Returns the first component of exactly this name. If there is none, the test is marked as failed
// and goes on with 0, which can still be used as an index where -1 could not.
std::int32_t componentNamed(game::Rules const& rules, std::string_view name) {
    for (std::size_t i = 0; i < rules.components.size(); ++i)
        if (rules.components[i].name == name) return static_cast<std::int32_t>(i);
    ADD_FAILURE() << "the sample data set has no component " << name;
    return 0;
}

// The order tests' two systems: empire 0 with a colony on Terra, empire 1
// with a ship there; records are written through a context of the
// perspective asked for.
class OwnedRecords : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    // Three separate designs, so that the flags a record sets tell which of its parts set them.
    // The troop design belongs to empire 1, the other two to empire 0.
    OwnedRecords() {
        troopDesign = design(sampleHull(game::VehicleType::Troop), 1);
        cargoDesign = design(sampleHull(game::VehicleType::Fighter), 0);
        queuedDesign = design(sampleHull(game::VehicleType::Base), 0);
    }

    Perspective of(std::uint32_t empire, Options options) const { return Perspective(rules, state, empire, options); }

    // The record of the state's own colony, with the listed designs it marked.
    Value colonyFor(Perspective const& perspective, std::vector<bool>* listed = nullptr) {
        // A new context for each record, so the flags hold what this record marked and nothing
        // left from an earlier one.
        SnapshotContext context(perspective);
        // The result is dereferenced at once, so the test must have made the colony on this planet
        // before calling.
        Value record = colonyRecord(context, *state.findColony(planet));
        // Copied out because the context ends with this function.
        if (listed != nullptr) *listed = context.listedDesigns;
        return record;
    }

    // Works as colonyFor does, with a context of its own for each call, so the marks of two
    // vehicles never mix.
    Value vehicleFor(Perspective const& perspective, game::VehicleId id, std::vector<bool>* listed = nullptr) {
        SnapshotContext context(perspective);
        Value record = vehicleRecord(context, get(id));
        if (listed != nullptr) *listed = context.listedDesigns;
        return record;
    }

    // A design's id is its index in the state's list. It must be a real one: -1 turned into an
    // unsigned index would lie far past the end.
    Value designFor(Perspective const& perspective, std::int32_t id) {
        SnapshotContext context(perspective);
        return designRecord(context, state.designs[static_cast<std::size_t>(id)]);
    }

    // A colony of `owner` on Terra with people, landed troops, cargo and a
    // queued base.
    game::Colony& fullColony(std::int32_t owner) {
        // The same contents for either owner, so that the tests of an own and of a foreign colony
        // differ in nothing but who looks at it.
        game::Colony& made = colony(owner);
        made.population = {game::PopulationGroup{game::EmpireId{owner}, 500}};
        made.landed_troops = {game::UnitStack{troopDesign, 3}};
        // Set whoever the owner is. Without an invader this key would be null, and the test that
        // expects no null key in an own colony would fail.
        made.invader = game::EmpireId{1};
        made.militia = 20;
        made.cargo.units = {game::UnitStack{cargoDesign, 2}};
        game::QueueItem item;
        item.design = queuedDesign;
        made.queue.items.push_back(item);
        // A second kind of item in the same queue: it builds facility 0 and names no design, so
        // marking designs has to cope with an item that has none.
        game::QueueItem facility;
        facility.kind = game::kQueueItemFacility;
        facility.facility = 0;
        made.queue.items.push_back(facility);
        made.destroyed_facilities = {game::DestroyedFacility{2, 1}};
        made.facilities = {0, 1};
        return made;
    }

    // The value -1 means no design; the constructor replaces all three before a test runs.
    std::int32_t troopDesign = -1;
    std::int32_t cargoDesign = -1;
    std::int32_t queuedDesign = -1;
};

TEST_F(OwnedRecords, AnOwnColonyShowsEveryKeyAndMarksWhatItHoldsAndBuilds) {
    fullColony(0);
    std::vector<bool> listed;
    Value const record = colonyFor(of(0, kReduced), &listed);
    EXPECT_EQ(keysOf(record), kColonyKeys);
    // Each field has been filled, so a null here can only be something withheld from its own
    // owner. The record is printed on failure to show which.
    EXPECT_TRUE(nullKeysOf(record).empty()) << jsonText(record);
    EXPECT_EQ(at(record, "total_population"), Value(500));
    EXPECT_EQ(at(record, "facilities"), json("[0, 1]"));
    EXPECT_EQ(at(record, "destroyed_facilities"), json(R"([{"facility": 2, "count": 1}])"));
    EXPECT_EQ(at(record, "cargo"), json(R"({"population": [], "units": [{"design": )" +
                                        std::to_string(cargoDesign) + R"(, "count": 2}]})"));
    EXPECT_EQ(at(record, "cloak_levels"), json("[1, 1, 1, 1, 1]"));
    EXPECT_EQ(at(record, "sensor_levels"), json("[1, 0, 0, 0, 0]"));
    EXPECT_EQ(keysOf(at(record, "output")),
              (std::vector<std::string>{"production", "research", "intelligence", "supply", "connected", "blockaded",
                                        "reproduction_percent", "delivery_percent", "facilities_operating", "mood"}));
    Value const queue = at(record, "queue");
    ASSERT_TRUE(queue.isMap());
    EXPECT_EQ(at(queue, "items").list().size(), 2u);
    // The facility item's -1 design marks nothing; the rest are listed.
    std::vector<bool> expected(state.designs.size(), false);
    expected[static_cast<std::size_t>(troopDesign)] = true;
    expected[static_cast<std::size_t>(cargoDesign)] = true;
    expected[static_cast<std::size_t>(queuedDesign)] = true;
    // The whole vector is compared, so a design marked without need, such as the fixture's own
    // ship design, fails as surely as one that was forgotten.
    EXPECT_EQ(listed, expected);
}

TEST_F(OwnedRecords, AForeignColonyHidesWhatItsOwnerAloneSeesAndMarksOnlyItsLandedTroops) {
    fullColony(1);
    std::vector<bool> listed;
    Value const record = colonyFor(of(0, kReduced), &listed);
    EXPECT_EQ(keysOf(record), kColonyKeys);
    // Equality works both ways: no private key may show a value, and no other key may be null.
    EXPECT_EQ(nullKeysOf(record), kColonyPrivateKeys);
    EXPECT_EQ(at(record, "owner"), Value(1));
    EXPECT_EQ(at(record, "invader"), Value(1));
    EXPECT_EQ(at(record, "militia"), Value(20));
    EXPECT_EQ(at(record, "landed_troops"),
              json(R"([{"design": )" + std::to_string(troopDesign) + R"(, "count": 3}])"));
    // Troops on the ground are visible, so their design is marked. The designs in the cargo and
    // the queue must stay unmarked, or the list of designs would give away what the colony holds
    // and builds.
    std::vector<bool> expected(state.designs.size(), false);
    expected[static_cast<std::size_t>(troopDesign)] = true;
    EXPECT_EQ(listed, expected);
    // A spectator owns nothing either; a whole perspective owns everything.
    EXPECT_EQ(nullKeysOf(colonyFor(of(kNoId, kReduced))), kColonyPrivateKeys);
    EXPECT_TRUE(nullKeysOf(colonyFor(of(0, kWhole))).empty());
}

TEST_F(OwnedRecords, MoodByAnger) {
    game::Colony& made = colony(0);
    struct Case {
        std::int32_t anger;
        char const* mood;
    };
    // The rows stand on both sides of each step: 15, 30, 45, 60 and 90 are the first values of the
    // next mood, so 14 is still jubilant and 15 is happy. The last two rows try 0 and 100.
    for (Case const row : {Case{14, "jubilant"}, {15, "happy"}, {29, "happy"}, {30, "indifferent"},
                           {44, "indifferent"}, {45, "unhappy"}, {59, "unhappy"}, {60, "angry"}, {89, "angry"},
                           {90, "rioting"}, {0, "jubilant"}, {100, "rioting"}}) {
        made.anger = row.anger;
        Value const record = colonyFor(of(0, kReduced));
        EXPECT_EQ(at(record, "anger"), Value(row.anger));
        EXPECT_EQ(at(record, "mood"), Value(row.mood)) << row.anger;
    }
    // The six moods have the numbers 0 to 5. A number past the names is passed through as it is,
    // so 6 stays 6 and is neither null nor read out of bounds.
    EXPECT_EQ(nameValue(moodNames(), 6), Value(6));
}

TEST_F(OwnedRecords, AColonyWithoutPeopleProducesNothingButIsStillReported) {
    colony(0);
    Value const record = colonyFor(of(0, kReduced));
    EXPECT_EQ(at(record, "total_population"), Value(0));
    Value const output = at(record, "output");
    // Zeros, not nulls: null is what a viewer gets who may not see the output, while the owner of
    // an empty colony is told that it yields nothing.
    EXPECT_EQ(at(output, "production"), json(R"({"minerals": 0, "organics": 0, "radioactives": 0})"));
    for (char const* key : {"research", "intelligence", "supply", "facilities_operating"})
        EXPECT_EQ(at(output, key), Value(0)) << key;
    // These figures do not follow from the missing people, so they are asked of the rules; the
    // test only checks that the record passes them on.
    game::ColonyOutput const report = rules.colonyProduction(state, *state.findColony(planet));
    EXPECT_EQ(at(output, "connected"), Value(report.connected));
    EXPECT_EQ(at(output, "blockaded"), Value(report.blockaded));
    EXPECT_EQ(at(output, "reproduction_percent"), Value(report.reproduction_percent));
    EXPECT_EQ(at(output, "delivery_percent"), Value(report.delivery_percent));
    EXPECT_TRUE(at(output, "mood").isString());
    // An own colony always shows its queue, also an empty one.
    Value const queue = at(record, "queue");
    ASSERT_TRUE(queue.isMap());
    EXPECT_TRUE(at(queue, "items").list().empty());
}

TEST_F(OwnedRecords, AColonyOfNoEmpireIsOwnOnlyInTheWholeGame) {
    game::Colony& made = colony(0);
    // Made for empire 0 and then taken from it. The colony stays in the state, but no viewer's id
    // can match its owner any more.
    made.owner = game::EmpireId{};
    Value const record = colonyFor(of(0, kReduced));
    EXPECT_EQ(at(record, "owner"), Value());
    // Without an owner there is no empire to ask, and the key still has to be a plain false and
    // not null.
    EXPECT_EQ(at(record, "emotionless"), Value(false));
    EXPECT_EQ(nullKeysOf(record).size(), kColonyPrivateKeys.size() + 2);  // owner and invader too
    // In the whole game a record counts as own without any comparison of ids, so even a spectator
    // sees the private keys of a colony that belongs to nobody.
    Value const whole = colonyFor(of(kNoId, kWhole));
    EXPECT_FALSE(at(whole, "output").isNull());
    EXPECT_FALSE(at(whole, "queue").isNull());
}

TEST_F(OwnedRecords, AnOwnVehicleOfNoDesignShowsWhatItCarriesButNoFigures) {
    game::VehicleId const id = ship();
    get(id).design = -1;
    get(id).supply = 40;
    get(id).movement = 3;
    get(id).immobile_until = 9;
    Value const record = vehicleFor(of(0, kReduced), id);
    EXPECT_EQ(keysOf(record), kVehicleKeys);
    // What the vehicle itself stores stays visible, such as supply and movement. What has to be
    // worked out from the design is null: type, structure, the capacities and the top speed. The
    // fleet is null because it is in none, the queue because it can build nothing.
    EXPECT_EQ(nullKeysOf(record), (std::vector<std::string>{"design", "type", "structure", "supply_capacity",
                                                            "unlimited_supply", "max_movement", "fleet",
                                                            "cargo_capacity", "queue"}));
    EXPECT_EQ(at(record, "supply"), Value(40));
    EXPECT_EQ(at(record, "movement"), Value(3));
    EXPECT_EQ(at(record, "immobile_until"), Value(9));
    EXPECT_EQ(at(record, "orders"), json("[]"));
    EXPECT_EQ(at(record, "cargo"), json(R"({"population": [], "units": []})"));
    EXPECT_EQ(at(record, "cargo_used"), Value(0));
    EXPECT_EQ(at(record, "minister"), Value(false));
    // "stacks" comes from unitStacks: a ship of no design is one stack of none.
    EXPECT_EQ(at(record, "stacks"), json(R"([{"design": null, "count": 1}])"));
}

TEST_F(OwnedRecords, ASpaceYardShipShowsItsQueueOnlyWhenItCanBuildOrHasWork) {
    game::VehicleId const id = ship();
    // The ship's design has no yard: no queue.
    EXPECT_EQ(at(vehicleFor(of(0, kReduced), id), "queue"), Value());
    // An item in the queue of a ship without a yard: the work itself is enough to make the queue
    // visible.
    game::QueueItem item;
    item.design = queuedDesign;
    get(id).queue.items.push_back(item);
    std::vector<bool> listed;
    Value const withItem = vehicleFor(of(0, kReduced), id, &listed);
    ASSERT_TRUE(at(withItem, "queue").isMap());
    EXPECT_EQ(at(at(withItem, "queue"), "items").list().size(), 1u);
    EXPECT_TRUE(listed[static_cast<std::size_t>(queuedDesign)]);
    // The vehicle marks its own design besides the one it builds, so both will be found in the
    // view's list of designs.
    EXPECT_TRUE(listed[static_cast<std::size_t>(shipDesign)]);

    // A design with a yard component shows the queue empty.
    game::Design yard;
    yard.owner = game::EmpireId{0};
    yard.hull = sampleHull(game::VehicleType::Ship);
    // The second value of an entry is the mount, and -1 means none.
    yard.entries = {game::DesignEntry{componentNamed(rules, "Yard Assembly Frame"), -1}};
    std::int32_t const yardDesign = state.addDesign(yard);
    game::VehicleId const builder = ship(kHome, 0, yardDesign);
    // Confirms the premise. Without a yard the queue would be null for another reason, and the
    // checks below would say nothing about yards.
    ASSERT_TRUE(rules.hasSpaceYard(state, get(builder)));
    Value const yardShip = vehicleFor(of(0, kReduced), builder);
    ASSERT_TRUE(at(yardShip, "queue").isMap());
    EXPECT_TRUE(at(at(yardShip, "queue"), "items").list().empty());
    // The queue is never shown to another empire.
    get(builder).owner = game::EmpireId{1};
    // The ship still has its yard and only the owner changed, so the null comes from the viewer
    // and not from the design.
    EXPECT_EQ(at(vehicleFor(of(0, kReduced), builder), "queue"), Value());
}

TEST_F(OwnedRecords, AForeignVehicleOfAKnownDesignShowsItsOutsideOnly) {
    // Supply, cargo and damage are given real values here, so that one let through by mistake
    // shows up as a number and not as an empty default.
    game::VehicleId const id = ship(kHome, 1);
    get(id).component_damage = {4, 3};
    get(id).cargo.units = {game::UnitStack{cargoDesign, 5}};
    get(id).supply = 70;
    std::vector<bool> listed;
    Value const record = vehicleFor(of(0, kReduced), id, &listed);
    EXPECT_EQ(at(record, "type"), Value("ship"));
    EXPECT_EQ(at(record, "structure"), Value(rules.totalStructure(state, get(id))));
    // The damage is the sum over the components, 4 + 3 = 7. Both the sum and the single values can
    // be seen from outside.
    EXPECT_EQ(at(record, "damage"), Value(7));
    EXPECT_EQ(at(record, "component_damage"), json("[4, 3]"));
    // The exact list again: each key that is not named here must hold a value for a foreign
    // vehicle whose design is known.
    EXPECT_EQ(nullKeysOf(record), (std::vector<std::string>{"supply", "supply_capacity", "unlimited_supply",
                                                            "movement", "max_movement", "orders", "repeat_orders",
                                                            "fleet", "cargo", "cargo_capacity", "cargo_used",
                                                            "minister", "immobile_until", "queue"}));
    // Its cargo marks nothing; its own design is listed.
    EXPECT_FALSE(listed[static_cast<std::size_t>(cargoDesign)]);
    EXPECT_TRUE(listed[static_cast<std::size_t>(shipDesign)]);
}

TEST_F(OwnedRecords, NumbersPastTheNameTablesAreWrittenAsNumbers) {
    game::VehicleId const id = ship();
    get(id).status = 3;
    // No name belongs to status 3, so the number itself is written. A script may therefore meet a
    // text or a number under this key.
    EXPECT_EQ(at(vehicleFor(of(0, kReduced), id), "status"), Value(3));
    get(id).status = game::kVehicleMothballed;
    EXPECT_EQ(at(vehicleFor(of(0, kReduced), id), "status"), Value("mothballed"));

    // A hull whose vehicle type is past the table.
    ruleset::Ruleset changed = game::testing::sampleRuleset();
    auto const hull = static_cast<std::size_t>(sampleHull(game::VehicleType::Ship));
    // A cast may give an enum a value that none of its names has, as data read from elsewhere
    // could; 8 lies past the table of type names.
    changed.vehicleSizes[hull].vehicleType = static_cast<game::VehicleType>(8);
    // The fixture's rules stay as they are and new ones are built from the changed data. They are
    // declared before the perspective and the context that read them, and so outlive both.
    std::shared_ptr<game::Rules const> const odd = game::testing::makeRules(std::move(changed));
    Perspective const perspective(*odd, state, 0, kReduced);
    SnapshotContext context(perspective);
    EXPECT_EQ(at(vehicleRecord(context, get(id)), "type"), Value(8));
}

TEST_F(OwnedRecords, DesignsByWhatTheEmpireKnows) {
    std::int32_t const unseen = design(sampleHull(game::VehicleType::Ship), 1);
    std::int32_t const seen = design(sampleHull(game::VehicleType::Ship), 1);
    state.designs.edit()[static_cast<std::size_t>(seen)].entries = {game::DesignEntry{componentNamed(rules, "Cargo Hold"), -1}};
    // Only this design is marked as seen, on turn 12. The other one stays unknown, which gives the
    // two cases to compare.
    state.empires[0].knowledge.markDesignSeen(seen, 12);

    Value const hidden = designFor(of(0, kReduced), unseen);
    EXPECT_EQ(keysOf(hidden), kDesignKeys);
    EXPECT_EQ(at(hidden, "known"), Value(false));
    // A design the empire does not know still has a record with all its keys. The hull is not
    // among the nulls and can be read, but nothing tells the name, the parts or the figures.
    EXPECT_EQ(nullKeysOf(hidden),
              (std::vector<std::string>{"name", "design_type", "entries", "template_name", "prototype", "built",
                                        "lost", "scrapped", "enemy_tonnage_destroyed", "seen_turn", "figures"}));
    EXPECT_EQ(at(hidden, "hull"), Value(sampleHull(game::VehicleType::Ship)));

    Value const known = designFor(of(0, kReduced), seen);
    EXPECT_EQ(at(known, "known"), Value(true));
    EXPECT_EQ(at(known, "seen_turn"), Value(12));
    EXPECT_EQ(at(known, "name"), Value(state.designs[static_cast<std::size_t>(seen)].name));
    ASSERT_TRUE(at(known, "figures").isMap());
    // A known foreign design shows its figures, but within them the maintenance stays null; only
    // an own design has it, as checked further down.
    EXPECT_EQ(at(at(known, "figures"), "maintenance"), Value());
    // Knowing a design does not open its history: these counts stay null for a foreign design even
    // after it has been seen.
    for (char const* key : {"prototype", "built", "lost", "scrapped", "enemy_tonnage_destroyed"})
        EXPECT_EQ(at(known, key), Value()) << key;

    Value const own = designFor(of(0, kReduced), shipDesign);
    // An own design hides nothing, and its seen_turn is null because an empire does not need to
    // sight what it owns.
    EXPECT_TRUE(nullKeysOf(own) == std::vector<std::string>{"seen_turn"}) << jsonText(own);
    EXPECT_FALSE(at(at(own, "figures"), "maintenance").isNull());
    EXPECT_EQ(at(own, "prototype"), Value(true));

    // A foreign vehicle in the view makes its design known.
    state.empires[0].knowledge.seen_vehicles = {ship(kHome, 1, unseen).value};
    // Asks for this section alone, and the design was never marked as seen. It must still read as
    // known, so the section has to take the seen vehicles into account even when theirs is not
    // asked for.
    Value const designs = readSection(of(0, kReduced), "designs");
    // Starts as false and so covers two failures at once: no record with this id, and a record
    // that says it is not known.
    bool listedKnown = false;
    for (Value const& record : designs.list())
        if (at(record, "id") == Value(unseen)) listedKnown = at(record, "known") == Value(true);
    EXPECT_TRUE(listedKnown);
}

TEST_F(OwnedRecords, InTheWholeGameEveryRecordIsOwn) {
    std::int32_t const foreign = design(sampleHull(game::VehicleType::Ship), 1);
    // Empire 0 has seen the design on turn 3, and yet seen_turn is null below: in the whole game
    // the design counts as own, and an own design has no such turn.
    state.empires[0].knowledge.markDesignSeen(foreign, 3);
    for (std::uint32_t const empire : {kNoId, 0u}) {
        Value const record = designFor(of(empire, kWhole), foreign);
        EXPECT_EQ(nullKeysOf(record), std::vector<std::string>{"seen_turn"});
        EXPECT_EQ(at(record, "known"), Value(true));
    }
    game::VehicleId const theirs = ship(kHome, 1);
    EXPECT_FALSE(at(vehicleFor(of(kNoId, kWhole), theirs), "orders").isNull());
    // Still subject to the design: no design, no figures.
    get(theirs).design = -1;
    // Reading everything as own cannot supply a figure that does not exist: without a design there
    // is no top speed, whoever looks.
    EXPECT_EQ(at(vehicleFor(of(kNoId, kWhole), theirs), "max_movement"), Value());
}

TEST_F(OwnedRecords, Fleets) {
    game::VehicleId const first = ship();
    game::VehicleId const second = ship();
    game::FleetId const id = fleet({first, second});
    // The second member is chosen, so that the chosen leader differs from the first in the list.
    state.fleet(id)->chosen_leader = second;
    state.fleet(id)->formation = 2;
    Perspective const perspective = of(0, kReduced);
    SnapshotContext context(perspective);
    Value const record = fleetRecord(context, *state.fleet(id));
    EXPECT_EQ(keysOf(record), kFleetKeys);
    EXPECT_EQ(at(record, "members"), json("[" + std::to_string(first.value) + ", " +
                                          std::to_string(second.value) + "]"));
    // The leader is the one the state works out, while chosen_leader repeats what was stored. The
    // two keys answer different questions and are checked apart.
    EXPECT_EQ(at(record, "leader"), Value(state.fleetLeader(*state.fleet(id))->id.value));
    EXPECT_EQ(at(record, "chosen_leader"), Value(second.value));
    EXPECT_EQ(at(record, "formation"), Value(2));
    EXPECT_EQ(at(record, "speed"), Value(rules.fleetSpeedNow(state, *state.fleet(id))));

    // Never added to the state, so the record has to be written from the fleet passed in and not
    // from a search by its id.
    game::Fleet empty;
    empty.id = game::FleetId{40};
    empty.owner = game::EmpireId{0};
    Value const bare = fleetRecord(context, empty);
    EXPECT_EQ(at(bare, "members"), json("[]"));
    EXPECT_EQ(at(bare, "leader"), Value());
    EXPECT_EQ(at(bare, "chosen_leader"), Value());
    // A fleet without members has a speed of 0 and no leader: the speed stays a number, the
    // leaders become null.
    EXPECT_EQ(at(bare, "speed"), Value(0));
    EXPECT_EQ(at(bare, "orders"), json("[]"));
    EXPECT_EQ(at(bare, "repeat_orders"), Value(false));
}

// A state from a file or a peer may hold a design whose hull and
// components the rules do not have: the records absorb them (run under the
// address sanitizer, this reads no table out of bounds).
TEST_F(OwnedRecords, ADesignBeyondTheRulesTablesReadsAsAbsent) {
    game::Design odd;
    odd.owner = game::EmpireId{0};
    // One past the last hull, the smallest index that is out of range. The entries do the same,
    // once for the component and once for the mount of a real component.
    odd.hull = static_cast<std::int32_t>(rules.vehicleSizes.size());
    odd.entries = {game::DesignEntry{static_cast<std::int32_t>(rules.components.size()), -1},
                   game::DesignEntry{0, static_cast<std::int32_t>(rules.mounts.size())}};
    std::int32_t const id = state.addDesign(odd);
    // The next two lines give it three damage values for a design of two entries, and a queue item
    // left at its defaults, so the lists do not fit each other either.
    game::VehicleId const vehicle = ship(kHome, 0, id);
    get(vehicle).component_damage = {1, 1, 1};
    get(vehicle).queue.items.push_back(game::QueueItem{});

    Value const record = vehicleFor(of(0, kReduced), vehicle);
    // The hull cannot be looked up, and the type then reads as "ship". That differs from a vehicle
    // of no design, whose type is null.
    EXPECT_EQ(at(record, "type"), Value("ship"));
    // The entry past the components adds nothing; the mount past the mounts reads as none.
    EXPECT_EQ(at(record, "structure"), Value(rules.components[0].structure));
    EXPECT_TRUE(at(record, "queue").isMap());
    Value const designRecord = designFor(of(0, kReduced), id);
    // Without a hull there is nothing to work the figures out from, but the design is the viewer's
    // own and so remains known.
    EXPECT_EQ(at(designRecord, "figures"), Value());
    EXPECT_EQ(at(designRecord, "known"), Value(true));
    // One component past the table on a real hull is figured, as absent.
    state.designs.edit()[static_cast<std::size_t>(id)].hull = sampleHull(game::VehicleType::Ship);
    EXPECT_TRUE(at(designFor(of(0, kReduced), id), "figures").isMap());
    EXPECT_TRUE(vehicleFor(of(0, kReduced), vehicle).isMap());
    // The whole snapshot also runs the sections and queries that single records do not touch, and
    // they must absorb the same design.
    EXPECT_TRUE(snapshot(of(kNoId, kWhole)).isMap());
}

TEST(SharedRecordWriters, CargoAndSightLevels) {
    game::Cargo cargo;
    cargo.population = {game::PopulationGroup{game::EmpireId{2}, 30}};
    // The second stack has no design. Its -1 is written as null, and the stack and its count are
    // kept.
    cargo.units = {game::UnitStack{4, 1}, game::UnitStack{-1, 2}};
    EXPECT_EQ(cargoValue(cargo), json(R"({"population": [{"race": 2, "millions": 30}],
                                         "units": [{"design": 4, "count": 1}, {"design": null, "count": 2}]})"));
    // Levels are written as they are: a negative one and the largest 32-bit number pass through
    // without being cut to a range.
    EXPECT_EQ(sightLevelList(game::SensorLevels{{5, -1, 0, 2147483647, 3}}), json("[5, -1, 0, 2147483647, 3]"));
    EXPECT_EQ(nameValue(vehicleStatusNames(), 2), Value("cloaked"));
}

// The sample new game: an empire's view lists its own colonies whole,
// foreign ones with their private keys null, and every design a listed
// record uses. In the omnipresent game every empire sees the others'
// colonies from the start.
void checkViewsOfEachEmpire(game::GameState const& state, std::size_t& ownColonies, std::size_t& foreignColonies) {
    game::Rules const& rules = game::testing::sampleInstallation();
    // A failed ASSERT returns from the function, which therefore must return nothing; the two
    // counts go back to the caller through references.
    ASSERT_FALSE(state.empires.empty());
    for (game::Empire const& empire : state.empires) {
        SCOPED_TRACE(empire.id.value);
        Value const view = snapshot(rules, state, static_cast<std::uint32_t>(empire.id.value), kReduced);
        // The ids are gathered first, so that each stack met further down can be checked against
        // them.
        std::set<std::int64_t> designs;
        for (Value const& record : at(view, "designs").list()) designs.insert(at(record, "id").asInt());
        for (Value const& record : at(view, "colonies").list()) {
            EXPECT_EQ(keysOf(record), kColonyKeys);
            if (at(record, "owner") == Value(empire.id.value)) {
                ++ownColonies;
                // Nobody has landed in a new game, so the invader is the one null an own colony
                // may have.
                EXPECT_TRUE(nullKeysOf(record) == std::vector<std::string>{"invader"}) << jsonText(record);
            } else {
                ++foreignColonies;
                for (std::string const& key : kColonyPrivateKeys) EXPECT_EQ(at(record, key.c_str()), Value()) << key;
            }
        }
        for (Value const& record : at(view, "vehicles").list()) {
            EXPECT_EQ(keysOf(record), kVehicleKeys);
            for (Value const& stack : at(record, "stacks").list()) {
                // A stack of no design has nothing to look up. Any other must have its record in
                // the same view, or a script would hold an id it cannot resolve.
                if (!at(stack, "design").isNull()) {
                    EXPECT_EQ(designs.count(at(stack, "design").asInt()), 1u);
                }
            }
        }
        for (Value const& record : at(view, "fleets").list()) EXPECT_EQ(keysOf(record), kFleetKeys);
        for (Value const& record : at(view, "designs").list()) EXPECT_EQ(keysOf(record), kDesignKeys);
    }
}

TEST(OwnedRecordsOfANewGame, TheViewOfEachEmpire) {
    std::size_t own = 0;
    std::size_t foreign = 0;
    game::GameState const state = game::testing::madeGame(game::testing::fourEmpires());
    checkViewsOfEachEmpire(state, own, foreign);
    // The count runs over the views of all empires, so this expects on average at least one own
    // colony for each.
    EXPECT_GE(own, state.empires.size());
    game::GameSetup setup = game::testing::fourEmpires();
    setup.options.omnipresent = true;
    own = 0;
    // The game made here is a temporary that lives until the call returns, and its views are read
    // inside the call.
    checkViewsOfEachEmpire(game::testing::madeGame(setup), own, foreign);
    EXPECT_GE(own, state.empires.size());
    // If no foreign colony were ever listed, the checks for hidden keys would not run and the test
    // would pass without testing them.
    EXPECT_GT(foreign, 0u);
}

// On seeded plausible games, no record of an empire's view shows another
// empire's private keys, and no design it does not know shows its parts.
TEST(OwnedRecordsOfPlausibleStates, NothingPrivateOfAnotherEmpireIsShown) {
    std::shared_ptr<game::Rules const> const rules = game::sight::makeSightRules();
    // The same keys as the nulls of the foreign vehicle above, in another order; that does no
    // harm, since each is looked up by itself.
    std::vector<std::string> const vehiclePrivate{"supply", "movement", "orders", "repeat_orders", "fleet", "cargo",
                                                  "cargo_used", "minister", "immobile_until", "supply_capacity",
                                                  "unlimited_supply", "max_movement", "cargo_capacity", "queue"};
    std::size_t foreignVehicles = 0;
    std::size_t foreignColonies = 0;
    for (std::uint64_t seed = 11; seed <= 14; ++seed) {
        // Names the seed in each failure message. The builder is given nothing but the seed, the
        // rules and the sizes, so a failing game can be made again from it.
        SCOPED_TRACE(seed);
        game::sight::PlausibleSizes sizes;
        sizes.empires = 4;
        sizes.vehicles = 200;
        game::GameState state = game::sight::PlausibleStateBuilder(seed).build(*rules, sizes);
        // Has to run before the views are taken: what an empire is shown of others rests on its
        // knowledge, which this brings up to date with the state just built.
        rules->updateKnowledge(state);
        for (game::Empire const& empire : state.empires) {
            Value const me(empire.id.value);
            Value const view = snapshot(*rules, state, static_cast<std::uint32_t>(empire.id.value), kReduced);
            for (Value const& record : at(view, "vehicles").list()) {
                // A vehicle without an owner has a null here, which is not equal to the viewer's
                // id, so it is checked as foreign as well.
                if (at(record, "owner") == me) continue;
                ++foreignVehicles;
                for (std::string const& key : vehiclePrivate) EXPECT_EQ(at(record, key.c_str()), Value()) << key;
            }
            for (Value const& record : at(view, "colonies").list()) {
                if (at(record, "owner") == me) continue;
                ++foreignColonies;
                for (std::string const& key : kColonyPrivateKeys) EXPECT_EQ(at(record, key.c_str()), Value()) << key;
            }
            for (Value const& record : at(view, "designs").list()) {
                if (at(record, "owner") == me) continue;
                // Null for any foreign design, known or not. The names and parts below are null
                // only while the design is unknown, which is why they stand behind a condition.
                for (char const* key : {"prototype", "built", "lost", "scrapped", "enemy_tonnage_destroyed"})
                    EXPECT_EQ(at(record, key), Value()) << key;
                if (at(record, "known") == Value(false)) {
                    for (char const* key : {"name", "design_type", "entries", "template_name", "figures"})
                        EXPECT_EQ(at(record, key), Value()) << key;
                }
            }
            // A foreign fleet must not appear at all, not even with its keys hidden, since its
            // record alone would tell that those ships travel together.
            for (Value const& fleet : at(view, "fleets").list()) EXPECT_EQ(at(fleet, "owner"), me);
        }
    }
    // Proof that the loops met foreign records in some of the games; with none, the checks above
    // would pass without having run.
    EXPECT_GT(foreignVehicles, 0u);
    EXPECT_GT(foreignColonies, 0u);
}

}  // namespace
}  // namespace vastrel::sdk::test
