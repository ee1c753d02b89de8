// vastrel-convert run as a program, as players and hosts run it: what it
// prints on which stream, its exit status and the files it writes, on the
// sample data set with classic files made by our own writers and engine
// files made by the engine.

#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/inspect_summaries.h"
#include "classicfile/empire_file.h"
#include "classicfile/key_header.h"
#include "classicfile/map_file.h"
#include "classicfile/save_importer.h"
#include "core/control_characters.h"
#include "core/process.h"
#include "core/version.h"
#include "game/codec/saved_game.h"
#include "game/galaxy/map_files.h"
#include "game/rules/rules.h"
#include "import_fixture.h"
#include "net/verifier.h"
#include "tools/convert/usage.h"

#include "support/program_command.h"
#include "support/this_process.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>


namespace vastrel::convert {
namespace {

namespace fs = std::filesystem;
using classicfile::test::sampleRules;
using vastrel::test::TempFolder;

// Both constants hold for the whole file; kClassicDir is built from kClassic, so it has to stay
// below it. Runs that get as far as a file name the data set with it, since the empty HOME gives
// them none to find.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";
std::string const kClassicDir = "--classic-dir=" + kClassic.string();
// Compared as a whole, on standard output when help was asked for and on standard error when the
// arguments were wrong.
std::string const kUsage(usageText());

// What one run left behind. `out` stays empty when the caller sent standard output to a path of
// its own.
struct Outcome {
    // -1 stands for a run that never started or did not end in time, so a comparison with a real
    // exit status fails too.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with `arguments` and its streams caught apart, with HOME
// in an empty folder so that no installed game is ever found.
Outcome runProgram(std::vector<std::string> const& arguments, std::optional<fs::path> standardOutput = std::nullopt) {
    // The streams land in files here and are read into strings before the return, so an Outcome
    // never refers to this folder.
    TempFolder temp;
    fs::path const out = standardOutput.value_or(temp.path() / "out.txt");
    fs::path const err = temp.path() / "err.txt";
    std::string const command = vastrel::test::programCommand(VASTREL_CONVERT_PROGRAM, arguments, out, err);

    core::ChildOptions options;
    options.shellCommand = command;
    options.environment = {{"HOME", temp.folder("home").string()}};
    Outcome run;
    auto started = core::ChildProcess::start(options);
    // start() gives either a message or the child. This function returns a value, so a fatal
    // assertion cannot be used in it: the failure is recorded and the default Outcome goes back to
    // the caller.
    if (auto* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return run;
    }
    // A wait with no status after 60,000 ms is recorded as a failure and becomes -1 below, so a
    // hanging program ends in a failed test.
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(60'000);
    EXPECT_TRUE(status) << "still running after a minute";
    run.status = status.value_or(-1);
    // A path given by the caller is not read back: /dev/full, for one, yields zeros without end
    // when read.
    if (!standardOutput) run.out = vastrel::test::readFile(out);
    run.err = vastrel::test::readFile(err);
    return run;
}

// Turns a writer's result into the string the file helpers take. A failed write is recorded and
// gives an empty string, as value() may not be asked for then; the caller runs on with an empty
// file.
std::string bytesOf(classicfile::ClassicBytes const& bytes) {
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
}

// A classic save of two empires by our writer; the first empire's name holds
// an escape, and with `password` the second has a password (the only one, as
// each costs the program a verifier at full strength).
std::string classicSaveBytes(bool password, bool simultaneous = true) {
    classicfile::ClassicSave save = classicfile::test::playableSave(simultaneous);
    // The byte 0x1B followed by "[31m" is a terminal's colour sequence. Printed raw it would
    // change the reader's screen, which is what the --info test looks for.
    save.empires[0].empire_name = "Red\x1B[31mEmpire";
    if (password) save.empires[1].password = "secret";
    return bytesOf(classicfile::writeSave(std::move(save)));
}

// Writes a game of one human and one computer empire in the engine's own format and returns the
// path as text, ready to be an argument. The file name is the caller's, so the save can carry the
// same .gam ending as a classic one.
std::string engineSaveAt(TempFolder const& dir, std::string const& name) {
    game::GameState const state = classicfile::test::sampleGame({game::kEmpireHuman, game::kEmpireComputer}, true);
    game::SavedGameHeader header;
    header.gameName = "Engine";
    fs::path const path = dir.path() / name;
    auto const saved = game::saveGameFile(path, state, header);
    EXPECT_TRUE(saved.ok()) << saved.error();
    return path.string();
}

// Takes the map out of a sample game of two computer empires, so the map tests have starting
// points as well as systems.
game::GalaxyMap generatedMap() {
    return game::mapOfGame(classicfile::test::sampleGame({game::kEmpireComputer, game::kEmpireComputer}, true), "Generated");
}

std::string fileText(std::string const& path) { return vastrel::test::readFile(path); }

// Builds the text --info should print from a plain description. Each line is escaped by itself,
// because escaping the whole text would reach its line breaks too.
std::string escapedLines(std::string const& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a break runs to the end of the text and still gets one: "ab\ncd"
        // gives "ab\ncd\n". With "ab\ncd\n" start reaches 6, the size, and the loop ends without
        // adding an empty line.
        if (end == std::string::npos) end = text.size();
        out += core::escapeControlCharacters(std::string_view(text).substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

// Exit status 2 is for arguments or a data set the program cannot use, 1 for a file it cannot
// read, 0 for success. Output and errors are compared in full, so a word on the wrong stream fails
// as well.
TEST(ConvertProgram, CommandLines) {
    TempFolder dir;
    // A folder that exists but holds no data set, to tell that message from the one for no folder
    // named at all.
    std::string const empty = dir.folder("nothing").string();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    // Arguments are taken from left to right and the first that decides wins: -h before --bogus
    // prints the help with status 0, the other way round the unknown option is reported with
    // status 2. Names and values are case-sensitive: --To= is an unknown option, while
    // --to=Vastrel is a known one with a bad value and brings the usage alone.
    std::vector<Case> const cases = {
        {{}, 2, "", kUsage},
        {{"-h", "--bogus"}, 0, kUsage, ""},
        {{"--version"}, 0, std::string(core::kVersionText) + "\n", ""},
        {{"a.gam", "--help"}, 0, kUsage, ""},
        {{"--bogus", "-h"}, 2, "", "Unknown option --bogus\n" + kUsage},
        {{"-", "x"}, 2, "", "Unknown option -\n" + kUsage},
        {{"a.gam", "b.gam", "--to=Vastrel", kClassicDir}, 2, "", kUsage},
        {{"a.gam", "b.gam", kClassicDir}, 2, "", kUsage},
        {{"a.gam", "b.gam", "--To=vastrel", kClassicDir}, 2, "", "Unknown option --To=vastrel\n" + kUsage},
        {{"--info", "a.gam", "b.gam", kClassicDir}, 2, "", kUsage},
        {{"--compare", "a.gam", kClassicDir}, 2, "", kUsage},
        {{"--info", "a.gam", "--classic-dir=" + empty}, 2, "", "No Farcourt Saga data set at " + empty + ".\n"},
        {{"--info", "a.gam"}, 2, "", "No installed Farcourt Saga found; name it with --classic-dir=DIR.\n"},
        // The data set is read before any file is looked at.
        {{"--info", (dir.path() / "missing.gam").string(), kClassicDir}, 1, "", ""},
    };
    for (Case const& c : cases) {
        std::string shown;
        // The joined arguments go into each message, since one loop runs every row and a line
        // number would not tell which failed.
        for (std::string const& argument : c.arguments) shown += argument + " ";
        Outcome const run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << shown;
        EXPECT_EQ(run.out, c.out) << shown;
        // The row with status 1 leaves its `err` empty because the reason is not fixed here; the
        // message must name the file and be exactly one line.
        if (c.status == 1) {
            EXPECT_NE(run.err.find("missing.gam"), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        } else {
            EXPECT_EQ(run.err, c.err) << shown;
        }
    }
}

// The reading rules are checked first on the parser itself, then through whole conversions, where
// seeds that read alike must give the same bytes.
TEST(ConvertProgram, SeedsAreReadAsTheCLibraryReadsThem) {
    EXPECT_EQ(seedOf("12abc"), 12u);
    EXPECT_EQ(seedOf(""), 0u);
    EXPECT_EQ(seedOf("  +7"), 7u);
    // A number too large for 64 bits stops at the highest value instead of wrapping round.
    EXPECT_EQ(seedOf("99999999999999999999999"), UINT64_MAX);
    Options const options = std::get<Options>(parseArguments({"a", "b", "--to=original", "--seed="}));
    // An empty value counts as a seed of 0 that was given, which is not the same as leaving the
    // option out.
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 0u);

    TempFolder dir;
    std::string const map = (dir.path() / "in.toml").string();
    ASSERT_TRUE(game::saveMapFile(map, sampleRules(), generatedMap()).ok());
    // Converts the same map with one seed and returns the bytes written. Each call takes a new
    // file name, so no result can be left over from an earlier run.
    auto convert = [&](std::string const& seed, std::string const& name) {
        std::string const out = (dir.path() / name).string();
        Outcome const run = runProgram({map, out, "--to=original", seed, kClassicDir});
        EXPECT_EQ(run.status, 0) << run.err;
        return fileText(out);
    };
    std::string const twelve = convert("--seed=12", "twelve.map");
    EXPECT_EQ(convert("--seed=12abc", "twelve-abc.map"), twelve);
    EXPECT_EQ(convert("--seed=", "zero.map"), convert("--seed=0", "zero-again.map"));
    // Without this difference the equalities above would also hold for a program that ignores the
    // seed.
    EXPECT_NE(convert("--seed=", "zero-once-more.map"), twelve);
}

// The expected text comes from the same readers and describing functions, called in this process.
// The test therefore holds the program to passing their text on, escaped, and leaves their wording
// free to change.
TEST(ConvertProgram, InfoDescribesEachKindOfClassicFile) {
    TempFolder dir;
    std::string const saveBytes = classicSaveBytes(false);
    // Capitals and a missing extension are both a saved game.
    std::string const capitals = dir.write("SAVE.GAM", saveBytes).string();
    std::string const bare = dir.write("savefile", saveBytes).string();
    // The reader is told how many racial traits the data set has; a save made with another number
    // is refused, as a later test shows.
    auto const save = classicfile::readSave(std::vector<std::uint8_t>(saveBytes.begin(), saveBytes.end()), sampleRules().racialTraits.size());
    ASSERT_TRUE(save.ok()) << save.error();
    std::string const summary = escapedLines(classicfile::describeSave(save.value()));
    for (std::string const& file : {capitals, bare}) {
        Outcome const run = runProgram({"--info", file, kClassicDir});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, summary);
        // The name must be there in its escaped form: equality with the summary alone would not
        // show that the escape had reached the output at all.
        EXPECT_NE(run.out.find("Red\\x1B[31mEmpire"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    }

    classicfile::ClassicMap map;
    map.key_header = classicfile::makeKeyHeader(3);
    classicfile::ClassicSystem system;
    system.name = "Lone";
    system.x = 3;
    system.y = 4;
    map.systems = {system};
    classicfile::ClassicObject star = classicfile::test::stellarObject(classicfile::kClassStar, 1, 1, 84);
    star.name = "Lone";
    map.objects = {star};
    std::string const mapFile = dir.write("Lone.MAP", bytesOf(classicfile::writeMap(map))).string();
    Outcome const mapRun = runProgram({"--info", mapFile, kClassicDir});
    EXPECT_EQ(mapRun.status, 0) << mapRun.err;
    // Described from the map in memory, not from the file, so the bytes must also read back as
    // what was written.
    EXPECT_EQ(mapRun.out, escapedLines(classicfile::describeMapFile(map)));

    game::EmpireSetup setup;
    setup.name = "Emp\x1B" "ire";
    std::string const empireFile = (dir.path() / "test.emp").string();
    auto const written = classicfile::exportEmpireFile(sampleRules(), setup, empireFile, nullptr, classicfile::EmpireExportOptions{});
    ASSERT_TRUE(written.ok()) << written.error();
    std::string const empireBytes = fileText(empireFile);
    // The export goes straight to disk, so its bytes are read back here to get the record that the
    // expected description is made from.
    auto const empire = classicfile::readEmpire(std::vector<std::uint8_t>(empireBytes.begin(), empireBytes.end()), sampleRules().racialTraits.size());
    ASSERT_TRUE(empire.ok()) << empire.error();
    Outcome const empireRun = runProgram({"--info", empireFile, kClassicDir});
    EXPECT_EQ(empireRun.status, 0) << empireRun.err;
    EXPECT_EQ(empireRun.out, escapedLines(classicfile::describeEmpireFile(empire.value())));
    EXPECT_EQ(empireRun.out.find('\x1B'), std::string::npos);

    // A damaged file of each kind: one error line naming it, exit 1.
    for (std::string const name : {"bad.gam", "bad.map", "bad.emp"}) {
        std::string const bad = dir.write(name, "not a classic file at all").string();
        Outcome const run = runProgram({"--info", bad, kClassicDir});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the file's name. The tests below use the same form for prefixes.
        EXPECT_EQ(run.err.rfind(bad + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // A saved game of this program is no damaged classic one: said with what
    // reads it.
    std::string const native = engineSaveAt(dir, "native.gam");
    // The name ends in .gam like a classic save's, so only the content can tell the program which
    // of the two it has.
    Outcome const own = runProgram({"--info", native, kClassicDir});
    EXPECT_EQ(own.status, 1);
    EXPECT_EQ(own.out, "");
    EXPECT_EQ(own.err, native + " is a saved game of Vastrel, not a file of the original: vastrel-server pbem info --game=" +
                           native + " describes it, and --to=original converts it\n");
}

// Status 3 is kept for files that differ, so a script can tell that from 1, a file that could not
// be read.
TEST(ConvertProgram, CompareListsTheDifferences) {
    TempFolder dir;
    std::string const first = dir.write("a.gam", classicSaveBytes(false)).string();
    // Differs from the first save only in the flag for simultaneous turns.
    std::string const second = dir.write("b.gam", classicSaveBytes(false, false)).string();
    // Naming one file twice is allowed here, where nothing is written; a conversion refuses it.
    Outcome const same = runProgram({"--compare", first, first, kClassicDir});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "0 differences\n");
    EXPECT_EQ(same.err, "");

    Outcome const differ = runProgram({"--compare", first, second, kClassicDir});
    EXPECT_EQ(differ.status, 3) << differ.err;
    EXPECT_EQ(differ.err, "");
    std::size_t const lines = static_cast<std::size_t>(std::count(differ.out.begin(), differ.out.end(), '\n'));
    // Must stop the test: the line after subtracts one from an unsigned count, and no lines at all
    // would wrap round.
    ASSERT_GT(lines, 1u);
    // One line for each difference, then the count: five lines must end in "4 differences". The
    // leading line break makes the number start its line, so "14 differences" cannot pass for 4.
    EXPECT_NE(differ.out.find("\n" + std::to_string(lines - 1) + " differences\n"), std::string::npos) << differ.out;

    // The first 40 bytes of a good save, so the file begins properly and then breaks off.
    std::string const damaged = dir.write("c.gam", classicSaveBytes(false).substr(0, 40)).string();
    Outcome const broken = runProgram({"--compare", first, damaged, kClassicDir});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    // The name at the start must be the damaged file's, not that of the good one read beside it.
    EXPECT_EQ(broken.err.rfind(damaged + ": ", 0), 0u) << broken.err;
}

// The steps build on each other: the classic save becomes an engine save, and that one is exported
// to a classic save again. The early steps use ASSERT because the later ones need their files.
TEST(ConvertProgram, SavedGamesBothWays) {
    TempFolder dir;
    // The space tests that the path survives the command line, and the name without its extension
    // must come back as the game's name below.
    std::string const classic = dir.write("Classic Game.gam", classicSaveBytes(true)).string();
    std::string const engine = (dir.path() / "engine.gam").string();
    Outcome const imported = runProgram({classic, engine, "--to=vastrel", kClassicDir});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(imported.out.rfind("Imported " + classic + " (2401.0, 2 empires) into " + engine + ".\n", 0), 0u) << imported.out;

    // The same import in memory tells what the program's notes must be.
    classicfile::ConversionNotes notes;
    // Notes are always printed; details are only counted unless -v asks for them. Both lists are
    // taken from the importer, so its wording is not repeated here.
    auto const again = classicfile::importClassicSavedGame(sampleRules(), classic, 1, &notes);
    ASSERT_TRUE(again.ok()) << again.error();
    for (std::string const& note : notes.notes) EXPECT_NE(imported.out.find("  note: " + note + "\n"), std::string::npos) << note;
    // With no details the count line below would not be printed and the loop of the -v run would
    // check nothing.
    ASSERT_FALSE(notes.details.empty());
    std::string const count = notes.details.size() == 1 ? std::string("  (1 detail; -v lists it)\n")
                                                          : "  (" + std::to_string(notes.details.size()) + " details; -v lists them)\n";
    EXPECT_NE(imported.out.find(count), std::string::npos) << imported.out;
    EXPECT_EQ(imported.out.find("  detail: "), std::string::npos);

    // The written game fits the data set it was read with, and the imported
    // password signs in to it.
    auto const loaded = game::loadSavedGame(engine, sampleRules().dataSetSizes());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::SavedGameHeader const& header = loaded.value().header;
    EXPECT_TRUE(header.matchesDataSet(sampleRules()));
    EXPECT_EQ(header.gameName, "Classic Game");
    // The password check is tied to this id: passwordMatches takes both.
    EXPECT_NE(header.gameId, 0u);
    ASSERT_EQ(loaded.value().state.empires.size(), 2u);
    EXPECT_TRUE(net::passwordMatches(loaded.value().state.empires[1].password_check, "secret", header.gameId));
    // The same word with a capital must fail, so the match is not one that accepts anything or
    // ignores case.
    EXPECT_FALSE(net::passwordMatches(loaded.value().state.empires[1].password_check, "Secret", header.gameId));

    // And back: the engine's save as a classic one, which reads again.
    std::string const back = (dir.path() / "back.gam").string();
    Outcome const exported = runProgram({engine, back, "--to=original", "--seed=5", "-v", kClassicDir});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out.rfind("Exported " + engine + " (2401.0, 2 empires) to " + back + ".\n", 0), 0u) << exported.out;
    EXPECT_EQ(exported.out.find(" details; -v lists them)"), std::string::npos);
    // The program must be able to read the classic file it has just written.
    Outcome const described = runProgram({"--info", back, kClassicDir});
    EXPECT_EQ(described.status, 0) << described.err;

    // A classic input with -v: every detail and no count line.
    Outcome const verbose = runProgram({classic, (dir.path() / "verbose.gam").string(), "--to=vastrel", "--verbose", kClassicDir});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    for (std::string const& detail : notes.details) EXPECT_NE(verbose.out.find("  detail: " + detail + "\n"), std::string::npos) << detail;
    EXPECT_EQ(verbose.out.find(" details; -v lists them)"), std::string::npos);

    // An engine save is already one.
    std::string const native = engineSaveAt(dir, "native.gam");
    Outcome const refused = runProgram({native, (dir.path() / "x.gam").string(), "--to=vastrel", kClassicDir});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, native + " is already a Vastrel saved game.\n");
    EXPECT_FALSE(fs::exists(dir.path() / "x.gam"));

    // A damaged file, and an output where no file can be made.
    std::string const damaged = dir.write("damaged.gam", "VSTLSAVE and then nothing that fits").string();
    Outcome const broken = runProgram({damaged, (dir.path() / "y.gam").string(), "--to=original", kClassicDir});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
    // A path below a regular file: nobody can create that, not even root, so this case runs for
    // every user.
    std::string const blocked = (fs::path(dir.write("blocker", "a file, not a folder")) / "out.gam").string();
    Outcome const unwritable = runProgram({classic, blocked, "--to=vastrel", kClassicDir});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "");
    EXPECT_EQ(std::count(unwritable.err.begin(), unwritable.err.end(), '\n'), 1) << unwritable.err;
    EXPECT_FALSE(fs::exists(blocked));
    // A read-only folder stops every user but root, who writes anyway.
    if (vastrel::test::lockedFoldersStopWrites()) {
        fs::path const locked = dir.folder("locked");
        // Read and search are left and only writing is taken away, so the folder can still be
        // entered and listed.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        Outcome const refused = runProgram({classic, (locked / "out.gam").string(), "--to=vastrel", kClassicDir});
        // Write permission returns before the checks, so that a file left there by mistake can
        // still be deleted.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_FALSE(fs::exists(locked / "out.gam"));
        // Catches a half-written file under some other name, which the check for out.gam would
        // miss.
        EXPECT_TRUE(fs::is_empty(locked));
    }
}

TEST(ConvertProgram, MapsBothWays) {
    TempFolder dir;
    game::GalaxyMap const original = generatedMap();
    std::string const toml = (dir.path() / "generated.toml").string();
    ASSERT_TRUE(game::saveMapFile(toml, sampleRules(), original).ok());

    std::string const classic = (dir.path() / "generated.map").string();
    Outcome const exported = runProgram({toml, classic, "--to=original", "--seed=3", kClassicDir});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // The same text is expected from both directions, so the numbers of systems and starting
    // points must survive the export and the import.
    std::string const counts = " (" + std::to_string(original.galaxy.systems.size()) + " systems, " + std::to_string(original.starts.size()) +
                               " starting points) ";
    EXPECT_EQ(exported.out.rfind("Exported the map " + toml + counts + "to " + classic + ".\n", 0), 0u) << exported.out;

    std::string const back = (dir.path() / "back.toml").string();
    Outcome const imported = runProgram({classic, back, "--to=vastrel", kClassicDir});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out.rfind("Imported the map " + classic + counts + "into " + back + ".\n", 0), 0u) << imported.out;
    auto const reread = game::loadMapFile(back, sampleRules());
    ASSERT_TRUE(reread.ok()) << reread.error();
    // Only the number of systems is compared, but the starting points must come back exactly.
    EXPECT_EQ(reread.value().map.galaxy.systems.size(), original.galaxy.systems.size());
    EXPECT_EQ(reread.value().map.starts, original.starts);

    // Wrong directions.
    Outcome const already = runProgram({toml, (dir.path() / "x.toml").string(), "--to=vastrel", kClassicDir});
    EXPECT_EQ(already.status, 1);
    EXPECT_EQ(already.err, toml + " is already a Vastrel map.\n");
    Outcome const notToml = runProgram({classic, (dir.path() / "x.map").string(), "--to=original", kClassicDir});
    EXPECT_EQ(notToml.status, 1);
    EXPECT_EQ(notToml.out, "");
    // With --to=original a map that is not a classic save is read as an engine map, so the message
    // must be the one that reader gives for this file.
    EXPECT_EQ(notToml.err, game::loadMapFile(classic, sampleRules()).error() + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "x.map"));

    // A classic map with a one-way link imports but is no engine map file.
    classicfile::ClassicMap oneWay;
    oneWay.key_header = classicfile::makeKeyHeader(2);
    for (std::uint8_t s = 1; s <= 2; ++s) {
        classicfile::ClassicSystem system;
        // to_string takes the 8-bit number as an int, giving "S1" and "S2" and not a control
        // character.
        system.name = "S" + std::to_string(s);
        system.x = s;
        system.y = s;
        system.physical_type = 1;
        oneWay.systems.push_back(system);
    }
    classicfile::ClassicObject a = classicfile::test::stellarObject(classicfile::kClassWarpPoint, 1, 1, 14);
    // The first point, made with sector 14 of system 1, leads to sector 15 of system 2, where the
    // second one lies. That one leads back to sector 100 of system 1 instead of 14, so the pair
    // does not join up.
    a.destination_system = 2;
    a.destination_sector = 15;
    classicfile::ClassicObject b = classicfile::test::stellarObject(classicfile::kClassWarpPoint, 2, 2, 15);
    b.destination_system = 1;
    b.destination_sector = 100;
    oneWay.objects = {a, b};
    std::string const oneWayFile = dir.write("one-way.map", bytesOf(classicfile::writeMap(oneWay))).string();
    std::string const oneWayOut = (dir.path() / "one-way.toml").string();
    Outcome const refused = runProgram({oneWayFile, oneWayOut, "--to=vastrel", kClassicDir});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("leads one way only"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(oneWayOut));
}

// Each refusal names the file or the key at fault, and the input is left
// byte for byte as it was (and nothing is written where the output would go).
TEST(ConvertProgram, RefusalsNameTheFileAndLeaveItAsItWas) {
    TempFolder dir;
    std::string const engine = engineSaveAt(dir, "engine.gam");
    std::string const classic = dir.write("classic.gam", classicSaveBytes(false)).string();
    fs::path const link = dir.path() / "link.gam";
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(classic, link);
    fs::path const hard = dir.path() / "hard.gam";
    // A second name for the same file with no link to follow, so neither comparing paths nor
    // resolving them finds it; the files themselves must be compared.
    fs::create_hard_link(engine, hard);
    // The wrong value stands on the third line, hence ":3:" in the expected message; the next file
    // is laid out the same way.
    std::string const thirty = dir.write("thirty.toml", "format = \"vastrel-map\"\nversion = 1\nwidth = \"thirty\"\n").string();
    std::string const named = dir.write("named.toml", "format = \"vastrel-map\"\nversion = 1\nname = 42\n").string();
    classicfile::ClassicSave other = classicfile::test::playableSave(true);
    other.racial_trait_count = sampleRules().racialTraits.size() + 3;
    // Each empire's list grows with the count set above, so the save agrees with itself and only
    // disagrees with the data set.
    for (classicfile::ClassicEmpireRecord& empire : other.empires) empire.traits.resize(other.racial_trait_count);
    std::string const otherSet = dir.write("other set.gam", bytesOf(classicfile::writeSave(std::move(other)))).string();
    // Several cases share this output. None may create it, or the check after that case and all
    // later ones would fail.
    std::string const untouched = (dir.path() / "out.any").string();

    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        std::string input;  // whose bytes must not change
        int status;
        std::string said;   // a part of the one error line
    };
    std::vector<Case> const cases = {
        {"into itself", {engine, engine, "--to=original"}, engine, 2,
         engine + " and " + engine + " are the same file: give the converted file a name of its own"},
        {"into itself through a link", {classic, link.string(), "--to=vastrel"}, classic, 2,
         classic + " and " + link.string() + " are the same file"},
        {"into its hard link", {engine, hard.string(), "--to=original"}, engine, 2, "are the same file"},
        {"a width of text", {thirty, untouched, "--to=original"}, thirty, 1,
         thirty + ":3: 'width' should be a whole number"},
        {"a name of a number", {named, untouched, "--to=original"}, named, 1, named + ":3: 'name' should be text"},
        {"a save of another data set", {"--info", otherSet}, otherSet, 1,
         otherSet + ": the game was saved with a data set of " + std::to_string(sampleRules().racialTraits.size() + 3) +
             " racial traits; the loaded data set has " + std::to_string(sampleRules().racialTraits.size()) +
             ". Load it with the data set (mod) it was played with."},
        {"converting a save of another data set", {otherSet, untouched, "--to=vastrel"}, otherSet, 1,
         "the game was saved with a data set of "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the run, as the case may name this very file as its output.
        std::string const before = fileText(c.input);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(kClassicDir);
        Outcome const run = runProgram(arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // `said` may be only part of the message, so the count makes sure nothing else is printed
        // around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(fileText(c.input), before);
        EXPECT_FALSE(fs::exists(untouched));
    }
    // A program that wrote a new file and renamed it over its output would have put a regular file
    // in the link's place.
    EXPECT_TRUE(fs::is_symlink(link));
}

// /dev/full is a Linux device that refuses every write as if the disk were full. Buffered output
// may meet that error only when it is flushed, so the program has to check its stream at the end;
// otherwise --help would report success with nothing delivered.
TEST(ConvertProgram, OutputThatCannotBeWrittenIsAFailure) {
    Outcome const run = runProgram({"--help"}, fs::path("/dev/full"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "The output could not be written.\n");
}

}  // namespace
}  // namespace vastrel::convert
