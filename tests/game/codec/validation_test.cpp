// The consistency check of decoded game states: each case breaks one link of
// a small, consistent state and expects the first problem the check reports,
// with and without the data set's table sizes.

#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/codec/validation_checks.h"

#include "ruleset/ruleset.h"
#include "state_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Valid sectors run from 0 to 12 on both axes, so the default lies inside the map and a case
// passes 13 or more to leave it. The system id is taken as given, which lets a case name system 2
// where only 0 and 1 exist.
Location place(std::int32_t system, std::uint8_t x = 6, std::uint8_t y = 6) {
    return Location{SystemId{system}, Sector{x, y}};
}

// Two systems; three objects in the first; a colony on object 1; two empires
// with a design each; one ship of empire 0 in a fleet; one message.
GameState consistentState() {
    // Where a record points into a data-set table, the highest index used is the last one kDataSet
    // allows: system type 1 of 2, facility 4 of 5, hull 2 of 3, component 3 of 4, mount 1 of 2,
    // tech area 5 of 6. The passing tests therefore cover the upper edge, and a case needs only
    // the next number to cross it. Changing a value here or in kDataSet shifts what many cases
    // expect.
    GameState state;
    for (std::int32_t s = 0; s < 2; ++s) {
        System system;
        system.id = SystemId{s};
        system.type = s;
        state.galaxy.systems.edit().push_back(system);
    }
    for (std::int32_t o = 0; o < 3; ++o) {
        Object object;
        object.id = ObjectId{o};
        // Objects and vehicles share one range of slots, and no slot may be held twice. The
        // objects take 0 to 2, the ship takes 3 and unitGroup takes 4.
        object.slot = o;
        object.system = SystemId{0};
        state.galaxy.objects.edit().push_back(object);
        state.galaxy.systems.edit()[0].objects.push_back(ObjectId{o});
    }
    // Colonies run parallel to the objects: one place for each object, with the object's id as the
    // index. Only place 1 gets filled; places 0 and 2 stay empty, which the check accepts.
    state.colonies.resize(3);
    Colony colony;
    colony.planet = ObjectId{1};
    colony.owner = EmpireId{0};
    colony.population.push_back(PopulationGroup{EmpireId{0}, 100});
    colony.facilities = {0, 4};
    // A queue item fills only the reference its kind uses. This one names design 0 and leaves the
    // facility at -1, the next names facility 4 and leaves the design at -1, and neither -1 counts
    // as a problem.
    colony.queue.items.push_back(QueueItem{kQueueItemVehicle, 0, -1, 1, {}});
    colony.queue.items.push_back(QueueItem{kQueueItemFacility, -1, 4, 1, {}});
    state.colonies[1] = colony;
    for (std::int32_t e = 0; e < 2; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        // An empire has one relation for each empire, itself included, so the length must equal
        // the number of empires.
        empire.relations.resize(2);
        empire.designs = {e};
        // Six levels are as many as kDataSet has tech areas; a seventh is a problem that only the
        // data set can reveal.
        empire.research.tech_levels = {1, 2, 3, 4, 5, 6};
        empire.research.queue.push_back(ResearchItem{5, 0});
        state.empires.push_back(empire);
        Design design;
        design.id = e;
        design.owner = EmpireId{e};
        design.hull = 2;
        // Two entries mean that a vehicle of this design carries either no damage list or one of
        // length 2. The mount of -1 in the first entry stands for no mount and passes with the
        // data set too.
        design.entries = {DesignEntry{0, -1}, DesignEntry{3, 1}};
        state.designs.edit().push_back(design);
    }
    Vehicle ship;
    ship.id = VehicleId{0};
    ship.slot = 3;
    ship.owner = EmpireId{0};
    ship.design = 0;
    ship.location = place(0);
    ship.fleet = FleetId{0};
    state.vehicles.push_back(ship);
    // Ids in use have to lie below the next free one, so with the ship at id 0 the lowest value
    // that passes is 1. The same holds for next_fleet_id below.
    state.next_vehicle_id = 1;
    Fleet fleet;
    fleet.id = FleetId{0};
    fleet.owner = EmpireId{0};
    fleet.members = {VehicleId{0}};
    fleet.location = place(0);
    state.fleets.push_back(fleet);
    state.next_fleet_id = 1;
    Message message;
    message.id = 0;
    message.from_empire = EmpireId{0};
    message.to_empire = EmpireId{1};
    message.offer.push_back(PackageItem{});
    state.messages.push_back(message);
    // Object 2 has no colony: left facilities need an existing object, not a colony on it.
    state.left_facilities.push_back(LeftFacilities{ObjectId{2}, {1}});
    return state;
}

DataSetSizes const kDataSet{
    .system_types = 2, .facilities = 5, .hulls = 3, .components = 4, .mounts = 2, .tech_areas = 6};

// The hull count is the length of vehicleSizes, the one size whose table goes by another name.
TEST(DataSetSizes, CountTheTablesAStatePointsInto) {
    ruleset::Ruleset dataSet;
    dataSet.systemTypes.resize(2);
    dataSet.facilities.resize(5);
    dataSet.vehicleSizes.resize(3);
    dataSet.components.resize(4);
    dataSet.mounts.resize(2);
    dataSet.techAreas.resize(6);
    EXPECT_EQ(dataSetSizes(dataSet), kDataSet);
}

// With no objects the colony list has to be empty as well, and the default ids, winner and player
// turn pass as they are, so a new GameState needs no setting up to be consistent.
TEST(ValidateGameState, EmptyStatePasses) {
    EXPECT_EQ(validateGameState(GameState{}, nullptr), "");
    EXPECT_EQ(validateGameState(GameState{}, &kDataSet), "");
}

TEST(ValidateGameState, ConsistentStatePasses) {
    GameState const state = consistentState();
    EXPECT_EQ(validateGameState(state, nullptr), "");
    EXPECT_EQ(validateGameState(state, &kDataSet), "");
}


// Which check a case is for, and what it expects without and with the data
// set: an empty text where that check must pass.
struct Case {
    // Becomes the last part of the test's name through caseName, so it must be unique within its
    // list and hold only letters, digits and underscores, as googletest demands.
    char const* name;
    // Runs on a state made afresh by consistentState, so no case sees what another one changed.
    std::function<void(GameState&)> change;
    // Compared as a whole, so rewording a message in the check means rewording it here.
    std::string withoutDataSet;
    std::string withDataSet;
};

// googletest finds this overload through the namespace of Case and prints the name when a case
// fails; without it the report would show the raw bytes of the struct.
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class ValidateGameStateCase : public ::testing::TestWithParam<Case> {};

// The screen a decode makes of the vehicles, one by one as it reads them.
VehicleScreen screenOf(GameState const& state) {
    // The screen is filled in list order from the state as the case has already changed it. One
    // made before the change would describe other vehicles than those of the state it is passed
    // along with.
    VehicleScreen screen;
    for (Vehicle const& vehicle : state.vehicles) screenVehicle(screen, state, vehicle);
    return screen;
}

TEST_P(ValidateGameStateCase, ReportsTheFirstProblem) {
    GameState state = consistentState();
    GetParam().change(state);
    // A case has to hold in four calls: without and with the data set, first with the check
    // looking at the vehicles itself and then with the screen. A rule changed on only one of these
    // paths shows up as a mismatch between the two halves.
    EXPECT_EQ(validateGameState(state, nullptr), GetParam().withoutDataSet);
    EXPECT_EQ(validateGameState(state, &kDataSet), GetParam().withDataSet);
    // The same with the vehicles screened as a decode screens them.
    VehicleScreen const screen = screenOf(state);
    EXPECT_EQ(validateGameState(state, nullptr, screen), GetParam().withoutDataSet);
    EXPECT_EQ(validateGameState(state, &kDataSet, screen), GetParam().withDataSet);
}

// The same problem text whether or not the data set is given.
Case always(char const* name, std::function<void(GameState&)> change, std::string text) {
    // Such a problem lies in a link between the state's own lists, in a fixed limit or in their
    // order, so the table sizes must not alter the text.
    return Case{name, std::move(change), text, text};
}

// A problem that only the data set's sizes reveal.
Case dataSetOnly(char const* name, std::function<void(GameState&)> change, std::string text) {
    // The empty first text makes the case prove two things: system type 2, for example, passes
    // while no sizes are known and is refused once kDataSet says there are 2 types.
    return Case{name, std::move(change), "", std::move(text)};
}

Case passes(char const* name, std::function<void(GameState&)> change) {
    // Holds the allowed side of a rule, such as sector 12 beside the refused 13, so that a check
    // grown too strict fails as well as one grown too lax.
    return Case{name, std::move(change), "", ""};
}

// Place 1 is the only one consistentState fills; the dereference needs a colony there, so a case
// must not clear it first.
Colony& colony(GameState& s) { return *s.colonies[1]; }

// The parameter is a plain function pointer, so only lambdas without captures fit. Callers start
// from a default Order and set just the fields they are about, which keeps the expected problem
// down to those fields.
Order anOrder(void (*set)(Order&)) {
    Order order;
    set(order);
    return order;
}
// The reference points into the vehicle list and may go stale once unitGroup appends to that list.
Vehicle& ship(GameState& s) { return s.vehicles[0]; }

// A unit group of empire 1 beside the ship, built from design 1 and 0.
Vehicle& unitGroup(GameState& s, UnitStacks stacks, std::int32_t count) {
    // A group has either no stacks or at least two. With stacks, the first one's design must be
    // the group's own, here 1, each stack needs an existing design and a count other than zero,
    // and the counts must add up to the group's: {1, 2} and {0, 3} make 5. A single stack is
    // refused even when it matches, and a group whose count is 0 is destroyed, so its stacks are
    // not looked at.
    Vehicle group;
    group.id = VehicleId{1};
    group.slot = 4;
    group.owner = EmpireId{1};
    group.design = 1;
    group.location = place(1);
    group.count = count;
    group.stacks = std::move(stacks);
    s.vehicles.push_back(group);
    // The group has id 1, so the next free id moves up to 2; left at 1 it would make the cases
    // with a group report the id instead of their stacks.
    s.next_vehicle_id = 2;
    // Fetched after the push_back, because growing the list may move its elements.
    return s.vehicles.back();
}

std::vector<Case> galaxyCases() {
    // Ids must equal the position in their list. Limits are tried from both sides where it
    // matters: sector 12 passes and 13 does not. A system type of -1 means none and passes even
    // with the data set, while an object with no system is refused. A bad sector, kind, system or
    // destination of an object all give one text, so only the change itself tells those cases
    // apart.
    return {
        always("SystemId", [](GameState& s) { s.galaxy.systems.edit()[1].id = SystemId{5}; }, "system 1 has id 5"),
        always("SystemListsNone", [](GameState& s) { s.galaxy.systems.edit()[0].objects.push_back(ObjectId::none()); },
               "system 0 lists a missing object"),
        always("SystemListsObjectBeyond", [](GameState& s) { s.galaxy.systems.edit()[1].objects.push_back(ObjectId{3}); },
               "system 1 lists a missing object"),
        dataSetOnly("SystemType", [](GameState& s) { s.galaxy.systems.edit()[1].type = 2; },
                    "system 1 has a system type the data set lacks"),
        passes("SystemTypeNone", [](GameState& s) { s.galaxy.systems.edit()[1].type = -1; }),
        always("ObjectId", [](GameState& s) { s.galaxy.objects.edit()[2].id = ObjectId{7}; }, "object 2 has id 7"),
        always("ObjectSectorX13", [](GameState& s) { s.galaxy.objects.edit()[0].sector = Sector{13, 0}; },
               "object 0 has an invalid place or link"),
        passes("ObjectSector12", [](GameState& s) { s.galaxy.objects.edit()[0].sector = Sector{12, 12}; }),
        always("ObjectKind", [](GameState& s) { s.galaxy.objects.edit()[0].kind = 7; },
               "object 0 has an invalid place or link"),
        always("ObjectSystemNone", [](GameState& s) { s.galaxy.objects.edit()[1].system = SystemId::none(); },
               "object 1 has an invalid place or link"),
        always("ObjectSystemBeyond", [](GameState& s) { s.galaxy.objects.edit()[1].system = SystemId{2}; },
               "object 1 has an invalid place or link"),
        always("WarpDestinationBeyond", [](GameState& s) { s.galaxy.objects.edit()[2].destination = ObjectId{3}; },
               "object 2 has an invalid place or link"),
        passes("WarpDestination", [](GameState& s) { s.galaxy.objects.edit()[2].destination = ObjectId{0}; }),
    };
}

std::vector<Case> colonyCases() {
    // The colony list must be exactly as long as the object list, so 4 and 2 places for 3 objects
    // are both refused, each with its own text. Designs and empires are counted in the state, so
    // index 2 of 2 is refused at once; facility 5 of 5 needs the data set. An upgrade item has to
    // name a facility, which is why its -1 is refused where a vehicle item's -1 is not.
    return {
        always("MoreColonySlots", [](GameState& s) { s.colonies.resize(4); },
               "there are more colony slots than objects"),
        always("FewerColonySlots", [](GameState& s) { s.colonies.resize(2); },
               "there are fewer colony slots than objects"),
        always("ColonyPlanet", [](GameState& s) { colony(s).planet = ObjectId{2}; },
               "colony 1 has a wrong planet or owner"),
        always("ColonyOwner", [](GameState& s) { colony(s).owner = EmpireId{2}; },
               "colony 1 has a wrong planet or owner"),
        always("ColonyOwnerNone", [](GameState& s) { colony(s).owner = EmpireId::none(); },
               "colony 1 has a wrong planet or owner"),
        always("ColonyCargoRace",
               [](GameState& s) { colony(s).cargo.population.push_back(PopulationGroup{EmpireId::none(), 5}); },
               "colony 1 refers to missing designs or empires"),
        always("ColonyCargoUnits", [](GameState& s) { colony(s).cargo.units.push_back(UnitStack{2, 5}); },
               "colony 1 refers to missing designs or empires"),
        always("ColonyQueueDesign", [](GameState& s) { colony(s).queue.items[0].design = 2; },
               "colony 1 refers to missing designs or empires"),
        dataSetOnly("ColonyQueueFacility", [](GameState& s) { colony(s).queue.items[1].facility = 5; },
                    "colony 1 refers to missing designs or empires"),
        dataSetOnly("ColonyQueueUpgrade",
                    [](GameState& s) { colony(s).queue.items.push_back(QueueItem{kQueueItemUpgrade, -1, -1, 1, {}}); },
                    "colony 1 refers to missing designs or empires"),
        always("ColonyPopulation",
               [](GameState& s) { colony(s).population.push_back(PopulationGroup{EmpireId{2}, 1}); },
               "colony 1 has population of a missing empire"),
        dataSetOnly("ColonyFacility", [](GameState& s) { colony(s).facilities.push_back(5); },
                    "colony 1 has a facility the data set lacks"),
        dataSetOnly("ColonyDestroyedFacility",
                    [](GameState& s) { colony(s).destroyed_facilities.push_back(DestroyedFacility{5, 1}); },
                    "colony 1 has a facility the data set lacks"),
        always("LeftOnMissingPlanet", [](GameState& s) { s.left_facilities[0].planet = ObjectId{3}; },
               "facilities are left on a missing planet"),
        dataSetOnly("LeftFacility", [](GameState& s) { s.left_facilities[0].facilities.push_back(-1); },
                    "a planet holds a left facility the data set lacks"),
    };
}

std::vector<Case> empireCases() {
    // Several pairs here show when a field counts. A waypoint in the missing system 2 is refused
    // while its last field is 1 and passes while it is 0, and a history entry may lack a place,
    // but a place it does have must lie inside the galaxy.
    return {
        always("EmpireId", [](GameState& s) { s.empires[1].id = EmpireId{0}; }, "empire 1 has id 0"),
        always("Relations", [](GameState& s) { s.empires[0].relations.resize(1); },
               "empire 0 has 1 relations for 2 empires"),
        always("EmpireDesign", [](GameState& s) { s.empires[0].designs.push_back(2); },
               "empire 0 lists a missing design"),
        always("SeenDesign", [](GameState& s) { s.empires[1].knowledge.seen_designs.push_back(SeenDesign{-1, 3}); },
               "empire 1 has seen a missing design"),
        always("HistoryEmpire",
               [](GameState& s) { s.empires[0].history.edit().push_back(HistoryEntry{1, EmpireId{2}, "x", std::nullopt}); },
               "empire 0 has a history entry about a missing empire or place"),
        always("HistoryPlace",
               [](GameState& s) { s.empires[0].history.edit().push_back(HistoryEntry{1, EmpireId{}, "x", place(1, 13)}); },
               "empire 0 has a history entry about a missing empire or place"),
        passes("HistoryWithoutPlace",
               [](GameState& s) { s.empires[0].history.edit().push_back(HistoryEntry{1, EmpireId{1}, "x", std::nullopt}); }),
        always("Waypoint", [](GameState& s) { s.empires[0].waypoints[3] = Waypoint{"w", place(2), 1}; },
               "empire 0 has a waypoint outside the galaxy"),
        passes("WaypointNotSet", [](GameState& s) { s.empires[0].waypoints[3] = Waypoint{"w", place(2), 0}; }),
        always("QueueTypeDesign",
               [](GameState& s) {
                   // A vehicle item has to name a design, and designs are part of the state, so
                   // the -1 is refused even without the data set.
                   s.empires[0].queue_types.push_back(QueueType{"q", {QueueItem{kQueueItemVehicle, -1, -1, 1, {}}}});
               },
               "empire 0 has a queue type with a missing item"),
        dataSetOnly("QueueTypeFacility",
                    [](GameState& s) {
                        // Facility 5 is the first index past the five of kDataSet; without the
                        // sizes nothing marks it as missing.
                        s.empires[0].queue_types.push_back(
                            QueueType{"q", {QueueItem{kQueueItemFacility, -1, 5, 1, {}}}});
                    },
                    "empire 0 has a queue type with a missing item"),
        dataSetOnly("TechLevels", [](GameState& s) { s.empires[0].research.tech_levels.push_back(0); },
                    "empire 0 knows more tech areas than the data set has"),
        dataSetOnly("ResearchArea", [](GameState& s) { s.empires[1].research.queue.push_back(ResearchItem{6, 0}); },
                    "empire 1 researches a missing tech area"),
        dataSetOnly("TheftArea",
                    [](GameState& s) {
                        // A default IntelItem names no particular area and passes, as
                        // TheftOfAnyArea shows, so the 6 set here is the sole cause of the
                        // problem.
                        IntelItem theft;
                        theft.target_tech = 6;
                        s.empires[1].intelligence.queue.push_back(theft);
                    },
                    "empire 1 spies on a missing tech area"),
        passes("TheftOfAnyArea", [](GameState& s) { s.empires[1].intelligence.queue.push_back(IntelItem{}); }),
    };
}

std::vector<Case> designCases() {
    // Hull, component and mount are judged only when the table sizes are given: even a hull of -1
    // passes without them. A mount may be -1 for none, so both its ends are tried, -2 below and 2
    // above, whereas a hull has no such value and -1 is already refused.
    return {
        always("DesignId", [](GameState& s) { s.designs.edit()[1].id = 0; }, "design 1 has a wrong id or owner"),
        always("DesignOwner", [](GameState& s) { s.designs.edit()[0].owner = EmpireId::none(); },
               "design 0 has a wrong id or owner"),
        dataSetOnly("Hull", [](GameState& s) { s.designs.edit()[0].hull = 3; }, "design 0 uses a hull the data set lacks"),
        dataSetOnly("HullNegative", [](GameState& s) { s.designs.edit()[0].hull = -1; },
                    "design 0 uses a hull the data set lacks"),
        dataSetOnly("Component", [](GameState& s) { s.designs.edit()[1].entries[0].component = 4; },
                    "design 1 uses a component the data set lacks"),
        dataSetOnly("MountBelowNone", [](GameState& s) { s.designs.edit()[1].entries[0].mount = -2; },
                    "design 1 uses a component the data set lacks"),
        dataSetOnly("MountBeyond", [](GameState& s) { s.designs.edit()[1].entries[0].mount = 2; },
                    "design 1 uses a component the data set lacks"),
    };
}

std::vector<Case> vehicleCases() {
    // The none id prints as 4294967295 and falls under the same rule as an id at or above the next
    // free one. Orders, cargo and queue share the text about missing things, so those cases are
    // told apart only by what they change.
    return {
        always("VehiclesOutOfOrder",
               [](GameState& s) {
                   // Both vehicles now have id 0. Ids must rise strictly, so an equal pair counts
                   // as unsorted, and the order is reported before the missing owner.
                   unitGroup(s, {}, 1).id = VehicleId{0};
                   s.vehicles[1].owner = EmpireId::none();  // never looked at
               },
               "vehicles are not sorted by id"),
        always("VehicleIdNone", [](GameState& s) { ship(s).id = VehicleId::none(); },
               "vehicle 4294967295 has an id beyond the next free one"),
        always("VehicleIdAtNext", [](GameState& s) { s.next_vehicle_id = 0; },
               "vehicle 0 has an id beyond the next free one"),
        always("VehicleOwner", [](GameState& s) { ship(s).owner = EmpireId{2}; },
               "vehicle 0 has a wrong owner, design or place"),
        always("VehicleDesign", [](GameState& s) { ship(s).design = 2; },
               "vehicle 0 has a wrong owner, design or place"),
        always("VehicleNowhere", [](GameState& s) { ship(s).location = Location{}; },
               "vehicle 0 has a wrong owner, design or place"),
        always("VehicleSector", [](GameState& s) { ship(s).location = place(1, 0, 13); },
               "vehicle 0 has a wrong owner, design or place"),
        always("DamageList", [](GameState& s) { ship(s).component_damage = {7}; },
               "vehicle 0 has damage for 1 parts; its design has 2"),
        passes("DamageFull", [](GameState& s) { ship(s).component_damage = {7, 0}; }),
        always("OrderKind", [](GameState& s) { ship(s).orders.push_back(anOrder([](Order& o) { o.kind = 30; })); },
               "vehicle 0 refers to missing things"),
        always("OrderCargo", [](GameState& s) { ship(s).orders.push_back(anOrder([](Order& o) { o.cargo = 8; })); },
               "vehicle 0 refers to missing things"),
        always("OrderSystem", [](GameState& s) { ship(s).orders.push_back(anOrder([](Order& o) { o.location = place(2); })); },
               "vehicle 0 refers to missing things"),
        always("OrderObject", [](GameState& s) { ship(s).orders.push_back(anOrder([](Order& o) { o.object = 3; })); },
               "vehicle 0 refers to missing things"),
        always("OrderDesign", [](GameState& s) { ship(s).orders.push_back(anOrder([](Order& o) { o.design = 2; })); },
               "vehicle 0 refers to missing things"),
        passes("OrderTargets",
               [](GameState& s) {
                   // These are the highest values allowed in this state: kind 29, system 1 of 2,
                   // object 2 of 3, design 1 of 2 and cargo 7. The refusing cases above go one
                   // further in each field.
                   ship(s).orders.push_back(anOrder([](Order& o) {
                       o.kind = 29;
                       o.location = place(1);
                       o.object = 2;
                       o.design = 1;
                       o.cargo = 7;
                   }));
               }),
        always("VehicleCargo", [](GameState& s) { ship(s).cargo.units.push_back(UnitStack{-1, 1}); },
               "vehicle 0 refers to missing things"),
        always("VehicleQueue",
               [](GameState& s) { ship(s).queue.items.push_back(QueueItem{kQueueItemVehicle, 2, -1, 1, {}}); },
               "vehicle 0 refers to missing things"),
        dataSetOnly("VehicleQueueFacility",
                    [](GameState& s) { ship(s).queue.items.push_back(QueueItem{kQueueItemFacility, -1, 9, 1, {}}); },
                    "vehicle 0 refers to missing things"),
        passes("UnitGroupOfTwoStacks", [](GameState& s) { unitGroup(s, {{1, 2}, {0, 3}}, 5); }),
        passes("UnitGroupWithoutStacks", [](GameState& s) { unitGroup(s, {}, 5); }),
        passes("DestroyedUnitGroup", [](GameState& s) { unitGroup(s, {{7, -1}}, 0); }),
        always("StackDesign", [](GameState& s) { unitGroup(s, {{1, 2}, {2, 3}}, 5); },
               "unit group 1 holds a wrong stack"),
        always("StackEmpty", [](GameState& s) { unitGroup(s, {{1, 5}, {0, 0}}, 5); },
               "unit group 1 holds a wrong stack"),
        always("SingleStack", [](GameState& s) { unitGroup(s, {{1, 5}}, 5); },
               "unit group 1 does not match its stacks"),
        always("FirstStackDesign", [](GameState& s) { unitGroup(s, {{0, 2}, {1, 3}}, 5); },
               "unit group 1 does not match its stacks"),
        always("StackTotal", [](GameState& s) { unitGroup(s, {{1, 2}, {0, 3}}, 6); },
               "unit group 1 does not match its stacks"),
        always("SharedSlot", [](GameState& s) { ship(s).slot = 1; }, "two objects hold slot 1"),
    };
}

std::vector<Case> otherCases() {
    // A copied fleet repeats id 0 and so breaks the strict order, as with vehicles. None is
    // accepted for the sender of a message and for the empire of the player turn; any other number
    // outside the empires, such as -2 or 2, is refused.
    return {
        always("FleetsOutOfOrder", [](GameState& s) { s.fleets.push_back(s.fleets[0]); },
               "fleets are not sorted by id"),
        always("FleetIdAtNext", [](GameState& s) { s.next_fleet_id = 0; },
               "fleet 0 has an id beyond the next free one"),
        always("FleetOwner", [](GameState& s) { s.fleets[0].owner = EmpireId{2}; }, "fleet 0 has a wrong owner or place"),
        always("FleetSector", [](GameState& s) { s.fleets[0].location = place(0, 6, 200); },
               "fleet 0 has a wrong owner or place"),
        always("MessageRecipient", [](GameState& s) { s.messages[0].to_empire = EmpireId{2}; },
               "a diplomatic message names a missing empire"),
        always("MessageThirdEmpire", [](GameState& s) { s.messages[0].third_empire = EmpireId{2}; },
               "a diplomatic message names a missing empire"),
        passes("MessageFromNobody", [](GameState& s) { s.messages[0].from_empire = EmpireId::none(); }),
        dataSetOnly("MessageTech", [](GameState& s) { s.messages[0].offer[0].tech = 6; },
                    "a diplomatic message names a missing tech area"),
        always("Winner", [](GameState& s) { s.winner = EmpireId{2}; }, "the winner does not exist"),
        passes("WinnerExists", [](GameState& s) { s.winner = EmpireId{1}; }),
        always("PlayerTurnBeyondEmpires", [](GameState& s) { s.player_turn.empire = EmpireId{2}; },
               "the player turn names a missing empire"),
        always("PlayerTurnNegative", [](GameState& s) { s.player_turn.empire = EmpireId{-2}; },
               "the player turn names a missing empire"),
        passes("PlayerTurnOfAnEmpire",
               [](GameState& s) {
                   s.player_turn.empire = EmpireId{1};
                   s.player_turn.started = 1;
               }),
        passes("PlayerTurnOfNobody", [](GameState& s) { s.player_turn.empire = EmpireId::none(); }),
        // The steps run in order: the galaxy before the colonies, and so on.
        always("FirstProblemWins",
               [](GameState& s) {
                   // The winner and the colony count are broken as well, and either alone would
                   // give its own text, as Winner and MoreColonySlots show. Only the object's text
                   // may come back, so moving a step of the check breaks this case.
                   s.winner = EmpireId{2};
                   s.colonies.resize(4);
                   s.galaxy.objects.edit()[0].kind = 9;
               },
               "object 0 has an invalid place or link"),
    };
}

// A state from outside brings no name that costs every list showing it:
// each kind of name at the limit passes, one byte more is told.
std::vector<Case> nameCases() {
    // The lambdas below capture these strings by value, because they are stored in the cases and
    // run long after this function has returned; references would dangle.
    std::string const atLimit(1024, 'n');
    std::string const over(1025, 'n');
    // Makes 102400 bytes, which shows that the message gives the real length and does not stop at
    // the limit.
    std::string const hundredKilobytes(100 * 1024, 'n');
    return {
        passes("NamesAtTheLimit",
               [=](GameState& s) {
                   // The names are set together in one state, since the limit holds for each name
                   // by itself and not for their sum. Waypoint index 9 is called waypoint 10 in
                   // the message below, as waypoints are counted from 1 there, unlike empires,
                   // systems and designs.
                   s.empires[0].name = atLimit;
                   s.empires[0].waypoints[9].name = atLimit;
                   s.galaxy.systems.edit()[0].name = atLimit;
                   s.galaxy.objects.edit()[2].name = atLimit;
                   s.designs.edit()[1].name = atLimit;
                   s.fleets[0].name = atLimit;
                   s.vehicles[0].name = atLimit;
               }),
        always("EmpireName", [=](GameState& s) { s.empires[1].name = hundredKilobytes; },
               "empire 1's name is 102400 bytes long; a name holds at most 1024"),
        always("EmpireType", [=](GameState& s) { s.empires[0].empire_type = over; },
               "empire 0's type is 1025 bytes long; a name holds at most 1024"),
        always("LeaderTitle", [=](GameState& s) { s.empires[0].leader_title = over; },
               "empire 0's leader title is 1025 bytes long; a name holds at most 1024"),
        always("LeaderName", [=](GameState& s) { s.empires[0].leader_name = over; },
               "empire 0's leader name is 1025 bytes long; a name holds at most 1024"),
        always("RaceName", [=](GameState& s) { s.empires[1].race.name = over; },
               "empire 1's race name is 1025 bytes long; a name holds at most 1024"),
        always("WaypointName", [=](GameState& s) { s.empires[0].waypoints[9].name = over; },
               "empire 0's waypoint 10 is 1025 bytes long; a name holds at most 1024"),
        always("SystemName", [=](GameState& s) { s.galaxy.systems.edit()[0].name = over; },
               "system 0's name is 1025 bytes long; a name holds at most 1024"),
        always("ObjectName", [=](GameState& s) { s.galaxy.objects.edit()[2].name = over; },
               "object 2's name is 1025 bytes long; a name holds at most 1024"),
        always("DesignName", [=](GameState& s) { s.designs.edit()[1].name = over; },
               "design 1's name is 1025 bytes long; a name holds at most 1024"),
        always("DesignType", [=](GameState& s) { s.designs.edit()[0].design_type = over; },
               "design 0's type is 1025 bytes long; a name holds at most 1024"),
        always("FleetName", [=](GameState& s) { s.fleets[0].name = over; },
               "fleet 0's name is 1025 bytes long; a name holds at most 1024"),
        always("VehicleName", [=](GameState& s) { s.vehicles[0].name = hundredKilobytes; },
               "vehicle 0's name is 102400 bytes long; a name holds at most 1024"),
    };
}

// Replaces googletest's running number, so a failing case can be picked by name in a test filter.
std::string caseName(::testing::TestParamInfo<Case> const& info) { return info.param.name; }

// A list of cases runs only if it is instantiated here. ValuesIn keeps its own copy, so a
// temporary list will do, and the first argument leads the full name:
// Galaxy/ValidateGameStateCase.ReportsTheFirstProblem/SystemId.
INSTANTIATE_TEST_SUITE_P(Galaxy, ValidateGameStateCase, ::testing::ValuesIn(galaxyCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Colonies, ValidateGameStateCase, ::testing::ValuesIn(colonyCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Empires, ValidateGameStateCase, ::testing::ValuesIn(empireCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Designs, ValidateGameStateCase, ::testing::ValuesIn(designCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Vehicles, ValidateGameStateCase, ::testing::ValuesIn(vehicleCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Others, ValidateGameStateCase, ::testing::ValuesIn(otherCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Names, ValidateGameStateCase, ::testing::ValuesIn(nameCases()), caseName);

// The shared-slot check counts slots in place; the plain rule sorts the
// slot table and names the first twin. Over generated states given twins
// below and above the holders' count, and none, both name the same slot.
std::string plainSharedSlot(GameState const& state) {
    std::vector<SlotEntry> const table = state.slotTable();
    // Comparing neighbours is enough only because the table is sorted by slot, which puts equal
    // slots side by side; the first pair found is the one to be named.
    auto const twin = std::adjacent_find(table.begin(), table.end(),
                                         [](SlotEntry const& a, SlotEntry const& b) { return a.slot == b.slot; });
    if (twin == table.end()) return {};
    // The slot is printed as an unsigned number, so a shared slot of -3 reads 4294967293. The text
    // has to match that of checkSlots to the letter.
    return "two objects hold slot " + std::to_string(static_cast<std::uint32_t>(twin->slot));
}

TEST(ValidateGameState, SharedSlotsAreFoundAsInTheSortedTable) {
    std::size_t twins = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        GameState state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        // With four vehicles or more, at(seed) to at(seed + 3) are four different ones, which the
        // switch below relies on.
        ASSERT_GE(state.vehicles.size(), 4u);
        std::vector<Vehicle>& vehicles = state.vehicles;
        std::size_t const n = vehicles.size();
        // Wraps the number round the list, so a seed larger than the number of vehicles still
        // picks one.
        auto const at = [&](std::uint64_t k) -> Vehicle& { return vehicles[static_cast<std::size_t>(k % n)]; };
        switch (seed % 5) {
            case 0: break;  // as generated
            // Both picks can land on the same vehicle, and then no twin arises: with 7 vehicles,
            // seed 1 picks 1 and 8 % 7, which is 1 again.
            case 1: at(seed).slot = at(seed * 7 + 1).slot; break;
            // Sets a vehicle against an object, as the two kinds share one range of slots.
            case 2: at(seed).slot = state.galaxy.objects[seed % state.galaxy.objects.size()].slot; break;
            case 3:
                // The shared slot lies far above the number of holders: seed 3 gives 1000003
                // twice. The single -3 beside it has no twin and must not be named.
                at(seed).slot = 1'000'000 + static_cast<std::int32_t>(seed);
                at(seed + 1).slot = 1'000'000 + static_cast<std::int32_t>(seed);
                at(seed + 2).slot = -3;
                break;
            default:
                // Plants two pairs at once, one on -3 and one on an ordinary slot, so the two
                // methods must also agree on which pair comes first.
                at(seed).slot = -3;
                at(seed + 1).slot = -3;
                at(seed + 2).slot = at(seed + 3).slot;
                break;
        }
        std::string const plain = plainSharedSlot(state);
        EXPECT_EQ(validation::checkSlots(state), plain);
        twins += plain.empty() ? 0 : 1;
    }
    // Of the 40 seeds, 32 try to plant a twin, and a few of them may miss by picking one vehicle
    // twice. The floor keeps the comparison from passing on empty texts alone.
    EXPECT_GE(twins, 25u);
}

// A decode looks at each vehicle as it reads it and walks only the ids
// afterwards. Over generated states with a link of one vehicle broken, or
// none, it tells the problem that the whole check of the state tells, with
// and without a data set.
TEST(ValidateGameState, ADecodeTellsWhatTheWholeCheckTells) {
    std::size_t problems = 0;
    for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        SCOPED_TRACE(seed);
        GameState state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        ASSERT_GE(state.vehicles.size(), 4u);
        std::size_t const n = state.vehicles.size();
        // The factor 7 spreads the broken vehicle over the list, so the problem is not always met
        // at the same position.
        Vehicle& vehicle = state.vehicles[static_cast<std::size_t>(seed * 7 % n)];
        // The number of designs is the first index past the end, and so the smallest one that
        // names no design.
        std::int32_t const noDesign = static_cast<std::int32_t>(state.designs.size());
        switch (seed % 12) {
            case 0: break;  // as generated
            case 1: vehicle.owner = EmpireId{static_cast<std::int32_t>(state.empires.size())}; break;
            case 2: vehicle.design = noDesign; break;
            case 3: vehicle.orders.push_back(Order{}); vehicle.orders.back().design = noDesign; break;
            case 4: vehicle.cargo.units.push_back(UnitStack{noDesign, 1}); break;
            case 5: vehicle.queue.items.push_back(QueueItem{kQueueItemVehicle, noDesign, -1, 1, {}}); break;
            // Changing the last vehicle keeps the ids in order, so what is wrong is only that the
            // id equals the next free one.
            case 6: state.vehicles.back().id = VehicleId{state.next_vehicle_id}; break;
            // Swapping the ids but not the vehicles leaves 1 and 2 in the wrong order, a problem
            // that shows only when neighbouring vehicles are compared.
            case 7: std::swap(state.vehicles[1].id, state.vehicles[2].id); break;
            // The list is one longer than the design has entries, and so not empty even when the
            // design has none.
            case 8: vehicle.component_damage.assign(state.designs[static_cast<std::size_t>(vehicle.design)].entries.size() + 1, 1); break;
            // Leaves the vehicles alone and lowers the counter instead: from the middle of the
            // list on, ids are no longer below the next free one.
            case 9: state.next_vehicle_id = state.vehicles[n / 2].id.value; break;
            // A facility the data set lacks, and one it has: only a check
            // with the data set can tell them apart.
            case 10: vehicle.queue.items.push_back(QueueItem{kQueueItemFacility, -1, 1000, 1, {}}); break;
            default: vehicle.queue.items.push_back(QueueItem{kQueueItemFacility, -1, 0, 1, {}}); break;
        }
        // Encoding has to accept the broken state, because it is the decode that must find the
        // problem in the bytes.
        std::vector<std::uint8_t> const bytes = encodeGameState(state).value();
        // The cast gives both entries one type, without which the braced list would not compile.
        for (DataSetSizes const* dataSet : {static_cast<DataSetSizes const*>(nullptr), &kDataSet}) {
            // The whole check of the state in memory sets the expectation, so the decode is
            // compared with it and not with texts written out here.
            std::string const whole = validateGameState(state, dataSet);
            auto const decoded = dataSet == nullptr ? decodeGameState(bytes) : decodeGameState(bytes, *dataSet);
            if (whole.empty()) {
                EXPECT_TRUE(decoded.ok()) << decoded.error();
            } else {
                ++problems;
                ASSERT_FALSE(decoded.ok());
                // A decode puts its own words in front of the problem; the rest must be the same
                // text, which also means the same first problem when a state has several.
                EXPECT_EQ(decoded.error(), "the game state is inconsistent: " + whole);
            }
        }
    }
    // Remainders 1 to 9 break something the state alone reveals: 36 of the 48 seeds, each checked
    // without and with the data set, for up to 72 problems. The floor of 40 makes sure that
    // refusals were really compared, and not just states that pass.
    EXPECT_GE(problems, 40u);
}

}  // namespace
}  // namespace vastrel::game
