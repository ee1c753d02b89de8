/*
 * Checks the research rules: what a tech level costs, whether an empire's levels meet a list of
 * requirements, and what may be built or researched as a result. Requirements are {area, level}
 * pairs compared with the empire's level list, which is indexed by area. Designs, mounts and tech
 * areas build on that comparison, and tech areas add the game's permission list, racial traits and
 * unique areas.
 */
#include "rules_fixture.h"

#include "game/rules/research_costs.h"

namespace vastrel::game {
namespace {

using testing::empireWithLevels;
using testing::makeRules;
using testing::techArea;
using testing::trait;

// Method 0 multiplies the cost by the level and method 2 by its square; the others take the larger
// of the method 0 price and half the method 2 price. For cost 1000 at level 3 that is 3000, 9000,
// and the larger of 3000 and 4500.
struct CostCase {
    std::int64_t levelCost;
    std::int32_t level;
    std::int32_t method;
    std::int64_t expected;
};

// The instantiated tests run under the name Methods/TechLevelCost, so the plain tests further down
// can use the same suite name without this fixture.
class TechLevelCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(TechLevelCost, FollowsTheCostMethod) {
    CostCase const& c = GetParam();
    ruleset::Ruleset ruleset;
    ruleset.techAreas = {techArea("Physics", c.levelCost)};
    auto const rules = makeRules(std::move(ruleset));
    EXPECT_EQ(rules->techLevelCost(0, c.level, c.method), c.expected);
    EXPECT_EQ(researchLevelCost(c.levelCost, c.level, c.method), c.expected);
}

// Level 0 shows that method 1 compares with cost times level: comparing with the bare cost would
// give 1000 instead of 0. Multiplication stops at the 64-bit range before the cap applies, so an
// oversized product cannot wrap round to a low price.
INSTANTIATE_TEST_SUITE_P(
    Methods, TechLevelCost,
    ::testing::Values(CostCase{1000, 3, 0, 3000}, CostCase{1000, 3, 2, 9000}, CostCase{1000, 3, 1, 4500},
                      // The larger of 1000 and 500.
                      CostCase{1000, 1, 1, 1000},
                      // Any method but 0 and 2 prices as method 1.
                      CostCase{1000, 3, -7, 4500}, CostCase{1000, 3, 3, 4500},
                      // Capped at 2,000,000,000 exactly.
                      CostCase{1'000'000'000, 5, 0, 2'000'000'000}, CostCase{100'000, 1000, 2, 2'000'000'000},
                      // No lower limit; method 2 squares the sign away.
                      CostCase{1000, -3, 0, -3000}, CostCase{1000, -3, 2, 9000}, CostCase{1000, -3, 1, 4500},
                      CostCase{1000, 0, 1, 0},
                      // Products beyond 64 bits stop at the range's end.
                      CostCase{4'000'000'000'000'000'000, 2'000'000'000, 2, 2'000'000'000},
                      CostCase{-4'000'000'000'000'000'000, 2'000'000'000, 0, std::numeric_limits<std::int64_t>::min()}));

TEST(TechLevelCost, SampleDataSetAndGameOption) {
    auto const rules = makeRules(testing::sampleRuleset());
    // value() throws if the sample data lacks this area, so the test fails here instead of pricing
    // another one.
    std::uint32_t const area = rules->techAreaIndex("Field Dynamics").value();
    GameOptions options;  // the game's research cost method
    options.tech_cost = 2;
    EXPECT_EQ(rules->techLevelCost(area, 4, options.tech_cost), 4 * 4 * 800);
    EXPECT_EQ(rules->techLevelCost(area, 4, 0), 4 * 800);
    EXPECT_EQ(rules->techLevelCost(area, 4, 1), 4 * 4 * 800 / 2);
}

TEST(TechLevelCost, AnAreaThatNamesNoneIsNeverAffordable) {
    // With an empty table even position 0 names no area. The answer is the highest price rather
    // than 0, which would read as free.
    auto const rules = makeRules(ruleset::Ruleset{});
    EXPECT_EQ(rules->techLevelCost(0, 1, 0), kMaxTechLevelCost);
    EXPECT_EQ(rules->techLevelCost(static_cast<std::uint32_t>(-1), 1, 2), kMaxTechLevelCost);
}

TEST(MeetsRequirements, ComparesTheEmpiresLevels) {
    auto const rules = makeRules(ruleset::Ruleset{});
    Empire const none = empireWithLevels({});
    // A requirement is met at equality, and all in the list must hold: {2, 6} fails against level
    // 5 although {0, 2} is met.
    Empire const some = empireWithLevels({2, 0, 5});
    std::vector<TechRequirement> const empty;
    EXPECT_TRUE(rules->meetsRequirements(none, empty));
    // An area beyond the empire's levels (a negative one included) is level 0.
    EXPECT_TRUE(rules->meetsRequirements(none, std::vector<TechRequirement>{{7, 0}}));
    EXPECT_FALSE(rules->meetsRequirements(none, std::vector<TechRequirement>{{7, 1}}));
    EXPECT_FALSE(rules->meetsRequirements(some, std::vector<TechRequirement>{{static_cast<std::uint32_t>(-1), 1}}));
    EXPECT_TRUE(rules->meetsRequirements(some, std::vector<TechRequirement>{{0, 2}, {2, 5}}));
    EXPECT_FALSE(rules->meetsRequirements(some, std::vector<TechRequirement>{{0, 2}, {2, 6}}));
    EXPECT_TRUE(rules->meetsRequirements(some, std::vector<TechRequirement>{{1, -1}}));
}

class BuildDesign : public ::testing::Test {
protected:
    BuildDesign() {
        ruleset::Ruleset ruleset;
        ruleset.vehicleSizes.resize(1);
        ruleset.vehicleSizes[0].requirements = {{0, 1}};
        ruleset.components = {testing::component("Laser", 1, {{1, 2}}), testing::component("Armor", 2)};
        ruleset.mounts.resize(3);
        ruleset.mounts[2].requirements = {{2, 1}};
        rules = makeRules(std::move(ruleset));
    }

    static Design design(std::vector<DesignEntry> entries, std::int32_t hull = 0) {
        Design made;
        made.hull = hull;
        made.entries = std::move(entries);
        return made;
    }

    std::shared_ptr<Rules const> rules;
    // Holds exactly the levels needed: area 0 for the hull, area 1 for the Laser, area 2 for mount
    // 2. Lowering a single one therefore isolates one check.
    Empire const able = empireWithLevels({1, 2, 1});
};

TEST_F(BuildDesign, NeedsTheHullComponentsAndMountsResearched) {
    EXPECT_TRUE(rules->canBuildDesign(able, design({})));
    EXPECT_TRUE(rules->canBuildDesign(able, design({{0, -1}, {1, 2}, {1, 0}})));
    EXPECT_FALSE(rules->canBuildDesign(empireWithLevels({0, 2, 1}), design({})));
    EXPECT_FALSE(rules->canBuildDesign(empireWithLevels({1, 1, 1}), design({{0, -1}})));
    EXPECT_FALSE(rules->canBuildDesign(empireWithLevels({1, 2, 0}), design({{1, 2}})));
}

TEST_F(BuildDesign, RecordsThatDoNotExistCannotBeBuilt) {
    EXPECT_FALSE(rules->canBuildDesign(able, design({}, 1)));
    EXPECT_FALSE(rules->canBuildDesign(able, design({}, -1)));
    // An entry that names no component refuses the whole design here, whereas designModAbility
    // skips such an entry and goes on.
    EXPECT_FALSE(rules->canBuildDesign(able, design({{2, -1}})));
    EXPECT_FALSE(rules->canBuildDesign(able, design({{-1, -1}})));
    // Mount 5 with only three mounts.
    EXPECT_FALSE(rules->canBuildDesign(able, design({{1, 5}})));
    // Any negative mount means no mount.
    EXPECT_TRUE(rules->canBuildDesign(able, design({{1, -9}})));
}

TEST_F(BuildDesign, MountAvailable) {
    EXPECT_TRUE(rules->mountAvailable(able, 0));
    EXPECT_TRUE(rules->mountAvailable(able, 2));
    EXPECT_FALSE(rules->mountAvailable(empireWithLevels({}), 2));
    // Three mounts exist, so 3 is just past the table; it is refused rather than taken as a mount
    // without requirements.
    EXPECT_FALSE(rules->mountAvailable(able, 3));
}

class TechAreaAllowed : public ::testing::Test {
protected:
    TechAreaAllowed() {
        ruleset::Ruleset ruleset;
        // Area 0 has no conditions, area 1 an ordinary requirement, area 2 needs a trait carrying
        // the value 2, and area 3 needs the empire to hold unique area 4.
        ruleset.techAreas = {techArea("Physics"), techArea("Biology"), techArea("Psionics"), techArea("Relics")};
        ruleset.techAreas[1].requirements = {{0, 2}};
        ruleset.techAreas[2].racialArea = 2;
        ruleset.techAreas[3].uniqueArea = 4;
        ruleset.racialTraits = {trait("Psychic", "Tech Area", {"+2"}), trait("Mystic", "Tech Area", {"3"}),
                                trait("Empty", "Tech Area", {}), trait("Odd", "Tech Area", {"two"}),
                                trait("Fast", "Vehicle Speed", {"2"})};
        rules = makeRules(std::move(ruleset));
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

TEST_F(TechAreaAllowed, PermissionListOfTheGame) {
    Empire const empire;
    EXPECT_TRUE(rules->techAreaAllowed(state, empire, 0));
    // The list is indexed by area, and 0 forbids. Area 1 passes below although this empire does
    // not meet its requirement, because techAreaAllowed leaves requirements to canResearch.
    state.options.tech_areas_allowed = {0};
    EXPECT_FALSE(rules->techAreaAllowed(state, empire, 0));
    // Areas beyond a short list are allowed.
    EXPECT_TRUE(rules->techAreaAllowed(state, empire, 1));
    state.options.tech_areas_allowed = {1, 1};
    EXPECT_TRUE(rules->techAreaAllowed(state, empire, 0));
}

TEST_F(TechAreaAllowed, RacialAreaNeedsACarryingTrait) {
    struct Case {
        std::vector<std::int32_t> traits;
        bool allowed;
    };
    // Trait 0 alone carries the value 2 under Tech Area: 1 holds 3, 2 has no value, 3 holds no
    // number and 4 has another type. In the last case 99 and -1 are skipped, and the search goes
    // on past 1 to reach 0.
    for (Case const& c : {Case{{}, false}, Case{{0}, true}, Case{{1}, false}, Case{{2}, false}, Case{{3}, false},
                          Case{{4}, false}, Case{{99, -1, 1, 0}, true}}) {
        Empire empire;
        empire.race.traits = c.traits;
        EXPECT_EQ(rules->techAreaAllowed(state, empire, 2), c.allowed) << ::testing::PrintToString(c.traits);
    }
}

TEST_F(TechAreaAllowed, UniqueAreaNeedsTheEmpireToHoldIt) {
    Empire empire;
    EXPECT_FALSE(rules->techAreaAllowed(state, empire, 3));
    empire.research.unique_areas = {1, 4};
    EXPECT_TRUE(rules->techAreaAllowed(state, empire, 3));
}

TEST_F(TechAreaAllowed, AnAreaThatNamesNoneIsNotAllowed) {
    Empire const empire;
    EXPECT_FALSE(rules->techAreaAllowed(state, empire, 4));
    EXPECT_FALSE(rules->canResearch(state, empire, 4));
    EXPECT_FALSE(rules->canResearch(state, empire, static_cast<std::uint32_t>(-1)));
}

TEST_F(TechAreaAllowed, CanResearchAlsoNeedsTheAreasRequirements) {
    EXPECT_FALSE(rules->canResearch(state, empireWithLevels({1}), 1));
    EXPECT_TRUE(rules->canResearch(state, empireWithLevels({2}), 1));
    // Area 1 is now forbidden, so the level 2 that sufficed a moment ago no longer helps; both
    // checks must pass.
    state.options.tech_areas_allowed = {1, 0};
    EXPECT_FALSE(rules->canResearch(state, empireWithLevels({2}), 1));
}

}  // namespace
}  // namespace vastrel::game
