/*
 * Checks the data file checksums record by record and then as whole sets. The helpers parse short
 * texts into data files, and each expectation is spelled out as its addends, starting with the
 * record's position, so a failure can be traced to one field. The last test covers wrapping past
 * 32 bits and reading the files from a data folder.
 */
#include "classicfile/data_checksums.h"

#include "datafile/data_file.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>
#include <string>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;

// Adds the start marker, so the tests write only the records themselves.
datafile::DataFile file(std::string const& body, std::string const& name = "x.txt") {
    return datafile::parseDataFile("*BEGIN*\n" + body, name);
}

// Parsed once and returned by reference; being static, it outlives every use.
datafile::DataFile const& noTechAreas() {
    static datafile::DataFile const empty = file("");
    return empty;
}

// Sums the first record as number 1. at(0) throws if the text gave no record, which fails the test
// instead of reading past the end.
std::int32_t component(std::string const& body) {
    datafile::DataFile const f = file(body);
    return componentChecksum(f.records.at(0), 1, noTechAreas());
}

TEST(DataChecksums, ComponentRecordSums) {
    // A record of nothing but a name adds r and the name's length.
    EXPECT_EQ(component("Name := Abc\n"), 1 + 3);
    EXPECT_EQ(component("Name := A\nTonnage Space Taken := 10\nTonnage Structure := 4\n"), 1 + 1 + 50);
    // The word "ten" is no number and adds 0, leaving only the position and the name.
    EXPECT_EQ(component("Name := A\nTonnage Space Taken := ten\n"), 1 + 1);
    // Weapon fields only with a weapon type, seeker fields only for Seeking.
    std::string const weapon = "Name := A\nWeapon Reload Rate := 3\nWeapon Seeker Speed := 100\nWeapon Damage Type := Shields Only\n";
    EXPECT_EQ(component(weapon + "Weapon Type := None\n"), 1 + 1);
    // An unknown weapon type counts like None: even the reload rate of 3 is left out.
    EXPECT_EQ(component(weapon + "Weapon Type := Unknown\n"), 1 + 1);
    EXPECT_EQ(component(weapon + "Weapon Type := Warhead\n"), 1 + 1 + 4 + 3 + 2);
    EXPECT_EQ(component(weapon + "Weapon Type := Seeking\n"), 1 + 1 + 2 + 3 + 2 + 100);
    // Twenty damage pieces at most; a piece that is no number adds 0 and counts.
    std::string range;
    // Piece 2 is "x". The first twenty would sum to 210, so the result is 208; if the "x" did not
    // use up a place, piece 21 would move in and give 229.
    for (int i = 1; i <= 25; ++i) range += (i == 2 ? "x" : std::to_string(i)) + " ";
    EXPECT_EQ(damageAtRangeSum(range), 210 - 2);
    EXPECT_EQ(damageAtRangeSum(""), 0);
    EXPECT_EQ(component("Name := A\nVehicle Type := Ship\\Base\nRestrictions := one per vehicle\n"), 1 + 1 + 9 + 2);
}

TEST(DataChecksums, AbilitiesAndRequirements) {
    std::string abilities = "Name := A\nNumber of Abilities := 25\n";
    for (int k = 1; k <= 25; ++k) abilities += "Ability " + std::to_string(k) + " Val 2 := 1\n";
    // All 25 abilities hold a 1, yet the sum grows by 20: no more than twenty are counted.
    EXPECT_EQ(component(abilities), 1 + 1 + 20);
    EXPECT_EQ(component("Name := A\nNumber of Abilities := 1\nAbility 1 Type := Sensor Level\nAbility 1 Val 1 := Psychic\n"),
              1 + 1 + 45 + 3);
    // The same "Psychic" that added 3 under Sensor Level adds nothing under Spaceport.
    EXPECT_EQ(component("Name := A\nNumber of Abilities := 1\nAbility 1 Type := Spaceport\nAbility 1 Val 1 := Psychic\n"), 1 + 1 + 17);
    EXPECT_EQ(component("Name := A\nNumber of Abilities := 1\nAbility 1 Type := Spaceport\nAbility 1 Descr := Dock\n"), 1 + 1 + 17 + 4);

    datafile::DataFile const areas = file("Name := First\nName := Second\n");
    datafile::DataFile const comp = file("Name := A\nNumber of Tech Req := 2\nTech Area Req 1 := second\nTech Level Req 1 := 3\n"
                                         "Tech Area Req 2 := Unknown\nTech Level Req 2 := 5\n");
    // "second" finds Second at position 2 despite its case, for 4 * 2. The unknown area adds
    // nothing, but its level still counts as 7 * 5; the total is 66.
    EXPECT_EQ(componentChecksum(comp.records.at(0), 1, areas), 1 + 1 + 4 * 2 + 7 * 3 + 7 * 5);
    // A declared count far above the fields held gives its result at once;
    // with no nameless tech area the absent requirements add nothing.
    datafile::DataFile const huge = file("Name := A\nNumber of Tech Req := 2000000000\nTech Area Req 1 := First\nTech Level Req 1 := 1\n");
    EXPECT_EQ(componentChecksum(huge.records.at(0), 1, areas), 1 + 1 + 4 + 7);
    // A nameless tech area matches every absent requirement: 4 times its
    // position each, wrapping.
    datafile::DataFile const nameless = file("Name := First\nGroup := X\nName :=\nGroup := Y\n");
    // The record with the empty name must parse as a second one, since the 8 below is 4 times its
    // position.
    ASSERT_EQ(nameless.records.size(), 2U);
    // Unsigned arithmetic makes the wrap well defined: the sum comes to 3115098117 modulo 2^32,
    // which is -1179869179 as a signed value.
    std::uint32_t const expected = 1U + 1U + 4U * 1U + 7U + 1999999999U * 8U;
    EXPECT_EQ(componentChecksum(huge.records.at(0), 1, nameless), static_cast<std::int32_t>(expected));
}

TEST(DataChecksums, OtherRecordKinds) {
    datafile::DataFile const facility = file("Name := F\nRestrictions := one per planet\n");
    EXPECT_EQ(facilityChecksum(facility.records.at(0), 2, noTechAreas()), 2 + 1 + 2);
    datafile::DataFile const planet = file("Physical Type := Warp Point\nStellar Size := Huge\nMax Population := 10\n");
    EXPECT_EQ(planetSizeChecksum(planet.records.at(0), 1), 1 + 5 + 5 + 10);
    datafile::DataFile const traits = file("Name := Alpha\nName := Beta\nRequired Trait 2 := beta\nTrait Type := Tollerance\n");
    EXPECT_EQ(racialTraitChecksum(traits.records.at(1), 2, traits), 2 + 2 + 30);
    // The byte E9 is one accented letter in Latin-1 but would take two bytes in UTF-8; the count
    // must be 3 letters.
    datafile::DataFile const accented = file("Name := Ab\xE9\n");
    EXPECT_EQ(characterCount(accented.records.at(0).find("Name")->value()), 3);
    datafile::DataFile const vehicle = file("Name := V\nRequirement Uses Engines := true\nVehicle Type := Weapon Platform\n");
    EXPECT_EQ(vehicleSizeChecksum(vehicle.records.at(0), 1, noTechAreas()), 1 + 1 + 1 + 8);
    datafile::DataFile const enhancement = file("Cost Percent := 5\nWeapon Type Requirement := Point-Defense\n");
    EXPECT_EQ(compEnhancementChecksum(enhancement.records.at(0), 1), 1 + 5 + 3);
    EXPECT_EQ(weaponTypeNumber("Any"), 5);
    EXPECT_EQ(damageTypeNumber("Quarter Damage To Shields"), 32);
    EXPECT_EQ(traitTypeNumber("Population Emotionless"), 33);
}

TEST(DataChecksums, SumsWrapAndFilesAreReadFromTheFolder) {
    std::string big;
    for (int i = 0; i < 3; ++i) big += "Name := A\nPic Num := 1000000000\n";
    datafile::DataFile const wide = file(big);
    datafile::DataFile const empty = file("");
    std::array<datafile::DataFile const*, kChecksumFiles> files{&wide, &empty, &empty, &empty, &empty, &empty, &empty};
    // The three pictures, the positions 1 to 3 and three one-letter names give 3000000009, which
    // wraps to -1294967287.
    std::uint32_t const expected = 3000000000U + (1U + 2U + 3U) + 3U;
    EXPECT_EQ(checksumsOfDataFiles(files).sums[0], static_cast<std::int32_t>(expected));
    EXPECT_LT(checksumsOfDataFiles(files).sums[0], 0);

    // The sample data set gives a fixed set; a folder without PlanetSize.txt
    // gives no checksums.
    auto loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
    ASSERT_TRUE(loaded.ruleset);
    game::Rules const rules(std::move(*loaded.ruleset), fs::path{});
    auto const sums = dataChecksums(rules);
    ASSERT_TRUE(sums.ok()) << sums.error();
    EXPECT_EQ(sums.value().sums, (std::array<std::int32_t, kChecksumFiles>{131326, 94808, 18349, 36417, 24892, 5253, 6018}));

    vastrel::test::TempFolder folder;
    for (auto const& entry : fs::directory_iterator(fs::path(VASTREL_TEST_DATA) / "classic" / "Data")) {
        if (entry.path().filename() != "PlanetSize.txt") fs::copy_file(entry.path(), folder.path() / entry.path().filename());
    }
    // The first ruleset was moved into rules, so a second one is loaded from the full folder and
    // then pointed at the incomplete copy. The failure shows that dataChecksums goes back to
    // dataFolder for the files.
    auto copied = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
    ASSERT_TRUE(copied.ruleset);
    copied.ruleset->dataFolder = folder.path().string();
    game::Rules const moved(std::move(*copied.ruleset), fs::path{});
    auto const missing = dataChecksums(moved);
    ASSERT_FALSE(missing.ok());
    // rfind with position 0 can match only at the start, so the message must begin with the file's
    // name.
    EXPECT_EQ(missing.error().rfind("PlanetSize.txt: ", 0), 0U) << missing.error();
}

}  // namespace
}  // namespace vastrel::classicfile
