/*
 * Checks the wire format from both ends: writer tests compare with literal bytes, and reader tests
 * feed in literal bytes, written ones, cut ones and ones with altered counts. Reads on a failed
 * reader take nothing, so most tests make a run of reads and look at the outcome once, through
 * finishText, which gives the first error and its position. Where the reader has a faster route, a
 * plain reference decoder here runs beside it and must agree on value, error, position and memory
 * charge. The last part runs describe functions, which set one field order for writing and
 * reading, through real codecs and a counting sink.
 */
#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/cargo_orders.h"
#include "game/codec/fnv1a.h"
#include "game/codec/record_io.h"

#include "codec_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;
using test::hexBytes;

// Gives "" on success, so one string comparison covers both outcomes. The text from finish()
// carries the byte position, while reader.error() is the bare message; tests that care where a
// read stopped compare this one.
std::string finishText(ByteReader& reader) {
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

// Multi-byte values go out low byte first, so 0x1234 becomes 34 12. Negative numbers are two's
// complement (-2 in 16 bits is FE FF), and 1.0 is its 64-bit pattern 0x3FF0000000000000, which
// ends in F0 3F.
TEST(ByteWriterTest, WritesLittleEndianPrimitives) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeU8(0xAB);
    writer.writeBool(true);
    writer.writeU16(0x1234);
    writer.writeI16(-2);
    writer.writeU32(0x01020304);
    writer.writeI32(-1);
    writer.writeU64(0x0102030405060708ULL);
    writer.writeI64(-2);
    writer.writeF64(1.0);
    EXPECT_EQ(bytes, hexBytes("AB 01 34 12 FE FF 04 03 02 01 FF FF FF FF 08 07 06 05 04 03 02 01"
                              "FE FF FF FF FF FF FF FF 00 00 00 00 00 00 F0 3F"));
    // The version is kept by the writer but not written: the expected bytes start with the first
    // value, AB.
    EXPECT_EQ(writer.version(), 11u);
}

// An id that is none takes four FF bytes. Texts and blocks share one shape, a 32-bit byte count
// and then the bytes, so "abc" starts with 03 00 00 00 and has no terminator. Resources are three
// 64-bit numbers with no count.
TEST(ByteWriterTest, WritesIdsTextsBlocksAndResources) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeId(EmpireId::none());
    writer.writeString("abc");
    writer.writeBytes(hexBytes("00 FF"));
    writer.writeResources(Resources{1, -1, 2});
    EXPECT_EQ(bytes, hexBytes("FF FF FF FF 03 00 00 00 61 62 63 02 00 00 00 00 FF"
                              "01 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF 02 00 00 00 00 00 00 00"));
    EXPECT_FALSE(writer.limitExceeded());
}

// A list is a 32-bit count and its elements, an optional is a flag byte followed by the value only
// when there is one, and a variant is a one-byte index followed by the alternative it holds.
TEST(ByteWriterTest, ListsOptionalsAndVariants) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    std::vector<std::uint16_t> const list{1, 2};
    writer.writeList(list, [&](std::uint16_t value) { writer.writeU16(value); });
    writer.writeOptional(std::optional<std::uint8_t>{}, [&](std::uint8_t value) { writer.writeU8(value); });
    writer.writeOptional(std::optional<std::uint8_t>{7}, [&](std::uint8_t value) { writer.writeU8(value); });
    std::variant<std::uint8_t, std::uint16_t> const variant{std::uint16_t{5}};
    // The second alternative is held, so the index byte is 01 and the value 5 follows in two
    // bytes.
    writer.writeVariant(variant, [&](auto value) { writer.writeU16(static_cast<std::uint16_t>(value)); });
    EXPECT_EQ(bytes, hexBytes("02 00 00 00 01 00 02 00  00  01 07  01 05 00"));
}

// kMaxTextBytes itself is allowed and one byte more is not. The writer reports this through a flag
// and not at the call, so limitExceeded() has to be asked after writing.
TEST(ByteWriterTest, MarksTextsNoReaderWouldTake) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeString(std::string(kMaxTextBytes, 'x'));
    EXPECT_FALSE(writer.limitExceeded());
    writer.writeString(std::string(kMaxTextBytes + 1, 'x'));
    EXPECT_TRUE(writer.limitExceeded());
}

// The reads must come in the order of the writes, since the bytes carry no field tags. The
// extremes of each width show that no sign or high bit is lost on the way.
TEST(ByteReaderTest, ReadsWhatTheWriterWrote) {
    Bytes bytes;
    ByteWriter writer(bytes, 9);
    writer.writeU8(200);
    writer.writeBool(false);
    writer.writeU16(65535);
    writer.writeI16(std::numeric_limits<std::int16_t>::min());
    writer.writeU32(4000000000u);
    writer.writeI32(std::numeric_limits<std::int32_t>::min());
    writer.writeU64(std::numeric_limits<std::uint64_t>::max());
    writer.writeI64(std::numeric_limits<std::int64_t>::min());
    writer.writeF64(0.1);
    writer.writeString("");

    ByteReader reader(bytes, 9);
    EXPECT_EQ(reader.version(), 9u);
    EXPECT_EQ(reader.readU8(), 200);
    EXPECT_FALSE(reader.readBool());
    EXPECT_EQ(reader.readU16(), 65535);
    EXPECT_EQ(reader.readI16(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(reader.readU32(), 4000000000u);
    EXPECT_EQ(reader.readI32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.readU64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(reader.readI64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.readF64(), 0.1);  // the exact bits, not a rounded value
    // The old content shows that reading an empty text really empties the target and does not just
    // skip it.
    std::string text = "old";
    reader.readString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(finishText(reader), "");
}

// A NaN is unequal even to itself, so the value is compared as bits: the low byte 01 has to
// survive as the last digit of 0x7FF8000000000001.
TEST(ByteReaderTest, FloatsKeepEveryBitPattern) {
    Bytes const bytes = hexBytes("01 00 00 00 00 00 F8 7F");  // a NaN with a payload
    ByteReader reader(bytes, 11);
    double const value = reader.readF64();
    EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), 0x7FF8000000000001ULL);
}

// Four bytes are wanted and three are there, so the read takes none of them: the position stays 0
// and is not moved to the end of the data.
TEST(ByteReaderTest, ShortReadFailsWithoutMovingAndTheErrorSticks) {
    Bytes const bytes = hexBytes("01 02 03");
    ByteReader reader(bytes, 11);
    EXPECT_EQ(reader.readU32(), 0u);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.error(), "unexpected end of data");
    EXPECT_EQ(reader.position(), 0u);
    // A byte is there, but after the first error every read yields zero.
    EXPECT_EQ(reader.readU8(), 0);
    EXPECT_EQ(reader.position(), 0u);
    // A later fail() does not replace the first message, so callers may report problems without
    // first asking whether the reader is still ok.
    reader.fail("another problem");
    EXPECT_EQ(reader.error(), "unexpected end of data");
    EXPECT_EQ(finishText(reader), "unexpected end of data (at byte 0)");
}

// The bad flag is the byte at index 1 and is taken before it is refused, hence position 2. The
// 32-bit read after it has only two bytes left, but its own error must not show.
TEST(ByteReaderTest, FirstErrorSticksOverLaterOnes) {
    // A bad flag early and a cut further on: the flag is what is reported.
    Bytes const bytes = hexBytes("00 02 05 00");
    ByteReader reader(bytes, 11);
    reader.readBool();
    reader.readBool();
    reader.readU32();
    EXPECT_EQ(finishText(reader), "invalid boolean (at byte 2)");
}

// A refused byte yields false even when it is not zero, so callers never get true from a flag that
// failed.
TEST(ByteReaderTest, BooleansAreZeroOrOne) {
    struct Case {
        std::uint8_t byte;
        bool value;
        char const* error;
    };
    for (Case const& c : {Case{0, false, ""}, Case{1, true, ""}, Case{2, false, "invalid boolean (at byte 1)"},
                          Case{255, false, "invalid boolean (at byte 1)"}}) {
        Bytes const bytes{c.byte};
        ByteReader reader(bytes, 11);
        EXPECT_EQ(reader.readBool(), c.value) << int(c.byte);
        EXPECT_EQ(finishText(reader), c.error) << int(c.byte);
    }
}

// After 36 good bytes the flag is the 37th, and the position counts it as taken: 37, not 36.
TEST(ByteReaderTest, BadBooleanIsReportedAfterItsByte) {
    Bytes bytes(36, 0);
    bytes.push_back(2);
    ByteReader reader(bytes, 11);
    for (int i = 0; i < 36; ++i) reader.readU8();
    reader.readBool();
    EXPECT_EQ(finishText(reader), "invalid boolean (at byte 37)");
}

// The argument is the largest valid value, not the number of values: 6 passes with readEnum(6) and
// 7 fails. The refused byte is taken and the result is 0.
TEST(ByteReaderTest, EnumsUpToTheLargestIndex) {
    Bytes const bytes = hexBytes("06 07");
    ByteReader reader(bytes, 11);
    EXPECT_EQ(reader.readEnum(6), 6);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.readEnum(6), 0);
    EXPECT_EQ(finishText(reader), "enum value out of range (at byte 2)");
}

// Three cases: a count that just fits, one that is one too large, and a count that is itself cut
// short. The second stops at byte 4, after the count, and the third at byte 0, because a cut
// number takes nothing. The target ends up empty in both failures.
TEST(ByteReaderTest, TextCountAgainstBytesLeft) {
    {
        Bytes const bytes = hexBytes("03 00 00 00 61 62 63");
        ByteReader reader(bytes, 11);
        std::string text;
        reader.readString(text);
        EXPECT_EQ(text, "abc");
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(finishText(reader), "");
    }
    {
        Bytes const bytes = hexBytes("04 00 00 00 61 62 63");
        ByteReader reader(bytes, 11);
        std::string text = "kept?";
        reader.readString(text);
        EXPECT_EQ(text, "");
        EXPECT_EQ(finishText(reader), "length out of range (at byte 4)");
    }
    {
        Bytes const bytes = hexBytes("02 00 00");
        ByteReader reader(bytes, 11);
        std::string text = "kept?";
        reader.readString(text);
        EXPECT_EQ(text, "");
        EXPECT_EQ(finishText(reader), "unexpected end of data (at byte 0)");
    }
}

// A text read the plain way, every check in the order the wire gives
// them: the reference for readString.
void readTextPlainly(ByteReader& reader, Bytes const& bytes, std::string& text) {
    // Cleared before anything can fail, so that old text is gone on each way out.
    text.clear();
    std::uint32_t count = 0;
    if (!reader.readInto(count)) return;
    // Comes before the size limit, and the order shows in the message: a count of 0xFFFFFFFF in a
    // short input is a length out of range, not a string too long.
    if (count > reader.remaining()) {
        reader.fail(read_error::kLengthOutOfRange);
        return;
    }
    if (count > kMaxTextBytes) {
        reader.fail(read_error::kStringTooLong);
        return;
    }
    // Only a text that outgrows the room inside the string object costs memory: its bytes, the
    // terminator and a fixed overhead. That room depends on the library (15 characters in
    // libstdc++), so it is asked of an empty string. The charge comes before the copy, and a
    // refused one leaves the text empty and the position just after the count.
    if (count > std::string{}.capacity() && !reader.charge(std::size_t{count} + 1 + kAllocationOverhead)) return;
    std::size_t const start = reader.position();
    // The range cannot run past the input, because count was checked against remaining() above.
    text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
    // The characters are already copied; these reads only move the position over them, and cannot
    // fail for the same reason.
    for (std::uint32_t i = 0; i < count; ++i) reader.readU8();
}

// Texts of every length around the string's own room, after a few bytes,
// followed by a byte and by a longer tail (which a short text's fixed-width
// copy takes up and must cut off again), cut at every byte, with their
// counts raised past the bytes left, on readers with little budget and on
// failed ones, into strings that held a short text and a long one:
// readString keeps the same text, error, position and charge as the plain
// way, and the read after it takes the same byte.
TEST(ByteReaderTest, TextsReadAsThePlainWayReadsThem) {
    std::size_t cases = 0;
    std::size_t failed = 0;
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t before = 0; before <= 3; ++before) {
            // The leading bytes shift the text, so its count and characters start at different
            // offsets in the input.
            Bytes whole(before, 0xEE);
            ByteWriter writer(whole, 11);
            std::string text;
            for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
            writer.writeString(text);
            writer.writeU8(0x5A);
            // With an even `before` one byte follows the text; with an odd one 24 do: that byte, a
            // four-byte count and 19 characters.
            if (before % 2 == 1) writer.writeString("tail after the text");
            std::vector<Bytes> inputs;
            // Includes the empty input and the whole one. The shortest cuts end inside the leading
            // bytes or the count, the later ones inside the characters or the tail.
            for (std::size_t size = 0; size <= whole.size(); ++size) {
                inputs.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            }
            // A count of length + 1 still fits, as it takes in the byte after the text, while
            // length + 2 fits only with the longer tail. The two largest counts fail on the bytes
            // left, since these inputs are far shorter than the text limit.
            for (std::uint32_t const count : {std::uint32_t(length + 1), std::uint32_t(length + 2),
                                              std::uint32_t(length + 5), std::uint32_t(15), std::uint32_t(16),
                                              std::uint32_t(kMaxTextBytes + 1), std::uint32_t(0xFFFFFFFFu)}) {
                inputs.push_back(whole);
                for (std::size_t i = 0; i < 4; ++i) {
                    // Overwrites the count in place, low byte first as the writer puts it, and
                    // leaves the bytes after it as they were.
                    inputs.back()[before + i] = static_cast<std::uint8_t>(count >> (8 * i));
                }
            }
            for (Bytes const& input : inputs) {
                // A budget of 0 refuses any charge, 20 is too small for the longest texts, and the
                // last is ample for each text here.
                for (std::size_t const budget : {std::size_t{0}, std::size_t{20}, std::size_t{1} << 20}) {
                    for (bool const failFirst : {false, true}) {
                        // Picks the old content from the two loop variables: short for a good
                        // reader with some budget and for a failed one with none, long for the
                        // other two pairings. Both contents thus meet good and failed readers
                        // without another loop.
                        std::string const old = failFirst == (budget == 0) ? "old" : std::string(40, 'o');
                        ByteReader fast(input, 11);
                        ByteReader plain(input, 11);
                        fast.setMemoryBudget(budget);
                        plain.setMemoryBudget(budget);
                        for (std::size_t i = 0; i < before; ++i) {
                            fast.readU8();
                            plain.readU8();
                        }
                        // Fails both readers after the leading bytes, so the position they must
                        // keep is not simply 0. If the input ended earlier, the earlier error
                        // stays.
                        if (failFirst) {
                            fast.fail("earlier");
                            plain.fail("earlier");
                        }
                        // Each reader gets its own copy of the old text, so a string left
                        // untouched by only one of them would show as a difference.
                        std::string fastText = old;
                        std::string plainText = old;
                        fast.readString(fastText);
                        readTextPlainly(plain, input, plainText);
                        ASSERT_EQ(fastText, plainText);
                        ASSERT_EQ(fast.ok(), plain.ok());
                        ASSERT_EQ(fast.error(), plain.error());
                        ASSERT_EQ(fast.position(), plain.position());
                        ASSERT_EQ(fast.memoryCharged(), plain.memoryCharged());
                        ASSERT_LE(fast.position(), input.size());
                        // One more read, to show that both readers go on from the same place, or
                        // that both yield zero after a failure.
                        ASSERT_EQ(fast.readU8(), plain.readU8());
                        ASSERT_EQ(fast.ok(), plain.ok());
                        ASSERT_EQ(fast.position(), plain.position());
                        ++cases;
                        if (!fast.ok()) ++failed;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 10000u);
    // Half of the cases start on a failed reader and so count as failed. Being above half
    // therefore means that readers which started good failed too, on cuts, counts or budget.
    EXPECT_GT(failed, cases / 2);
}

// Texts in a row, read at once, give what reading them one by one gives:
// the same texts, error, position and charge, whether each is short or
// long, and wherever the input ends.
TEST(ByteReaderTest, ConsecutiveTextsReadAsEachInTurn) {
    // The seed is fixed, but the standard leaves the results of uniform_int_distribution to the
    // library, so the lengths may differ between platforms. No expected value below depends on
    // them.
    std::mt19937 random(241);
    std::size_t cases = 0;
    std::size_t failed = 0;
    for (std::size_t round = 0; round < 60; ++round) {
        Bytes whole;
        ByteWriter writer(whole, 11);
        std::array<std::string, 3> written;
        for (std::string& text : written) {
            // From 0 to 20, so a round can mix texts that fit inside the string object with texts
            // that need an allocation.
            std::size_t const length = std::uniform_int_distribution<std::size_t>(0, 20)(random);
            for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + (round + i) % 26));
            writer.writeString(text);
        }
        if (round % 3 == 0) writer.writeU8(0x5A);
        for (std::size_t size = 0; size <= whole.size(); ++size) {
            Bytes const input(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            for (std::size_t const budget : {std::size_t{0}, std::size_t{1} << 20}) {
                ByteReader together(input, 11);
                ByteReader apart(input, 11);
                together.setMemoryBudget(budget);
                apart.setMemoryBudget(budget);
                // The three targets start short, long and empty, and the second set is a copy, so
                // both readers meet the same old contents.
                std::array<std::string, 3> read{"old", std::string(30, 'o'), ""};
                std::array<std::string, 3> plain = read;
                together.readStrings(read[0], read[1], read[2]);
                for (std::string& text : plain) apart.readString(text);
                ASSERT_EQ(read, plain);
                ASSERT_EQ(together.ok(), apart.ok());
                ASSERT_EQ(together.error(), apart.error());
                ASSERT_EQ(together.position(), apart.position());
                ASSERT_EQ(together.memoryCharged(), apart.memoryCharged());
                // Agreement alone would also hold if both ways were wrong alike. When the whole
                // input was read without error, the result must be what was written.
                if (together.ok() && size == whole.size()) {
                    ASSERT_EQ(read, written);
                }
                ++cases;
                if (!together.ok()) ++failed;
            }
        }
    }
    EXPECT_GT(cases, 2000u);
    EXPECT_GT(failed, cases / 2);
}

// Only the count goes through the writer; the characters are appended by hand, with one extra.
// Because of them even the longer count fits the bytes left, so that check passes and the size
// limit decides.
TEST(ByteReaderTest, TextsUpTo16MiB) {
    for (std::uint32_t const length : {std::uint32_t(kMaxTextBytes), std::uint32_t(kMaxTextBytes + 1)}) {
        Bytes bytes;
        ByteWriter writer(bytes, 11);
        writer.writeU32(length);
        bytes.resize(bytes.size() + length + 1, 'x');  // inside a larger payload
        ByteReader reader(bytes, 11);
        std::string text;
        reader.readString(text);
        if (length == kMaxTextBytes) {
            EXPECT_TRUE(reader.ok());
            EXPECT_EQ(text.size(), kMaxTextBytes);
        } else {
            EXPECT_EQ(reader.error(), "string too long");
            EXPECT_TRUE(text.empty());
        }
    }
}

// The second block claims two bytes and has one. It fails after its count, at 4 + 2 + 4 = 10, and
// the bytes of the first block are not left in the target.
TEST(ByteReaderTest, ByteBlocks) {
    Bytes const bytes = hexBytes("02 00 00 00 00 FF 02 00 00 00 01");
    ByteReader reader(bytes, 11);
    std::vector<std::uint8_t> block;
    reader.readBytes(block);
    EXPECT_EQ(block, hexBytes("00 FF"));
    reader.readBytes(block);
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(finishText(reader), "length out of range (at byte 10)");
}

// The count is checked against the bytes left as if each element took at least one byte, before
// any element is read. Three elements in three bytes pass; four stop at byte 4 with the list
// empty.
TEST(ByteReaderTest, ListCountEqualToBytesLeftPassesOneMoreFails) {
    auto readBytesList = [](Bytes const& bytes, std::vector<std::uint8_t>& list) {
        ByteReader reader(bytes, 11);
        reader.readList(list, [&](std::uint8_t& value) { value = reader.readU8(); });
        return finishText(reader);
    };
    std::vector<std::uint8_t> list;
    EXPECT_EQ(readBytesList(hexBytes("03 00 00 00 0A 0B 0C"), list), "");
    EXPECT_EQ(list, hexBytes("0A 0B 0C"));
    EXPECT_EQ(readBytesList(hexBytes("04 00 00 00 0A 0B 0C"), list), "length out of range (at byte 4)");
    EXPECT_TRUE(list.empty());
}

TEST(ByteReaderTest, ListCountPassesButElementsRunOut) {
    // A million claimed, a million bytes there, but each element wants four.
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeU32(1'000'000);
    bytes.resize(bytes.size() + 1'000'000, 0);
    ByteReader reader(bytes, 11);
    std::vector<std::uint32_t> list;
    reader.readList(list, [&](std::uint32_t& value) { value = reader.readU32(); });
    EXPECT_EQ(reader.error(), "unexpected end of data");
    // 1,000,000 bytes hold 250,000 numbers of four bytes. Each element is appended before it is
    // read, so the one whose read fails is in the list too.
    EXPECT_EQ(list.size(), 250'001u);  // the elements read so far stay, with the failed one
}

// The count is only a claim until the elements have been read, so a long list starts with room for
// kMaxListReserve elements and grows from there.
TEST(ByteReaderTest, ListReservesAtMost4096Ahead) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeU32(100'000);
    bytes.resize(bytes.size() + 100'000, 1);
    ByteReader reader(bytes, 11);
    std::vector<std::uint8_t> list;
    std::size_t capacityAtFirst = 0;
    reader.readList(list, [&](std::uint8_t& value) {
        // Has to be taken inside the callback, at the first element: by the time readList returns,
        // the list has grown and the first capacity is gone.
        if (list.size() == 1) capacityAtFirst = list.capacity();
        value = reader.readU8();
    });
    EXPECT_EQ(capacityAtFirst, kMaxListReserve);
    EXPECT_EQ(list.size(), 100'000u);
    EXPECT_EQ(finishText(reader), "");
}

// A record of a kilobyte in memory read from four bytes on the wire.
struct Wide {
    std::uint32_t value = 0;
    // Together with the four bytes of value this makes 1024 bytes, while only value is on the
    // wire.
    std::array<std::uint8_t, 1020> room{};
};

// Zeros decode without error both as numbers and as empty texts, whose count is 0, so one input
// serves lists of either. The count and the bytes agree, so only memory can make such a list fail.
Bytes countedZeros(std::uint32_t count, std::size_t bytesEach) {
    Bytes bytes;
    ByteWriter writer(bytes, 11);
    writer.writeU32(count);
    bytes.resize(bytes.size() + count * bytesEach, 0);
    return bytes;
}

TEST(ByteReaderTest, DecodingTakesAtMostAFixedMultipleOfItsInput) {
    // The budget grows with the input: a fixed allowance plus eight bytes for each byte of data.
    EXPECT_EQ(memoryBudgetFor(1000), kMemoryAllowance + 8 * 1000);

    // Four bytes on the wire standing for a kilobyte each: the list fails
    // once it would need more than its budget, before making the room.
    Bytes const wide = countedZeros(1'000'000, 4);
    // The input is 4,000,004 bytes, which gives 32,000,032 bytes of budget beyond the allowance,
    // while a million Wide records would take 1,024,000,000.
    ByteReader reader(wide, 11);
    std::vector<Wide> list;
    reader.readList(list, [&](Wide& element) { element.value = reader.readU32(); });
    EXPECT_LE(reader.memoryCharged(), reader.memoryBudget());
    // Checks the room the vector really has, not just what was charged for it.
    EXPECT_LE(list.capacity() * sizeof(Wide), reader.memoryBudget());
    EXPECT_EQ(reader.error(), read_error::kOverBudget);

    // Empty texts, four bytes each, take their strings' room: within budget,
    // and all of it charged.
    Bytes const texts = countedZeros(1'000'000, 4);
    ByteReader textReader(texts, 11);
    std::vector<std::string> read;
    textReader.readList(read, [&](std::string& text) { textReader.readString(text); });
    EXPECT_EQ(finishText(textReader), "");
    EXPECT_EQ(read.size(), 1'000'000u);
    // An empty text allocates nothing, but its string object fills the list. With the 32-byte
    // strings of 64-bit libstdc++ that is 32,000,000 bytes, just inside eight times the input.
    EXPECT_GE(textReader.memoryCharged(), read.size() * sizeof(std::string));
    EXPECT_LE(textReader.memoryCharged(), textReader.memoryBudget());

    // Long texts and blocks charge their bytes.
    Bytes block;
    ByteWriter writer(block, 11);
    writer.writeString(std::string(100, 'a'));
    writer.writeBytes(Bytes(50, 1));
    ByteReader blockReader(block, 11);
    std::string text;
    Bytes bytes;
    blockReader.readString(text);
    blockReader.readBytes(bytes);
    EXPECT_EQ(finishText(blockReader), "");
    // 100 characters and 50 block bytes; the overhead of the allocations comes on top, hence a
    // lower bound.
    EXPECT_GE(blockReader.memoryCharged(), 150u);

    // A reader given a smaller budget refuses sooner.
    ByteReader tight(texts, 11);
    // The count passes, as four million bytes follow it, but the first room for kMaxListReserve
    // strings costs far more than 1000. The reader therefore stops right after the count, before
    // the first element.
    tight.setMemoryBudget(1000);
    std::vector<std::string> few;
    tight.readList(few, [&](std::string& t) { tight.readString(t); });
    EXPECT_EQ(finishText(tight), "the data would need too much memory (at byte 4)");
    EXPECT_TRUE(few.empty());
}

// The budget is charged as if a list reserved kMaxListReserve elements and
// then doubled its room up to the count, whatever room it really makes: a
// few thousand wide records get theirs at once, when the budget could pay
// for all of it, and the charges and failures stay those of the doubling.
TEST(ByteReaderTest, ListRoomIsMadeOnceButChargedAsItDoubles) {
    constexpr std::size_t kOverhead = kAllocationOverhead;
    // What the doubling charges for a list of `count` Wide records, step by step.
    auto const doublingCharges = [](std::size_t count) {
        std::vector<std::size_t> charges;
        std::size_t room = 0;
        for (std::size_t next = std::min(count, kMaxListReserve); room < count;
             next = std::min(2 * room, count)) {
            charges.push_back((next - room) * sizeof(Wide) + kOverhead);
            room = next;
        }
        return charges;
    };
    struct Case {
        std::uint32_t count;
        std::size_t budget;  // 0: the reader's own
        // Capacity of the list when its first element is being read.
        std::size_t firstRoom;
        // Number of elements in the list at the end, also after a failure.
        std::size_t read;
        std::string error;
    };
    std::vector<std::size_t> const sixThousand = doublingCharges(6000);
    // The cases below index both charges, so the test must stop here if the reserve changes and
    // 6000 no longer takes two steps.
    ASSERT_EQ(sixThousand.size(), 2u);
    // 8192 is twice the reserve and still gets its room at once; 8193 starts with the reserve
    // alone. In the failing case the budget covers the first charge and 100 bytes, so 4096 records
    // of four bytes are read and the reader stops at byte 4 + 4 * 4096 = 16388.
    std::vector<Case> const cases{
        {6000, 0, 6000, 6000, ""},
        {8192, 0, 8192, 8192, ""},
        {8193, 0, kMaxListReserve, 8193, ""},
        {100, 0, 100, 100, ""},
        // Enough for the first room only: it is made alone, and the list fails
        // where the doubling fails, at the element that needs more.
        {6000, sixThousand[0] + 100, kMaxListReserve, kMaxListReserve,
         "the data would need too much memory (at byte " + std::to_string(4 + 4 * kMaxListReserve) + ")"},
        // Enough for both charges exactly.
        {6000, sixThousand[0] + sixThousand[1], 6000, 6000, ""},
    };
    for (Case const& c : cases) {
        Bytes const bytes = countedZeros(c.count, 4);
        ByteReader reader(bytes, 11);
        // Must come before the list is read, since the first charge is made before the first
        // element.
        if (c.budget != 0) reader.setMemoryBudget(c.budget);
        std::vector<Wide> list;
        std::size_t firstRoom = 0;
        reader.readList(list, [&](Wide& element) {
            if (list.size() == 1) firstRoom = list.capacity();
            element.value = reader.readU32();
        });
        EXPECT_EQ(finishText(reader), c.error) << c.count;
        EXPECT_EQ(firstRoom, c.firstRoom) << c.count;
        EXPECT_EQ(list.size(), c.read) << c.count;
        EXPECT_LE(list.capacity() * sizeof(Wide), reader.memoryBudget()) << c.count;
        if (c.error.empty()) {
            std::vector<std::size_t> const charges = doublingCharges(c.count);
            // The start value has to be a std::size_t: std::accumulate sums in its type, and a
            // plain 0 would add up in int.
            EXPECT_EQ(reader.memoryCharged(), std::accumulate(charges.begin(), charges.end(), std::size_t{0}))
                << c.count;
        }
    }
}

// A count of 0 is a complete list: the callback is not run, the old elements go, and just the
// count is taken.
TEST(ByteReaderTest, EmptyListTakesFourBytesAndEmptiesTheTarget) {
    Bytes const bytes = hexBytes("00 00 00 00");
    ByteReader reader(bytes, 11);
    std::vector<int> list{1, 2, 3};
    reader.readList(list, [](int&) { FAIL() << "no element"; });
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(reader.position(), 4u);
}

// A list read the plain way, every check and charge in the order the
// reading rules give them (see ByteReader::readListFrom), each element
// appended as `made` and then read by `readElement`: the reference for the
// lists a decode reads without a call.
template <class T, class ReadElement>
void readListPlainly(ByteReader& reader, std::vector<T>& list, std::size_t most, T const& made,
                     ReadElement&& readElement) {
    std::uint32_t count = 0;
    bool const counted = reader.readInto(count);
    // Runs whether or not the count could be read, so a cut count also leaves an empty list.
    // clear() keeps the capacity, which the charging below relies on.
    list.clear();
    if (!counted) return;
    // Checked before `most`: a count that breaks both limits is reported as a length out of range.
    if (count > reader.remaining()) {
        reader.fail(read_error::kLengthOutOfRange);
        return;
    }
    if (count > most) {
        reader.fail("too many");
        return;
    }
    // Room the list brought along is not charged; only elements beyond it are.
    std::size_t paid = list.capacity();
    // Charges for the step from `paid` to `elements` and records it only if the budget allowed it.
    // Steps within the paid room cost nothing, not even the overhead, so an empty list is free.
    auto const payUpTo = [&](std::size_t elements) {
        if (elements <= paid) return true;
        if (!reader.charge((elements - paid) * sizeof(T) + kAllocationOverhead)) return false;
        paid = elements;
        return true;
    };
    // Paid before the first element, so a budget too small for this leaves the list empty and the
    // position after the count.
    if (!payUpTo(std::min<std::size_t>(count, kMaxListReserve))) return;
    // Stops after the first failed element, which stays in the list.
    for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
        // Doubles the paid room but not beyond the count, and does so before the next element is
        // appended. When it fails, the list holds just the elements already read.
        if (list.size() == paid && !payUpTo(std::min<std::size_t>(std::max<std::size_t>(2 * paid, 1), count))) return;
        // Appended first and read in place, so an element that fails keeps the values of `made`
        // where nothing was read.
        list.push_back(made);
        readElement(list.back());
    }
}

// Lists of a few numbers and of unit stacks (which are read a whole list
// at a time), cut at every byte, with counts raised past the bytes left and
// the reserve, on budgets around their room, with limits around their
// counts, into lists just made and lists that already have room, and on
// failed readers: every read keeps the same list, error, position and
// charge as the plain way.
TEST(ByteReaderTest, ListsReadAsThePlainWayReadsThem) {
    std::size_t cases = 0;
    std::size_t failed = 0;
    for (std::uint32_t const length : {0u, 1u, 2u, 3u, 7u}) {
        // `length` unit stacks, or twice as many numbers.
        Bytes whole;
        ByteWriter writer(whole, 11);
        writer.writeU32(length);
        // A stack takes two 32-bit words, so the same bytes serve as `length` stacks or 2 * length
        // numbers. The factor makes all words differ, so a swapped or shifted word shows.
        for (std::uint32_t i = 0; i < 2 * length; ++i) writer.writeU32(0x01020304u * (i + 1));
        std::vector<Bytes> inputs;
        for (std::size_t size = 0; size <= whole.size(); ++size) {
            inputs.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        }
        // Some of these counts fit the bytes left but not the elements. With length 7, 56 bytes
        // follow the count, so 15 numbers pass the count check and run out at the fifteenth.
        for (std::uint32_t const count : {length + 1, 2 * length, 2 * length + 1, std::uint32_t(kMaxListReserve),
                                          std::uint32_t(kMaxListReserve + 1), 0xFFFFFFFFu}) {
            inputs.push_back(whole);
            for (std::size_t i = 0; i < 4; ++i) inputs.back()[i] = static_cast<std::uint8_t>(count >> (8 * i));
        }
        // What 2 * length numbers cost in a list without room. The budgets next to it, one less,
        // equal and one more, test the boundary of that charge.
        std::size_t const room = 2 * length * sizeof(std::uint32_t) + kAllocationOverhead;
        for (Bytes const& input : inputs) {
            for (std::size_t const budget :
                 {std::size_t{0}, std::size_t{15}, room / 2, room - 1, room, room + 1, std::size_t{1} << 20}) {
                for (std::size_t const roomBefore : {std::size_t{0}, std::size_t{1}, std::size_t{20}}) {
                    for (bool const failFirst : {false, true}) {
                        // A new reader for each run, set up alike, so that no position, charge or
                        // error carries over from another.
                        auto const reader = [&] {
                            ByteReader made(input, 11);
                            made.setMemoryBudget(budget);
                            if (failFirst) made.fail("earlier");
                            return made;
                        };
                        // Makes a target with no room, or one with two old elements that must
                        // disappear. A reserve of 1 changes nothing after two elements, so that
                        // case has little room, while 20 is more than the longest list these
                        // inputs can fill.
                        auto const list = [&](auto const& value) {
                            std::vector<std::decay_t<decltype(value)>> made;
                            if (roomBefore != 0) {
                                made.assign(2, value);
                                made.reserve(roomBefore);
                            }
                            return made;
                        };
                        // A limit just at the full count of numbers, one above it, and one that no
                        // 32-bit count can exceed.
                        for (std::size_t const most : {std::size_t{2 * length}, std::size_t{2 * length + 1},
                                                       std::size_t{std::numeric_limits<std::uint32_t>::max()}}) {
                            ByteReader fast = reader();
                            ByteReader plain = reader();
                            std::vector<std::uint32_t> fastList = list(9u);
                            std::vector<std::uint32_t> plainList = list(9u);
                            fast.readListAtMost(fastList, most, "too many",
                                                [&](std::uint32_t& value) { value = fast.readU32(); });
                            readListPlainly(plain, plainList, most, 0u,
                                            [&](std::uint32_t& value) { value = plain.readU32(); });
                            ASSERT_EQ(fastList, plainList);
                            ASSERT_EQ(fast.error(), plain.error());
                            ASSERT_EQ(fast.position(), plain.position());
                            ASSERT_EQ(fast.memoryCharged(), plain.memoryCharged());
                            ++cases;
                            if (!fast.ok()) ++failed;
                        }
                        // The stacks go through ReadIo, as records do, and the reference reads
                        // them with no limit and default-made elements.
                        ByteReader runs = reader();
                        ByteReader plain = reader();
                        std::vector<UnitStack> runsList = list(UnitStack{9, 9});
                        std::vector<UnitStack> plainList = list(UnitStack{9, 9});
                        ReadIo io(runs);
                        io.list(runsList);
                        readListPlainly(plain, plainList, std::numeric_limits<std::uint32_t>::max(), UnitStack{},
                                        [&](UnitStack& stack) {
                                            std::uint32_t design = 0;
                                            std::uint32_t count = 0;
                                            // Each field is assigned only if its own read
                                            // succeeded. A stack cut between its two words thus
                                            // keeps the design it read and its default count.
                                            if (plain.readInto(design)) stack.design = static_cast<std::int32_t>(design);
                                            if (plain.readInto(count)) stack.count = static_cast<std::int32_t>(count);
                                        });
                        ASSERT_EQ(runsList, plainList);
                        ASSERT_EQ(runs.error(), plain.error());
                        ASSERT_EQ(runs.position(), plain.position());
                        ASSERT_EQ(runs.memoryCharged(), plain.memoryCharged());
                        ++cases;
                        if (!runs.ok()) ++failed;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 5000u);
    EXPECT_GT(failed, cases / 3);
}

// The first flag is 0 and drops the old value 9, the second brings 0x2A, which is 42, and the
// third is neither 0 nor 1. That failure also leaves the optional empty, with the flag byte
// counted as taken.
TEST(ByteReaderTest, Optionals) {
    Bytes const bytes = hexBytes("00 01 2A 02");
    ByteReader reader(bytes, 11);
    auto readByte = [&](std::uint8_t& value) { value = reader.readU8(); };
    std::optional<std::uint8_t> value{9};
    reader.readOptional(value, readByte);
    EXPECT_FALSE(value.has_value());
    EXPECT_EQ(reader.position(), 1u);
    reader.readOptional(value, readByte);
    EXPECT_EQ(value, std::optional<std::uint8_t>{42});
    reader.readOptional(value, readByte);
    EXPECT_FALSE(value.has_value());
    EXPECT_EQ(finishText(reader), "invalid boolean (at byte 4)");
}

// Index 1 selects the 16-bit alternative, and the bytes 34 12 give 0x1234. Index 2 has no
// alternative; its byte is taken before the failure, hence position 4.
TEST(ByteReaderTest, Variants) {
    using Choice = std::variant<std::uint8_t, std::uint16_t>;
    Bytes const bytes = hexBytes("01 34 12 02");
    ByteReader reader(bytes, 11);
    Choice choice;
    auto readAlternative = [&](auto& alternative) {
        // The callback runs on the alternative the index selected, so its type tells which width
        // to read.
        if constexpr (sizeof(alternative) == 1) {
            alternative = reader.readU8();
        } else {
            alternative = reader.readU16();
        }
    };
    reader.readVariant(choice, readAlternative);
    EXPECT_EQ(choice, Choice{std::uint16_t{0x1234}});
    reader.readVariant(choice, readAlternative);
    EXPECT_EQ(finishText(reader), "unknown variant alternative (at byte 4)");
}

// Reading succeeds, and only finish() notices the extra byte. A decoder that leaves out finish()
// would accept data with a tail.
TEST(ByteReaderTest, LeftOverBytesFailAtTheirPosition) {
    Bytes const bytes = hexBytes("01 00 00 00 FF");
    ByteReader reader(bytes, 11);
    reader.readU32();
    EXPECT_EQ(finishText(reader), "unexpected data after the end (at byte 4)");
}

// A null pointer is fine when the size is 0, and an input with nothing to read counts as complete.
TEST(ByteReaderTest, EmptyPayloadFinishes) {
    ByteReader reader(nullptr, 0, 11);
    EXPECT_EQ(finishText(reader), "");
}

// Each read takes exactly the bytes its write gave, whatever came before;
// a read that fails stops the reader where it failed, and the reads after
// it take nothing. (The decoder checks a payload's checksum over the whole
// payload before reading, so what the reads take is what it covers.)
TEST(ByteReaderTest, ReadsTakeWhatTheWritesGaveAndNothingAfterAFailure) {
    enum class Field { u8, boolean, u16, u32, u64, text, block, list };
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        std::vector<Field> fields;
        std::vector<std::size_t> ends;
        Bytes bytes;
        ByteWriter writer(bytes, 11);
        for (int i = 0; i < 120; ++i) {
            // The 8 must match the number of Field values, and a new one also needs a case in both
            // switches.
            auto const field = static_cast<Field>(random() % 8);
            fields.push_back(field);
            std::uint64_t const value = random();
            switch (field) {
                case Field::u8: writer.writeU8(static_cast<std::uint8_t>(value)); break;
                case Field::boolean: writer.writeBool((value & 1) != 0); break;
                case Field::u16: writer.writeU16(static_cast<std::uint16_t>(value)); break;
                case Field::u32: writer.writeU32(static_cast<std::uint32_t>(value)); break;
                case Field::u64: writer.writeU64(value); break;
                case Field::text: writer.writeString(std::string(value % 40, static_cast<char>('a' + value % 26))); break;
                // The length comes from the whole value and the fill byte from its second byte, so
                // blocks of one length can differ in content.
                case Field::block: writer.writeBytes(Bytes(value % 20, static_cast<std::uint8_t>(value >> 8))); break;
                case Field::list: writer.writeList(Bytes(value % 5, 7), [&](std::uint8_t b) { writer.writeU8(b); }); break;
            }
            // ends[i] is the offset just after field i, which is where a good reader must stand
            // once it has read that field.
            ends.push_back(bytes.size());
        }
        // Whole, then cut at a seeded place: the cut read fails and the
        // reader stays where it stopped.
        std::size_t const cut = 1 + random() % (bytes.size() - 1);
        for (std::size_t const size : {bytes.size(), cut}) {
            ByteReader reader(bytes.data(), size, 11);
            std::string text;
            Bytes block;
            Bytes list;
            std::optional<std::size_t> stoppedAt;
            // Goes on after a failure on purpose: the remaining reads must leave the position
            // where the first failure put it.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                switch (fields[i]) {
                    case Field::u8: reader.readU8(); break;
                    case Field::boolean: reader.readBool(); break;
                    case Field::u16: reader.readU16(); break;
                    case Field::u32: reader.readU32(); break;
                    case Field::u64: reader.readU64(); break;
                    case Field::text: reader.readString(text); break;
                    case Field::block: reader.readBytes(block); break;
                    case Field::list: reader.readList(list, [&](std::uint8_t& b) { b = reader.readU8(); }); break;
                }
                if (reader.ok()) {
                    ASSERT_EQ(reader.position(), ends[i]);
                } else {
                    // All fields were written valid, so a read may fail only if its field ends
                    // past the cut.
                    ASSERT_GT(ends[i], size) << "only a read past the end fails";
                    ASSERT_LE(reader.position(), size);
                    if (!stoppedAt) stoppedAt = reader.position();
                    ASSERT_EQ(reader.position(), *stoppedAt);
                }
            }
            // The whole input must be read without error, and the cut one must fail, because the
            // last field ends beyond any cut.
            EXPECT_EQ(reader.ok(), size == bytes.size());
        }
    }
}

// --- The description mechanism. ---

struct Sample {
    std::uint8_t flag = 0;
    std::uint8_t kind = 0;
    EmpireId owner;
    // Defaults other than zero, here and below, let a test tell a field that was left alone from
    // one that was read as zero.
    std::int32_t number = -1;
    std::vector<std::int32_t> ids;
    std::optional<std::int16_t> maybe;
    std::string later = "default";
    std::int32_t turns = 100;

    friend bool operator==(Sample const&, Sample const&) = default;
};

// The order of the calls is the wire order for both directions, so moving a line changes the
// format. The record is passed as non-const because the same function fills it when Io reads.
template <class Io>
void describe(Io& io, Sample& r) {
    io.boolean(r.flag);
    io.enumeration(r.kind, 3);
    io.u32(r.owner);
    io.i32(r.number);
    // The last argument is the value an element has before it is read, so an id whose read fails
    // stays -1 and not 0.
    io.list(r.ids, [](Io& inner, std::int32_t& id) { inner.u32(id); }, -1);
    io.optional(r.maybe, [](Io& inner, std::int16_t& value) { inner.i16(value); });
    // Older formats have no such field: nothing is written for it, and reading keeps what the
    // record already holds.
    if (io.since(10)) io.text(r.later);
    // Tenths on the wire before format 10.
    if (io.since(10)) {
        io.i32(r.turns);
    } else {
        // The first function turns the value into its wire form and the second turns it back. The
        // division drops the last digit: 255 goes out as 25 and returns as 250.
        converted<std::int32_t>(
            io, r.turns, [](std::int32_t turns) { return turns / 10; },
            [](std::int32_t tenths) { return tenths * 10; });
    }
}

// The last four bytes, FA 00 00 00, are 250 itself: from format 10 on, turns is written without
// conversion.
TEST(RecordIoTest, OneDescriptionWritesAndReads) {
    Sample sample;
    sample.flag = 1;
    sample.kind = 3;
    sample.owner = EmpireId(2);
    sample.number = 7;
    sample.ids = {4, -1};
    sample.maybe = -3;
    sample.later = "x";
    sample.turns = 250;
    Bytes const bytes = test::encodeAt(sample, 11);
    EXPECT_EQ(bytes, hexBytes("01 03 02 00 00 00 07 00 00 00 02 00 00 00 04 00 00 00 FF FF FF FF"
                              "01 FD FF 01 00 00 00 78 FA 00 00 00"));
    EXPECT_EQ(test::roundTrip(sample, 11), sample);
}

TEST(RecordIoTest, OlderFormatsLeaveDefaultsAndConvert) {
    Sample sample;
    sample.later = "not in format 9";
    sample.turns = 255;
    Bytes const bytes = test::encodeAt(sample, 9);
    // In order: flag, kind, owner, number, the count of the empty id list, the flag of the empty
    // optional, and the tenths, 19 bytes in all. The text adds nothing.
    EXPECT_EQ(bytes.size(), 1u + 1 + 4 + 4 + 4 + 1 + 4);
    Sample read;
    EXPECT_EQ(test::decodeAt(bytes, 9, read), "");
    EXPECT_EQ(read.later, "default");
    EXPECT_EQ(read.turns, 250);
}

TEST(RecordIoTest, ReadFailuresKeepDefaults) {
    Sample read;
    read.number = 55;
    // kind 4 is above the largest, 3.
    EXPECT_EQ(test::decodeAt(hexBytes("01 04 02 00 00 00 07 00 00 00"), 11, read),
              "enum value out of range (at byte 2)");
    // The flag was read before the failure and stays. The refused kind and the fields after it are
    // not assigned, so number keeps the 55 set above and not the default of its type.
    EXPECT_EQ(read.flag, 1);
    EXPECT_EQ(read.kind, 0);
    EXPECT_EQ(read.owner, EmpireId::none());
    EXPECT_EQ(read.number, 55);
}

TEST(RecordIoTest, IdListElementsStartAsNone) {
    // Two ids claimed, only two bytes of the first there.
    Sample read;
    // The count of 2 passes, because two bytes are left and each id is taken to need at least one.
    // The first id then wants four bytes and fails at its start, byte 14.
    EXPECT_EQ(test::decodeAt(hexBytes("00 00 FF FF FF FF 00 00 00 00 02 00 00 00 05 00"), 11, read),
              "unexpected end of data (at byte 14)");
    EXPECT_EQ(read.ids, std::vector<std::int32_t>{-1});
}

// The alternatives for the variant below, one of fixed size and one with a count, each with its
// own describe overload.
struct First {
    std::uint8_t value = 0;
    friend bool operator==(First const&, First const&) = default;
};
struct Second {
    std::string text;
    friend bool operator==(Second const&, Second const&) = default;
};
template <class Io>
void describe(Io& io, First& r) {
    io.u8(r.value);
}
template <class Io>
void describe(Io& io, Second& r) {
    io.text(r.text);
}

struct WithVariant {
    std::variant<First, Second> choice;
    friend bool operator==(WithVariant const&, WithVariant const&) = default;
};
template <class Io>
void describe(Io& io, WithVariant& r) {
    // Puts the index byte on the wire and then runs the describe overload of the held alternative,
    // so the order of the types in the variant is part of the format.
    io.variant(r.choice);
}

// Second is the alternative with index 1: 01, then the text count 2 and "ab". Index 2 is refused
// after its byte.
TEST(RecordIoTest, Variants) {
    WithVariant value{Second{"ab"}};
    EXPECT_EQ(test::encodeAt(value, 11), hexBytes("01 02 00 00 00 61 62"));
    EXPECT_EQ(test::roundTrip(value, 11), value);
    WithVariant read;
    EXPECT_EQ(test::decodeAt(hexBytes("02"), 11, read), "unknown variant alternative (at byte 1)");
}

// A sink that keeps no bytes, as a digest does: the same description runs
// through it and sees exactly the writer's bytes.
class CountingSink final : public ByteOutput<CountingSink> {
public:
    explicit CountingSink(std::uint32_t version) : ByteOutput(version) {}
    // Adds up sizes and byte values, so the totals do not depend on how the base class splits the
    // output into calls.
    void append(std::uint8_t const* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) sum += data[i];
        count += size;
    }
    std::size_t count = 0;
    std::uint64_t sum = 0;
};

// writeRecord drives the same describe function through the sink. Its totals must match those of
// the encoded bytes, so a sink needs only append() to take part.
TEST(RecordIoTest, AnyByteOutputRunsTheDescription) {
    Sample sample;
    sample.ids = {1, 2, 3};
    CountingSink sink(11);
    writeRecord(sink, sample);
    Bytes const bytes = test::encodeAt(sample, 11);
    std::uint64_t sum = 0;
    for (std::uint8_t byte : bytes) sum += byte;
    EXPECT_EQ(sink.count, bytes.size());
    EXPECT_EQ(sink.sum, sum);
}

}  // namespace
}  // namespace vastrel::game
