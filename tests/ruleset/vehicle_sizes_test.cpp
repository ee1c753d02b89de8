/*
 * Loads VehicleSize.txt texts and checks the hulls that come out together with the errors,
 * warnings and unread fields. Most of the tests on a single hull build their text with hull, which
 * fills in the required fields so that a case needs to state only what it varies; the others spell
 * out their records through section. Records with faults are kept with default values, so the
 * tests check the stored hull and the messages side by side. Message lists are compared whole,
 * which makes both the order in which fields are read and the line numbers part of what is
 * checked.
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

// Builds the text of a whole file with one record, markers included, so the result goes to
// loadTexts without section. An empty vehicleType leaves the line out altogether, which tests a
// missing field and not a blank one. The extra lines go last, after the costs.
std::string hull(std::string_view vehicleType, std::initializer_list<std::string_view> extra = {}) {
    std::string text = "*BEGIN*\nName := Test Hull\n";
    // The inner parentheses are needed because += groups from the right; without them the code
    // would try to append to the literal. The view is made into a string first so that "\n" can be
    // added to it.
    if (!vehicleType.empty()) (text += "Vehicle Type := ") += std::string(vehicleType) + "\n";
    text += "Tonnage := 100\nCost Minerals := 10\nCost Organics := 0\nCost Radioactives := 0\n";
    for (std::string_view line : extra) (text += line) += '\n';
    return text + "*END*\n";
}

// One record with the full range of fields, mixing "True", "true" and "1" for flags. The empty
// problem lists at the end show that each line was recognised.
TEST(VehicleSizes, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"VehicleSize.txt", section({
                                                                 "Name := Frigate",
                                                                 "Short Name := Frg",
                                                                 "Description := A workhorse.",
                                                                 "Code := FG",
                                                                 "Primary Bitmap Name := Frigate",
                                                                 "Alternate Bitmap Name := Escort",
                                                                 "Vehicle Type := Ship",
                                                                 "Tonnage := 250",
                                                                 "Cost Minerals := 150",
                                                                 "Cost Organics := 5",
                                                                 "Cost Radioactives := 5000000000",
                                                                 "Engines Per Move := 3",
                                                                 "Number of Tech Req := 1",
                                                                 "Tech Area Req 1 := Physics",
                                                                 "Tech Level Req 1 := 2",
                                                                 "Number of Abilities := 1",
                                                                 "Ability 1 Type := Movement Bonus",
                                                                 "Ability 1 Val 1 := 1",
                                                                 "Requirement Must Have Bridge := True",
                                                                 "Requirement Can Have Aux Con := 1",
                                                                 "Requirement Min Life Support := 1",
                                                                 "Requirement Min Crew Quarters := 2",
                                                                 "Requirement Uses Engines := true",
                                                                 "Requirement Max Engines := 5",
                                                                 "Requirement Pct Fighter Bays := 10",
                                                                 "Requirement Pct Colony Mods := 20",
                                                                 "Requirement Pct Cargo := 30",
                                                                 "Launched from Ship := False",
                                                                 "Launched from Planet := False",
                                                             })}});
    ASSERT_EQ(result.ruleset->vehicleSizes.size(), 1u);
    game::Hull const& h = result.ruleset->vehicleSizes[0];
    EXPECT_EQ(h.name, "Frigate");
    EXPECT_EQ(h.shortName, "Frg");
    EXPECT_EQ(h.description, "A workhorse.");
    EXPECT_EQ(h.code, "FG");
    EXPECT_EQ(h.primaryBitmapName, "Frigate");
    EXPECT_EQ(h.alternateBitmapName, "Escort");
    EXPECT_EQ(h.vehicleType, game::VehicleType::Ship);
    EXPECT_EQ(h.tonnage, 250);
    EXPECT_EQ(h.costMinerals, 150);
    EXPECT_EQ(h.costOrganics, 5);
    // 5000000000 does not fit in 32 bits, so this guards the width of the cost.
    EXPECT_EQ(h.costRadioactives, 5000000000);
    EXPECT_EQ(h.enginesPerMove, 3);
    // Area index 0 at level 2. The test passes in no TechArea.txt text, so it relies on "Physics"
    // being the first area in what gets loaded; changing that default set would break this line.
    std::vector<game::TechRequirement> const requirements = {{0, 2}};
    EXPECT_EQ(h.requirements, requirements);
    ASSERT_EQ(h.abilities.size(), 1u);
    EXPECT_EQ(h.abilities[0].name, "Movement Bonus");
    EXPECT_TRUE(h.mustHaveBridge);
    EXPECT_TRUE(h.canHaveAuxControl);
    EXPECT_EQ(h.minLifeSupport, 1);
    EXPECT_EQ(h.minCrewQuarters, 2);
    EXPECT_TRUE(h.usesEngines);
    EXPECT_EQ(h.maxEngines, 5);
    EXPECT_EQ(h.pctFighterBays, 10);
    EXPECT_EQ(h.pctColonyModules, 20);
    EXPECT_EQ(h.pctCargo, 30);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    // The two "Launched from" lines are in the record but match none of the members checked above.
    // They must still not be listed as unread.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// hull writes only the required fields here. What is left out becomes 0, false or an empty list,
// and no error is reported for it.
TEST(VehicleSizes, OptionalFieldsFallBack) {
    LoadResult const result = loadTexts({{"VehicleSize.txt", hull("Base")}});
    game::Hull const& h = result.ruleset->vehicleSizes.at(0);
    EXPECT_EQ(h.vehicleType, game::VehicleType::Base);
    EXPECT_EQ(h.enginesPerMove, 0);
    EXPECT_FALSE(h.mustHaveBridge);
    EXPECT_FALSE(h.usesEngines);
    EXPECT_TRUE(h.abilities.empty());
    EXPECT_TRUE(result.problems.errors.empty());
}

// The field is read as a list of types separated by backslashes, which must come down to exactly
// one. When it does not, the hull is kept as a Ship and the shared message is reported.
TEST(VehicleSizes, ExactlyOneVehicleType) {
    struct Case {
        std::string_view text;
        game::VehicleType type;
        Texts errors;
    };
    std::string const one = "VehicleSize.txt:2 [Test Hull]: 'Vehicle Type' must name exactly one vehicle type";
    // Short forms, any case and a type named twice are all accepted. "Ship\Base" and "All" name
    // more than one. In "Mine\Hovercraft" the unknown word is reported and skipped, which leaves
    // Mine alone and so brings no second error. "Hovercraft" by itself leaves no type at all, so
    // both messages appear. An empty text stands for an absent line, and again two messages
    // follow.
    Case const cases[] = {
        {"Sat", game::VehicleType::Satellite, {}},
        {"Trp", game::VehicleType::Troop, {}},
        {"weapon platform", game::VehicleType::WeaponPlatform, {}},
        {"Drone\\Drone", game::VehicleType::Drone, {}},
        {"Ship\\Base", game::VehicleType::Ship, {one}},
        {"All", game::VehicleType::Ship, {one}},
        {"Mine\\Hovercraft", game::VehicleType::Mine,
         {"VehicleSize.txt:2 [Test Hull]: unknown vehicle type 'Hovercraft' in 'Vehicle Type'"}},
        {"Hovercraft", game::VehicleType::Ship,
         {"VehicleSize.txt:2 [Test Hull]: unknown vehicle type 'Hovercraft' in 'Vehicle Type'", one}},
        {"", game::VehicleType::Ship, {"VehicleSize.txt:2 [Test Hull]: missing field 'Vehicle Type'", one}},
    };
    for (Case const& c : cases) {
        LoadResult const result = loadTexts({{"VehicleSize.txt", hull(c.text)}});
        // The hull must be kept in the faulty cases too, and the index on the next line depends on
        // it.
        ASSERT_EQ(result.ruleset->vehicleSizes.size(), 1u);
        EXPECT_EQ(result.ruleset->vehicleSizes[0].vehicleType, c.type) << c.text;
        EXPECT_EQ(result.problems.errors, c.errors) << c.text;
    }
}

// The count is present but 0, so the ability lines below it are not read and each shows up once as
// unread. The count line itself was read and does not.
TEST(VehicleSizes, AbilityFieldsWithoutACountAreUnread) {
    LoadResult const result = loadTexts(
        {{"VehicleSize.txt", hull("Ship", {"Number of Abilities := 0", "Ability 1 Type := Armor", "Ability 1 Val 1 := 5"})}});
    EXPECT_TRUE(result.ruleset->vehicleSizes.at(0).abilities.empty());
    std::map<std::string, std::int32_t> const unread = {{"VehicleSize.txt: Ability 1 Type", 1},
                                                        {"VehicleSize.txt: Ability 1 Val 1", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

// The launch fields count as known even though they are set to True here, while the misspelt
// "Tonage" is not recognised. The correct Tonnage line is present as well, so the stray one causes
// no missing field.
TEST(VehicleSizes, LaunchFieldsAreNeverUnreadButStrayFieldsAre) {
    LoadResult const result = loadTexts({{"VehicleSize.txt", section({
                                                                 "Name := A",
                                                                 "Vehicle Type := Ftr",
                                                                 "Tonnage := 20",
                                                                 "Cost Minerals := 1",
                                                                 "Cost Organics := 0",
                                                                 "Cost Radioactives := 0",
                                                                 "Launched from Ship := True",
                                                                 "Launched from Planet := True",
                                                                 "Tonage := 20",
                                                                 "Name := B",
                                                                 "Vehicle Type := Ftr",
                                                                 "Tonnage := 30",
                                                                 "Cost Minerals := 1",
                                                                 "Cost Organics := 0",
                                                                 "Cost Radioactives := 0",
                                                                 "Tonage := 30",
                                                             })}});
    // Unread fields are summed over the whole file by name: one "Tonage" in each of the two
    // records gives a single entry with the count 2.
    std::map<std::string, std::int32_t> const unread = {{"VehicleSize.txt: Tonage", 2}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

// A broken record neither disappears nor spoils the one after it. "Broken" stays at index 0 and
// "Fine" loads at index 1 without adding a message.
TEST(VehicleSizes, FaultyRecordsAreKept) {
    LoadResult const result = loadTexts({{"VehicleSize.txt", section({"Name := Broken", "Tonnage := heavy",
                                                                      "Name := Fine", "Vehicle Type := Ship",
                                                                      "Tonnage := 10", "Cost Minerals := 1",
                                                                      "Cost Organics := 0",
                                                                      "Cost Radioactives := 0"})}});
    ASSERT_EQ(result.ruleset->vehicleSizes.size(), 2u);
    // "heavy" is not a number, so the tonnage falls back to 0.
    EXPECT_EQ(result.ruleset->vehicleSizes[0].tonnage, 0);
    EXPECT_EQ(result.ruleset->vehicleSizes[1].name, "Fine");
    Texts const errors = {
        "VehicleSize.txt:2 [Broken]: missing field 'Vehicle Type'",
        "VehicleSize.txt:2 [Broken]: 'Vehicle Type' must name exactly one vehicle type",
        "VehicleSize.txt:3: 'Tonnage' should be a whole number, not 'heavy'",
        "VehicleSize.txt:2 [Broken]: missing field 'Cost Minerals'",
        "VehicleSize.txt:2 [Broken]: missing field 'Cost Organics'",
        "VehicleSize.txt:2 [Broken]: missing field 'Cost Radioactives'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
