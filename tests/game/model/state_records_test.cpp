/*
 * Checks the parts of GameState that add, find, remove and list its records: vehicles, designs,
 * objects with their colony slots and knowledge, log and history entries, and a few questions
 * about whole empires. Ids are handed out in rising order and stay fixed, while places in the
 * vehicle list shift with removals, so much of the file is about finding a record by id. Those
 * lookups are compared, by address, with a plain walk over lists built from seeded random numbers.
 * Slots are a separate numbering, shared by vehicles and objects and reused once free.
 */
#include "game/model/game_state.h"

#include "state_fixture.h"

#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

// Keeps the list order, so one comparison checks both which vehicles are left and how they are
// arranged.
std::vector<std::int32_t> idsOf(std::vector<Vehicle> const& vehicles) {
    std::vector<std::int32_t> ids;
    for (Vehicle const& vehicle : vehicles) {
        ids.push_back(vehicle.id.value);
    }
    return ids;
}

TEST(AddVehicle, GivesIdsSlotsAndSerialsInTurn) {
    StateFixture f;
    // The counter holds the last serial given and is raised before use: from 41 the first vehicle
    // gets 42 and the second 43, where the counter then stays.
    f.state.arrival_serial = 41;
    VehicleId const first = f.vehicle(at(0));
    VehicleId const second = f.vehicle(at(1));
    EXPECT_EQ(first, VehicleId{0});
    EXPECT_EQ(second, VehicleId{1});
    EXPECT_EQ(f.get(first).slot, 0);
    // The second vehicle is in another system and still gets slot 1, so slots are counted over the
    // whole state and not per system.
    EXPECT_EQ(f.get(second).slot, 1);
    EXPECT_EQ(f.get(first).arrival_serial, 42);
    EXPECT_EQ(f.get(second).arrival_serial, 43);
    EXPECT_EQ(f.state.arrival_serial, 43);
    EXPECT_EQ(f.state.next_vehicle_id, 2);
}

TEST(AddVehicle, MinisterSwitchFollowsTheOwner) {
    StateFixture f;
    f.state.empires[1].new_vehicles_under_minister = 1;
    // The switch is taken from the owning empire when the vehicle is added: 1 for empire 1, and 0
    // for empire 0, which did not ask for it.
    EXPECT_EQ(f.get(f.vehicle(at(0), 1)).minister, 1);
    EXPECT_EQ(f.get(f.vehicle(at(0), 0)).minister, 0);

    // No owner: the switch stays as given.
    Vehicle given;
    given.minister = 1;
    // Both values are tried, since a switch forced to either one would pass half of this check.
    EXPECT_EQ(f.state.addVehicle(given).minister, 1);
    given.minister = 0;
    EXPECT_EQ(f.state.addVehicle(given).minister, 0);
}

TEST(RemoveDestroyedVehicles, KeepsOrderAndIdsAndNeverReusesThem) {
    StateFixture f;
    for (int i = 0; i < 6; ++i) {
        f.vehicle(at(0));
    }
    f.get(VehicleId{2}).count = 0;
    // A count below zero is as destroyed as a count of zero.
    f.get(VehicleId{4}).count = -3;
    f.state.removeDestroyedVehicles();
    EXPECT_EQ(idsOf(f.state.vehicles), (std::vector<std::int32_t>{0, 1, 3, 5}));
    EXPECT_EQ(f.state.findVehicle(VehicleId{2}), nullptr);
    ASSERT_NE(f.state.findVehicle(VehicleId{3}), nullptr);
    // Vehicle 3 now stands at place 2, so using the id as an index would give vehicle 5 here.
    EXPECT_EQ(f.state.findVehicle(VehicleId{3})->id, VehicleId{3});
    // Ids 2 and 4 are free, but the next one is 6; reusing an id would let old references point at
    // a new vehicle.
    EXPECT_EQ(f.vehicle(at(0)), VehicleId{6});
    // The freed slots are reused, lowest first.
    EXPECT_EQ(f.get(VehicleId{6}).slot, 2);
}

TEST(FindVehicle, ExactIdsOnly) {
    StateFixture f;
    f.vehicle(at(0));
    f.vehicle(at(0));
    EXPECT_EQ(f.state.findVehicle(VehicleId::none()), nullptr);
    EXPECT_EQ(f.state.findVehicle(VehicleId{7}), nullptr);
    // Goes through a const reference so that the const lookups are used as well.
    GameState const& constant = f.state;
    EXPECT_EQ(constant.findVehicle(VehicleId{1})->id, VehicleId{1});
    EXPECT_EQ(constant.fleet(FleetId{0}), nullptr);
}

// Lists with gaps of every size, as removals leave them: each id finds
// what a walk over the whole list finds, and ids between, before and after
// the listed ones find nothing.
TEST(FindVehicle, AgreesWithAWalkOverListsWithGaps) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        // The first id is 0 to 4, so in most lists there are ids in front of the first entry.
        std::int32_t next = static_cast<std::int32_t>(random.below(5));
        std::size_t const count = 1 + random.below(300);
        for (std::size_t i = 0; i < count; ++i) {
            Vehicle vehicle;
            // Entries are pushed directly because addVehicle picks ids itself. They still rise
            // along the list, as they do in a played game, and the fleets get the same ids so that
            // both lookups meet the same gaps.
            vehicle.id = VehicleId{next};
            state.vehicles.push_back(vehicle);
            Fleet fleet;
            fleet.id = FleetId{next};
            state.fleets.push_back(fleet);
            // Mostly no gap, sometimes a long one.
            next += 1 + static_cast<std::int32_t>(random.below(4) == 0 ? random.below(random.below(2) == 0 ? 3 : 60) : 0);
        }
        // Runs from negative ids to beyond the last one, so asks that fall outside the list on
        // either side are covered too.
        for (std::int32_t id = -2; id <= next + 2; ++id) {
            auto const vehicle = std::find_if(state.vehicles.begin(), state.vehicles.end(),
                                              [&](Vehicle const& each) { return each.id == VehicleId{id}; });
            Vehicle const* const expected = vehicle == state.vehicles.end() ? nullptr : &*vehicle;
            // Compares addresses, not contents: the lookup has to return the very entry in the
            // list.
            EXPECT_EQ(state.findVehicle(VehicleId{id}), expected) << id;
            auto const fleet = std::find_if(state.fleets.begin(), state.fleets.end(),
                                            [&](Fleet const& each) { return each.id == FleetId{id}; });
            EXPECT_EQ(state.fleet(FleetId{id}), fleet == state.fleets.end() ? nullptr : &*fleet) << id;
            found += expected != nullptr ? 1 : 0;
        }
        // The largest possible id lies far past these lists and would show a search whose
        // arithmetic overflows or leaves the list.
        EXPECT_EQ(state.findVehicle(VehicleId{std::numeric_limits<std::int32_t>::max()}), nullptr);
    }
    // Guards against lists that hardly match anything, where agreeing on null would prove little.
    EXPECT_GT(found, 500u);
}

// The lists of a long game: the early ids mostly gone, the late ones mostly
// still there, and ids as high as they go. Every id finds what a walk over
// the whole list finds.
TEST(FindVehicle, AgreesWithAWalkOverSparseThenDenseLists) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        std::int32_t const top = std::numeric_limits<std::int32_t>::max();
        // Every third seed starts 2000 below the largest id, so its list can run up to the limit.
        // The counter has 64 bits because stepping past that limit would overflow the id's 32.
        std::int64_t next = seed % 3 == 0 ? top - 2'000 : static_cast<std::int64_t>(random.below(50));
        std::size_t const sparse = random.below(200);
        std::size_t const dense = random.below(400);
        // Stops early once the next id no longer fits. Both lengths may be 0, so an empty list is
        // possible as well.
        for (std::size_t i = 0; i < sparse + dense && next <= top; ++i) {
            Vehicle vehicle;
            vehicle.id = VehicleId{static_cast<std::int32_t>(next)};
            state.vehicles.push_back(vehicle);
            // Ids in the sparse part are 1 to 40 apart. In the dense part they follow each other,
            // with one id left out about one time in eight.
            next += 1 + static_cast<std::int64_t>(i < sparse ? random.below(40) : (random.below(8) == 0 ? 1 : 0));
        }
        // Asked of every list, including an empty one: an id below all valid ones, the first and
        // the largest.
        std::vector<std::int32_t> asked = {-1, 0, top};
        for (Vehicle const& vehicle : state.vehicles) {
            // Asks for each listed id and both its neighbours, which is where a search that is off
            // by one goes wrong.
            for (std::int32_t const delta : {-1, 0, 1}) {
                // Widened before adding, since the largest id plus 1 does not fit in 32 bits; the
                // next line drops what falls outside the range.
                std::int64_t const id = std::int64_t{vehicle.id.value} + delta;
                if (id >= 0 && id <= top) asked.push_back(static_cast<std::int32_t>(id));
            }
        }
        for (std::int32_t const id : asked) {
            auto const vehicle = std::find_if(state.vehicles.begin(), state.vehicles.end(),
                                              [&](Vehicle const& each) { return each.id == VehicleId{id}; });
            Vehicle const* const expected = vehicle == state.vehicles.end() ? nullptr : &*vehicle;
            EXPECT_EQ(state.findVehicle(VehicleId{id}), expected) << id;
            found += expected != nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(found, 1'000u);
}

// The places found are kept from one search to the next, across states and
// ids that share their low bits: asks that alternate between a list and a
// copy with removals, ids whose low bits meet, and removals between asks
// still find what a walk finds.
TEST(FindVehicle, AgreesWithAWalkAcrossStatesAndRemovals) {
    // The reference answer: a plain search from the front, which keeps nothing between calls and
    // so cannot be misled by an earlier ask.
    auto const walk = [](GameState const& state, VehicleId id) -> Vehicle const* {
        auto const found = std::find_if(state.vehicles.begin(), state.vehicles.end(),
                                        [&](Vehicle const& each) { return each.id == id; });
        return found == state.vehicles.end() ? nullptr : &*found;
    };
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState first;
        std::int32_t next = 0;
        for (int i = 0; i < 500; ++i) {
            Vehicle vehicle;
            // Every fourth id far on, where its low bits meet an early one's.
            vehicle.id = VehicleId{next + (i % 4 == 3 ? (1 << 14) : 0)};
            first.vehicles.push_back(vehicle);
            next += 1 + static_cast<std::int32_t>(random.below(3));
        }
        // The far ids were pushed in between the near ones; sorting brings back the rising order
        // that lists have in a game.
        std::sort(first.vehicles.begin(), first.vehicles.end(),
                  [](Vehicle const& a, Vehicle const& b) { return a.id.value < b.id.value; });
        GameState second = first;
        // About a third of the copy goes, so the same id stands at different places in the two
        // lists, or is missing from one.
        std::erase_if(second.vehicles, [&](Vehicle const&) { return random.below(3) == 0; });
        for (int ask = 0; ask < 6'000; ++ask) {
            // A reference, so that the removals below stay in force for later asks of the same
            // state.
            GameState& state = random.below(2) == 0 ? first : second;
            // About one ask in 200 first removes a vehicle, which moves all later ones down a
            // place and makes any remembered place for them wrong.
            if (random.below(200) == 0 && !state.vehicles.empty()) {
                state.vehicles.erase(state.vehicles.begin() +
                                     static_cast<std::ptrdiff_t>(random.below(state.vehicles.size())));
            }
            // Draws from the near range and shifts one ask in four to the far one, so many asks
            // miss, and some share their low bits with a listed id.
            auto const id = VehicleId{static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(next))) +
                                      (random.below(4) == 0 ? (1 << 14) : 0)};
            // Looked up after the removal, as an erase invalidates pointers to later entries.
            Vehicle const* const expected = walk(state, id);
            // Stops at the first mismatch, where going on could print thousands of them.
            ASSERT_EQ(state.findVehicle(id), expected) << id.value;
            found += expected != nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(found, 5'000u);
}

TEST(AddDesign, IndexIsIdAndOwnerListsIt) {
    StateFixture f;
    Design design;
    design.owner = EmpireId{1};
    EXPECT_EQ(f.state.addDesign(design), 0);
    // A design without an owner still takes index 1, but no empire lists it, which is why empire 1
    // ends up with 0 and 2.
    design.owner = EmpireId::none();
    EXPECT_EQ(f.state.addDesign(design), 1);
    design.owner = EmpireId{1};
    EXPECT_EQ(f.state.addDesign(design), 2);
    EXPECT_EQ(f.state.designs[2].id, 2);
    EXPECT_EQ(f.state.empires[1].designs, (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(f.state.empires[0].designs.empty());
}

TEST(AddObject, ListsBySlotAndGrowsColoniesAndKnowledge) {
    StateFixture f;
    // With this option on, each added object is known to every empire at once, so the knowledge
    // lists below hold ones.
    f.state.options.omnipresent = true;
    ObjectId const star = f.state.addObject(Object{}, SystemId{0});
    f.vehicle(at(0));  // takes slot 1
    ObjectId const planet = f.state.addObject(Object{}, SystemId{1});
    ObjectId const moon = f.state.addObject(Object{}, SystemId{0});

    EXPECT_EQ(star, ObjectId{0});
    EXPECT_EQ(planet, ObjectId{1});
    EXPECT_EQ(f.state.galaxy.objects[1].system, SystemId{1});
    // The planet is object 1 but has slot 2, because the vehicle added in between took slot 1.
    EXPECT_EQ(f.state.galaxy.objects[1].slot, 2);
    EXPECT_EQ(f.state.galaxy.objects[2].slot, 3);
    EXPECT_EQ(f.state.galaxy.systems[0].objects, (std::vector<ObjectId>{star, moon}));
    ASSERT_EQ(f.state.colonies.size(), 3U);
    // Adding an object makes room for a colony but founds none.
    for (auto const& slot : f.state.colonies) {
        EXPECT_FALSE(slot.has_value());
    }
    for (Empire const& empire : f.state.empires) {
        EXPECT_EQ(empire.knowledge.objects_known, (std::vector<std::uint8_t>{1, 1, 1}));
    }
}

TEST(AddObject, GoesAfterListedObjectsWhoseSlotIsNotAbove) {
    StateFixture f;
    f.state.addObject(Object{}, SystemId{0});  // slot 0
    f.state.addObject(Object{}, SystemId{0});  // slot 1
    f.state.addObject(Object{}, SystemId{1});  // slot 2
    // Free slot 1 again by hand: the new object lands between slots 0 and 2.
    f.state.galaxy.objects.edit()[1].slot = 5;
    // Object 1 now counts as listed in system 1 with slot 5. Slots 0, 2 and 5 are taken, which
    // leaves 1 as the lowest free one.
    f.state.galaxy.systems.edit()[1].objects.push_back(ObjectId{1});
    f.state.galaxy.systems.edit()[0].objects = {ObjectId{0}};
    ObjectId const added = f.state.addObject(Object{}, SystemId{1});
    EXPECT_EQ(f.state.galaxy.objects[3].slot, 1);
    // Ordered by slot and not by id: the new object has slot 1, object 2 has slot 2 and object 1
    // has slot 5.
    EXPECT_EQ(f.state.galaxy.systems[1].objects, (std::vector<ObjectId>{added, ObjectId{2}, ObjectId{1}}));
}

TEST(AddObject, KnowledgeTakesTheOmnipresenceOptionAndMatchesTheObjectList) {
    StateFixture f;
    f.state.empires[0].knowledge.objects_known = {1, 1, 1, 1};  // too long
    f.state.addObject(Object{}, SystemId{0});
    // The list is cut to the one object there is, and the entry that remains keeps its value.
    EXPECT_EQ(f.state.empires[0].knowledge.objects_known, (std::vector<std::uint8_t>{1}));
    // An empty list grows by an entry of 0, because the option is off here.
    EXPECT_EQ(f.state.empires[1].knowledge.objects_known, (std::vector<std::uint8_t>{0}));
}

TEST(AddObject, UnknownSystemKeepsIdsDenseButListsNothing) {
    StateFixture f;
    // The state has systems 0 and 1 only. The object still gets its id and colony slot, so ids go
    // on matching places in both lists.
    ObjectId const id = f.state.addObject(Object{}, SystemId{9});
    EXPECT_EQ(id, ObjectId{0});
    EXPECT_EQ(f.state.colonies.size(), 1U);
    EXPECT_TRUE(f.state.galaxy.systems[0].objects.empty());
    EXPECT_TRUE(f.state.galaxy.systems[1].objects.empty());
}

TEST(AddLogMessage, EntryOfTheCurrentTurn) {
    StateFixture f;
    f.state.turn = 12;
    LogEntry* research = f.state.addLogMessage(EmpireId{1}, LogCategory::Research, "Title", "Text", at(0, 3, 4),
                                               "subject");
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->turn, 12);
    EXPECT_EQ(research->category, static_cast<std::uint8_t>(LogCategory::Research));
    // Where the entry leads is derived from its category: research entries go to research, while
    // the combat entry below goes to a location even though none was given.
    EXPECT_EQ(research->go_to, kGoToResearch);
    EXPECT_EQ(research->message, -1);
    EXPECT_EQ(research->location, at(0, 3, 4));
    EXPECT_EQ(research->subject, "subject");
    EXPECT_EQ(research->classic_kind, 0);
    EXPECT_TRUE(research->other_empire.isNone());
    EXPECT_TRUE(research->sections.empty());
    research->message = 7;  // the caller may change it
    // The change shows up in the empire's log, so the returned pointer is to the stored entry and
    // not to a copy.
    EXPECT_EQ(f.state.empires[1].turn_log.back().message, 7);

    LogEntry* combat = f.state.addLogMessage(EmpireId{1}, LogCategory::Combat, "", "", std::nullopt, "");
    EXPECT_EQ(combat->go_to, kGoToLocation);
    // No empire and an empire beyond the last one (ids 0 and 1 exist) both give null, so callers
    // must check before they write to the entry.
    EXPECT_EQ(f.state.addLogMessage(EmpireId::none(), LogCategory::Combat, "", "", std::nullopt, ""), nullptr);
    EXPECT_EQ(f.state.addLogMessage(EmpireId{2}, LogCategory::Combat, "", "", std::nullopt, ""), nullptr);
}

TEST(AddHistory, DropsPlacesAndEmpiresTheStateLacks) {
    StateFixture f;
    f.state.turn = 3;
    f.state.addHistory(EmpireId{0}, EmpireId{1}, "met", at(1, 12, 0));
    // Column 13 is just outside the sector grid, while 12 above is the last valid one, and there
    // is no empire 5. The entry is kept without its place and other empire.
    f.state.addHistory(EmpireId{0}, EmpireId{5}, "far", at(1, 13, 0));
    f.state.addHistory(EmpireId{0}, EmpireId::none(), "nowhere", at(2));
    // Here the empire that should hold the entry does not exist, so nothing is recorded: four
    // calls leave three entries.
    f.state.addHistory(EmpireId{3}, EmpireId{0}, "lost", std::nullopt);

    auto const& history = f.state.empires[0].history;
    ASSERT_EQ(history.size(), 3U);
    EXPECT_EQ(history[0].turn, 3);
    EXPECT_EQ(history[0].other_empire, EmpireId{1});
    EXPECT_EQ(history[0].location, at(1, 12, 0));
    EXPECT_TRUE(history[1].other_empire.isNone());
    EXPECT_FALSE(history[1].location.has_value());
    EXPECT_EQ(history[1].text, "far");
    EXPECT_FALSE(history[2].location.has_value());
}

TEST(GameState, EveryObjectHasItsColonySlot) {
    StateFixture f;
    Object star;
    star.kind = kObjectStar;
    Object warp;
    warp.kind = kObjectWarpPoint;
    f.state.addObject(star, SystemId{0});
    f.state.addObject(warp, SystemId{0});
    f.state.addObject(Object{}, SystemId{0});
    // Stars and warp points get a slot too, so that an object id can serve directly as the index
    // into colonies.
    ASSERT_EQ(f.state.colonies.size(), f.state.galaxy.objects.size());
    f.state.colonies[2] = Colony{};
    EXPECT_EQ(f.state.findColony(ObjectId{0}), nullptr);
    EXPECT_EQ(f.state.findColony(ObjectId{1}), nullptr);
    EXPECT_NE(f.state.findColony(ObjectId{2}), nullptr);
    // Id 3 lies past the end of the list and gives null, just like an object without a colony.
    EXPECT_EQ(f.state.findColony(ObjectId{3}), nullptr);
}

TEST(GameState, HasLivingHuman) {
    StateFixture f;
    f.state.empires[0].kind = kEmpireComputer;
    f.state.empires[1].kind = kEmpireHuman;
    EXPECT_TRUE(f.state.hasLivingHuman());
    f.state.empires[1].alive = 0;
    EXPECT_FALSE(f.state.hasLivingHuman());

    // A turn-based player turn of a human empire counts, alive or not.
    f.state.player_turn.empire = EmpireId{1};
    f.state.player_turn.started = 1;
    EXPECT_TRUE(f.state.hasLivingHuman());
    // In simultaneous play the running player turn does not count, and the dead human alone is not
    // enough.
    f.state.options.simultaneous = true;
    EXPECT_FALSE(f.state.hasLivingHuman());
    f.state.options.simultaneous = false;
    f.state.empires[1].alive = 1;
    // Empire 1 is human and alive again, but the running turn belongs to a computer empire, and
    // while a player turn runs that empire alone decides.
    f.state.player_turn.empire = EmpireId{0};
    EXPECT_FALSE(f.state.hasLivingHuman());
}

TEST(GameState, HasNothingLeft) {
    StateFixture f;
    EXPECT_TRUE(f.state.hasNothingLeft(EmpireId{0}));
    VehicleId const ship = f.vehicle(at(0), 0);
    EXPECT_FALSE(f.state.hasNothingLeft(EmpireId{0}));
    // The vehicle is still in the list, but a count of 0 means it no longer counts as something
    // left.
    f.get(ship).count = 0;
    EXPECT_TRUE(f.state.hasNothingLeft(EmpireId{0}));
    // The object is added to give colonies an entry 0 that the colony can be put into.
    f.state.addObject(Object{}, SystemId{0});
    Colony colony;
    colony.owner = EmpireId{0};
    f.state.colonies[0] = colony;
    EXPECT_FALSE(f.state.hasNothingLeft(EmpireId{0}));
    EXPECT_TRUE(f.state.hasNothingLeft(EmpireId{1}));
}

TEST(GameState, VehiclesAtExactlyThatPlace) {
    StateFixture f;
    VehicleId const a = f.vehicle(at(0, 1, 1));
    f.vehicle(at(0, 1, 2));
    VehicleId const c = f.vehicle(at(0, 1, 1), 1, 0);
    // Neither owner nor count is looked at: c belongs to empire 1 and has a count of 0 but is
    // returned. Callers that want living vehicles must filter.
    EXPECT_EQ(f.state.vehiclesAt(at(0, 1, 1)), (std::vector<VehicleId>{a, c}));
    EXPECT_TRUE(f.state.vehiclesAt(at(1, 1, 1)).empty());
}

TEST(GameState, ClearTurnListsEmptiesOnlyThePerTurnParts) {
    StateFixture f;
    for (Empire& empire : f.state.empires) {
        empire.ai_memory.systems_to_leave = {1};
        empire.ai_memory.systems_to_attack = {2};
        // Set so that clearing too much would show: the attack targets and the anger below have to
        // last beyond the turn.
        empire.ai_memory.attack_targets = {SystemId{0}};
        for (Relation& relation : empire.relations) {
            relation.war_list = 3;
            relation.peace_list = 1;
            relation.anger = 70;
        }
    }
    f.state.clearTurnLists();
    for (Empire const& empire : f.state.empires) {
        EXPECT_TRUE(empire.ai_memory.systems_to_leave.empty());
        EXPECT_TRUE(empire.ai_memory.systems_to_attack.empty());
        EXPECT_EQ(empire.ai_memory.attack_targets.size(), 1U);
        for (Relation const& relation : empire.relations) {
            EXPECT_EQ(relation.war_list, 0);
            EXPECT_EQ(relation.peace_list, 0);
            EXPECT_EQ(relation.anger, 70);
        }
    }
}

}  // namespace
}  // namespace vastrel::game
