/*
 * Checks abilities that a mod declares by name, with its own rule for combining values. The
 * fixture declares sum, maximum, minimum and one unrecognised rule, then spreads matching entries
 * over components, facilities and a vehicle size. The tests go from plain lists of parsed entries
 * through single records to designs, colonies and star systems, which combine the values of
 * several records. An undeclared name gives no value at all, while a declared one without entries
 * gives 0.
 */
#include "rules_fixture.h"

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::facility;
using testing::makeRules;

// Builds an entry of type Unknown, the type that totals of mod abilities count; the name then
// decides which declaration it belongs to.
ParsedAbility modEntry(std::string name, std::int64_t value) {
    ParsedAbility entry;
    entry.type = AbilityType::Unknown;
    entry.name = std::move(name);
    entry.value1 = value;
    return entry;
}

class ModDeclaredAbilities : public ::testing::Test {
protected:
    ModDeclaredAbilities() {
        ruleset::Ruleset ruleset;
        // Names match without regard to case or doubled blanks, so the last entry declares the
        // first ability again. The earlier one must win, or its sums would turn into maximums.
        ruleset.modAbilities = {{"Warp Charge", kModCombineSum, "drive"},
                                {"Hull Plating", kModCombineMax, "armour"},
                                {"Drag", kModCombineMin, "physics"},
                                {"Odd", 7, "strange"},
                                {"warp charge", kModCombineMax, "later"}};
        ruleset.modIntelProjects = {"Steal Charts"};
        ruleset.components = {component("Charger", 1, {}, {ability("Warp Charge", "5"), ability("Drag", "4")}),
                              component("Big Charger", 1, {}, {ability("Warp Charge", "7")})};
        ruleset.facilities = {facility("Charge Plant", 1, 1, {}, {ability("warp  CHARGE", "11")}),
                              facility("Dock", 2, 1, {}, {ability("Space Yard", "1", "100")})};
        ruleset.vehicleSizes.resize(1);
        ruleset.vehicleSizes[0].abilities = {ability("Warp Charge", "2"), ability("Drag", "9")};
        rules = makeRules(std::move(ruleset));
    }

    std::shared_ptr<Rules const> rules;
};

TEST_F(ModDeclaredAbilities, FindsTheFirstDeclarationByName) {
    ModAbility const* const found = rules->findModAbility("WARP charge");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mod, "drive");
    EXPECT_EQ(rules->findModAbility("Cargo Storage"), nullptr);
    EXPECT_TRUE(rules->hasModIntelProject("steal  charts"));
    EXPECT_FALSE(rules->hasModIntelProject("Sabotage"));
}

TEST_F(ModDeclaredAbilities, TotalsCombineByTheDeclaredRule) {
    // The expected total fits a running sum held at 2,000,000,000: 3,000,000,000 becomes
    // 2,000,000,000, then 500,000,000 is taken off. Limiting only the final sum of 2,500,000,000
    // would give 2,000,000,000 instead.
    std::vector<ParsedAbility> const sum{modEntry("Warp Charge", 1'500'000'000), modEntry("Warp Charge", 1'500'000'000),
                                         modEntry("Warp Charge", -500'000'000)};
    EXPECT_EQ(rules->modAbilityTotal(sum, "Warp Charge"), 1'500'000'000);

    // The maximum must not start from 0, or -4 and -9 would give 0 instead of -4. Rule 7 is none
    // of the three known ones, so Odd gives 0 despite its entry of 5.
    std::vector<ParsedAbility> const mixed{modEntry("Hull Plating", -4), modEntry("Hull Plating", -9),
                                           modEntry("Drag", 3), modEntry("Drag", -2), modEntry("Odd", 5)};
    EXPECT_EQ(rules->modAbilityTotal(mixed, "Hull Plating"), -4);
    EXPECT_EQ(rules->modAbilityTotal(mixed, "Drag"), -2);
    EXPECT_EQ(rules->modAbilityTotal(mixed, "Odd"), 0);
    EXPECT_EQ(rules->modAbilityTotal({}, "Drag"), 0);
    EXPECT_EQ(rules->modAbilityTotal({}, "Undeclared"), std::nullopt);
}

TEST_F(ModDeclaredAbilities, OnlyEntriesOfKindUnknownCount) {
    ParsedAbility known = modEntry("Warp Charge", 40);
    // The name still matches the declaration, so the type alone keeps the 40 out of the total.
    known.type = AbilityType::Armor;
    std::vector<ParsedAbility> const list{known, modEntry("Warp Charge", 3)};
    EXPECT_EQ(rules->modAbilityTotal(list, "Warp Charge"), 3);
}

TEST_F(ModDeclaredAbilities, RecordsByPosition) {
    EXPECT_EQ(rules->componentModAbility(0, "Warp Charge"), 5);
    EXPECT_EQ(rules->facilityModAbility(0, "Warp Charge"), 11);
    EXPECT_EQ(rules->facilityModAbility(1, "Warp Charge"), 0);
    EXPECT_EQ(rules->vehicleSizeModAbility(0, "Drag"), 9);
    // Beyond a table: 0 for a declared ability, nothing for another.
    EXPECT_EQ(rules->componentModAbility(2, "Warp Charge"), 0);
    EXPECT_EQ(rules->facilityModAbility(static_cast<std::uint32_t>(-1), "Warp Charge"), 0);
    EXPECT_EQ(rules->vehicleSizeModAbility(5, "Undeclared"), std::nullopt);
}

TEST_F(ModDeclaredAbilities, DesignsAddTheHullAndEveryExistingComponent) {
    Design design;
    design.hull = 0;
    // Entries pair a component with a mount. Components 9 and -1 name nothing and are skipped, and
    // mount 3 leaves the 7 of Big Charger unchanged.
    design.entries = {{0, -1}, {1, 3}, {9, -1}, {-1, -1}};
    EXPECT_EQ(rules->designModAbility(design, "Warp Charge"), 2 + 5 + 7);
    EXPECT_EQ(rules->designModAbility(design, "Drag"), 4);
    // Hull 4 does not exist, so the hull's Drag of 9 drops out and Charger's 4 is the one value
    // left.
    design.hull = 4;
    EXPECT_EQ(rules->designModAbility(design, "Drag"), 4);
    EXPECT_EQ(rules->designModAbility(design, "Undeclared"), std::nullopt);
}

TEST_F(ModDeclaredAbilities, ColoniesAddTheirFacilities) {
    Colony colony;
    // Charge Plant counts twice, 11 + 11, the Dock adds nothing, and 8 and -1 lie outside the
    // table.
    colony.facilities = {0, 1, 0, 8, -1};
    EXPECT_EQ(rules->colonyModAbility(colony, "Warp Charge"), 22);
    EXPECT_EQ(rules->colonyModAbility(Colony{}, "Warp Charge"), 0);
    EXPECT_EQ(rules->colonyModAbility(colony, "Undeclared"), std::nullopt);
}

TEST_F(ModDeclaredAbilities, SystemsAddTheirOwnAndTheirObjectsAbilities) {
    Galaxy galaxy;
    galaxy.systems.edit().resize(1);
    galaxy.systems.edit()[0].abilities = {ability("Warp Charge", "1")};
    // Ids -1 and 5 find nothing among the two objects and are passed over, which leaves 1 + 10 +
    // 100.
    galaxy.systems.edit()[0].objects = {ObjectId{0}, ObjectId{-1}, ObjectId{5}, ObjectId{1}};
    galaxy.objects.edit().resize(2);
    galaxy.objects.edit()[0].abilities = {ability("Warp Charge", "10"), ability("none", "99")};
    galaxy.objects.edit()[1].abilities = {ability("Warp Charge", "100")};
    EXPECT_EQ(rules->systemModAbility(galaxy, 0, "Warp Charge"), 111);
    EXPECT_EQ(rules->systemModAbility(galaxy, 0xFFFFFFFFu, "Warp Charge"), 0);
    EXPECT_EQ(rules->systemModAbility(galaxy, 1, "Warp Charge"), 0);
    EXPECT_EQ(rules->systemModAbility(galaxy, 0xFFFFFFFFu, "Undeclared"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::game
