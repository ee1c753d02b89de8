/*
 * Checks writing a Manifest as mod.toml text and saving it to a file. The main test sends a full
 * sample through writeManifest and back through readManifest, so writer and reader must agree on
 * quoting, tables and defaults. The others fix the exact layout, the escapes for single bytes and
 * the saving, which must leave no temporary file behind.
 */
#include "mods/manifest_writer.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;

Manifest sample() {
    Manifest manifest;
    manifest.id = "example.my-mod";
    // Holds a quote, a backslash, a tab, both line break characters and a letter of two bytes, so
    // the round trip covers the escapes too.
    manifest.name = "My \"Mod\"\\\t\n\r caf\xc3\xa9";
    manifest.version = *parseVersion("1.02");
    manifest.api = 1;
    manifest.authors = {"Ada", "B\"o"};
    manifest.description = "Two\nlines.";
    // Given in byte order of the ids, because the reader returns them in that order and the test
    // compares them by index.
    manifest.requirements = {{"base", parseVersionRange(">=1.0, <2").value(), 0},
                             {"zeta", parseVersionRange("^3").value(), 0}};
    manifest.after = {"base", "other"};
    manifest.players = {{"Admiral", "ai.admiral", "Admiral", "Fights.", false, 0},
                        {"Scout", "scout", "Scout", "", true, 0}};
    manifest.rules.modules = {"crowding"};
    return manifest;
}

TEST(ManifestWriter, ReadsBackWhatItWrites) {
    Manifest const written = sample();
    std::string const text = writeManifest(written);
    // The name contains a carriage return, so this shows that it is written as an escape and not
    // as the raw byte.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ManifestResult const read = readManifest(text, "mod.toml");
    ASSERT_TRUE(read) << read.error().front();
    Manifest const& back = read.value();
    EXPECT_EQ(back.id, written.id);
    EXPECT_EQ(back.name, written.name);
    EXPECT_EQ(back.version, written.version);
    EXPECT_EQ(back.version.text, "1.02");
    EXPECT_EQ(back.api, written.api);
    EXPECT_EQ(back.authors, written.authors);
    EXPECT_EQ(back.description, written.description);
    ASSERT_EQ(back.requirements.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.requirements[i].modId, written.requirements[i].modId);
        EXPECT_EQ(back.requirements[i].range.text, written.requirements[i].range.text);
        EXPECT_EQ(back.requirements[i].range.constraints, written.requirements[i].range.constraints);
        EXPECT_GT(back.requirements[i].line, 0U);
    }
    EXPECT_EQ(back.after, written.after);
    ASSERT_EQ(back.players.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        PlayerDecl expected = written.players[i];
        // Lines are 0 in the sample and set by the reader. Taking over the line that was read lets
        // the other fields be compared in one go.
        expected.line = back.players[i].line;
        EXPECT_EQ(back.players[i], expected);
        EXPECT_GT(back.players[i].line, 0U);
    }
    EXPECT_TRUE(back.rules.isEmpty()) << "the rules are not written";
}

TEST(ManifestWriter, WritesTheFixedLayout) {
    Manifest plain;
    plain.id = "m";
    plain.name = "M";
    plain.version = *parseVersion("1.0");
    // The keys of [mod] are written even when empty, and api as 0, while tables with nothing in
    // them are left out.
    EXPECT_EQ(writeManifest(plain),
              "[mod]\nid = \"m\"\nname = \"M\"\nversion = \"1.0\"\napi = 0\nauthors = []\ndescription = \"\"\n");

    Manifest full = plain;
    full.api = 1;
    full.authors = {"A", "B"};
    full.requirements = {{"base", parseVersionRange(">=1.0, <2").value(), 0}};
    full.after = {"base"};
    full.players = {{"Scout", "scout", "Scout", "", true, 0}};
    // The ids in [requires] are quoted because a bare key with a dot, such as example.my-mod,
    // would mean nested tables in TOML. The player's empty description and its classic_state of
    // true are the reader's defaults and are left out.
    EXPECT_EQ(writeManifest(full),
              "[mod]\nid = \"m\"\nname = \"M\"\nversion = \"1.0\"\napi = 1\n"
              "authors = [\"A\", \"B\"]\ndescription = \"\"\n"
              "\n[requires]\n\"base\" = \">=1.0, <2\"\n"
              "\n[load]\nafter = [\"base\"]\n"
              "\n[[ai.players]]\nname = \"Scout\"\nmodule = \"scout\"\nclass = \"Scout\"\n");
}

TEST(ManifestWriter, QuotesEveryByteThatNeedsIt) {
    EXPECT_EQ(quoteToml(""), "\"\"");
    EXPECT_EQ(quoteToml("a\"b\\c\td\ne\rf"), "\"a\\\"b\\\\c\\td\\ne\\u000df\"");
    EXPECT_EQ(quoteToml(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\\u007f\"");
    // The length is given because a string built from the literal alone would end at the zero byte
    // and be empty.
    EXPECT_EQ(quoteToml(std::string("\0", 1)), "\"\\u0000\"");
    // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable.
    EXPECT_EQ(quoteToml("caf\xc3\xa9 \xe2\x82\xac"), "\"caf\xc3\xa9 \xe2\x82\xac\"");
}

TEST(ManifestWriter, SavesThroughATemporaryFile) {
    test::TempFolder folder;
    // The folder 'new' does not exist yet, so saving has to create it as well.
    fs::path const file = folder.path() / "new" / "mod.toml";
    ASSERT_TRUE(saveManifest(file, sample()));
    EXPECT_EQ(test::readFile(file), writeManifest(sample()));
    EXPECT_FALSE(fs::exists(folder.path() / "new" / "mod.toml.tmp"));
}

}  // namespace
}  // namespace vastrel::mods
