/*
 * Checks how mod.toml text becomes a Manifest or a list of problems. Most tests feed short texts
 * through problemsOf or manifestOf and compare the whole list, so the wording, the line numbers
 * and the order of the messages are all fixed here. A value of the wrong form can give two
 * problems, one at its own line and one at the table's line because the value then counts as
 * missing. Further tests cover the size limit, deep nesting and the key order of the TOML library,
 * on which the order of the messages rests.
 */
#include "mods/manifest.h"

#include "support/test_files.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;

constexpr char const* kPath = "mods/x/mod.toml";

// A [mod] table without problems, for texts about the other tables.
constexpr char const* kModTable = "[mod]\nid = \"x\"\nname = \"X\"\nversion = \"1.0\"\napi = 1\n";

// An accepted text gives an empty list, so comparing with expected problems also fails when a bad
// text is let through.
std::vector<std::string> problemsOf(std::string const& text) {
    ManifestResult const result = readManifest(text, kPath);
    return result ? std::vector<std::string>{} : result.error();
}

// A refused text fails the test but does not stop it: the caller goes on with an empty Manifest.
Manifest manifestOf(std::string const& text) {
    ManifestResult result = readManifest(text, kPath);
    EXPECT_TRUE(result) << (result ? "" : result.error().front());
    return result ? std::move(result).value() : Manifest{};
}

std::string at(int line, std::string const& message) {
    return std::string(kPath) + ":" + std::to_string(line) + ": " + message;
}

using Problems = std::vector<std::string>;

constexpr char const* kMissingApi = "[mod] needs the SDK interface version it was written for, such as api = 1";
constexpr char const* kMissingVersion = "[mod] needs a version, such as version = \"1.0.0\"";

TEST(Manifest, ReadsAWholeManifest) {
    Manifest const manifest = manifestOf(R"([mod]
id = "example.my-mod"
name = "My Mod"
version = "1.02"
api = 1
authors = ["Ada", "Bo"]
description = "A mod."

[requires]
zeta = ">=1.0, <2"
base = "^1.2"

[load]
after = ["base", "other"]

[[ai.players]]
name = "Admiral"
module = "ai.admiral"
class = "Admiral"
description = "Fights."
classic_state = false

[[ai.players]]
name = "admiral"
module = "admiral"
class = "_Other2"

[rules]
modules = ["crowding"]
)");
    EXPECT_EQ(manifest.id, "example.my-mod");
    EXPECT_EQ(manifest.name, "My Mod");
    EXPECT_EQ(manifest.version.text, "1.02");
    // The parts are numbers, so the leading zero of "02" is lost there; the text keeps the version
    // as it was written.
    EXPECT_EQ(manifest.version.parts, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(manifest.api, 1);
    EXPECT_EQ(manifest.authors, (std::vector<std::string>{"Ada", "Bo"}));
    EXPECT_EQ(manifest.description, "A mod.");
    ASSERT_EQ(manifest.requirements.size(), 2U);
    EXPECT_EQ(manifest.requirements[0].modId, "base") << "in byte order of the ids";
    EXPECT_EQ(manifest.requirements[0].range.text, "^1.2");
    EXPECT_EQ(manifest.requirements[0].line, 11U);
    EXPECT_EQ(manifest.requirements[1].modId, "zeta");
    // Unlike the requirements, this list keeps the order of the file.
    EXPECT_EQ(manifest.after, (std::vector<std::string>{"base", "other"}));
    ASSERT_EQ(manifest.players.size(), 2U);
    // The last value is the line of the [[ai.players]] header, 16 here and 23 for the next, not
    // the line of a key inside it.
    EXPECT_EQ(manifest.players[0], (PlayerDecl{"Admiral", "ai.admiral", "Admiral", "Fights.", false, 16}));
    EXPECT_EQ(manifest.players[1], (PlayerDecl{"admiral", "admiral", "_Other2", "", true, 23}));
    EXPECT_EQ(manifest.rules.modules, (std::vector<std::string>{"crowding"}));

    // Names are compared with their case, so 'Admiral' and 'admiral' are two players, and a third
    // spelling finds neither.
    ASSERT_NE(manifest.findPlayer("admiral"), nullptr);
    EXPECT_EQ(manifest.findPlayer("admiral")->className, "_Other2");
    EXPECT_EQ(manifest.findPlayer("Admiral")->className, "Admiral");
    EXPECT_EQ(manifest.findPlayer("ADMIRAL"), nullptr);
}

TEST(Manifest, RefusesAnEmptyOrBrokenText) {
    // With no [mod] table there is no line to point at, so the message carries the path alone.
    EXPECT_EQ(problemsOf(""), (Problems{"mods/x/mod.toml: no [mod] table"}));
    // The quote is never closed, which is an error of TOML itself. It is reported alone, since
    // nothing can be read from such a text.
    Problems const broken = problemsOf("[mod]\nid = \"x\n");
    ASSERT_EQ(broken.size(), 1U);
    EXPECT_EQ(broken[0].rfind("mods/x/mod.toml:2: ", 0), 0U) << broken[0];
    // Refused before the TOML library sees it, with the line.
    Problems const control = problemsOf("[mod]\nid = \"x\"\x01\n");
    ASSERT_EQ(control.size(), 1U);
    EXPECT_EQ(control[0].rfind("mods/x/mod.toml:2: ", 0), 0U) << control[0];
}

TEST(Manifest, NamesWhatAnEmptyModTableLacks) {
    EXPECT_EQ(problemsOf("\n[mod]\n"),
              (Problems{at(2, "[mod] needs an id, such as id = \"example.my-mod\""), at(2, "[mod] needs a name"),
                        at(2, kMissingVersion), at(2, kMissingApi)}));
    EXPECT_EQ(problemsOf("mod = 3\n"), (Problems{at(1, "[mod] should be a table")}));
}

TEST(Manifest, ChecksTheSdkInterface) {
    std::string const head = "[mod]\nid = \"x\"\nname = \"X\"\nversion = \"1\"\n";
    EXPECT_EQ(problemsOf(head + "api = 2\n"),
              (Problems{at(1, "the mod needs SDK interface 2; this Vastrel offers 1: it needs a newer Vastrel")}));
    for (char const* api : {"1000", "0", "-1", "1.0", "\"1\""}) {
        EXPECT_EQ(problemsOf(head + "api = " + api + "\n"),
                  (Problems{at(5, "'api' should be the SDK interface version, a whole number such as 1"),
                            at(1, kMissingApi)}))
            << api;
    }
    EXPECT_EQ(problemsOf(head + "api = 999\n"),
              (Problems{at(1, "the mod needs SDK interface 999; this Vastrel offers 1: it needs a newer Vastrel")}));
}

TEST(Manifest, ChecksVersions) {
    std::string const head = "[mod]\nid = \"x\"\nname = \"X\"\napi = 1\n";
    EXPECT_EQ(manifestOf(head + "version = \"1.2.3.4\"\n").version.parts, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // Four parts are the most allowed, so five fail, as do an empty part, a letter, a trailing dot
    // and a part of ten digits.
    for (char const* version : {"1.2.3.4.5", "1..2", "v1", "1.", "1234567890"}) {
        EXPECT_EQ(problemsOf(head + "version = \"" + version + "\"\n"),
                  (Problems{at(5, std::string("version '") + version +
                                      "' should be numbers separated by dots, such as \"1.2.0\""),
                            at(1, kMissingVersion)}))
            << version;
    }
    // An empty version is treated as if the key were absent: one problem, without a complaint
    // about its form.
    EXPECT_EQ(problemsOf(head + "version = \"\"\n"), (Problems{at(1, kMissingVersion)}));
    EXPECT_EQ(problemsOf(head + "version = 1\n"),
              (Problems{at(5, "'version' should be text in quotes"), at(1, kMissingVersion)}));
}

TEST(Manifest, ChecksIds) {
    std::string const tail = "name = \"X\"\nversion = \"1\"\napi = 1\n";
    // One id for each rule: uppercase letters, a leading '-', and 65 characters where 64 is the
    // limit.
    for (std::string const& id : std::vector<std::string>{"My-Mod", "-mod", std::string(65, 'a')}) {
        EXPECT_EQ(
            problemsOf("[mod]\nid = \"" + id + "\"\n" + tail),
            (Problems{at(1, "id '" + id + "' may hold only lowercase letters, digits, '.', '-' and '_' (at most 64)")}))
            << id;
    }
    // The rule is no stricter than this: doubled dots, a '-' at the end and a digit at the start
    // are accepted.
    for (char const* id : {"a..b", "mod-", "0.x_y"}) {
        EXPECT_EQ(manifestOf(std::string("[mod]\nid = \"") + id + "\"\n" + tail).id, id);
    }
    EXPECT_EQ(problemsOf("[mod]\nid = 5\n" + tail),
              (Problems{at(2, "'id' should be text in quotes"),
                        at(1, "[mod] needs an id, such as id = \"example.my-mod\"")}));
}

TEST(Manifest, ReadsAuthorsAndLoadOrder) {
    EXPECT_TRUE(manifestOf(std::string(kModTable) + "authors = []\n").authors.empty());
    // The empty name is passed over in silence and the number is not, hence one problem for two
    // entries.
    EXPECT_EQ(problemsOf(std::string(kModTable) + "authors = [\"\", 3]\n"),
              (Problems{at(6, "'authors' should be text in quotes")}));
    Problems const single = problemsOf(std::string(kModTable) + "authors = \"Ada\"\n");
    ASSERT_EQ(single.size(), 1U);
    EXPECT_EQ(single[0].rfind(at(6, "'authors' should be a list of names, such as ["), 0), 0U) << single[0];

    EXPECT_EQ(problemsOf(std::string(kModTable) + "[load]\nafter = [\"base\", \"\", 7, \"Base\"]\nfirst = 1\n"),
              (Problems{at(7, "'after' should be text in quotes"), at(7, "'Base' is not a mod id"),
                        at(8, "unknown key 'first' in [load] (after)")}));
    EXPECT_EQ(manifestOf(std::string(kModTable) + "[load]\nafter = [\"base\", \"\"]\n").after,
              (std::vector<std::string>{"base"}));
    // The key has to stand before the [mod] header, as TOML would otherwise make it part of that
    // table.
    EXPECT_EQ(problemsOf("load = [1]\n" + std::string(kModTable)), (Problems{at(1, "[load] should be a table")}));
}

TEST(Manifest, ReadsRequirements) {
    // An empty range drops the requirement without a problem, so the mod does not depend on 'base'
    // at all.
    Manifest const empty = manifestOf(std::string(kModTable) + "[requires]\nbase = \"\"\n");
    EXPECT_TRUE(empty.requirements.empty());
    EXPECT_EQ(problemsOf(std::string(kModTable) + "[requires]\nBase = \">=1\"\ny = 5\nz = \"=>1\"\n"),
              (Problems{at(7, "'Base' is not a mod id"), at(8, "'y' should be text in quotes"),
                        at(9,
                           "version range '=>1': not a version (write for example \">=1.0\", \">=1.0, <2\" or "
                           "\"1.2\")")}));
    EXPECT_EQ(problemsOf("requires = \"base\"\n" + std::string(kModTable)),
              (Problems{at(1, "[requires] should be a table of mod ids and version ranges")}));
}

TEST(Manifest, ReportsUnknownTablesAndKeys) {
    EXPECT_EQ(problemsOf(std::string("title = \"x\"\n") + kModTable + "extra = 1\n"),
              (Problems{at(7, "unknown key 'extra' in [mod] (id, name, version, api, authors, description)"),
                        at(1,
                           "unknown table 'title' (mod.toml has [mod], [requires], [load], [[ai.players]] and "
                           "[rules])")}));
}

TEST(Manifest, ReportsInTheOrderOfTablesByKey) {
    // [requires] comes first in the file, yet its problems follow those of
    // [ai], [load] and [mod]; the missing [mod] comes last of all.
    EXPECT_EQ(problemsOf("rules = 2\n[requires]\nBad = \"1\"\n[load]\nafter = 3\n[ai]\nplayers = 1\n"),
              (Problems{at(7, "computer players are written as [[ai.players]] tables"),
                        at(5, "'after' should be a list of mod ids"), at(3, "'Bad' is not a mod id"),
                        at(1, "[rules] should be a table"), "mods/x/mod.toml: no [mod] table"}));
}

TEST(Manifest, ChecksComputerPlayers) {
    // The list mixes a number with a proper player. That gives one problem for the list as a
    // whole, after the one for the unknown key, which stands a line lower.
    std::string const text = std::string(kModTable) + R"([ai]
players = [3, { name = "Scout", module = "ai.scout", class = "_Scout2" }]
extra = 1
)";
    EXPECT_EQ(problemsOf(text), (Problems{at(8, "unknown key 'extra' in [ai] (players)"),
                                          at(7, "computer players are written as [[ai.players]] tables")}));
    EXPECT_EQ(problemsOf(std::string(kModTable) + "[ai]\nplayers = { name = \"a\" }\n"),
              (Problems{at(7, "computer players are written as [[ai.players]] tables")}));
    EXPECT_EQ(problemsOf("ai = 1\n" + std::string(kModTable)),
              (Problems{at(1, "[ai] should be a table, such as [[ai.players]]")}));

    std::string const players = std::string(kModTable) + R"(
[[ai.players]]
name = "Scout"
module = "scout"
class = "Scout"

[[ai.players]]
name = "Scout"
module = "scout."
class = "2Scout"
classic_state = "no"
colour = 1

[[ai.players]]
name = "a:b"
module = ".scout"
class = "Scout-2"

[[ai.players]]
description = "nameless"
)";
    // Within a player, a wrong type or an unknown key comes first, at its own line, as with 16 and
    // 17. What the values get wrong follows at the header's line, as with 12. The second 'Scout'
    // is the one blamed for the shared name.
    EXPECT_EQ(problemsOf(players),
              (Problems{at(16, "'classic_state' should be true or false"),
                        at(17,
                           "unknown key 'colour' in [[ai.players]] (name, module, class, description, "
                           "classic_state)"),
                        at(12, "two computer players are named 'Scout'"),
                        at(12, "module 'scout.' should be Python names separated by dots, such as \"admiral\""),
                        at(12, "class '2Scout' is not a Python name"), at(19, "the player name 'a:b' may not hold ':'"),
                        at(19, "module '.scout' should be Python names separated by dots, such as \"admiral\""),
                        at(19, "class 'Scout-2' is not a Python name"),
                        at(24, "[[ai.players]] needs a name, such as name = \"Admiral\""),
                        at(24,
                           "[[ai.players]] needs the module under ai/ that holds the player, such as module = "
                           "\"admiral\""),
                        at(24, "[[ai.players]] needs the player's class, such as class = \"Admiral\"")}));
    // The rest of the player is correct, so the single problem must come from the module: an empty
    // part in one, a leading digit in the other.
    for (char const* module : {"scout..x", "9scout"}) {
        std::string const one =
            std::string(kModTable) + "[[ai.players]]\nname = \"S\"\nmodule = \"" + module + "\"\nclass = \"S\"\n";
        EXPECT_EQ(problemsOf(one).size(), 1U) << module;
    }
}

TEST(Manifest, ReadsClassicStateAsTrueUnlessFalse) {
    std::string const player = std::string(kModTable) + "[[ai.players]]\nname = \"S\"\nmodule = \"s\"\nclass = \"S\"\n";
    EXPECT_TRUE(manifestOf(player).players.at(0).classicState);
    // The added line falls into the last table opened, which is the player.
    EXPECT_FALSE(manifestOf(player + "classic_state = false\n").players.at(0).classicState);
}

TEST(Manifest, RefusesAFileOverTheLimit) {
    test::TempFolder folder;
    // The comment adds "# ", the filler and a line break, three bytes besides the filler. Taking 3
    // off makes the first file exactly kMaxManifestBytes long, and taking 2 off makes the second
    // one byte longer.
    std::string text = kModTable;
    fs::path const fits =
        folder.write("fits.toml", text + "# " + std::string(kMaxManifestBytes - text.size() - 3, 'x') + "\n");
    EXPECT_TRUE(loadManifest(fits, "fits.toml"));
    fs::path const over =
        folder.write("over.toml", text + "# " + std::string(kMaxManifestBytes - text.size() - 2, 'x') + "\n");
    ManifestResult const refused = loadManifest(over, "over.toml");
    ASSERT_FALSE(refused);
    ASSERT_EQ(refused.error().size(), 1U);
    EXPECT_NE(refused.error()[0].find("over.toml"), std::string::npos) << refused.error()[0];
    EXPECT_FALSE(readManifest(std::string(kMaxManifestBytes + 1, '\n'), "big.toml"));
}

TEST(Manifest, RefusesNestingPastTheLibraryLimitWithoutCrashing) {
    std::string header = "[";
    for (int i = 0; i < 150000; ++i) header += i == 0 ? "a" : ".a";
    Problems const deepHeader = problemsOf(std::string(kModTable) + header + "]\n");
    ASSERT_EQ(deepHeader.size(), 1U);
    // The message is cut to 80 characters here, in case it quotes the huge header.
    EXPECT_EQ(deepHeader[0].rfind("mods/x/mod.toml:6: ", 0), 0U) << deepHeader[0].substr(0, 80);
    Problems const deepArray =
        problemsOf(std::string(kModTable) + "x = " + std::string(300, '[') + std::string(300, ']'));
    ASSERT_EQ(deepArray.size(), 1U);
    EXPECT_EQ(deepArray[0].rfind("mods/x/mod.toml:6: ", 0), 0U) << deepArray[0];
}

// The reader reports in the order toml++ holds a table's keys: ascending
// unsigned bytes. Pinned here, since the mod readers rely on it.
TEST(Manifest, TheTomlLibraryHoldsKeysInByteOrder) {
    // The accented letter starts with byte 0xC3. Unsigned, that is 195 and sorts behind 'b' (98);
    // as a signed byte it would be negative and sort before 'A' (65).
    toml::table const table = toml::parse("b = 1\n\"\xc3\xa9\" = 1\na = 1\n_ = 1\nA = 1\n");
    std::vector<std::string> keys;
    for (auto const& [key, value] : table) keys.emplace_back(key.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "_", "a", "b", "\xc3\xa9"}));
}

}  // namespace
}  // namespace vastrel::mods
