// The weapon and component export: the fixed-width rows, the four tables of
// small data sets of our own, and their writing into a folder, which
// replaces each file whole or leaves it as it was.

#include "../ships/design_fixture.h"
#include "client/classic/session/history_files.h"
#include "client/classic/windows/parts/export_tables.h"
#include "client/classic/windows/parts/export_writing.h"
#include "client/sample_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::hull;
using testing::part;
using testing::rulesOf;

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// The text's lines, each without its line feed.
std::vector<std::string> linesOf(std::string const& text) {
    // The start moves past each line feed found, so a text that ends in one gives no empty last
    // line: "a\nb\n" yields two lines, not three. The row counts in the tests below rely on this.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Forty columns for the name, twenty ranges of four columns, then five figures of six columns and
// the damage type. "Reload" fills its six columns, which is why it touches the 20 before it.
std::string const kWeaponsHead = "Name" + spaces(36) +
                                 "   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20"
                                 "Reload  Tons   Min   Org   Rad Damage Type";

// A weapon whose figures can be told apart in a row: reload 1, family 12, minerals 30 and organics
// -2. The negative cost shows that the sign takes up one of the cell's columns. The vehicle type
// holds a backslash, which the family table must give back unchanged.
game::Component gun(std::string name, std::vector<std::int32_t> damage, std::string damageType = "Normal") {
    game::Component made = testing::weapon(std::move(name), 1, game::WeaponType::DirectFire);
    made.weapon.damageAtRange = std::move(damage);
    made.weapon.damageType = std::move(damageType);
    made.weapon.reloadRate = 1;
    made.weapon.family = 12;
    made.costMinerals = 30;
    made.costOrganics = -2;
    made.vehicleTypeText = "Ship\\Base";
    return made;
}

TEST(ExportRows, CellsArePaddedCopiedWholeAndTrimmed) {
    // The widths are 6, 4 and 6, and the flag sets a cell to the right. The blank at the front of
    // " Tail" belongs to the column's own text, so it keeps that column apart from a number ending
    // right before it.
    std::vector<ExportColumn> const columns{{"Name", 6, false}, {"N", 4, true}, {" Tail", 6, false}};
    struct Case {
        std::vector<std::string> cells;
        char const* trailing;
        char const* line;
    };
    // In the first case "ab" is filled to 6 columns and "7" is set right in 4, which puts seven
    // blanks between them; the blanks after "x" are trimmed. Tabs and line ends inside a cell
    // become blanks, so one item can't break its row in two. The trailing text keeps its inner tab
    // and loses just the blanks at its end.
    std::vector<Case> const cases{
        {{"ab", "7", " x"}, "", "ab       7 x\n"},
        {{"abcdefgh", "12345", " x"}, "", "abcdefgh12345 x\n"},  // long cells push, nothing cut
        {{"a\tb\nc\rd"}, "", "a b c d\n"},                     // missing cells are empty
        {{"ab", "1", " y"}, " t\tu  ", "ab       1 y     t\tu\n"},
        {{}, "", "\n"},
    };
    for (Case const& each : cases) EXPECT_EQ(formatExportRow(columns, each.cells, each.trailing), each.line);
    // The dashes run as long as the finished head with its trailing text: 6 + 4 + 6 + 5 = 21.
    EXPECT_EQ(formatExportHeader(columns, " More"), "Name     N Tail  More\n---------------------\n");
}

TEST(ExportTables, NoWeaponsStillGivesFourTablesWithTheirHeads) {
    auto const rules = rulesOf({hull("Frigate", game::VehicleType::Ship, 100)}, {});
    std::array<ExportTable, 4> const tables = buildExportTables(*rules);
    std::vector<std::string> names;
    for (ExportTable const& table : tables) names.push_back(table.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"Weapons.txt", "Comps.txt", "WeaponFamilies.txt", "CompFamilies.txt"}));
    // Without weapons the table is its head and a line of dashes of the same length, so a reader
    // of the file still finds the columns.
    EXPECT_EQ(tables[0].text, kWeaponsHead + "\n" + std::string(kWeaponsHead.size(), '-') + "\n");
    std::string const families = "Name" + spaces(36) + "  Weapon Family Vehicle Type";
    EXPECT_EQ(tables[2].text, families + "\n" + std::string(families.size(), '-') + "\n");
    std::string const comps = "Name" + spaces(36) + "  TonsStruct     Min     Org     RadFamily Level Group Abilities";
    EXPECT_EQ(tables[1].text, comps + "\n" + std::string(comps.size(), '-') + "\n");
}

TEST(ExportTables, RowsOfWeaponsAndComponents) {
    // Twenty ranges, all zero but the first two. The 10000 is five digits in a column of four and
    // shows that a figure is never cut.
    std::vector<std::int32_t> damage(20, 0);
    damage[0] = 5;
    damage[1] = 10000;
    // Five characters longer than the name column, so what follows in the row moves right by five.
    std::string const longName(45, 'L');
    game::Component plate = part("Plate\tArmor", 4);
    plate.structure = 20;
    plate.romanNumeral = 3;
    plate.customGroup = 2;
    plate.vehicleTypeText = "Ship";
    // The tab in the ability's name must survive in the export, while the tab in the component's
    // name must turn into a blank: abilities are the row's trailing text and the name is a cell.
    plate.abilities = {game::testing::ability("Armor\tPlating", "1"), game::testing::ability("Shield Generation", "2")};
    auto const rules = rulesOf({hull("Frigate", game::VehicleType::Ship, 100)},
                               {gun(longName, damage, "Normal\nHeat"), plate});
    std::array<ExportTable, 4> const tables = buildExportTables(*rules);

    std::vector<std::string> const weapons = linesOf(tables[0].text);
    // Head, dashes and one gun: the plate is no weapon and gets no row here. The component table
    // below has four lines, since it lists the gun as well.
    ASSERT_EQ(weapons.size(), 3U);
    // Range 1 gives "   5" and range 2 gives "10000", which run together. The loop adds the zeros
    // of ranges 3 to 20.
    std::string expected = longName + "   510000";
    for (int range = 3; range <= 20; ++range) expected += "   0";
    expected += "     1    10    30    -2     0 Normal Heat";
    EXPECT_EQ(weapons[2], expected);

    std::vector<std::string> const comps = linesOf(tables[1].text);
    ASSERT_EQ(comps.size(), 4U);
    EXPECT_EQ(comps[3], "Plate Armor" + spaces(29) + "    10    20       0       0       0     4     3     2 Armor\tPlating, Shield Generation");
    EXPECT_EQ(comps[2].substr(0, 45), longName);
    EXPECT_EQ(comps[2].back(), '0');  // no abilities: nothing after the group

    EXPECT_EQ(linesOf(tables[2].text).at(2), longName + "             12 Ship\\Base");
    EXPECT_EQ(linesOf(tables[3].text).at(3), "Plate Armor" + spaces(29) + "              4 Ship");
    // Building twice from the same rules must give equal tables, or a repeated export would change
    // the files.
    EXPECT_EQ(tables, buildExportTables(*rules));
}

TEST(ExportSwitch, OnlyTheDataSetsOwnTrueAllowsIt) {
    ruleset::Settings settings;
    // A data set that doesn't name the setting counts as a refusal.
    EXPECT_FALSE(weaponExportAllowed(settings));
    settings.set("Allow Export of Weapon And Component Data", "False");
    EXPECT_FALSE(weaponExportAllowed(settings));
    settings.set("Allow Export of Weapon And Component Data", "True");
    EXPECT_TRUE(weaponExportAllowed(settings));
}

// The members are made in the order they are declared, so the rules must stay above the tables
// that are built from them.
class ExportWriting : public ::testing::Test {
protected:
    std::shared_ptr<game::Rules const> rules =
        rulesOf({hull("Frigate", game::VehicleType::Ship, 100)}, {gun("Laser", std::vector<std::int32_t>(20, 3)), part("Plate", 4)});
    std::array<ExportTable, 4> tables = buildExportTables(*rules);
    test::TempFolder temp;
};

TEST_F(ExportWriting, EveryFileIsWrittenAndASecondExportGivesTheSameBytes) {
    // Neither "saves" nor "new" exists yet, so the writer has to make both levels.
    fs::path const folder = temp.path() / "saves" / "new";
    std::vector<ExportResult> const first = writeExportTables(folder, "", tables);
    ASSERT_EQ(first.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(first[i].written) << first[i].error;
        EXPECT_EQ(first[i].path, folder / tables[i].fileName);
        EXPECT_EQ(test::readFile(first[i].path), tables[i].text);
    }
    EXPECT_EQ(writeExportTables(folder, "", tables), first);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(test::readFile(first[i].path), tables[i].text);
    // The writer's temporary file must be gone once the export is done.
    EXPECT_FALSE(fs::exists(folder / "Weapons.txt.tmp"));

    // The prefix is set right before the file name with nothing added between, so the blank in
    // "Mine " ends up in "Mine Comps.txt". A prefix of one blank alone is refused, as a later test
    // shows.
    std::vector<ExportResult> const prefixed = writeExportTables(folder, "Mine ", tables);
    EXPECT_TRUE(prefixed[1].written);
    EXPECT_EQ(prefixed[1].path, folder / "Mine Comps.txt");
}

TEST_F(ExportWriting, AFolderThatCannotBeMadeFailsEveryFileWithItsText) {
    // A plain file stands where a folder is needed, so no folder can be made below it. The failure
    // must come back as four results naming their paths, not as an exception.
    fs::path const blocker = temp.write("saves", "a file, not a folder");
    std::vector<ExportResult> results;
    EXPECT_NO_THROW(results = writeExportTables(blocker / "export", "", tables));
    ASSERT_EQ(results.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(results[i].written);
        EXPECT_EQ(results[i].path, blocker / "export" / tables[i].fileName);
        EXPECT_NE(results[i].error.find(tables[i].fileName), std::string::npos) << results[i].error;
    }
    EXPECT_EQ(test::readFile(blocker), "a file, not a folder");
}

TEST_F(ExportWriting, AnOlderExportStaysWholeWhenTheFilesCannotBeReplaced) {
    fs::path const folder = temp.path();
    for (ExportTable const& table : tables) {
        test::writeFile(folder / table.fileName, "older " + table.fileName);
        // A folder where the temporary file goes: nothing can be written
        // there, even by the superuser.
        temp.write(table.fileName + ".tmp/keep", "x");
    }
    // Done after the older text was written, since the file can't be written to afterwards. It
    // gives Comps.txt, result 1, a reason of its own to fail, and its error must say so.
    fs::permissions(folder / "Comps.txt", fs::perms::owner_read);  // protected by its owner
    std::vector<ExportResult> results;
    EXPECT_NO_THROW(results = writeExportTables(folder, "", tables));
    ASSERT_EQ(results.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(results[i].written) << tables[i].fileName;
        EXPECT_FALSE(results[i].error.empty());
        EXPECT_EQ(test::readFile(folder / tables[i].fileName), "older " + tables[i].fileName);
    }
    EXPECT_NE(results[1].error.find("protected"), std::string::npos) << results[1].error;
}

TEST_F(ExportWriting, APrefixNeverLeadsOutOfTheFolder) {
    fs::path const folder = temp.path() / "saves";
    // Parent folders, a subfolder, an absolute path, a drive letter, a lone blank and a line feed.
    // Both kinds of slash are refused, whatever the system the test runs on.
    for (char const* prefix : {"../", "..\\", "sub/", "/tmp/", "a:", " ", "x\ny"}) {
        std::vector<ExportResult> const results = writeExportTables(folder, prefix, tables);
        ASSERT_EQ(results.size(), 4U);
        for (ExportResult const& result : results) {
            EXPECT_FALSE(result.written) << prefix;
            EXPECT_NE(result.error.find("is not a file name"), std::string::npos) << result.error;
        }
    }
    // This is where "../" would have put the first file.
    EXPECT_FALSE(fs::exists(temp.path() / "Weapons.txt"));
    EXPECT_FALSE(fs::exists(folder / "sub"));
    // is_empty throws for a path that does not exist, so this also expects the folder itself to
    // have been made although its files were refused.
    EXPECT_TRUE(fs::is_empty(folder));
}

// The Export button's files go into the saved-games folder of the user
// folder, here the one the sample sessions give this program.
TEST(WeaponDataExport, WritesTheSampleDataSetIntoTheSavedGamesFolder) {
    (void)testing::sessionSettings();
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    // No folder and no prefix are passed: the function finds the saved-games folder itself and
    // uses the plain file names.
    std::vector<ExportResult> const results = exportWeaponData(*rules);
    std::array<ExportTable, 4> const tables = buildExportTables(*rules);
    ASSERT_EQ(results.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(results[i].written) << results[i].error;
        EXPECT_EQ(results[i].path, savedGamesFolder() / tables[i].fileName);
        EXPECT_EQ(test::readFile(results[i].path), tables[i].text);
    }
    // Head and dashes are two lines, so more than two means at least one weapon row.
    EXPECT_GT(linesOf(tables[0].text).size(), 2U) << "the sample data set has weapons";
}

}  // namespace
}  // namespace vastrel::client::classic
