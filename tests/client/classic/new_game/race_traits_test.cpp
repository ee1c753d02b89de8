// Which racial traits a race may hold together: requirements, restrictions
// from either side, and removals that take what depended on the trait.

#include "client/classic/new_game/race_traits.h"

#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::trait;
using Traits = std::vector<std::int32_t>;

// 0 A restricts B; 1 B; 2 C requires B; 3 D requires C; 4 E names traits
// that are none (and B in the wrong case); 5 and 6 are both "Twin", 7 F
// requires Twin (the later of the two); 8 G requires B and C, restricts D.
enum : std::int32_t { A, B, C, D, E, TwinFirst, TwinLast, F, G, kTraitCount };

// A trait's place in this list is its index, so the list and the enum must change together. Names
// have to match exactly: "b" and " A" name no trait here, nor do "None" and "Missing", and such
// entries bind nothing.
std::unique_ptr<game::Rules const> traitRules() {
    ruleset::Ruleset set;
    set.racialTraits = {
        trait("A", {}, {"B"}),
        trait("B", {"None"}, {"None"}),
        trait("C", {"B"}),
        trait("D", {"C"}),
        trait("E", {"None", "Missing", "b"}, {" A", "None"}),
        trait("Twin"),
        trait("Twin"),
        trait("F", {"Twin"}),
        trait("G", {"B", "C"}, {"D"}),
    };
    return testing::makeRules(std::move(set));
}

// Takes the list as it is, with no check, so a test can start from states that addTrait would
// refuse, such as A with B or an index of -4.
game::Race holding(Traits traits) {
    game::Race race;
    race.traits = std::move(traits);
    return race;
}

TEST(RaceTraits, AnAdditionIsCheckedAgainstRequirementsAndRestrictionsFromBothSides) {
    auto const rules = traitRules();
    struct Case {
        Traits held;
        std::int32_t added;
        std::optional<std::string> refusal;
    };
    // A trait already held passes before restrictions count, which is why B passes beside A. G
    // beside B alone fails on C, its second requirement; with B, C and D held its requirements are
    // met and its own restriction of D refuses it. Adding D beside G is refused through G's list,
    // since D restricts nothing.
    for (Case const& c : {
             Case{{}, kTraitCount, "Unknown trait"},
             Case{{}, -1, "Unknown trait"},
             Case{{B}, 1000, "Unknown trait"},
             Case{{A}, B, "Cannot be combined with A"},  // A lists B
             Case{{B}, A, "Cannot be combined with B"},  // A lists the held B
             Case{{A, B}, B, std::nullopt},              // already held
             Case{{}, C, "Requires B"},
             Case{{B}, C, std::nullopt},
             Case{{B}, D, "Requires C"},
             Case{{B, C}, D, std::nullopt},
             Case{{A}, E, std::nullopt},  // names that are no trait are ignored
             Case{{}, F, "Requires Twin"},
             Case{{TwinFirst}, F, "Requires Twin"},
             Case{{TwinLast}, F, std::nullopt},
             Case{{B}, G, "Requires C"},  // requirements before restrictions, in list order
             Case{{B, C, D}, G, "Cannot be combined with D"},
             Case{{B, C, G}, D, "Cannot be combined with G"},
             Case{{-4, 99, B, C}, G, std::nullopt},  // held indexes outside the data set skipped
         }) {
        EXPECT_EQ(checkTraitAddition(*rules, holding(c.held), c.added), c.refusal) << c.added;
    }
}

TEST(RaceTraits, AddingAppendsOnlyWhatTheCheckAllows) {
    auto const rules = traitRules();
    game::Race race = holding({A});
    EXPECT_FALSE(addTrait(*rules, race, B));
    EXPECT_FALSE(addTrait(*rules, race, kTraitCount));
    EXPECT_EQ(race.traits, (Traits{A}));
    // Adding a held trait reports success but appends nothing, as the single A in the list below
    // shows.
    EXPECT_TRUE(addTrait(*rules, race, A));
    // F asks for Twin by name and the name leads to the later of the two, so TwinLast has to come
    // before F.
    EXPECT_TRUE(addTrait(*rules, race, TwinLast));
    EXPECT_TRUE(addTrait(*rules, race, F));
    EXPECT_EQ(race.traits, (Traits{A, TwinLast, F}));
    EXPECT_TRUE(hasTrait(race, F));
    EXPECT_FALSE(hasTrait(race, B));
}

TEST(RaceTraits, RemovingATraitTakesEveryTraitThatNeededIt) {
    auto const rules = traitRules();
    struct Case {
        char const* what;
        Traits held;
        std::int32_t removed;
        Traits left;
    };
    // Removal goes on until nothing that needed the removed trait is left. In D, C, B, removing B
    // takes C and then D, though D stands before C, so one forward pass that drops unmet traits
    // would leave D behind. In the long case C takes D along, while F stays because TwinLast does.
    for (Case const& c : {
             Case{"a chain", {B, C, D}, B, {}},
             Case{"a chain held out of order", {D, C, B}, B, {}},
             Case{"the rest in its order", {E, B, TwinLast, C, A, D, F}, C, {E, B, TwinLast, A, F}},
             Case{"every occurrence", {B, A, B, C}, B, {A}},
             Case{"what nothing needs", {B, C, D}, D, {B, C}},
             Case{"a trait not held", {B, C}, A, {B, C}},
             Case{"two requirements, one gone", {B, C, G}, C, {B}},
             Case{"indexes outside the data set stay unless removed", {-4, 99, B, C}, B, {-4, 99}},
             Case{"the last one", {B}, B, {}},
         }) {
        game::Race race = holding(c.held);
        removeTrait(*rules, race, c.removed);
        EXPECT_EQ(race.traits, c.left) << c.what;
    }
}

TEST(RaceTraits, TheSampleDataSetsRequirementsAndRestrictions) {
    game::Rules const& rules = testing::sampleRules();
    auto const index = [&](char const* name) { return static_cast<std::int32_t>(rules.findRacialTrait(name).value()); };
    game::Race race;
    EXPECT_EQ(checkTraitAddition(rules, race, index("Mind Weavers")), "Requires Keen Minds");
    ASSERT_TRUE(addTrait(rules, race, index("Keen Minds")));
    ASSERT_TRUE(addTrait(rules, race, index("Mind Weavers")));
    ASSERT_TRUE(addTrait(rules, race, index("Clumsy Builders")));
    EXPECT_EQ(checkTraitAddition(rules, race, index("Master Shipwrights")), "Cannot be combined with Clumsy Builders");
    ASSERT_TRUE(addTrait(rules, race, index("Quick Breeders")));
    EXPECT_EQ(checkTraitAddition(rules, race, index("Slow Breeders")), "Cannot be combined with Quick Breeders");
    // Mind Weavers goes with the trait it requires; the other two keep the order in which they
    // were added.
    removeTrait(rules, race, index("Keen Minds"));
    EXPECT_EQ(race.traits, (Traits{index("Clumsy Builders"), index("Quick Breeders")}));
}

// Whatever a player adds and removes, a race never holds a trait without
// what it requires, nor two traits one of which restricts the other.
TEST(RaceTraits, RandomEditsKeepEveryRaceConsistent) {
    auto const rules = traitRules();
    // Empty for list entries that name no trait, so the checks below pass over them just as the
    // rules do.
    auto const named = [&](std::string const& name) -> std::optional<std::int32_t> {
        if (auto found = rules->findRacialTrait(name)) return static_cast<std::int32_t>(*found);
        return std::nullopt;
    };
    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 random(274);
    // Both ends are included: -1 and kTraitCount, 9, lie just outside the data set, so unknown
    // indexes are tried too.
    std::uniform_int_distribution<std::int32_t> pick(-1, kTraitCount);
    for (int play = 0; play < 200; ++play) {
        game::Race race;
        for (int step = 0; step < 30; ++step) {
            std::int32_t const t = pick(random);
            if (random() % 3 == 0) {
                removeTrait(*rules, race, t);
            } else {
                // The result is ignored since a refusal is a normal outcome; what counts is the
                // race after each step.
                addTrait(*rules, race, t);
            }
            for (std::int32_t const held : race.traits) {
                // A failed ASSERT leaves the test at once, so an index out of range is never used
                // to read the record below.
                ASSERT_GE(held, 0);
                ASSERT_LT(held, kTraitCount);
                ASSERT_EQ(std::count(race.traits.begin(), race.traits.end(), held), 1);
                game::RacialTrait const& record = rules->racialTraits[static_cast<std::size_t>(held)];
                for (std::string const& name : record.requiredTraits) {
                    if (auto const needed = named(name)) {
                        ASSERT_TRUE(hasTrait(race, *needed)) << record.name << " " << name;
                    }
                }
                // Reading just this trait's own list covers both sides, because every held trait
                // takes its turn: A beside B is caught when held is A.
                for (std::string const& name : record.restrictedTraits) {
                    if (auto const barred = named(name)) {
                        ASSERT_FALSE(hasTrait(race, *barred)) << record.name << " " << name;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vastrel::client::classic
