// Picture names of designs, unique design and vehicle names, and the small
// queries of the design record.

#include "game/queries/design_stats.h"
#include "game/queries/query_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

using querytest::Fleetyard;

// nullopt means accepted. An empty name is fine, 64 characters is the longest allowed, and spaces
// and dots may stand inside a name. The last name holds UTF-8 bytes above 0x7F, which are negative
// where char is signed, so the control character check must not mistake them for small values.
TEST(DesignPictureName, AcceptedNames) {
    for (std::string const& name : {std::string{}, std::string{"Frigate"}, std::string{"my ship.v2"},
                                   std::string(64, 'x'), std::string{"Ke\xC3\xB0ja"}}) {
        EXPECT_EQ(checkDesignPictureName(name), std::nullopt) << name;
    }
}

// Three messages cover the refusals. Length has its own; a name of only dots or with a space at
// either end is no base name; path separators, the characters Windows reserves and control
// characters, DEL included, give the message about folders.
TEST(DesignPictureName, RefusedNames) {
    std::string const tooLong = "A design's picture name has at most 64 characters";
    std::string const notBase = "A design's picture is named by a picture's base name";
    std::string const folders = "A design's picture is named by a picture's base name, without folders";
    // The name with a NUL inside is built with its length, 8. Built from the literal alone it
    // would end at "Frig", which is an acceptable name.
    std::vector<std::pair<std::string, std::string>> const cases = {
        {std::string(65, 'x'), tooLong},
        {".", notBase},
        {"..", notBase},
        {" Frigate", notBase},
        {"Frigate ", notBase},
        {"ships/Frigate", folders},
        {"ships\\Frigate", folders},
        {"C:Frigate", folders},
        {"Frig*", folders},
        {"Frig?", folders},
        {"\"Frigate\"", folders},
        {"<Frigate>", folders},
        {"Frig|ate", folders},
        {"Frig\tate", folders},
        {std::string("Frig\0ate", 8), folders},
        {"Frig\x7F", folders},
    };
    for (auto const& [name, message] : cases) EXPECT_EQ(checkDesignPictureName(name), message) << name;
}

class DesignNames : public ::testing::Test {
protected:
    DesignNames() : yard(2) {}

    // Returns the new design's number, which the tests use as an index into state.designs and pass
    // on to vehicle().
    std::int32_t design(std::string name, std::int32_t owner = 0) {
        Design design;
        design.owner = EmpireId{owner};
        design.name = std::move(name);
        return yard.state.addDesign(std::move(design));
    }

    // The name is set before the vehicle is added, replacing whatever name the fixture gave it.
    void vehicle(std::int32_t design, std::string name) {
        Vehicle vehicle = yard.vehicle(design);
        vehicle.name = std::move(name);
        yard.state.addVehicle(std::move(vehicle));
    }

    Fleetyard yard;
};

// Names are compared exactly: a different case or a trailing space makes another name. The owner
// does not matter, so empires cannot share a name.
TEST_F(DesignNames, NamesUsedByAnyEmpire) {
    design("Scout", 0);
    design("Lancer", 1);
    EXPECT_TRUE(yard.state.designNameUsed("Scout"));
    EXPECT_TRUE(yard.state.designNameUsed("Lancer"));
    EXPECT_FALSE(yard.state.designNameUsed("scout"));
    EXPECT_FALSE(yard.state.designNameUsed("Scout "));
    // A deleted design has left its owner's list and frees its name.
    std::int32_t const old = design("Relic", 1);
    // Only the owner's list loses the number; the design record stays in the state. The check must
    // therefore go by the empires' lists and not by all records.
    std::erase(yard.state.empires[1].designs, old);
    EXPECT_FALSE(yard.state.designNameUsed("Relic"));
}

// The plain name is tried first and numbering starts at II. A numeral taken by another empire is
// skipped too, and an empty name is treated as "Design".
TEST_F(DesignNames, UniqueDesignNamesTakeRomanNumerals) {
    EXPECT_EQ(yard.state.uniqueDesignName(""), "Design");
    EXPECT_EQ(yard.state.uniqueDesignName("Scout"), "Scout");
    design("Scout");
    EXPECT_EQ(yard.state.uniqueDesignName("Scout"), "Scout II");
    design("Scout II", 1);
    EXPECT_EQ(yard.state.uniqueDesignName("Scout"), "Scout III");
    design("Design");
    EXPECT_EQ(yard.state.uniqueDesignName(""), "Design II");
    // Each pass asks for a name and takes it at once, so the seven passes use up III to IX and
    // leave X as the next free one.
    for (std::int32_t i = 3; i <= 9; ++i) design(yard.state.uniqueDesignName("Scout"));
    EXPECT_EQ(yard.state.uniqueDesignName("Scout"), "Scout X");
}

// The number after the highest is used, so gaps are not filled: 3 and 10 lead to 11. "Renamed" has
// no number, the 12 at the start of "12x4" does not count, and the other design's 20 is left out.
TEST_F(DesignNames, NewVehicleNamesCountOnFromTheDesignsHighestNumber) {
    std::int32_t const scout = design("Scout");
    std::int32_t const other = design("Other");
    EXPECT_EQ(yard.state.newVehicleName(yard.state.designs[scout]), "Scout 0001");
    vehicle(scout, "Scout 0003");
    vehicle(scout, "Scout 0010");
    vehicle(scout, "Renamed");
    vehicle(scout, "12x4");
    vehicle(other, "Scout 0020");
    EXPECT_EQ(yard.state.newVehicleName(yard.state.designs[scout]), "Scout 0011");
    // A name of digits alone does count. 9999 + 1 shows that four digits is the least width, not a
    // limit.
    vehicle(scout, "9999");
    EXPECT_EQ(yard.state.newVehicleName(yard.state.designs[scout]), "Scout 10000");
}

TEST_F(DesignNames, DesignsInQueues) {
    std::int32_t const queued = design("Queued");
    std::int32_t const idle = design("Idle");
    Object planet;
    ObjectId const where = yard.state.addObject(planet, SystemId{0});
    Colony colony;
    colony.owner = EmpireId{0};
    // A facility item whose facility number equals the design's number. The two numberings are
    // unrelated, so designQueued has to look at the item's kind before comparing.
    colony.queue.items.push_back(QueueItem{kQueueItemFacility, -1, queued, 1, {}});
    yard.state.colonies[static_cast<std::size_t>(where.value)] = colony;
    EXPECT_FALSE(yard.state.designQueued(EmpireId{0}, queued));

    yard.state.colonies[static_cast<std::size_t>(where.value)]->queue.items.push_back(
        QueueItem{kQueueItemVehicle, queued, -1, 1, {}});
    EXPECT_TRUE(yard.state.designQueued(EmpireId{0}, queued));
    EXPECT_FALSE(yard.state.designQueued(EmpireId{1}, queued));
    EXPECT_FALSE(yard.state.designQueued(EmpireId{0}, idle));

    Vehicle yardShip = yard.vehicle(queued);
    yardShip.queue.items.push_back(QueueItem{kQueueItemVehicle, idle, -1, 1, {}});
    // A vehicle record with a count of 0 stands for no vehicles, so its queue must not hold the
    // design back.
    yardShip.count = 0;
    VehicleId const id = yard.state.addVehicle(yardShip).id;
    EXPECT_FALSE(yard.state.designQueued(EmpireId{0}, idle));
    // The count is changed through findVehicle because yardShip is only the local copy. Nothing
    // else changes, so the count alone decides the answer.
    yard.state.findVehicle(id)->count = 1;
    EXPECT_TRUE(yard.state.designQueued(EmpireId{0}, idle));
}

// resetCounts clears the tallies but leaves ever_built at 1. The design is a prototype again after
// it, so isPrototype does not go by ever_built. A retrofit alone, with none built, also ends
// prototype status.
TEST(DesignRecord, CountsAndPrototypes) {
    Design design;
    EXPECT_TRUE(design.isPrototype());
    design.built = 3;
    design.lost = 1;
    design.scrapped = 2;
    design.enemy_tonnage_destroyed = 900;
    design.ever_built = 1;
    EXPECT_FALSE(design.isPrototype());
    design.resetCounts();
    EXPECT_EQ(design.built, 0);
    EXPECT_EQ(design.lost, 0);
    EXPECT_EQ(design.scrapped, 0);
    EXPECT_EQ(design.enemy_tonnage_destroyed, 0);
    EXPECT_EQ(design.ever_built, 1);
    EXPECT_TRUE(design.isPrototype());
    design.retrofitted = 1;
    EXPECT_FALSE(design.isPrototype());
}

}  // namespace
}  // namespace vastrel::game
