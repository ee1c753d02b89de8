// The parser against CPython 3.11: the syntax trees of the corpus programs,
// the errors of broken sources, and the limits that keep mod input from
// crashing or exhausting the process.
#include "script/py/syntax/ast.h"
#include "script/py/syntax/annotation_text.h"
#include "script/py/syntax/ast_dump.h"
#include "script/py/syntax/parser.h"
#include "../test_heap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// Binary mode keeps every byte as stored, so columns and byte offsets are the same on each
// platform. A file that cannot be opened gives an empty string rather than an error, which is why
// the tests below also check that they had something to work on.
std::string readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path dataDir() { return std::filesystem::path(VASTREL_TEST_DATA) / "script"; }

// Parses each corpus program in its own heap and compares the dumped tree with the stored text of
// the same stem: a.py and a.expr would both be compared with ast/a.txt.
TEST(ParserCorpus, DumpsEqualCPythonsAst) {
    std::vector<std::filesystem::path> programs;
    for (auto const& entry : std::filesystem::directory_iterator(dataDir() / "parse"))
        if (entry.path().extension() == ".py" || entry.path().extension() == ".expr") programs.push_back(entry.path());
    // With an empty directory the loop would run zero times and the test would pass without having
    // parsed anything.
    ASSERT_FALSE(programs.empty());
    for (auto const& program : programs) {
        SCOPED_TRACE(program.filename().string());
        test::TestHeap heap(std::size_t{8} << 20);
        AstArena arena(*heap);
        std::string const source = readFile(program);
        SyntaxIssue issue;
        ParseOptions options;
        // An .expr file holds a single expression, so it needs the other parse mode; a .py file
        // keeps the default options.
        if (program.extension() == ".expr") {
            options.mode = ParseMode::Expression;
            options.fileName = "<eval>";
        }
        Node* tree = parse(arena, source, options, issue);
        ASSERT_NE(tree, nullptr) << issue.message << " at " << issue.line << ":" << issue.column;
        heap->collect();  // the tree must survive a collection
        std::string expected = readFile(dataDir() / "ast" / (program.stem().string() + ".txt"));
        while (!expected.empty() && expected.back() == '\n') expected.pop_back();
        std::string const actual = dumpAst(tree);
        if (actual != expected) {
            // The whole texts are long; show where they part.
            std::size_t at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
            // Starts up to 300 bytes before the difference to give context. A difference at byte
            // 1000 shows bytes 700 to 1199; one at byte 120 starts at 0, as the unsigned
            // subtraction would wrap otherwise.
            std::size_t const from = at > 300 ? at - 300 : 0;
            ADD_FAILURE() << "dumps differ at byte " << at << "\n ours:     " << actual.substr(from, 500)
                          << "\n CPython's: " << expected.substr(from, 500);
        }
    }
}

// Turns pairs of hex digits into bytes: "783d31" gives "x=1". Hex lets a table cell carry tabs and
// newlines, which would otherwise split the row. A last digit without a partner is dropped, and a
// pair that does not start with a hex digit makes std::stoi throw.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

TEST(ParserErrors, MatchCPythonsMessagesAndPlaces) {
    std::istringstream table(readFile(dataDir() / "syntax_errors" / "cases.tsv"));
    std::string row;
    int cases = 0;
    while (std::getline(table, row)) {
        if (row.empty()) continue;
        std::vector<std::string> cells;
        std::stringstream s(row);
        std::string cell;
        while (std::getline(s, cell, '\t')) cells.push_back(cell);
        // The cells are the source in hex, the error kind, line, column and message. std::getline
        // yields no cell after a trailing tab, so a row with an empty message would count four
        // cells and stop the test here.
        ASSERT_EQ(cells.size(), 5u) << row;
        std::string const source = fromHex(cells[0]);
        SCOPED_TRACE(source);
        test::TestHeap heap(std::size_t{1} << 20);
        AstArena arena(*heap);
        SyntaxIssue issue;
        // Default options are passed on purpose: the file name "<exec>" expected below comes from
        // them.
        EXPECT_EQ(parse(arena, source, {}, issue), nullptr);
        EXPECT_EQ(issue.kindName(), cells[1]);
        EXPECT_EQ(issue.message, cells[4]);
        EXPECT_EQ(std::to_string(issue.line), cells[2]);
        EXPECT_EQ(std::to_string(issue.column), cells[3]);
        EXPECT_EQ(issue.fileName, "<exec>");
        ++cases;
    }
    // Guards against a missing or cut-off table, which would leave the loop with few rows or none.
    EXPECT_GT(cases, 20);
}

// Pins the limit from both sides: depth 200 must still give a tree, while depth 201 must fail with
// the limit's own message and not with a general syntax error.
TEST(ParserLimits, TwoHundredNestedParenthesesParseAndOneMoreIsRefused) {
    for (std::size_t depth : {std::size_t{200}, std::size_t{201}}) {
        std::string source = std::string(depth, '(') + "1" + std::string(depth, ')') + "\n";
        test::TestHeap heap(std::size_t{1} << 20);
        AstArena arena(*heap);
        SyntaxIssue issue;
        Node* tree = parse(arena, source, {}, issue);
        if (depth == 200) {
            EXPECT_NE(tree, nullptr) << issue.message;
        } else {
            EXPECT_EQ(tree, nullptr);
            EXPECT_EQ(issue.message, "too many nested parentheses");
        }
    }
}

// Each source is far larger or more deeply nested than a script would be, and the heap has only 1
// MiB. The parser must come back with a null tree and a reported error; running out of native
// stack would end the whole test process.
TEST(ParserLimits, HugeInputsNeverCrash) {
    struct Case {
        std::string name;
        std::string source;
    };
    // The cases strain different things: brackets, unary signs and stars nest or repeat a prefix,
    // the sum and the attribute chain grow to the left by one level per term, and the list is flat
    // but has 200,000 elements.
    std::vector<Case> cases{
        {"brackets", std::string(std::size_t{10} << 20, '[')},
        {"unary", std::string(100000, '-') + "1\n"},
        {"sum", "x = 1" + [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += " + 1";
             return s;
         }() + "\n"},
        {"attributes", "x = a" + [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += ".b";
             return s;
         }() + "\n"},
        {"stars", "for " + std::string(100000, '*') + "a in b: pass\n"},
        {"list", "x = [" + [] {
             std::string s;
             for (int i = 0; i < 200000; ++i) s += "1234567, ";
             return s;
         }() + "]\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestHeap heap(std::size_t{1} << 20);
        AstArena arena(*heap);
        SyntaxIssue issue;
        EXPECT_EQ(parse(arena, c.source, {}, issue), nullptr);
        // Either kind will do, since which limit is reached first, nesting or heap space, differs
        // from case to case.
        EXPECT_TRUE(issue.kind == SyntaxErrorKind::Syntax || issue.kind == SyntaxErrorKind::Memory) << issue.message;
    }
}

TEST(ParserRefusals, UnsupportedSyntaxIsNamed) {
    struct Case {
        char const* source;
        char const* message;
    };
    // Messages are compared whole. The two accented names differ on purpose: when the character
    // follows ASCII letters, as in the first, the message adds which characters a name may hold;
    // when it starts the name, the short form is expected.
    Case const cases[] = {
        {"async def f(): pass\n", "'async' is not supported: this runtime has no coroutines"},
        {"def f():\n    await g()\n", "'await' is not supported: this runtime has no coroutines"},
        {"match x:\n    case 1: pass\n", "match statements are not supported"},
        {"x = 1j\n", "complex numbers such as 1j are not supported"},
        {"x = f'{a b}'\n", "f-string: invalid syntax. Perhaps you forgot a comma?"},
        {"try:\n    pass\nexcept* E:\n    pass\n", "'except*' is not supported: this runtime has no exception groups"},
        {"caf\xc3\xa9 = 1\n",
         "invalid character '\xc3\xa9' (U+00E9): names may hold only ASCII letters, digits and '_'"},
        {"\xc3\xa9t\xc3\xa9 = 1\n", "invalid character '\xc3\xa9' (U+00E9)"},
        {"x = '\\N{DASH}'\n",
         "\\N{...} escapes (characters by name) are not supported; write the character or its \\u escape"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.source);
        test::TestHeap heap(std::size_t{1} << 20);
        AstArena arena(*heap);
        SyntaxIssue issue;
        EXPECT_EQ(parse(arena, c.source, {}, issue), nullptr);
        EXPECT_EQ(issue.message, c.message);
    }
    // `match` stays an ordinary name.
    test::TestHeap heap(std::size_t{1} << 20);
    AstArena arena(*heap);
    SyntaxIssue issue;
    // The same word was refused above as the head of a match statement, so the parser has to
    // decide by what follows it: here an assignment and a call.
    EXPECT_NE(parse(arena, "match = 1\nmatch(x)\n", {}, issue), nullptr) << issue.message;
}

}  // namespace
}  // namespace vastrel::script::py

namespace vastrel::script::py {
namespace {

// Checks the text that annotationText() rebuilds from the tree of an annotation, not a slice of
// the source, against the text stored in the table.
TEST(AnnotationText, MatchesCPythonsPostponedAnnotations) {
    std::istringstream table(readFile(dataDir() / "annotations" / "cases.tsv"));
    std::string row;
    int cases = 0;
    while (std::getline(table, row)) {
        if (row.empty()) continue;
        std::size_t const tab1 = row.find('\t');
        std::size_t const tab2 = row.find('\t', tab1 + 1);
        std::string const source = fromHex(row.substr(0, tab1));
        // Further cells after the second are ignored. If there is no second tab, tab2 is npos, the
        // length becomes huge and substr() stops at the end of the row.
        std::string const expected = fromHex(row.substr(tab1 + 1, tab2 - tab1 - 1));
        SCOPED_TRACE(source);
        test::TestHeap heap(std::size_t{1} << 20);
        AstArena arena(*heap);
        SyntaxIssue issue;
        // Wrapping the source as "x: ...\n" puts it in annotation position, so the module has
        // exactly one statement, whose b is the annotation.
        std::string const text = "x: " + source + "\n";
        Node* tree = parse(arena, text, {}, issue);
        ASSERT_NE(tree, nullptr) << issue.message;
        ASSERT_EQ(tree->l1.size, 1u);
        EXPECT_EQ(annotationText(tree->l1[0]->b), expected);
        ++cases;
    }
    EXPECT_GT(cases, 20);
}

}  // namespace
}  // namespace vastrel::script::py
