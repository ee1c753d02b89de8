/*
 * Checks the small parts the file conversions rest on: the ability and design type numbers, the
 * list of notes, the change between UTF-8 and Latin-1 bytes, and the key header. The table tests
 * look up names at the ends of each range and in near-miss spellings. The header tests make
 * headers from seeds, lay them out as bytes with headerBytes and pass them to the two checking
 * functions. Each test builds its own data.
 */
#include "classicfile/classic_tables.h"
#include "classicfile/classic_text.h"
#include "classicfile/conversion_notes.h"
#include "classicfile/key_header.h"

#include "game/codec/classic_key_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

// The AI tags run from 144 to 163, so a tag's number is 143 plus its digits: tag 07 is 150. Number
// 0 and those from 169 up have no name and give an empty text.
TEST(ClassicAbilityNumbering, NamesAtTheEdges) {
    EXPECT_EQ(classicAbilityName(0), "");
    EXPECT_EQ(classicAbilityName(1), "Random");
    EXPECT_EQ(classicAbilityName(97), "Colonize Planet - Rock");
    EXPECT_EQ(classicAbilityName(143), "Launch Drones");
    EXPECT_EQ(classicAbilityName(144), "AI Tag 01");
    EXPECT_EQ(classicAbilityName(150), "AI Tag 07");
    EXPECT_EQ(classicAbilityName(163), "AI Tag 20");
    EXPECT_EQ(classicAbilityName(164), "Generate Points Minerals");
    EXPECT_EQ(classicAbilityName(168), "Generate Points Intelligence");
    EXPECT_EQ(classicAbilityName(169), "");
    EXPECT_EQ(classicAbilityName(65535), "");
}

// Matching ignores case, outer blanks and the length of inner runs of blanks, but not digits: "AI
// Tag 7" lacks the leading zero and finds nothing. An empty name also gives no number, although
// number 0 has an empty name.
TEST(ClassicAbilityNumbering, NumbersByTheDataSetsNameMatching) {
    struct Case {
        char const* name;
        std::optional<std::uint16_t> number;
    };
    Case const cases[] = {
        {"  colonize planet - rock\t", 97},
        {"Colonize  Planet -\tRock", 97},
        {"ai tag 05", 148},
        {"AI TAG 07", 150},
        {"AI Tag 7", std::nullopt},
        {"", std::nullopt},
        {"Unknown", std::nullopt},
        {"Launch Drones", 143},
        {"generate points intelligence", 168},
    };
    for (Case const& c : cases) EXPECT_EQ(classicAbilityNumber(c.name), c.number) << c.name;
    // Every name numbers back to itself: no two numbers share a name.
    for (std::uint16_t n = 1; n <= kLastClassicAbility; ++n) EXPECT_EQ(classicAbilityNumber(classicAbilityName(n)), n);
}

// Unlike ability names, design type names must agree to the letter: a change of case or one
// trailing blank finds no code.
TEST(ClassicDesignTypes, CodesMatchExactly) {
    EXPECT_EQ(classicDesignTypeCode("Attack Ship"), 1);
    EXPECT_EQ(classicDesignTypeCode("Colony (Gas)"), 11);
    EXPECT_EQ(classicDesignTypeCode("Drone Carrier"), 39);
    EXPECT_EQ(classicDesignTypeCode("attack ship"), std::nullopt);
    EXPECT_EQ(classicDesignTypeCode("colony (gas)"), std::nullopt);
    EXPECT_EQ(classicDesignTypeCode("Colony (Gas) "), std::nullopt);
    EXPECT_EQ(classicDesignTypeCode(""), std::nullopt);
}

// Notes act as a set that keeps its order, while details are a plain log in which a repeat is
// kept.
TEST(ConversionNotes, NotesOnceDetailsEveryTime) {
    ConversionNotes notes;
    addNote(notes, std::string("the same note"));
    std::string again = "the same note";
    addNote(notes, std::move(again));
    EXPECT_EQ(again, "the same note");  // not consumed when already there
    addDetail(notes, "a detail: 1");
    addDetail(notes, "a detail: 1");
    EXPECT_EQ(notes.notes, std::vector<std::string>{"the same note"});
    EXPECT_EQ(notes.details, (std::vector<std::string>{"a detail: 1", "a detail: 1"}));
}

TEST(ClassicText, CharactersBeyondLatinOneBecomeQuestionMarks) {
    std::uint64_t unshown = 0;
    // One character gives one question mark and counts once, whether it takes three bytes or four
    // in UTF-8.
    EXPECT_EQ(classicText("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", &unshown), "caf\xC3\xA9 ? ?");
    EXPECT_EQ(unshown, 2U);
    // A byte that starts no sequence is the character of its value.
    EXPECT_EQ(classicText("a\xE9z"), "a\xC3\xA9z");
    // A sequence cut short is read byte by byte: E2 and 82 each become the Latin-1 character of
    // that value, two UTF-8 bytes apiece.
    EXPECT_EQ(classicText("\xE2\x82"), "\xC3\xA2\xC2\x82");
    EXPECT_EQ(classicBytes("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 ?");
    EXPECT_EQ(classicBytes("a\xE9z"), "a\xE9z");
    // Each byte value, zero included, must survive the way to UTF-8 and back; the text is built by
    // push_back because a literal would end at the zero byte.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(classicBytes(textFromClassicBytes(all)), all);
}

// The header as the format page lays it out: each value as a tag byte 2, 3
// or 4 and the fewest little-endian bytes that hold it, then a short text.
std::vector<std::uint8_t> headerBytes(ClassicKeyHeader const& header) {
    // The width follows the signed range: 5083 is above 127, so it becomes tag 3 and the bytes DB
    // 13. The cast to unsigned before the shift makes a negative value give its two's complement
    // bytes.
    std::vector<std::uint8_t> out;
    for (std::int32_t value : header.values) {
        int width = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
        out.push_back(static_cast<std::uint8_t>(width == 1 ? 2 : width == 2 ? 3 : 4));
        for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    }
    // Just the tag of the closing text is added, and hasKeyHeader is expected to accept the header
    // with nothing after it.
    out.push_back(6);
    return out;
}

TEST(KeyHeader, TheSameSeedGivesTheSameHeaderEverywhere) {
    struct Golden {
        std::uint64_t seed;
        ClassicKeyHeader header;
    };
    // The expected values are written out so that a change in how makeKeyHeader draws its numbers,
    // or in their order, shows up here. The seeds include both ends of the 64-bit range.
    Golden const goldens[] = {
        {0, {{1, 5083, 8769, 3533, 3738, 1513978977}}},
        {1, {{8, 523, 901, 5384, 372, 492735543}}},
        {0xFFFFFFFFFFFFFFFFULL, {{3, 3870, 6127, 2368, 8763, 1849796039}}},
    };
    for (Golden const& g : goldens) {
        EXPECT_EQ(makeKeyHeader(g.seed), g.header) << g.seed;
        EXPECT_TRUE(isWellFormedKeyHeader(g.header));
    }
}

TEST(KeyHeader, ValuesStayInTheirRanges) {
    // Slot 0 stays unused, since the first value runs from 1 to 10. The assertions on that value
    // come before it is used as an index, so a bad one stops the test instead of writing outside
    // the array.
    bool sawSelect[11] = {};
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        // The product wraps modulo 2^64, and because the factor is odd, different seeds stay
        // different while being spread over the whole range.
        ClassicKeyHeader const header = makeKeyHeader(seed * 0x9E3779B97F4A7C15ULL);
        ASSERT_GE(header.values[0], 1);
        ASSERT_LE(header.values[0], 10);
        sawSelect[header.values[0]] = true;
        for (std::size_t i = 1; i <= 4; ++i) {
            ASSERT_GE(header.values[i], 1);
            ASSERT_LE(header.values[i], 10000);
        }
        // The sixth value is not drawn freely: it is the seed table entry that the first value
        // selects.
        EXPECT_EQ(header.values[5], static_cast<std::int32_t>(seedTable()[static_cast<std::size_t>(header.values[0])]));
        EXPECT_TRUE(isWellFormedKeyHeader(header));
        EXPECT_TRUE(hasKeyHeader(headerBytes(header)));
    }
    for (int select = 1; select <= 10; ++select) EXPECT_TRUE(sawSelect[select]) << select;
}

TEST(KeyHeader, MalformedHeadersAreTold) {
    ClassicKeyHeader header = makeKeyHeader(5);
    // One flipped bit is enough, because the sixth value must equal the table entry exactly. The
    // header is made anew before each case so that one change is tested at a time.
    header.values[5] ^= 1;
    EXPECT_FALSE(isWellFormedKeyHeader(header));
    header = makeKeyHeader(5);
    header.values[0] = 0;
    EXPECT_FALSE(isWellFormedKeyHeader(header));
    header = makeKeyHeader(5);
    header.values[3] = 10001;
    EXPECT_FALSE(isWellFormedKeyHeader(header));
}

}  // namespace
}  // namespace vastrel::classicfile
