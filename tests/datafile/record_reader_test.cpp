/*
 * Checks RecordReader, which looks up the fields of one parsed record, converts their values and
 * reports faults into a shared Problems. A test loads a body, makes a reader on one of its
 * records, asks for fields and compares both the answers and the exact messages. Fields not asked
 * for by the time the reader is destroyed are added to the Problems, so tests that look at those
 * counts close the reader in an inner scope first. Calling unreadFields takes what is left and so
 * leaves nothing to be counted.
 */
#include "datafile/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::datafile {
namespace {

using Strings = std::vector<std::string>;

// One parsed file and the Problems its readers report into.
class RecordReaderTest : public ::testing::Test {
protected:
    void load(std::string const& body, std::string const& name = "Gadgets.txt") {
        file_ = parseDataFile("*BEGIN*\n" + body, name);
    }
    // Uses at, so a body that parsed into too few records throws instead of reading past the end.
    Record const& record(std::size_t i = 0) const { return file_.records.at(i); }

    DataFile file_;
    Problems problems_;
};

// A record's origin gives the line of its first field and its name in brackets; a field's origin
// gives just its own line.
TEST_F(RecordReaderTest, OriginsOfAnInstalledFile) {
    load("Name := Widget\nCost := 5\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.origin(), "Gadgets.txt:2 [Widget]");
    EXPECT_EQ(reader.fieldOrigin(record().fields[1]), "Gadgets.txt:3");
    reader.unreadFields();
}

TEST_F(RecordReaderTest, OriginsOfModdedFilesRecordsAndFields) {
    load("Name := Widget\nCost := 5\nSize := 2\n");
    // The source is set after parsing and shows up in the origins of the record and of its
    // unchanged fields.
    file_.source = "mod sprockets";
    {
        RecordReader reader(file_, record(), problems_);
        EXPECT_EQ(reader.origin(), "Gadgets.txt:2 [Widget] (mod sprockets)");
        EXPECT_EQ(reader.fieldOrigin(record().fields[1]), "Gadgets.txt:3 (mod sprockets)");
        reader.unreadFields();
    }
    // Two mods change two fields. The record's origin keeps its line and names just one of them,
    // the mod of the later field.
    file_.records[0].fields[1].setChangedBy("cogs");
    file_.records[0].fields[2].setChangedBy("gears");
    {
        RecordReader reader(file_, record(), problems_);
        EXPECT_EQ(reader.origin(), "Gadgets.txt:2 [Widget] (mod sprockets) (changed by gears)");
        // A changed field has no line of its own in the file any more, so its origin gives the
        // record's name and the mod instead. The untouched field 0 still has its line.
        EXPECT_EQ(reader.fieldOrigin(record().fields[1]), "Gadgets.txt [Widget] (cogs)");
        EXPECT_EQ(reader.fieldOrigin(record().fields[0]), "Gadgets.txt:2 (mod sprockets)");
        reader.unreadFields();
    }
    // A record added by a mod loses its line number and the file's source in all its origins.
    // Field 0 falls back to the adding mod, while field 2 still names gears, which changed it
    // later.
    file_.records[0].addedBy = "springs";
    {
        RecordReader reader(file_, record(), problems_);
        EXPECT_EQ(reader.origin(), "Gadgets.txt [Widget] (springs)");
        EXPECT_EQ(reader.fieldOrigin(record().fields[0]), "Gadgets.txt [Widget] (springs)");
        EXPECT_EQ(reader.fieldOrigin(record().fields[2]), "Gadgets.txt [Widget] (gears)");
        reader.unreadFields();
    }
}

// Malformed values are reported at the line of the field, while an out-of-range value, a missing
// field and the caller's own messages carry the origin of the record.
TEST_F(RecordReaderTest, EveryProblemTextWithItsOrigin) {
    load("Name := Widget\n"
         "Cost := lots\n"
         "Huge := 5000000000\n"
         "Ready := maybe\n"
         "Slots := 1, 2,,x 3\n"
         "Tags := a\\b\n");
    {
        RecordReader reader(file_, record(), problems_);
        // The last argument is the fallback, returned when the value cannot be used; distinct
        // numbers here show that each call returns its own.
        EXPECT_EQ(reader.integer("Cost", false, 7), 7);
        EXPECT_EQ(reader.integer("Huge", false, 8), 8);
        EXPECT_FALSE(reader.flag("Ready", false, false));
        // Blanks split the list as commas do, so "x 3" is two entries: x is reported and left out,
        // and 3 is still read.
        EXPECT_EQ(reader.integerList("Slots", false), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(reader.text("Weight", false), "");
        reader.error("custom fault");
        reader.warning("custom doubt");
    }
    EXPECT_EQ(problems_.errors, (Strings{
                                    "Gadgets.txt:3: 'Cost' should be a whole number, not 'lots'",
                                    "Gadgets.txt:2 [Widget]: 'Huge' is out of range",
                                    "Gadgets.txt:5: 'Ready' should be True or False, not 'maybe'",
                                    "Gadgets.txt:6: 'Slots' has a non-numeric entry 'x'",
                                    "Gadgets.txt:2 [Widget]: missing field 'Weight'",
                                    "Gadgets.txt:2 [Widget]: custom fault",
                                }));
    EXPECT_EQ(problems_.warnings, Strings{"Gadgets.txt:2 [Widget]: custom doubt"});
    // Tags was not asked for, and neither was Name: showing the name in an origin does not count
    // as reading it.
    EXPECT_EQ(problems_.unreadFields, (std::map<std::string, std::int32_t>{{"Gadgets.txt: Name", 1},
                                                                           {"Gadgets.txt: Tags", 1}}));
}

TEST_F(RecordReaderTest, FieldNameInMessagesIsAsWritten) {
    load("Name := Widget\ncOsT := x\n");
    RecordReader reader(file_, record(), problems_);
    // The lookup ignores case, but the message must show the spelling in the file so that a reader
    // can search for it.
    reader.integer64("Cost", false, 0);
    EXPECT_EQ(problems_.errors, Strings{"Gadgets.txt:3: 'cOsT' should be a whole number, not 'x'"});
}

// Mass is 2 to the power 32: it fits integer64, while integer reports it and returns the fallback
// instead of cutting it to 0. Low is one below the 32-bit minimum, and Edge is the maximum itself,
// which is accepted.
TEST_F(RecordReaderTest, FieldAbove32Bits) {
    load("Name := Widget\nMass := 4294967296\nLow := -2147483649\nEdge := 2147483647\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.integer64("Mass", false, -1), 4294967296LL);
    EXPECT_EQ(reader.integer("Mass", false, -1), -1);
    EXPECT_EQ(reader.integer("Low", false, 3), 3);
    EXPECT_EQ(reader.integer("Edge", false, 0), 2147483647);
    EXPECT_EQ(problems_.errors, (Strings{"Gadgets.txt:2 [Widget]: 'Mass' is out of range",
                                         "Gadgets.txt:2 [Widget]: 'Low' is out of range"}));
}

// The second argument says whether the field may be absent. Cost and Ready pass false and still
// stay quiet, because an empty field counts as present; Price, Armed, Tags and Slots are absent
// but allowed to be.
TEST_F(RecordReaderTest, AbsentOrEmptyFieldsGiveTheFallbackQuietly) {
    load("Name := Widget\nCost :=\nReady :=\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.integer("Cost", false, 11), 11);
    EXPECT_EQ(reader.integer64("Price", true, 12), 12);
    EXPECT_TRUE(reader.flag("Ready", false, true));
    EXPECT_FALSE(reader.flag("Armed", true, false));
    EXPECT_TRUE(reader.list("Tags", '\\', true).empty());
    EXPECT_TRUE(reader.integerList("Slots", true).empty());
    EXPECT_TRUE(problems_.errors.empty());
}

// A required field that is absent gives one error, with no second one about its missing value, and
// the fallback is returned.
TEST_F(RecordReaderTest, MissingRequiredFieldIsReportedOnce) {
    load("Name := Widget\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.integer("Cost", false, 4), 4);
    EXPECT_EQ(problems_.errors, Strings{"Gadgets.txt:2 [Widget]: missing field 'Cost'"});
}

TEST_F(RecordReaderTest, TypedValues) {
    load("Name := Widget\nCost := +12\nReady := TRUE\nOff := 0\nBig := -9000000000\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.integer("cost", false, 0), 12);
    EXPECT_TRUE(reader.flag("Ready", false, false));
    EXPECT_FALSE(reader.flag("Off", false, true));
    // Below the 32-bit range, so this value can be read through integer64 alone.
    EXPECT_EQ(reader.integer64("Big", false, 0), -9000000000LL);
    EXPECT_EQ(reader.text("Name", false), "Widget");
    EXPECT_TRUE(problems_.errors.empty());
}

// The value splits at the backslashes into "a b ", an empty piece, two spaces, a tab-c-tab piece
// and blanks. Spaces are stripped from the ends and pieces left empty are dropped, but the tabs
// around c stay.
TEST_F(RecordReaderTest, ListStripsSpacesNotTabsAndDropsEmptyPieces) {
    load("Name := Widget\nParts := a b \\\\  \\\tc\t\\  \n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.list("Parts", '\\', false), (Strings{"a b", "\tc\t"}));
}

// Runs of commas, tabs and spaces act as one separator, so ",," makes no empty entry. A number too
// large for 32 bits is reported as a non-numeric entry, unlike a single field, which is reported
// as out of range.
TEST_F(RecordReaderTest, IntegerListTokens) {
    load("Name := Widget\nSlots := +4,\t-5  6,,7,x,99999999999\n");
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.integerList("Slots", false), (std::vector<std::int32_t>{4, -5, 6, 7}));
    EXPECT_EQ(problems_.errors, (Strings{"Gadgets.txt:3: 'Slots' has a non-numeric entry 'x'",
                                         "Gadgets.txt:3: 'Slots' has a non-numeric entry '99999999999'"}));
}

TEST_F(RecordReaderTest, HasMarksNothingAndDuplicateFieldsStayUnread) {
    load("Name := Widget\nTag := one\nTag := two\nNote := n\n");
    {
        RecordReader reader(file_, record(), problems_);
        EXPECT_TRUE(reader.has("tag"));
        EXPECT_FALSE(reader.has("Other"));
        reader.text("Name", false);
        EXPECT_EQ(reader.text("Tag", false), "one");
        // Reading again gives the first Tag once more and does not move on to the second, which
        // therefore remains in the unread count.
        EXPECT_EQ(reader.text("Tag", false), "one");
    }
    EXPECT_EQ(problems_.unreadFields, (std::map<std::string, std::int32_t>{{"Gadgets.txt: Note", 1},
                                                                           {"Gadgets.txt: Tag", 1}}));
}

// The key is file and field name without the record, so Extra, left unread in both records, is
// counted as 2. Each reader must end before the next record for its leftovers to be added.
TEST_F(RecordReaderTest, UnreadFieldsAreCountedPerRecord) {
    load("Name := A\nExtra := 1\nName := B\nExtra := 2\nOdd := 3\n");
    for (Record const& r : file_.records) {
        RecordReader reader(file_, r, problems_);
        reader.text("Name", false);
    }
    EXPECT_EQ(problems_.unreadFields, (std::map<std::string, std::int32_t>{{"Gadgets.txt: Extra", 2},
                                                                           {"Gadgets.txt: Odd", 1}}));
}

TEST_F(RecordReaderTest, UnreadFieldsTakesTheRestInFileOrder) {
    load("Name := Widget\nB := 2\nA := 1\n");
    {
        RecordReader reader(file_, record(), problems_);
        reader.text("Name", false);
        // The order is that of the file, B before A, not sorted by name. Taking the fields also
        // marks them read: a second call returns nothing, and the end of the reader adds nothing
        // to the Problems.
        auto const rest = reader.unreadFields();
        EXPECT_EQ(rest, (std::vector<std::pair<std::string, std::string>>{{"B", "2"}, {"A", "1"}}));
        EXPECT_TRUE(reader.unreadFields().empty());
    }
    EXPECT_TRUE(problems_.unreadFields.empty());
}

// Size was changed by a mod too, but it is read, so just Cost is listed, together with the mod
// that changed it.
TEST_F(RecordReaderTest, UnreadModFieldsNameTheMod) {
    load("Name := Widget\nCost := 5\nSize := 1\n");
    file_.records[0].fields[1].setChangedBy("cogs");
    file_.records[0].fields[2].setChangedBy("gears");
    {
        RecordReader reader(file_, record(), problems_);
        reader.text("Name", false);
        reader.text("Size", false);
    }
    // Stops the test here if the list is empty, since the next line refers to its first element.
    ASSERT_EQ(problems_.unreadModFields.size(), 1u);
    UnreadModField const& unread = problems_.unreadModFields[0];
    EXPECT_EQ(unread.file, "Gadgets.txt");
    EXPECT_EQ(unread.record, "Widget");
    EXPECT_EQ(unread.field, "Cost");
    EXPECT_EQ(unread.mod, "cogs");
}

TEST_F(RecordReaderTest, HighestNumberOfNumberedFields) {
    load("Name := Widget\n"
         "Tech Area Req 1 := Rays\n"
         "tech  level\treq 7 := 2\n"
         "Tech Area Req 03 := Old\n"      // leading zero: no field of number 3
         "Tech Area Req12 := Glued\n"     // no blank before the number: another name
         "Tech Area Req 99999999999999999999 := Far\n");
    RecordReader reader(file_, record(), problems_);
    // Number 1 is the single valid match: the last field's number does not fit 64 bits and names
    // no entry. Adding the second pattern brings in 7, whose field name differs in case and
    // blanks.
    EXPECT_EQ(reader.highestNumber({"Tech Area Req {}"}), 1);
    EXPECT_EQ(reader.highestNumber({"Tech Area Req {}", "Tech Level Req {}"}), 7);
    EXPECT_EQ(reader.highestNumber({"Ability {} Type"}), 0);
    reader.unreadFields();
}

TEST_F(RecordReaderTest, CountedEntriesStopsAfterTheFieldsPresent) {
    load("Name := Widget\nNumber := 2147483648\nItem 1 := a\nItem 2 := b\n");
    RecordReader reader(file_, record(), problems_);
    // The count is one past the 32-bit maximum, so integer would return its fallback and the cap
    // would not be reached.
    std::int64_t const count = reader.integer64("Number", false, 0);
    // Entries go up to 2, so the count is cut to 3: the entries present plus one more.
    EXPECT_EQ(reader.countedEntries("Number", count, {"Item {}"}), 3);
    EXPECT_EQ(problems_.errors,
              Strings{"Gadgets.txt:2 [Widget]: 'Number' is 2147483648, but the record has entries only up to 2; "
                      "the rest are not read"});
    problems_.errors.clear();
    // Counts the record can answer, and one past them, are kept as they are.
    EXPECT_EQ(reader.countedEntries("Number", 2, {"Item {}"}), 2);
    EXPECT_EQ(reader.countedEntries("Number", 3, {"Item {}"}), 3);
    EXPECT_EQ(reader.countedEntries("Number", 0, {"Item {}"}), 0);
    // A negative count gives 0 without a message.
    EXPECT_EQ(reader.countedEntries("Number", -5, {"Item {}"}), 0);
    EXPECT_TRUE(problems_.errors.empty());
    reader.unreadFields();
}

TEST_F(RecordReaderTest, FieldsAreFoundByNameInAnyCaseAndSpacing) {
    load("Name := Widget\nWeapon  DAMAGE\tType := Heat\nweapon damage type := Cold\nWeapon Damage := 5\n");
    RecordReader reader(file_, record(), problems_);
    // Blanks around the name asked for are ignored and inner runs count as one blank, but a blank
    // may not be missing: "Weapon DamageType" is another name.
    EXPECT_TRUE(reader.has(" weapon damage type "));
    EXPECT_FALSE(reader.has("Weapon DamageType"));
    EXPECT_FALSE(reader.has("Weapon Damage Type 2"));
    // The first of two fields of one name.
    EXPECT_EQ(reader.text("Weapon Damage Type", false), "Heat");
    EXPECT_EQ(reader.integer("WEAPON DAMAGE", false, 0), 5);
    // The second field of the same name stays unread and is returned with its own spelling, not
    // that of the first.
    EXPECT_EQ(reader.unreadFields(), (std::vector<std::pair<std::string, std::string>>{
                                         {"Name", "Widget"}, {"weapon damage type", "Cold"}}));
}

TEST_F(RecordReaderTest, ARecordOfManyFieldsFindsTheFirstOfEachName) {
    // Past a few dozen fields a record is searched by hash; the answers
    // must stay those of a search field by field.
    std::string body = "Name := Widget\n";
    for (int i = 0; i < 200; ++i) body += "Filler " + std::to_string(i) + " := " + std::to_string(i) + "\n";
    body += "weapon  DAMAGE type := Heat\nWeapon Damage Type := Cold\nItem 150 := far\n";
    load(body);
    RecordReader reader(file_, record(), problems_);
    EXPECT_EQ(reader.text("Weapon Damage Type", false), "Heat");
    EXPECT_EQ(reader.text(" filler\t7 ", false), "7");
    EXPECT_EQ(reader.integer("FILLER 199", false, -1), 199);
    EXPECT_FALSE(reader.has("Filler 200"));
    EXPECT_FALSE(reader.has("Filler1"));
    EXPECT_EQ(reader.presentNumbers({"Filler {}"}, 100).size(), 100u);
    // The highest number over both patterns is wanted: Item reaches 150 and Filler reaches 199.
    EXPECT_EQ(reader.highestNumber({"Item {}", "Filler {}"}), 199);
    EXPECT_TRUE(problems_.errors.empty());
    // The record has 204 fields: Name, 200 fillers and the three added last. Three were read: the
    // first Weapon Damage Type, Filler 7 and Filler 199. Asking with has, presentNumbers or
    // highestNumber marks nothing.
    EXPECT_EQ(reader.unreadFields().size(), 204u - 3u);
}

TEST_F(RecordReaderTest, NumberedEntriesSkipLongGapsWithOneMessage) {
    load("Name := Widget\nItem 1 := a\nItem 3 := c\nItem 9 := i\n");
    RecordReader reader(file_, record(), problems_);
    // Entries 1, 3 and 9 are present. The count 12 is cut to 10, one past the highest. The lone
    // missing number 2 stays in the list, while the longer gap from 4 to 8 is left out and
    // reported in one message.
    EXPECT_EQ(reader.numberedEntries("Number", 12, {"Item {}"}), (std::vector<std::int64_t>{1, 2, 3, 9, 10}));
    EXPECT_EQ(problems_.errors,
              (Strings{"Gadgets.txt:2 [Widget]: 'Number' is 12, but the record has entries only up to 9; the rest "
                       "are not read",
                       "Gadgets.txt:2 [Widget]: 'Number' is 12, but its entries 4 to 8 are missing; they are not "
                       "read"}));
    problems_.errors.clear();
    // With the count 9 nothing lies beyond the highest entry, so 10 is not listed and the message
    // about the rest does not come.
    EXPECT_EQ(reader.numberedEntries("Number", 9, {"Item {}"}), (std::vector<std::int64_t>{1, 2, 3, 9}));
    EXPECT_EQ(reader.numberedEntries("Number", 2, {"Item {}"}), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(reader.numberedEntries("Number", 1, {"Item {}"}), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(reader.numberedEntries("Number", 0, {"Item {}"}).empty());
    EXPECT_EQ(problems_.errors.size(), 1u);  // the gap 4 to 8 again, for the count 9
    reader.unreadFields();
}

}  // namespace
}  // namespace vastrel::datafile
