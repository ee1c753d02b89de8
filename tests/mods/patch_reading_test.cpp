/*
 * Reads small TOML patch texts and checks both results: the edits collected in DataPatches and the
 * list of problems. A problem does not end the reading, so what is still usable is kept, and tests
 * look at the two together. readText runs readPatchText and then readPatches for one source; some
 * tests call the steps apart, to add a second document to the same patches or to read a value that
 * was not TOML. Line numbers are part of the expected results, so line breaks in the test texts
 * must not be moved. Only the last test opens data files, to take real record names from them.
 */
#include "mods/patch_reading.h"

#include "datafile/data_file.h"
#include "mods/patch_value_toml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using Problems = std::vector<std::string>;

// The last member says whether the patch was generated; here it is false, so places are given with
// a line number.
PatchSource const kSource{"demo", "data/patch.toml", false};

struct Read {
    DataPatches patches;
    Problems problems;
};

// Both steps append to the same problem list, so messages from parsing come before those about
// entries. If the text does not parse, the test is marked failed and the patches stay empty.
Read readText(std::string const& text) {
    Read read;
    std::optional<PatchValue> const document = readPatchText(text, kSource, read.problems);
    EXPECT_TRUE(document.has_value()) << (read.problems.empty() ? "" : read.problems.front());
    if (document) readPatches(*document, kSource, read.patches, read.problems);
    return read;
}

// Repeats the id and path of kSource, so the two have to be changed together.
std::string at(int line, std::string const& message) {
    return "mod demo, data/patch.toml:" + std::to_string(line) + ": " + message;
}

// The reference points into `read`, which must outlive it, so a temporary is not to be passed. A
// missing index or an edit that is a NameListEdit throws, which fails the test instead of reading
// something wrong.
PatchEntry const& entryOf(Read const& read, std::size_t index = 0) {
    return std::get<PatchEntry>(read.patches.edits.at(index));
}

TEST(PatchEntries, ChecksKeysAndEntries) {
    // `problems` is the complete list in the order reported, and `edits` counts the entries kept.
    // One edit beside a problem means that the bad key was dropped and the rest of the entry used,
    // as with 'set' in a remove.
    struct Case {
        char const* what;
        std::string text;
        Problems problems;
        std::size_t edits;
    };
    std::string const needsName = "components.change needs the record's name (or match = {...} or index = N)";
    // The cases fix both ends of the range: 0 and 1000000 are refused, 1 less than the latter,
    // 999999, is accepted.
    std::string const index = "'index' should be a record's position, a whole number from 1";
    Case const cases[] = {
        {"a change of nothing",
         "[[components.change]]\nname = 'Laser'\n",
         {at(1, "components.change changes nothing (give set, add or remove)")},
         0},
        {"set in a remove",
         "[[components.remove]]\nname = 'Laser'\nset = { A = 1 }\n",
         {at(3, "'set' has no meaning in components.remove")},
         1},
        {"index 0", "[[components.change]]\nindex = 0\nset = { A = 1 }\n", {at(2, index), at(1, needsName)}, 0},
        {"index 1000000",
         "[[components.change]]\nindex = 1000000\nset = { A = 1 }\n",
         {at(2, index), at(1, needsName)},
         0},
        {"index 999999", "[[components.change]]\nindex = 999999\nset = { A = 1 }\n", {}, 1},
        {"a name that is no text",
         "[[components.add]]\nname = 5\n",
         {at(2, "'name' should be text, not a whole number"),
          at(1, "components.add needs a name (the new record's 'Name')")},
         0},
        {"a list as a field value",
         "[[components.change]]\nname = 'L'\nset = { A = [1] }\n",
         {at(3, "'A' should be text, a whole number or true/false, not a list"),
          at(1, "components.change changes nothing (give set, add or remove)")},
         0},
        {"an unknown list",
         "[[components.change]]\nname = 'L'\nadd = { Abilities = [] }\nset = { A = 1 }\n",
         {at(3, "components has no list 'Abilities' (its lists: requirements, abilities)")},
         1},
        {"a table without lists",
         "[[planet_sizes.change]]\nname = 'P'\nremove = { x = [] }\nset = { A = 1 }\n",
         {at(3, "planet_sizes has no lists to add to or remove from (set its fields with set)")},
         1},
        {"files in a data-set table",
         "[[components.change]]\nname = 'L'\nfiles = ['default']\nset = { A = 1 }\n",
         {at(3, "'files' has no meaning in components.change")},
         1},
        {"after and before",
         "[[components.add]]\nname = 'N'\nafter = 'A'\nbefore = 'B'\n",
         {at(1, "give 'after' or 'before', not both")},
         0},
        {"a key in other case",
         "[[components.change]]\nName = 'L'\nset = { A = 1 }\n",
         {at(2, "unknown key 'Name' in components.change"), at(1, needsName)},
         0},
        {"a remove of the one record",
         "[[settings.remove]]\nmatch = { A = 1 }\n",
         {at(1, "settings holds one record: it cannot be removed")},
         0},
        {"a name in a table without names",
         "[[sector_types.change]]\nname = 'X'\nset = { A = 1 }\n",
         {at(1, "sector_types's records have no name: choose with match = {...} or index = N")},
         0},
        {"no selector where there are no names",
         "[[sector_types.remove]]\nall = true\n",
         {at(1, "sector_types.remove needs match = {...} or index = N (sector_types's records have no name)")},
         0},
        {"an add to the one record",
         "[[settings.add]]\nset = { A = 1 }\n",
         {at(1, "settings holds one record: change it instead")},
         0},
        {"a new name where there are none",
         "[[sector_types.add]]\nname = 'X'\n",
         {at(1, "sector_types's records have no name: give the new one's fields with set")},
         0},
        {"a copy by name where there are none",
         "[[sector_types.add]]\ncopy_from = 'X'\n",
         {at(1, "sector_types's records have no name: copy_from takes a position")},
         0},
        {"placing where there are no names",
         "[[sector_types.add]]\ncopy_from = 2\nafter = 'X'\n",
         {at(1, "sector_types's records have no name to place it after")},
         0},
        {"bad flags and copies",
         "[[components.add]]\nname = 'N'\ncopy_from = 0\nafter = 3\n[[components.remove]]\nname = 'M'\ncascade = 1\n"
         "all = 'yes'\n",
         {at(3, "'copy_from' should be the name of a record (or its position, a whole number from 1)"),
          at(4, "'after' should be text, not a whole number"), at(7, "'cascade' should be true or false"),
          at(8, "'all' should be true or false")},
         2},
    };
    for (Case const& c : cases) {
        Read const read = readText(c.text);
        // All cases run in one loop, so the label is what tells which of them failed.
        EXPECT_EQ(read.problems, c.problems) << c.what;
        EXPECT_EQ(read.patches.edits.size(), c.edits) << c.what;
    }
}

TEST(PatchEntries, TurnsValuesIntoDataFileTexts) {
    // The entry names every kind of selector at once: name, match, index and all. Reading does not
    // choose between them, and each is expected in the result.
    Read const read = readText(
        "[[components.change]]\nname = 'L'\nset = { A = 20, B = true, C = -3, D = 'x y' }\nmatch = { Z = false }\n"
        "index = 999999\nall = true\n");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    PatchEntry const& entry = entryOf(read);
    // Values become the texts a data file holds: true turns into "True" and -3 into "-3". The last
    // number is the line, 3 for all four as they share the set line.
    EXPECT_EQ(entry.set, (std::vector<FieldValue>{{"A", "20", 3}, {"B", "True", 3}, {"C", "-3", 3}, {"D", "x y", 3}}));
    EXPECT_EQ(entry.selector, (RecordSelector{"L", {{"Z", "False", 4}}, 999999, true}));
    EXPECT_EQ(entry.where, "mod demo, data/patch.toml:1");
    // The place is the line of the entry's header, not that of a key inside it.
    EXPECT_EQ(entry.line, 1);
    EXPECT_EQ(entry.table, findPatchTable("components"));

    Read const add = readText(
        "[[components.add]]\nname = 'New'\ncopy_from = 'Old'\nbefore = 'Old'\n[[components.add]]\n"
        "name = 'Two'\ncopy_from = 7\nafter = 'New'\n[[components.remove]]\nname = 'Old'\n"
        "cascade = true\n");
    ASSERT_TRUE(add.problems.empty()) << add.problems.front();
    EXPECT_EQ(entryOf(add, 0).newName, "New");
    // Text in copy_from becomes a name and a number becomes a position, as with 7 below. Position
    // 0 means that none was given, since valid ones start at 1.
    EXPECT_EQ(entryOf(add, 0).copyFrom, (RecordSelector{"Old", {}, 0, false}));
    EXPECT_EQ(entryOf(add, 0).before, "Old");
    EXPECT_EQ(entryOf(add, 1).copyFrom, (RecordSelector{std::nullopt, {}, 7, false}));
    EXPECT_EQ(entryOf(add, 1).after, "New");
    EXPECT_TRUE(entryOf(add, 2).cascade);
    EXPECT_EQ(entryOf(add, 2).selector.name, "Old");
}

TEST(PatchEntries, ReadsListEntriesToAddAndRemove) {
    Read const read = readText(R"([[components.change]]
name = 'L'
remove = { abilities = [100000, 99999, 'Armor', { 'ability  VAL 1' = 5 }, { Nothing = 1 }, true], requirements = [] }

[[components.change.add.abilities]]
'ABILITY  type' = 'Shield'
'Ability Val 1' = 5

[[components.change.add.abilities]]
'Ability Descr' = 'no type'
)");
    std::string const removeMessage =
        "an entry to remove from abilities is its 'Ability Type' (text), its position (a "
        "number from 1) or a table of its fields";
    std::string const notField =
        "'Nothing' is not a field of an entry of abilities ('Ability Type', 'Ability Descr', "
        "'Ability Val 1', 'Ability Val 2')";
    // Three of the six removals fail, reported in list order: 100000 is out of range, 'Nothing' is
    // no field, and true is no kind of reference. The other three are kept.
    EXPECT_EQ(read.problems, (Problems{at(3, removeMessage), at(3, notField), at(3, removeMessage),
                                       at(9, "an entry of abilities needs 'Ability Type'")}));
    PatchEntry const& entry = entryOf(read);
    ASSERT_EQ(entry.listRemoves.size(), 2U);
    EXPECT_EQ(entry.listRemoves[0].list->name, "abilities");
    // Field names match whatever their case and number of spaces: 'ability  VAL 1' finds "Ability
    // {} Val 1". Text alone stands for the entry's type. An item holds either fields or a
    // position, and position 0 means it was chosen by fields.
    EXPECT_EQ(entry.listRemoves[0].items,
              (std::vector<ListEntryRef>{
                  {{}, 99999, 3}, {{{"Ability {} Type", "Armor", 3}}, 0, 3}, {{{"Ability {} Val 1", "5", 3}}, 0, 3}}));
    EXPECT_TRUE(entry.listRemoves[1].items.empty()) << "an empty list to remove from is kept";
    // Both [[...add.abilities]] blocks belong to one list and so to one ListAdd; the second block
    // has no type and is left out of it.
    ASSERT_EQ(entry.listAdds.size(), 1U);
    EXPECT_EQ(entry.listAdds[0].entries,
              (std::vector<std::vector<FieldValue>>{{{"Ability {} Type", "Shield", 6}, {"Ability {} Val 1", "5", 7}}}));

    // The stellar abilities name their entries by the second field.
    Read const stellar =
        readText("[[stellar_ability_types.change]]\nname = 'S'\nadd = { abilities = [{ 'Ability Type' = 'X' }] }\n");
    EXPECT_TRUE(stellar.problems.empty()) << stellar.problems.front();
    // The only entry lacks its type, so nothing is left to add, and the change then has nothing to
    // do. That is why a second message follows, at the header.
    Read const empty =
        readText("[[components.change]]\nname = 'L'\nadd = { abilities = [{ 'Ability Descr' = 'd' }] }\n");
    EXPECT_EQ(empty.problems, (Problems{at(3, "an entry of abilities needs 'Ability Type'"),
                                        at(1, "components.change changes nothing (give set, add or remove)")}))
        << "an add list left empty adds no ListAdd";
}

TEST(PatchEntries, ReadsTheFilesOfComputerPlayerTables) {
    struct Case {
        char const* files;
        Problems problems;
        std::vector<std::string> kept;
    };
    // This message is for a value that is not text; text in a wrong form gets the other one, which
    // quotes it.
    std::string const badText = "'files' names files as \"default\", \"race:<folder>\" or \"style:<folder>\"";
    // `files` is put into the TOML text as it stands, so it carries its own quotes and brackets.
    // 'race:' fails for want of a folder, 'Default' for its capital. 'all' leaves the list empty,
    // meaning no name is kept. In the last case only 3 and 'style:' are dropped, and the rest keep
    // their order.
    Case const cases[] = {
        {"'race:'",
         {at(2, "files = 'race:': write \"default\", \"race:<folder>\", \"style:<folder>\" or \"all\"")},
         {}},
        {"['all']", {}, {}},
        {"'Default'",
         {at(2, "files = 'Default': write \"default\", \"race:<folder>\", \"style:<folder>\" or \"all\"")},
         {}},
        {"5", {at(2, badText)}, {}},
        {"['default', 'race:Foo', 'style:Bold', 3, 'style:']",
         {at(2, badText),
          at(2, "files = 'style:': write \"default\", \"race:<folder>\", \"style:<folder>\" or \"all\"")},
         {"default", "race:Foo", "style:Bold"}},
    };
    for (Case const& c : cases) {
        // The set gives every entry something to change, so it is not refused for being empty and
        // the result depends on files alone.
        Read const read =
            readText(std::string("[[ai.general.change]]\nfiles = ") + c.files + "\nset = { Culture = 'X' }\n");
        EXPECT_EQ(read.problems, c.problems) << c.files;
        // Stops the test before entryOf, which would throw on an empty list. The entry is expected
        // even where its files value was refused.
        ASSERT_EQ(read.patches.edits.size(), 1U) << c.files;
        EXPECT_EQ(entryOf(read).files, c.kept) << c.files;
        EXPECT_EQ(entryOf(read).table, findPatchTable("ai.general"));
    }
}

TEST(PatchDocuments, DispatchesTablesByName) {
    // Names come from patchTableNames, so this text follows the table list. "abilities" is put in
    // front by hand, as it declares abilities and does not edit a data table.
    std::string const tables = "(the tables: abilities, " + patchTableNames() + ")";
    EXPECT_EQ(readText("[Components]\nx = 1\n").problems, (Problems{at(1, "unknown table 'Components' " + tables)}));
    // In quotes the dot is part of one key, so this is a top-level table called "ai.anger" and not
    // anger inside ai, which is the form accepted below.
    EXPECT_EQ(readText("[\"ai.anger\"]\nx = 1\n").problems, (Problems{at(1, "unknown table 'ai.anger' " + tables)}));
    Read const nested = readText("[[ai.anger.change]]\nset = { A = 1 }\n");
    EXPECT_TRUE(nested.problems.empty()) << nested.problems.front();
    EXPECT_EQ(entryOf(nested).table, findPatchTable("ai.anger"));
    // The names below ai are looked up among the AI tables alone, so components is unknown there
    // though it is a table at the top level.
    EXPECT_EQ(readText("[ai.components]\nx = 1\n").problems,
              (Problems{at(1,
                           "unknown AI table 'ai.components' (the AI tables: anger, politics, settings, general, "
                           "fleets, research, design_creation, construction_facilities, construction_vehicles, "
                           "construction_units, planet_types, speech, strategies)")}));
    EXPECT_EQ(readText("ai = 3\n").problems, (Problems{at(1, "[ai] should be a table, not a whole number")}));
    EXPECT_EQ(readText("[components]\nchange = 'x'\n").problems,
              (Problems{at(2, "components.change should be tables, such as [[components.change]]")}));
    // The operation's name is checked even when its list is empty.
    EXPECT_EQ(readText("[components]\nmodify = []\n").problems,
              (Problems{at(2, "unknown operation 'components.modify' (add, change, remove)")}));
    EXPECT_EQ(readText("components = 1\n").problems,
              (Problems{at(1, "[components] should be a table, not a whole number")}));

    Problems problems;
    DataPatches patches;
    // Built by hand because a parsed TOML document is always a table at its root, so readPatchText
    // could not give a bare number. The closing 2 is the line the message reports.
    readPatches(PatchValue{PatchValueKind::Integer, false, 3, {}, {}, {}, 2}, kSource, patches, problems);
    EXPECT_EQ(problems, (Problems{at(2, "a patch is a table of tables (such as [[components.change]])")}));
}

TEST(PatchDocuments, ReadsDeclarationsAndNameLists) {
    Read const read = readText(R"([[abilities.declare]]
name = 'Shield Boost'

[[abilities.declare]]
name = 'Max Boost'
combine = 'Max'

[[abilities.declare]]
name = ''
combine = 'min'

[[abilities.declare]]
name = 'Lowest'
combine = 'min'
colour = 1

[[abilities.remove]]
name = 'x'
)");
    EXPECT_EQ(read.problems, (Problems{at(6, "combine = 'Max': write \"sum\", \"max\" or \"min\""),
                                       at(8, "abilities.declare needs a name"),
                                       at(15, "unknown key 'colour' in abilities.declare (name, combine)"),
                                       at(17, "unknown operation 'abilities.remove' (abilities.declare)")}));
    // The second value is the way of combining: 0 when none is given, and also when 'Max' is
    // refused for its capital, so that declaration survives with the default. 'min' gives 2. The
    // empty name drops its declaration, while the unknown 'colour' costs only itself.
    EXPECT_EQ(read.patches.abilities,
              (std::vector<AbilityDeclaration>{{"Shield Boost", 0, "demo", "mod demo, data/patch.toml:1"},
                                               {"Max Boost", 0, "demo", "mod demo, data/patch.toml:4"},
                                               {"Lowest", 2, "demo", "mod demo, data/patch.toml:12"}}));

    Read const names =
        readText("[empire_names]\nremove = ['Gamma']\nadd = ['Alpha', 5]\n[emperor_names]\ninsert = ['x']\n");
    // The number 5 is dropped from the list but 'Alpha' beside it stays. 'insert' is refused,
    // though its table still yields an edit.
    EXPECT_EQ(names.problems,
              (Problems{at(3, "a name should be text, not a whole number"),
                        at(5, "unknown key 'insert' in [emperor_names] (add, remove: lists of names)")}));
    ASSERT_EQ(names.patches.edits.size(), 2U);
    NameListEdit const& empire = std::get<NameListEdit>(names.patches.edits[0]);
    EXPECT_EQ(empire.table, findPatchTable("empire_names"));
    EXPECT_EQ(empire.add, (std::vector<ListedName>{{"Alpha", 3}}));
    EXPECT_EQ(empire.remove, (std::vector<ListedName>{{"Gamma", 2}}));
    EXPECT_EQ(empire.line, 1);
    NameListEdit const& emperor = std::get<NameListEdit>(names.patches.edits[1]);
    EXPECT_TRUE(emperor.add.empty() && emperor.remove.empty()) << "kept with empty lists";
}

TEST(PatchDocuments, PutsEditsInLineOrderWithinOneDocument) {
    std::string text(9, '\n');
    text += "[[components.change]]\nname = 'A'\nset = { X = 1 }\n";  // line 10
    text += std::string(17, '\n');
    text += "[[facilities.add]]\nname = 'F'\n";  // line 30
    text += std::string(18, '\n');
    text += "[[components.change]]\nname = 'B'\nset = { X = 2 }\n";  // line 50
    Read read = readText(text);
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    std::vector<std::int32_t> lines;
    for (PatchEdit const& edit : read.patches.edits) lines.push_back(editLine(edit));
    // components has entries on both sides of facilities, so taking the edits table by table could
    // not give this order: it would put 50 next to 10.
    EXPECT_EQ(lines, (std::vector<std::int32_t>{10, 30, 50}));

    // A later document's edits follow, however low their lines.
    std::optional<PatchValue> const second =
        readPatchText("[[components.change]]\nname = 'C'\nset = { X = 3 }\n", kSource, read.problems);
    readPatches(*second, kSource, read.patches, read.problems);
    EXPECT_EQ(entryOf(read, 3).selector.name, "C");

    // A generated document keeps the order it was given in.
    using script::Value;
    // facilities is put in before components, the reverse of alphabetical order, so the check
    // below fails if the names are sorted on the way.
    Value::Map facilities{{"add", Value(Value::List{Value(Value::Map{{"name", Value("F")}})})}};
    Value::Map components{
        {"change",
         Value(Value::List{Value(Value::Map{{"name", Value("C")}, {"set", Value(Value::Map{{"X", Value(1)}})}})})}};
    Value::Map root{{"facilities", Value(std::move(facilities))}, {"components", Value(std::move(components))}};
    // Marked as generated, so its places end in "(generated)" where a TOML patch has a line
    // number.
    PatchSource const generated{"demo", "data/gen.py", true};
    DataPatches patches;
    Problems problems;
    readPatches(fromScriptValue(Value(std::move(root))), generated, patches, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(patches.edits.size(), 2U);
    EXPECT_EQ(std::get<PatchEntry>(patches.edits[0]).table, findPatchTable("facilities"));
    EXPECT_EQ(std::get<PatchEntry>(patches.edits[0]).where, "mod demo, data/gen.py (generated)");
}

TEST(PatchDocuments, ShowsSelectors) {
    // These cases fix which part is shown: a name wins over position 3, and a position wins over
    // the all flag. The match fields appear only when there is neither name nor position, which
    // also holds for an empty selector.
    EXPECT_EQ(selectorText(RecordSelector{"Laser", {}, 3, false}), "'Laser'");
    EXPECT_EQ(selectorText(RecordSelector{std::nullopt, {}, 3, true}), "record 3");
    EXPECT_EQ(selectorText(RecordSelector{std::nullopt, {{"Name", "X", 1}, {"Type", "Y", 1}}, 0, false}),
              "match {Name = X, Type = Y}");
    EXPECT_EQ(selectorText(RecordSelector{}), "match {}");
}

// The sample data set's first record of each table, changed by its key
// field (or its position), reads without a problem: the schema's key fields
// are the data files' own.
TEST(PatchDocuments, APatchOfEveryTableOfTheSampleDataSetReads) {
    std::filesystem::path const data = std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data";
    std::string text;
    std::size_t expected = 0;
    for (PatchTable const& table : patchTables()) {
        std::string const name(table.name);
        std::string header = "[[" + name + ".change]]\n";
        if (table.ai) header = "[[ai." + name.substr(3) + ".change]]\n";
        // Each table needs the form its kind accepts: a name list takes plain names, a single
        // record no selector, and a table without a key field a position, since a name would be
        // refused there.
        if (table.kind == PatchTableKind::NameList) {
            text += "[" + name + "]\nadd = ['Zed']\n";
        } else if (table.kind == PatchTableKind::SingleRecord) {
            // No table has to own a field called Probe: reading does not check field names in set,
            // so one made-up name serves them all.
            text += header + "set = { Probe = 1 }\n";
        } else if (table.keyField.empty()) {
            text += header + "index = 1\nset = { Probe = 1 }\n";
        } else if (table.ai) {
            // The name is not looked up in any data while reading, so an invented one is enough
            // and no file is opened for these tables.
            text += header + "name = 'Something'\nset = { Probe = 1 }\n";
        } else {
            datafile::ReadResult const file = datafile::readDataFile(data / std::string(table.file));
            // Each check guards the next step, which looks into the file, its first record and its
            // key field; the table is named so that a failure points to it.
            ASSERT_TRUE(file.ok()) << table.file;
            ASSERT_FALSE(file.file->records.empty()) << table.file;
            datafile::Field const* key = file.file->records[0].find(table.keyField);
            ASSERT_NE(key, nullptr) << table.file << " has no " << table.keyField;
            // Single quotes make a TOML literal string, so a backslash in a record's name is taken
            // as it is. A name with a single quote in it would end the string early.
            text += header + "name = '" + std::string(key->value()) + "'\nset = { Probe = 1 }\n";
        }
        // Every branch above writes one entry, so this is also the number of edits the whole text
        // has to give.
        ++expected;
    }
    Read const read = readText(text);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(read.patches.edits.size(), expected);
    // Fixes the number of tables, so a table added to or lost from patchTables is noticed; the
    // comparison above would follow such a change silently.
    EXPECT_EQ(expected, 40U);
}

}  // namespace
}  // namespace vastrel::mods
