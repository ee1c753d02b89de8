// Empire files on disk: their names, saving over an older file whole or not
// at all, telling a classic file by its name and importing it, the copy that
// goes into a file, the empire of a running game and the notes of a message.

#include "client/classic/new_game/empire_files.h"

#include "classicfile/empire_file.h"
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "core/text_encoding.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "net/password_fixture.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include "client/classic/race_rules_fixture.h"
#include "empire_file_fixture.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Checks the path an empire takes into and out of its files. One fixture saves setups to a
// temporary folder and loads them back, then provokes failing saves and reads and compares both
// the message and what is left on disk. A second fixture exports a setup in the classic format,
// reads it into a record, alters that record, writes it out again and opens it through the import.
// The remaining tests need no disk: they compare file names, the kind told by a name, copied
// setups and message text with expected values.
constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0321;

// Sets the name alone and leaves the other fields at their defaults, so both the file name and the
// name read back depend only on this argument.
game::EmpireSetup named(std::string name) {
    game::EmpireSetup setup;
    setup.name = std::move(name);
    return setup;
}

// Folds both outcomes of a load into one string. A refused file then fails the comparison with its
// error text in the output, and value() is never asked of a failed load.
std::string nameOfEmpireIn(fs::path const& path, game::Rules const& rules) {
    EmpireFileLoad const loaded = loadEmpireFile(rules, path);
    return loaded ? loaded.value().setup.name : "refused: " + loaded.error();
}

class EmpireFilesOnDisk : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so neither the rules nor the folder
    // carries anything over from one test to the next.
    std::unique_ptr<game::Rules const> rules = testing::empireFileRules();
    TempFolder folder;
};

TEST(EmpireFileNames, AreMadeFromTheEmpireName) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Spaces become one underscore per run, and a space next to an underscore already written adds
    // none: "a _ b" gives "a__b", not three. Leading underscores stay while trailing ones go, so
    // "__x__" gives "__x". Tabs, line breaks, dots, slashes and non-ASCII bytes vanish without a
    // substitute, and a name with nothing left becomes "Empire". The "d" after \xBC stands in a
    // literal of its own because a hex escape would otherwise take it as a further digit.
    for (Case const& c : std::vector<Case>{
             {"The Terran Union", "The_Terran_Union.toml"},
             {"  K\xC3\xB6ln-S\xC3\xBC" "d  ", "Kln-Sd.toml"},
             {"a _ b", "a__b.toml"},
             {"Alpha   Centauri!", "Alpha_Centauri.toml"},
             {"?!.,;", "Empire.toml"},
             {"", "Empire.toml"},
             {"   ", "Empire.toml"},
             {"__x__", "__x.toml"},
             {"../../etc/passwd", "etcpasswd.toml"},
             {"..\\C:\\con", "Ccon.toml"},
             {"tab\there\nnew", "tabherenew.toml"},
         }) {
        EXPECT_EQ(empireFileName(c.name), c.file) << c.name;
    }
}

TEST_F(EmpireFilesOnDisk, SavedFilesLieInTheFolderUnderTheirNamesAndReadBack) {
    fs::path const empires = empiresFolder(folder.path() / "user");
    EXPECT_EQ(empires, folder.path() / "user" / "empires");
    // Nothing in the test creates the empires folder beforehand, so the save must work from a path
    // whose folders do not exist yet.
    EmpireFileSave const first = saveEmpireFile(*rules, empires, named("The Terran Union"));
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value(), empires / "The_Terran_Union.toml");
    EXPECT_TRUE(test::readFile(first.value()).starts_with("# Vastrel empire file\n"));
    EXPECT_EQ(nameOfEmpireIn(first.value(), *rules), "The Terran Union");

    // Names that clean to the same stem share one file; the later save wins.
    EmpireFileSave const second = saveEmpireFile(*rules, empires, named("The  Terran Union!"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value(), first.value());
    // Only the file name is cleaned: the double space and the exclamation mark survive inside the
    // file.
    EXPECT_EQ(nameOfEmpireIn(first.value(), *rules), "The  Terran Union!");
    // A single entry shows that the second save added no file of its own and left no temporary one
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(empires), fs::directory_iterator()), 1);
}

TEST_F(EmpireFilesOnDisk, AFileInAnotherLetterCaseIsRewrittenUnderItsOwnName) {
    // Stem and extension both differ in case from The_Terran_Union.toml, the name this empire
    // would otherwise get.
    fs::path const existing = folder.write("the_terran_union.TOML", "old");
    EmpireFileSave const saved = saveEmpireFile(*rules, folder.path(), named("The Terran Union"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value(), existing);
    EXPECT_EQ(nameOfEmpireIn(existing, *rules), "The Terran Union");
    // By the names the folder lists: a file system that ignores letter case
    // says a name in any case exists.
    for (fs::directory_entry const& entry : fs::directory_iterator(existing.parent_path()))
        EXPECT_NE(entry.path().filename(), "The_Terran_Union.toml");
}

TEST_F(EmpireFilesOnDisk, AFileWhereTheFolderShouldBeIsNoFolder) {
    fs::path const file = folder.write("empires", "a plain file");
    EmpireFileSave const saved = saveEmpireFile(*rules, file, named("Veln"));
    ASSERT_FALSE(saved);
    std::string const start = "Cannot create " + core::pathToUtf8(file) + ": ";
    EXPECT_TRUE(saved.error().starts_with(start)) << saved.error();
    // The reason after the prefix must not be empty, but its wording is left open.
    EXPECT_GT(saved.error().size(), start.size());
    EXPECT_EQ(test::readFile(file), "a plain file");

    // Here the obstacle is the parent, a plain file, yet the message names the folder that was
    // asked for.
    EmpireFileSave const below = saveEmpireFile(*rules, file / "deeper", named("Veln"));
    ASSERT_FALSE(below);
    EXPECT_TRUE(below.error().starts_with("Cannot create " + core::pathToUtf8(file / "deeper") + ": ")) << below.error();
}

// The file is replaced through a temporary one: a failed save leaves the
// previous file whole.
TEST_F(EmpireFilesOnDisk, AFailedSaveLeavesThePreviousFileWhole) {
    // The old text holds the same empire name as the setup being saved, so reading the name back
    // could not tell old from new. The checks below compare the whole text instead.
    std::string const old = "# Vastrel empire file\nformat = 4\nname = \"Veln\"\n[race]\n";
    fs::path const target = folder.write("Veln.toml", old);
    // The message names the target even when the temporary file is what could not be made, so one
    // string serves both refusals below.
    std::string const refusal = "Cannot write " + core::pathToUtf8(target);

    // The temporary file cannot be made where a folder has its name.
    folder.folder("Veln.toml.tmp");
    EmpireFileSave saved = saveEmpireFile(*rules, folder.path(), named("Veln"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), refusal);
    EXPECT_EQ(test::readFile(target), old);
    // Clears the first obstacle, so that the next refusal can only come from the file's
    // permissions.
    fs::remove(folder.path() / "Veln.toml.tmp");

    // A file the player protected from writing stays, for the superuser too.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // On POSIX systems, renaming over a file needs write permission on the folder, not on the
    // file. A read-only target would therefore not stop the replacement by itself; the save has to
    // respect the file's own permissions.
    saved = saveEmpireFile(*rules, folder.path(), named("Veln"));
    // Write permission returns before the assertions, because a failing ASSERT leaves the test at
    // once and would skip it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), refusal);
    EXPECT_EQ(test::readFile(target), old);

    // A folder standing at the target is no file to replace.
    fs::path const blocked = folder.folder("Blocked.toml");
    saved = saveEmpireFile(*rules, folder.path(), named("Blocked"));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Cannot write " + core::pathToUtf8(blocked));
    EXPECT_TRUE(fs::is_directory(blocked));

    // A read-only folder stops every user but the superuser, who writes anyway.
    if (vastrel::test::lockedFoldersStopWrites()) {
        fs::path const locked = folder.folder("locked");
        fs::path const inside = folder.write("locked/Veln.toml", old);
        // Read and search permission remain, so the old file can still be found and read, but no
        // temporary file can be created beside it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        saved = saveEmpireFile(*rules, locked, named("Veln"));
        // Restored ahead of the assertions, so that a failing one does not leave behind a folder
        // whose contents cannot be deleted.
        fs::permissions(locked, fs::perms::owner_all);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(), "Cannot write " + core::pathToUtf8(inside));
        EXPECT_EQ(test::readFile(inside), old);
    }
}

TEST_F(EmpireFilesOnDisk, ReadingGivesTheReadersResultOrSaysTheFileCannotBeRead) {
    fs::path const missing = folder.path() / "missing.toml";
    EmpireFileLoad loaded = loadEmpireFile(*rules, missing);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Cannot read " + core::pathToUtf8(missing));
    // A folder exists but is no readable file, and it gets the same message as a missing path.
    loaded = loadEmpireFile(*rules, folder.path());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Cannot read " + core::pathToUtf8(folder.path()));

    fs::path const empty = folder.write("empty.toml", "");
    // An empty file can be read, so the refusal comes from the check of its contents and differs
    // from the "Cannot read" message above.
    loaded = openEmpireFile(*rules, empty, kGameId, nullptr);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "Not a Vastrel empire file, or one from a newer version.");

    // An unknown minister style costs only a warning: the load still succeeds.
    fs::path const warned = folder.write("warned.toml", "format = 4\nname = \"Veln\"\nminister_style = \"Bold\"\n[race]\n");
    loaded = loadEmpireFile(*rules, warned);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().warnings,
              std::vector<std::string>{"The minister style Bold is not installed; the race's own is used."});
}

TEST(EmpireFileKinds, AreToldByTheExtensionOfTheNameAlone) {
    struct Case {
        std::string name;
        bool classic;
    };
    for (Case const& c : std::vector<Case>{
             {"Old.EMP", true},
             {"old.Emp", true},
             {"a.b.emp", true},
             {"..emp", true},
             {".emp", false},
             {"empire.emp.toml", false},
             {"empire.toml", false},
             {"empire", false},
             {"emp", false},
             {"empire.empx", false},
         }) {
        // The parent folder itself ends in .emp, so a check of the whole path instead of the last
        // component would wrongly accept "empire" or "emp". As in std::filesystem, a lone leading
        // dot starts no extension: ".emp" has none, while "..emp" has the stem "." and the
        // extension ".emp".
        EXPECT_EQ(isClassicEmpireFileName(fs::path("folder.emp") / c.name), c.classic) << c.name;
    }
}

// Classic empire files of the sample data set, made by the classic export
// and, for what the export never writes, changed in the classic record.
class ClassicEmpireFiles : public net::test::PasswordTest {
protected:
    game::Rules const& rules = testing::sampleRules();
    TempFolder folder;

    // Takes a setup through the classic export and back into a record that tests can alter before
    // writing it again. Failures use ADD_FAILURE because the ASSERT macros cannot be used in a
    // function that returns a value; if the reading fails, an empty record is returned and the
    // test goes on, already marked as failed.
    classicfile::ClassicEmpire exported(game::EmpireSetup const& setup) const {
        fs::path const path = folder.path() / "exported.emp";
        classicfile::EmpireExportOptions options;
        options.seed = 7;
        auto const written = classicfile::exportEmpireFile(rules, setup, path, nullptr, options);
        if (!written) ADD_FAILURE() << written.error();
        std::string const bytes = test::readFile(path);
        auto read = classicfile::readEmpire(std::span(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()),
                                            rules.racialTraits.size());
        if (!read) ADD_FAILURE() << read.error();
        return read ? std::move(read).value() : classicfile::ClassicEmpire{};
    }

    // The name is the caller's choice, so the same record can be stored under names that count as
    // classic and names that do not.
    fs::path write(std::string const& name, classicfile::ClassicEmpire const& empire) const {
        classicfile::ClassicBytes const bytes = classicfile::writeEmpire(empire);
        if (!bytes) ADD_FAILURE() << bytes.error();
        return folder.write(name, std::string(bytes.value().begin(), bytes.value().end()));
    }

    // Names a preset and a tier but gives no race of its own, which is the form the import is
    // expected to find again.
    static game::EmpireSetup thessari(std::uint32_t tier) {
        game::EmpireSetup setup;
        setup.name = "Thessari Concord";
        setup.preset = "Thessari";
        setup.presetTier = tier;
        return setup;
    }
};

TEST_F(ClassicEmpireFiles, ARaceThatIsATierOfItsPresetComesBackAsThatTier) {
    classicfile::ClassicEmpire empire = exported(thessari(1));
    empire.empire.tech_levels.assign(rules.techAreas.size(), 2);
    fs::path const path = write("Old.EMP", empire);
    // Starts with two wrong entries to show that the import replaces the list instead of adding to
    // it: afterwards it holds one 2 for each tech area.
    std::vector<std::uint16_t> levels = {9, 9};
    EmpireFileLoad loaded = openEmpireFile(rules, path, kGameId, &levels);
    ASSERT_TRUE(loaded) << loaded.error();
    // When the characteristics match a tier, preset and tier describe the race completely, so no
    // separate race is stored.
    EXPECT_FALSE(loaded.value().setup.race);
    EXPECT_EQ(loaded.value().setup.preset, "Thessari");
    EXPECT_EQ(loaded.value().setup.presetTier, 1U);
    EXPECT_EQ(loaded.value().setup.name, "Thessari Concord");
    EXPECT_EQ(levels, std::vector<std::uint16_t>(rules.techAreas.size(), 2));

    // One characteristic off: the race is kept whole, still of its preset.
    empire.empire.characteristics[0] += 1;
    // The null pointer stands for a caller who does not want the tech levels.
    loaded = openEmpireFile(rules, write("old.Emp", empire), kGameId, nullptr);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_TRUE(loaded.value().setup.race);
    EXPECT_EQ(loaded.value().setup.race->characteristics[0], empire.empire.characteristics[0]);
    EXPECT_EQ(loaded.value().setup.preset, "Thessari");
}

TEST_F(ClassicEmpireFiles, APasswordNeedsTheGameItIsSetFor) {
    classicfile::ClassicEmpire empire = exported(thessari(0));
    empire.empire.password = "Secret";
    fs::path const path = write("guarded.emp", empire);
    std::vector<std::uint16_t> levels = {9};
    // A game id of 0 counts as no id, and a password cannot be turned into its stored form without
    // one.
    EmpireFileLoad loaded = openEmpireFile(rules, path, 0, &levels);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "guarded.emp: the game has no id for the empire's password");
    // A refused file also empties the caller's list, so the 9 cannot be mistaken for an imported
    // level.
    EXPECT_TRUE(levels.empty());

    loaded = openEmpireFile(rules, path, kGameId, &levels);
    ASSERT_TRUE(loaded) << loaded.error();
    // The record holds "Secret", but the lower-case form is what matches, for this game id. That
    // change is why the warning below is expected.
    EXPECT_TRUE(net::passwordMatches(loaded.value().setup.password, "secret", kGameId));
    std::vector<std::string> const& warnings = loaded.value().warnings;
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "The empire has a password: type it in lower case in Vastrel."),
              warnings.end());
}

TEST_F(ClassicEmpireFiles, OnlyTheNameMakesAFileClassic) {
    classicfile::ClassicEmpire const empire = exported(thessari(0));
    // A classic file under another name is read as TOML, and refused.
    EmpireFileLoad loaded = openEmpireFile(rules, write(".emp", empire), kGameId, nullptr);
    ASSERT_FALSE(loaded);
    // Only the start is compared; the details that follow are left open.
    EXPECT_TRUE(loaded.error().starts_with("Not a valid empire file")) << loaded.error();
    loaded = openEmpireFile(rules, write("empire.emp.toml", empire), kGameId, nullptr);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().starts_with("Not a valid empire file")) << loaded.error();
    // And an empire file of the engine's own named .emp goes to the import.
    fs::path const own = folder.write("own.emp", "format = 4\nname = \"Veln\"\n[race]\n");
    loaded = openEmpireFile(rules, own, kGameId, nullptr);
    ASSERT_FALSE(loaded);
    // Errors of the import begin with the file's name, which shows that the extension sent this
    // TOML text there.
    EXPECT_TRUE(loaded.error().starts_with("own.emp: ")) << loaded.error();
}

TEST(EmpireCopies, TheFileGetsAHumanEmpireWithoutPasswordAndDesignsOnlyWhenAsked) {
    game::EmpireSetup setup;
    setup.name = "Veln";
    setup.kind = game::kEmpireNeutral;
    setup.computerPlayer = {game::ComputerPlayerKind::Script, "minds", "deep", 3};
    setup.password = "typed in the form";
    setup.email = "ora@example.org";
    setup.designs.resize(2);
    setup.settings = game::EmpireSettings{};

    // Starting from a copy of the input means that the fields not changed below, such as the email
    // and the settings, must come through untouched.
    game::EmpireSetup expected = setup;
    expected.kind = game::kEmpireHuman;
    expected.computerPlayer = {};
    expected.password.clear();
    EXPECT_EQ(empireForFile(setup, true), expected);
    // The first comparison keeps both designs; from here on the expected copy has none, as the
    // flag is false.
    expected.designs.clear();
    EXPECT_EQ(empireForFile(setup, false), expected);
}

TEST(EmpireCopies, TheEmpireOfARunningGame) {
    game::GameState state;
    game::Design design;
    design.name = "Picket";
    design.hull = 1;
    design.obsolete = 1;
    design.retrofitted = 1;
    design.ever_built = 1;
    design.built = 4;
    design.created_turn = 9;
    design.entries = {{0, 0}};
    std::vector<game::Design> designs(3, design);
    designs[2].name = "Other";
    state.designs = designs;
    // The empire under test has index 1, so code that always took the first empire would return an
    // unnamed one.
    state.empires.resize(2);
    game::Empire& empire = state.empires[1];
    empire.name = "Veln";
    empire.empire_type = "Dominion";
    empire.leader_title = "Queen";
    empire.leader_name = "Ora";
    empire.race.name = "Veln";
    empire.race.style = "Thessari";
    empire.race.traits = {2};
    empire.kind = game::kEmpireComputer;
    empire.password_check = "pk2:verifier";
    empire.email = "ora@example.org";
    empire.minister_style = "Bold";
    empire.use_race_style = 1;
    empire.experience = 700;
    empire.strategies = std::vector<game::Strategy>{{"Hold", {{"Range", "Close"}}}};
    empire.design_types = std::vector<std::string>{"Warship"};
    empire.colony_types = std::vector<std::string>{"Rock"};
    empire.repair_priorities = std::vector<std::string>{"Ships First"};
    empire.minister_areas = 5;
    empire.interface_settings.log_position = 40;
    empire.interface_settings.confirm_scrap = 0;
    // These are indices into the three designs of the state. 2 is "Other" and 0 is "Picket"; -1
    // and 3 point at no design and are skipped, so two designs remain, in this order.
    empire.designs = {2, -1, 3, 0};

    game::EmpireSetup const without = empireSetupFromGame(state, 1, false);
    // Fields not set here must come out at their defaults. The kind is one of them: the empire's
    // kEmpireComputer is not carried over.
    game::EmpireSetup expected;
    expected.name = "Veln";
    expected.empireType = "Dominion";
    expected.leaderTitle = "Queen";
    expected.leaderName = "Ora";
    expected.preset = "Thessari";
    expected.race = empire.race;
    // The verifier is passed on as it stands; dropping the password is the work of empireForFile.
    expected.password = "pk2:verifier";
    expected.email = "ora@example.org";
    expected.ministerStyle = "Bold";
    expected.useRaceMinisterStyle = true;
    expected.experience = 700;
    expected.strategies = {{"Hold", {{"Range", "Close"}}}};
    expected.designTypes = {"Warship"};
    expected.colonyTypes = {"Rock"};
    expected.repairPriorities = {"Ships First"};
    expected.settings = game::EmpireSettings{};
    expected.settings->ministerSwitches = 5;
    expected.settings->interfaceSettings.confirm_scrap = 0;  // the log's position stays out
    EXPECT_EQ(without, expected);

    game::EmpireSetup const with = empireSetupFromGame(state, 1, true);
    game::Design copy = design;
    // Only the three flags are reset. The copies keep built at 4 and created_turn at 9.
    copy.obsolete = copy.retrofitted = copy.ever_built = 0;
    game::Design other = copy;
    other.name = "Other";
    // The order follows the empire's own list, not that of the state, so "Other" comes first.
    expected.designs = {other, copy};
    EXPECT_EQ(with, expected);
}

TEST(AppendNotes, EachNoteAfterASpaceEndingInAFullStop) {
    struct Case {
        std::vector<std::string> notes;
        std::string text;
    };
    // An empty note adds nothing, not even a space, so {"", "a", "", "b."} gives two sentences.
    // Only a full stop counts as an ending: "?" still gets one. Repeated notes are all kept.
    for (Case const& c : std::vector<Case>{
             {{}, "Saved."},
             {{"2 designs left out"}, "Saved. 2 designs left out."},
             {{"Kept as it was."}, "Saved. Kept as it was."},
             {{"", "a", "", "b."}, "Saved. a. b."},
             {{"a", "a"}, "Saved. a. a."},
             {{"?"}, "Saved. ?."},
         }) {
        EXPECT_EQ(appendNotes("Saved.", c.notes), c.text);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
