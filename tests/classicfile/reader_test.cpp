/*
 * Checks the binary readers against bytes made by the matching writers, for saves, empires and
 * maps. Sound records must come back equal, apart from fields a version does not have, and must
 * write the same bytes again. Damage is then applied on purpose: chosen fields are changed through
 * the XOR key, files are cut at each length, and single bytes are altered. A reader may accept or
 * refuse changed bytes, but a refusal has to arrive as an error result. Several tests find their
 * target by adding fixed offsets to the header's size, so they depend on the order of the fields.
 */
#include "classicfile/classic_version.h"
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"

#include "game/codec/classic_key_header.h"

#include "golden_files.h"
#include "sample_records.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Walks six tagged values to find where the records begin. Tag 2 is followed by 1 byte, tag 3 by 2
// and any other by 4, so the size varies from header to header and cannot be a constant. Bytes
// that end too early throw, through at().
std::size_t headerSize(Bytes const& bytes) {
    std::size_t position = 0;
    for (int i = 0; i < 6; ++i) {
        std::uint8_t const tagByte = bytes.at(position);
        position += 1 + (tagByte == 2 ? 1 : tagByte == 3 ? 2 : 4);
    }
    return position;
}

// Flips the plain value of keyed bytes: keyed = plain ^ key, so XOR on the
// stored bytes XORs the value read back.
void flip(Bytes& bytes, std::size_t position, std::uint32_t mask, std::size_t width) {
    // The mask is applied low byte first, matching the stored order. To turn 256 into 0xFFFFFFFF
    // the mask is 0xFFFFFEFF, applied as FF, FE, FF, FF. The position must be that of the value
    // itself, past any tag.
    for (std::size_t i = 0; i < width; ++i) bytes.at(position + i) ^= static_cast<std::uint8_t>(mask >> (8 * i));
}

// The parameter is the version text, so each version in the list below runs as a test of its own.
class ClassicRoundTrip : public ::testing::TestWithParam<char const*> {};

TEST_P(ClassicRoundTrip, EveryRecordKindReadsBackWithTheGatedFieldsAtTheirDefaults) {
    std::string const version = GetParam();

    ClassicSave const save = test::sampleSave(version);
    auto const saveBytes = writeSave(save);
    ASSERT_TRUE(saveBytes.ok()) << saveBytes.error();
    auto const saveRead = readSave(saveBytes.value(), test::kSampleTraits);
    ASSERT_TRUE(saveRead.ok()) << saveRead.error();
    ClassicSave expectedSave = save;
    // The sample fills fields that older versions do not store. Resetting those in the expected
    // copy, and not in the one that was written, shows that the writer leaves them out and the
    // reader supplies the defaults.
    test::dropFieldsBefore(expectedSave, version);
    EXPECT_TRUE(saveRead.value() == expectedSave);
    // The parts repeat what the whole comparison covers, but they show which one differs when it
    // fails.
    EXPECT_TRUE(saveRead.value().empires == expectedSave.empires);
    EXPECT_TRUE(saveRead.value().objects == expectedSave.objects);
    EXPECT_TRUE(saveRead.value().options == expectedSave.options);

    ClassicEmpire const empire = test::sampleEmpire(version);
    auto const empireBytes = writeEmpire(empire);
    ASSERT_TRUE(empireBytes.ok()) << empireBytes.error();
    auto const empireRead = readEmpire(empireBytes.value(), test::kSampleTraits);
    ASSERT_TRUE(empireRead.ok()) << empireRead.error();
    ClassicEmpire expectedEmpire = empire;
    test::dropFieldsBefore(expectedEmpire, version);
    EXPECT_TRUE(empireRead.value() == expectedEmpire);

    ClassicMap const map = test::sampleMap(version);
    auto const mapBytes = writeMap(map);
    ASSERT_TRUE(mapBytes.ok()) << mapBytes.error();
    auto const mapRead = readMap(mapBytes.value());
    ASSERT_TRUE(mapRead.ok()) << mapRead.error();
    ClassicMap expectedMap = map;
    test::dropFieldsBefore(expectedMap, version);
    EXPECT_TRUE(mapRead.value() == expectedMap);

    // What was read writes the same bytes again.
    EXPECT_EQ(writeSave(saveRead.value()).value(), saveBytes.value());
    EXPECT_EQ(writeEmpire(empireRead.value()).value(), empireBytes.value());
    EXPECT_EQ(writeMap(mapRead.value()).value(), mapBytes.value());
}

// 1.40 and 1.95 are the oldest and newest versions accepted; the others lie between them.
INSTANTIATE_TEST_SUITE_P(Versions, ClassicRoundTrip, ::testing::Values("1.40", "1.45", "1.50", "1.62", "1.80", "1.95"));

TEST(ClassicReaders, GatedSaveFieldsKeepTheirDefaults) {
    ClassicSave save = test::sampleSave("1.41");
    auto const read = readSave(writeSave(save).value(), test::kSampleTraits);
    ASSERT_TRUE(read.ok()) << read.error();
    // The default is not zero for every field: a missing connection reads as 1, and the drones per
    // target below as 3.
    EXPECT_EQ(read.value().options.connection, 1);
    EXPECT_EQ(read.value().options.game_code, 0);
    EXPECT_EQ(read.value().options.turn_code, 0);
    EXPECT_EQ(read.value().options.program_sum, 0);
    for (std::int32_t checksum : read.value().options.data_checksums) EXPECT_EQ(checksum, 0);
    ClassicEmpire empire = test::sampleEmpire("1.45");
    auto const e = readEmpire(writeEmpire(empire).value(), test::kSampleTraits);
    ASSERT_TRUE(e.ok()) << e.error();
    EXPECT_TRUE(e.value().empire.network_name.empty());
    EXPECT_EQ(e.value().empire.drone_name_counter, 0);
    EXPECT_EQ(e.value().empire.strategies[0].drones_per_target, 3);
    for (std::size_t i = kFirstGatedFacilityMarker; i <= kLastGatedFacilityMarker; ++i) EXPECT_EQ(e.value().empire.options.values[i], 0);
    // Experience as a whole byte: 12.5 was written as 12.
    EXPECT_EQ(e.value().empire.fleets[0].experience.toTenths(), 120);
}

TEST(ClassicReaders, TheTraitProbesFindTheDataSetsCount) {
    auto const save = writeSave(test::sampleSave());
    ASSERT_TRUE(save.ok());
    // The number of traits is not passed in; the probe returns the counts with which the bytes can
    // be read. A list with exactly one entry means the answer is not ambiguous.
    EXPECT_EQ(racialTraitCountsThatRead(save.value()), std::vector<std::uint64_t>{3});
    auto const empire = writeEmpire(test::sampleEmpire());
    ASSERT_TRUE(empire.ok());
    EXPECT_EQ(empireTraitCountsThatRead(empire.value()), std::vector<std::uint64_t>{3});
    for (std::uint64_t traits : {0U, 1U, 17U, 64U}) {
        ClassicSave other = test::sampleSave("1.95", traits);
        EXPECT_EQ(racialTraitCountsThatRead(writeSave(other).value()), std::vector<std::uint64_t>{traits});
    }
    EXPECT_EQ(empireTraitCountsThatRead(writeEmpire(test::sampleEmpire("1.95", 80)).value()), std::vector<std::uint64_t>{80});
    Bytes damaged = save.value();
    // One byte too few, or one too many for the empire below, must leave no count that fits.
    // Otherwise a damaged file would be taken for one from another data set.
    damaged.pop_back();
    EXPECT_TRUE(racialTraitCountsThatRead(damaged).empty());
    Bytes damagedEmpire = empire.value();
    damagedEmpire.push_back(0);
    EXPECT_TRUE(empireTraitCountsThatRead(damagedEmpire).empty());
}

TEST(ClassicReaders, CountsAndLengthsAreBoundedBeforeAnythingIsMade) {
    // A text of 256 bytes whose length is made to claim 4 GiB.
    ClassicMap map;
    map.key_header = makeKeyHeader(3);
    map.systems.resize(1);
    // A length of 256 does not fit in one byte, so the text is stored with a four-byte length,
    // which can be made to claim any 32-bit size.
    map.systems[0].name = std::string(256, 'n');
    Bytes bytes = writeMap(map).value();
    std::size_t const nameAt = headerSize(bytes) + 6 + 1;
    // Confirms that the offset found the text's tag before the four bytes behind it are changed.
    ASSERT_EQ(bytes[nameAt], 12);
    flip(bytes, nameAt + 1, 256U ^ 0xFFFFFFFFU, 4);
    auto const longText = readMap(bytes);
    ASSERT_FALSE(longText.ok());
    EXPECT_EQ(longText.error(), "a text of 4294967295 bytes runs past the end of the file, in system 1");

    // An object count of 65,535 in a file of a few bytes.
    ClassicMap empty;
    empty.key_header = makeKeyHeader(3);
    Bytes counts = writeMap(empty).value();
    ASSERT_LT(counts.size(), 100U);
    // The map has no objects, so its last two bytes are the object count, 0. XOR with 0xFFFF makes
    // it 65535 with no bytes left to back it up.
    flip(counts, counts.size() - 2, 0xFFFF, 2);
    auto const tooMany = readMap(counts);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error(), "object counts 65535 items, more than the 0 bytes left can hold");

    // A summary of 21 empires.
    ClassicSave save;
    save.key_header = makeKeyHeader(3);
    Bytes summary = writeSave(save).value();
    // The empty save counts 0 empires, so a mask of 21 gives exactly 21, one more than the highest
    // player number a map accepts would need.
    flip(summary, headerSize(summary) + 6 + 6 + 4, 21, 1);
    auto const tooManyEmpires = readSave(summary, 0);
    ASSERT_FALSE(tooManyEmpires.ok());
    EXPECT_EQ(tooManyEmpires.error(), "the summary names 21 empires, in summary");

    // A trait count the bytes left cannot hold.
    auto const traits = readEmpire(writeEmpire(test::sampleEmpire()).value(), 1ULL << 40);
    ASSERT_FALSE(traits.ok());
    EXPECT_NE(traits.error().find("racial trait flags do not fit"), std::string::npos) << traits.error();
}

TEST(ClassicReaders, ObjectClassesOutsideOneToTenAreRefused) {
    ClassicMap map;
    map.key_header = makeKeyHeader(3);
    map.objects.resize(1);
    map.objects[0].object_class = kClassStorm;
    Bytes const good = writeMap(map).value();
    std::size_t const classAt = headerSize(good) + 6 + 1 + 2 + 2 + 2;
    // The values are the neighbours of the valid range, 0 and 11, and the largest byte. The stored
    // class reads as kClassStorm, so XOR with kClassStorm ^ bad leaves bad.
    for (std::uint8_t bad : {std::uint8_t{0}, std::uint8_t{11}, std::uint8_t{255}}) {
        Bytes bytes = good;
        flip(bytes, classAt, kClassStorm ^ bad, 1);
        auto const read = readMap(bytes);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), "unknown object class " + std::to_string(bad) + ", in object 1");
    }
}

TEST(ClassicReaders, HeadersAndTagsThatAreNotOurs) {
    // Each case below changes its own copy of these bytes, so every message comes from a single
    // change.
    Bytes const good = writeMap(test::twoSystemMap()).value();
    Bytes header = good;
    header[1] ^= 1;  // select 9, whose table entry is not the sixth value
    EXPECT_EQ(readMap(header).error(), "the key header is damaged");
    Bytes notHeader = good;
    notHeader[0] = 7;
    EXPECT_EQ(readMap(notHeader).error(), "the file does not begin with a key header");
    Bytes notText = good;
    // The first byte after the header is the tag of a text, and 7 is not a tag a text can begin
    // with.
    notText[headerSize(good)] = 7;
    EXPECT_EQ(readMap(notText).error(), "byte 19 does not start a text");
    EXPECT_EQ(readMap(Bytes{}).error(), "the file ends early, at byte 0");
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_EQ(readMap(longer).error(), "1 byte follows the end of the file's records");
}

TEST(ClassicReaders, EveryTruncationFailsCleanly) {
    ClassicSave small = test::sampleSave();
    // Every shorter length is read from the start, so the work grows with the square of the file's
    // size; one empire and five objects keep it small. The count in the prologue has to follow the
    // list.
    small.empires.resize(1);
    small.prologue.empire_count = 1;
    small.objects.resize(5);
    std::vector<Bytes> const files = {writeMap(test::twoSystemMap()).value(), writeEmpire(test::sampleEmpire()).value(),
                                      writeSave(small).value()};
    for (std::size_t f = 0; f < files.size(); ++f) {
        Bytes const& file = files[f];
        // The loop stops before the full size, so each prefix really lacks something. The trait
        // count of 3 is the one the samples use, which leaves the cut as the only reason to fail.
        for (std::size_t n = 0; n < file.size(); ++n) {
            std::span<std::uint8_t const> prefix(file.data(), n);
            bool const read = f == 0 ? readMap(prefix).ok() : f == 1 ? readEmpire(prefix, 3).ok() : readSave(prefix, 3).ok();
            ASSERT_FALSE(read) << "file " << f << " cut at " << n;
        }
    }
}

TEST(ClassicReaders, SingleByteChangesReadOrFailCleanly) {
    std::vector<Bytes> const files = {writeMap(test::sampleMap()).value(), writeEmpire(test::sampleEmpire()).value()};
    int reads = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        for (std::size_t i = 0; i < files[f].size(); ++i) {
            // The masks change the lowest bit, the highest bit and all bits of a byte, giving near
            // and far values for each position.
            for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
                Bytes bytes = files[f];
                bytes[i] ^= mask;
                if (f == 0) {
                    auto const map = readMap(bytes);
                    if (!map.ok()) continue;
                    ++reads;
                    auto const again = writeMap(map.value());
                    // A changed value may read and still be refused by the writer, which is
                    // allowed. If it can be written, reading it again must give the same records.
                    if (again.ok()) {
                        EXPECT_TRUE(readMap(again.value()).value() == map.value());
                    }
                } else {
                    auto const empire = readEmpire(bytes, 3);
                    if (!empire.ok()) continue;
                    ++reads;
                    auto const again = writeEmpire(empire.value());
                    if (again.ok()) {
                        EXPECT_TRUE(readEmpire(again.value(), 3).value() == empire.value());
                    }
                }
            }
        }
    }
    // Guards against a hollow pass: if every changed file were refused, the comparisons above
    // would never run.
    EXPECT_GT(reads, 0);  // a changed number still reads
}

TEST(ClassicVersions, CheckClassicVersion) {
    EXPECT_EQ(checkClassicVersion("1.40", "game"), std::nullopt);
    EXPECT_EQ(checkClassicVersion("1.95", "empire file"), std::nullopt);
    // Besides the neighbours just outside the range, the list holds other spellings: a short
    // "1.4", a leading zero, a comma and an empty text. The version is matched by its exact form,
    // not by the number it might stand for.
    for (char const* bad : {"1.39", "1.96", "1.4", "01.50", "", "1,50", "2.00"}) {
        EXPECT_EQ(checkClassicVersion(bad, "empire file"),
                  std::string("the empire file was saved by version ") + bad +
                      " of Farcourt Saga; only files of versions 1.40 to 1.95 can be read")
            << bad;
    }
}

TEST(ClassicVersions, KeyHeaderIsTrueForOurFilesAndFalseForEngineFiles) {
    EXPECT_TRUE(hasKeyHeader(writeSave(test::sampleSave()).value()));
    EXPECT_TRUE(hasKeyHeader(writeEmpire(test::sampleEmpire()).value()));
    EXPECT_TRUE(hasKeyHeader(writeMap(test::sampleMap()).value()));
    Bytes engine(32, 0);
    // Only the eight letters are copied, without the ending zero; the remaining 24 bytes are zero
    // already.
    std::memcpy(engine.data(), "VSTLSAVE", 8);
    EXPECT_FALSE(hasKeyHeader(engine));
}

}  // namespace
}  // namespace vastrel::classicfile
