// The sample data set's tables from "PlanetSize.txt" to "Events.txt": what
// later subsystems find there, and the faulty copy's records kept in place.

#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

// Unlike the constants of the same names in sample_data_test.cpp, these point at the "Data" folder
// itself.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic" / "Data";
fs::path const kFaulty = fs::path(VASTREL_TEST_DATA) / "classic-faulty" / "Data";

TEST(SampleTables, EveryTableHasRecords) {
    LoadResult const result = loadRuleset(kClassic);
    ASSERT_TRUE(result.ruleset);
    Ruleset const& set = *result.ruleset;
    EXPECT_FALSE(set.planetSizes.empty());
    EXPECT_FALSE(set.racialTraits.empty());
    EXPECT_FALSE(set.cultures.empty());
    EXPECT_FALSE(set.sectTypes.empty());
    EXPECT_FALSE(set.stellarAbilityTypes.empty());
    EXPECT_FALSE(set.systemTypes.empty());
    EXPECT_FALSE(set.quadrantTypes.empty());
    EXPECT_FALSE(set.mounts.empty());
    EXPECT_FALSE(set.formations.empty());
    EXPECT_FALSE(set.happinessModels.empty());
    EXPECT_FALSE(set.intelProjects.empty());
    EXPECT_FALSE(set.eventTypes.empty());

    // Every quadrant type entry names a system type that exists.
    for (game::QuadrantType const& quadrant : set.quadrantTypes) {
        EXPECT_FALSE(quadrant.entries.empty()) << quadrant.name;
        for (game::QuadrantTypeEntry const& entry : quadrant.entries) {
            // systemType is an index into systemTypes, with -1 for a name that was not found. The
            // lower bound catches that, and the cast below keeps the upper one a signed
            // comparison; against an unsigned size, -1 would turn into a huge number.
            EXPECT_GE(entry.systemType, 0) << quadrant.name;
            EXPECT_LT(entry.systemType, static_cast<std::int32_t>(set.systemTypes.size())) << quadrant.name;
        }
    }
    // Empires have somewhere to start.
    EXPECT_TRUE(std::any_of(set.systemTypes.begin(), set.systemTypes.end(),
                            [](game::SystemType const& type) { return type.empiresCanStartIn; }));
}

TEST(FaultySampleTables, FaultyRecordsKeepTheirPlace) {
    LoadResult const faulty = loadRuleset(kFaulty);
    LoadResult const clean = loadRuleset(kClassic);
    ASSERT_TRUE(faulty.ruleset && clean.ruleset);
    Ruleset const& f = *faulty.ruleset;
    Ruleset const& c = *clean.ruleset;
    // Measuring against the clean set shows that a record with errors is neither dropped nor
    // merged into another, whatever the size of the table.
    EXPECT_EQ(f.planetSizes.size(), c.planetSizes.size() + 1);
    EXPECT_EQ(f.racialTraits.size(), c.racialTraits.size() + 1);
    EXPECT_EQ(f.cultures.size(), c.cultures.size() + 1);
    EXPECT_EQ(f.sectTypes.size(), c.sectTypes.size() + 1);
    // Two records are extra here, Broken Gifts and Endless Gifts.
    EXPECT_EQ(f.stellarAbilityTypes.size(), c.stellarAbilityTypes.size() + 2);
    EXPECT_EQ(f.systemTypes.size(), c.systemTypes.size() + 1);
    EXPECT_EQ(f.quadrantTypes.size(), c.quadrantTypes.size() + 1);
    EXPECT_EQ(f.mounts.size(), c.mounts.size() + 1);
    EXPECT_EQ(f.formations.size(), c.formations.size() + 1);
    EXPECT_EQ(f.happinessModels.size(), c.happinessModels.size() + 1);
    EXPECT_EQ(f.intelProjects.size(), c.intelProjects.size() + 1);
    // The two are 'Ship - Explode' and 'planet - facility damage'; the second causes only a
    // warning.
    EXPECT_EQ(f.eventTypes.size(), c.eventTypes.size() + 2);

    // The torn quadrant resolves the names it can.
    game::QuadrantType const& torn = f.quadrantTypes.back();
    // The entry without a 'Type 3 Name' still takes a place, which makes three. Using back()
    // relies on the torn quadrant staying the last record of its file.
    ASSERT_EQ(torn.entries.size(), 3u);
    EXPECT_EQ(torn.entries[0].systemType, static_cast<std::int32_t>(*f.systemTypeIndex("Yellow Star System")));
    // 'Ghost System' is unknown and the third entry has no name. Both stay in the list with -1, so
    // code that follows systemType must test for it before indexing.
    EXPECT_EQ(torn.entries[1].systemType, -1);
    EXPECT_EQ(torn.entries[2].systemType, -1);
    // The lower-case required trait is dropped, the exact restricted one kept.
    EXPECT_TRUE(f.racialTraits.back().requiredTraits.empty());
    EXPECT_EQ(f.racialTraits.back().restrictedTraits, std::vector<std::string>{"Slow Breeders"});
}

}  // namespace
}  // namespace vastrel::ruleset
