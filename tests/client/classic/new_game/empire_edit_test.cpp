// Which race a listed empire plays and its name, the edited pair of setup
// and race, and how it is kept: as preset and tier when it is one, as an
// own race otherwise.

#include "client/classic/new_game/empire_edit.h"

#include "client/classic/new_game/race_traits.h"
#include "game/galaxy/races.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::tier;
using testing::trait;

// Three tiers that differ in Intelligence and traits; the fourth repeats the
// first.
game::RacePreset zorvani() {
    game::RacePreset preset;
    preset.folder = "Zorvani";
    preset.name = "Zorvani Collective";
    preset.empireName = "Zorvani Hegemony";
    preset.empireType = "Hegemony";
    preset.emperorName = "Ix";
    preset.emperorTitle = "Overmind";
    preset.designNameFile = "Zorvani.txt";
    preset.demeanor = "Cold";
    preset.planetType = "Ice";
    preset.atmosphere = "Methane";
    // Tiers 0 and 3 must stay equal, and 1 and 2 distinct: the clamping and tier-matching tests
    // count on a last index of 3 and on a race that two tiers share.
    preset.tiers = {tier({{"Intelligence", 110}}, {"Swift"}), tier({{"Intelligence", 120}}, {"Sly"}),
                    tier({{"Intelligence", 130}}, {"Swift", "Sly"}), tier({{"Intelligence", 110}}, {"Swift"})};
    return preset;
}

// Builds a preset with a single tier, so that whatever tier is asked for ends at 0, and with no
// empire name, so that a name has to come from the preset's race name.
game::RacePreset onePreset(std::string folder, std::string name, bool neutral) {
    game::RacePreset preset;
    preset.folder = std::move(folder);
    preset.name = std::move(name);
    preset.neutral = neutral;
    // Reads preset.folder because the parameter folder was moved from above and its content is no
    // longer known.
    preset.designNameFile = preset.folder + ".txt";
    preset.tiers = {tier({{"Cunning", 105}})};
    return preset;
}

// Gives each test its own rules with the presets Drifters (0, neutral), Zorvani (1) and Nameless
// (2). The tests address them by these places, so a new preset has to go at the end.
class EmpireEdits : public ::testing::Test {
protected:
    EmpireEdits() {
        ruleset::Ruleset set;
        // Places are the trait numbers a race holds: Swift 0, Sly 1, Hardy 2. Hardy is in no
        // Zorvani tier, which lets a test turn a tier into a race of its own by adding 2.
        set.racialTraits = {trait("Swift"), trait("Sly"), trait("Hardy")};
        set.cultures.resize(3);
        set.cultures[0].name = "Warlike";
        // Written with blanks and in lower case, ahead of the exact spelling at 2, so a search
        // that compared plainly would give 2 and not the expected 1.
        set.cultures[1].name = " neutral ";
        set.cultures[2].name = "Neutral";
        set.happinessModels.resize(2);
        set.happinessModels[0].name = "Jubilant";
        set.happinessModels[1].name = "PEACEFUL";
        // The lower-case entry comes first: the demeanor is stored as text, so the expected
        // "neutral" shows both which entry was taken and that its spelling was kept.
        set.demeanors = {"Cold", "neutral", "Neutral"};
        set.sectTypes = {testing::planet("Small", "Ice", "Methane"), testing::planet("Small", "rock", "oxygen")};
        game::RacePreset nameless = onePreset("Nameless", "Nameless Ones", false);
        rules = testing::makeRules(std::move(set), {onePreset("Drifters", "Drifters", true), zorvani(), nameless});
    }

    std::unique_ptr<game::Rules const> rules;
};

TEST_F(EmpireEdits, AnUnknownPresetPlaysTheDefaultRaceNamedAfterTheEmpire) {
    game::EmpireSetup setup;
    setup.preset = "Orionid Remnant";
    setup.name = "Orion";
    setup.presetTier = 2;
    game::Race expected;
    expected.name = "Orion";
    EXPECT_EQ(presetOfEmpire(*rules, setup), nullptr);
    EXPECT_EQ(raceOfEmpire(*rules, setup), expected);
    EXPECT_EQ(empireDisplayName(*rules, setup), "Orion");
    // With neither a name, a known preset nor an own race the display name is empty; the unknown
    // preset's text is not shown in its place. The cleared name also goes into the edit below.
    setup.name.clear();
    EXPECT_EQ(empireDisplayName(*rules, setup), "");

    // Kept as it came: the preset text and tier stay, the race is its own.
    EmpireEdit const edit = editOfEmpire(*rules, setup);
    game::EmpireSetup const kept = empireFromEdit(*rules, edit);
    EXPECT_EQ(kept.preset, "Orionid Remnant");
    EXPECT_EQ(kept.presetTier, 2u);
    ASSERT_TRUE(kept.race);
    EXPECT_EQ(*kept.race, edit.race);
}

// The name is looked for in the setup, then in the preset's empire name, the preset's race name
// and last in the own race. The second case has both a preset and an own race: the preset goes
// first, and it is found by its race name in lower case too.
TEST_F(EmpireEdits, AnEmpireIsListedUnderItsNameItsPresetsOrItsRaces) {
    game::Race own;
    own.name = "Own Folk";
    struct Case {
        char const* what;
        std::string name;
        std::string preset;
        bool ownRace;
        std::string listed;
    };
    for (Case const& c : {
             Case{"its own name first", "Empire", "Zorvani", true, "Empire"},
             Case{"the preset's empire name", "", "zorvani collective", true, "Zorvani Hegemony"},
             Case{"the preset's race name without an empire name", "", "Nameless", false, "Nameless Ones"},
             Case{"the own race's name", "", "Nowhere", true, "Own Folk"},
             Case{"nothing", "", "", false, ""},
         }) {
        game::EmpireSetup setup;
        setup.name = c.name;
        setup.preset = c.preset;
        if (c.ownRace) setup.race = own;
        EXPECT_EQ(empireDisplayName(*rules, setup), c.listed) << c.what;
    }
}

TEST_F(EmpireEdits, APresetsEmpireTakesItsNamesAndAClampedTier) {
    game::RacePreset const& preset = rules->racePresets[1];
    game::RacePreset const& single = rules->racePresets[2];
    struct Case {
        game::RacePreset const* preset;
        std::int32_t asked;
        std::uint32_t tier;
    };
    // The tier asked for is signed while the stored one is not. Clamping has to come before the
    // conversion: -1 turned into an unsigned number first would be 4294967295 and end at 3 instead
    // of 0. With four tiers 9 becomes 3; with one tier 5 becomes 0.
    for (Case const& c : {Case{&preset, 0, 0}, Case{&preset, 2, 2}, Case{&preset, 9, 3}, Case{&preset, -1, 0},
                          Case{&preset, INT32_MIN, 0}, Case{&single, 5, 0}, Case{&single, -3, 0}}) {
        EmpireEdit const edit = editFromPreset(*rules, *c.preset, c.asked);
        EXPECT_EQ(edit.setup.presetTier, c.tier) << c.preset->folder << " " << c.asked;
        EXPECT_EQ(edit.race, game::raceFromPreset(*rules, *c.preset, c.tier)) << c.preset->folder << " " << c.asked;
        EXPECT_EQ(edit.setup.preset, c.preset->folder);
        // In an edit the race stands in edit.race, and setup.race stays empty until empireFromEdit
        // decides whether it is needed.
        EXPECT_FALSE(edit.setup.race);
        EXPECT_EQ(edit.setup.kind, game::kEmpireHuman);
    }
    EmpireEdit const edit = editFromPreset(*rules, preset, 1);
    EXPECT_EQ(edit.setup.name, "Zorvani Hegemony");
    EXPECT_EQ(edit.setup.empireType, "Hegemony");
    EXPECT_EQ(edit.setup.leaderTitle, "Overmind");
    EXPECT_EQ(edit.setup.leaderName, "Ix");
    EXPECT_EQ(editFromPreset(*rules, single, 0).setup.name, "Nameless Ones");
}

// The preset supplies the picture style and the design name file but neither names nor tier
// values: characteristics are the plain defaults, not tier 0's Intelligence of 110, and Swift is
// not among the traits.
TEST_F(EmpireEdits, ANewEmpireTakesTheFirstPlayablePresetAndTheDataSetsDefaults) {
    EmpireEdit const edit = newEmpireEdit(*rules, nullptr);
    EXPECT_EQ(edit.setup.preset, "Zorvani");  // the neutral Drifters come first
    EXPECT_EQ(edit.setup.presetTier, 0u);
    EXPECT_FALSE(edit.setup.race);
    EXPECT_EQ(edit.setup.name, "");
    EXPECT_EQ(edit.setup.kind, game::kEmpireHuman);
    EXPECT_EQ(edit.race.name, "");
    EXPECT_EQ(edit.race.style, "Zorvani");
    EXPECT_EQ(edit.race.design_name_file, "Zorvani.txt");
    EXPECT_EQ(edit.race.characteristics, game::Race{}.characteristics);
    EXPECT_TRUE(edit.race.traits.empty());
    EXPECT_EQ(edit.race.culture, 1);  // the first culture of that name
    EXPECT_EQ(edit.race.happiness_model, 1);
    EXPECT_EQ(edit.race.demeanor, "neutral");
    EXPECT_EQ(edit.race.atmosphere, "oxygen");  // the planets' spelling
    EXPECT_EQ(edit.race.native_surface, "rock");

    // A preset passed in is used even when it is neutral; the search that skips neutral ones runs
    // for a null pointer.
    EXPECT_EQ(newEmpireEdit(*rules, &rules->racePresets[0]).setup.preset, "Drifters");

    // A data set with none of the names: its first entries, else the
    // built-in names, and no preset.
    ruleset::Ruleset set;
    set.cultures.resize(1);
    set.happinessModels.resize(1);
    set.demeanors = {"Cold", "Warm"};
    set.sectTypes = {testing::planet("Small", "Ice", "Methane")};
    // The sole preset is neutral, so the search finds none and both preset and style stay empty.
    auto const other = testing::makeRules(std::move(set), {onePreset("Drifters", "Drifters", true)});
    EmpireEdit const plain = newEmpireEdit(*other, nullptr);
    EXPECT_EQ(plain.setup.preset, "");
    EXPECT_EQ(plain.race.style, "");
    EXPECT_EQ(plain.race.culture, 0);
    EXPECT_EQ(plain.race.happiness_model, 0);
    EXPECT_EQ(plain.race.demeanor, "Cold");
    EXPECT_EQ(plain.race.atmosphere, "Methane");
    EXPECT_EQ(plain.race.native_surface, "Ice");

    auto const empty = testing::makeRules(ruleset::Ruleset{});
    EmpireEdit const bare = newEmpireEdit(*empty, nullptr);
    EXPECT_EQ(bare.race.demeanor, "Neutral");
    EXPECT_EQ(bare.race.atmosphere, "Oxygen");
    EXPECT_EQ(bare.race.native_surface, "Rock");
}

TEST_F(EmpireEdits, EditingAListedEmpireFillsOnlyItsEmptyNamesFromThePreset) {
    game::EmpireSetup setup;
    setup.preset = "Zorvani";
    setup.presetTier = 2;
    // The one name set by hand. It must survive while the empty ones take the preset's: Ix would
    // appear here if filling did not look first.
    setup.leaderName = "Vex";
    EmpireEdit const edit = editOfEmpire(*rules, setup);
    EXPECT_EQ(edit.setup.name, "Zorvani Hegemony");
    EXPECT_EQ(edit.setup.empireType, "Hegemony");
    EXPECT_EQ(edit.setup.leaderTitle, "Overmind");
    EXPECT_EQ(edit.setup.leaderName, "Vex");
    EXPECT_EQ(edit.race, game::raceFromPreset(*rules, rules->racePresets[1], 2));

    game::Race own;
    own.name = "Own Folk";
    // An own race outranks the preset's tier 2 and moves into edit.race, which leaves setup.race
    // empty as in the other edits.
    setup.race = own;
    EmpireEdit const ofOwn = editOfEmpire(*rules, setup);
    EXPECT_FALSE(ofOwn.setup.race);
    EXPECT_EQ(ofOwn.race, own);
}

TEST_F(EmpireEdits, ARaceThatIsATierIsKeptAsThatTier) {
    game::RacePreset const& preset = rules->racePresets[1];

    // The race of tier 2 while the setup says tier 0.
    EmpireEdit edit = editFromPreset(*rules, preset, 0);
    edit.race = game::raceFromPreset(*rules, preset, 2);
    game::EmpireSetup kept = empireFromEdit(*rules, edit);
    EXPECT_EQ(kept.preset, "Zorvani");
    EXPECT_EQ(kept.presetTier, 2u);
    EXPECT_FALSE(kept.race);

    // Tiers 0 and 3 are one race: the setup's own tier is tried first.
    edit = editFromPreset(*rules, preset, 3);
    EXPECT_EQ(empireFromEdit(*rules, edit).presetTier, 3u);
    // Tier 1 is Sly with 120 and does not match, so the tiers are searched from the first and 0 is
    // found before its twin 3.
    edit.setup.presetTier = 1;
    EXPECT_EQ(empireFromEdit(*rules, edit).presetTier, 0u);
    // A tier past the last is taken as the last.
    edit.setup.presetTier = 70;
    // 70 is clamped to 3 and tried first. A plain search from the start would answer 0.
    EXPECT_EQ(empireFromEdit(*rules, edit).presetTier, 3u);

    // One trait off: the preset text, the old tier and the race of its own.
    edit = editFromPreset(*rules, preset, 1);
    // Stops the test if Hardy cannot be added, since the race would then still be tier 1 and the
    // checks below would fail for a misleading reason.
    ASSERT_TRUE(addTrait(*rules, edit.race, 2));
    kept = empireFromEdit(*rules, edit);
    EXPECT_EQ(kept.preset, "Zorvani");
    EXPECT_EQ(kept.presetTier, 1u);
    ASSERT_TRUE(kept.race);
    EXPECT_EQ(*kept.race, edit.race);
    // Taking it off again finds the tier back.
    removeTrait(*rules, edit.race, 2);
    kept = empireFromEdit(*rules, edit);
    EXPECT_EQ(kept.presetTier, 1u);
    EXPECT_FALSE(kept.race);
}

TEST(EmpireEditsSample, EveryPresetTierComesBackAsItself) {
    game::Rules const& rules = testing::sampleRules();
    // An empty list would let the loops pass without checking anything, and front() further down
    // would be undefined.
    ASSERT_FALSE(rules.racePresets.empty());
    for (game::RacePreset const& preset : rules.racePresets) {
        for (std::uint32_t t = 0; t < preset.tiers.size(); ++t) {
            game::EmpireSetup setup;
            setup.preset = preset.name;  // named by its race name
            setup.presetTier = t;
            game::EmpireSetup const kept = empireFromEdit(rules, editOfEmpire(rules, setup));
            EXPECT_FALSE(kept.race) << preset.folder << " " << t;
            EXPECT_EQ(kept.preset, preset.name);
            // Tiers may repeat one another; the race kept is the same.
            EXPECT_EQ(raceOfEmpire(rules, kept), raceOfEmpire(rules, setup)) << preset.folder << " " << t;
        }
    }
    EmpireEdit const edit = newEmpireEdit(rules, nullptr);
    EXPECT_EQ(edit.setup.preset, rules.racePresets.front().folder);
    EXPECT_EQ(edit.race.demeanor, rules.demeanors.front());  // the sample has no Neutral demeanor
    EXPECT_EQ(edit.race.atmosphere, "Oxygen");
    EXPECT_EQ(edit.race.native_surface, "Rock");
}

TEST(SameRace, TraitOrderAndRepeatsAndNameSpellingsAsideEveryFieldCounts) {
    game::Race base;
    base.name = "Folk";
    // As a set this is 1 and 3. The repeated 1 is what makes a comparison of lengths or of sorted
    // lists fail against [1, 3].
    base.traits = {3, 1, 1};
    base.atmosphere = "oxygen";
    base.native_surface = "Gas Giant";
    base.design_name_file = "Folk.txt";
    base.demeanor = "Cold";
    struct Case {
        char const* what;
        void (*change)(game::Race&);
        bool same;
    };
    for (Case const& c : {
             Case{"itself", [](game::Race&) {}, true},
             Case{"traits [1, 3]", [](game::Race& r) { r.traits = {1, 3}; }, true},
             Case{"traits [1, 3, 4]", [](game::Race& r) { r.traits = {1, 3, 4}; }, false},
             Case{"atmosphere Oxygen with a trailing blank", [](game::Race& r) { r.atmosphere = "Oxygen "; }, true},
             Case{"surface gas  giant", [](game::Race& r) { r.native_surface = "gas  giant"; }, true},
             Case{"name file folk.txt", [](game::Race& r) { r.design_name_file = "folk.txt"; }, true},
             Case{"demeanor cold", [](game::Race& r) { r.demeanor = "cold"; }, false},
             Case{"name folk", [](game::Race& r) { r.name = "folk"; }, false},
             Case{"style", [](game::Race& r) { r.style = "Other"; }, false},
             Case{"history", [](game::Race& r) { r.history = "Long."; }, false},
             Case{"a characteristic", [](game::Race& r) { r.characteristics[14] = 101; }, false},
             Case{"culture", [](game::Race& r) { r.culture = 1; }, false},
             Case{"happiness", [](game::Race& r) { r.happiness_model = 1; }, false},
         }) {
        game::Race other = base;
        c.change(other);
        EXPECT_EQ(sameRace(base, other), c.same) << c.what;
        // Compared both ways because a test for containment would pass in one direction: base's
        // traits are all in [1, 3, 4], yet 4 is not among base's.
        EXPECT_EQ(sameRace(other, base), c.same) << c.what;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
