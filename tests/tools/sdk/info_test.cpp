// vastrel-sdk info as a program: the lines it prints for mods with and
// without the optional parts, a classic mod, texts with control characters,
// and its usage errors.

#include "mods/package.h"

#include "sdk_program.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;

fs::path const kMods = fs::path(VASTREL_TEST_DATA) / "mods";

// Reads the identity through the mods library, so the expected output follows the files of the mod
// and needs no edit when they change. If the mod cannot be read, the result is empty and the
// comparison of the output fails too.
std::string identityOf(fs::path const& folder) {
    auto const package = mods::readPackage(folder, {});
    EXPECT_TRUE(package) << folder;
    return package ? package.value().identity : std::string();
}

TEST(SdkInfo, AModWithNothingOptionalPrintsTheSixLines) {
    fs::path const plain = kMods / "sdk" / "plain";
    test::Outcome const run = runSdkProgram({"info", plain.string()});
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so an optional line printed without a value, such as an empty
    // description, would fail here.
    EXPECT_EQ(run.out, "my.plain 1.0.0\n"
                       "  name:        Plain\n"
                       "  SDK api:     1\n"
                       "  holds:       nothing\n"
                       "  identity:    " +
                           identityOf(plain) +
                           "\n"
                           "  source:      " +
                           plain.string() + " (1 files)\n");
    EXPECT_EQ(run.err, "");
}

TEST(SdkInfo, EveryOptionalLineInItsOrder) {
    fs::path const full = kMods / "sdk" / "full";
    test::Outcome const run = runSdkProgram({"info", full.string()});
    EXPECT_EQ(run.status, 0);
    // Compared whole, which fixes the order of the lines as well as their text. The two players
    // show both forms: Quiet has no description and is marked as having no classic state, while
    // Loud has its description after the colon.
    EXPECT_EQ(run.out,
              "my.full 0.3\n"
              "  name:        Full\n"
              "  description: Every optional line.\n"
              "  authors:     Ana, Bo\n"
              "  SDK api:     1\n"
              "  requires:    my.r >=2.0\n"
              "  loads after: my.plain\n"
              "  player:      my.full:Quiet (quiet.Quiet; no classic state)\n"
              "  player:      my.full:Loud (loud.Loud): Talks a lot.\n"
              "  holds:       assets, data, AI; it changes the game, so every player needs it\n"
              "  identity:    " +
                  identityOf(full) +
                  "\n"
                  "  source:      " +
                  full.string() +
                  " (7 files)\n"
                  "  game file:   Ai/Full/Full_AI_General.txt (from data/Ai/Full/Full_AI_General.txt)\n"
                  "  patch:       data/changes.toml\n"
                  "  assets:      " +
                  (full / "assets").string() +
                  "\n"
                  "  warning: data/notes.dat: not something data/ holds (patches, data files, AI tables, race "
                  "files, design names): ignored\n");
    // The warning about data/notes.dat belongs to the report on standard output; it neither goes
    // to standard error nor changes the status.
    EXPECT_EQ(run.err, "");
}

TEST(SdkInfo, AClassicModSaysSoOnItsFirstLine) {
    test::Outcome const run = runSdkProgram({"info", (kMods / "classic_flat").string()});
    EXPECT_EQ(run.status, 0);
    // Cut at the first newline, so the note has to stand at the end of that line and not somewhere
    // later in the output.
    std::string const first = run.out.substr(0, run.out.find('\n'));
    EXPECT_TRUE(first.ends_with(" (a classic mod: no mod.toml)")) << first;
    // A classic mod changes the game with its data file.
    EXPECT_NE(run.out.find("; it changes the game, so every player needs it\n"), std::string::npos) << run.out;
}

TEST(SdkInfo, ControlCharactersOfTheModReachTheTerminalEscaped) {
    vastrel::test::TempFolder temp;
    // The doubled backslashes put TOML escapes in the file, and reading the manifest turns them
    // into a real escape character and a real carriage return.
    temp.write("m/mod.toml",
               "[mod]\nid = \"my.m\"\nname = \"A\\u001b[31mB\"\nversion = \"1.0\"\napi = 1\n"
               "description = \"line\\rover\"\n");
    test::Outcome const run = runSdkProgram({"info", (temp.path() / "m").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected \x1B and \x0D are four visible characters each. Printed raw, the escape would
    // start a colour change and the carriage return would let "over" write across the start of its
    // line.
    EXPECT_NE(run.out.find("  name:        A\\x1B[31mB\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  description: line\\x0Dover\n"), std::string::npos) << run.out;
    // Looks for the raw byte in the whole output, not just in the two lines above.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(SdkInfo, UsageErrorsAndMissingMods) {
    std::string const plain = (kMods / "sdk" / "plain").string();
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        // Empty marks the case whose message is compared only by its start, as it goes on with
        // folders.
        std::string err;
    };
    // Status 2 stands for a wrong command line and 1 for a mod that could not be found. The last
    // case is well formed and gets past the checks of the options, so it fails only at the lookup.
    std::vector<Case> const cases = {
        {"--data is not its option", {"info", plain, "--data=x"}, 2, "vastrel-sdk: unknown option --data (see --help)\n"},
        {"no mod", {"info"}, 2, "vastrel-sdk: info needs one mod\n"},
        {"two mods", {"info", plain, plain}, 2, "vastrel-sdk: info needs one mod\n"},
        {"--mods-dir without value", {"info", plain, "--mods-dir"}, 2, "vastrel-sdk: --mods-dir needs a value\n"},
        {"an id in no mods folder", {"info", "my.nowhere", "--mods-dir=" + (kMods / "sdk").string()}, 1, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        test::Outcome const run = runSdkProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // Holds for every case: errors go to standard error alone, so a script that reads the
        // output gets nothing.
        EXPECT_EQ(run.out, "");
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        } else {
            EXPECT_TRUE(run.err.starts_with("vastrel-sdk: no mod 'my.nowhere' in the mods folder ")) << run.err;
        }
    }
}

TEST(SdkInfo, AModIdIsFoundInTheModsFolder) {
    // The folder searched is the one that has no my.nowhere in the cases above. The mod is given
    // by id alone, and only the first two lines are compared.
    test::Outcome const run = runSdkProgram({"info", "my.r", "--mods-dir=" + (kMods / "sdk").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("my.r 2.0\n  name:        R\n")) << run.out;
}

}  // namespace
}  // namespace vastrel::sdktool
