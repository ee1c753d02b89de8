// The options the mods of a game declare, the values chosen for them and the
// value in force.
#include "mods/mod_options.h"

#include "mods/game_data.h"
#include "ruleset/ruleset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

// The label is copied from decl.name because name has been moved from by then. Nothing checks the
// default against the range, which lets a test declare one outside it.
OptionDecl range(std::string name, std::int64_t min, std::int64_t max, std::int64_t defaultValue) {
    OptionDecl decl;
    decl.name = std::move(name);
    decl.label = decl.name;
    decl.min = min;
    decl.max = max;
    decl.defaultValue = defaultValue;
    return decl;
}

// A switch is a range of 0 to 1 with a flag on top. The flag changes the wording of a refusal,
// which then speaks of true or false instead of 0 to 1.
OptionDecl toggle(std::string name, bool on) {
    OptionDecl decl = range(std::move(name), 0, 1, on ? 1 : 0);
    decl.isSwitch = true;
    return decl;
}

Package package(std::string id, std::uint32_t holds, std::vector<OptionDecl> options) {
    Package made;
    made.manifest.id = std::move(id);
    made.holds = holds;
    made.manifest.rules.options = std::move(options);
    return made;
}

// Three packages declare max_size, so a lookup by name alone would pick the wrong one. The looks
// package holds nothing that changes the game, and the default of harvest, 7, lies above its
// maximum of 5.
std::vector<Package> gamePackages() {
    return {package("crowding", kHoldsRules | kHoldsText, {range("max_size", 0, 100, 40), toggle("strict", true)}),
            package("looks", kHoldsAssets | kHoldsInterface | kHoldsText, {range("max_size", 0, 9, 1)}),
            package("harvest", kHoldsData, {range("max_size", -5, 5, 7)}),
            package("minds", kHoldsAi, {range("depth", 1, 3, 2)})};
}

TEST(ModOptions, DeclaredByThePackagesThatChangeTheGame) {
    std::vector<DeclaredOption> const options = declaredOptions(gamePackages());
    std::vector<std::string> keys;
    // The keys come out in package order and, within a package, in the order of declaration.
    for (DeclaredOption const& option : options) keys.push_back(optionKey(option));
    // The assets-only package declares an option too, but changes nothing of the game.
    EXPECT_EQ(keys, (std::vector<std::string>{"crowding:max_size", "crowding:strict", "harvest:max_size", "minds:depth"}));
    // The keys say nothing of the rest of the declaration, so one option is compared as a whole.
    EXPECT_EQ(options[1].decl, toggle("strict", true));
    EXPECT_TRUE(declaredOptions(std::vector<Package>{}).empty());
}

TEST(ModOptions, DeclaredByTheModsOfADataSet) {
    ruleset::Ruleset plain;
    EXPECT_TRUE(declaredOptions(plain).empty());
    // Having game files is not enough to declare options: an install without mods gives none, just
    // like a rule set with no game files set.
    plain.gameFiles = ruleset::makeInstallGameFiles(std::filesystem::path(VASTREL_TEST_DATA) / "classic", {});
    EXPECT_TRUE(declaredOptions(plain).empty());

    std::vector<std::string> problems;
    ruleset::Ruleset withMods;
    withMods.gameFiles = GameData::make(std::filesystem::path(VASTREL_TEST_DATA) / "classic", {}, gamePackages(),
                                        nullptr, problems);
    EXPECT_TRUE(problems.empty());
    // Both overloads must agree, so that options read from a loaded game have the same order and
    // the same filter as those read from its packages.
    EXPECT_EQ(declaredOptions(withMods), declaredOptions(gamePackages()));
}

TEST(ModOptions, ValuesInForceAndSetting) {
    // The indexes below count on the looks package having been dropped; otherwise index 2 would be
    // its max_size and not that of harvest. The references stay valid because the vector is not
    // changed afterwards.
    std::vector<DeclaredOption> const declared = declaredOptions(gamePackages());
    DeclaredOption const& size = declared[0];     // crowding:max_size 0 to 100, default 40
    DeclaredOption const& strict = declared[1];   // a switch, on
    DeclaredOption const& harvest = declared[2];  // -5 to 5, default 7

    OptionValues values;
    // A value that was not set reads as the declared default.
    EXPECT_EQ(optionValue(values, size), 40);
    EXPECT_EQ(optionValue(values, harvest), 7);  // the default as declared, not held to the range
    values.push_back(game::ModOption{"harvest", "max_size", 3});
    EXPECT_EQ(optionValue(values, size), 40);  // another mod's option of that name
    EXPECT_EQ(optionValue(values, harvest), 3);

    struct Case {
        std::string_view key;
        std::int64_t value;
        std::string reason;
    };
    // The rows share one list of values, so their order matters: crowding:max_size goes to 100 and
    // then 0, the refusals leave it there, and harvest:max_size goes from 3 to -5. Both ends of a
    // range are allowed. Keys must match exactly, so a capital letter, a trailing space or a
    // missing mod id is refused.
    std::vector<Case> const cases = {
        {"crowding:max_size", 100, ""},
        {"crowding:max_size", 0, ""},
        {"crowding:max_size", 101, "the option crowding:max_size takes 0 to 100, not 101"},
        {"crowding:max_size", -1, "the option crowding:max_size takes 0 to 100, not -1"},
        {"crowding:strict", 2, "the option crowding:strict is a switch: true or false"},
        {"crowding:strict", -1, "the option crowding:strict is a switch: true or false"},
        {"crowding:strict", 0, ""},
        {"harvest:max_size", -5, ""},
        {"max_size", 5, "no mod of the game declares the option max_size"},
        {"looks:max_size", 5, "no mod of the game declares the option looks:max_size"},
        {"crowding:Max_size", 5, "no mod of the game declares the option crowding:Max_size"},
        {"crowding:max_size ", 5, "no mod of the game declares the option crowding:max_size "},
        {"", 5, "no mod of the game declares the option "},
    };
    for (Case const& entry : cases) {
        // The call changes values in place, so a copy is needed to show that a refusal leaves them
        // untouched.
        OptionValues const before = values;
        // An empty string means the value was set; anything else is the reason for refusing it.
        EXPECT_EQ(setOptionValue(values, declared, entry.key, entry.value), entry.reason) << entry.key;
        if (!entry.reason.empty()) {
            EXPECT_EQ(values, before) << entry.key;
        }
    }
    // A second set keeps the first one's place.
    EXPECT_EQ(values, (OptionValues{{"harvest", "max_size", -5}, {"crowding", "max_size", 0}, {"crowding", "strict", 0}}));
    // A stored 0 is a value in its own right and must not fall back to the default, here 40, or 1
    // for the switch.
    EXPECT_EQ(optionValue(values, size), 0);
    EXPECT_EQ(optionValue(values, strict), 0);

    // Stored values outside the range read as its nearest end; the first entry counts.
    OptionValues const stored = {{"crowding", "max_size", 250}, {"crowding", "max_size", 50}, {"harvest", "max_size", -9}};
    // The first entry, 250, is brought down to 100; the 50 after it is in range but is not used.
    EXPECT_EQ(optionValue(stored, size), 100);
    // The stored -9 is brought up to -5, unlike a default, which is returned as declared.
    EXPECT_EQ(optionValue(stored, harvest), -5);

    // Rules loaded without mods declare nothing, so every key is refused.
    EXPECT_EQ(setOptionValue(values, declaredOptions(ruleset::Ruleset{}), "crowding:max_size", 1),
              "no mod of the game declares the option crowding:max_size");
}

}  // namespace
}  // namespace vastrel::mods
