/*
 * Checks which part the picker chooses for a wished ability or a list of weapon families. The
 * fixture appends parts to the designer's data set that tie, need research or carry a second
 * ability, so that each rule of choice has a rival part to reject. A test sets the empire's tech
 * levels, makes a picker and compares the part's position in the component table, or nullopt where
 * no part may be chosen.
 */
#include "../designer_fixture.h"

#include "game/ai/designs/component_picker.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using Part = std::optional<std::uint32_t>;

TEST(RanksByAmount, TheKindsWhoseValueIsHowMuch) {
    for (AbilityType const kind :
         {AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration, AbilityType::CargoStorage,
          AbilityType::DropTroops, AbilityType::LaunchRecoverFighters, AbilityType::LaunchRecoverSatellites,
          AbilityType::LayMines, AbilityType::LaunchDrones, AbilityType::MineSweeping,
          AbilityType::StandardShipMovement, AbilityType::SupplyStorage}) {
        EXPECT_TRUE(ai::ranksByAmount(kind)) << abilityTypeName(kind);
    }
    // Armour belongs here although its value is a number: the picker ranks it by the tech levels a
    // part needs.
    for (AbilityType const kind : {AbilityType::Armor, AbilityType::ShipBridge, AbilityType::CloakLevel,
                                   AbilityType::ResourceGenerationMinerals, AbilityType::AiTag, AbilityType::Unknown}) {
        EXPECT_FALSE(ai::ranksByAmount(kind)) << abilityTypeName(kind);
    }
}

// Ties the default seam of the planner to ranksByAmount with one kind from each side, so that the
// two choices do not drift apart.
TEST(RanksByAmount, TheFacilityChoiceRanksByTheSameTest) {
    ai::PlannerSeams defaults;
    EXPECT_TRUE(defaults.abilityMeasuresFacility(AbilityType::SupplyStorage));
    EXPECT_FALSE(defaults.abilityMeasuresFacility(AbilityType::ResourceGenerationMinerals));
}

class ComponentPicking : public DesignerFixture {
protected:
    // These are positions in the component table: the designer's parts come first and the
    // constructor appends in this same order. A part added in the middle of one list but not the
    // other shifts every expectation after it.
    static constexpr std::uint32_t kBigShield = kDesignerParts;  // shields 30, needs Weapons 2
    static constexpr std::uint32_t kEqualShield = kDesignerParts + 1;   // shields 30
    static constexpr std::uint32_t kYardShield = kDesignerParts + 2;    // shields 99 with a yard
    static constexpr std::uint32_t kCloakShield = kDesignerParts + 3;   // shields 99 with a cloak
    static constexpr std::uint32_t kCloak = kDesignerParts + 4;         // cloak 3 + 4
    static constexpr std::uint32_t kFaintCloak = kDesignerParts + 5;    // cloak 5
    static constexpr std::uint32_t kBeacon = kDesignerParts + 6;        // an AI tag
    static constexpr std::uint32_t kOddity = kDesignerParts + 7;        // a mod's ability
    static constexpr std::uint32_t kHeavyArmour = kDesignerParts + 8;   // armour, needs Weapons 3
    static constexpr std::uint32_t kLaserTwo = kDesignerParts + 9;      // family 200, needs Weapons 2
    static constexpr std::uint32_t kLaserThree = kDesignerParts + 10;   // family 200, needs Weapons 3

    ComponentPicking() {
        useDesignerRules([](ruleset::Ruleset& ruleset) {
            // The only tech area, so TechRequirement{0, level} refers to it and tech_levels = {2}
            // means Weapons 2.
            ruleset.techAreas = {techArea("Weapons")};
            auto const add = [&](std::string name, std::uint16_t types, std::vector<Ability> abilities,
                                 std::int32_t level = 0) {
                Component made;
                made.name = std::move(name);
                made.vehicleTypes = types;
                made.tonnage = 10;
                made.abilities = std::move(abilities);
                if (level > 0) made.requirements.push_back(TechRequirement{0, level});
                ruleset.components.push_back(std::move(made));
                // The pointer holds only until the next push_back, which may move the table; the
                // lasers below are finished before another part is added.
                return &ruleset.components.back();
            };
            std::uint16_t const all = kShipBit | kBaseBit;
            add("Big Shield", all, {ability("Shield Generation", "30")}, 2);
            add("Equal Shield", all, {ability("Shield Generation", "30")});
            add("Yard Shield", all, {ability("Shield Generation", "99"), ability("Space Yard", "1", "5")});
            add("Cloak Shield", all, {ability("Shield Generation", "99"), ability("Cloak Level", "EM Active", "9")});
            add("Cloak", all, {ability("Cloak Level", "EM Active", "3"), ability("Cloak Level", "EM Passive", "4")});
            add("Faint Cloak", all, {ability("Cloak Level", "EM Active", "5")});
            add("Beacon", all, {ability("AI Tag - Beacon", "1")});
            add("Oddity", all, {ability("Mystery Power", "4")});
            add("Heavy Armour", all, {ability("Armor", "5")}, 3);
            for (auto const& [name, level] : {std::pair{"Laser Two", 2}, std::pair{"Laser Three", 3}}) {
                Component* const laser = add(name, all, {}, level);
                laser->weapon.type = WeaponType::DirectFire;
                laser->weapon.family = 200;
                laser->weapon.damageAtRange = {10};
            }
        });
    }

    // Made anew on each call, so tech levels set between two calls count in the second.
    ai::ComponentPicker picker(VehicleType type = VehicleType::Ship) { return {*rules, us(), type}; }
};

// The two shields of 99 lose to one of 30, because a part that also holds a yard or a cloak is
// passed over unless the wish is for that.
TEST_F(ComponentPicking, ByAmountOrByLevelsTheLaterPartWinsTies) {
    EXPECT_EQ(picker().bestFor("Shield Generation"), Part{kEqualShield});
    us().research.tech_levels = {2};
    // Equal shields: the later in the table.
    EXPECT_EQ(picker().bestFor("shield  generation"), Part{kEqualShield});
    // Armour ranks by the levels its parts need.
    EXPECT_EQ(picker().bestFor("Armor"), Part{kArmour});
    // Heavy Armour gives 5 against the 20 of the plain armour, yet wins as soon as it can be used,
    // since it needs level 3 and the other none.
    us().research.tech_levels = {3};
    EXPECT_EQ(picker().bestFor("Armor"), Part{kHeavyArmour});
}

// The Yard Shield stands later in the table than the plain Yard and is taken for the yard wish.
// For cloaks the sums are 9 for the Cloak Shield, 3 + 4 = 7 for the Cloak and 5 for the Faint
// Cloak.
TEST_F(ComponentPicking, YardsAndCloaksOnlyForWishesForThem) {
    EXPECT_EQ(picker().bestFor("Space Yard"), Part{kYardShield});
    // Cloaks rank by the strength of their cloaks, the levels summed.
    EXPECT_EQ(picker().bestFor("Cloak Level"), Part{kCloakShield});
}

// Tags and unknown abilities must match by name, in any case. Were their kind enough, "AI Tag -
// Lamp" would find the Beacon and "Other Power" the Oddity.
TEST_F(ComponentPicking, TagsAndModAbilitiesByTheirNames) {
    struct Case {
        char const* wish;
        Part part;
    };
    for (Case const c : {Case{"AI Tag - Beacon", kBeacon}, Case{"ai tag - beacon", kBeacon},
                         Case{"AI Tag - Lamp", std::nullopt}, Case{"Mystery Power", kOddity},
                         Case{"Other Power", std::nullopt}, Case{"", std::nullopt}, Case{"none", std::nullopt}}) {
        EXPECT_EQ(picker().bestFor(c.wish), c.part) << c.wish;
    }
}

// The engine is for ships, fighters and drones, so a base finds none; no shield in the table lists
// mines.
TEST_F(ComponentPicking, OnlyPartsTheVehicleTypeCarries) {
    EXPECT_EQ(picker().bestFor("Standard Ship Movement"), Part{kEngine});
    EXPECT_EQ(picker(VehicleType::Base).bestFor("Standard Ship Movement"), std::nullopt);
    EXPECT_EQ(picker(VehicleType::Mine).bestFor("Shield Generation"), std::nullopt);
}

// Families are tried in order: 0 is skipped, 999 has no weapon and passes on to 200. Within a
// family the usable weapon of the highest level wins, so family 200 gives Laser, Laser Two or
// Laser Three as the level rises. Family 204 exists but only fighters carry it, hence nothing for
// a ship.
TEST_F(ComponentPicking, TheFirstFamilyWithAWeaponGivesItsMostAdvanced) {
    struct Case {
        std::array<std::int32_t, 5> families;
        std::vector<std::int32_t> levels;
        Part part;
    };
    for (Case const& c : {Case{{0, 201, 200, 0, 0}, {}, kMissile}, Case{{999, 200, 201, 0, 0}, {}, kLaser},
                          Case{{200, 0, 0, 0, 0}, {2}, kLaserTwo}, Case{{200, 0, 0, 0, 0}, {3}, kLaserThree},
                          Case{{0, 0, 0, 0, 0}, {3}, std::nullopt}, Case{{204, 0, 0, 0, 0}, {}, std::nullopt}}) {
        us().research.tech_levels = c.levels;
        EXPECT_EQ(picker().bestWeapon(c.families), c.part) << c.families[0] << " " << c.families[1];
    }
    EXPECT_EQ(picker(VehicleType::Fighter).bestWeapon({204, 0, 0, 0, 0}), Part{kFighterGun});
}

// The last argument picks the list of families: false the majority's, true the secondary's. For a
// wish other than weapons, such as armour, the families play no part.
TEST_F(ComponentPicking, TemplatesAskForWeaponsOfTheirFamilies) {
    ai::DesignTemplate wanted = plainTemplate("Attack Ship");
    wanted.majorityWeaponFamilies = {201, 0, 0, 0, 0};
    wanted.secondaryWeaponFamilies = {200, 0, 0, 0, 0};
    EXPECT_EQ(picker().forTemplate(wanted, "Weapon", false), Part{kMissile});
    EXPECT_EQ(picker().forTemplate(wanted, "weapons", true), Part{kLaser});
    EXPECT_EQ(picker().forTemplate(wanted, "Armor", true), Part{kArmour});
}

}  // namespace
}  // namespace vastrel::game::testing
