/*
 * Feeds small component files to the ruleset loader from memory and checks both the records that
 * come out and the problems reported about them. One test reads a record with nearly all its
 * fields filled in; the others start from a minimal valid record and add a few lines to probe one
 * rule at a time. Exact error texts are compared, so the line numbers in them depend on how the
 * test text is laid out. The common thread is that a bad or missing value is reported while the
 * component itself stays in the result.
 */
#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

using Texts = std::vector<std::string>;

std::string component(std::initializer_list<std::string_view> extra) {
    std::string text = "*BEGIN*\nName := Part\nTonnage Space Taken := 10\nTonnage Structure := 5\n"
                       "Cost Minerals := 1\nCost Organics := 0\nCost Radioactives := 0\nVehicle Type := Ship\\Base\n";
    for (std::string_view line : extra) (text += line) += '\n';
    return text + "*END*\n";
}

// The reference points into the result, so the result must be a named variable that outlives it.
game::Component const& first(LoadResult const& result) { return result.ruleset->components.at(0); }

TEST(Components, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"Components.txt", section({
                                                                "Name := Pulse Lance",
                                                                "Description := A beam.",
                                                                "Pic Num := 20",
                                                                "Tonnage Space Taken := 20",
                                                                "Tonnage Structure := 10",
                                                                "Cost Minerals := 30",
                                                                "Cost Organics := 0",
                                                                "Cost Radioactives := 6000000000",
                                                                "Vehicle Type := Ship\\Base\\Sat",
                                                                "Vehicle List Type Description := Ships and bases",
                                                                "Supply Amount Used := 2",
                                                                "Restrictions := None",
                                                                "General Group := Weapons",
                                                                "Family := 20",
                                                                "Roman Numeral := 1",
                                                                "Custom Group := 3",
                                                                "Number of Tech Req := 1",
                                                                "Tech Area Req 1 := Physics",
                                                                "Tech Level Req 1 := 1",
                                                                "Number of Abilities := 1",
                                                                "Ability 1 Type := Combat To Hit Offense Plus",
                                                                "Ability 1 Val 1 := 5",
                                                                "Weapon Type := Direct Fire",
                                                                "Weapon Target := Ships \\ Planets\\\\ Fighters",
                                                                "Weapon Damage At Rng := 30 28, 26\t24",
                                                                "Weapon Damage Type := Normal",
                                                                "Weapon Reload Rate := 1",
                                                                "Weapon Display Type := Beam",
                                                                "Weapon Display := 4",
                                                                "Weapon Modifier := -1",
                                                                "Weapon Sound := lance.wav",
                                                                "Weapon Family := 7",
                                                                "Weapon Seeker Speed := 0",
                                                                "Weapon Seeker Dmg Res := 0",
                                                            })}});
    game::Component const& c = first(result);
    EXPECT_EQ(c.name, "Pulse Lance");
    EXPECT_EQ(c.description, "A beam.");
    EXPECT_EQ(c.picture, 20);
    EXPECT_EQ(c.tonnage, 20);
    EXPECT_EQ(c.structure, 10);
    EXPECT_EQ(c.costMinerals, 30);
    // Too large for 32 bits, so the cost has to be held and parsed in a wider type.
    EXPECT_EQ(c.costRadioactives, 6000000000);
    // Ship is bit 0, Base bit 1 and Sat bit 3: 1 + 2 + 8 = 11.
    EXPECT_EQ(c.vehicleTypes, 0b1011);
    EXPECT_EQ(c.vehicleTypeText, "Ship\\Base\\Sat");
    EXPECT_EQ(c.vehicleListTypeDescription, "Ships and bases");
    EXPECT_EQ(c.supplyUsed, 2);
    // "None" is stored as a limit of 0.
    EXPECT_EQ(c.perVehicleLimit, 0);
    EXPECT_EQ(c.generalGroup, "Weapons");
    EXPECT_EQ(c.family, 20);
    EXPECT_EQ(c.romanNumeral, 1);
    EXPECT_EQ(c.customGroup, 3);
    EXPECT_EQ(c.requirements.size(), 1u);
    EXPECT_EQ(c.abilities.size(), 1u);
    EXPECT_EQ(c.weapon.type, game::WeaponType::DirectFire);
    // The input has a doubled backslash before Fighters and spaces around the names. Neither may
    // leave an empty entry or a padded name.
    Texts const targets = {"Ships", "Planets", "Fighters"};
    EXPECT_EQ(c.weapon.targets, targets);
    // A space, a comma and a tab each separate two figures in the input.
    std::vector<std::int32_t> const damage = {30, 28, 26, 24};
    EXPECT_EQ(c.weapon.damageAtRange, damage);
    EXPECT_EQ(c.weapon.damageType, "Normal");
    EXPECT_EQ(c.weapon.reloadRate, 1);
    EXPECT_EQ(c.weapon.displayType, "Beam");
    // Kept as text although the value looks like a number.
    EXPECT_EQ(c.weapon.display, "4");
    EXPECT_EQ(c.weapon.modifier, -1);
    EXPECT_EQ(c.weapon.sound, "lance.wav");
    EXPECT_EQ(c.weapon.family, 7);
    EXPECT_TRUE(result.problems.errors.empty());
    // Fails when a field in the record above isn't claimed by the loader, which also covers the
    // fields with no check of their own here.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(Components, VehicleListOverride) {
    struct Case {
        std::initializer_list<std::string_view> lines;
        std::uint16_t mask;
    };
    // An override replaces the mask, even when nothing in it is recognised: the result is then 0,
    // not the base record's 0b11. "Sat" has no effect here, although it sets bit 3 in Vehicle
    // Type; the override wants "Satellite". Likewise "WeapPlatform" counts and "Weapon Platform"
    // doesn't, so the third row gives 0x08 + 0x80 = 0x88. The misspelled "Vechicle" field is read
    // too, but yields to the correct spelling when both are present.
    Case const cases[] = {
        {{}, 0b11},
        {{"Vehicle List Type Override := Ship\\Base\\Sat"}, 0b11},
        {{"Vehicle List Type Override := Satellite\\WeapPlatform"}, 0x88},
        {{"Vehicle List Type Override := Weapon Platform"}, 0},
        {{"Vehicle List Type Override := nothing at all"}, 0},
        {{"Vehicle List Type Override := FIGHTERS, troops, drones, mines"}, 0x74},
        {{"Vehicle List Type Override := Drone", "Vechicle List Type Override := Ship"}, 0x40},
        {{"Vechicle List Type Override := Mine"}, 0x10},
    };
    for (Case const& c : cases) {
        LoadResult const result = loadTexts({{"Components.txt", component(c.lines)}});
        // The first row has no lines, and begin() of an empty list must not be dereferenced.
        EXPECT_EQ(first(result).vehicleTypes, c.mask) << (c.lines.size() ? *c.lines.begin() : "none");
        // The text still comes from Vehicle Type; an override changes the mask alone.
        EXPECT_EQ(first(result).vehicleTypeText, "Ship\\Base");
        EXPECT_TRUE(result.problems.errors.empty());
        // Both spellings count as read, even in the row where one of them is passed over.
        EXPECT_TRUE(result.problems.unreadFields.empty());
    }
}

TEST(Components, Restrictions) {
    struct Case {
        std::string_view line;
        std::int32_t limit;
        Texts errors;
    };
    // The limit is spelled as a word, in any case and spacing. "Eleven" and the digit "2" are
    // errors and leave the limit at 0, the same value as no restriction. The Description row
    // stands for a record without the field.
    Case const cases[] = {
        {"Restrictions := One Per Vehicle", 1, {}},
        {"Restrictions := two  per   VEHICLE", 2, {}},
        {"Restrictions := Ten Per Vehicle", 10, {}},
        {"Restrictions := none", 0, {}},
        {"Restrictions :=", 0, {}},
        {"Description := no restriction", 0, {}},
        {"Restrictions := Eleven Per Vehicle", 0, {"Components.txt:2 [Part]: unknown restriction 'Eleven Per Vehicle'"}},
        {"Restrictions := 2 Per Vehicle", 0, {"Components.txt:2 [Part]: unknown restriction '2 Per Vehicle'"}},
    };
    for (Case const& c : cases) {
        LoadResult const result = loadTexts({{"Components.txt", component({c.line})}});
        EXPECT_EQ(first(result).perVehicleLimit, c.limit) << c.line;
        EXPECT_EQ(result.problems.errors, c.errors) << c.line;
    }
}

TEST(Components, WeaponTypes) {
    struct Case {
        std::string_view line;
        game::WeaponType type;
    };
    // Includes None with all the weapon fields present, which must not raise an error.
    Case const cases[] = {
        {"Weapon Type := None", game::WeaponType::None},
        {"Weapon Type := seeking", game::WeaponType::Seeking},
        {"Weapon Type := WARHEAD", game::WeaponType::Warhead},
        {"Weapon Type := Point-Defense", game::WeaponType::PointDefense},
    };
    for (Case const& c : cases) {
        // The four extra fields are there because a real weapon type makes them required; without
        // them the error check below would fail.
        LoadResult const result = loadTexts({{"Components.txt", component({c.line, "Weapon Target := Ships",
                                                                            "Weapon Damage At Rng := 1",
                                                                            "Weapon Damage Type := Normal",
                                                                            "Weapon Reload Rate := 1"})}});
        EXPECT_EQ(first(result).weapon.type, c.type) << c.line;
        EXPECT_TRUE(result.problems.errors.empty()) << c.line;
    }
}

TEST(Components, UnknownWeaponTypeIsNoWeapon) {
    LoadResult const result = loadTexts({{"Components.txt", component({"Weapon Type := Laser"})}});
    EXPECT_EQ(first(result).weapon.type, game::WeaponType::None);
    // Just one error: since the type falls back to None, the absent weapon fields aren't reported
    // as missing.
    Texts const errors = {"Components.txt:2 [Part]: unknown weapon type 'Laser'"};
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(Components, AWeaponNeedsItsFigures) {
    LoadResult const result = loadTexts({{"Components.txt", component({"Weapon Type := Direct Fire",
                                                                        "Weapon Target := Ships",
                                                                        "Weapon Damage At Rng := 30 x 20",
                                                                        "Weapon Damage Type := Normal"})}});
    // The bad entry is left out, not stored as 0, so 20 moves up from third place to second.
    std::vector<std::int32_t> const damage = {30, 20};
    EXPECT_EQ(first(result).weapon.damageAtRange, damage);
    EXPECT_EQ(first(result).weapon.reloadRate, 0);
    Texts const errors = {
        "Components.txt:11: 'Weapon Damage At Rng' has a non-numeric entry 'x'",
        "Components.txt:2 [Part]: missing field 'Weapon Reload Rate'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(Components, NoWeaponNeedsNoWeaponFields) {
    // Only the base record, with no weapon type at all, which must act like an explicit None.
    LoadResult const result = loadTexts({{"Components.txt", component({})}});
    EXPECT_EQ(first(result).weapon.type, game::WeaponType::None);
    EXPECT_TRUE(first(result).weapon.targets.empty());
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(Components, MissingRequiredFieldsKeepTheRecord) {
    // The second Name line starts a new record, so the first is left with nothing but its name.
    LoadResult const result = loadTexts({{"Components.txt", section({"Name := Bare", "Name := Next",
                                                                     "Tonnage Space Taken := 10"})}});
    ASSERT_EQ(result.ruleset->components.size(), 2u);
    Texts const expected = {
        "Components.txt:2 [Bare]: missing field 'Tonnage Space Taken'",
        "Components.txt:2 [Bare]: missing field 'Tonnage Structure'",
        "Components.txt:2 [Bare]: missing field 'Cost Minerals'",
        "Components.txt:2 [Bare]: missing field 'Cost Organics'",
        "Components.txt:2 [Bare]: missing field 'Cost Radioactives'",
        "Components.txt:2 [Bare]: missing field 'Vehicle Type'",
    };
    Texts const firstErrors(result.problems.errors.begin(), result.problems.errors.begin() + 6);
    EXPECT_EQ(firstErrors, expected);
    // Bare lacks all six required fields and Next lacks five, having its tonnage: 6 + 5 = 11.
    EXPECT_EQ(result.problems.errors.size(), 11u);
}

}  // namespace
}  // namespace vastrel::ruleset
