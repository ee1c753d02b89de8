/*
 * Tests the text that identifies a data set, a name and a 16-digit hash joined by '#', and when
 * two such texts mean the same data. The file tests copy the sample data to a temporary folder,
 * change one thing, load the copy and compare hash parts, since the name part follows the folder.
 * Later tests change rulesets in memory, so record counts and mods vary while the files stay the
 * same. A saved game's header is then matched against the base or the full identity, depending on
 * its format.
 */
#include "game/codec/data_set_identity.h"

#include "core/text_encoding.h"
#include "game/codec/saved_game_header.h"
#include "game/rules/rules.h"
#include "game/model/mod_ref.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

namespace fs = std::filesystem;

fs::path const kSampleData = fs::path(VASTREL_TEST_DATA) / "classic" / "Data";

// ASSERT macros need a void function, so a failed load is recorded with EXPECT and an empty
// ruleset lets the test run on to its own checks.
ruleset::Ruleset loadFrom(fs::path const& folder) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(folder);
    EXPECT_TRUE(loaded.ruleset.has_value());
    return loaded.ruleset ? std::move(*loaded.ruleset) : ruleset::Ruleset{};
}

// The ruleset comes in by value, so a test can change its set and pass it again. In *rulesOf(set)
// the Rules live only until the full expression ends, so no reference to them may be kept.
std::unique_ptr<Rules const> rulesOf(ruleset::Ruleset ruleset) {
    return std::make_unique<Rules const>(std::move(ruleset), fs::path{});
}

// Without a '#', rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string hashPart(std::string const& identity) { return identity.substr(identity.rfind('#') + 1); }

std::string namePart(std::string const& identity) { return identity.substr(0, identity.rfind('#')); }

mods::ModRef mod(std::string id, std::string version, std::string identity, bool changesGame = true) {
    return mods::ModRef{std::move(id), std::move(version), std::move(identity), changesGame};
}

// A copy of the sample data set in a folder of the test's own.
class DataSetIdentity : public ::testing::Test {
protected:
    // The caller's relative path decides the name part of the identity: First/Data and Second/Data
    // hold equal files under different names.
    fs::path copy(fs::path const& relative) {
        fs::path const target = folder_.folder(relative);
        test::copyFolder(kSampleData, target);
        return target;
    }
    std::string baseOf(fs::path const& data) { return baseDataSetIdentity(*rulesOf(loadFrom(data))); }

    vastrel::test::TempFolder folder_;
};

TEST_F(DataSetIdentity, TheFormOfTheText) {
    fs::path const data = copy("Farcourt/Data");
    std::string const base = baseOf(data);
    EXPECT_EQ(namePart(base), "Farcourt/Data");
    ASSERT_EQ(hashPart(base).size(), 16U);
    EXPECT_EQ(hashPart(base).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(base, baseOf(data)) << "the same data gives the same text";
    // A path ending in a slash has an empty last component, which must not end up in the name.
    EXPECT_EQ(namePart(baseOf(fs::path(core::pathToUtf8(data) + "/"))), "Farcourt/Data");
}

TEST_F(DataSetIdentity, TheSameDataInAnotherFolderIsTheSameDataSet) {
    std::string const a = baseOf(copy("First/Data"));
    std::string const b = baseOf(copy("Second/Data"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(sameDataSet(a, b));
}

TEST_F(DataSetIdentity, WhatTheFilesChange) {
    fs::path const data = copy("Install/Data");
    std::string const original = baseOf(data);
    // Each call starts from a fresh copy and removes the whole Changed folder afterwards, so no
    // change leaks into the next case. Only the hash is returned, as the name would differ from
    // Install/Data anyway.
    auto hashAfter = [&](auto&& change) {
        fs::path const changed = copy("Changed/Data");
        change(changed);
        std::string const identity = baseOf(changed);
        fs::remove_all(changed.parent_path());
        return hashPart(identity);
    };

    EXPECT_EQ(hashAfter([](fs::path const& d) {
                  std::string text = vastrel::test::readFile(d / "Settings.txt");
                  std::string crlf;
                  for (char c : text) {
                      if (c == '\n') crlf += '\r';
                      crlf += c;
                  }
                  vastrel::test::writeFile(d / "Settings.txt", crlf);
              }),
              hashPart(original))
        << "CR LF line ends hash as LF ones";
    EXPECT_NE(hashAfter([](fs::path const& d) {
                  std::string text = vastrel::test::readFile(d / "Components.txt");
                  // Swaps the case of one letter, so the file keeps its length and only its
                  // content can give the change away.
                  text[text.rfind('e')] = 'E';
                  vastrel::test::writeFile(d / "Components.txt", text);
              }),
              hashPart(original))
        << "a changed letter";
    EXPECT_NE(hashAfter([](fs::path const& d) { vastrel::test::writeFile(d / "README.TXT", "read me"); }),
              hashPart(original))
        << "a new .txt file in any case";
    EXPECT_EQ(hashAfter([](fs::path const& d) { vastrel::test::writeFile(d / "notes.md", "notes"); }),
              hashPart(original))
        << "not a .txt file";
    EXPECT_EQ(hashAfter([](fs::path const& d) {
                  fs::create_directories(d / "Extra");
                  vastrel::test::writeFile(d / "Extra" / "More.txt", "more");
              }),
              hashPart(original))
        << "a file in a sub-folder";
    EXPECT_EQ(hashAfter([](fs::path const& d) { vastrel::test::writeFile(d / ".txt", "name too short"); }),
              hashPart(original))
        << "a name of only the ending";
}

TEST_F(DataSetIdentity, RecordCountsCount) {
    ruleset::Ruleset set = loadFrom(kSampleData);
    std::string const before = baseDataSetIdentity(*rulesOf(set));
    // Only the set in memory grows by one component while the files stay the same, so the hash
    // must take in the record counts too.
    set.components.emplace_back();
    EXPECT_FALSE(sameDataSet(before, baseDataSetIdentity(*rulesOf(set))));
}

TEST_F(DataSetIdentity, ModLayer) {
    ruleset::Ruleset set = loadFrom(kSampleData);
    std::string const base = baseDataSetIdentity(*rulesOf(set));
    std::string const plain = dataSetIdentity(*rulesOf(set));
    EXPECT_EQ(namePart(plain), namePart(base));
    // Even with no mods the full identity has another hash than the base one, so the two kinds
    // can't stand in for each other.
    EXPECT_FALSE(sameDataSet(plain, base));

    set.mods = {mod("looks", "1.0", "aa", false)};
    EXPECT_EQ(dataSetIdentity(*rulesOf(set)), plain) << "a mod that only changes looks";
    set.mods.push_back(mod("rules", "2.0", "bb"));
    std::string const one = dataSetIdentity(*rulesOf(set));
    EXPECT_EQ(namePart(one), namePart(base) + "+1 mod");
    set.mods.push_back(mod("more", "1.0", "cc"));
    set.mods.push_back(mod("most", "1.0", "dd"));
    std::string const three = dataSetIdentity(*rulesOf(set));
    // Four mods are listed by now, but the one that only changes looks isn't counted.
    EXPECT_EQ(namePart(three), namePart(base) + "+3 mods");
    EXPECT_FALSE(sameDataSet(one, three));
    EXPECT_EQ(baseDataSetIdentity(*rulesOf(set)), base) << "the base identity has no mod layer";
}

TEST(DataSetIdentityName, WithoutAFolder) {
    ruleset::Ruleset set;
    EXPECT_EQ(namePart(baseDataSetIdentity(*rulesOf(set))), "data");
    set.dataFolder = "Data";
    EXPECT_EQ(namePart(baseDataSetIdentity(*rulesOf(set))), "Data");
}

TEST(SameIdentityHash, ComparesAfterTheLastMark) {
    struct Case {
        char const* a;
        char const* b;
        bool same;
    };
    Case const cases[] = {
        {"a#b#0123", "c#0123", true},
        {"a#0123", "a#0124", false},
        {"0123", "x#0123", true},  // a text without '#' counts whole
        {"Farcourt", "Farcourt#0123", false},
        {"Farcourt/Data+1 mod#00ff", "Elsewhere/Data#00FF", false},  // byte for byte
        {"", "#", true},
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(std::string(entry.a) + " / " + entry.b);
        EXPECT_EQ(sameDataSet(entry.a, entry.b), entry.same);
        EXPECT_EQ(sameDataSet(entry.b, entry.a), entry.same);
    }
}

TEST(MatchesDataSet, ByTheHeadersFormat) {
    ruleset::Ruleset set = loadFrom(kSampleData);
    set.mods = {mod("rules", "2.0", "bb")};
    auto const rules = rulesOf(set);
    std::string const base = baseDataSetIdentity(*rules);
    std::string const full = dataSetIdentity(*rules);

    SavedGameHeader header;
    EXPECT_TRUE(header.matchesDataSet(*rules)) << "no identity always fits";
    header.dataSet = "Elsewhere/Data#" + hashPart(full);
    EXPECT_TRUE(header.matchesDataSet(*rules));
    header.format = 9;
    EXPECT_TRUE(header.matchesDataSet(*rules));
    // The text with the full hash fitted at format 9. At format 8 the header is compared with the
    // base identity, whose hash leaves the mods out.
    header.format = 8;
    EXPECT_FALSE(header.matchesDataSet(*rules));
    header.dataSet = base;
    EXPECT_TRUE(header.matchesDataSet(*rules));
    // With no '#' the whole text counts as the hash, and it equals no 16-digit one.
    header.dataSet = "Farcourt Saga Gold";
    EXPECT_FALSE(header.matchesDataSet(*rules)) << "a folder name alone never fits";
}

TEST(ModDifferences, ComparesWithTheEnabledMods) {
    ruleset::Ruleset set;
    set.mods = {mod("rules", "2.0", "bb")};
    auto const rules = rulesOf(set);
    EXPECT_TRUE(rules->modDifferences(set.mods, "the game").empty());
    // The identity bb is the same on both sides, so the version alone makes the difference.
    std::vector<mods::ModRef> const game{mod("rules", "1.0", "bb")};
    EXPECT_EQ(rules->modDifferences(game, "the saved game"),
              std::vector<std::string>{"mod rules: the saved game uses version 1.0, you have 2.0"});
}

}  // namespace
}  // namespace vastrel::game
