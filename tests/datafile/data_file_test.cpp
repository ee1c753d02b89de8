/*
 * Checks the reading and writing of data files, which are either a section of records between
 * "*BEGIN*" and "*END*" or a plain list of lines. Text goes through parseDataFile into records and
 * fields, and writeDataFile turns them back into text; several tests run both ways to show that
 * what is written reads back the same. Further tests cover fields that outlive their file or are
 * changed by code. The last group goes through readDataFile, which adds the file system: the name,
 * failures to open and the size limit.
 */
#include "datafile/data_file.h"

#include "datafile/read_data_file_fixture.h"

#include "core/build_platform.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

namespace vastrel::datafile {
namespace {

using testing::ReadDataFileTest;

// Field names and values of a parsed file, one record per entry.
using Shape = std::vector<std::vector<std::pair<std::string, std::string>>>;

// Compares what a reader sees: names and trimmed values. Line numbers, raw spacing and the
// changed-by note are left out, so files with equal shapes may still differ in those.
Shape shapeOf(DataFile const& file) {
    Shape shape;
    for (Record const& record : file.records) {
        auto& fields = shape.emplace_back();
        for (Field const& field : record.fields) fields.emplace_back(field.name(), field.value());
    }
    return shape;
}

// Text after a marker on its own line is ignored. The second "*BEGIN*" neither restarts the
// section nor splits the record, so Cost joins Alpha. "*END*. done" closes the section despite the
// text behind it, which is why Beta is missing.
TEST(ParseDataFile, SectionBoundaries) {
    DataFile const file = parseDataFile(
        "Remark above := ignored\n"
        "*BEGIN* the data\n"
        "Name := Alpha\n"
        "*BEGIN*\n"
        "Cost := 5\n"
        "*END*. done\n"
        "Name := Beta\n",
        "Things.txt");
    EXPECT_EQ(file.name, "Things.txt");
    EXPECT_TRUE(file.sectioned);
    EXPECT_EQ(shapeOf(file), (Shape{{{"Name", "Alpha"}, {"Cost", "5"}}}));
    EXPECT_TRUE(file.lines.empty());
}

// The last line has no line end and must still yield its field.
TEST(ParseDataFile, SectionWithoutEndRunsToTheEnd) {
    DataFile const file = parseDataFile("*BEGIN*\nName := A\nName := B", "x.txt");
    EXPECT_EQ(shapeOf(file), (Shape{{{"Name", "A"}}, {{"Name", "B"}}}));
}

// The marker opens a section only if a line end follows it; here it is kept as an ordinary line.
// Plain lines are trimmed and blank ones dropped.
TEST(ParseDataFile, BeginOnTheLastLineMakesAPlainFile) {
    DataFile const file = parseDataFile("  First entry  \n\n\t\nSecond\r\n*BEGIN*", "Names.txt");
    EXPECT_FALSE(file.sectioned);
    EXPECT_TRUE(file.records.empty());
    EXPECT_EQ(file.lines, (std::vector<std::string>{"First entry", "Second", "*BEGIN*"}));
}

TEST(ParseDataFile, BeginFollowedByAFinalLineFeedOpensAnEmptySection) {
    DataFile const file = parseDataFile("*BEGIN*\n", "x.txt");
    EXPECT_TRUE(file.sectioned);
    EXPECT_TRUE(file.records.empty());
}

TEST(ParseDataFile, EmptyInputIsAnEmptyPlainFile) {
    DataFile const file = parseDataFile("", "x.txt");
    EXPECT_FALSE(file.sectioned);
    EXPECT_TRUE(file.lines.empty());
}

// The first ":=" splits a line, so "Formula := a := b" has the value "a := b". Lines without ":=",
// or with no name before it, are skipped without an error, while a name with an empty value is
// kept.
TEST(ParseDataFile, FieldLineForms) {
    DataFile const file = parseDataFile(
        "*BEGIN*\n"
        "Name:=Tight\n"
        "Formula := a := b\n"
        "   := no name\n"
        "Colon : = apart\n"
        "a stray remark\n"
        "\n"
        "Empty :=\n"
        "x\n",
        "x.txt");
    EXPECT_EQ(shapeOf(file), (Shape{{{"Name", "Tight"}, {"Formula", "a := b"}, {"Empty", ""}}}));
}

// Whichever field comes first in the section marks the start of a record, and each repeat of its
// name, in any case, starts the next one. With Cost first, Name is an ordinary field and does not
// split records.
TEST(ParseDataFile, RecordKeyIsTheFirstFieldName) {
    DataFile const named = parseDataFile("*BEGIN*\nName := A\nCost := 1\nname := B\n", "x.txt");
    ASSERT_EQ(named.records.size(), 2u);
    EXPECT_EQ(named.records[0].line, 2);
    EXPECT_EQ(named.records[1].line, 4);
    EXPECT_EQ(named.records[1].fields[0].name(), "name");

    DataFile const costed = parseDataFile("*BEGIN*\nCost := 1\nName := A\nCost := 2\nName := B\n", "x.txt");
    EXPECT_EQ(shapeOf(costed), (Shape{{{"Cost", "1"}, {"Name", "A"}}, {{"Cost", "2"}, {"Name", "B"}}}));
}

TEST(ParseDataFile, RecordsWithFaultyValuesStayInFileOrder) {
    DataFile const file = parseDataFile(
        "*BEGIN*\nName := First\nCost := lots\n\nName :=\nCost := 2\nName := Third\nbroken line\n", "x.txt");
    ASSERT_EQ(file.records.size(), 3u);
    EXPECT_EQ(file.records[0].recordName(), "First");
    EXPECT_EQ(file.records[1].recordName(), "");
    EXPECT_EQ(file.records[2].recordName(), "Third");
    EXPECT_EQ(file.records[2].line, 7);
}

TEST(ParseDataFile, CrLfAndLfGiveTheSameFieldsAndLines) {
    std::string const lf = "head\n*BEGIN*\nName :=  Alpha \t\nCost := 5\n*END*\n";
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    DataFile const a = parseDataFile(lf, "x.txt");
    DataFile const b = parseDataFile(crlf, "x.txt");
    EXPECT_EQ(shapeOf(a), shapeOf(b));
    for (DataFile const* file : {&a, &b}) {
        ASSERT_EQ(file->records.size(), 1u);
        Field const& name = file->records[0].fields[0];
        EXPECT_EQ(name.line(), 3);
        // The raw value is everything after ":=" with its blanks but without the line end, so no
        // CR may remain in the second file.
        EXPECT_EQ(name.rawValue(), "  Alpha \t");
        EXPECT_EQ(file->records[0].fields[1].line(), 4);
    }
}

// Texts are held as UTF-8 while files are Latin-1: the byte E9 becomes C3 A9 in names, values and
// plain lines alike.
TEST(ParseDataFile, Latin1BytesBecomeUtf8) {
    DataFile const file = parseDataFile("*BEGIN*\nNam\xE9 := Caf\xE9\n", "x.txt");
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records[0].fields[0].name(), "Nam\xC3\xA9");
    EXPECT_EQ(file.records[0].fields[0].value(), "Caf\xC3\xA9");
    EXPECT_EQ(parseDataFile("R\xE9sum\xE9\n", "x.txt").lines, std::vector<std::string>{"R\xC3\xA9sum\xC3\xA9"});
}

// The name asked for is trimmed and compared without regard to case. Both Tag fields sit in one
// record, and the earlier one wins.
TEST(RecordFind, FirstMatchByName) {
    DataFile const file = parseDataFile("*BEGIN*\nName := A\nTag := one\nTAG := two\n", "x.txt");
    Record const& record = file.records[0];
    ASSERT_NE(record.find(" tag "), nullptr);
    EXPECT_EQ(record.find("tag")->value(), "one");
    EXPECT_EQ(record.find("Missing"), nullptr);
}

// A blank line stands before each record and before "*END*", and line ends are CR LF whatever the
// input had. An empty value leaves no space after ":=", and an empty header leaves out its line
// entirely.
TEST(WriteDataFile, SectionedLayout) {
    DataFile const file = parseDataFile("*BEGIN*\nName := A\nNote :=\nName := B\n", "x.txt");
    EXPECT_EQ(writeDataFile(file, "Header line").value(),
              "Header line\r\n*BEGIN*\r\n\r\nName := A\r\nNote :=\r\n\r\nName := B\r\n\r\n*END*\r\n");
    EXPECT_EQ(writeDataFile(file, "").value(), "*BEGIN*\r\n\r\nName := A\r\nNote :=\r\n\r\nName := B\r\n\r\n*END*\r\n");
}

TEST(WriteDataFile, PlainFileHasNoHeader) {
    DataFile const file = parseDataFile("one\ntwo\n", "x.txt");
    EXPECT_EQ(writeDataFile(file, "Header").value(), "one\r\ntwo\r\n");
}

TEST(WriteDataFile, ConvertsToLatin1) {
    DataFile file = parseDataFile("*BEGIN*\nName := Caf\xE9\n", "x.txt");
    file.records[0].fields[0].setValue("Caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC");  // two characters outside Latin-1
    EXPECT_EQ(writeDataFile(file, "").value(), "*BEGIN*\r\n\r\nName := Caf\xE9 ??\r\n\r\n*END*\r\n");
}

// A break in a value could otherwise write an "*END*" line or a second Name that reads back as a
// new record; a break in the header is tried as well.
TEST(WriteDataFile, LineBreaksInsideTextsCannotMakeNewLines) {
    DataFile file = parseDataFile("*BEGIN*\nName := A\n", "x.txt");
    file.records[0].fields[0].setValue("A\n*END*\r\nName := Injected");
    std::string const text = writeDataFile(file, "two\nlines").value();
    DataFile const again = parseDataFile(text, "x.txt");
    ASSERT_EQ(again.records.size(), 1u);
    EXPECT_EQ(again.records[0].fields.size(), 1u);
    // The searched text is 8 characters long, so a first match at size() - 8 proves that the only
    // such line is the final one.
    EXPECT_EQ(text.find("\n*END*\r\n"), text.size() - 8);
}

TEST(WriteDataFile, ReadAndWrittenBackKeepsRecordsFieldsAndValues) {
    std::string const original =
        "; remark\n*BEGIN*\nName   :=  Alpha\t\nCost:=5\nNote := a := b\n\nName := B\xE9ta\n*END*\ntrailer\n";
    // The input mixes spacing, an inner ":=", a Latin-1 byte and text after the section. Shapes
    // are compared instead of bytes, since the layout may change and the trailer is not part of a
    // record.
    DataFile const first = parseDataFile(original, "x.txt");
    DataFile const second = parseDataFile(writeDataFile(first, "; remark").value(), "x.txt");
    EXPECT_EQ(shapeOf(first), shapeOf(second));
}

TEST(WriteDataFile, AListWhoseLineWouldOpenASectionIsRefused) {
    // Read, such a file is plain because "*BEGIN*" is its very last line;
    // written with a line end after every line, it would read back as a
    // data section without records.
    DataFile const file = parseDataFile("Alpha\r\nBeta\r\n*BEGIN*", "Names.txt");
    ASSERT_EQ(file.lines, (std::vector<std::string>{"Alpha", "Beta", "*BEGIN*"}));
    auto const written = writeDataFile(file, "");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), "Names.txt: a list of lines cannot hold the line '*BEGIN*': written back, it would "
                               "begin a data section");

    // Built by hand, this list holds a line no parsed list has: untrimmed, with text after the
    // marker. It is refused too, because the reader would take such a line as the start of a
    // section.
    DataFile made;
    made.name = "Made.txt";
    made.lines = {"one", "  *BEGIN* later"};
    EXPECT_FALSE(writeDataFile(made, "").ok());
}

// The check goes by the start of the name, as the reader does when it ends a section at "*END*.
// done".
TEST(WriteDataFile, AFieldNamedLikeTheSectionEndIsRefused) {
    DataFile file = parseDataFile("*BEGIN*\nName := A\n", "x.txt");
    file.records[0].fields.emplace_back("*END* of it", "1");
    auto const written = writeDataFile(file, "");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), "x.txt: a field cannot be named '*END* of it': written back, it would end the data "
                               "section");
}

// Without a line feed the whole text is one line, so the marker opens nothing and the file comes
// out plain; the flag tells this case from a real list. Text with no line end at all is not
// marked.
TEST(ParseDataFile, LinesEndedByCrOnlyAreMarked) {
    DataFile const cr = parseDataFile("*BEGIN*\rName := A\r*END*\r", "x.txt");
    EXPECT_TRUE(cr.crOnlyLineEnds);
    EXPECT_FALSE(cr.sectioned);
    EXPECT_FALSE(parseDataFile("*BEGIN*\r\nName := A\r\n", "x.txt").crOnlyLineEnds);
    EXPECT_FALSE(parseDataFile("one line", "x.txt").crOnlyLineEnds);
}

TEST(ParsedFields, OutliveTheFileTheyWereReadFrom) {
    // Fields refer to the text of their file; whatever is copied or moved
    // out of a file must still hold its texts once the file is gone.
    std::optional<Record> record;
    std::optional<Field> copied;
    std::optional<Field> moved;
    {
        DataFile file = parseDataFile("*BEGIN*\nName := Caf\xE9\nCost :=  5 \n", "x.txt");
        record = file.records[0];
        copied = file.records[0].fields[0];
        // Comes after the record was copied: the move may empty this field in the file, while
        // record->fields[1] must still show "  5 ".
        moved = std::move(file.records[0].fields[1]);
        DataFile const copy = file;
        // Drops the file's own hold on its text while the copy lives on, so the copy has to stand
        // by itself.
        file = DataFile();
        EXPECT_EQ(copy.records[0].fields[0].value(), "Caf\xC3\xA9");
    }
    EXPECT_EQ(record->fields[1].rawValue(), "  5 ");
    EXPECT_EQ(record->recordName(), "Caf\xC3\xA9");
    EXPECT_EQ(copied->name(), "Name");
    EXPECT_EQ(moved->value(), "5");
    EXPECT_EQ(moved->line(), 3);
}

TEST(ParsedFields, ALargeFileReadsAsASmallOneDoes) {
    // Past a few MB a file keeps its names once and its values; what its
    // fields show must not change.
    std::string text = "Remark\r\n*BEGIN*\r\n";
    // Grows the text to at least 5 MiB, a little over the size where the storage changes. The
    // value of n is the record's index, so each record can be checked from its position alone.
    for (int i = 0; text.size() < (std::size_t{5} << 20); ++i) {
        std::string const n = std::to_string(i);
        text += "\r\nName :=  Widget " + n + "\r\nDescription\t:= Caf\xE9 n\xB0" + n + " \r\nCost:=" + n + "\r\n";
    }
    text += "*END*\r\n";
    DataFile const large = parseDataFile(text, "Large.txt");
    // Also makes sure that the index 1234 used below exists.
    ASSERT_GT(large.records.size(), 50'000u);
    std::optional<Record> kept;
    {
        DataFile const copy = large;
        kept = copy.records.at(1234);
    }
    for (std::size_t i : {std::size_t{0}, std::size_t{1234}, large.records.size() - 1}) {
        Record const& record = large.records[i];
        std::string const n = std::to_string(i);
        ASSERT_EQ(record.fields.size(), 3u);
        EXPECT_EQ(record.line, static_cast<std::int32_t>(4 + 4 * i));
        EXPECT_EQ(record.fields[0].name(), "Name");
        EXPECT_EQ(record.fields[0].rawValue(), "  Widget " + n);
        EXPECT_EQ(record.fields[1].name(), "Description");
        EXPECT_EQ(record.fields[1].value(), "Caf\xC3\xA9 n\xC2\xB0" + n);
        EXPECT_EQ(record.fields[2].rawValue(), n);
        EXPECT_EQ(record.fields[2].line(), static_cast<std::int32_t>(6 + 4 * i));
    }
    EXPECT_EQ(kept->recordName(), "Widget 1234");
    EXPECT_EQ(kept->fields[2].value(), "1234");
}

TEST(ParsedFields, ChangedByCode) {
    DataFile file = parseDataFile("*BEGIN*\nName := A\nCost := 5\n", "x.txt");
    Field& cost = file.records[0].fields[1];
    cost.setValue(" 7 ");
    cost.setChangedBy("mod gears");
    EXPECT_EQ(cost.name(), "Cost");
    EXPECT_EQ(cost.value(), "7");
    // setValue puts one space before the text it is given, so " 7 " is held as "  7 ", while
    // value() trims it to "7". The line number still tells where the field was read.
    EXPECT_EQ(cost.rawValue(), "  7 ");
    EXPECT_EQ(cost.changedBy(), "mod gears");
    EXPECT_EQ(cost.line(), 3);
    Field const made("Size", "2");
    EXPECT_EQ(made.rawValue(), " 2");
    EXPECT_EQ(made.line(), 0);
    EXPECT_EQ(made.changedBy(), "");
}

// The file is named without its folder, and the Latin-1 byte reaches the parser intact.
TEST_F(ReadDataFileTest, ReadsBytesUnchangedUnderTheFileName) {
    auto const path = write("Widgets.txt", "*BEGIN*\r\nName := Gizmo\xE9\r\n*END*\r\n");
    ReadResult const result = readDataFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file->name, "Widgets.txt");
    EXPECT_EQ(result.file->records.at(0).fields.at(0).value(), "Gizmo\xC3\xA9");
    EXPECT_EQ(result.file->records.at(0).line, 2);
}

// No content is a valid plain file, not a failure to read.
TEST_F(ReadDataFileTest, EmptyFileIsRead) {
    ReadResult const result = readDataFile(write("Empty.txt", ""));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.file->sectioned);
}

TEST_F(ReadDataFileTest, MissingFileOrFolderCannotBeOpened) {
    auto const missing = folder_ / "Missing.txt";
    ReadResult const result = readDataFile(missing);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "cannot open " + missing.string());

    // A folder gets the same message as a missing file and must not pass for an empty one.
    ReadResult const folder = readDataFile(folder_);
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.error, "cannot open " + folder_.string());
}

TEST_F(ReadDataFileTest, AFileTooLargeForADataSetIsNotRead) {
    // Sparse: the size is there without the bytes.
    auto const path = write("Happiness.txt", "");
    // One byte past the limit of 64 * 1024 * 1024 = 67108864, which gives the two numbers in the
    // message.
    std::filesystem::resize_file(path, kDataFileSizeLimit + 1);
    ReadResult const result = readDataFile(path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "cannot open " + path.string() + ": it has 67108865 bytes, more than a data-set file "
                            "may have (67108864)");

    // A terabyte only where a longer file stays sparse: Windows would
    // reserve the space of a file made longer.
    if (core::kBuildPlatform != core::Platform::Windows) {
        // 2^40 bytes can be refused quickly only if the size is checked before the content is
        // read.
        std::filesystem::resize_file(path, std::uint64_t{1} << 40);
        EXPECT_FALSE(readDataFile(path).ok());
    }
}

// The limit itself is still allowed. The added bytes are zeros and form one long line without
// ":=", so they add no record to the one written.
TEST_F(ReadDataFileTest, AFileOfTheLimitIsRead) {
    auto const path = write("Large.txt", "*BEGIN*\nName := A\n");
    std::filesystem::resize_file(path, kDataFileSizeLimit);
    ReadResult const result = readDataFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file->records.size(), 1u);
}

}  // namespace
}  // namespace vastrel::datafile
