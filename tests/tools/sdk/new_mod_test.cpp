// vastrel-sdk new: the ids and names it derives, the four templates, the
// folders it refuses, files it cannot write, and the example form with its
// listing, what it copies and how it renames the copy.

#include "core/text_encoding.h"
#include "mods/manifest.h"
#include "mods/package.h"
#include "tools/sdk/new_mod.h"
#include "tools/sdk/new_templates.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;
using vastrel::test::TempFolder;

// Runs the vastrel-sdk program in a temporary folder and checks its exit status, its messages and
// the files it leaves on disk. Across these tests status 0 means the work was done, 2 a refusal
// before anything is written, and 1 a write that failed. The example tests first build their
// source folder with writeExamples, while manifestAt reads results back through the mod loader, so
// that quoting is tested by meaning and not just by text. The template and renaming functions are
// also called directly for details that are awkward to reach through the program. Tests that touch
// the disk make their own TempFolder and so share no state.
std::size_t lineCount(std::string const& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing. When
// loading fails the test is marked failed and an empty manifest comes back, so the caller's
// comparisons go on without reading a missing value.
mods::Manifest manifestAt(fs::path const& folder) {
    auto const manifest = mods::loadManifest(folder / "mod.toml", "mod.toml");
    EXPECT_TRUE(manifest) << folder;
    return manifest ? manifest.value() : mods::Manifest{};
}

TEST(SdkNew, IdsNamesKindsAndFolders) {
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
        // Left empty, it also marks the case as a refusal: the loop then checks that nothing was
        // written and skips the remaining fields.
        std::string folder;  // of the new mod, when one is made
        std::string id;
        std::string name;
        // Relative to the mod's folder: the one file that depends on the kind, beside the
        // README.md and mod.toml that each kind gets.
        std::string kindFile;
    };
    std::string const badId = "vastrel-sdk: 'Bad' is not a mod id: lowercase letters, digits, '.', '-' and '_'\n";
    // One message serves both too few and too many positionals, so the cases "no folder" and
    // "three positionals" share it.
    std::string const needs =
        "vastrel-sdk: new needs a kind (assets, data, ai, rules, interface or scenario) and a folder, or --from-example NAME and a folder\n";
    // Without --id the id is "my." plus the folder's last part in lower case, with dots and blanks
    // turned into dashes: Big Fleet.v2 gives my.big-fleet-v2. Without --name the name is that last
    // part unchanged. The prefix counts towards the length: 62 letters make an id of 65
    // characters, which is refused with the same message as a wrong character.
    std::vector<Case> const cases = {
        {"id from the folder", {"new", "ai", "MyBot"}, 0,
         "Made the ai mod my.mybot in MyBot. Next: vastrel-sdk check MyBot\n", "", "MyBot", "my.mybot", "MyBot",
         "ai/player.py"},
        {"dots and blanks become dashes", {"new", "data", "Big Fleet.v2"}, 0,
         "Made the data mod my.big-fleet-v2 in Big Fleet.v2. Next: vastrel-sdk check Big Fleet.v2\n", "",
         "Big Fleet.v2", "my.big-fleet-v2", "Big Fleet.v2", "data/changes.toml"},
        {"the rules module from the id", {"new", "rules", "x", "--id=my.rules-mod"}, 0,
         "Made the rules mod my.rules-mod in x. Next: vastrel-sdk check x\n", "", "x", "my.rules-mod", "x",
         "scripts/my_rules_mod.py"},
        {"a module name never starts with a digit", {"new", "rules", "x", "--id=3d.mod"}, 0,
         "Made the rules mod 3d.mod in x. Next: vastrel-sdk check x\n", "", "x", "3d.mod", "x",
         "scripts/mod_3d_mod.py"},
        {"assets", {"new", "assets", "pics", "--name=My Pictures"}, 0,
         "Made the assets mod my.pics in pics. Next: vastrel-sdk check pics\n", "", "pics", "my.pics",
         "My Pictures", "assets/README.md"},
        {"an empty name", {"new", "ai", "x", "--name="}, 0,
         "Made the ai mod my.x in x. Next: vastrel-sdk check x\n", "", "x", "my.x", "", "ai/player.py"},
        {"a trailing separator leaves no last part", {"new", "ai", "x/"}, 0,
         "Made the ai mod my. in x/. Next: vastrel-sdk check x/\n", "", "x", "my.", "", "ai/player.py"},
        {"a name with a quote and a line feed", {"new", "data", "q", "--name=A \"B\"\nC"}, 0,
         "Made the data mod my.q in q. Next: vastrel-sdk check q\n", "", "q", "my.q", "A \"B\"\nC",
         "data/changes.toml"},
        {"a bad id", {"new", "ai", "x", "--id=Bad"}, 2, "", badId, "", "", "", ""},
        {"a derived id too long", {"new", "ai", std::string(62, 'a')}, 2, "",
         "vastrel-sdk: 'my." + std::string(62, 'a') + "' is not a mod id: lowercase letters, digits, '.', '-' and '_'\n",
         "", "", "", ""},
        {"kinds are case-sensitive", {"new", "Ai", "x"}, 2, "",
         "vastrel-sdk: unknown kind 'Ai': assets, data, ai, rules, interface or scenario\n", "", "", "", ""},
        {"no folder", {"new", "ai"}, 2, "", needs, "", "", "", ""},
        {"three positionals", {"new", "ai", "x", "y"}, 2, "", needs, "", "", "", ""},
        {"unknown option", {"new", "ai", "x", "--out=y"}, 2, "", "vastrel-sdk: unknown option --out (see --help)\n",
         "", "", "", ""},
        {"example without folder", {"new", "--from-example", "small-ai"}, 2, "",
         "vastrel-sdk: new --from-example needs an example's name and a folder: new --from-example small-ai my-ai\n",
         "", "", "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since several of them make "x" and a second run into a
        // filled folder would be refused.
        TempFolder temp;
        // Relative folder names in the arguments are resolved against temp.path(); the empty
        // braces pass no environment variables.
        test::Outcome const run = runSdkProgram(c.arguments, {temp.path(), {}});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        if (c.folder.empty()) {
            // Checks the whole temporary folder and not just the mod's, so a stray file left
            // anywhere in it by a refused run would show.
            EXPECT_TRUE(fs::is_empty(temp.path())) << "nothing is written on a refusal";
            continue;
        }
        fs::path const mod = temp.path() / c.folder;
        EXPECT_TRUE(fs::is_regular_file(mod / "README.md"));
        EXPECT_TRUE(fs::is_regular_file(mod / c.kindFile)) << c.kindFile;
        // The line feeds on both sides pin the id to a line of its own, so a longer id or an
        // indented line would not match.
        EXPECT_NE(vastrel::test::readFile(mod / "mod.toml").find("\nid = \"" + c.id + "\"\n"), std::string::npos);
        // Two cases come here: --name= with nothing after it, and "x/", whose last path part is
        // empty and so gives the id "my." as well. They must leave the loop before manifestAt,
        // which would report a failure for them.
        if (c.name.empty()) {
            // Written as asked, though the mod loader wants a name.
            EXPECT_NE(vastrel::test::readFile(mod / "mod.toml").find("\nname = \"\"\n"), std::string::npos);
            continue;
        }
        // Loading the file undoes the quoting, so the name with a quote and a line feed must come
        // back exactly as it was given on the command line.
        mods::Manifest const manifest = manifestAt(mod);
        EXPECT_EQ(manifest.id, c.id);
        EXPECT_EQ(manifest.name, c.name);
        // Every fresh template opens as a mod.
        auto const package = mods::readPackage(mod, {});
        EXPECT_TRUE(package) << (package ? "" : package.error());
    }
}

TEST(SdkNew, TheAiTemplateFiles) {
    TempFolder temp;
    test::Outcome const run = runSdkProgram({"new", "ai", "bot"}, {temp.path(), {}});
    // ASSERT, because the file checks below mean nothing when the mod was not made.
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so any change to the template's wording, order or blank lines
    // has to be made here too.
    EXPECT_EQ(vastrel::test::readFile(temp.path() / "bot" / "mod.toml"),
              "[mod]\nid = \"my.bot\"\nname = \"bot\"\nversion = \"0.1.0\"\napi = 1\nauthors = [\"You\"]\n"
              "description = \"A new ai mod.\"\n\n[[ai.players]]\nname = \"Prospector\"\nmodule = \"player\"\n"
              "class = \"Prospector\"\n"
              "description = \"Keeps the classic economy and sends its idle scouts exploring.\"\n");
    EXPECT_EQ(vastrel::test::readFile(temp.path() / "bot" / "README.md"),
              "# bot\n\nA Vastrel mod made from the `ai` template of `vastrel-sdk new`.\n\n"
              "The modder's guide is docs/sdk/README.md in Vastrel (in a release, sdk/docs/README.md):\n"
              "getting started, the data files, assets, computer players, rules scripts and scenarios.\n"
              "Run `vastrel-sdk check bot` after each change, and `vastrel-sdk test bot` to try it.\n");
    std::string const player = vastrel::test::readFile(temp.path() / "bot" / "ai" / "player.py");
    // lineCount counts line feeds, so it equals the number of lines only when the last line is
    // ended too, which the next check makes sure of.
    EXPECT_EQ(lineCount(player), 35U);
    EXPECT_TRUE(player.ends_with('\n'));
    EXPECT_NE(player.find("\nfrom vastrel import ai, cmd, order\n"), std::string::npos);
    // The class name and the file name player.py must agree with the class and module entries of
    // mod.toml above; renaming one means renaming the others.
    EXPECT_NE(player.find("\nclass Prospector(ai.Player):\n"), std::string::npos);
}

// A fresh mod of each kind is one the check finds nothing wrong with.
TEST(SdkNew, EachFreshTemplatePassesTheCheck) {
    std::string const data = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    // The list holds plain character pointers. Copying each into a std::string makes the
    // comparisons with "interface" and "scenario" below compare text and not addresses.
    for (std::string const kind : {"assets", "data", "ai", "rules", "interface", "scenario"}) {
        SCOPED_TRACE(kind);
        TempFolder temp;
        test::Outcome const made = runSdkProgram({"new", kind, "fresh"}, {temp.path(), {}});
        // A failure here ends the whole test, so the kinds later in the list are not tried.
        ASSERT_EQ(made.status, 0) << made.err;
        test::Outcome const checked =
            runSdkProgram({"check", (temp.path() / "fresh").string(), "--data=" + data}, {temp.path(), {}});
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
        // Only the closing line is fixed; whatever the check prints before it may change without
        // breaking this test.
        EXPECT_TRUE(checked.out.ends_with("\nNo problems found.\n")) << checked.out;
        EXPECT_EQ(checked.err, "");
        // Only these two kinds are also run through the test command; for the others the loop ends
        // with the check.
        if (kind != "interface" && kind != "scenario") continue;
        test::Outcome const tested =
            runSdkProgram({"test", (temp.path() / "fresh").string(), "--data=" + data}, {temp.path(), {}});
        EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
    }
}

TEST(SdkNewTemplates, TextsOfTheOtherKinds) {
    std::string const rules(templateKindFile("rules", "my.x").text);
    EXPECT_EQ(lineCount(rules), 25U);
    EXPECT_TRUE(rules.starts_with(
        "\"\"\"Rules scripts: Python functions the game calls at fixed moments of a turn and on events.\n"));
    EXPECT_NE(rules.find("@rules.on(\"after_galaxy\")\ndef announce(game, fx):\n"), std::string::npos);
    EXPECT_NE(rules.find("\n# An example to start from: a crowded colony grows unhappy.\n"), std::string::npos);
    std::string const data(templateKindFile("data", "my.x").text);
    EXPECT_EQ(lineCount(data), 15U);
    // The sample change starts with "#", a comment in TOML, so a fresh data mod does not apply it
    // until the modder removes the mark.
    EXPECT_NE(data.find("# set = { \"Primary Bitmap Name\" = \"MyHull\", \"Tonnage\" = 350 }\n"), std::string::npos);
    EXPECT_EQ(templateKindFile("assets", "my.x").relPath, "assets/README.md");
    // Only the ai template is shown to declare a player; a rules manifest must have none, as it
    // brings no class for one.
    EXPECT_EQ(templateManifest("rules", "my.x", "X").players.size(), 0U);
}

TEST(SdkNewTemplates, ModuleNames) {
    // Dots and dashes are allowed in an id but not in a Python module name, so they become
    // underscores. "mod_" goes in front when the id starts with a digit, as 3x becomes mod_3x, and
    // also when it is empty, which leaves the bare prefix.
    std::vector<std::pair<std::string, std::string>> const cases = {
        {"my.rules-mod", "my_rules_mod"}, {"3x", "mod_3x"}, {"", "mod_"}, {"abc", "abc"}, {"a_b", "a_b"}};
    for (auto const& [id, module] : cases) EXPECT_EQ(moduleNameForId(id), module) << id;
}

TEST(SdkNew, OnlyAnEmptyFolderIsWrittenInto) {
    TempFolder temp;
    temp.folder("empty");
    temp.write("full/notes.txt", "mine");
    temp.write("emptyfile", "");
    // A folder that already exists is accepted as long as nothing is in it.
    test::Outcome const intoEmpty = runSdkProgram({"new", "ai", "empty"}, {temp.path(), {}});
    EXPECT_EQ(intoEmpty.status, 0) << intoEmpty.err;
    test::Outcome const intoFull = runSdkProgram({"new", "ai", "full"}, {temp.path(), {}});
    EXPECT_EQ(intoFull.status, 2);
    EXPECT_EQ(intoFull.out, "");
    EXPECT_EQ(intoFull.err, "vastrel-sdk: full exists and is not empty\n");
    // The refusal must leave the user's file as it was, and the next check shows that it comes
    // before mod.toml is written.
    EXPECT_EQ(vastrel::test::readFile(temp.path() / "full" / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(temp.path() / "full" / "mod.toml"));
}

TEST(SdkNew, AFileThatCannotBeWrittenIsNamedAndFails) {
    TempFolder temp;
    // A file where a folder on the way should be stops every write, also
    // for a user whom no permission stops.
    temp.write("blocker", "a file");
    test::Outcome const run = runSdkProgram({"new", "ai", "blocker/x"}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The path is joined with fs::path so that it has the platform's own separator. Only the start
    // is compared, because the reason after it is not fixed here. Naming mod.toml also fixes it as
    // the first file whose write is reported.
    EXPECT_TRUE(run.err.starts_with("vastrel-sdk: " + core::pathToUtf8(fs::path("blocker") / "x" / "mod.toml"))) << run.err;
}

// --- The example form -------------------------------------------------------

// Two examples: a (description First, Windows line ends, files that are
// never copied) and b (no description).
fs::path writeExamples(TempFolder const& temp) {
    // There are two name lines on purpose: the mod's own and the player's further down, which a
    // rename must not touch. The Windows line ends let the tests tell replaced lines from kept
    // ones.
    temp.write("examples/a/mod.toml",
               "[mod]\r\nname = \"Example A\"\r\nid = \"example.a\"\r\nversion = \"1.0\"\r\napi = 1\r\n"
               "description = \"First\"\r\n\r\n[[ai.players]]\r\nname = \"Keeper\"\r\nmodule = \"keeper\"\r\n"
               "class = \"Keeper\"\r\n");
    temp.write("examples/a/ai/keeper.py", "class Keeper:\n    pass\n");
    // Two folders deep, so that a copy which does not go down into subfolders would miss it.
    temp.write("examples/a/data/more/deep.txt", "deep\n");
    temp.write("examples/a/.hidden", "x");
    temp.write("examples/a/.git/config", "x");
    temp.write("examples/a/__pycache__/keeper.pyc", "x");
    // A second cache folder below ai shows that names are left out at any depth and not just at
    // the top.
    temp.write("examples/a/ai/__pycache__/keeper.pyc", "x");
    temp.write("outside.txt", "not the example's");
    // Links that are never followed, where this process can make them; the
    // examples are the same without them.
    if (vastrel::test::symbolicLinksCanBeMade()) {
        fs::create_symlink(temp.path() / "outside.txt", temp.path() / "examples" / "a" / "linked.txt");
        // This link points to a folder that contains the example itself, so a copy that followed
        // it would go round in circles.
        fs::create_directory_symlink(temp.path(), temp.path() / "examples" / "a" / "up");
    }
    temp.write("examples/b/mod.toml", "[mod]\nid = \"example.b\"\nname = \"B\"\nversion = \"1.0\"\napi = 1\n");
    // Has no mod.toml, so it must not appear in the listing.
    temp.folder("examples/not-a-mod");
    return temp.path() / "examples";
}

TEST(SdkNewFromExample, UnknownNamesListTheExamples) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    // Names are padded to a fixed column even when no description follows, so the line for b ends
    // in blanks. Trimming them here would break the comparison.
    std::string const listing = "; the examples are:\n  a                    First\n  b                    \n";
    test::Outcome const unknown =
        runSdkProgram({"new", "--from-example", "nope", "x", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "vastrel-sdk: no example 'nope' in " + examples + listing);
    // An empty name is refused like an unknown one. Joined to the examples folder it would give
    // that folder itself, so it must not count as found.
    test::Outcome const empty =
        runSdkProgram({"new", "--from-example=", "x", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "vastrel-sdk: no example '' in " + examples + listing);
    EXPECT_FALSE(fs::exists(temp.path() / "x"));

    // The environment names the folder when the option does not.
    test::Outcome const fromEnvironment =
        runSdkProgram({"new", "--from-example", "nope", "x"}, {temp.path(), {{"VASTREL_SDK_EXAMPLES", examples}}});
    // No option is given in this run, so the path in the message can only have come from the
    // environment variable.
    EXPECT_EQ(fromEnvironment.err, "vastrel-sdk: no example 'nope' in " + examples + listing);

    // A folder without any example gets its own message, which points to the option instead of
    // printing an empty listing.
    fs::path const none = temp.folder("none");
    test::Outcome const noExamples =
        runSdkProgram({"new", "--from-example", "a", "x", "--examples-dir=" + none.string()}, {temp.path(), {}});
    EXPECT_EQ(noExamples.status, 2);
    EXPECT_EQ(noExamples.err,
              "vastrel-sdk: no example mods in " + none.string() + " (give their folder with --examples-dir)\n");
}

TEST(SdkNewFromExample, CopiesRegularFilesAndRenamesTheFirstLines) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    test::Outcome const run = runSdkProgram(
        {"new", "--from-example", "a", "My Copy", "--name=Z", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The three files are mod.toml, ai/keeper.py and data/more/deep.txt. The id comes from the
    // folder and not from --name: My Copy gives my.my-copy, although the name is Z.
    EXPECT_EQ(run.out, "Copied the example a into My Copy (3 files) as the mod my.my-copy. Next: vastrel-sdk check "
                       "My Copy, then vastrel-sdk test My Copy\n");
    EXPECT_EQ(run.err, "");
    fs::path const copy = temp.path() / "My Copy";
    // The replaced lines end with a bare line feed; every other line, the
    // player's name among them, is kept as it was.
    EXPECT_EQ(vastrel::test::readFile(copy / "mod.toml"),
              "[mod]\r\nname = \"Z\"\nid = \"my.my-copy\"\nversion = \"1.0\"\r\napi = 1\r\n"
              "description = \"First\"\r\n\r\n[[ai.players]]\r\nname = \"Keeper\"\r\nmodule = \"keeper\"\r\n"
              "class = \"Keeper\"\r\n");
    EXPECT_TRUE(fs::is_regular_file(copy / "ai" / "keeper.py"));
    EXPECT_TRUE(fs::is_regular_file(copy / "data" / "more" / "deep.txt"));
    // symlink_status looks at the link itself and not at its target, so a copied link would be
    // found even if it pointed nowhere. Where links cannot be made, the last two entries pass
    // without testing anything.
    for (char const* left : {".hidden", ".git", "__pycache__", "ai/__pycache__", "linked.txt", "up"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy / left))) << left;
    }
}

TEST(SdkNewFromExample, WithoutNameEveryNameLineStays) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    test::Outcome const run = runSdkProgram(
        {"new", "--from-example", "a", "c", "--id=my.own", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The copied manifest now mixes both kinds of line end, as only the id line was replaced, and
    // it must still load.
    mods::Manifest const manifest = manifestAt(temp.path() / "c");
    EXPECT_EQ(manifest.id, "my.own");
    EXPECT_EQ(manifest.name, "Example A");
}

TEST(SdkNewFromExample, ANameWithAQuoteStillOpensAsAMod) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    // Holds a quote, a backslash and a line feed, each of which has to be escaped inside a quoted
    // TOML string. The backslash stands right before the line feed, so escaping one but not the
    // other would change the name.
    std::string const name = "Say \"hi\"\\\nnow";
    test::Outcome const run = runSdkProgram(
        {"new", "--from-example", "b", "q", "--name=" + name, "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(manifestAt(temp.path() / "q").name, name);
}

TEST(SdkNewFromExample, RefusalsWriteNothing) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    temp.write("taken/file", "x");
    test::Outcome const taken =
        runSdkProgram({"new", "--from-example", "a", "taken", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(taken.status, 2);
    // The same message as in the template form, so both forms keep to the rule that only an empty
    // folder is written into.
    EXPECT_EQ(taken.err, "vastrel-sdk: taken exists and is not empty\n");
    test::Outcome const badId = runSdkProgram(
        {"new", "--from-example", "a", "y", "--id=Y", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(badId.status, 2);
    // The id is checked before the folder is made, so a wrong one does not leave an empty y
    // behind.
    EXPECT_FALSE(fs::exists(temp.path() / "y"));
}

TEST(SdkNewFromExample, ACopyThatCannotBeWrittenFails) {
    TempFolder temp;
    std::string const examples = writeExamples(temp).string();
    temp.write("blocker", "a file");
    // With the id given, the run cannot stop on a derived one, and the failure has to come from
    // the write below blocker.
    test::Outcome const run = runSdkProgram(
        {"new", "--from-example", "a", "blocker/x", "--id=my.x", "--examples-dir=" + examples}, {temp.path(), {}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Only the target folder is compared, since the order in which a folder's files are visited is
    // not fixed and neither is the file that fails first.
    EXPECT_TRUE(run.err.starts_with("vastrel-sdk: blocker/x")) << run.err;
}

TEST(SdkRenamedManifest, OnlyTheFirstLinesAtTheStartOfALine) {
    std::string const name = "N";
    // The indented id is passed over, the first id at the start of a line is replaced and the
    // second one stays. The name line has no line feed at its end, and none is added.
    EXPECT_EQ(renamedManifest("x\n id = \"a\"\nid = \"b\"\nid = \"c\"\nname = \"d\"", "my.z", &name),
              "x\n id = \"a\"\nid = \"my.z\"\nid = \"c\"\nname = \"N\"");
    // A null name leaves the name line alone. As there is no id line either, the text comes back
    // unchanged: missing lines are not added, which the empty text below shows as well.
    EXPECT_EQ(renamedManifest("name = \"d\"\n", "my.z", nullptr), "name = \"d\"\n");
    EXPECT_EQ(renamedManifest("", "my.z", &name), "");
    // Written without escaping, the quote would end the string early and "[x]" would start a line
    // of its own, where TOML reads it as a table header.
    std::string const tricky = "a\"\n[x]";
    // The whole line end is replaced with the line, so "\r\n" becomes a bare "\n".
    EXPECT_EQ(renamedManifest("name = \"d\"\r\n", "my.z", &tricky), "name = \"a\\\"\\n[x]\"\n");
}

}  // namespace
}  // namespace vastrel::sdktool
