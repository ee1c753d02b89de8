// str objects: strict UTF-8, lengths, the ASCII flag and interning.
#include "../table_fixture.h"

#include "script/py/objects/str_object.h"

#include <string>

namespace vastrel::script::py::test {
namespace {

using StrTest = TableTest;

TEST(Utf8, AcceptsOnlyStrictForms) {
    struct Case {
        std::string bytes;
        bool valid;
        std::uint64_t codePoints;
    };
    std::vector<Case> const cases{
        {"", true, 0},
        {"abc", true, 3},
        {"\xC3\xA9t\xC3\xA9", true, 3},          // été
        {"\xE2\x82\xAC", true, 1},               // euro sign
        {"\xF0\x9F\x98\x80", true, 1},           // U+1F600
        {"\xF4\x8F\xBF\xBF", true, 1},           // U+10FFFF
        {std::string("a\0b", 3), true, 3},       // a zero byte is a character
        {"\xC0\xAF", false, 0},                  // overlong '/'
        {"\xE0\x80\xAF", false, 0},              // overlong
        {"\xF0\x80\x80\xAF", false, 0},          // overlong
        {"\xED\xA0\x80", false, 0},              // surrogate U+D800
        {"\xF4\x90\x80\x80", false, 0},          // above U+10FFFF
        {"\xE2\x82", false, 0},                  // cut short
        {"\x80", false, 0},                      // stray continuation
        {"\xFF", false, 0},
        {"ab\xC3", false, 0},
    };
    for (Case const& c : cases) {
        std::uint64_t count = 99;
        EXPECT_EQ(checkUtf8(c.bytes, count), c.valid) << testing::PrintToString(c.bytes);
        if (c.valid) {
            EXPECT_EQ(count, c.codePoints);
        }
    }
}

TEST_F(StrTest, MakingKeepsBytesLengthAndFlag) {
    StrOutcome outcome{};
    Rooted<Str> s(heap(), newStr(heap(), "\xC3\xA9t\xC3\xA9", outcome));
    ASSERT_EQ(outcome, StrOutcome::Ok);
    EXPECT_EQ(s->byteLength, 5u);
    EXPECT_EQ(s->length, 3u);
    EXPECT_EQ(s->ascii, 0);
    EXPECT_EQ(s->bytes()[5], '\0');
    Rooted<Str> a(heap(), newStr(heap(), "plain", outcome));
    EXPECT_EQ(a->ascii, 1);
    EXPECT_EQ(newStr(heap(), "\xED\xA0\x80", outcome), nullptr);
    EXPECT_EQ(outcome, StrOutcome::BadUtf8);
}

TEST_F(StrTest, NoRoomIsReported) {
    TestHeap small(4096);
    StrOutcome outcome{};
    EXPECT_EQ(newStr(*small, std::string(8192, 'x'), outcome), nullptr);
    EXPECT_EQ(outcome, StrOutcome::NoMemory);
}

TEST_F(StrTest, InterningGivesOneObjectPerText) {
    heap().setStress(true);
    InternTable interns(heap());
    StrOutcome outcome{};
    EXPECT_EQ(interns.find("move"), nullptr);
    // Not rooted by the test: the table keeps interned strings alive.
    Str* move = interns.internText("move", outcome);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->interned, 1);
    for (int i = 0; i < 100; ++i) {
        Str* other = interns.internText("name" + std::to_string(i), outcome);
        ASSERT_NE(other, nullptr);
    }
    heap().collect();
    EXPECT_TRUE(heap().isAllocated(&move->header));
    EXPECT_EQ(interns.internText("move", outcome), move);
    EXPECT_EQ(interns.text("move", outcome), move);
    EXPECT_EQ(interns.size(), 101u);

    // A fresh str of new bytes is not interned until asked.
    Rooted<Str> fresh(heap(), interns.text("fresh", outcome));
    EXPECT_EQ(fresh->interned, 0);
    EXPECT_EQ(interns.find("fresh"), nullptr);
    EXPECT_EQ(interns.intern(fresh.get()), fresh.get());
    EXPECT_EQ(interns.find("fresh"), fresh.get());
    // Interning another str of the same bytes gives the first one.
    Rooted<Str> again(heap(), newStr(heap(), "fresh", outcome));
    EXPECT_EQ(interns.intern(again.get()), fresh.get());
}

}  // namespace
}  // namespace vastrel::script::py::test
