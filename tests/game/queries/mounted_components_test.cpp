// Mounts: which components and hulls they take, the figures of a mounted
// entry, and weapon damage and range with and without a mount.

#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/query_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>

namespace vastrel::game {
namespace {

using querytest::DataSet;
using querytest::hullOf;
using querytest::partOf;
using querytest::sampleRules;
using querytest::weaponOf;

// Builds a mount that limits only what its arguments name. An empty requirement takes weapons and
// non-weapons alike, and an empty family list sets no limit by family. Tests then change just the
// fields they are about and leave the rest at their defaults.
Mount mountOf(std::string requirement, std::vector<std::int32_t> families = {}) {
    Mount mount;
    mount.longName = "Mount";
    mount.weaponTypeRequirement = std::move(requirement);
    mount.families = std::move(families);
    return mount;
}

// One component put against one mount: the first two fields make the mount, the next two the
// component.
struct AcceptCase {
    char const* requirement;
    std::vector<std::int32_t> families;
    WeaponType weapon;
    std::int32_t family;
    bool accepted;
};

TEST(MountAcceptsComponent, ByWeaponTypeAndFamily) {
    // An empty requirement takes everything, "None" takes only non-weapons, and "Any" takes every
    // weapon tried but not a non-weapon. The text is read loosely, as "point-defense" matches
    // PointDefense. A family list is a second condition on top of the type: the last case matches
    // by type and is still refused, because family 21 is not in {20}.
    std::vector<AcceptCase> const cases = {
        {"", {}, WeaponType::None, 1, true},
        {"", {}, WeaponType::Seeking, 1, true},
        {"None", {}, WeaponType::None, 1, true},
        {"None", {}, WeaponType::DirectFire, 1, false},
        {" none ", {}, WeaponType::Warhead, 1, false},
        {"Seeking", {}, WeaponType::DirectFire, 1, false},
        {"Seeking", {}, WeaponType::Seeking, 1, true},
        {"Seeking", {}, WeaponType::None, 1, false},
        {"point-defense", {}, WeaponType::PointDefense, 1, true},
        {"Any", {}, WeaponType::Warhead, 1, true},
        {"Any", {}, WeaponType::None, 1, false},
        {"None", {13, 15}, WeaponType::None, 15, true},
        {"None", {13, 15}, WeaponType::None, 14, false},
        {"Direct Fire", {20}, WeaponType::DirectFire, 21, false},
    };
    for (AcceptCase const& c : cases) {
        DataSet data;
        // Even the WeaponType::None cases carry a damage table of {10}, so the answer has to come
        // from the weapon type and not from whether a table is there.
        Component component = weaponOf("Part", c.weapon, {10}, c.family);
        data.add(component);
        data.add(mountOf(c.requirement, c.families));
        EXPECT_EQ(data.rules()->mountAcceptsComponent(0, 0), c.accepted)
            << "requirement '" << c.requirement << "', weapon " << static_cast<int>(c.weapon) << ", family "
            << c.family;
    }
}

// The component number comes first and the mount number second. Either one out of range gives
// false and not an error, which lets callers ask without checking first.
TEST(MountAcceptsComponent, NumbersThatNameNoRecordAreRefused) {
    DataSet data;
    data.add(partOf("Part", {}));
    data.add(mountOf(""));
    auto const rules = data.rules();
    EXPECT_TRUE(rules->mountAcceptsComponent(0, 0));
    EXPECT_FALSE(rules->mountAcceptsComponent(0, 1));
    EXPECT_FALSE(rules->mountAcceptsComponent(1, 0));
    // The largest unsigned number is what -1 turns into when an entry's signed number is cast. A
    // bounds test that added one to it would wrap round to 0 and accept it.
    EXPECT_FALSE(rules->mountAcceptsComponent(0, std::numeric_limits<std::uint32_t>::max()));
}

TEST(MountFitsHullSize, BetweenMinimumAndMaximum) {
    struct Case {
        std::int32_t minimum, maximum, tonnage;
        bool fits;
    };
    // Both bounds are inclusive: 400 tons fits a minimum of 400 and a maximum of 400, while 401 is
    // over. A maximum of 0 or below means there is no upper bound, so {100, 0, 99999} and {0, -1,
    // 5000} both fit.
    std::vector<Case> const cases = {
        {0, 0, 100, true},   {400, 0, 250, false}, {400, 0, 400, true},   {0, 400, 400, true},
        {0, 400, 401, false}, {0, -1, 5000, true},  {100, 0, 99999, true},
    };
    for (Case const& c : cases) {
        DataSet data;
        data.add(hullOf(VehicleType::Ship, c.tonnage));
        Mount mount = mountOf("");
        mount.minimumHullSize = c.minimum;
        mount.maximumHullSize = c.maximum;
        data.add(mount);
        auto const rules = data.rules();
        EXPECT_EQ(rules->mountFitsHullSize(0, 0), c.fits) << c.minimum << ".." << c.maximum << " on " << c.tonnage;
        // Each set holds one hull and one mount, so the number 1 names no record in either
        // position and must be refused whatever the bounds are.
        EXPECT_FALSE(rules->mountFitsHullSize(1, 0));
        EXPECT_FALSE(rules->mountFitsHullSize(0, 1));
    }
}

TEST(MountAllowsVehicleType, NamesTheHullTypeInItsText) {
    struct Case {
        char const* text;
        VehicleType type;
        bool allowed;
    };
    // One text may name several types; the C++ literal "Ship\\Base" holds a single backslash. Type
    // names are matched with their case, so "ship" does not allow a Ship, but "any" is taken in
    // lower case and after a space. An empty text allows the type too.
    std::vector<Case> const cases = {
        {"Ship\\Base", VehicleType::Ship, true},     {"Ship\\Base", VehicleType::Base, true},
        {"Ship\\Base", VehicleType::Fighter, false}, {"Ship\\Base", VehicleType::WeaponPlatform, false},
        {"Any", VehicleType::Mine, true},            {" any", VehicleType::Drone, true},
        {"", VehicleType::Troop, true},              {"Weapon Platform", VehicleType::WeaponPlatform, true},
        {"ship", VehicleType::Ship, false},
    };
    for (Case const& c : cases) {
        DataSet data;
        data.add(hullOf(c.type, 100));
        Mount mount = mountOf("");
        mount.vehicleType = c.text;
        data.add(mount);
        EXPECT_EQ(data.rules()->mountAllowsVehicleType(0, 0), c.allowed) << c.text << " / " << vehicleTypeName(c.type);
    }
}

TEST(MountFits, TypeSizeAndComponentAllMatter) {
    DataSet data;
    data.add(hullOf(VehicleType::Ship, 400));   // 0
    data.add(hullOf(VehicleType::Base, 400));   // 1
    data.add(hullOf(VehicleType::Ship, 100));   // 2
    data.add(weaponOf("Lance", WeaponType::DirectFire, {10}));  // 0
    data.add(partOf("Plate", {}));                               // 1
    // The mount asks for three things at once: a direct-fire weapon, at least 400 tons and a ship.
    // Each refusal below departs from the accepted call in one number only, in the order hull,
    // component, mount. Hull 1 has the tonnage but the wrong type, and hull 2 the right type but
    // too little tonnage, so each check is tested alone.
    Mount heavy = mountOf("Direct Fire");
    heavy.minimumHullSize = 400;
    heavy.vehicleType = "Ship";
    data.add(heavy);
    auto const rules = data.rules();
    EXPECT_TRUE(rules->mountFits(0, 0, 0));
    EXPECT_FALSE(rules->mountFits(1, 0, 0));  // a base
    EXPECT_FALSE(rules->mountFits(2, 0, 0));  // too small
    EXPECT_FALSE(rules->mountFits(0, 1, 0));  // no weapon
    EXPECT_FALSE(rules->mountFits(0, 0, 1));  // no such mount
}

TEST(MountedComponent, WithoutAMountTheComponentsOwnFigures) {
    DataSet data;
    Component lance = weaponOf("Lance", WeaponType::DirectFire, {10});
    lance.tonnage = 20;
    lance.structure = 10;
    lance.costMinerals = 30;
    lance.costRadioactives = 5;
    lance.supplyUsed = 7;
    lance.weapon.modifier = 5;
    data.add(lance);
    data.add(mountOf("Seeking"));  // does not take a direct-fire weapon
    auto const rules = data.rules();
    // The fields run tonnage, structure, cost, supply, damage percent, range modifier, to-hit
    // modifier, shield percent and whether a mount applied. Without a mount the percents are a
    // neutral 100 and the range modifier is 0, so code that uses the figures needs no special
    // case.
    MountedComponent const expected{20, 10, Resources{30, 0, 5}, 7, 100, 0, 5, 100, false};
    // No mount (-1), a mount that refuses the component (0) and a number that names no mount (7)
    // must give the same figures. A design with an unfit mount therefore keeps the plain component
    // and does not lose it.
    EXPECT_EQ(rules->mountedComponent(DesignEntry{0, -1}), expected);
    EXPECT_EQ(rules->mountedComponent(DesignEntry{0, 0}), expected);
    EXPECT_EQ(rules->mountedComponent(DesignEntry{0, 7}), expected);
}

TEST(MountedComponent, AMountScalesEveryFigure) {
    DataSet data;
    Component lance = weaponOf("Lance", WeaponType::DirectFire, {10});
    lance.tonnage = 20;
    lance.structure = 10;
    lance.costMinerals = 30;
    lance.costOrganics = 2;
    lance.costRadioactives = 5;
    lance.supplyUsed = 7;
    lance.weapon.modifier = 5;
    data.add(lance);
    // Tonnage, structure, cost and supply are scaled by their percents: 20 tons at 150 percent is
    // 30, and 5 radioactives at 125 percent is 6.25, which gives 6. The to-hit modifier is added
    // to the weapon's own, 5 + 20 = 25. Damage percent, range modifier and shield percent are
    // passed on as they are, to be applied where damage or shields are worked out.
    Mount mount = mountOf("Direct Fire");
    mount.tonnagePercent = 150;
    mount.structurePercent = 200;
    mount.costPercent = 125;
    mount.supplyPercent = 50;
    mount.damagePercent = 180;
    mount.rangeModifier = 2;
    mount.toHitModifier = 20;
    mount.shieldPercent = 90;
    data.add(mount);
    // Halves round to even: 37.5 gives 38, 2.5 gives 2 and 3.5 gives 4.
    MountedComponent const expected{30, 20, Resources{38, 2, 6}, 4, 180, 2, 25, 90, true};
    EXPECT_EQ(data.rules()->mountedComponent(DesignEntry{0, 0}), expected);
}

TEST(MountedComponent, FiguresSaturateAt32Bits) {
    DataSet data;
    Component big = partOf("Big", {});
    // Doubling gives 4,000,000,000 and -4,000,000,000, both outside 32 bits, and the to-hit sum
    // goes 10 past the maximum. The work has to be done in a wider type and clamped at the end; a
    // plain narrowing would change the sign or size of the result.
    big.tonnage = 2'000'000'000;
    big.structure = -2'000'000'000;
    big.weapon.modifier = std::numeric_limits<std::int32_t>::max();
    data.add(big);
    Mount mount = mountOf("");
    mount.tonnagePercent = 200;
    mount.structurePercent = 200;
    mount.toHitModifier = 10;
    data.add(mount);
    MountedComponent const figures = data.rules()->mountedComponent(DesignEntry{0, 0});
    EXPECT_EQ(figures.tonnage, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(figures.structure, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(figures.toHitModifier, std::numeric_limits<std::int32_t>::max());
}

TEST(MountedComponent, AComponentThatNamesNoRecordHasNoFigures) {
    DataSet data;
    data.add(mountOf(""));
    // Mount 0 exists and takes anything, but there is no component 3 for it to apply to. The
    // result is the default value, with mounted still false.
    MountedComponent const figures = data.rules()->mountedComponent(DesignEntry{3, 0});
    EXPECT_EQ(figures, MountedComponent{});
}

// Shared weapons and mounts for the damage and range tests. Tests name records by the order in
// which they were added, shown in the trailing comments, so a new record belongs at the end of its
// kind. The rules are taken only after the last record is in.
class WeaponFigures : public ::testing::Test {
protected:
    WeaponFigures() {
        data.add(weaponOf("Short", WeaponType::DirectFire, {10, 8, 5}));         // 0
        data.add(weaponOf("Gappy", WeaponType::DirectFire, {10, 0, 5}));         // 1
        data.add(weaponOf("Huge", WeaponType::DirectFire, {60'000, 40'000}));    // 2
        data.add(partOf("Plate", {}));                                            // 3
        // One square longer than the 20 that count, so a test can tell the limit on range from the
        // end of the table.
        std::vector<std::int32_t> longTable(21, 7);
        data.add(weaponOf("Long", WeaponType::Seeking, longTable));              // 4
        // "Any" takes weapons only, so an entry that pairs the plate with one of these mounts is
        // treated as unmounted.
        Mount ranged = mountOf("Any");
        ranged.rangeModifier = 2;
        data.add(ranged);  // 0
        Mount doubled = mountOf("Any");
        doubled.damagePercent = 200;
        data.add(doubled);  // 1
        Mount halved = mountOf("Any");
        halved.damagePercent = 50;
        halved.rangeModifier = -1;
        data.add(halved);  // 2
        rules = data.rules();
    }

    DataSet data;
    std::shared_ptr<Rules const> rules;
};

TEST_F(WeaponFigures, UnmountedDamageComesFromTheTable) {
    DesignEntry const shortRange{0, -1};
    EXPECT_EQ(rules->weaponDamage(shortRange, 0), 0);
    EXPECT_EQ(rules->weaponDamage(shortRange, 1), 10);
    EXPECT_EQ(rules->weaponDamage(shortRange, 3), 5);
    EXPECT_EQ(rules->weaponDamage(shortRange, 4), 0);
    EXPECT_EQ(rules->weaponRange(shortRange), 3);
    EXPECT_EQ(rules->weaponRange(DesignEntry{1, -1}), 3);  // a zero in the middle does not end the range
    EXPECT_EQ(rules->weaponDamage(DesignEntry{2, -1}, 1), 60'000);  // no cap without a mount
    // The table has a 21st value, but an unmounted weapon stops at range 20, so range 21 gives 0
    // and not 7.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{4, -1}, 20), 7);
    EXPECT_EQ(rules->weaponDamage(DesignEntry{4, -1}, 21), 0);
    EXPECT_EQ(rules->weaponRange(DesignEntry{4, -1}), 20);
}

TEST_F(WeaponFigures, ARangeModifierReachesFurtherWithTheNearDamage) {
    // The mount's modifier of 2 is taken off the range before the table is read, and the result is
    // raised to at least 1. Ranges 1, 2 and 3 become -1, 0 and 1 and all read the first value, 10;
    // range 4 reads the second, 8, and range 5 the third, 5. Range 6 reads square 4, past this
    // table, and gives 0. Range 0 is answered with 0 before any of this.
    DesignEntry const ranged{0, 0};
    EXPECT_EQ(rules->weaponDamage(ranged, 0), 0);
    EXPECT_EQ(rules->weaponDamage(ranged, 1), 10);
    EXPECT_EQ(rules->weaponDamage(ranged, 2), 10);
    EXPECT_EQ(rules->weaponDamage(ranged, 3), 10);
    EXPECT_EQ(rules->weaponDamage(ranged, 4), 8);
    EXPECT_EQ(rules->weaponDamage(ranged, 5), 5);
    EXPECT_EQ(rules->weaponDamage(ranged, 6), 0);
    EXPECT_EQ(rules->weaponRange(ranged), 5);
    // Past the last square of the table a mounted weapon uses the last.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{4, 1}, 30), 14);
}

TEST_F(WeaponFigures, MountedDamageIsScaledAndCapped) {
    // The table's 8 at 200 percent is 16.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{0, 1}, 2), 16);
    // Doubling gives 120,000 and then 80,000, and both are cut to 50,000. The cap belongs to
    // mounted weapons only, as the same weapon does its full 60,000 without a mount.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{2, 1}, 1), 50'000);
    EXPECT_EQ(rules->weaponDamage(DesignEntry{2, 1}, 2), 50'000);
    // 5 at half strength is 2.5, rounded to even; a negative modifier
    // shortens the reach.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{0, 2}, 2), 2);
    // With a modifier of -1, range 3 reads square 4, which the three-square table lacks, so the
    // reach falls from 3 to 2.
    EXPECT_EQ(rules->weaponRange(DesignEntry{0, 2}), 2);
}

TEST_F(WeaponFigures, NonWeaponsAndMissingComponentsDoNoDamage) {
    EXPECT_EQ(rules->weaponDamage(DesignEntry{3, -1}, 1), 0);
    EXPECT_EQ(rules->weaponRange(DesignEntry{3, 0}), 0);
    EXPECT_EQ(rules->weaponDamage(DesignEntry{99, -1}, 1), 0);
    // A negative component number must be refused as one past the end is, even when the mount
    // number is good.
    EXPECT_EQ(rules->weaponDamage(DesignEntry{-1, 0}, 1), 0);
    EXPECT_EQ(rules->weaponRange(DesignEntry{99, 0}), 0);
}

// A figure the rules keep per component and mount answers as working it
// out does, for seeded entries that include numbers naming no record, and
// for every component under every mount and none.
template <typename Kept, typename WorkedOut>
void expectKeptAsWorkedOut(Rules const& rules, std::uint64_t seed, Kept const& kept, WorkedOut const& workedOut) {
    // A fixed seed makes a failure repeatable. The standard leaves the distributions' algorithm to
    // the library, so another library may draw other entries; no check may depend on particular
    // ones.
    std::mt19937_64 random(seed);
    auto const components = static_cast<std::int32_t>(rules.components.size());
    auto const mounts = static_cast<std::int32_t>(rules.mounts.size());
    // Valid components are 0 to components - 1, so this reaches two below and three past them. The
    // mount draw likewise covers -1 for no mount, other negative numbers and numbers past the last
    // mount.
    std::uniform_int_distribution<std::int32_t> component(-2, components + 2);
    std::uniform_int_distribution<std::int32_t> mount(-3, mounts + 2);
    for (int i = 0; i < 5000; ++i) {
        DesignEntry const entry{component(random), mount(random)};
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_EQ(kept(entry), workedOut(entry)) << "component " << entry.component << ", mount " << entry.mount;
    }
    // The random draws can miss a pair, so every valid component is also tried under every mount
    // and under none (-1).
    for (std::int32_t c = 0; c < components; ++c)
        for (std::int32_t m = -1; m < mounts; ++m)
            ASSERT_EQ(kept(DesignEntry{c, m}), workedOut(DesignEntry{c, m})) << "component " << c << ", mount " << m;
}

// The structures worked out once per data set answer as working each out
// does, for entries of the sample data set, of a small built set whose
// mounts scale structure, and for numbers that name no record.
TEST(EntryStructure, TheTableAnswersAsWorkingItOut) {
    DataSet data;
    // The last argument is the structure, 8, from which the figures at the end of the test follow.
    data.add(partOf("Armor", {}, 0, 10, 8));
    data.add(weaponOf("Gun", WeaponType::DirectFire, {10}, 3));
    Mount heavy = mountOf("");
    heavy.structurePercent = 150;
    data.add(heavy);
    Mount light = mountOf("None");
    light.structurePercent = 25;
    data.add(light);
    // Keeps the built rules alive while the loop works through a bare pointer to them.
    std::shared_ptr<Rules const> const built = data.rules();
    for (Rules const* rules : {sampleRules().get(), built.get()}) {
        // Agreement below says something about the table only if there is one, so an empty table
        // fails here first.
        ASSERT_FALSE(rules->entryStructureTable.empty());
        expectKeptAsWorkedOut(
            *rules, 20261219, [rules](DesignEntry const& entry) { return rules->entryStructure(entry); },
            [rules](DesignEntry const& entry) { return rules->computeEntryStructure(entry); });
    }
    // 8 at 150 percent is 12, and 8 at 25 percent is 2. The gun under the second mount keeps its
    // own 10, since that mount wants a non-weapon.
    EXPECT_EQ(built->entryStructure(DesignEntry{0, 0}), 12);
    EXPECT_EQ(built->entryStructure(DesignEntry{0, 1}), 2);
    EXPECT_EQ(built->entryStructure(DesignEntry{1, 1}), 10);  // the mount takes no weapons
}

// The ranges worked out once per data set answer as searching each weapon's
// ranges does, for entries of the sample data set, of a small built set whose
// mounts reach further or shorten the table, and for numbers that name no
// record.
TEST(WeaponRangeTable, TheTableAnswersAsWorkingItOut) {
    DataSet data;
    data.add(partOf("Armor", {}, 0, 10, 8));
    // The zero in the third square is a gap: the search has to go on past it and find range 4, or
    // 7 under the mount that adds 3.
    data.add(weaponOf("Gun", WeaponType::DirectFire, {10, 8, 0, 4}, 3));
    data.add(weaponOf("Lance", WeaponType::DirectFire, std::vector<std::int32_t>(20, 5), 3));
    Mount longer = mountOf("");
    longer.rangeModifier = 3;
    data.add(longer);
    Mount weaker = mountOf("None");
    weaker.damagePercent = 10;
    data.add(weaker);
    std::shared_ptr<Rules const> const built = data.rules();
    for (Rules const* rules : {sampleRules().get(), built.get()}) {
        ASSERT_FALSE(rules->weaponRangeTable.empty());
        expectKeptAsWorkedOut(
            *rules, 20261231, [rules](DesignEntry const& entry) { return rules->weaponRange(entry); },
            [rules](DesignEntry const& entry) { return rules->computeWeaponRange(entry); });
    }
    EXPECT_EQ(built->weaponRange(DesignEntry{0, -1}), 0);
    // The table is exactly as long as the furthest range counted, so this catches a search that
    // stops one square early.
    EXPECT_EQ(built->weaponRange(DesignEntry{2, -1}), 20);
}

// The costs worked out once per data set answer as working each out does,
// and as the mounted figures' cost, for entries of the sample data set, of a
// small built set whose mounts raise and cut costs with rounding, and for
// numbers that name no record; a design costs its hull and its entries.
TEST(EntryCostTable, TheTableAnswersAsWorkingItOut) {
    DataSet data;
    Component armor = partOf("Armor", {}, 0, 10, 8);
    armor.costMinerals = 7;
    armor.costOrganics = 3;
    armor.costRadioactives = 1;
    data.add(armor);
    Component gun = weaponOf("Gun", WeaponType::DirectFire, {10}, 3);
    gun.costMinerals = 25;
    gun.costRadioactives = 9;
    data.add(gun);
    // At 150 percent the armor's 7, 3 and 1 become 10.5, 4.5 and 1.5, rounded to even as 10, 4 and
    // 2. At 33 percent they are 2.31, 0.99 and 0.33, which give 2, 1 and 0.
    Mount heavy = mountOf("");
    heavy.costPercent = 150;
    data.add(heavy);
    Mount light = mountOf("None");
    light.costPercent = 33;
    data.add(light);
    Hull hull;
    hull.costMinerals = 100;
    hull.costOrganics = 50;
    std::int32_t const hullAt = data.add(hull);
    std::shared_ptr<Rules const> const built = data.rules();
    for (Rules const* rules : {sampleRules().get(), built.get()}) {
        ASSERT_FALSE(rules->entryCostTable.empty());
        expectKeptAsWorkedOut(
            *rules, 20270101, [rules](DesignEntry const& entry) { return rules->entryCost(entry); },
            [rules](DesignEntry const& entry) { return rules->computeEntryCost(entry); });
        // The cost can be had in three ways: from the table, worked out alone, and as part of the
        // mounted figures. This second pass ties the third to the first, with another seed so that
        // it draws other entries.
        expectKeptAsWorkedOut(
            *rules, 20270102, [rules](DesignEntry const& entry) { return rules->entryCost(entry); },
            [rules](DesignEntry const& entry) { return rules->mountedComponent(entry).cost; });
    }
    EXPECT_EQ(built->entryCost(DesignEntry{1, 1}), (Resources{25, 0, 9}));  // the mount takes no weapons
    EXPECT_EQ(built->entryCost(DesignEntry{7, 0}), Resources{});
    Design design;
    design.hull = hullAt;
    // One entry of each sort: mounted, with a mount that refuses it, without a mount, and naming
    // no component. They add {10, 4, 2}, {25, 0, 9}, {7, 3, 1} and nothing to the hull's {100, 50,
    // 0}, which makes {142, 57, 12}.
    design.entries = {DesignEntry{0, 0}, DesignEntry{1, 1}, DesignEntry{0, -1}, DesignEntry{9, 0}};
    Resources expected{100, 50, 0};
    for (DesignEntry const& entry : design.entries)
        expected = saturatingAdd(expected, built->mountedComponent(entry).cost);
    EXPECT_EQ(built->designCost(design), expected);
}

// The mounted figures, damages and ranges answer as working each figure out
// in full does: every percent applied, every range from the nearest asked.
// Over the sample data set and seeded sets of weapons and mounts with gaps,
// negative and capped damages, percents of 100 and others, and range
// modifiers of both signs.
namespace plain {

// Fills in the component's own figures first and overwrites them only once the mount is known to
// apply. An early return therefore leaves the plain figures, with the percents and range modifier
// at their defaults.
MountedComponent mounted(Rules const& rules, DesignEntry const& entry) {
    MountedComponent figures;
    // A negative component number becomes a very large unsigned one, which names no record and
    // comes back as null.
    Component const* const c = rules.component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr) return figures;
    figures.tonnage = c->tonnage;
    figures.structure = c->structure;
    figures.cost = Resources{c->costMinerals, c->costOrganics, c->costRadioactives};
    figures.supply = c->supplyUsed;
    figures.toHitModifier = c->weapon.modifier;
    if (entry.mount < 0 || !rules.mountAcceptsComponent(static_cast<std::uint32_t>(entry.component),
                                                        static_cast<std::uint32_t>(entry.mount)))
        return figures;
    // The pointer can be followed without a null check because mountAcceptsComponent has already
    // answered false for a number that names no mount.
    Mount const& m = *rules.mount(static_cast<std::uint32_t>(entry.mount));
    figures.tonnage = clampTo32(percentOfRounded(c->tonnage, m.tonnagePercent));
    figures.structure = clampTo32(percentOfRounded(c->structure, m.structurePercent));
    // Costs are 64-bit and are not clamped to 32 bits as the other scaled figures are.
    figures.cost = Resources{percentOfRounded(c->costMinerals, m.costPercent),
                             percentOfRounded(c->costOrganics, m.costPercent),
                             percentOfRounded(c->costRadioactives, m.costPercent)};
    figures.supply = clampTo32(percentOfRounded(c->supplyUsed, m.supplyPercent));
    figures.damagePercent = m.damagePercent;
    figures.rangeModifier = m.rangeModifier;
    // Both sides are widened before adding, since a 32-bit sum such as the maximum plus 10 would
    // overflow before the clamp could act.
    figures.toHitModifier =
        clampTo32(static_cast<std::int64_t>(c->weapon.modifier) + static_cast<std::int64_t>(m.toHitModifier));
    figures.shieldPercent = m.shieldPercent;
    figures.mounted = true;
    return figures;
}

// Ranges count from 1 and the table from 0, so range 1 reads element 0. A range below 1 or past
// the table gives 0, which also covers an empty table.
std::int32_t table(Component const& c, std::int64_t range) {
    auto const& damages = c.weapon.damageAtRange;
    if (range < 1 || range > static_cast<std::int64_t>(damages.size())) return 0;
    return damages[static_cast<std::size_t>(range - 1)];
}

// The damage before the bound of weaponDamageAtRange; 0 for a non-weapon.
std::int32_t damage(Rules const& rules, DesignEntry const& entry, std::int32_t range) {
    Component const* const c = rules.component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr || c->weapon.type == WeaponType::None) return 0;
    MountedComponent const figures = mounted(rules, entry);
    // Without a mount, neither the percent nor the cap applies, and squares past 20 are ignored
    // even when the table has them.
    if (!figures.mounted) return range <= 20 ? table(*c, range) : 0;
    // Clamping to 1..20 means a range of 0 or less still reads the first square, and a range far
    // beyond 20 reads the twentieth. Callers that want 0 at such ranges have to see to it
    // themselves.
    std::int64_t const effective =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(range) - figures.rangeModifier, 1, 20);
    // The 50,000 bound works from above only, so a negative table value stays negative here.
    return clampTo32(std::min<std::int64_t>(percentOfRounded(table(*c, effective), figures.damagePercent), 50'000));
}

std::int32_t longest(Rules const& rules, DesignEntry const& entry, std::int32_t furthest) {
    std::int32_t found = 0;
    // The loop runs to the end and keeps the last range that does damage, so a gap does not stop
    // it: {10, 0, 5} gives 3. Damage that rounds down to 0 does not count as reaching.
    for (std::int32_t range = 1; range <= furthest; ++range)
        if (damage(rules, entry, range) >= 1) found = range;
    return found;
}

}  // namespace plain

TEST(MountedFigures, AnswerAsWorkingEveryFigureOut) {
    std::mt19937_64 random(20261228);
    std::vector<std::shared_ptr<Rules const>> sets{sampleRules()};
    for (int set = 0; set < 6; ++set) {
        DataSet data;
        // Lengths from 0 to 24 give empty tables, tables shorter than 20 squares and tables longer
        // than that.
        std::uniform_int_distribution<int> length(0, 24);
        std::uniform_int_distribution<int> square(-3, 40);
        std::uniform_int_distribution<int> kind(0, 4);
        for (int i = 0; i < 14; ++i) {
            std::vector<std::int32_t> damages(static_cast<std::size_t>(length(random)));
            // A first draw below 12 leaves a gap; otherwise a second draw sets the value, which
            // may itself be zero or negative. Parts 4 and 9 are multiplied by 9,000, so a draw of
            // 6 already gives 54,000, above the cap for mounted weapons.
            for (std::int32_t& value : damages) value = square(random) < 12 ? 0 : square(random) * (i % 5 == 4 ? 9'000 : 1);
            Component part = weaponOf("Part " + std::to_string(i), static_cast<WeaponType>(kind(random)), damages);
            part.tonnage = std::uniform_int_distribution<std::int32_t>(0, 900)(random);
            part.structure = std::uniform_int_distribution<std::int32_t>(-50, 900)(random);
            part.costMinerals = std::uniform_int_distribution<std::int64_t>(0, 5'000)(random);
            // Parts 3 and 5 carry the extreme 64-bit costs, for which a plain 64-bit
            // multiplication by a percent would overflow.
            part.costOrganics = i == 3 ? std::numeric_limits<std::int64_t>::max() : i;
            part.costRadioactives = i == 5 ? std::numeric_limits<std::int64_t>::min() : 3 * i;
            part.supplyUsed = std::uniform_int_distribution<std::int32_t>(0, 77)(random);
            data.add(part);
        }
        // 100 is listed twice so that it is drawn more often, as a value at 100 percent must come
        // back unchanged. The -20 turns signs round, and 199 and 333 give fractions other than
        // halves.
        std::vector<std::int32_t> const percents{100, 100, 0, 50, 125, 150, 199, 200, 300, 333, -20};
        std::uniform_int_distribution<std::size_t> percent(0, percents.size() - 1);
        for (int i = 0; i < 6; ++i) {
            // Four mounts take every weapon, one only seeking weapons and one only non-weapons, so
            // both accepted and refused pairs turn up.
            Mount mount = mountOf(i == 5 ? "None" : (i == 4 ? "Seeking" : "Any"));
            mount.costPercent = percents[percent(random)];
            mount.tonnagePercent = percents[percent(random)];
            mount.structurePercent = percents[percent(random)];
            mount.supplyPercent = percents[percent(random)];
            mount.damagePercent = percents[percent(random)];
            mount.rangeModifier = std::uniform_int_distribution<std::int32_t>(-4, 6)(random);
            data.add(mount);
        }
        sets.push_back(data.rules());
    }
    std::int64_t reaching = 0;
    for (std::shared_ptr<Rules const> const& rules : sets) {
        auto const components = static_cast<std::int32_t>(rules->components.size());
        auto const mounts = static_cast<std::int32_t>(rules->mounts.size());
        // Runs from one below the first component to one past the last; the mounts run from -2,
        // with -1 standing for none, to one past the last.
        for (std::int32_t c = -1; c <= components; ++c) {
            for (std::int32_t m = -2; m <= mounts; ++m) {
                DesignEntry const entry{c, m};
                ASSERT_EQ(rules->mountedComponent(entry), plain::mounted(*rules, entry)) << c << ", " << m;
                // Goes past 72, the furthest range that weaponMaxRange is checked against below,
                // and starts under 1 to cover ranges that are not real distances.
                for (std::int32_t range = -1; range <= 80; ++range) {
                    std::int32_t const expected = plain::damage(*rules, entry, range);
                    // The two calls differ at range 0 and below: weaponDamage gives 0, while
                    // weaponDamageAtRange may give the first square's damage for a mounted weapon.
                    // They differ in bounds too, as only weaponDamageAtRange lifts negative damage
                    // to 0 and caps unmounted weapons at 50,000.
                    ASSERT_EQ(rules->weaponDamage(entry, range), range <= 0 ? 0 : expected) << c << ", " << m;
                    ASSERT_EQ(rules->weaponDamageAtRange(entry, range), std::clamp(expected, 0, 50'000));
                }
                std::int32_t const range = rules->weaponRange(entry);
                ASSERT_EQ(range, plain::longest(*rules, entry, 20)) << c << ", " << m;
                // The same search with a further limit, 72 in place of 20. A mounted weapon that
                // does damage at square 20 keeps doing it at every greater range, so for such a
                // weapon the limit alone decides the answer.
                ASSERT_EQ(rules->weaponMaxRange(entry), plain::longest(*rules, entry, 72)) << c << ", " << m;
                if (range > 0) ++reaching;
            }
        }
    }
    // Guards against an empty success: if few entries had any reach, the comparisons above would
    // mostly be 0 against 0.
    EXPECT_GT(reaching, 200);
}

TEST(MountedFigures, AHundredPercentLeavesAValueAsItIs) {
    std::mt19937_64 random(7);
    std::vector<std::int64_t> values{0, 1, -1, 2, 3, 5, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max() - 1,
                                     std::numeric_limits<std::int64_t>::min() + 1};
    // Shifting right by 0 to 59 bits spreads the values over very different sizes, and the cast to
    // signed makes about half of them negative.
    for (int i = 0; i < 2000; ++i) values.push_back(static_cast<std::int64_t>(random()) >> (i % 60));
    // For the 64-bit extremes, value * 100 does not fit in 64 bits, so the result must be reached
    // without that overflow.
    for (std::int64_t const value : values) EXPECT_EQ(percentOfRounded(value, 100), value) << value;
}

}  // namespace
}  // namespace vastrel::game
