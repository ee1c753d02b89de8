#pragma once
// Where the place of a tutorial left unfinished is kept: its entry in the
// classic preferences (the step, the step it resumes from and the lesson's
// fingerprint) and its saved game in the user folder; whether kept progress
// can still resume; the lessons finished and the "started" switch. Main
// thread only.

#include "learn/lesson.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

// The kept progress of one lesson; steps count from 0.
struct KeptLesson {
    std::uint32_t step = 0;   // where the player left
    std::uint32_t value = 0;  // what the lesson runner gave for that step: where it resumes
    std::uint64_t fingerprint = 0;

    friend bool operator==(KeptLesson const&, KeptLesson const&) = default;
};

// The entry kept under "{kind}:{id}", or none (also for one whose
// fingerprint is no 16 hexadecimal digits).
[[nodiscard]] std::optional<KeptLesson> lessonProgress(learn::LessonKind kind, std::string_view id);

// The id of the lesson of that kind whose place was kept last, or none.
[[nodiscard]] std::optional<std::string> lastLessonOf(learn::LessonKind kind);

// "lessons/{kind}-{id}.gam" in the user folder.
[[nodiscard]] std::filesystem::path lessonSavePath(learn::LessonKind kind, std::string_view id);

// Replaces the lesson's entry and saves the preferences; false when they
// could not be written.
bool keepLessonProgress(learn::Lesson const& lesson, KeptLesson const& kept);

// Removes the entry (saving the preferences when there was one) and the
// saved game.
void forgetLessonProgress(learn::LessonKind kind, std::string_view id);

// Moves the lesson's saved game, which could not be read, aside as an
// unreadable settings file is (NAME.bad, NAME.bad.1, ...) so that it can be
// looked at or sent in; the name it now has, or none (with a warning in the
// log) when it stays where it was.
[[nodiscard]] std::optional<std::filesystem::path> keepUnreadableLessonSave(learn::LessonKind kind,
                                                                            std::string_view id);

// Why kept progress cannot resume the lesson as it is now: "The lesson has
// changed since you left it" (also when the lesson no longer reaches the
// step it resumes from) or "Its saved game is missing"; none when it can.
[[nodiscard]] std::optional<std::string> checkLessonResume(learn::Lesson const& lesson, KeptLesson const& kept);

// Sets the "started" switch and saves, unless it is set already.
void markLessonStarted();
[[nodiscard]] bool hasStartedLearning();

[[nodiscard]] bool isLessonDone(learn::LessonKind kind, std::string_view id);
// Adds the lesson to those done and saves: whether the preferences could be
// written (the change stays in memory either way). True without writing
// when it is done already.
bool markLessonDone(learn::LessonKind kind, std::string_view id);

}  // namespace vastrel::client::classic
