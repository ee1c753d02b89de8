// The work charges of the str, bytes and bytearray searches and strips, the
// linear-time search those charges assume, sizes refused before allocation,
// and code points a str cannot hold.
#include "script/py/vm/program.h"
#include "script/py/objects/str_methods.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::script::py {
namespace {

std::int64_t budgetOf(std::string const& source) {
    ProgramOptions options;
    options.heapBytes = std::size_t{16} << 20;
    ProgramResult const result = runProgram(source, "t.py", options);
    EXPECT_TRUE(result.ok) << result.traceback;
    return result.budgetUsed;
}

// The same program over a 1 MB text and over a text shorter than the needle
// (which costs nothing), so only the charge differs.
std::int64_t chargeOver1MB(std::string const& call) {
    std::string const needle = "n = 'a' * 63 + 'b'\n";
    return budgetOf("h = 'a' * 1048576\n" + needle + call) - budgetOf("h = 'a' * 10\n" + needle + call);
}

TEST(TextCharges, SearchOfA64CharacterNeedleIn1MB) {
    // 1048576 - 64 + 1 candidates: 16383 charge points of 64 / 64 + 1 = 2.
    for (char const* call : {"r = h.find(n)\n", "r = h.rfind(n)\n", "r = n in h\n", "r = h.partition(n)\n",
                             "r = h.rpartition(n)\n", "r = h.replace(n, 'x')\n"})
        EXPECT_EQ(chargeOver1MB(call), 32766) << call;
}

TEST(TextCharges, BytesAndBytearraySearchesChargeAsStrDoes) {
    auto over1MB = [](std::string const& make, std::string const& call) {
        std::string const needle = "n = b'a' * 63 + b'b'\n";
        return budgetOf("h = " + make + "(b'a' * 1048576)\n" + needle + call) -
               budgetOf("h = " + make + "(b'a' * 10)\n" + needle + call);
    };
    for (char const* make : {"bytes", "bytearray"}) {
        for (char const* call : {"r = h.find(n)\n", "r = h.rfind(n)\n", "r = n in h\n", "r = h.partition(n)\n",
                                 "r = h.rpartition(n)\n", "r = h.replace(n, b'x')\n", "r = h.find(n, 0, 2**20)\n"})
            EXPECT_EQ(over1MB(make, call), 32766) << make << ": " << call;
        EXPECT_EQ(over1MB(make, "r = h.count(n)\n"), 0) << make;
        EXPECT_EQ(over1MB(make, "r = h.split(n)\n"), 0) << make;
    }
}

TEST(TextCharges, CountAndSplitChargeNothing) {
    EXPECT_EQ(chargeOver1MB("r = h.count(n)\n"), 0);
    EXPECT_EQ(chargeOver1MB("r = h.split(n)\n"), 0);
}

// What one more call of `call` costs after `setup` (steps plus charges);
// the constants' own costs cancel out.
std::int64_t costOfCall(std::string const& setup, std::string const& call) {
    return budgetOf(setup + call + call) - budgetOf(setup + call);
}

TEST(TextCharges, StripChargesPerSixtyFourCharactersOfTheSetCompared) {
    // 70 characters; '*' is the last one, 'A' the first, '~' is not in it.
    std::string const set = "s = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*'\n";
    auto strip = [&](char c) { return costOfCall(set + "t = '" + std::string(10, c) + "~'\n", "r = t.lstrip(s)\n"); };
    // Ten positions matching the 70th character: one charge each.
    EXPECT_EQ(strip('*') - strip('~'), 10);
    // Matching the first character costs nothing.
    EXPECT_EQ(strip('A') - strip('~'), 0);
    // A set of fewer than 64 characters is never charged.
    EXPECT_EQ(costOfCall("s = 'ab'\nt = 'ababab~'\n", "r = t.strip(s)\n"),
              costOfCall("s = 'ab'\nt = '~~~~~~~'\n", "r = t.strip(s)\n"));
}

TEST(TextSearch, WorstCasesStayCorrect) {
    std::string hay(100000, 'a');
    std::string needle(999, 'a');
    needle += 'b';
    EXPECT_EQ(searchForward(hay, needle), std::string::npos);
    EXPECT_EQ(searchBackward(hay, needle), std::string::npos);
    hay += needle;
    EXPECT_EQ(searchForward(hay, needle), 100000u);
    EXPECT_EQ(searchBackward(hay, needle), 100000u);
    EXPECT_EQ(searchForward("abcabcabcabcX", "abcabcabcX"), 3u);
    EXPECT_EQ(searchBackward("Xabcabcabcabcabc", "Xabcabcabc"), 0u);
    EXPECT_EQ(searchBackward("abcabcabcabcabcabc", "abcabcabca"), 6u);
    EXPECT_EQ(searchForward("abcabcabcabcabcabc", "bcabcabcab", 2), 4u);
}

TEST(TextSizes, HugeRepetitionIsAMemoryError) {
    ProgramOptions options;
    options.heapBytes = std::size_t{4} << 20;
    for (char const* source : {"x = 'x' * 10**12\n", "x = b'x' * 10**12\n", "x = bytearray(b'x') * 10**12\n",
                               "x = bytearray(10**12)\n", "x = bytes(10**12)\n",
                               "x = bytearray(b'ab')\nx *= 10**12\n", "x = b'x'.center(10**12)\n"}) {
        ProgramResult const result = runProgram(source, "t.py", options);
        EXPECT_FALSE(result.ok) << source;
        EXPECT_EQ(result.lastLine, "MemoryError") << source;
    }
}

TEST(TextSizes, GrowingABytearrayPastTheHeapIsAMemoryError) {
    ProgramOptions options;
    options.heapBytes = std::size_t{1} << 20;
    ProgramResult const result = runProgram("b = bytearray()\nwhile True:\n    b.extend(b'x' * 4096)\n", "t.py", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.lastLine, "MemoryError");
}

// A str is valid UTF-8 and cannot hold a lone surrogate: every way of
// making one from a code point refuses it alike, with a ValueError.
TEST(TextChars, SurrogateCodePointsAreRefusedEverywhere) {
    struct Case {
        char const* source;
        char const* lastLine;
    };
    Case const cases[] = {
        {"x = chr(0xD800)\n", "ValueError: chr() of a surrogate code point is not supported"},
        {"x = '%c' % 0xD800\n", "ValueError: %c of a surrogate code point is not supported"},
        {"x = '%5c' % 0xDFFF\n", "ValueError: %c of a surrogate code point is not supported"},
        {"x = format(0xDC00, 'c')\n", "ValueError: %c of a surrogate code point is not supported"},
        {"x = f'{0xDBFF:c}'\n", "ValueError: %c of a surrogate code point is not supported"},
        {"x = '{:c}'.format(0xD800)\n", "ValueError: %c of a surrogate code point is not supported"},
        {"x = b'\\xed\\xa0\\x80'.decode()\n",
         "UnicodeDecodeError: 'utf-8' codec can't decode byte 0xed in position 0: invalid continuation byte"},
    };
    for (Case const& c : cases) {
        ProgramResult const result = runProgram(c.source, "t.py", ProgramOptions{});
        EXPECT_FALSE(result.ok) << c.source;
        EXPECT_EQ(result.lastLine, c.lastLine) << c.source;
    }
    // The code points on either side still work.
    ProgramResult const ok = runProgram("print('%c%c' % (0xD7FF, 0xE000), format(0x10FFFF, 'c'))\n", "t.py", ProgramOptions{});
    EXPECT_TRUE(ok.ok) << ok.traceback;
    EXPECT_EQ(ok.output, "\xed\x9f\xbf\xee\x80\x80 \xf4\x8f\xbf\xbf\n");
}

}  // namespace
}  // namespace vastrel::script::py
