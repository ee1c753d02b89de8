/*
 * Checks how ability names become kinds, how kinds and their combine rules are named, and how
 * ability texts are parsed into numbers. A name is matched without regard to case or the width of
 * blanks, and three outcomes are kept apart: a known kind, Unknown for a name that matches none,
 * and no kind at all for an empty name or "none". The parsing tests build on that difference, and
 * the last test checks the status that the ruleset gives for the same sort of names.
 */
#include "game/abilities/ability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// The numbers are pinned, so inserting or reordering kinds ahead of these makes the test fail. A
// value past Unknown, such as 153, gives "?" instead of reading outside the names.
TEST(AbilityKinds, FixedNumbersAndNames) {
    EXPECT_EQ(abilityTypeName(AbilityType::WarpPointTurbulence), "Warp Point - Turbulence");
    EXPECT_EQ(abilityTypeName(AbilityType::CargoStorage), "Cargo Storage");
    EXPECT_EQ(static_cast<int>(AbilityType::CargoStorage), 33);
    EXPECT_EQ(abilityTypeName(AbilityType::SpaceYard), "Space Yard");
    EXPECT_EQ(static_cast<int>(AbilityType::SpaceYard), 86);
    EXPECT_EQ(abilityTypeName(AbilityType::ShieldModifierSystem), "Shield Modifier - System");
    EXPECT_EQ(static_cast<int>(AbilityType::ShieldModifierSystem), 138);
    EXPECT_EQ(abilityTypeName(AbilityType::AiTag), "AI Tag");
    EXPECT_EQ(abilityTypeName(AbilityType::Unknown), "Unknown");
    EXPECT_EQ(static_cast<int>(AbilityType::Unknown), 152);
    EXPECT_EQ(abilityTypeName(static_cast<AbilityType>(153)), "?");
}

// Going from kind to name and back must end at the same kind, so two kinds sharing a name would
// fail here.
TEST(AbilityKinds, EveryNamedKindIsFoundByItsName) {
    for (int kind = 0; kind < kAbilityTypeCount; ++kind) {
        auto const type = static_cast<AbilityType>(kind);
        EXPECT_EQ(abilityTypeFromName(abilityTypeName(type)), type) << abilityTypeName(type);
    }
}

TEST(AbilityKinds, KindOfAName) {
    struct Case {
        std::string name;
        // Empty means the text names no ability at all, whereas Unknown means it names one that is
        // not recognised.
        std::optional<AbilityType> kind;
    };
    // The width of a blank does not matter but its presence does, so "CargoStorage" is Unknown.
    // "AI Tag" is matched as a prefix: whatever follows it, even without a blank, keeps the kind
    // AiTag, while "AI Ta" is too short to match.
    Case const cases[] = {
        {"  CARGO \t STORAGE  ", AbilityType::CargoStorage},
        {"Cargo\tStorage", AbilityType::CargoStorage},
        {"CargoStorage", AbilityType::Unknown},
        {"None", std::nullopt},
        {"  none \t", std::nullopt},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"AI Tag", AbilityType::AiTag},
        {"ai tag 7", AbilityType::AiTag},
        {"AI  TagSomething", AbilityType::AiTag},
        {"AI Ta", AbilityType::Unknown},
        {"Unknown", AbilityType::Unknown},  // a miss, not a hit
        {"Warp Drive Boost", AbilityType::Unknown},
    };
    for (auto const& c : cases) EXPECT_EQ(abilityTypeFromName(c.name), c.kind) << "'" << c.name << "'";
}

// The kinds are kept by the exact text asked: more spellings than the
// memo has room for, asked in turn again and again, each give their own
// kind, whatever text shared its place before.
TEST(AbilityKinds, KindOfANameAskedAgainAmongManyOthers) {
    struct Asked {
        std::string name;
        AbilityType kind;
    };
    std::vector<Asked> asked;
    for (int kind = 0; kind < kAbilityTypeCount; ++kind) {
        auto const type = static_cast<AbilityType>(kind);
        std::string const name(abilityTypeName(type));
        std::string upper = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, and plain char may be signed.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string spaced;
        // Doubles each blank, so "Cargo Storage" is asked with two spaces between its words as
        // well as blanks at both ends.
        for (char const c : name) spaced += c == ' ' ? std::string("  ") : std::string(1, c);
        asked.push_back({name, type});
        asked.push_back({upper, type});
        asked.push_back({" " + spaced + "\t", type});
        // The extra word turns a known name into an unknown one, as in "Cargo Storage Plus". The
        // AI Tag spellings are the exception and get their kind put right below.
        asked.push_back({name + " Plus", AbilityType::Unknown});
    }
    // Only "AI Tag" itself stands at the front of its spellings with more after.
    for (Asked& each : asked)
        if (each.name.starts_with("AI Tag") || each.name.starts_with("AI TAG") || each.name.starts_with(" AI  Tag"))
            each.kind = AbilityType::AiTag;
    // A fixed seed keeps the order the same from run to run, so a failure can be repeated.
    std::mt19937 random(7);
    // Each round asks in a new order, so a text meets different neighbours before it. An answer
    // taken from another text's place would show as a wrong kind.
    for (int round = 0; round < 3; ++round) {
        std::shuffle(asked.begin(), asked.end(), random);
        for (Asked const& each : asked)
            EXPECT_EQ(abilityTypeFromName(each.name), each.kind) << "'" << each.name << "' round " << round;
    }
}

// Covers each rule named here with at least one kind. Unspecified is also the answer for
// recognised kinds such as StarUnstable, so it does not mean that the name was unknown.
TEST(AbilityKinds, CombineRules) {
    struct Case {
        AbilityType kind;
        AbilityCombine combine;
    };
    Case const cases[] = {
        {AbilityType::WarpPointTurbulence, AbilityCombine::Sum},
        {AbilityType::StarUnstable, AbilityCombine::Unspecified},
        {AbilityType::SectorSightObscuration, AbilityCombine::Largest},
        {AbilityType::MovementBonus, AbilityCombine::Smallest},
        {AbilityType::ShipLifeSupport, AbilityCombine::Count},
        {AbilityType::MasterComputer, AbilityCombine::Present},
        {AbilityType::SensorLevel, AbilityCombine::PerSightType},
        {AbilityType::ExtraMovementGeneration, AbilityCombine::FirstPerId},
        {AbilityType::CombatToHitDefenseMinus, AbilityCombine::PerFamily},
        {AbilityType::ModifiedMaintenanceCost, AbilityCombine::Sum},
        {AbilityType::ShieldModifierSystem, AbilityCombine::Largest},
        {AbilityType::GeneratePointsMinerals, AbilityCombine::Unspecified},
        {AbilityType::Unknown, AbilityCombine::Unspecified},
    };
    for (auto const& c : cases) EXPECT_EQ(combineRule(c.kind), c.combine) << abilityTypeName(c.kind);
}

// Scripts see these words, so changing one can break a script that compares them. A value without
// a name gives "?".
TEST(AbilityKinds, CombineNamesScriptsSee) {
    EXPECT_EQ(abilityCombineName(AbilityCombine::Sum), "sum");
    EXPECT_EQ(abilityCombineName(AbilityCombine::PerSightType), "per_sight_type");
    EXPECT_EQ(abilityCombineName(AbilityCombine::FirstPerId), "first_per_id");
    EXPECT_EQ(abilityCombineName(AbilityCombine::PerFamily), "per_family");
    EXPECT_EQ(abilityCombineName(AbilityCombine::Unspecified), "unspecified");
    EXPECT_EQ(abilityCombineName(static_cast<AbilityCombine>(9)), "?");
}

// Mods have a separate, smaller set of rules with names of their own: "max" and "min" here, not
// the words used for the built-in kinds.
TEST(ModAbilities, CombineNames) {
    EXPECT_EQ(modCombineName(kModCombineSum), "sum");
    EXPECT_EQ(modCombineName(kModCombineMax), "max");
    EXPECT_EQ(modCombineName(kModCombineMin), "min");
    EXPECT_EQ(modCombineName(3), "?");
}

TEST(ParseAbility, ValuesAreWholeNumbersOrZero) {
    struct Case {
        std::string text;
        std::int64_t value;
    };
    // The whole text must be a number: " 5" and "5a" give 0, not 5. The last text is one past the
    // 64-bit maximum and also gives 0 instead of being clamped.
    Case const cases[] = {
        {"5", 5}, {"+5", 5}, {"-5", -5}, {" 5", 0}, {"5a", 0}, {"5e0", 0}, {"", 0}, {"9223372036854775808", 0},
    };
    for (auto const& c : cases) {
        Ability const ability{"Cargo Storage", "", c.text, c.text};
        ParsedAbility const parsed = parseAbility(ability);
        EXPECT_EQ(parsed.value1, c.value) << "'" << c.text << "'";
        EXPECT_EQ(parsed.value2, c.value) << "'" << c.text << "'";
        // The Ability's own accessors must agree with parseAbility, or the same text would count
        // differently depending on the path taken.
        EXPECT_EQ(ability.value1Number(), c.value);
        EXPECT_EQ(ability.value2Number(), c.value);
    }
}

// The type is found despite the lower case and double blank, yet the name is kept as written.
// "Psychic" is no number, so value1 is 0 and the word survives in value1Text. Parsing alone leaves
// the family unset.
TEST(ParseAbility, KeepsTextsAndMarksNoFamily) {
    ParsedAbility const parsed = parseAbility({"sensor  level", "Sees", "Psychic", "3"});
    EXPECT_EQ(parsed.type, AbilityType::SensorLevel);
    EXPECT_EQ(parsed.value1, 0);
    EXPECT_EQ(parsed.value2, 3);
    EXPECT_EQ(parsed.value1Text, "Psychic");
    EXPECT_EQ(parsed.name, "sensor  level");
    EXPECT_FALSE(parsed.hasFamily);
    EXPECT_EQ(parsed.family, 0);
}

// A single ability must give a result, so a name without a kind becomes Unknown here;
// parseAbilities drops such an entry instead.
TEST(ParseAbility, NamesWithoutKindBecomeUnknownAlone) {
    EXPECT_EQ(parseAbility({"None", "", "1", "2"}).type, AbilityType::Unknown);
    EXPECT_EQ(parseAbility({"", "", "1", "2"}).type, AbilityType::Unknown);
}

// Of five entries, "none" and the empty name are dropped, so later ones move up: the fourth text
// becomes parsed[1]. An unrecognised name is kept as Unknown with its text, which is what still
// identifies it.
TEST(ParseAbilities, DropsEntriesWithoutKindAndKeepsModNames) {
    std::vector<Ability> const texts = {
        {"Cargo Storage", "", "100", ""},
        {"none", "", "1", ""},
        {"", "", "1", ""},
        {"Quantum Foam Tap", "declared by a mod", "7", "0"},
        {"AI Tag Scout", "", "", ""},
    };
    std::vector<ParsedAbility> const parsed = parseAbilities(texts);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].type, AbilityType::CargoStorage);
    EXPECT_EQ(parsed[0].value1, 100);
    EXPECT_EQ(parsed[1].type, AbilityType::Unknown);
    EXPECT_EQ(parsed[1].name, "Quantum Foam Tap");
    EXPECT_EQ(parsed[1].value1, 7);
    EXPECT_EQ(parsed[2].type, AbilityType::AiTag);
    EXPECT_EQ(parsed[2].name, "AI Tag Scout");
}

// A recognised name can still have no effect, and that is decided by the full name: "System -
// Ability Required" has none, while "Sector - Ability Required" is in effect. Empty names and
// "None" are reported as unknown here, and the AI Tag prefix counts as in effect even in "ai
// tagalong".
TEST(AbilityTypeStatus, InEffectNoEffectUnknown) {
    struct Case {
        std::string name;
        std::uint8_t status;
    };
    Case const cases[] = {
        {"Cargo Storage", ruleset::kAbilityInEffect},
        {" cargo\t\tSTORAGE ", ruleset::kAbilityInEffect},
        {"system - damage", ruleset::kAbilityNoEffect},
        {"System - Sensor Interference", ruleset::kAbilityNoEffect},
        {"System - Ability Required", ruleset::kAbilityNoEffect},
        {"Sector - Ability Required", ruleset::kAbilityInEffect},
        {"AI Tag 12", ruleset::kAbilityInEffect},
        {"ai tagalong", ruleset::kAbilityInEffect},
        {"Unknown", ruleset::kAbilityUnknown},
        {"", ruleset::kAbilityUnknown},
        {"None", ruleset::kAbilityUnknown},
        {"Cargo Storag", ruleset::kAbilityUnknown},
    };
    for (auto const& c : cases) EXPECT_EQ(ruleset::abilityTypeStatus(c.name), c.status) << "'" << c.name << "'";
}

}  // namespace
}  // namespace vastrel::game
