// ure: the differential tables against what CPython's re answered, the
// error texts, the pinned step charges of the compiler and the matcher,
// the catastrophic pattern stopped by the budget, and the backtrack stack
// bounded by the heap rather than the C stack.
#include "script/py/vm/program.h"
#include "script/py/modules/regex_compile.h"
#include "script/py/modules/regex_match.h"
#include "script/py/objects/rooted.h"
#include "../test_heap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::script::py::test {
namespace {

namespace fs = std::filesystem;

// Tests the ure regular expressions at two levels. Most tests run a small script through
// runProgram and compare its output, its last error line or the budget it used. The others call
// regex::compile and regex::runMatch directly, to pin the instructions emitted, the exact charges
// and the point where a match stops. A direct match needs its steps in order: compile the pattern,
// root the program, allocate as many registers as the program asks for, start with an empty
// backtrack stack, then run.
fs::path regexData() { return fs::path(VASTREL_TEST_DATA) / "script" / "regex"; }

// Binary mode keeps line endings as they are, so texts compare byte for byte. A file that cannot
// be opened gives an empty string and no error.
std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives scripts a 4 MiB heap unless the caller chose another size. The choice is detected by
// comparing with the default, so asking for exactly the default size also gives 4 MiB. The stack
// tests below rely on this small heap to run out of memory.
ProgramResult run(std::string_view source, ProgramOptions options = {}) {
    if (options.heapBytes == ProgramOptions{}.heapBytes) options.heapBytes = std::size_t{4} << 20;
    return runProgram(source, "t.py", options);
}

// Widens byte by byte, one code point per char, so the text must be plain ASCII; a UTF-8 sequence
// would fall apart into separate values.
std::vector<char32_t> points(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

class RegexTable : public ::testing::TestWithParam<std::string> {};

TEST_P(RegexTable, AnswersWhatTheReferenceAnswers) {
    fs::path const program = regexData() / (GetParam() + ".py");
    fs::path const expected = regexData() / (GetParam() + ".expected");
    // Without this check a missing file would read as empty text, and the failure would look like
    // wrong output.
    ASSERT_TRUE(fs::exists(expected)) << "run tools/gen_script_expected.py regex";
    ProgramOptions options;
    options.folder = regexData().string();
    ProgramResult const result = run(readFile(program), options);
    ASSERT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, readFile(expected));
}

// A value is the stem of two files, the .py script and its .expected output, so a new table needs
// both files and its stem here.
INSTANTIATE_TEST_SUITE_P(Tables, RegexTable, ::testing::Values("table", "random_table"));

// One line of Python, run after the import, and the complete last line of the traceback it must
// end with.
struct ErrorCase {
    char const* call;
    char const* lastLine;
};

class RegexErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RegexErrors, RefuseWithAClearError) {
    ProgramResult const result = run(std::string("import ure\n") + GetParam().call + "\n");
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.lastLine, GetParam().lastLine);
}

// Backslashes pass through two languages. 'a\\\\' in C++ reaches Python as 'a\\', which is the
// pattern of an a and one backslash, so the error is at position 1. Positions count from zero and
// point at the offending item: in 'a|?' the question mark is at 2, while an unclosed group or set
// is reported where it opens.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegexErrors,
    ::testing::Values(
        ErrorCase{"ure.compile('a', 2)", "ValueError: regular expression flags are not supported"},
        ErrorCase{"ure.search('a', 'a', flags=1)", "ValueError: regular expression flags are not supported"},
        ErrorCase{"ure.compile('(?i)a')", "ValueError: regular expression flags are not supported"},
        ErrorCase{"ure.compile('a(?=b)')", "ValueError: lookarounds are not supported"},
        ErrorCase{"ure.compile('(?<!b)a')", "ValueError: lookarounds are not supported"},
        ErrorCase{"ure.compile('(?P<x>a)')", "ValueError: named groups are not supported"},
        ErrorCase{"ure.compile(r'(a)\\1')", "ValueError: backreferences are not supported"},
        ErrorCase{"ure.compile('a*+')", "ValueError: possessive repetition is not supported"},
        ErrorCase{"ure.compile('*a')", "ValueError: nothing to repeat at position 0"},
        ErrorCase{"ure.compile('a|?')", "ValueError: nothing to repeat at position 2"},
        ErrorCase{"ure.compile('^*')", "ValueError: nothing to repeat at position 1"},
        ErrorCase{"ure.compile('a**')", "ValueError: multiple repeat at position 2"},
        ErrorCase{"ure.compile('(ab')", "ValueError: missing ), unterminated subpattern at position 0"},
        ErrorCase{"ure.compile('ab)')", "ValueError: unbalanced parenthesis at position 2"},
        ErrorCase{"ure.compile('[ab')", "ValueError: unterminated character set at position 0"},
        ErrorCase{"ure.compile('[z-a]')", "ValueError: bad character range z-a at position 1"},
        ErrorCase{"ure.compile(r'[\\d-z]')", "ValueError: bad character range \\d-z at position 1"},
        ErrorCase{"ure.compile(r'\\q')", "ValueError: bad escape \\q at position 0"},
        ErrorCase{"ure.compile('a\\\\')", "ValueError: bad escape (end of pattern) at position 1"},
        ErrorCase{"ure.compile(r'\\x4')", "ValueError: incomplete escape \\x4 at position 0"},
        ErrorCase{"ure.compile(rb'\\u0041')", "ValueError: bad escape \\u at position 0"},
        ErrorCase{"ure.compile('(' * 300 + ')' * 300)", "ValueError: regular expression nests groups too deeply"},
        ErrorCase{"ure.compile(5)", "TypeError: first argument must be string or compiled pattern"},
        ErrorCase{"ure.search('a', b'a')", "TypeError: cannot use a string pattern on a bytes-like object"},
        ErrorCase{"ure.search(b'a', 'a')", "TypeError: cannot use a bytes pattern on a string-like object"},
        ErrorCase{"ure.search('a', 3)", "TypeError: expected string or bytes-like object, got 'int'"},
        ErrorCase{"ure.compile('a').match()", "TypeError: match() missing required argument 'string' (pos 1)"},
        ErrorCase{"ure.compile('a').match('a', 0, 1, 2)", "TypeError: match() takes at most 3 arguments (4 given)"},
        ErrorCase{"ure.match('a', 'a').group(1)", "IndexError: no such group"},
        ErrorCase{"ure.match('(a)', 'a')['x']", "IndexError: no such group"},
        ErrorCase{"ure.sub('(a)', r'\\2', 'a')", "ValueError: invalid group reference 2 at position 1"},
        ErrorCase{"ure.sub('(a)', r'\\g<x>', 'a')", "IndexError: unknown group name 'x'"},
        ErrorCase{"ure.sub('(a)', r'\\g<1', 'a')", "ValueError: missing >, unterminated name at position 3"},
        ErrorCase{"ure.sub('a', r'\\q', 'a')", "ValueError: bad escape \\q at position 0"},
        ErrorCase{"ure.sub('a', lambda m: 1, 'a')", "TypeError: expected str instance, int found"},
        ErrorCase{"ure.sub('a', b'x', 'a')", "TypeError: expected str instance, bytes found"}));

TEST(RegexModule, OffersWhatScriptsUse) {
    // The search starts at 2 and finds a=1 at 2 to 5, so group 2 spans (4, 5); endpos is the text
    // length, 8. Positions are counted from the start of the text, not from where the search
    // began.
    ProgramResult const result = run(
        "import ure\n"
        "p = ure.compile(r'(\\w+)=(\\d+)?')\n"
        "m = p.search('x a=1 b=', 2)\n"
        "print(m.group(1, 2), m.groups(), m.groups('-'), m.span(2), m.start(), m.end(1))\n"
        "print(m.string, m.re is p, m.pos, m.endpos, m[1], ure.compile(p) is p, p.groups, p.pattern)\n"
        "print(p.sub(r'\\1:\\g<2>;', 'a=1 b= c=22', 2), p.split('a=1 b=', 1))\n"
        "print(ure.match('a{2}', 'a{2}').group(), ure.search('é(.)', 'xéü').span(1))\n"
        "print('ASCII' in ure.__doc__, ure.match(r'\\d', '٣'), ure.sub('a', lambda m: None, 'bab'))\n");
    ASSERT_TRUE(result.ok) << result.traceback;
    // Some answers are easy to misread. A group that took no part is put into a replacement as
    // empty text, giving 'b:;'. With a limit of one, split leaves ' b=' whole. Braces are plain
    // characters, so 'a{2}' matches itself. \d does not match an Arabic digit, and a replacement
    // function that returns None inserts nothing.
    EXPECT_EQ(result.output,
              "('a', '1') ('a', '1') ('a', '1') (4, 5) 2 3\n"
              "x a=1 b= True 2 8 a True 2 (\\w+)=(\\d+)?\n"
              "a:1; b:; c=22 ['', 'a', '1', ' b=']\n"
              "a{2} (2, 3)\n"
              "True None bb\n");
}

// The module functions find a pattern text compiled before; the cache holds
// 512 patterns and drops the one kept longest.
TEST(RegexModule, ModuleFunctionsKeepCompiledPatterns) {
    // p0, b'p0' and p1 to p510 make 1 + 1 + 510 = 512 entries, which fills the cache exactly; text
    // and bytes patterns are separate entries. The script holds on to first and second, so a
    // recompiled pattern cannot turn up at the address of a freed one and make 'is' true by
    // accident.
    ProgramResult const result = run(
        "import ure\n"
        "first = ure.compile('p0')\n"
        "print(ure.compile('p0') is first, ure.compile('p0', 0) is first, ure.compile(b'p0') is first)\n"
        "for i in range(1, 511):  # with b'p0', 512 patterns\n"
        "    ure.compile('p%d' % i)\n"
        "second = ure.compile('p1')\n"
        "print(ure.compile('p0') is first, ure.match('p0', 'p0').re is first)\n"
        "ure.search('p511', '')\n"
        "print(ure.compile('p0') is first, ure.compile('p1') is second)\n"
        "ure.compile('q')\n"
        "print(ure.compile('p1') is second, ure.compile('p2') is ure.compile('p2'))\n");
    ASSERT_TRUE(result.ok) << result.traceback;
    // p0 goes when p511 comes, b'p0' when p0 comes back; p1 goes next though
    // it was found again since.
    EXPECT_EQ(result.output, "True True False\nTrue True\nFalse True\nFalse True\n");
}

// Positions count code points; long texts go through their sparse index.
TEST(RegexModule, PositionsInLongNonAsciiText) {
    // The repeated piece is 12 code points but 14 bytes in UTF-8. Position 300 is the start of the
    // 26th piece, whose ö is at 300 + 7 = 307. From 100 the next é is at 9 * 12 + 1 = 109. Byte
    // offsets would give other numbers.
    ProgramResult const result = run(
        "import ure\n"
        "s = 'h\u00e9llo w\u00f6rld ' * 50\n"
        "print(ure.compile('w(.)rld').search(s, 300).span(1), ure.compile('(\u00e9)').search(s, 100).span(1))\n");
    ASSERT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "(307, 308) (109, 110)\n");
}

// The two passes each enter once for the pattern and once for its group;
// the search charges its start, the advances over the 9,991 x's, three
// entries at each x (the loop's split, the group's save, the alternative's
// split) and 35 entries for the match at the end.
TEST(RegexCharges, CompilingAndSearchingAPinnedPattern) {
    TestHeap heap(std::size_t{1} << 20);
    Budget budget{1000000};
    auto const pattern = points("(a|b)*c");
    regex::CompileResult const compiled = regex::compile(*heap, budget, pattern, false);
    ASSERT_NE(compiled.program, nullptr) << compiled.message;
    // Two passes with two entries apiece make 4.
    EXPECT_EQ(1000000 - budget.remaining, 4);

    // Allocating the registers and the stack may start a collection, so the program is rooted
    // before either is made.
    Rooted<regex::Program> program(*heap, compiled.program);
    Rooted<RawArray> registers(*heap, newRawArray(*heap, program->registers()));
    Rooted<RawArray> stack(*heap);
    std::string const text = std::string(9991, 'x') + "ababababc";
    ASSERT_EQ(text.size(), 10000u);
    // Refilled so that the figure below is the matcher's charge alone.
    budget.remaining = 1000000;
    regex::MatchRequest request;
    request.text = text;
    request.search = true;
    ASSERT_EQ(regex::runMatch(*heap, budget, program.get(), request, stack, registers.get()), regex::MatchOutcome::Found);
    // 1 for the start, 9,991 advances, 3 * 9,991 = 29,973 entries at the x's and 35 for the match
    // add up to 40,000. A change to the emitted code or to what is charged moves this figure.
    EXPECT_EQ(1000000 - budget.remaining, 40000);
    // Registers 0 and 1 hold the start and end of the whole match; the nine characters after the
    // x's end at 10,000.
    EXPECT_EQ(registers->items()[0], 9991u);
    EXPECT_EQ(registers->items()[1], 10000u);
}

// Splits name the preferred target first; a repetition whose body can
// match empty text also marks where each optional iteration began.
TEST(RegexProgram, LaysOutRepetitionsAndAlternatives) {
    using regex::encode;
    using regex::Op;
    // The code is compared word for word. Offsets of jumps and splits count from the instruction
    // itself, not from the one after it.
    struct Case {
        char const* pattern;
        std::vector<std::uint64_t> code;
    };
    std::vector<Case> const cases{
        {"(a|b)*c",
         {encode(Op::Split, 1, 8), encode(Op::Save, 2), encode(Op::Split, 1, 3), encode(Op::Char, 'a'),
          encode(Op::Jump, 2), encode(Op::Char, 'b'), encode(Op::Save, 3), encode(Op::Jump, -7), encode(Op::Char, 'c'),
          encode(Op::Match)}},
        {"a+?.", {encode(Op::Char, 'a'), encode(Op::Split, 1, -1), encode(Op::Any), encode(Op::Match)}},
        {"a??", {encode(Op::Split, 2, 1), encode(Op::Char, 'a'), encode(Op::Match)}},
        {"(?:a?)*$",
         {encode(Op::Split, 1, 6), encode(Op::Mark, 0), encode(Op::Split, 1, 2), encode(Op::Char, 'a'),
          encode(Op::Check, 0, 2), encode(Op::Jump, -5), encode(Op::Assert, regex::kEnd), encode(Op::Match)}},
        // The owed first iteration clears the mark, so only a later
        // iteration that did not move on ends the repetition.
        {"(?:a?)+?",
         {encode(Op::Mark, 0, 1), encode(Op::Split, 1, 2), encode(Op::Char, 'a'), encode(Op::Check, 0, 4),
          encode(Op::Split, 3, 1), encode(Op::Mark, 0), encode(Op::Jump, -5), encode(Op::Match)}},
        {"[^\\da-c]", {encode(Op::Class, 2, 1), regex::rangeWord('0', '9'), regex::rangeWord('a', 'c'), encode(Op::Match)}},
    };
    for (Case const& c : cases) {
        TestHeap heap(std::size_t{1} << 20);
        Budget budget;
        auto const pattern = points(c.pattern);
        regex::CompileResult const compiled = regex::compile(*heap, budget, pattern, false);
        ASSERT_NE(compiled.program, nullptr) << c.pattern << ": " << compiled.message;
        // The copy takes in the range words of a class as well as the instructions, because length
        // covers both.
        std::vector<std::uint64_t> const got(compiled.program->code(), compiled.program->code() + compiled.program->length);
        EXPECT_EQ(got, c.code) << c.pattern;
    }
}

TEST(RegexCharges, CompilerStopsAtTheBudget) {
    TestHeap heap(std::size_t{1} << 20);
    Budget budget{3};  // the sizing pass takes all three, the emitting pass stops at its first entry
    auto const pattern = points("(a)(b)");
    regex::CompileResult const compiled = regex::compile(*heap, budget, pattern, false);
    EXPECT_EQ(compiled.failure, regex::CompileFailure::Budget);
    // The charge that fails is still subtracted, so a spent budget reads -1 and not 0. Three
    // entries in each of two passes would have needed 6.
    EXPECT_EQ(budget.remaining, -1);
    EXPECT_EQ(compiled.program, nullptr);
}

// (a*)*b over 30 a's tries every way of cutting the a's into pieces; the
// budget stops it at the same instruction, place and stack depth every time.
TEST(RegexCharges, CatastrophicPatternStopsAtAPinnedPoint) {
    // A second round with a new heap and budget must stop at the very same point, which shows that
    // nothing carries over from the first.
    for (int round = 0; round < 2; ++round) {
        TestHeap heap(std::size_t{4} << 20);
        (*heap).setStress(false);
        Budget budget{1000000};
        auto const pattern = points("(a*)*b");
        regex::CompileResult const compiled = regex::compile(*heap, budget, pattern, false);
        ASSERT_NE(compiled.program, nullptr);
        // Compiling took its share, so the budget is refilled to make the stopping point depend on
        // the match alone.
        budget.remaining = 1000000;
        Rooted<regex::Program> program(*heap, compiled.program);
        Rooted<RawArray> registers(*heap, newRawArray(*heap, program->registers()));
        Rooted<RawArray> stack(*heap);
        std::string const text(30, 'a');
        regex::MatchRequest request;
        request.text = text;
        request.search = true;
        regex::MatchPoint point;
        EXPECT_EQ(regex::runMatch(*heap, budget, program.get(), request, stack, registers.get(), &point),
                  regex::MatchOutcome::Budget);
        EXPECT_EQ(budget.remaining, -1);
        // The match stopped at instruction 0, the split of the outer loop, after giving back three
        // of the 30 a's and with 51 entries left to try. Changes to the code layout, the charges
        // or what gets pushed will move these figures even when the answers stay right.
        EXPECT_EQ(point.pc, 0u);
        EXPECT_EQ(point.position, 27u);
        EXPECT_EQ(point.stackEntries, 51u);
    }
}

TEST(RegexCharges, ScriptSeesBudgetExceeded) {
    ProgramOptions options;
    options.budget = 1000000;
    ProgramResult const result = run("import ure\nprint(ure.search('(a*)*b', 'a' * 30))\n", options);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
    // A stopped script must also use the same amount on a second run, so the limit does not depend
    // on chance or timing.
    ProgramResult const again = run("import ure\nprint(ure.search('(a*)*b', 'a' * 30))\n", options);
    EXPECT_EQ(again.budgetUsed, result.budgetUsed);
}

// Every repetition leaves a branch to come back to; a long text gives a
// deep backtrack stack, which lives on the heap.
TEST(RegexStack, DepthIsBoundedByTheHeapNotTheCStack) {
    // The text has no b, so the loop runs over the 400,000 a's and the saved branches outgrow the
    // 4 MiB heap. The script must end with a MemoryError and not crash the process.
    std::string const program = "import ure\nm = ure.match('(a)*b', 'a' * 400000)\nprint(m)\n";
    ProgramResult const small = run(program);
    ASSERT_FALSE(small.ok);
    EXPECT_TRUE(small.lastLine.starts_with("MemoryError")) << small.lastLine;

    // With enough heap the same depth succeeds. The loop first takes every a, then gives one back
    // for the final 'a' of the pattern, so the last iteration of the group spans (399998, 399999).
    ProgramOptions big;
    big.heapBytes = std::size_t{128} << 20;
    ProgramResult const large = run("import ure\nprint(ure.match('(a)*a', 'a' * 400000).span(1))\n", big);
    ASSERT_TRUE(large.ok) << large.traceback;
    EXPECT_EQ(large.output, "(399998, 399999)\n");
}

TEST(RegexStack, ASubstitutionCannotGrowPastTheHeap) {
    // An empty pattern matches at 100,001 places, before each a and at the end. Inserting 10,000
    // characters at each would make about a billion, so the result has to fail against the heap
    // while it is being built.
    ProgramResult const result = run("import ure\nprint(len(ure.sub('', 'x' * 10000, 'a' * 100000)))\n");
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(result.lastLine.starts_with("MemoryError")) << result.lastLine;
}

// Compiling, matching, calling back into the script and building the results all allocate, so an
// object left unrooted in between would be lost here.
TEST(RegexStack, SurvivesACollectionAtEveryAllocation) {
    ProgramOptions options;
    options.gcStress = true;
    ProgramResult const result = run(
        "import ure\n"
        "p = ure.compile('(x)*(y)?z')\n"
        "print(p.search('ab' + 'x' * 300 + 'z').span(1))\n"
        "print(p.sub(lambda m: m.group(1) or '-', 'z xz xxyz'))\n"
        "print(p.split('axzbz'), [ure.match('(a)', 'a').group(1) for i in range(3)])\n",
        options);
    ASSERT_TRUE(result.ok) << result.traceback;
    // The 300 x's fill 2 to 302, so the last one is (301, 302). In sub, 'z' has no group 1 and
    // gives '-', and the other two give 'x'. split puts both groups after each piece, None for one
    // that took no part, and ends with '' because the text ends in a match.
    EXPECT_EQ(result.output, "(301, 302)\n- x x\n['a', 'x', None, 'b', None, None, ''] ['a', 'a', 'a']\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
