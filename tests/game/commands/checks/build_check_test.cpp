/*
 * Checks which build orders are refused, and with which exact text, for vehicles, facilities and
 * upgrades. Each test sets up its own QueueFixture, changes colonies, ships, queues, research or
 * rules as needed and then asks about a builder and an item, in a table through expectCases() or
 * one by one. An order that breaks two rules gets one text, so several tests break two at once to
 * pin down which rule is looked at first. That order differs by kind: a facility item is looked up
 * before its builder, an upgrade after it.
 */
#include "../handlers/queue_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::colonyTarget;
using testing::facilityItem;
using testing::QueueFixture;
using testing::upgradeItem;
using testing::vehicleItem;
using testing::vehicleTarget;

// The refusal is compared letter for letter, so a message reworded in the rules has to be changed
// here as well.
struct BuildCase {
    std::string name;
    QueueTarget target;
    QueueItem item;
    std::string refusal;  // empty: allowed
};

// The rows share one fixture and see all the preparation done before the call. The trace adds the
// row's name to a failure, since many rows expect the same text.
void expectCases(QueueFixture const& f, std::vector<BuildCase> const& cases) {
    for (BuildCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.check(c.target, c.item), c.refusal);
    }
}

TEST(BuildCheck, TheBuilderMustBeOursAndAbleToBuild) {
    QueueFixture f;
    VehicleId const mothballed = f.ship(0, f.yardDesign);
    // A mothballed ship still has the yard in its design but counts as having none.
    f.get(mothballed).status = kVehicleMothballed;
    VehicleId const cloaked = f.ship(0, f.yardDesign);
    f.get(cloaked).status = kVehicleCloaked;
    VehicleId const cloakedWithoutYard = f.ship(0, f.skiff);
    // Breaks two rules at once, so the answer shows that the yard is looked at before the cloak.
    f.get(cloakedWithoutYard).status = kVehicleCloaked;
    // An item that is allowed at home, so in the rows that use it the builder alone can be the
    // reason for a refusal.
    QueueItem const ship = vehicleItem(f.skiff);

    expectCases(f, {
        {"own colony", colonyTarget(f.home), ship, ""},
        {"own yard ship", vehicleTarget(f.yardShip), ship, ""},
        {"foreign colony", colonyTarget(f.foreign), ship, "Not your planet"},
        {"planet without a colony", colonyTarget(f.barren), ship, "Not your planet"},
        {"no planet", colonyTarget(ObjectId::none()), ship, "Not your planet"},
        {"planet beyond the galaxy", colonyTarget(ObjectId{1000}), ship, "Not your planet"},
        {"negative planet", colonyTarget(ObjectId{-7}), ship, "Not your planet"},
        {"foreign yard ship", vehicleTarget(f.foreignYardShip), ship, "Not your vehicle"},
        {"unknown vehicle", vehicleTarget(VehicleId{999}), ship, "Not your vehicle"},
        {"ship without a yard", vehicleTarget(f.plainShip), ship, "This vehicle has no space yard"},
        {"mothballed yard ship", vehicleTarget(mothballed), ship, "This vehicle has no space yard"},
        {"cloaked yard ship", vehicleTarget(cloaked), ship, "A cloaked ship cannot build"},
        {"cloaked ship without a yard", vehicleTarget(cloakedWithoutYard), ship, "This vehicle has no space yard"},
        // The builder is looked at before the item.
        {"unknown kind at a foreign colony", colonyTarget(f.foreign), QueueItem{7, -1, -1, 1, {}}, "Not your planet"},
        {"unknown kind", colonyTarget(f.home), QueueItem{3, -1, -1, 1, {}}, "Unknown item"},
        {"unknown kind 255", colonyTarget(f.home), QueueItem{255, -1, -1, 1, {}}, "Unknown item"},
    });
}

TEST(BuildCheck, AnEmpireTheStateLacksBuildsNothing) {
    QueueFixture f;
    // A colony that names no owner must not pass for one of empire "none".
    Colony ownerless;
    ownerless.planet = f.barren;
    f.state.colonies[static_cast<std::size_t>(f.barren.value)] = ownerless;
    // The -1 could be taken for the owner of the ownerless colony, while 2 and 100 could be used
    // as an index past the empires.
    for (std::int32_t const empire : {-1, 2, 100}) {
        SCOPED_TRACE(empire);
        EXPECT_EQ(f.check(colonyTarget(f.barren), vehicleItem(f.skiff), empire), "Unknown empire");
        // The home colony has an owner, and still it is the empire that is refused and not the
        // planet: the empire is looked at first.
        EXPECT_EQ(f.check(colonyTarget(f.home), vehicleItem(f.skiff), empire), "Unknown empire");
    }
}

TEST(BuildCheck, VehicleItemsNeedOurOwnBuildableDesign) {
    QueueFixture f;
    // The count is the first index past the end, the value that a bounds check off by one would
    // let through.
    std::int32_t const designs = static_cast<std::int32_t>(f.state.designs.size());
    expectCases(f, {
        {"buildable", colonyTarget(f.home), vehicleItem(f.skiff), ""},
        {"no design", colonyTarget(f.home), vehicleItem(-1), "There is no such vehicle design"},
        {"negative design", colonyTarget(f.home), vehicleItem(-42), "There is no such vehicle design"},
        {"one past the designs", colonyTarget(f.home), vehicleItem(designs), "There is no such vehicle design"},
        {"foreign design", colonyTarget(f.home), vehicleItem(f.foreignDesign),
         "We do not own the design of the Visitor"},
        {"beyond technology", colonyTarget(f.home), vehicleItem(f.dreadnought),
         "The Titan design is beyond our current technology to build"},
        {"from a yard ship", vehicleTarget(f.yardShip), vehicleItem(f.dreadnought),
         "The Titan design is beyond our current technology to build"},
    });
}

// Technology is judged for the single facility and not for its family: "Mineral Bore I" is within
// reach and "Mineral Bore II" is not. A facility that needs no technology passes as well.
TEST(BuildCheck, FacilityItemsAreForPlanetsWithinTheirTechnology) {
    QueueFixture f;
    std::int32_t const facilities = static_cast<std::int32_t>(f.rules.facilities.size());
    expectCases(f, {
        {"known facility", colonyTarget(f.home), facilityItem(f.facility("Mineral Bore I")), ""},
        {"no tech needed", colonyTarget(f.home), facilityItem(f.facility("Ancestral Spire")), ""},
        {"beyond technology", colonyTarget(f.home), facilityItem(f.facility("Mineral Bore II")),
         "The Mineral Bore II is beyond our current technology"},
        {"no facility", colonyTarget(f.home), facilityItem(-1), "There is no such facility"},
        {"one past the facilities", colonyTarget(f.home), facilityItem(facilities), "There is no such facility"},
        // The facility is looked up before the builder.
        {"unknown facility from a ship", vehicleTarget(f.yardShip), facilityItem(facilities),
         "There is no such facility"},
        {"from a yard ship", vehicleTarget(f.yardShip), facilityItem(f.facility("Mineral Bore I")),
         "Only planets build facilities"},
    });
}

TEST(BuildCheck, FacilitiesAndQueuedFacilitiesMustLeaveRoom) {
    QueueFixture f;
    std::int32_t const bore = f.facility("Mineral Bore I");
    Colony& tiny = f.colony(f.tiny);
    QueueItem const another = facilityItem(f.facility("Research Campus I"));

    tiny.facilities = {bore, bore};
    // Two facilities stand and one is queued, which makes three. The 50 ships take no slot, and
    // neither does the upgrade, which works on a facility already counted.
    tiny.queue.items = {facilityItem(bore, 1), vehicleItem(f.skiff, 50), upgradeItem(bore)};
    EXPECT_EQ(f.check(colonyTarget(f.tiny), another), "") << "three of four slots taken";

    tiny.queue.items.push_back(facilityItem(bore, 0));  // a count below 1 still takes a slot
    EXPECT_EQ(f.check(colonyTarget(f.tiny), another), "There is room for only 4 facilities on this planet");

    tiny.facilities.clear();
    // The count inside an item matters, not the number of items: one item of 4 fills the empty
    // planet.
    tiny.queue.items = {facilityItem(bore, 4)};
    EXPECT_EQ(f.check(colonyTarget(f.tiny), another), "There is room for only 4 facilities on this planet");
}

TEST(BuildCheck, ASinglePlanetSlotIsOneFacility) {
    ruleset::Ruleset data = testing::sampleRuleset();
    for (PlanetSize& size : data.planetSizes) size.maxFacilities = 1;
    Rules const oneSlot(std::move(data), {});
    QueueFixture f;
    f.colony(f.home).facilities = {f.facility("Mineral Bore I")};
    // Asked of oneSlot directly, since the lowered limit is in those rules and not in the fixture.
    // A limit of 1 also needs the singular "facility" in the text.
    EXPECT_EQ(oneSlot.checkBuild(f.state, EmpireId{0}, colonyTarget(f.home), facilityItem(f.facility("Mineral Bore I"))),
              "There is room for only 1 facility on this planet");
}

TEST(BuildCheck, APlanetHasOneSpaceYard) {
    QueueFixture f;
    std::int32_t const yard = f.facility("Orbital Yard Platform");
    QueueItem const second = facilityItem(yard);
    EXPECT_EQ(f.check(colonyTarget(f.home), second), "");

    f.colony(f.home).facilities = {yard};
    EXPECT_EQ(f.check(colonyTarget(f.home), second), "A planet can have only one space yard");

    f.colony(f.home).facilities.clear();
    // A queued yard counts like a standing one; otherwise a second could be ordered before the
    // first was finished.
    f.queueOf(f.home).items = {facilityItem(yard)};
    EXPECT_EQ(f.check(colonyTarget(f.home), second), "A planet can have only one space yard");
    // Other facilities still fit beside a yard.
    EXPECT_EQ(f.check(colonyTarget(f.home), facilityItem(f.facility("Mineral Bore I"))), "");
}

TEST(BuildCheck, RoomIsCheckedBeforeTheYardAndTheYardBeforeTechnology) {
    QueueFixture f;
    std::int32_t const yard = f.facility("Orbital Yard Platform");
    Colony& tiny = f.colony(f.tiny);
    // Four yards fill the four slots and break the one-yard rule too, so the text about room shows
    // which comes first.
    tiny.facilities = {yard, yard, yard, yard};
    EXPECT_EQ(f.check(colonyTarget(f.tiny), facilityItem(yard)), "There is room for only 4 facilities on this planet");

    // Takes the empire's levels away, yet the answer must still be the one-yard rule and not a
    // text about technology.
    f.state.empires[0].research.tech_levels.clear();
    f.colony(f.home).facilities = {yard};
    EXPECT_EQ(f.check(colonyTarget(f.home), facilityItem(yard)), "A planet can have only one space yard");
}

TEST(BuildCheck, UpgradesNeedSomethingOlderOfTheFamilyAndTheTechnology) {
    QueueFixture f;
    std::int32_t const boreI = f.facility("Mineral Bore I");
    std::int32_t const boreII = f.facility("Mineral Bore II");
    std::int32_t const gardenII = f.facility("Hydroponic Garden II");
    std::int32_t const facilities = static_cast<std::int32_t>(f.rules.facilities.size());
    // Brings "Mineral Bore II" within reach, so that the row with nothing of its family is not
    // answered by technology. The garden stays beyond it.
    f.state.empires[0].research.tech_levels[static_cast<std::size_t>(f.area("Material Sciences"))] = 3;
    f.colony(f.home).facilities = {boreI};
    // A facility of another family, so the bore upgrade is refused on a planet that is not simply
    // empty.
    f.colony(f.tiny).facilities = {f.facility("Research Campus I")};

    expectCases(f, {
        {"older bore on the planet", colonyTarget(f.home), upgradeItem(boreII), ""},
        {"nothing of the family", colonyTarget(f.tiny), upgradeItem(boreII), "Nothing to upgrade here"},
        {"same level is not older", colonyTarget(f.home), upgradeItem(boreI), "Nothing to upgrade here"},
        {"beyond technology", colonyTarget(f.home), upgradeItem(gardenII),
         "The Hydroponic Garden II is beyond our current technology"},
        {"from a yard ship", vehicleTarget(f.yardShip), upgradeItem(boreII), "Only planets upgrade facilities"},
        // The builder is looked at before the facility.
        {"unknown facility from a ship", vehicleTarget(f.yardShip), upgradeItem(facilities),
         "Only planets upgrade facilities"},
        {"no facility", colonyTarget(f.home), upgradeItem(-1), "There is no such facility"},
        {"one past the facilities", colonyTarget(f.home), upgradeItem(facilities), "There is no such facility"},
    });
}

TEST(BuildCheck, AnUpgradeBeyondTechnologySaysSoEvenWithNothingToUpgrade) {
    QueueFixture f;
    // With nothing standing here both refusals would fit, and technology is the one reported.
    f.colony(f.tiny).facilities.clear();
    EXPECT_EQ(f.check(colonyTarget(f.tiny), upgradeItem(f.facility("Mineral Bore III"))),
              "The Mineral Bore III is beyond our current technology");
}

TEST(BuildCheck, AnUpgradeIsQueuedOnce) {
    QueueFixture f;
    std::int32_t const boreII = f.facility("Mineral Bore II");
    f.state.empires[0].research.tech_levels.clear();  // the queue is looked at before technology
    f.colony(f.home).facilities = {f.facility("Mineral Bore I")};
    // Neither entry is the same upgrade: one builds the second bore as a new facility, the other
    // upgrades to the third. The first check therefore gets past the queue and ends at technology.
    f.queueOf(f.home).items = {facilityItem(boreII), upgradeItem(f.facility("Mineral Bore III"))};
    EXPECT_EQ(f.check(colonyTarget(f.home), upgradeItem(boreII)), "The Mineral Bore II is beyond our current technology");
    // Now the very same upgrade is queued, and its text wins over the one about technology.
    f.queueOf(f.home).items.push_back(upgradeItem(boreII));
    EXPECT_EQ(f.check(colonyTarget(f.home), upgradeItem(boreII)), "That upgrade is already in the construction queue");
}

TEST(FacilityRequirements, AreMetByTheEmpiresLevels) {
    QueueFixture f;
    // Made with an empty list of levels, so a look-up by area must cope with a list shorter than
    // the area's index.
    Empire unresearched;
    Empire const& researched = f.state.empires[0];
    auto const spire = static_cast<std::uint32_t>(f.facility("Ancestral Spire"));
    auto const bore = static_cast<std::uint32_t>(f.facility("Mineral Bore I"));
    auto const past = static_cast<std::uint32_t>(f.rules.facilities.size());

    // No requirement: met by every empire, even one with no levels at all.
    EXPECT_TRUE(f.rules.meetsFacilityRequirements(unresearched, spire));
    // A level above 0 in an area beyond the empire's list is not met.
    EXPECT_FALSE(f.rules.meetsFacilityRequirements(unresearched, bore));
    EXPECT_TRUE(f.rules.meetsFacilityRequirements(researched, bore));
    EXPECT_FALSE(f.rules.meetsFacilityRequirements(researched, past));
    // The largest 32-bit index, which is also what -1 becomes when made unsigned. Like the one
    // just past the end, it has to give false.
    EXPECT_FALSE(f.rules.meetsFacilityRequirements(researched, 0xFFFFFFFFU));
}

}  // namespace
}  // namespace vastrel::game
