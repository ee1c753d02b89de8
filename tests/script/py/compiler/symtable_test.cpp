// Symbol tables against the scopes the reference interpreter gives the
// programs under tests/data/script/symtable/, and its scope errors.
#include "../table_fixture.h"

#include "script/py/syntax/ast.h"
#include "script/py/syntax/parser.h"
#include "script/py/compiler/symtable.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

// Runs sources through the parser and the symbol table builder and compares the resulting text
// with files on disk. One test takes whole programs with a stored dump beside each, the other
// takes rows of hex-coded sources with the expected error. Both go through the fixture's single
// string result, so an unexpected error appears as an ordinary mismatch.
std::filesystem::path dataDir() { return std::filesystem::path(VASTREL_TEST_DATA) / "script" / "symtable"; }

// Binary mode keeps line endings as stored. A file that can't be opened is reported but doesn't
// stop the test, and reads as empty.
std::string readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two digits make one byte, so "780a" becomes "x" and a newline, which lets multi-line sources fit
// in one row. An odd last digit is dropped, and a pair such as "zz" makes std::stoi throw.
std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

class SymbolTableTest : public TableTest {
protected:
    // The table's dump, or the error as "line column message".
    std::string tableOf(std::string_view source, std::string_view fileName) {
        // Declared before the table so that it is destroyed after it.
        AstArena arena(heap());
        SyntaxIssue issue;
        py::Node* tree = parse(arena, source, ParseOptions{fileName}, issue);
        SymbolTable table;
        // The null test comes first, so the builder never gets a missing tree; either stage's
        // failure is read from the same issue.
        if (tree == nullptr || !buildSymbolTable(tree, fileName, table, issue))
            return fmt::format("{} {} {}", issue.line, issue.column, issue.message);
        return dumpSymbolTable(table);
    }
};

TEST_F(SymbolTableTest, ScopesOfThePrograms) {
    std::vector<std::filesystem::path> programs;
    for (auto const& entry : std::filesystem::directory_iterator(dataDir()))
        if (entry.path().extension() == ".py") programs.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps failure reports in a stable one.
    std::sort(programs.begin(), programs.end());
    ASSERT_GE(programs.size(), 5u);
    for (auto const& program : programs) {
        std::filesystem::path expected = program;
        expected.replace_extension(".expected");
        EXPECT_EQ(tableOf(readFile(program), program.filename().string()), readFile(expected)) << program;
    }
}

TEST_F(SymbolTableTest, ScopeErrors) {
    std::istringstream rows(readFile(dataDir() / "errors.tsv"));
    std::string row;
    int count = 0;
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // For "780a\t1\t5\tmsg" the loop pushes "780a", "1" and "5", and the push after it adds
        // "msg". A blank row gives one field and fails the count.
        for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(row.substr(start, tab - start));
        fields.push_back(row.substr(start));
        ASSERT_EQ(fields.size(), 4u) << row;
        std::string const source = fromHex(fields[0]);
        EXPECT_EQ(tableOf(source, "<exec>"), fmt::format("{} {} {}", fields[1], fields[2], fields[3])) << source;
        ++count;
    }
    EXPECT_GE(count, 10);
}

}  // namespace
}  // namespace vastrel::script::py::test
