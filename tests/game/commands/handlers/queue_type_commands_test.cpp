/*
 * Checks switching a queued facility to another of its family, and replacing an empire's list of
 * queue types. The first group works on a colony queue prepared by ReplaceFixture, whose three
 * items the tests address by index. The second group sends a whole list at once, so a single bad
 * entry must leave the old list as it was. Many cases are tables of a command and its refusal, and
 * they also fix which check answers first.
 */
#include "colony_design_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::changedRules;
using testing::colonyTarget;
using testing::ColonyDesignFixture;
using testing::facilityItem;
using testing::upgradeItem;
using testing::vehicleItem;
using testing::vehicleTarget;

// All bits set: an index that no item or facility can have.
constexpr std::uint32_t kNone = 0xFFFFFFFFU;

// --- QueueReplaceFacility ---

struct ReplaceFixture : ColonyDesignFixture {
    // Queue items store the facility as a signed number while the command carries it unsigned,
    // hence the casts here and in the tests. Both are looked up before the constructor body, which
    // uses boreI.
    std::uint32_t boreI = static_cast<std::uint32_t>(facility("Mineral Bore I"));
    std::uint32_t boreII = static_cast<std::uint32_t>(facility("Mineral Bore II"));

    ReplaceFixture() {
        QueueItem queued = facilityItem(static_cast<std::int32_t>(boreI), 3);
        // The amounts differ from zero and from one another, so losing or mixing up the payment
        // during a switch would be noticed.
        queued.spent = Resources{40, 5, 1};
        // Index 0 is a vehicle, 1 the facility that can be switched and 2 an upgrade. The tests
        // below depend on this order.
        queueOf(home).items = {vehicleItem(skiff), queued, upgradeItem(static_cast<std::int32_t>(boreI))};
        // Material Sciences 3: the second bore is known, the third is not.
        empire().research.tech_levels[static_cast<std::size_t>(area("Material Sciences"))] = 3;
    }
};

TEST(QueueReplaceFacility, SwitchesTheFacilityAndKeepsCountAndPayment) {
    ReplaceFixture f;
    f.expectDone(cmd::QueueReplaceFacility{colonyTarget(f.home), 1, f.boreII});
    QueueItem const& item = f.queueOf(f.home).items[1];
    EXPECT_EQ(item.facility, static_cast<std::int32_t>(f.boreII));
    // The 3 pieces and the payment of 40, 5 and 1 carry over; the switch changes which facility is
    // built and does not start the item anew.
    EXPECT_EQ(item.count, 3);
    EXPECT_EQ(item.spent, (Resources{40, 5, 1}));
    // And back again.
    f.expectDone(cmd::QueueReplaceFacility{colonyTarget(f.home), 1, f.boreI});
    EXPECT_EQ(f.queueOf(f.home).items[1].facility, static_cast<std::int32_t>(f.boreI));
}

TEST(QueueReplaceFacility, RefusesInTheOrderOfItsChecks) {
    ReplaceFixture f;
    // Known to the empire but of another family, so it gets past the research check and reaches
    // the family check.
    auto const hydroponics = static_cast<std::uint32_t>(f.facility("Hydroponic Garden I"));
    // Of the right family but beyond level 3 in Material Sciences, so it is stopped by the
    // research check.
    auto const boreIII = static_cast<std::uint32_t>(f.facility("Mineral Bore III"));
    struct Case {
        cmd::QueueReplaceFacility command;
        char const* refusal;
    };
    // The second target names both the colony and a ship, and naming a vehicle is enough to be
    // refused even though the colony could build. Items 0 and 2 exist but are a vehicle and an
    // upgrade. The facility number is looked up before research, and research before family.
    Case const cases[] = {
        {{vehicleTarget(f.yardShip), 0, f.boreII}, "Only planets build facilities"},
        {{QueueTarget{f.home, f.yardShip}, 1, f.boreII}, "Only planets build facilities"},
        {{colonyTarget(f.foreign), 1, f.boreII}, "No such queue"},
        {{colonyTarget(f.barren), 1, f.boreII}, "No such queue"},
        {{colonyTarget(f.home), 3, f.boreII}, "No such item"},
        {{colonyTarget(f.home), kNone, f.boreII}, "No such item"},
        {{colonyTarget(f.home), 0, f.boreII}, "Only a queued facility can be switched"},
        {{colonyTarget(f.home), 2, f.boreII}, "Only a queued facility can be switched"},
        {{colonyTarget(f.home), 1, 9999}, "Unknown facility"},
        {{colonyTarget(f.home), 1, kNone}, "Unknown facility"},
        {{colonyTarget(f.home), 1, boreIII}, "Facility not yet researched"},
        {{colonyTarget(f.home), 1, hydroponics}, "Not a facility of the same family"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        f.expectRefused(c.command, c.refusal);
    }
}

TEST(QueueReplaceFacility, FacilitiesOfNoFamilyAreNeverSwitched) {
    ReplaceFixture f;
    std::uint32_t const boreI = f.boreI;
    std::uint32_t const boreII = f.boreII;
    // Both bores get family 0, so their families are equal. The switch must still be refused,
    // which shows that 0 means no family and is not a family they share.
    auto const rules = changedRules([&](ruleset::Ruleset& set) {
        set.facilities[boreI].family = 0;
        set.facilities[boreII].family = 0;
    });
    // expectRefused() is not used because the command has to run under the changed rules, so the
    // state is compared by hand.
    GameState const before = f.state;
    EXPECT_EQ(f.applyWith(*rules, cmd::QueueReplaceFacility{colonyTarget(f.home), 1, boreII}),
              CommandResult::refused("Not a facility of the same family"));
    EXPECT_EQ(f.state, before);
}

// --- SetQueueTypes ---

QueueType typeOf(std::string name, std::vector<QueueItem> items) {
    return QueueType{std::move(name), std::move(items)};
}

TEST(SetQueueTypes, ReplacesTheListWithNothingPaidIn) {
    ColonyDesignFixture f;
    f.empire().queue_types = {typeOf("Old", {})};
    // An item with payment in it, to show that the stored list does not keep what the sender
    // filled in.
    QueueItem paid = facilityItem(f.facility("Mineral Bore I"), 2);
    paid.spent = Resources{100, 200, 300};
    // Designs of other empires may be named.
    std::vector<QueueType> const given = {typeOf("Mining", {paid, upgradeItem(f.facility("Starport"))}),
                                          typeOf("Fleet", {vehicleItem(f.foreignDesign, 65535), vehicleItem(f.skiff)})};
    // The count 65535 in this list is the highest accepted. It lies above the 10000 that a queued
    // item may have, so the two limits are separate.
    f.expectDone(cmd::SetQueueTypes{given});

    // The payment is the one difference expected; names, order, counts and the foreign design must
    // come back as sent.
    std::vector<QueueType> expected = given;
    expected[0].items[0].spent = Resources{};
    EXPECT_EQ(f.empire().queue_types, expected);

    // An empty list is valid and clears the queue types.
    f.expectDone(cmd::SetQueueTypes{{}});
    EXPECT_TRUE(f.empire().queue_types.empty());
}

TEST(SetQueueTypes, TakesTheLargestListsAndRefusesLarger) {
    ColonyDesignFixture f;
    // Each limit is met exactly: 255 types, 255 items in each and a name of 64 characters, all in
    // one command.
    QueueType const full = typeOf(std::string(64, 'q'), std::vector<QueueItem>(255, vehicleItem(f.skiff)));
    f.expectDone(cmd::SetQueueTypes{std::vector<QueueType>(255, full)});
    EXPECT_EQ(f.empire().queue_types.size(), 255U);

    // The types are empty, so their number alone causes the refusal.
    f.expectRefused(cmd::SetQueueTypes{std::vector<QueueType>(256, typeOf("T", {}))}, "At most 255 queue types");
    QueueType overfull = full;
    // One item more makes 256, while the name and the number of types stay within their limits.
    overfull.items.push_back(vehicleItem(f.skiff));
    f.expectRefused(cmd::SetQueueTypes{{overfull}}, "At most 255 items in a queue type");
}

TEST(SetQueueTypes, RefusesBadTypesAndChangesNothing) {
    ColonyDesignFixture f;
    // A list from before the command, which has to survive the refusals below.
    f.empire().queue_types = {typeOf("Kept", {vehicleItem(f.skiff)})};
    std::int32_t const bore = f.facility("Mineral Bore I");
    struct Case {
        QueueType type;
        char const* refusal;
    };
    // The cases sit just outside the limits: 65 characters in a name, counts of 0 and 65536, and a
    // design index equal to the number of designs, one past the last. The item of kind 3 names a
    // real design and a real facility, so its kind is what is wrong.
    Case const cases[] = {
        {typeOf(std::string(65, 'q'), {}), "Queue type name too long"},
        {typeOf("T", {vehicleItem(f.skiff, 0)}), "Invalid count in a queue type"},
        {typeOf("T", {facilityItem(bore, 65536)}), "Invalid count in a queue type"},
        {typeOf("T", {facilityItem(bore, -1)}), "Invalid count in a queue type"},
        {typeOf("T", {vehicleItem(-1)}), "Unknown item in a queue type"},
        {typeOf("T", {vehicleItem(static_cast<std::int32_t>(f.state.designs.size()))}), "Unknown item in a queue type"},
        {typeOf("T", {facilityItem(-1)}), "Unknown item in a queue type"},
        {typeOf("T", {facilityItem(9999)}), "Unknown item in a queue type"},
        {typeOf("T", {upgradeItem(9999)}), "Unknown item in a queue type"},
        {typeOf("T", {QueueItem{3, f.skiff, bore, 1, {}}}), "Unknown item in a queue type"},
        // The count is looked at before the item.
        {typeOf("T", {vehicleItem(-1, 0)}), "Invalid count in a queue type"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        // A valid type comes first in the list. If entries were stored as they were checked, it
        // would replace the old list before the bad one was reached, and the state comparison
        // would fail.
        f.expectRefused(cmd::SetQueueTypes{{typeOf("Fine", {vehicleItem(f.skiff)}), c.type}}, c.refusal);
    }
}

}  // namespace
}  // namespace vastrel::game
