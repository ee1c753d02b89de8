// Ability sums over a vehicle's carriers, power, structure, weapons by range
// and the durability of designs.

#include "combat_fixture.h"

#include <algorithm>

namespace vastrel::game::combattest {
namespace {

using AbilitySums = CombatTest;

TEST_F(AbilitySums, OnlyWorkingEntriesCarryAbilities) {
    Vehicle& ship = addShip({kShield, kShield, kGlow, kShield});
    // Three shields of 25 each; the glow entry adds nothing to this sum.
    EXPECT_EQ(rules.vehicleAbilitySum(state, ship, AbilityType::ShieldGeneration), 75);
    // A damage list shorter than the design: the entries beyond it work.
    ship.component_damage = {10, 3};
    // Damage of 10 destroys entry 0, while entry 1 with 3 points still gives its full 25. Entry 3
    // lies beyond the list and counts as undamaged, so the sum is 25 + 25.
    EXPECT_EQ(rules.vehicleAbilitySum(state, ship, AbilityType::ShieldGeneration), 50);
    EXPECT_EQ(rules.workingStructure(state, ship), 30);
    EXPECT_EQ(rules.vehicleAbilityMax(state, ship, AbilityType::EmissiveArmor), 5);
    EXPECT_TRUE(rules.vehicleHasAbility(state, ship, AbilityType::EmissiveArmor));
    // Without any carrier the maximum is 0, not an error.
    EXPECT_EQ(rules.vehicleAbilityMax(state, ship, AbilityType::MasterComputer), 0);
    EXPECT_FALSE(rules.vehicleHasAbility(state, ship, AbilityType::MasterComputer));
}

TEST_F(AbilitySums, FurtherStacksCountWholeDesignsOnce) {
    std::int32_t const second = addDesign(kFighter, entries({kShield, kShield}));
    std::int32_t const third = addDesign(kFighter, entries({kShield, kComputer}));
    Vehicle& group = addVehicle(kFighter, entries({kShield, kEngine}));
    group.count = 12;
    // The counts add up to the group's 12, and the first stack is the group's own design, which
    // must not be counted again as a further stack.
    group.stacks = {UnitStack{group.design, 5}, UnitStack{second, 4}, UnitStack{third, 3}};
    group.component_damage = {10};  // the group's own first shield is destroyed
    // The own design gives 0, since its only shield is destroyed, the second 2 x 25 and the third
    // 25. Stack sizes do not multiply the sum, and the damage list applies to the own design
    // alone: applied to the others too, it would leave only 25.
    EXPECT_EQ(rules.vehicleAbilitySum(state, group, AbilityType::ShieldGeneration), 75);
    // The computer is found only in the third stack and the engine only in the group's own design,
    // so both questions have to look through all of the designs.
    EXPECT_TRUE(rules.vehicleHasAbility(state, group, AbilityType::MasterComputer));
    EXPECT_TRUE(rules.hasWorkingInCategory(state, group, combat::ComponentCategory::Engines));
}

TEST_F(AbilitySums, MothballedVehiclesHaveNoCarriers) {
    Vehicle& ship = addShip({kShield, kGun, kReactor});
    EXPECT_TRUE(rules.hasWorkingWeapon(state, ship));
    EXPECT_TRUE(rules.hasOwnPower(state, ship));
    // Only the status changes, so every answer that differs from the ones above comes from
    // mothballing. The reactor no longer counts either, which is why the ship now depends on
    // supply.
    ship.status = kVehicleMothballed;
    EXPECT_EQ(rules.vehicleAbilitySum(state, ship, AbilityType::ShieldGeneration), 0);
    EXPECT_EQ(rules.vehicleAbilityMax(state, ship, AbilityType::ShieldGeneration), 0);
    EXPECT_FALSE(rules.vehicleHasAbility(state, ship, AbilityType::ShieldGeneration));
    EXPECT_FALSE(rules.hasWorkingWeapon(state, ship));
    EXPECT_FALSE(rules.hasOwnPower(state, ship));
    EXPECT_TRUE(rules.dependsOnSupply(state, ship));
    Vehicle& base = addVehicle(kBase, entries({kShield}));
    base.status = kVehicleMothballed;
    // The base carries no reactor and is mothballed, yet has its own power: for a base this comes
    // from the kind of vehicle, not from its components.
    EXPECT_TRUE(rules.hasOwnPower(state, base));
    EXPECT_TRUE(rules.isPowered(state, base));
}

TEST_F(AbilitySums, PowerAndSupply) {
    Vehicle& ship = addShip({kShield});
    EXPECT_TRUE(rules.dependsOnSupply(state, ship));
    EXPECT_FALSE(rules.isPowered(state, ship));
    // A single unit of supply is enough to power a ship that has no reactor.
    ship.supply = 1;
    EXPECT_TRUE(rules.isPowered(state, ship));
    Vehicle& reactorShip = addShip({kReactor});
    EXPECT_FALSE(rules.dependsOnSupply(state, reactorShip));
    EXPECT_TRUE(rules.isPowered(state, reactorShip));
    Vehicle& warheads = addShip({kWarhead});
    // A warhead alone does not make a ship armed.
    EXPECT_FALSE(rules.hasWorkingWeapon(state, warheads));
}

TEST_F(AbilitySums, DesignAndHullQuestions) {
    // addDesign returns an index into state.designs, hence the cast.
    Design const& plain = state.designs[static_cast<std::size_t>(addDesign(kShip, entries({kPlate, kComputer})))];
    EXPECT_TRUE(rules.designHasAbility(plain, AbilityType::MasterComputer));
    EXPECT_FALSE(rules.designHasAbility(plain, AbilityType::QuantumReactor));
    EXPECT_EQ(rules.hullAbilitySum(plain, AbilityType::ShieldGeneration), 0);
    EXPECT_EQ(rules.entryShieldAbility(entry(kShield), AbilityType::ShieldGeneration), 25);
    // The heavy mount doubles a shield's 25 to 50, but gives no shields to a plate, which has none
    // to double.
    EXPECT_EQ(rules.entryShieldAbility(entry(kShield, kHeavyMount), AbilityType::ShieldGeneration), 50);
    EXPECT_EQ(rules.entryShieldAbility(entry(kPlate, kHeavyMount), AbilityType::ShieldGeneration), 0);
    EXPECT_EQ(rules.entryStructure(entry(kPlate, kHeavyMount)), 15);
    EXPECT_EQ(rules.entrySupplyUse(entry(kPlate)), 0);
}

TEST_F(AbilitySums, FacilitiesCountTheBestOfEachFamily) {
    std::vector<std::int32_t> const facilities = {0, 1, 2, 3, 1, 99};
    // Facility 1 is listed twice, and the second one must add nothing to the 35, because only the
    // best of a family counts.
    EXPECT_EQ(rules.facilityAbilityByFamily(facilities, AbilityType::PlanetShieldGeneration), 35);
    EXPECT_EQ(rules.facilityAbilityByFamily({}, AbilityType::PlanetShieldGeneration), 0);
}

TEST_F(AbilitySums, DestroyEntryGrowsTheDamageList) {
    Vehicle& ship = addShip({kPlate, kHeavyPlate, kEngine});
    Design const& design = state.designs[static_cast<std::size_t>(ship.design)];
    // The return value is the damage now recorded for the entry, its full 20. The list is filled
    // with zeros up to the design's three entries, so that index 1 exists.
    EXPECT_EQ(rules.destroyEntry(design, ship, 1), 20);
    EXPECT_EQ(ship.component_damage, (ComponentDamage{0, 20, 0}));
    EXPECT_FALSE(rules.componentWorks(state, ship, 1));
    // The valid entries are 0 to 2. An index past them destroys nothing, returns 0 and must not
    // lengthen the list.
    EXPECT_EQ(rules.destroyEntry(design, ship, 3), 0);
    EXPECT_EQ(ship.component_damage.size(), 3u);
}

TEST_F(AbilitySums, DurabilityAndHitPoints) {
    Design const ship = design(kShip, {entry(kPlate), entry(kShield), entry(kPhase)});
    combat::DesignDurability const shipFigures = rules.designDurability(ship);
    EXPECT_EQ(shipFigures.structure, 30);
    // The normal shield gives 25 and the phased one 15. One normal shield among them is enough to
    // make the whole design's kind normal.
    EXPECT_EQ(shipFigures.shields, 40);
    EXPECT_FALSE(shipFigures.shieldsDoubled);
    EXPECT_EQ(shipFigures.shieldKind, combat::kNormalShields);
    // Structure and shields are simply added for a ship: 30 + 40.
    EXPECT_EQ(rules.designHitPoints(ship), 70);

    // Fighters take hits on their shields twice; the mount doubles them.
    Design const fighter = design(kFighter, {entry(kPlate), entry(kPhase, kHeavyMount)});
    combat::DesignDurability const fighterFigures = rules.designDurability(fighter);
    EXPECT_EQ(fighterFigures.structure, 25);
    EXPECT_EQ(fighterFigures.shields, 30);
    EXPECT_EQ(fighterFigures.shieldKind, combat::kPhasedShields);
    // The mount raises the phased shield from 15 to 30, and a fighter's shields count twice: 25 +
    // 2 x 30 = 85. The shields figure above stays at the undoubled 30.
    EXPECT_EQ(rules.designHitPoints(fighter), 85);
}

TEST_F(AbilitySums, MountedWeaponsReachFurther) {
    // The long mount moves the gun's damage table two ranges outwards: range 22 gives 21, as range
    // 20 does without it. Nearer ranges keep the first value, 40, and farther ones the last, 21,
    // up to range 72.
    DesignEntry const ranged = entry(kGun, kLongMount);
    for (std::int32_t range = 1; range <= 3; ++range) EXPECT_EQ(rules.weaponDamageAtRange(ranged, range), 40) << range;
    EXPECT_EQ(rules.weaponDamageAtRange(ranged, 4), 39);
    EXPECT_EQ(rules.weaponDamageAtRange(ranged, 22), 21);
    EXPECT_EQ(rules.weaponDamageAtRange(ranged, 72), 21);
    EXPECT_EQ(rules.weaponMaxRange(ranged), 72);
    EXPECT_EQ(rules.weaponRange(ranged), 20);  // the design figures keep 1 to 20

    DesignEntry const plain = entry(kGun);
    // An unmounted weapon does damage only at ranges 1 to 20; the ranges just outside, 0 and 21,
    // give 0.
    EXPECT_EQ(rules.weaponDamageAtRange(plain, 0), 0);
    EXPECT_EQ(rules.weaponDamageAtRange(plain, 20), 21);
    EXPECT_EQ(rules.weaponDamageAtRange(plain, 21), 0);
    EXPECT_EQ(rules.weaponMaxRange(plain), 20);
    EXPECT_EQ(rules.weaponMaxDamage(plain), 40);
    EXPECT_EQ(rules.weaponMaxDamage(entry(kGun, kHeavyMount)), 80);

    // Battles see at most 50,000, mounted or not.
    EXPECT_EQ(rules.weaponDamageAtRange(entry(kHuge), 1), 50'000);
    EXPECT_EQ(rules.weaponMaxDamage(entry(kHuge)), 50'000);
    // An entry that is no weapon, or whose component number is unknown, answers 0 to these
    // questions, so callers need not test for it first.
    EXPECT_EQ(rules.weaponDamageAtRange(entry(kPlate), 1), 0);
    EXPECT_EQ(rules.weaponMaxRange(entry(kPlate)), 0);
    EXPECT_EQ(rules.weaponMaxDamage(entry(999)), 0);
    EXPECT_TRUE(rules.mountApplies(ranged));
    EXPECT_FALSE(rules.mountApplies(plain));
}

// The peak is the best weaponDamageAtRange of ranges 1 to 20, for tables of
// any length and shape, mounted or not.
TEST(PeakDamage, IsTheBestOfTheFirstTwentyRanges) {
    std::vector<Component> extra;
    // The fixed start value makes every run draw the same tables, so a failure can be repeated.
    std::uint64_t seed = 0x5eed0f9eaULL;
    // Returns a number from 0 to n - 1. The unsigned product wraps around by design, and the shift
    // drops the low bits, which repeat after short periods in such a generator.
    auto draw = [&seed](std::uint64_t n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int32_t>((seed >> 33) % n);
    };
    for (std::int32_t i = 0; i < 60; ++i) {
        // Lengths run from 0 to 25, so there are empty tables as well as ones that go on past
        // range 20, where the peak must not look.
        std::vector<std::int32_t> table(static_cast<std::size_t>(draw(26)));
        // About a quarter of the values are zero, which leaves gaps in the tables. The others
        // reach 69,999, so some of them meet the limit of 50,000.
        for (std::int32_t& value : table) value = draw(4) == 0 ? 0 : draw(70'000);
        extra.push_back(weapon("Drawn", draw(5) == 0 ? WeaponType::PointDefense : WeaponType::DirectFire, table));
    }
    // The shared pointer has to outlive the reference taken from it on the next line.
    std::shared_ptr<Rules const> const held = combatRules({}, extra);
    Rules const& rules = *held;
    auto const components = static_cast<std::int32_t>(rules.components.size());
    // Both ends lie outside the component list, so numbers that name no component are compared
    // too.
    for (std::int32_t component = -1; component <= components; ++component) {
        for (std::int32_t mount = -1; mount <= 2; ++mount) {
            DesignEntry const mounted = entry(component, mount);
            // Starting at 0 means that an entry without any damage must have a peak of 0.
            std::int32_t best = 0;
            for (std::int32_t range = 1; range <= 20; ++range) best = std::max(best, rules.weaponDamageAtRange(mounted, range));
            EXPECT_EQ(rules.peakDamage(mounted), best) << component << " on " << mount;
        }
    }
}

TEST_F(AbilitySums, ArmorRegenerationWithinTheBudget) {
    Vehicle& ship = addShip({kRegenPlate, kPlate, kRegenPlate, kRegenPlate});
    // Nothing is destroyed yet, so there is nothing to regenerate.
    EXPECT_FALSE(rules.canRegenerateArmor(state, ship));
    ship.component_damage = {10, 10, 4, 10};
    EXPECT_TRUE(rules.canRegenerateArmor(state, ship));
    // The first fits; the third is not destroyed; the fourth would pass 15.
    EXPECT_EQ(rules.regenerateArmor(state, ship, 15), 10);
    EXPECT_EQ(ship.component_damage, (ComponentDamage{0, 10, 4, 10}));
    // Only the last entry is restored, however large the budget: entry 1 is destroyed but is a
    // plain plate, and entry 2 is damaged but not destroyed. Both keep their damage, and neither
    // counts as something left to regenerate.
    EXPECT_EQ(rules.regenerateArmor(state, ship, 100), 10);
    EXPECT_FALSE(rules.canRegenerateArmor(state, ship));
}

TEST_F(AbilitySums, SectorAndSystemAbilities) {
    System system;
    system.id = SystemId{0};
    system.abilities = {testing::ability("Sector - Shield Disruption", "4")};
    state.galaxy.systems.edit().push_back(system);
    Object near;
    near.kind = kObjectPlanet;
    near.sector = Sector{3, 4};
    near.abilities = {testing::ability("Sector - Shield Disruption", "6")};
    // Copied from the near planet, so it has the same ability and differs only in its sector.
    Object far = near;
    far.sector = Sector{9, 9};
    state.addObject(near, SystemId{0});
    state.addObject(far, SystemId{0});
    // The system's own 4 and the near planet's 6 add up; the far planet's 6 must not reach this
    // sector. A sector without objects, as on the next line, gets the system's 4 alone.
    EXPECT_EQ(state.sectorShieldDisruption(Location{SystemId{0}, Sector{3, 4}}), 10);
    EXPECT_EQ(state.sectorShieldDisruption(Location{SystemId{0}, Sector{0, 0}}), 4);
    EXPECT_EQ(state.sectorSensorInterference(Location{SystemId{0}, Sector{3, 4}}), 0);
    // A system that does not exist gives 0.
    EXPECT_EQ(state.sectorShieldDisruption(Location{SystemId{5}, Sector{3, 4}}), 0);

    Empire empire;
    empire.id = EmpireId{0};
    state.empires.push_back(empire);
    Vehicle& ship = addShip({kShield, kGlow});
    ship.owner = EmpireId{0};
    ship.location = Location{SystemId{0}, Sector{1, 1}};
    EXPECT_EQ(rules.systemAbilityForEmpire(state, EmpireId{0}, SystemId{0}, AbilityType::EmissiveArmor), 5);
    // The system's own ability counts for the empire, but the 6 of the planets does not, since the
    // empire has no colony on them.
    EXPECT_EQ(rules.systemAbilityForEmpire(state, EmpireId{0}, SystemId{0}, AbilityType::SectorShieldDisruption), 4);
    EXPECT_EQ(rules.systemAbilityForEmpire(state, EmpireId::none(), SystemId{0}, AbilityType::EmissiveArmor), 0);
    EXPECT_EQ(rules.systemAbilityForEmpire(state, EmpireId{0}, SystemId{8}, AbilityType::EmissiveArmor), 0);
}

TEST_F(AbilitySums, ColoniesAndVehiclesInSight) {
    System system;
    system.id = SystemId{0};
    state.galaxy.systems.edit().push_back(system);
    for (std::int32_t e = 0; e < 2; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        state.empires.push_back(empire);
    }
    Object planet;
    planet.kind = kObjectPlanet;
    ObjectId const id = state.addObject(planet, SystemId{0});
    Colony colony;
    colony.owner = EmpireId{0};
    // Colonies are stored under the number of their planet's object id, so the planet has to be
    // added first.
    state.colonies[static_cast<std::size_t>(id.value)] = colony;
    // The empire has no ships here yet: it detects its own colony without any.
    EXPECT_TRUE(rules.detectsColony(state, EmpireId{0}, id));
    // The other empire has never looked into the system.
    EXPECT_FALSE(rules.detectsColony(state, EmpireId{1}, id));
    // No object has this id, and the answer is a plain no.
    EXPECT_FALSE(rules.detectsColony(state, EmpireId{0}, ObjectId{42}));

    Vehicle& ship = addShip({kEngine});
    ship.owner = EmpireId{0};
    ship.location = Location{SystemId{0}, Sector{2, 2}};
    EXPECT_TRUE(rules.empireSeesVehicle(state, EmpireId{0}, ship));
    EXPECT_FALSE(rules.empireSeesVehicle(state, EmpireId{1}, ship));
    // An empire is never hostile to itself.
    EXPECT_FALSE(state.hostileEitherWay(EmpireId{0}, EmpireId{0}));
}

}  // namespace
}  // namespace vastrel::game::combattest
