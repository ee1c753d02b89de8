/*
 * Checks the slot numbers that vehicles and objects draw from one common range: which one is free
 * next, and in what order the holders are listed. The tests build a fresh state, in which new
 * objects and vehicles get the next free slot, and then often overwrite slots by hand to make
 * gaps, duplicates and negative numbers. Free slots count up from 0, while the listings sort by
 * slot and settle ties by kind and then by id.
 */
#include "game/model/game_state.h"

#include "state_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

// Vehicles with the given slots, set by hand as a loaded state would hold them.
void vehiclesWithSlots(StateFixture& f, std::initializer_list<std::int32_t> slots) {
    for (std::int32_t const slot : slots) {
        f.get(f.vehicle(at(0))).slot = slot;
    }
}

TEST(FreeSlot, SmallestUnusedSlot) {
    struct Case {
        std::initializer_list<std::int32_t> slots;
        std::int32_t free;
    };
    // The answer is the first gap, not one past the highest slot: {0, 1, 1, 3} gives 2, and the
    // largest 32-bit value does not push it up. A duplicate counts once and a negative slot takes
    // no place.
    Case const cases[] = {
        {{}, 0},
        {{0, 1, 1, 3}, 2},
        {{1, 2}, 0},
        {{3, 0, 2, 1}, 4},
        {{-4, 0}, 1},
        {{0, 1, 1000, 2147483647}, 2},
    };
    for (Case const& c : cases) {
        StateFixture f;
        vehiclesWithSlots(f, c.slots);
        EXPECT_EQ(f.state.freeSlot(), c.free);
    }
}

TEST(FreeSlot, CountsListedObjectsOnly) {
    StateFixture f;
    f.state.addObject(Object{}, SystemId{0});  // slot 0
    f.state.addObject(Object{}, SystemId{1});  // slot 1
    EXPECT_EQ(f.state.freeSlot(), 2);
    // Emptying system 1's list is enough to give slot 1 back, while slot 0, listed in system 0,
    // stays taken.
    f.state.galaxy.systems.edit()[1].objects.clear();
    EXPECT_EQ(f.state.freeSlot(), 1);
}

TEST(SlotTable, BySlotWithObjectsFirstAtATie) {
    StateFixture f;
    f.state.addObject(Object{}, SystemId{1});  // object 0, slot 0
    f.state.addObject(Object{}, SystemId{0});  // object 1, slot 1
    VehicleId const low = f.vehicle(at(0));    // slot 2
    VehicleId const clash = f.vehicle(at(0));  // slot 3, then moved onto the object's
    f.get(clash).slot = 1;
    f.get(low).slot = 7;

    std::vector<SlotEntry> const expected = {
        {ObjectId{0}, VehicleId::none(), 0},
        {ObjectId{1}, VehicleId::none(), 1},
        {ObjectId::none(), clash, 1},
        {ObjectId::none(), low, 7},
    };
    EXPECT_EQ(f.state.slotTable(), expected);
}

// The table comes out the same whether the records are listed in slot order
// already or not: slots taken as unsigned, objects before vehicles at a tie.
TEST(SlotTable, SameOrderWhateverTheListing) {
    struct Case {
        std::initializer_list<std::int32_t> slots;  // of vehicles 0, 1, ... in list order
        std::initializer_list<std::size_t> expected;  // vehicle numbers in table order
    };
    // Taken as unsigned, -1 is 4294967295, so {-1, 2, 5} puts vehicle 0 last. Equal slots keep the
    // order of the ids: {5, 3, 5, 3, 4} gives 1, 3, 4, 0, 2.
    Case const cases[] = {
        {{}, {}},
        {{2, 3, 4}, {0, 1, 2}},
        {{4, 3, 2}, {2, 1, 0}},
        {{2, 2, 3}, {0, 1, 2}},
        {{3, 2, 2}, {1, 2, 0}},
        {{-1, 2, 5}, {1, 2, 0}},
        {{2, 5, -1}, {0, 1, 2}},
        {{1, 0, 2}, {1, 0, 2}},
        {{1000, 2, 2}, {1, 2, 0}},
        {{5, 3, 5, 3, 4}, {1, 3, 4, 0, 2}},
    };
    for (Case const& c : cases) {
        StateFixture f;
        f.state.addObject(Object{}, SystemId{0});  // object 0, slot 0
        f.state.addObject(Object{}, SystemId{1});  // object 1, slot 1
        std::vector<VehicleId> ids;
        for (std::int32_t const slot : c.slots) {
            ids.push_back(f.vehicle(at(0)));
            f.get(ids.back()).slot = slot;
        }
        std::vector<SlotEntry> expected = {{ObjectId{0}, VehicleId::none(), 0}};
        bool objectOneListed = false;
        for (std::size_t const number : c.expected) {
            std::int32_t const slot = f.get(ids[number]).slot;
            // Object 1 belongs in front of the first vehicle whose slot is 1 or more. For {1, 0,
            // 2}, vehicle 1 with slot 0 still comes before it and vehicle 0 with slot 1 after it.
            if (!objectOneListed && static_cast<std::uint32_t>(slot) >= 1U) {
                expected.push_back({ObjectId{1}, VehicleId::none(), 1});
                objectOneListed = true;
            }
            expected.push_back({ObjectId::none(), ids[number], slot});
        }
        // With no vehicles the loop has had no chance to place object 1.
        if (!objectOneListed) expected.push_back({ObjectId{1}, VehicleId::none(), 1});
        EXPECT_EQ(f.state.slotTable(), expected);
    }
}

TEST(VehiclesBySlot, SlotThenId) {
    StateFixture f;
    VehicleId const first = f.vehicle(at(0));
    VehicleId const second = f.vehicle(at(0));
    VehicleId const third = f.vehicle(at(0));
    f.get(first).slot = 7;
    f.get(second).slot = 3;
    f.get(third).slot = 3;
    EXPECT_EQ(f.state.vehiclesBySlot(), (std::vector<VehicleId>{second, third, first}));
}

}  // namespace
}  // namespace vastrel::game
