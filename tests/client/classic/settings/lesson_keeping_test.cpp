// The record of lessons in the process-wide classic preferences: kept
// places, lessons done and the "started" switch, each change written to the
// settings file of a user folder of the test's own. A file replaced by a
// marker shows whether an operation wrote again.
#include "client/classic/settings/lesson_keeping.h"

#include "client/classic/settings/classic_settings.h"
#include "core/text_encoding.h"
#include "learn/step_windows.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using learn::LessonKind;

// A TOML comment, so a file holding only this still parses and gives the defaults. It differs from
// the heading that classicSettingsText writes, so a real write cannot leave the same content.
constexpr char const* kMarker = "# not written since\n";

// Builds a lesson with the given number of steps, titled "Step 1" onwards. The same arguments give
// the same content, while another count gives a different lesson. The reference to a new step is
// used only until the next emplace_back, which may move the steps.
learn::Lesson tutorial(std::string id, std::size_t steps) {
    learn::Lesson lesson;
    lesson.kind = LessonKind::Tutorial;
    lesson.id = std::move(id);
    for (std::size_t at = 0; at < steps; ++at) {
        learn::Step& step = lesson.steps.emplace_back();
        step.title = "Step " + std::to_string(at + 1);
    }
    return lesson;
}

// Takes the fingerprint from the lesson passed in, so the place matches that lesson by
// construction. Tests that need a mismatch have to alter the fingerprint afterwards.
KeptLesson keptAt(learn::Lesson const& lesson, std::uint32_t step, std::uint32_t resumeAt) {
    return KeptLesson{step, resumeAt, learn::lessonFingerprint(lesson)};
}

// The preferences live in one object for the whole process, so each test clears the fields that
// lesson keeping changes, both before and after it runs. Other fields are left alone.
class LessonKeeping : public ::testing::Test {
protected:
    void SetUp() override {
        ClassicSettings& settings = classicSettings();
        settings.resume.clear();
        settings.lessons_done.clear();
        settings.started = false;
    }
    void TearDown() override { SetUp(); }

    // Asks for the path on each call and does not store it, so it follows VASTREL_USER_DIR while a
    // test points that elsewhere.
    [[nodiscard]] fs::path file() const { return classicSettingsPath(); }
    // Parses the file afresh, so it shows what was written and not what the process holds in
    // memory.
    [[nodiscard]] ClassicSettings onDisk() const { return readClassicSettingsFile(file()); }
    void mark() const { test::writeFile(file(), kMarker); }
    // Compares content rather than file times, which can be equal for two writes in quick
    // succession.
    [[nodiscard]] bool writtenSinceMark() const { return test::readFile(file()) != kMarker; }

    // Must stay above user, whose initializer reads the folder's path. Members are destroyed in
    // reverse order, so the variable is released before the folder goes.
    test::TempFolder folder;
    test::ScopedVariable user{"VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user")};
};

// Keeping a lesson again removes its old entry and appends the new one, so the list runs from the
// least to the most recently kept. lastLessonOf relies on that order.
TEST_F(LessonKeeping, KeepingALessonAgainLeavesItsOneEntryAtTheEnd) {
    learn::Lesson const first = tutorial("first", 5);
    learn::Lesson const second = tutorial("second", 5);
    EXPECT_TRUE(keepLessonProgress(first, keptAt(first, 2, 1)));
    EXPECT_TRUE(keepLessonProgress(second, keptAt(second, 3, 3)));
    EXPECT_TRUE(keepLessonProgress(first, keptAt(first, 4, 2)));

    std::vector<LessonResume> const& entries = classicSettings().resume;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].lesson, "tutorial:second");
    EXPECT_EQ(entries[1].lesson, "tutorial:first");
    EXPECT_EQ(onDisk().resume, entries);
    EXPECT_EQ(lessonProgress(LessonKind::Tutorial, "first"), keptAt(first, 4, 2));
    EXPECT_EQ(lastLessonOf(LessonKind::Tutorial), "first");
}

TEST_F(LessonKeeping, TheLastLessonOfAKindIsFoundFromTheEnd) {
    std::string const fingerprint = "0000000000000001";
    // Set directly in memory, so the order is exactly as listed and nothing is written.
    classicSettings().resume = {{"tutorial:a", 1, 0, fingerprint},
                                {"training:b", 1, 0, fingerprint},
                                {"tutorial:c", 1, 0, fingerprint}};
    EXPECT_EQ(lastLessonOf(LessonKind::Tutorial), "c");
    EXPECT_EQ(lastLessonOf(LessonKind::Training), "b");
    // "trainingx:c" stands last but is of neither kind: the kind has to match up to the colon, not
    // merely as a prefix.
    classicSettings().resume = {{"training:b", 1, 0, fingerprint}, {"trainingx:c", 1, 0, fingerprint}};
    EXPECT_EQ(lastLessonOf(LessonKind::Tutorial), std::nullopt);
    EXPECT_EQ(lastLessonOf(LessonKind::Training), "b");
    classicSettings().resume.clear();
    EXPECT_EQ(lastLessonOf(LessonKind::Training), std::nullopt);
}

TEST_F(LessonKeeping, OnlySixteenHexadecimalDigitsReadAsAFingerprint) {
    struct Case {
        char const* text;
        std::optional<std::uint64_t> read;
    };
    Case const cases[] = {
        {"00000000000000ff", 255},
        {"00000000000000FF", 255},
        {"ffffffffffffffff", UINT64_MAX},
        // Not read as 0 but dropped: either way the place cannot resume.
        {"0x1f", std::nullopt},
        {"12g", std::nullopt},
        {"fffffffffffffffff", std::nullopt},
        {"000000000000000g", std::nullopt},
        {"", std::nullopt},
    };
    for (Case const& c : cases) {
        // The steps are the record's own zero-based numbers and come back unchanged; only the
        // fingerprint is converted from text.
        classicSettings().resume = {{"tutorial:a", 3, 2, c.text}};
        std::optional<KeptLesson> const kept = lessonProgress(LessonKind::Tutorial, "a");
        // Tests whether a value is expected at all, not whether that value is other than zero.
        if (c.read) {
            ASSERT_TRUE(kept.has_value()) << c.text;
            EXPECT_EQ(*kept, (KeptLesson{3, 2, *c.read})) << c.text;
        } else {
            EXPECT_FALSE(kept.has_value()) << c.text;
        }
    }
    EXPECT_FALSE(lessonProgress(LessonKind::Training, "a").has_value()) << "the kind is part of the key";
}

// An empty result means that the place can resume; otherwise the result is the reason to show. The
// first check has a matching lesson and no save, so it must name the save.
TEST_F(LessonKeeping, APlaceResumesOnlyInTheSameLessonWithItsSavedGame) {
    learn::Lesson const lesson = tutorial("first", 4);
    std::string const changed = "The lesson has changed since you left it";
    std::string const missing = "Its saved game is missing";
    EXPECT_EQ(checkLessonResume(lesson, keptAt(lesson, 3, 3)), missing);
    test::writeFile(lessonSavePath(LessonKind::Tutorial, "first"), "saved");
    EXPECT_EQ(checkLessonResume(lesson, keptAt(lesson, 3, 3)), std::nullopt);

    // Fewer steps than the place resumes at, though nothing else changed.
    learn::Lesson shortened = tutorial("first", 3);
    // The fingerprint comes from the shortened lesson itself and therefore matches, leaving the
    // step count as the only ground for refusal. Three steps have the indexes 0 to 2, so resuming
    // at 3 is out of range.
    EXPECT_EQ(checkLessonResume(shortened, keptAt(shortened, 3, 3)), changed);
    shortened.steps.pop_back();
    EXPECT_EQ(checkLessonResume(shortened, keptAt(shortened, 3, 3)), changed);
    // With two steps left, index 1 still exists. The step at which the player left, 3, is beyond
    // the end but does not count.
    EXPECT_EQ(checkLessonResume(shortened, keptAt(shortened, 3, 1)), std::nullopt);

    KeptLesson other = keptAt(lesson, 3, 2);
    // Flipping one bit is certain to give a different fingerprint.
    other.fingerprint ^= 1;
    EXPECT_EQ(checkLessonResume(lesson, other), changed);

    // A folder where the save should be is no save.
    fs::remove(lessonSavePath(LessonKind::Tutorial, "first"));
    fs::create_directories(lessonSavePath(LessonKind::Tutorial, "first"));
    EXPECT_EQ(checkLessonResume(lesson, keptAt(lesson, 3, 2)), missing);
}

TEST_F(LessonKeeping, ForgettingRemovesTheEntryAndTheSaveAndWritesOnlyForAnEntry) {
    learn::Lesson const lesson = tutorial("first", 4);
    forgetLessonProgress(LessonKind::Tutorial, "first");
    EXPECT_FALSE(fs::exists(file())) << "nothing kept, nothing written";

    ASSERT_TRUE(keepLessonProgress(lesson, keptAt(lesson, 2, 1)));
    fs::path const save = lessonSavePath(LessonKind::Tutorial, "first");
    test::writeFile(save, "saved");
    // Placed after keepLessonProgress, which writes the file itself and would replace the marker.
    mark();
    // The same id under the other kind has no entry, so the tutorial's entry, its save and the
    // file must all stay untouched.
    forgetLessonProgress(LessonKind::Training, "first");
    EXPECT_FALSE(writtenSinceMark());
    EXPECT_TRUE(fs::exists(save));

    forgetLessonProgress(LessonKind::Tutorial, "first");
    EXPECT_TRUE(writtenSinceMark());
    EXPECT_TRUE(onDisk().resume.empty());
    EXPECT_FALSE(fs::exists(save));
    EXPECT_FALSE(lessonProgress(LessonKind::Tutorial, "first").has_value());
}

TEST_F(LessonKeeping, ALessonIsMarkedDoneOnceAndWrittenOnce) {
    EXPECT_FALSE(isLessonDone(LessonKind::Tutorial, "first"));
    EXPECT_TRUE(markLessonDone(LessonKind::Tutorial, "first"));
    EXPECT_TRUE(isLessonDone(LessonKind::Tutorial, "first"));
    EXPECT_FALSE(isLessonDone(LessonKind::Training, "first"));
    EXPECT_EQ(onDisk().lessons_done, std::vector<std::string>{"tutorial:first"});

    mark();
    // True means that the lesson stands recorded, not that this call wrote something.
    EXPECT_TRUE(markLessonDone(LessonKind::Tutorial, "first"));
    EXPECT_FALSE(writtenSinceMark());
    EXPECT_TRUE(markLessonDone(LessonKind::Training, "first"));
    EXPECT_EQ(onDisk().lessons_done, (std::vector<std::string>{"tutorial:first", "training:first"}));
}

TEST_F(LessonKeeping, LearningStartsOnceAndIsWrittenOnce) {
    EXPECT_FALSE(hasStartedLearning());
    markLessonStarted();
    EXPECT_TRUE(hasStartedLearning());
    EXPECT_TRUE(onDisk().started);
    mark();
    markLessonStarted();
    EXPECT_FALSE(writtenSinceMark());
}

// A failed write is reported by the return value but not undone in memory, and the next write that
// succeeds carries the earlier changes along, because the whole record is written each time.
TEST_F(LessonKeeping, AFailedWriteKeepsTheChangeForTheNextWrite) {
    learn::Lesson const lesson = tutorial("first", 4);
    // A plain file in the place of a parent folder makes it impossible to create the settings path
    // below it.
    test::writeFile(folder.path() / "blocked", "a file, not a folder");
    {
        // Holds only for this block; afterwards file() points to the fixture's own user folder
        // again.
        test::ScopedVariable const blocked("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "blocked" / "user"));
        EXPECT_FALSE(markLessonDone(LessonKind::Tutorial, "first"));
        EXPECT_FALSE(keepLessonProgress(lesson, keptAt(lesson, 2, 1)));
    }
    EXPECT_TRUE(isLessonDone(LessonKind::Tutorial, "first"));
    EXPECT_EQ(lessonProgress(LessonKind::Tutorial, "first"), keptAt(lesson, 2, 1));
    EXPECT_FALSE(fs::exists(file()));

    // Marks a different lesson, so the entries for "first" can reach the file only from memory.
    EXPECT_TRUE(markLessonDone(LessonKind::Training, "second"));
    ClassicSettings const written = onDisk();
    EXPECT_EQ(written.lessons_done, (std::vector<std::string>{"tutorial:first", "training:second"}));
    ASSERT_EQ(written.resume.size(), 1u);
    EXPECT_EQ(written.resume[0].lesson, "tutorial:first");
}

}  // namespace
}  // namespace vastrel::client::classic
