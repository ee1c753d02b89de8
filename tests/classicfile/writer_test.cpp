/*
 * Checks the byte output and the failure texts of the classic file writers, from single texts and
 * lists up to whole saves, empires and maps. Many tests go through bytesOf, which makes a fresh
 * writer for a version, runs one record writer on it and returns what was appended. Gated fields
 * are checked by size: the difference between two neighbouring versions isolates what the gate
 * adds. Failures are read from the writer, which keeps the first one, or from the result of the
 * whole-file functions. The records come from the sample functions, and a test alters its own copy
 * before writing it.
 */
#include "classicfile/classic_version.h"
#include "classicfile/classic_writer.h"
#include "classicfile/file_writers.h"
#include "classicfile/format_tags.h"
#include "classicfile/list_writers.h"
#include "classicfile/record_writers.h"

#include "game/codec/classic_key_header.h"

#include "sample_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

// The header is made from the same argument each time, so two writers of one version give equal
// bytes for equal calls. Tests that compare byte vectors or subtract sizes rest on this.
ClassicWriter writerAt(std::string const& version) { return ClassicWriter(makeKeyHeader(1), version); }

// The bytes one record writer appends at a version.
template <typename Write>
std::vector<std::uint8_t> bytesOf(std::string const& version, Write&& write) {
    // A new writer starts with no bytes and no failure, so the result holds what this one call
    // appended; the key header is not counted in it.
    ClassicWriter writer = writerAt(version);
    write(writer);
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns without a value and does
    // not compile in a function that returns one. The bytes are handed back even after a failure.
    EXPECT_FALSE(writer.failed()) << writer.failure();
    return writer.bytes();
}

TEST(ClassicWriter, FirstFailureOnlyWithItsContextPath) {
    ClassicWriter writer = writerAt("1.95");
    writer.fail("no context");
    EXPECT_EQ(writer.failure(), "no context");
    ClassicWriter nested = writerAt("1.95");
    // Contexts are joined outermost first with " > " and follow the failure text after ", in ".
    // With an empty stack, as above, the text stands alone.
    nested.pushContext("empire 2");
    nested.pushContext("research");
    nested.fail("first");
    nested.fail("second");
    EXPECT_EQ(nested.failure(), "first, in empire 2 > research");
}

TEST(ClassicWriter, VersionGatesCompareFourCharacters) {
    EXPECT_TRUE(versionAtLeast("1.46", "1.46"));
    EXPECT_TRUE(versionAtLeast("1.95", "1.46"));
    EXPECT_FALSE(versionAtLeast("1.45", "1.46"));
    // A version shorter than four characters is compared as it stands: "1.4" is the beginning of
    // "1.46" and sorts before it, so this is false and the swapped call true. "1.4600" is cut to
    // "1.46" and counts as equal.
    EXPECT_FALSE(versionAtLeast("1.4", "1.46"));
    EXPECT_TRUE(versionAtLeast("1.46", "1.4"));
    EXPECT_TRUE(versionAtLeast("1.4600", "1.46"));
    EXPECT_FALSE(writerAt("1.4").versionAtLeast("1.46"));
}

TEST(ClassicWriter, TextsTakeTheShortOrTheLongForm) {
    // One tag byte, one length byte and 255 characters. 255 is the largest length a single byte
    // holds, so one character more needs the long form with its four length bytes.
    EXPECT_EQ(bytesOf("1.95", [](ClassicWriter& w) { w.writeText(std::string(255, 'a')); }).size(), 1U + 1U + 255U);
    EXPECT_EQ(bytesOf("1.95", [](ClassicWriter& w) { w.writeText(std::string(255, 'a')); })[0], tag::kShortText);
    auto const longText = bytesOf("1.95", [](ClassicWriter& w) { w.writeText(std::string(256, 'a')); });
    EXPECT_EQ(longText[0], tag::kLongText);
    EXPECT_EQ(longText.size(), 1U + 4U + 256U);
    // Two UTF-8 bytes of "é" are one classic byte; "€" is written as "?".
    auto const accented = bytesOf("1.95", [](ClassicWriter& w) { w.writeText(std::string(200, 'a') + std::string(55, 'e') + "\xC3\xA9"); });
    // 200 and 55 plain letters and the accented one make 256 classic bytes, one more than the
    // short form takes.
    EXPECT_EQ(accented[0], tag::kLongText);
    // A tag, a length and one character: the three UTF-8 bytes of the sign shrink to a single
    // classic byte.
    EXPECT_EQ(bytesOf("1.95", [](ClassicWriter& w) { w.writeText("\xE2\x82\xAC"); }).size(), 3U);
}

TEST(ClassicWriter, BooleansAreTagsKeyedByOneBit) {
    auto const bytes = bytesOf("1.95", [](ClassicWriter& w) {
        // i % 3 == 0 holds for 22 of the 64 values. The checks below ask just that both tags
        // occur, not for 22 of one, since the keying bit also has a say in which tag is written.
        for (int i = 0; i < 64; ++i) w.writeBoolean(i % 3 == 0);
    });
    int sawTrueTag = 0;
    for (std::uint8_t b : bytes) {
        ASSERT_TRUE(b == tag::kFalse || b == tag::kFalse + 1);
        sawTrueTag += b == tag::kFalse + 1;
    }
    EXPECT_GT(sawTrueTag, 0);
    EXPECT_LT(sawTrueTag, 64);
}

TEST(ClassicWriter, ListLimits) {
    struct Case {
        char const* what;
        std::size_t items;
        std::string failure;
    };
    // Each of these helpers writes n items with a writer of its own and returns the failure text,
    // which is empty when the list fitted. A shared writer would keep the first failure and spoil
    // the later checks.
    auto textList = [](std::size_t n) {
        ClassicWriter w = writerAt("1.95");
        writeTextList(w, std::vector<std::string>(n, "t"), "design type");
        return w.failure();
    };
    auto unitList = [](std::size_t n) {
        ClassicWriter w = writerAt("1.95");
        writeUnitStacks(w, std::vector<ClassicUnitStack>(n), "unit");
        return w.failure();
    };
    auto abilities = [](std::size_t n) {
        ClassicWriter w = writerAt("1.95");
        writeAbilities(w, std::vector<ClassicAbility>(n));
        return w.failure();
    };
    auto longTexts = [](std::size_t n) {
        ClassicWriter w = writerAt("1.95");
        writeLongTextList(w, std::vector<std::string>(n), "repair priority");
        return w.failure();
    };
    auto orders = [](std::size_t n) {
        ClassicWriter w = writerAt("1.95");
        ClassicOrderList list;
        list.orders.resize(n);
        writeOrderList(w, list);
        return w.failure();
    };
    // The limits are the largest values of one and of two bytes. Each is tried at the limit and
    // one above it, except for orders, which are tried above it. The message gives the actual
    // number plain and the larger limit with a thousands separator.
    EXPECT_EQ(textList(255), "");
    EXPECT_EQ(textList(256), "design type has 256 items; the format holds at most 255");
    EXPECT_EQ(abilities(255), "");
    EXPECT_EQ(abilities(256), "ability has 256 items; the format holds at most 255");
    EXPECT_EQ(unitList(65535), "");
    EXPECT_EQ(unitList(65536), "unit has 65536 items; the format holds at most 65,535");
    EXPECT_EQ(longTexts(65535), "");
    EXPECT_EQ(longTexts(65536), "repair priority has 65536 items; the format holds at most 65,535");
    EXPECT_EQ(orders(65536), "order has 65536 items; the format holds at most 65,535");

    // Over the limit, nothing of the list is written.
    ClassicWriter w = writerAt("1.95");
    writeTextList(w, std::vector<std::string>(256, "t"), "design type");
    EXPECT_TRUE(w.bytes().empty());
}

TEST(ClassicWriter, CountsAndMemberSets) {
    ClassicWriter w = writerAt("1.95");
    // An empty list with a count of 0 passes and leaves no failure behind, so the text read below
    // belongs to the second call on the same writer.
    EXPECT_TRUE(checkCount(w, std::vector<int>{}, 0, "x"));
    EXPECT_FALSE(checkCount(w, std::vector<int>{1, 2}, 3, "empire name"));
    EXPECT_EQ(w.failure(), "empire name has 2 items where its count says 3");

    ClassicWriter sets = writerAt("1.95");
    ClassicMemberSet set(40);
    // Forty members take two words. The third one makes the set contradict its member count, and
    // the writer must notice this before it appends anything.
    set.words.push_back(0);
    writeMemberSet(sets, set, "explored");
    EXPECT_EQ(sets.failure(), "explored: the set has 3 words for 40 members");
    EXPECT_TRUE(sets.bytes().empty());
    ClassicMemberSet good(40);
    // 2 bytes and two words of 4 bytes each for the forty members.
    EXPECT_EQ(bytesOf("1.95", [&](ClassicWriter& x) { writeMemberSet(x, good, "explored"); }).size(), 2U + 8U);
}

TEST(ClassicWriter, ExperienceBeforeAndFrom146) {
    struct Case {
        std::int64_t tenths;
        std::uint8_t byte;
    };
    // The byte is the whole part of the value, held to 0 to 255: 79 tenths are 7.9 and give 7,
    // 3000 tenths are 300 and give 255, and negative values give 0.
    Case const cases[] = {{80, 8}, {79, 7}, {2550, 255}, {3000, 255}, {-5, 0}, {-30, 0}, {0, 0}};
    for (Case const& c : cases) EXPECT_EQ(experienceByte(ClassicReal::fromTenths(c.tenths)), c.byte) << c.tenths;
    // A real that is not a whole number of tenths is rounded to tenths before it is cut: 7.96
    // becomes 8.0 and gives 8, 7.94 becomes 7.9 and gives 7, 254.96 becomes 255.0 and gives 255.
    EXPECT_EQ(experienceByte(ClassicReal::fromExtended(game::Extended::fromDouble(7.96))), 8);
    EXPECT_EQ(experienceByte(ClassicReal::fromExtended(game::Extended::fromDouble(7.94))), 7);
    EXPECT_EQ(experienceByte(ClassicReal::fromExtended(game::Extended::fromDouble(254.96))), 255);
    ClassicReal const real = ClassicReal::fromTenths(79);
    EXPECT_EQ(bytesOf("1.45", [&](ClassicWriter& w) { writeExperience(w, real); }).size(), 1U);
    auto const from146 = bytesOf("1.46", [&](ClassicWriter& w) { writeExperience(w, real); });
    // The tag and the ten bytes of the real, which follow it unchanged.
    ASSERT_EQ(from146.size(), 11U);
    EXPECT_EQ(from146[0], tag::kReal);
    EXPECT_TRUE(std::equal(real.bytes.begin(), real.bytes.end(), from146.begin() + 1));
}

TEST(ClassicWriter, VersionGatesOfTheRecords) {
    ClassicEmpireRecord record = test::sampleEmpireRecord();
    // With a single strategy, whatever a gate adds for each strategy counts once in the
    // differences below.
    record.strategies.resize(1);
    record.strategies[0].name.clear();
    // Record, traits and key are the same for both versions of a pair, so everything outside the
    // gates between them cancels out in the subtraction.
    auto recordSize = [&](char const* version) {
        return bytesOf(version, [&](ClassicWriter& w) { writeEmpireRecord(w, record, test::kSampleTraits, false); }).size();
    };
    // 1.50 to 1.51: the fourteenth pair and break formation flag (3 bytes),
    // the drone name counter (2); 1.80 to 1.81: drones per target (2).
    EXPECT_EQ(recordSize("1.51") - recordSize("1.50"), 3U + 2U);
    EXPECT_EQ(recordSize("1.81") - recordSize("1.80"), 2U);
    // 1.77 to 1.78: eleven facility markers; 1.45 to 1.46: the network name
    // (a text of 3 bytes) and the fleet's experience as a real (10 more).
    EXPECT_EQ(recordSize("1.78") - recordSize("1.77"), 11U);
    EXPECT_EQ(recordSize("1.46") - recordSize("1.45"), 5U + 10U);

    ClassicDesign const design = test::sampleDesign();
    auto designSize = [&](char const* version) { return bytesOf(version, [&](ClassicWriter& w) { writeDesign(w, design); }).size(); };
    // The template name comes in with 1.62 as a short text: tag, length byte and its characters.
    EXPECT_EQ(designSize("1.62") - designSize("1.61"), 2U + design.template_name.size());

    ClassicObject drone = test::sampleObjects()[9];
    // The index relies on the order of the samples. ASSERT ends the test if that order changes,
    // before sizes of another class are compared.
    ASSERT_EQ(drone.object_class, kClassDroneGroup);
    ClassicObject fighter = test::sampleObjects()[8];
    // A fighter group's name has no place in the file. It is set here so that writing it by
    // mistake would show up as extra bytes in the difference below.
    fighter.name = "never written";
    auto objectSize = [&](ClassicObject const& o, char const* version) {
        return bytesOf(version, [&](ClassicWriter& w) { writeObject(w, o); }).size();
    };
    // From 1.51 the drone group's name and every order's target name.
    std::size_t const targetNames = 2 + 2 + std::string("Target ").size() + 1;
    // The target names come to 2 + 2 + 7 + 1 = 12 bytes: tag and length of two texts and eight
    // characters between them. The drone group adds its own name with another tag and length.
    EXPECT_EQ(objectSize(drone, "1.51") - objectSize(drone, "1.50"), 2U + drone.name.size() + targetNames);
    EXPECT_EQ(objectSize(fighter, "1.51") - objectSize(fighter, "1.50"), targetNames);
}

TEST(ClassicWriter, EmpireFileLeavesOutTheColonisationFlags) {
    ClassicEmpireRecord const record = test::sampleEmpireRecord();
    auto size = [&](char const* version, bool inEmpireFile) {
        return bytesOf(version, [&](ClassicWriter& w) { writeEmpireRecord(w, record, test::kSampleTraits, inEmpireFile); }).size();
    };
    // The last argument of writeEmpireRecord says that the record goes into an empire file, where
    // the eight bytes of flags are missing.
    EXPECT_EQ(size("1.95", false) - size("1.95", true), 8U);
    // At 1.13 neither form has the flags, so the argument changes nothing. The record writers
    // accept this version although the whole-file functions begin at 1.40.
    EXPECT_EQ(size("1.13", false), size("1.13", true));
}

TEST(ClassicWriter, PresenceFlagsAloneDecide) {
    ClassicObject planet = test::sampleObjects()[3];
    ASSERT_EQ(planet.object_class, kClassPlanet);
    ClassicObject bare = planet;
    // The colony itself stays in place here, while the second copy loses it as well. Equal bytes
    // for both show that the writer goes by the flag and does not look at whether a colony exists.
    bare.colony_follows = false;
    ClassicObject noColony = planet;
    noColony.colony_follows = false;
    noColony.colony.reset();
    auto bytesFor = [](ClassicObject const& o) { return bytesOf("1.95", [&](ClassicWriter& w) { writeObject(w, o); }); };
    EXPECT_EQ(bytesFor(bare), bytesFor(noColony));
    EXPECT_LT(bytesFor(bare).size(), bytesFor(planet).size());

    ClassicCargo cargo;
    cargo.units = {{1, 2, 3}};
    // The unit is still in the list but must not be written. With the flag on and the list empty,
    // the cargo grows by the two bytes of a zero count.
    cargo.units_follow = false;
    EXPECT_EQ(bytesOf("1.95", [&](ClassicWriter& w) { writeCargo(w, cargo); }).size(), 2U + 1U);
    cargo.units.clear();
    cargo.units_follow = true;
    EXPECT_EQ(bytesOf("1.95", [&](ClassicWriter& w) { writeCargo(w, cargo); }).size(), 2U + 1U + 2U);
}

TEST(ClassicWriter, FailureTextsAndPaths) {
    ClassicSave save = test::sampleSave();
    // Paths count from 1, so index 1 is reported as empire 2 here and objects[3] as object 4
    // further down.
    save.empires[1].unique_areas.assign(65536, 1);
    auto result = writeSave(save);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "unique area has 65536 items; the format holds at most 65,535, in empire 2 > research");

    ClassicEmpire empire = test::sampleEmpire();
    // The sample has three trait flags, and the count is changed instead of the flags. An empire
    // file holds one empire, so its path begins with "empire" and no number.
    empire.racial_trait_count = 5;
    auto traits = writeEmpire(empire);
    ASSERT_FALSE(traits.ok());
    EXPECT_EQ(traits.error(), "the empire has 3 racial trait flags; the data set has 5 traits, in empire > race");

    ClassicEmpire templates = test::sampleEmpire();
    templates.empire.queue_templates.resize(256);
    EXPECT_EQ(writeEmpire(templates).error(), "queue template has 256 items; the format holds at most 255, in empire");

    ClassicMap map = test::sampleMap();
    map.objects[3].colony.get()->queue.items.resize(65536);
    EXPECT_EQ(writeMap(map).error(), "queue item has 65536 items; the format holds at most 65,535, in object 4 > colony > queue");
    ClassicMap ships = test::sampleMap();
    // A ship's queue reports the object alone, while the queue of a colony adds "colony > queue"
    // to the path.
    ships.objects[4].queue.get()->items.resize(65536);
    EXPECT_EQ(writeMap(ships).error(), "queue item has 65536 items; the format holds at most 65,535, in object 5");
    ClassicMap facilities = test::sampleMap();
    facilities.objects[3].colony.get()->facilities.resize(65536);
    EXPECT_EQ(writeMap(facilities).error(), "facility has 65536 items; the format holds at most 65,535, in object 4 > colony");
    ClassicMap cargo = test::sampleMap();
    cargo.objects[4].cargo.population.resize(65536);
    EXPECT_EQ(writeMap(cargo).error(), "population has 65536 items; the format holds at most 65,535, in object 5 > cargo");

    // A later failure never replaces the first.
    ClassicSave two = test::sampleSave();
    // Two things are wrong at once. Empires are written before objects, so the missing traits are
    // met first and the object class leaves no trace in the message.
    two.empires[0].traits.clear();
    two.objects[0].object_class = 11;
    EXPECT_EQ(writeSave(two).error(), "the empire has 0 racial trait flags; the data set has 3 traits, in empire 1 > race");
    ClassicSave classes = test::sampleSave();
    // 0 and 11 are the neighbours of the known classes 1 to 10.
    classes.objects[1].object_class = 0;
    EXPECT_EQ(writeSave(classes).error(), "unknown object class 0, in object 2");
    classes.objects[1].object_class = 11;
    EXPECT_EQ(writeSave(classes).error(), "unknown object class 11, in object 2");
}

TEST(ClassicWriter, WholeFileChecks) {
    ClassicSave save = test::sampleSave();
    // 1.39 and, further down, 1.96 lie just outside the range at either end; saves and empire
    // files share it.
    save.version = "1.39";
    EXPECT_EQ(writeSave(save).error(), "version 1.39 cannot be written; the versions are 1.40 to 1.95");
    save = test::sampleSave();
    save.summary.rows.pop_back();
    EXPECT_EQ(writeSave(save).error(), "the summary counts 2 empires but has 1 rows");
    save = test::sampleSave();
    save.empires.pop_back();
    EXPECT_EQ(writeSave(save).error(), "the prologue counts 2 empires; there are 1");
    save = test::sampleSave();
    // The names are compared with this second count and not with the first. The check happens
    // while the prologue is being written, so its message carries a path, unlike the other checks
    // here.
    save.prologue.empire_count_copy = 3;
    EXPECT_EQ(writeSave(save).error(), "empire name has 2 items where its count says 3, in prologue");
    ClassicEmpire empire = test::sampleEmpire("1.96");
    EXPECT_EQ(writeEmpire(empire).error(), "version 1.96 cannot be written; the versions are 1.40 to 1.95");
    ClassicMap map = test::sampleMap();
    map.systems.resize(256);
    EXPECT_EQ(writeMap(map).error(), "system has 256 items; the format holds at most 255");
}

TEST(ClassicWriter, FilesBeginWithTheKeyHeaderAndRepeatThemselves) {
    auto const save = writeSave(test::sampleSave());
    auto const empire = writeEmpire(test::sampleEmpire());
    auto const map = writeMap(test::sampleMap());
    // Asserted before value() is used below, since a failed result has an error text and no bytes
    // to compare.
    ASSERT_TRUE(save.ok()) << save.error();
    ASSERT_TRUE(empire.ok()) << empire.error();
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_TRUE(hasKeyHeader(save.value()));
    EXPECT_TRUE(hasKeyHeader(empire.value()));
    EXPECT_TRUE(hasKeyHeader(map.value()));
    EXPECT_EQ(writeSave(test::sampleSave()).value(), save.value());
    ClassicSave other = test::sampleSave();
    // The same records under another key header give a different file, while the repeated write
    // above gives the same one.
    other.key_header = makeKeyHeader(8);
    EXPECT_NE(writeSave(other).value(), save.value());
}

}  // namespace
}  // namespace vastrel::classicfile
