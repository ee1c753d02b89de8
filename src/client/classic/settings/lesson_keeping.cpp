/*
 * Handles a lesson's place in two parts that belong together: an entry in the record's resume list
 * and a saved game at lessonSavePath. The list runs from the oldest to the most recently kept
 * entry, because keeping a lesson again moves it to the end. Keeping progress stores only the
 * entry, while forgetting it removes both parts. lessonProgress does not judge whether the lesson
 * can still resume; checkLessonResume does, and has to be asked separately.
 */
#include "client/classic/settings/lesson_keeping.h"

#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_resume.h"
#include "client/settings/settings_store.h"
#include "client/settings/user_paths.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "learn/step_windows.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace vastrel::client::classic {
namespace {

std::string keyOf(learn::LessonKind kind, std::string_view id) {
    return lessonKey(learn::LessonRef{kind, std::string(id)});
}

std::optional<std::uint64_t> fingerprintOf(std::string_view text) {
    // Sixteen hexadecimal digits fill 64 bits exactly, so the number cannot overflow.
    // "00000000000000ff" gives 255, while "ff" is refused although it has the same value.
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    auto const [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops without an error at the first character that is no digit, so the end has to
    // be compared as well to refuse trailing text.
    if (failed != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<KeptLesson> lessonProgress(learn::LessonKind kind, std::string_view id) {
    std::string const key = keyOf(kind, id);
    for (LessonResume const& entry : classicSettings().resume) {
        if (entry.lesson != key) continue;
        std::optional<std::uint64_t> const fingerprint = fingerprintOf(entry.fingerprint);
        // An unusable fingerprint counts as no progress, since there would be nothing to compare
        // with the lesson. The entry itself stays in the record.
        if (!fingerprint) return std::nullopt;
        return KeptLesson{entry.left_at, entry.resume_at, *fingerprint};
    }
    return std::nullopt;
}

std::optional<std::string> lastLessonOf(learn::LessonKind kind) {
    // The colon belongs to the prefix so that a kind whose name merely begins with this one does
    // not match.
    std::string const prefix = core::format("{}:", learn::lessonKindName(kind));
    std::vector<LessonResume> const& entries = classicSettings().resume;
    // Walked from the back, where keepLessonProgress puts the newest entry.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->lesson.starts_with(prefix)) return it->lesson.substr(prefix.size());
    }
    return std::nullopt;
}

std::filesystem::path lessonSavePath(learn::LessonKind kind, std::string_view id) {
    // Only names the file; neither the folder nor the saved game is created here.
    return userFolder() / "lessons" / core::format("{}-{}.gam", learn::lessonKindName(kind), id);
}

bool keepLessonProgress(learn::Lesson const& lesson, KeptLesson const& kept) {
    LessonResume entry;
    entry.lesson = keyOf(lesson.kind, lesson.id);
    entry.left_at = kept.step;
    entry.resume_at = kept.value;
    entry.fingerprint = core::format("{:016x}", kept.fingerprint);
    std::vector<LessonResume>& entries = classicSettings().resume;
    // Erasing before appending keeps one entry per lesson and makes this one the newest. The
    // comparison uses entry.lesson, so the entry may be moved from only afterwards.
    std::erase_if(entries, [&](LessonResume const& old) { return old.lesson == entry.lesson; });
    entries.push_back(std::move(entry));
    return saveClassicSettings();
}

void forgetLessonProgress(learn::LessonKind kind, std::string_view id) {
    std::string const key = keyOf(kind, id);
    // The preferences are written only when an entry was really removed.
    if (std::erase_if(classicSettings().resume, [&](LessonResume const& old) { return old.lesson == key; }) > 0) {
        (void)saveClassicSettings();
    }
    std::error_code ignored;
    // Runs even without an entry, so a saved game left on its own goes too. A missing file is no
    // error for remove, and other failures are ignored.
    std::filesystem::remove(lessonSavePath(kind, id), ignored);
}

std::optional<std::filesystem::path> keepUnreadableLessonSave(learn::LessonKind kind, std::string_view id) {
    std::filesystem::path const path = lessonSavePath(kind, id);
    std::filesystem::path const aside = asideName(path);
    std::error_code error;
    // After the rename nothing is left at the lesson's own path, so checkLessonResume reports the
    // saved game as missing.
    std::filesystem::rename(path, aside, error);
    if (error) {
        core::logWarn("Could not keep the unreadable {} as {} ({})", core::pathToUtf8(path), core::pathToUtf8(aside),
                      error.message());
        return std::nullopt;
    }
    core::logInfo("Kept the unreadable {} as {}", core::pathToUtf8(path), core::pathToUtf8(aside));
    return aside;
}

std::optional<std::string> checkLessonResume(learn::Lesson const& lesson, KeptLesson const& kept) {
    // The second test guards the index: with 5 steps a value of 4 passes and 5 does not, and a
    // lesson without steps never resumes.
    if (kept.fingerprint != learn::lessonFingerprint(lesson) || kept.value >= lesson.steps.size()) {
        return std::string("The lesson has changed since you left it");
    }
    std::error_code failed;
    // With the error code passed, a failed query does not throw but gives false, and so counts as
    // a missing game, as a folder of that name does.
    if (!std::filesystem::is_regular_file(lessonSavePath(lesson.kind, lesson.id), failed)) {
        return std::string("Its saved game is missing");
    }
    return std::nullopt;
}

void markLessonStarted() {
    ClassicSettings& settings = classicSettings();
    if (settings.started) return;
    settings.started = true;
    (void)saveClassicSettings();
}

bool hasStartedLearning() { return classicSettings().started; }

bool isLessonDone(learn::LessonKind kind, std::string_view id) {
    std::vector<std::string> const& done = classicSettings().lessons_done;
    return std::find(done.begin(), done.end(), keyOf(kind, id)) != done.end();
}

bool markLessonDone(learn::LessonKind kind, std::string_view id) {
    // This check keeps a lesson from being listed twice.
    if (isLessonDone(kind, id)) return true;
    classicSettings().lessons_done.push_back(keyOf(kind, id));
    return saveClassicSettings();
}

}  // namespace vastrel::client::classic
