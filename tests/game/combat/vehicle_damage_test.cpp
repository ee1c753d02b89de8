// One hit on a ship: the carry, shields, regeneration from damage, emissive
// armor and the components destroyed.

#include "combat_fixture.h"

#include <algorithm>
#include <string>

namespace vastrel::game::combattest {
namespace {

using combat::DamageType;
using combat::ShieldState;

// One row of the hit table, filled by position: first the ship and the hit, then what must come
// out. The order of the fields is the order of the values in hitCases(), so moving a field means
// reordering the rows.
struct HitCase {
    std::string name;
    std::vector<std::int32_t> components;
    ShieldState shields;
    std::int64_t carry = 0;
    std::int64_t damage = 0;
    DamageType type = DamageType::Normal;
    // Expected:
    std::int32_t shieldDamage = 0;
    // Damage that got as far as the components. For a normal hit the earlier carry is counted in:
    // a carry of 7 and a hit of 13 give 20.
    std::int64_t componentDamage = 0;
    std::vector<bool> destroyed;  // per entry
    std::int64_t carryAfter = 0;
    std::int32_t shieldsAfter = 0;
    // True demands that the hit leaves the random generator untouched. False asks for nothing; it
    // does not demand a draw.
    bool drawsNothing = false;
};

// Makes full shields: the points are both the current value and the maximum.
ShieldState shieldsOf(std::int32_t points, std::uint8_t kind = combat::kNormalShields) {
    return ShieldState{points, points, kind};
}

// Plate and engine take 10 points, heavy plate 20, and the emissive armor holds back 5. Quad
// damage of 10 counts as 40 against shields of 25; the 15 left over are divided by 4 again, and 3
// pass. With a carry of 3, a hit of 8 loses 5 to the emissive armor, and 3 + 3 = 6 becomes the new
// carry, being too little for the plate.
std::vector<HitCase> hitCases() {
    return {
        {"quad damage passes a quarter of what the shields missed", {kPlate}, shieldsOf(25), 0, 10,
         DamageType::QuadDamageToShields, 25, 3, {false}, 3, 0, true},
        {"a hit equal to the emissive armor keeps the carry", {kGlow, kPlate}, {}, 4, 5, DamageType::Normal, 0, 0,
         {false, false}, 4, 0, true},
        {"one point more loses the carry beyond the emissive armor", {kGlow, kPlate}, {}, 0, 6, DamageType::Normal, 0,
         1, {false, false}, 1, 0, true},
        {"the emissive armor swallows what is left after the carry", {kGlow, kPlate}, {}, 3, 8, DamageType::Normal, 0,
         6, {false, false}, 6, 0, true},
        {"a hit below the lightest armor becomes the carry", {kHeavyPlate, kPlate, kEngine}, {}, 0, 9,
         DamageType::Normal, 0, 9, {false, false, false}, 9, 0, true},
        {"armor falls before anything else", {kEngine, kPlate, kHeavyPlate}, {}, 0, 30, DamageType::Normal, 0, 30,
         {false, true, true}, 0, 0, false},
        {"the carry adds to the next hit", {kEngine, kPlate}, {}, 7, 13, DamageType::Normal, 0, 20, {true, true}, 0,
         0, false},
        {"skips armor passes armor while anything else is left", {kPlate, kEngine}, {}, 0, 10, DamageType::SkipsArmor,
         0, 10, {false, true}, 0, 0, false},
        {"skips armor on all-armor still destroys armor", {kPlate, kPlate}, {}, 0, 20, DamageType::SkipsArmor, 0, 20,
         {true, true}, 0, 0, false},
        {"shields only drains shields and leaves the carry", {kPlate}, shieldsOf(25), 6, 10, DamageType::ShieldsOnly,
         10, 0, {false}, 6, 15, true},
        {"skips all shields reaches the components", {kPlate}, shieldsOf(25), 0, 10, DamageType::SkipsAllShields, 0,
         10, {true}, 0, 25, false},
        {"phased shields stop what skips normal shields", {kPlate}, shieldsOf(25, combat::kPhasedShields), 0, 10,
         DamageType::SkipsNormalShields, 10, 0, {false}, 0, 15, true},
        {"only engines hits only engines and keeps no carry", {kPlate, kEngine, kEngine}, {}, 5, 25,
         DamageType::OnlyEngines, 0, 25, {false, true, true}, 5, 0, false},
        {"effects do nothing to components", {kPlate}, shieldsOf(25), 5, 50, DamageType::CrewConversion, 0, 0, {false},
         5, 25, true},
        {"a negative hit does nothing", {kPlate}, {}, 5, -1, DamageType::Normal, 0, 0, {false}, 5, 0, true},
        {"damage from the hit regenerates shields", {kBooster, kPlate}, ShieldState{0, 10, combat::kNormalShields}, 0,
         5, DamageType::Normal, 0, 5, {false, false}, 5, 3, true},
    };
}

using VehicleDamage = CombatTest;

TEST_F(VehicleDamage, HitsByCase) {
    for (HitCase const& c : hitCases()) {
        SCOPED_TRACE(c.name);
        GameState fresh;
        state = fresh;
        Vehicle& ship = addVehicle(kShip, [&] {
            std::vector<DesignEntry> list;
            for (std::int32_t const part : c.components) list.push_back(entry(part));
            return list;
        }());
        // damageVehicle() changes the shields and the carry in place, so it gets copies and the
        // row keeps its starting values.
        ShieldState shields = c.shields;
        std::int64_t carry = c.carry;
        Random random = Random::fromSeed(7);
        Random const before = random;
        combat::VehicleHit const hit = rules.damageVehicle(state, ship, shields, carry, c.damage, c.type, random);
        EXPECT_EQ(hit.shieldDamage, c.shieldDamage);
        EXPECT_EQ(hit.componentDamage, c.componentDamage);
        EXPECT_EQ(carry, c.carryAfter);
        EXPECT_EQ(shields.current, c.shieldsAfter);
        for (std::size_t i = 0; i < c.destroyed.size(); ++i)
            EXPECT_EQ(!rules.componentWorks(state, ship, i), c.destroyed[i]) << "entry " << i;
        // Worked out from the row instead of being listed in it: the ship is destroyed exactly
        // when all its entries are.
        bool const all = std::all_of(c.destroyed.begin(), c.destroyed.end(), [](bool d) { return d; });
        EXPECT_EQ(hit.destroyed, all);
        if (c.drawsNothing) {
            // A needless draw would shift the results of later rolls from the same generator.
            EXPECT_EQ(random, before);
        }
    }
}

TEST_F(VehicleDamage, OneDrawPerCandidateAndEveryArmorFirst) {
    Vehicle& ship = addShip({kEngine, kPlate, kGun, kHeavyPlate, kComputer});
    Random random = Random::fromSeed(11);
    Random counted = random;
    std::int64_t const left = rules.destroyComponents(state, ship, 35, DamageType::Normal, random);
    // Plate and heavy plate (30) first whatever the draws; 5 pays for nothing more.
    EXPECT_EQ(left, 5);
    // Damage is kept per entry, in the order of the design. A destroyed part holds its full hit
    // points, here 10 for the plate and 20 for the heavy plate.
    EXPECT_EQ(ship.component_damage, (ComponentDamage{0, 10, 0, 20, 0}));
    for (int draw = 0; draw < 5; ++draw) (void)counted.next();
    // Five candidates with weights of 10 or more: five draws (a draw below a
    // small bound takes one output except with negligible odds).
    EXPECT_EQ(random, counted);
}

TEST_F(VehicleDamage, DestroyingEverythingReportsTheWreck) {
    Vehicle& ship = addShip({kPlate, kEngine});
    ShieldState shields;
    std::int64_t carry = 0;
    Random random = Random::fromSeed(3);
    combat::VehicleHit const hit = rules.damageVehicle(state, ship, shields, carry, 25, DamageType::Normal, random);
    EXPECT_TRUE(hit.destroyed);
    // Plate and engine take 20 of the 25, and the 5 left go into the carry even though the ship is
    // gone.
    EXPECT_EQ(carry, 5);
    EXPECT_TRUE(rules.allComponentsDestroyed(state, ship));
}

TEST_F(VehicleDamage, RefreshShieldsFromWorkingGenerators) {
    Vehicle& ship = addShip({kShield, kPhase, kShield});
    ship.supply = 10;
    ShieldState shields;
    // The generators give 25 + 15 + 25 = 65, and the 5 comes on top. The last argument, when true,
    // fills the shields up to the new maximum. One phased generator among normal ones does not
    // make the shields phased.
    EXPECT_EQ(rules.refreshShields(state, ship, 5, 0, shields, true), 70);
    EXPECT_EQ(shields.maximum, 70);
    EXPECT_EQ(shields.kind, combat::kNormalShields);
    shields.current = 30;
    ship.component_damage = {10};
    // The damage list is shorter than the design, and entries beyond its end count as undamaged.
    // With the first generator gone, 15 + 25 = 40 less 10 leaves 30.
    EXPECT_EQ(rules.refreshShields(state, ship, 0, 10, shields, false), 30);
    EXPECT_EQ(shields.maximum, 30);
    ship.component_damage = {10, 0, 10};
    // Only the phased generator still works, so the kind changes and the 30 points drop to the 15
    // it can give.
    EXPECT_EQ(rules.refreshShields(state, ship, 0, 0, shields, false), 15);
    EXPECT_EQ(shields.kind, combat::kPhasedShields);
    ship.supply = 0;  // out of supply: no power for the generators
    // Without supply the extra 5 is not granted either, even though a refill is asked for.
    EXPECT_EQ(rules.refreshShields(state, ship, 5, 0, shields, true), 0);
    EXPECT_EQ(shields.kind, combat::kNoShields);
}

TEST_F(VehicleDamage, WhetherATypeCanMatter) {
    Vehicle& ship = addShip({kGun, kEngine});
    ShieldState const none;
    ShieldState const some = shieldsOf(5);
    EXPECT_FALSE(rules.damageTypeAffects(state, ship, none, DamageType::PlagueLevel1));
    EXPECT_FALSE(rules.damageTypeAffects(state, ship, none, DamageType::ShieldsOnly));
    EXPECT_TRUE(rules.damageTypeAffects(state, ship, some, DamageType::ShieldsOnly));
    EXPECT_TRUE(rules.damageTypeAffects(state, ship, none, DamageType::OnlyEngines));
    EXPECT_FALSE(rules.damageTypeAffects(state, ship, none, DamageType::OnlyMasterComputers));
    EXPECT_TRUE(rules.damageTypeAffects(state, ship, none, DamageType::IncreaseReloadTime));
    EXPECT_TRUE(rules.damageTypeAffects(state, ship, none, DamageType::CrewConversion));
    EXPECT_TRUE(rules.damageTypeAffects(state, ship, none, DamageType::PushesTarget));
    Vehicle& guarded = addShip({kGun, kComputer});
    guarded.component_damage = {0, 10};  // even a destroyed computer guards the crew
    // The two types differ here: a longer reload is stopped only by a working computer, while crew
    // conversion is stopped by one that is merely part of the design.
    EXPECT_TRUE(rules.damageTypeAffects(state, guarded, none, DamageType::IncreaseReloadTime));
    EXPECT_FALSE(rules.damageTypeAffects(state, guarded, none, DamageType::CrewConversion));
    guarded.component_damage = {};
    EXPECT_FALSE(rules.damageTypeAffects(state, guarded, none, DamageType::IncreaseReloadTime));
    Vehicle& base = addVehicle(kBase, entries({kGun}));
    // This base has no computer, so it is the vehicle type that rules the conversion out.
    EXPECT_FALSE(rules.damageTypeAffects(state, base, none, DamageType::CrewConversion));
}

}  // namespace
}  // namespace vastrel::game::combattest
