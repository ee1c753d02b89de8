// The sample data set of the tests: a whole installation of invented content
// that every later subsystem's tests read, and its deliberately faulty copy.

#include "ruleset/classic_install.h"
#include "ruleset/game_files.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

// This is the root of the installation, not its table folder: tests that load the tables directly
// append "Data", while checkClassicInstall and makeInstallGameFiles take the root. The build must
// define VASTREL_TEST_DATA.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kFaulty = fs::path(VASTREL_TEST_DATA) / "classic-faulty";

TEST(SampleDataSet, IsAnInstallation) {
    // The check returns the table folder inside the root. The expected path is made canonical
    // because the same folder can be spelled in several ways, and path equality compares the
    // spelling.
    EXPECT_EQ(checkClassicInstall(kClassic), fs::weakly_canonical(kClassic / "Data"));
}

TEST(SampleDataSet, LoadsWithoutProblems) {
    LoadResult const result = loadRuleset(kClassic / "Data");
    ASSERT_TRUE(result.ruleset);
    // Comparing with an empty list, rather than asking empty(), makes a failure print the messages
    // themselves.
    EXPECT_EQ(result.problems.errors, std::vector<std::string>{});
    EXPECT_EQ(result.problems.warnings, std::vector<std::string>{});
    // A field name that no reader takes up would appear here, so a misspelt optional field in the
    // sample is caught even if it causes no error.
    EXPECT_EQ(result.problems.unreadFields, (std::map<std::string, std::int32_t>{}));
}

TEST(SampleDataSet, HoldsEveryKindOfRecordLaterSubsystemsNeed) {
    LoadResult const result = loadRuleset(kClassic / "Data");
    ASSERT_TRUE(result.ruleset);
    Ruleset const& set = *result.ruleset;
    // Lower bounds leave room for the sample to grow without a change to this test.
    EXPECT_GE(set.techAreas.size(), 20u);
    EXPECT_GE(set.components.size(), 40u);
    EXPECT_GE(set.facilities.size(), 15u);

    // Hulls of all eight vehicle types.
    for (int kind = 0; kind < game::kVehicleTypeCount; ++kind) {
        // Goes through the vehicle types by number, which relies on their running from 0 to
        // kVehicleTypeCount - 1 without gaps. If a type is added and the count raised, this fails
        // until the sample has a hull of that type.
        bool const found = std::any_of(set.vehicleSizes.begin(), set.vehicleSizes.end(), [&](game::Hull const& hull) {
            return static_cast<int>(hull.vehicleType) == kind;
        });
        EXPECT_TRUE(found) << "vehicle type " << kind;
    }
    // Weapons of every weapon type, with several damage types.
    for (game::WeaponType type : {game::WeaponType::DirectFire, game::WeaponType::Seeking, game::WeaponType::Warhead,
                                  game::WeaponType::PointDefense}) {
        bool const found = std::any_of(set.components.begin(), set.components.end(),
                                       [&](game::Component const& c) { return c.weapon.type == type; });
        EXPECT_TRUE(found) << "weapon type " << static_cast<int>(type);
    }
    std::vector<std::string> damageTypes;
    // Collects each damage type once by searching before it is added. Components without a weapon
    // are skipped, as their damageType would otherwise be counted too.
    for (game::Component const& c : set.components)
        if (c.weapon.type != game::WeaponType::None &&
            std::find(damageTypes.begin(), damageTypes.end(), c.weapon.damageType) == damageTypes.end())
            damageTypes.push_back(c.weapon.damageType);
    EXPECT_GE(damageTypes.size(), 4u);

    // Components and facilities that carry the engine's main abilities.
    auto componentWith = [&](std::string_view ability) {
        // True as soon as one component has an ability of exactly this name, so the abilities in
        // the list may be spread over many components.
        return std::any_of(set.components.begin(), set.components.end(), [&](game::Component const& c) {
            return std::any_of(c.abilities.begin(), c.abilities.end(),
                               [&](game::Ability const& a) { return a.name == ability; });
        });
    };
    for (std::string_view ability :
         {"Ship Bridge", "Ship Life Support", "Ship Crew Quarters", "Standard Ship Movement", "Supply Storage",
          "Cargo Storage", "Colonize Planet - Rock", "Colonize Planet - Ice", "Colonize Planet - Gas", "Space Yard",
          "Shield Generation", "Phased Shield Generation", "Armor", "Sensor Level", "Cloak Level",
          "Launch/Recover Fighters", "Lay Mines", "Drop Troops", "Master Computer"})
        EXPECT_TRUE(componentWith(ability)) << ability;

    // Racial and unique tech areas, and an area required before it is defined.
    EXPECT_TRUE(std::any_of(set.techAreas.begin(), set.techAreas.end(),
                            [](game::TechArea const& a) { return a.racialArea > 0; }));
    EXPECT_TRUE(std::any_of(set.techAreas.begin(), set.techAreas.end(),
                            [](game::TechArea const& a) { return a.uniqueArea > 0; }));
    auto const colony = set.techAreaIndex("Colony Engineering");
    auto const biology = set.techAreaIndex("Alien Ecology");
    // Both lookups give an optional index, so they must be checked before being dereferenced
    // below.
    ASSERT_TRUE(colony && biology);
    // Colony Engineering stands before the area it requires, so that area's index is not yet known
    // when its record is reached. The next check shows that the requirement still ends up with the
    // index of the later record.
    EXPECT_LT(*colony, *biology);
    EXPECT_EQ(set.techAreas[*colony].requirements.at(0).area, *biology);
}

TEST(SampleDataSet, LoadsThroughItsGameFiles) {
    std::shared_ptr<GameFiles const> const files = makeInstallGameFiles(kClassic, fs::path());
    LoadResult const result = loadRuleset(files, LoadOptions{});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.problems.errors.empty());
    // This compares pointers: the ruleset shares ownership of the very object it was loaded from,
    // not of a second one over the same folder.
    EXPECT_EQ(result.ruleset->gameFiles, files);
    EXPECT_EQ(result.ruleset->dataFolder, (kClassic / "Data").string());

    std::vector<GameFileEntry> const races = files->listGameFiles("Pictures/Races");
    EXPECT_EQ(races.size(), 3u);
    EXPECT_TRUE(files->readGameFile("pictures/raceneutral/drifters/drifters_ai_general.txt").ok());
    EXPECT_TRUE(files->readGameFile("Dsgnname/Generic.txt").ok());
    EXPECT_TRUE(files->readGameFile("Ai/Default_AI_Fleets.txt").ok());
    // An absent file is an ordinary answer here: the result tests as false.
    EXPECT_FALSE(files->findGameFile("Pictures/Races/Korvane/Korvane_Portrait.bmp"));
}

TEST(FaultySampleDataSet, ReportsEveryFaultWithItsOrigin) {
    // The faulty copy has counts of 2000000000 in records whose entries go only up to 1. The
    // loader is bounded by the entries it finds and reports just entry 2 as missing, so such a
    // count does not lead to billions of messages.
    LoadResult const result = loadRuleset(kFaulty / "Data");
    // Faults do not stop the load: even with a file that cannot be opened, a ruleset comes back
    // beside the problems.
    ASSERT_TRUE(result.ruleset);
    // The list is compared as a whole, so order counts: messages come file by file, and the checks
    // that need every file come last. A line number followed by a record name is where the record
    // starts, while one without a name points at the offending line itself. The tech area that
    // starts on 314, for example, has its bad 'Can Be Removed' reported at 318. Adding or removing
    // a line in a faulty file therefore shifts the expected numbers after it.
    std::vector<std::string> const errors = {
        "TechArea.txt:305: duplicate tech area 'material  sciences'",
        "TechArea.txt:310 [Orphans]: record has no Name",
        // Records of this copy begin with their group, which names them.
        "TechArea.txt:314 [Theoretical Sciences]: 'Maximum Level' is out of range",
        "TechArea.txt:318: 'Can Be Removed' should be True or False, not 'maybe'",
        "TechArea.txt:314 [Theoretical Sciences]: unknown tech area 'Time Travel'",
        "TechArea.txt:325 [Theoretical Sciences]: 'Number of Tech Req' is 2000000000, but the record has entries "
        "only up to 1; the rest are not read",
        "TechArea.txt:325 [Theoretical Sciences]: missing field 'Tech Area Req 2'",
        "TechArea.txt:325 [Theoretical Sciences]: missing field 'Tech Level Req 2'",
        "VehicleSize.txt:511 [Twin Hull]: 'Vehicle Type' must name exactly one vehicle type",
        "VehicleSize.txt:518 [Hover Sled]: unknown vehicle type 'Hovercraft' in 'Vehicle Type'",
        "VehicleSize.txt:518 [Hover Sled]: 'Vehicle Type' must name exactly one vehicle type",
        "VehicleSize.txt:518 [Hover Sled]: missing field 'Tonnage'",
        "VehicleSize.txt:518 [Hover Sled]: unknown ability type 'Teleportation'",
        "Components.txt:1479 [Overclocked Lance]: missing field 'Tonnage Space Taken'",
        "Components.txt:1479 [Overclocked Lance]: unknown restriction 'Eleven Per Vehicle'",
        "Components.txt:1489: 'Weapon Damage At Rng' has a non-numeric entry 'x'",
        "Components.txt:1479 [Overclocked Lance]: missing field 'Weapon Reload Rate'",
        "Components.txt:1492 [Mystery Emitter]: unknown weapon type 'Laser'",
        "Facility.txt:476: 'Cost Minerals' should be a whole number, not 'lots'",
        "PlanetSize.txt:113 [Shattered]: missing field 'Max Facilities'",
        "PlanetSize.txt:118: 'Constructed' should be True or False, not 'yes'",
        "RacialTraits.txt:282 [Lucky Fools]: 'General Type' must be Advantage, Disadvantage or Neither, not "
        "'Advantages'",
        "RacialTraits.txt:282 [Lucky Fools]: 'Trait Type' must be one of the game's 33 trait types, spelled exactly, "
        "not 'Tolerance'",
        "Cultures.txt:83 [Forgetful]: missing field 'Repair'",
        // Sector types have no name: their first field names them.
        "SectType.txt:270 [Warp Point]: missing field 'Picture Num'",
        "SectType.txt:273: 'Warp Point One-Way' should be True or False, not 'yes'",
        "StellarAbilityTypes.txt:85 [Broken Gifts]: unknown ability type 'Mind Reading'",
        "StellarAbilityTypes.txt:85 [Broken Gifts]: missing field 'Ability 2 Chance'",
        "StellarAbilityTypes.txt:85 [Broken Gifts]: missing field 'Ability 2 Type'",
        "StellarAbilityTypes.txt:93 [Endless Gifts]: 'Number of Poss Abilities' is 2000000000, but the record has "
        "entries only up to 1; the rest are not read",
        "StellarAbilityTypes.txt:93 [Endless Gifts]: missing field 'Ability 2 Chance'",
        "StellarAbilityTypes.txt:93 [Endless Gifts]: missing field 'Ability 2 Type'",
        "SystemTypes.txt:322 [Lost System]: 'Number of System Objs' is 2000000000, but the record has entries only "
        "up to 1; the rest are not read",
        "SystemTypes.txt:322 [Lost System]: missing field 'Obj 2 Physical Type'",
        "SystemTypes.txt:322 [Lost System]: missing field 'Obj 2 Position'",
        "QuadrantTypes.txt:115 [Torn Quadrant]: missing field 'Type 3 Name'",
        "CompEnhancement.txt:133 [Family Mount]: 'Comp Family Requirement' should list whole numbers, not 'x'",
        "Formations.txt:100 [Broken Line]: missing field 'Position 2 Ypos'",
        "Happiness.txt:177 [Fickle]: missing field 'Max Negative Anger Change'",
        "Happiness.txt:177 [Fickle]: 'Any Planet Lost' should be a whole number, not '1.5'",
        "IntelProjects.txt:141 [Mind Probe]: 'Num Source Messages' must not be negative, not -1",
        "IntelProjects.txt:141 [Mind Probe]: unknown tech area 'Telepathy'",
        "Events.txt:123 [Ship - Explode]: 'Severity' must be Low, Medium, High or Catastrophic, not 'Severe'",
        "Events.txt:123 [Ship - Explode]: 'Message To' must be None, Owner, Sector, System or All, not 'Everyone'",
        "Events.txt:123 [Ship - Explode]: 'Time Till Completion' must be 0 (at once) or a number of turns, not -2",
        "DefaultStrategies.txt: no *BEGIN* data section",
        "DefaultDesignTypes.txt: cannot open " + (kFaulty / "Data" / "DefaultDesignTypes.txt").string(),
        "DefaultColonyTypes.txt:5 [Outpost]: missing field 'Name'",
        // The closing checks, once every file is read.
        "QuadrantTypes.txt:115 [Torn Quadrant]: unknown system type 'Ghost System'",
        "QuadrantTypes.txt:115 [Torn Quadrant]: unknown system type ''",
        "SystemTypes.txt [Lost System]: unknown stellar ability type 'Wormhole Weather'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // A missing RepairPriorities.txt is only a warning, while a missing DefaultDesignTypes.txt is
    // an error above. The warnings on unmatched traits and unreachable tech levels depend on other
    // records, and they stand at the end, after those from reading the files.
    std::vector<std::string> const warnings = {
        "VehicleSize.txt:518 [Hover Sled]: ability type 'System - Damage' has no effect",
        "StellarAbilityTypes.txt:85 [Broken Gifts]: ability type 'System - Damage' has no effect",
        "Events.txt:123 [Ship - Explode]: unknown event type 'Ship - Explode': the event never fires",
        "Events.txt:128 [planet - facility damage]: an event of type 'planet - facility damage' with 'Effect Amount' "
        "0 has no effect",
        "Settings.txt:5 [10]: setting 'Maximum  number of SYSTEMS' appears more than once",
        "RepairPriorities.txt: cannot open " + (kFaulty / "Data" / "RepairPriorities.txt").string(),
        "RacialTraits.txt:282 [Lucky Fools]: required trait 'quick breeders' matches no trait spelled exactly so; the "
        "game drops it",
        "TechArea.txt [Chronal Mechanics]: requires Relic Lore level 5 but its maximum is 3",
    };
    EXPECT_EQ(result.problems.warnings, warnings);
    // A misspelt field can show up twice: 'Tonage Space Taken' is counted here as unread, and the
    // errors above report 'Tonnage Space Taken' as missing from Overclocked Lance.
    std::map<std::string, std::int32_t> const unread = {
        {"Components.txt: Tonage Space Taken", 1},
        {"DefaultColonyTypes.txt: Colony Kind", 1},
        {"TechArea.txt: Group", 1},
        {"TechArea.txt: Level Cost", 1},
        {"TechArea.txt: Maximum Level", 1},
    };
    EXPECT_EQ(result.problems.unreadFields, unread);

    // Faulty records stay in their tables; only the nameless tech area is left out.
    Ruleset const& set = *result.ruleset;
    // The clean set serves as the baseline, so the differences below hold however many records the
    // two sets share.
    LoadResult const clean = loadRuleset(kClassic / "Data");
    ASSERT_TRUE(clean.ruleset);
    // Of four faulty records three stay: the duplicate reported at 305 and the areas that start on
    // 314 and 325. The one on 310 has no Name and is left out.
    EXPECT_EQ(set.techAreas.size(), clean.ruleset->techAreas.size() + 3);
    // Twin Hull and Hover Sled stay although neither names exactly one vehicle type, so a record's
    // presence in the table does not mean that it was read without errors.
    EXPECT_EQ(set.vehicleSizes.size(), clean.ruleset->vehicleSizes.size() + 2);
    EXPECT_EQ(set.components.size(), clean.ruleset->components.size() + 2);
    EXPECT_EQ(set.facilities.size(), clean.ruleset->facilities.size() + 1);
    // The duplicate 'material  sciences' equals this name once case and spacing are ignored, yet
    // the first record, at 0, keeps the name.
    EXPECT_EQ(set.techAreaIndex("Material Sciences"), 0u);
    // 9000000000 is above 4294967295, the largest unsigned 32-bit value, so levelCost must stay
    // wider than 32 bits.
    EXPECT_EQ(set.techAreas[*set.techAreaIndex("Chronal Mechanics")].levelCost, 9000000000);
}

}  // namespace
}  // namespace vastrel::ruleset
