#include "mods/record_edits.h"

#include "datafile/data_file.h"
#include "mods/patch_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using Problems = std::vector<std::string>;
using datafile::DataFile;
using datafile::Record;

PatchSource const kSource{"demo", "data/patch.toml", false};

// The name only labels the file in messages. It does not pick the table, which comes from the
// patch.
DataFile fileOf(std::string const& text, std::string const& name = "Components.txt") {
    return datafile::parseDataFile(text, name);
}

std::vector<PatchEdit> editsOf(std::string const& patch) {
    Problems problems;
    DataPatches patches;
    std::optional<PatchValue> const document = readPatchText(patch, kSource, problems);
    EXPECT_TRUE(document.has_value());
    if (document) readPatches(*document, kSource, patches, problems);
    // front() is evaluated only when the expectation fails, because gtest streams the message only
    // then; on an empty list it would be undefined.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The edits are a member of a local object, so without the move they would be copied.
    return std::move(patches.edits);
}

// name := value of every field of a record, in order.
std::vector<std::string> fieldsOf(Record const& record) {
    std::vector<std::string> fields;
    for (datafile::Field const& field : record.fields)
        fields.push_back(std::string(field.name()) + "=" + std::string(field.value()));
    return fields;
}

// counts gets one number for each record edit, in the order of the edits; a name list edit adds
// none. The other two gather over all edits of the patch.
struct Applied {
    Problems errors;
    std::vector<RemovedRecord> removed;
    std::vector<std::size_t> counts;
};

// Every edit goes to the given file without a check that its table fits, so a test has to pair the
// two itself. With reportMissing false, a change whose record is absent passes without an error.
Applied applyPatch(DataFile& file, std::string const& patch, bool reportMissing = true,
                   std::set<std::string> const* used = nullptr) {
    Applied applied;
    for (PatchEdit const& edit : editsOf(patch)) {
        ApplyContext context{applied.errors, &applied.removed, used, file.name};
        if (auto const* entry = std::get_if<PatchEntry>(&edit)) {
            applied.counts.push_back(applyRecordEdit(file, *entry, context, reportMissing));
        } else {
            // Whatever is not a PatchEntry is taken for a NameListEdit; with a third kind in the
            // variant, std::get would throw here.
            applyNameListEdit(file, std::get<NameListEdit>(edit), context);
        }
    }
    return applied;
}

// This list stores its length in "Number of Abilities", unlike the "values" list of racial_traits,
// which has no count field. The tests below use one of each kind.
PatchList const& abilities() { return *findPatchTable("components")->findList("abilities"); }

TEST(ListEntries, ReadsAndWritesNumberedFields) {
    auto const entriesOf = [](std::string const& fields, PatchList const& list) {
        DataFile const file = fileOf("*BEGIN*\nName := A\n" + fields + "*END*\n");
        return readListEntries(file.records.at(0), list);
    };
    // The count decides how many entries are read, up to 10000: 12000 is cut to that, although
    // only one entry has a field.
    EXPECT_EQ(entriesOf("Number of Abilities := 12000\nAbility 1 Type := X\n", abilities()).size(), 10000U);
    // A negative count or one that is no number gives no entries, even though a field of entry 1
    // is there.
    EXPECT_TRUE(entriesOf("Number of Abilities := -2\nAbility 1 Type := X\n", abilities()).empty());
    EXPECT_TRUE(entriesOf("Number of Abilities := many\nAbility 1 Type := X\n", abilities()).empty());
    EXPECT_TRUE(entriesOf("Ability 1 Type := X\n", abilities()).empty()) << "no count field, no entries";

    PatchList const& values = *findPatchTable("racial_traits")->findList("values");
    // Without a count the entries run from 1 to the first gap. Here 1 and 2 are read although Cost
    // stands between them, and the missing 3 ends the list before 4.
    DataFile runs = fileOf("*BEGIN*\nName := T\nValue 1 := a\nCost := 5\nValue 2 := b\nValue 4 := d\n*END*\n");
    std::vector<ListEntry> read = readListEntries(runs.records[0], values);
    ASSERT_EQ(read.size(), 2U);
    writeListEntries(runs.records[0], values, std::move(read), "w");
    EXPECT_EQ(fieldsOf(runs.records[0]), (std::vector<std::string>{"Name=T", "Value 1=a", "Value 2=b", "Cost=5"}))
        << "written where the first stood; entry 4 is no entry and goes";

    // The count promises 5 entries and only two have fields. The other three are read as empty
    // entries and counted again when written, so reading and writing back does not shorten the
    // list.
    DataFile five =
        fileOf("*BEGIN*\nName := A\nNumber of Abilities := 5\nAbility 1 Type := X\nAbility 2 Type := Y\n*END*\n");
    std::vector<ListEntry> promised = readListEntries(five.records[0], abilities());
    ASSERT_EQ(promised.size(), 5U);
    EXPECT_TRUE(promised[2].fields.empty());
    writeListEntries(five.records[0], abilities(), std::move(promised), "w");
    EXPECT_EQ(five.records[0].find("Number of Abilities")->value(), "5");

    // The entry's fields stand before their count here. Writing puts the count first, at the place
    // where the list's first field stood, and Cost stays behind the list.
    DataFile after = fileOf(
        "*BEGIN*\nName := A\nAbility 1 Type := X\nAbility 1 Descr := x\nNumber of Abilities := 1\nCost := 3\n*END*\n");
    writeListEntries(after.records[0], abilities(), readListEntries(after.records[0], abilities()), "mod demo");
    EXPECT_EQ(fieldsOf(after.records[0]),
              (std::vector<std::string>{"Name=A", "Number of Abilities=1", "Ability 1 Type=X", "Ability 1 Descr=x",
                                        "Cost=3"}));
    // The count is written as a new field even when its number stays the same: it has no line of
    // its own, a space before the value as in the files, and the writer's label.
    datafile::Field const& count = after.records[0].fields[1];
    EXPECT_EQ(count.line(), 0);
    EXPECT_EQ(count.rawValue(), " 1");
    EXPECT_EQ(count.changedBy(), "mod demo");
    EXPECT_EQ(after.records[0].fields[2].line(), 3) << "a written field keeps its line";

    DataFile three = fileOf(
        "*BEGIN*\nName := A\nNumber of Abilities := 3\nAbility 1 Type := X\nAbility 2 Type := Y\n"
        "Ability 3 Type := Z\n*END*\n");
    std::vector<ListEntry> entries = readListEntries(three.records[0], abilities());
    entries[2].fields[0].setChangedBy("mod other");
    entries.erase(entries.begin() + 1);
    writeListEntries(three.records[0], abilities(), std::move(entries), "w");
    datafile::Field const* renumbered = three.records[0].find("Ability 2 Type");
    ASSERT_NE(renumbered, nullptr);
    EXPECT_EQ(renumbered->value(), "Z");
    EXPECT_EQ(renumbered->line(), 6);
    EXPECT_EQ(renumbered->changedBy(), "mod other");
    EXPECT_EQ(three.records[0].find("Ability 3 Type"), nullptr);

    DataFile none = fileOf("*BEGIN*\nName := A\n*END*\n");
    // A counted list without entries still gets its count field, with 0, even in a record that had
    // none.
    writeListEntries(none.records[0], abilities(), {}, "w");
    EXPECT_EQ(fieldsOf(none.records[0]), (std::vector<std::string>{"Name=A", "Number of Abilities=0"}));
}

TEST(RecordEdits, ChangesAndRemovesWhatTheSelectorMeans) {
    std::string const text =
        "*BEGIN*\nName := Twin\nCost := 1\n\nName := Twin\nCost := 2\n\nName := Solo\nCost := 3\n*END*\n";
    DataFile twice = fileOf(text);
    // Names match in any case, so 'twin' means both records. Without all = true that is an error,
    // and neither of them is changed.
    Applied one = applyPatch(twice, "[[components.change]]\nname = 'twin'\nset = { Cost = 9 }\n");
    EXPECT_EQ(one.errors, (Problems{"mod demo, data/patch.toml:1: 2 records of Components.txt match 'twin': add fields "
                                    "to match, or all = true"}));
    EXPECT_EQ(twice.records[0].find("Cost")->value(), "1");
    Applied both = applyPatch(twice, "[[components.change]]\nname = 'Twin'\nall = true\nset = { cost = 9 }\n");
    EXPECT_EQ(both.counts, (std::vector<std::size_t>{2}));
    EXPECT_EQ(twice.records[1].find("Cost")->value(), "9");
    EXPECT_EQ(twice.records[1].find("Cost")->name(), "Cost") << "the field keeps its name as written";
    // A changed field is labelled with the line of its set, 4 here, while errors about the edit as
    // a whole name the line of its header, 1.
    EXPECT_EQ(twice.records[1].find("Cost")->changedBy(), "mod demo, data/patch.toml:4");

    DataFile removing = fileOf("*BEGIN*\nName := A\nKind := x\n\nName := B\nKind := x\n\nName := C\n*END*\n");
    // A record without its key field (no file of the data set has one).
    Record nameless;
    nameless.fields.emplace_back("Kind", "x", 0);
    // The nameless record goes in between B and C. It has the matching Kind, so it is removed and
    // counted like A and B.
    removing.records.insert(removing.records.begin() + 2, std::move(nameless));
    Applied removed =
        applyPatch(removing, "[[components.remove]]\nmatch = { Kind = 'X' }\nall = true\ncascade = true\n");
    // Three records are counted but only two names are registered, since a record without a name
    // leaves nothing that others could refer to. The last member of each entry carries the edit's
    // cascade flag.
    EXPECT_EQ(removed.counts, (std::vector<std::size_t>{3}));
    EXPECT_EQ(removed.removed,
              (std::vector<RemovedRecord>{{findPatchTable("components"), "B", "mod demo, data/patch.toml:1", true},
                                          {findPatchTable("components"), "A", "mod demo, data/patch.toml:1", true}}))
        << "last first; the record without a name is not registered";
    ASSERT_EQ(removing.records.size(), 1U);

    Applied missing = applyPatch(removing, "[[components.change]]\nname = 'Z'\nset = { A = 1 }\n");
    EXPECT_EQ(missing.errors, (Problems{"mod demo, data/patch.toml:1: Components.txt has no record 'Z' to change"}));
    // The same edit with reportMissing false leaves no error.
    EXPECT_TRUE(applyPatch(removing, "[[components.change]]\nname = 'Z'\nset = { A = 1 }\n", false).errors.empty());

    DataFile single = fileOf("", "Settings.txt");
    // A settings edit needs no selector, so when the file has no record the message shows an empty
    // match.
    EXPECT_EQ(applyPatch(single, "[[settings.change]]\nset = { A = 1 }\n").errors,
              (Problems{"mod demo, data/patch.toml:1: Settings.txt has no record match {} to change"}));
}

TEST(RecordEdits, AddsRecordsInTheFilesFieldOrder) {
    DataFile empty = fileOf("");
    // An empty file has no field order to follow: the name comes first and then the fields of set.
    // Both stand on one line, and within a line they are read in key order, so Cost comes before
    // Weight.
    Applied first = applyPatch(empty, "[[components.add]]\nname = 'New'\nset = { Cost = 5, Weight = 2 }\n");
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    ASSERT_EQ(empty.records.size(), 1U);
    // Adding a record turns the empty file into one with records, where adding to an empty name
    // list leaves it as plain lines.
    EXPECT_TRUE(empty.sectioned);
    EXPECT_EQ(fieldsOf(empty.records[0]), (std::vector<std::string>{"Name=New", "Cost=5", "Weight=2"}));
    EXPECT_EQ(empty.records[0].addedBy, "mod demo, data/patch.toml:1");

    DataFile file =
        fileOf("*BEGIN*\nName := A\nDescription := a\nCost := 1\n\nName := B\nDescription := b\nCost := 2\n*END*\n");
    // The edits build on each other. C goes to the end as it names no place, Z goes before A, and
    // Y goes after C, which exists only because the first edit added it. That gives Z, A, B, C, Y.
    Applied added = applyPatch(file,
                               "[[components.add]]\nname = 'C'\nset = { Extra = 1, Cost = 3, Description = 'c' }\n"
                               "[[components.add]]\nname = 'Z'\nbefore = 'A'\nset = { Cost = 0 }\n"
                               "[[components.add]]\nname = 'Y'\nafter = 'C'\ncopy_from = 'B'\nset = { Extra = 2 }\n");
    EXPECT_TRUE(added.errors.empty()) << added.errors.front();
    std::vector<std::string> names;
    for (Record const& record : file.records) names.push_back(recordName(record));
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "A", "B", "C", "Y"}));
    // Description and Cost follow the order of the file's records, not that of the patch; Extra is
    // unknown to the file and goes last.
    EXPECT_EQ(fieldsOf(file.records[3]), (std::vector<std::string>{"Name=C", "Description=c", "Cost=3", "Extra=1"}));
    EXPECT_EQ(fieldsOf(file.records[4]), (std::vector<std::string>{"Name=Y", "Description=b", "Cost=2", "Extra=2"}))
        << "a copy keeps its order; new fields after it";
    EXPECT_EQ(file.records[4].find("Description")->line(), 7) << "copied fields keep their lines";

    DataFile twins = fileOf("*BEGIN*\nName := T\n\nName := T\n*END*\n");
    // Each refused edit reports one error and the next is still tried. N has two records to copy
    // from, 't' is already there when case is ignored, M has no record to stand after and E none
    // to copy. The file keeps its two records.
    Applied refused = applyPatch(twins,
                                 "[[components.add]]\nname = 'N'\ncopy_from = 'T'\n[[components.add]]\nname = 't'\n"
                                 "[[components.add]]\nname = 'M'\nafter = 'Q'\nset = { A = 1 }\n"
                                 "[[components.add]]\nname = 'E'\ncopy_from = 'X'\n");
    EXPECT_EQ(refused.errors,
              (Problems{"mod demo, data/patch.toml:1: copy_from 'T': Components.txt has several such records",
                        "mod demo, data/patch.toml:4: Components.txt already has 't' (Components.txt:2 [T]): change it "
                        "instead of adding it",
                        "mod demo, data/patch.toml:6: Components.txt has no 'Q' to place the new record after",
                        "mod demo, data/patch.toml:10: copy_from 'X': Components.txt has no such record"}));
    EXPECT_EQ(twins.records.size(), 2U);

    // The records of sector_types have no key field, so copy_from takes a record's number instead
    // of a name.
    DataFile sectors = fileOf("", "SectType.txt");
    EXPECT_EQ(applyPatch(sectors, "[[sector_types.add]]\ncopy_from = 1\n").errors,
              (Problems{"mod demo, data/patch.toml:1: copy_from record 1: SectType.txt has no such record"}));
}

TEST(RecordEdits, DescribesRecordsAndFields) {
    DataFile file = fileOf("*BEGIN*\nName := A\nCost := 1\n*END*\n");
    Record& record = file.records[0];
    EXPECT_EQ(describeRecord(file, record), "Components.txt:2 [A]");
    EXPECT_EQ(describeField(file, record, record.fields[1]), "Components.txt:3 [A]");
    // Once the file has a source, it is added in parentheses after the line and the name.
    file.source = "mod m: data/Components.txt";
    EXPECT_EQ(describeRecord(file, record), "Components.txt:2 [A] (mod m: data/Components.txt)");
    EXPECT_EQ(describeField(file, record, record.fields[1]), "Components.txt:3 [A] (mod m: data/Components.txt)");
    // The label of an added record takes the place of both the line and the file's source, since
    // the record stands in no line of the file.
    record.addedBy = "mod m, p.toml:4";
    record.fields[1].setChangedBy("mod m, p.toml:5");
    EXPECT_EQ(describeRecord(file, record), "Components.txt [A] (mod m, p.toml:4)");
    EXPECT_EQ(describeField(file, record, record.fields[1]), "Components.txt [A] (mod m, p.toml:5)");
}

TEST(FieldEdits, SetsFieldsAndEditsLists) {
    DataFile file = fileOf(
        "*BEGIN*\nName := Laser\ncost := 1\nNumber of Abilities := 3\nAbility 1 Type := Armor\n"
        "Ability 2 Type := Shield\nAbility 3 Type := Armor\n*END*\n");
    // The order within one edit shows in the result. set comes first, so the error already says
    // [Big Laser]. Then 'armor' removes every entry with that key, 1 and 3, and leaves Shield.
    // Then Cloak and the new Armor are added, which makes 3 entries again. Their fields are given
    // without a number, which they get when the list is written.
    Applied applied = applyPatch(file, R"([[components.change]]
name = 'Laser'
set = { Cost = 20, Name = 'Big Laser' }
remove = { abilities = ['armor', 5] }
add = { abilities = [{ 'Ability Type' = 'Cloak' }, { 'Ability Type' = 'Armor', 'Ability Val 1' = 2 }] }
)");
    // A number in remove means the entry at that position. It is checked against the list as it
    // was before this edit, which is why the message says 3 entries although 'armor' has matched
    // two of them. The error does not stop the rest of the edit.
    EXPECT_EQ(applied.errors,
              (Problems{"mod demo, data/patch.toml:1: Components.txt:2 [Big Laser] has no abilities entry "
                        "entry 5 to remove (3 entries)"}));
    // A rename registers the old name as removed, as other records may still refer to it; no
    // cascade was asked for, so the flag is false.
    EXPECT_EQ(
        applied.removed,
        (std::vector<RemovedRecord>{{findPatchTable("components"), "Laser", "mod demo, data/patch.toml:1", false}}));
    EXPECT_EQ(fieldsOf(file.records[0]),
              (std::vector<std::string>{"Name=Big Laser", "cost=20", "Number of Abilities=3", "Ability 1 Type=Shield",
                                        "Ability 2 Type=Cloak", "Ability 3 Type=Armor", "Ability 3 Val 1=2"}));

    DataFile same = fileOf("*BEGIN*\nName := Laser\n*END*\n");
    // A new name that differs only in case and outer spaces is the same name, so nothing is
    // registered as removed.
    EXPECT_TRUE(
        applyPatch(same, "[[components.change]]\nname = 'Laser'\nset = { Name = '  LASER ' }\n").removed.empty());

    // A table whose records carry free fields: only names some file uses.
    DataFile settings = fileOf("*BEGIN*\nRace Opt 1 Characteristic 1 Type := X\n*END*\n", "Settings.txt");
    // Used names are kept in lower case with "#" for each number. That is why 'Race Opt 2
    // Characteristic 5 Type' is accepted although the file only has the numbers 1 and 1.
    std::set<std::string> const used{"race opt # characteristic # type"};
    Applied free = applyPatch(settings,
                              "[[settings.change]]\nset = { 'Race Opt 2 Characteristic 5 Type' = 'Y' }\n"
                              "[[settings.change]]\n[settings.change.set]\n'Race Opt 2 Charcteristic 5 Type' = 'Z'\n",
                              true, &used);
    // Only the misspelled field is refused, and the error names the line of the field itself, 5,
    // not that of the edit's header, 3.
    EXPECT_EQ(free.errors,
              (Problems{"mod demo, data/patch.toml:5: Settings.txt has no field 'Race Opt 2 Charcteristic 5 "
                        "Type' (no file of the table uses it; check the spelling)"}));
    EXPECT_NE(settings.records[0].find("Race Opt 2 Characteristic 5 Type"), nullptr);

    // A setting the rules read with a fallback may be set although no file
    // of this data set has it.
    Applied known = applyPatch(settings,
                               "[[settings.change]]\nset = { 'Mood Jubilant Modifier' = 110, "
                               "'empire starting percent maint cost' = 20 }\n",
                               true, &used);
    EXPECT_TRUE(known.errors.empty()) << ::testing::PrintToString(known.errors);
    ASSERT_NE(settings.records[0].find("Mood Jubilant Modifier"), nullptr);
    EXPECT_EQ(settings.records[0].find("Mood Jubilant Modifier")->value(), "110");
    EXPECT_NE(settings.records[0].find("Empire Starting Percent Maint Cost"), nullptr);
}

TEST(NameListEdits, RemovesThenAdds) {
    // Without "*BEGIN*" the file is a plain list, and its names are in lines instead of records.
    DataFile plain = fileOf("Alpha\nBeta\n alpha \nGamma\n", "EmpireNames.txt");
    ASSERT_FALSE(plain.sectioned);
    // Removing comes before adding. 'ALPHA' takes out both "Alpha" and " alpha ", as case and
    // outer spaces do not count. Gamma is removed and then added again at the end, and Beta is
    // added although it is there already. That gives Beta, Gamma, Beta.
    Applied applied =
        applyPatch(plain, "[empire_names]\nremove = ['ALPHA', 'Delta', 'Gamma']\nadd = ['Gamma', 'Beta']\n");
    // A name that is not there is an error at the line of remove, but the other names are still
    // removed and added.
    EXPECT_EQ(applied.errors, (Problems{"mod demo, data/patch.toml:2: EmpireNames.txt has no 'Delta' to remove"}));
    EXPECT_EQ(plain.lines, (std::vector<std::string>{"Beta", "Gamma", "Beta"}));

    // In a file with records the names are the values of fields, whatever the field is called.
    // 'alpha' therefore takes "Other := Alpha" out of Beta's record too, and the first record,
    // left without a field, goes as a whole.
    DataFile records = fileOf("*BEGIN*\nName := Alpha\n\nName := Beta\nOther := Alpha\n*END*\n", "EmpireNames.txt");
    Applied fromRecords = applyPatch(records, "[empire_names]\nremove = ['alpha']\nadd = ['Zeta']\n");
    EXPECT_TRUE(fromRecords.errors.empty());
    ASSERT_EQ(records.records.size(), 2U);
    EXPECT_EQ(fieldsOf(records.records[0]), (std::vector<std::string>{"Name=Beta"}));
    EXPECT_EQ(fieldsOf(records.records[1]), (std::vector<std::string>{"Name=Zeta"}));
    EXPECT_EQ(records.records[1].addedBy, "mod demo, data/patch.toml:3");

    DataFile empty = fileOf("", "EmpireNames.txt");
    (void)applyPatch(empty, "[empire_names]\nadd = ['One']\n");
    // An empty file is treated as a plain list, so the new name becomes a line and no record is
    // made.
    EXPECT_EQ(empty.lines, (std::vector<std::string>{"One"}));
    EXPECT_FALSE(empty.sectioned);
}

// Every kind of edit on the sample data set, written and read again: the
// same records, and every changed field still carries its label until then.
TEST(RecordEdits, PatchedSampleFilesWriteAndReadBack) {
    std::filesystem::path const data = std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data";
    datafile::ReadResult read = datafile::readDataFile(data / "Components.txt");
    ASSERT_TRUE(read.ok());
    DataFile file = std::move(*read.file);
    // The names come from the sample file itself, so the test does not depend on what they are.
    // They are pasted between single quotes in the patch, so a name with such a quote in it would
    // not parse.
    std::string const first = recordName(file.records.at(0));
    std::string const second = recordName(file.records.at(1));
    // The new record is placed after the second one, which the same patch removes. The placing has
    // to happen before the removal, or the add would find no record to stand after.
    Applied const applied =
        applyPatch(file, "[[components.change]]\nname = '" + first +
                             "'\nset = { Cost = 12 }\nadd = { abilities = [{ 'Ability Type' = 'Armor', "
                             "'Ability Val 1' = 3 }] }\n[[components.add]]\nname = 'Probe Part'\n"
                             "copy_from = '" +
                             first + "'\nafter = '" + second + "'\n[[components.remove]]\nname = '" + second + "'\n");
    EXPECT_TRUE(applied.errors.empty()) << applied.errors.front();
    datafile::Field const* cost = file.records[0].find("Cost");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->changedBy(), "mod demo, data/patch.toml:3");
    auto const written = datafile::writeDataFile(file, "");
    ASSERT_TRUE(written) << written.error();
    DataFile const again = datafile::parseDataFile(written.value(), "Components.txt");
    // The number of records is asserted because the loop reads both files by the same index. It
    // compares names and values only: lines and labels do not survive the writing.
    ASSERT_EQ(again.records.size(), file.records.size());
    for (std::size_t i = 0; i < file.records.size(); ++i)
        EXPECT_EQ(fieldsOf(again.records[i]), fieldsOf(file.records[i]));
}

}  // namespace
}  // namespace vastrel::mods
