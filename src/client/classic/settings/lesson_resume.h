#pragma once
// The lesson runner's entries in the classic preferences, made only of what
// the learning library computes: the key a lesson is kept under, its
// fingerprint, and the step it resumes from.

#include "client/classic/settings/classic_settings.h"

#include "learn/lesson.h"

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

// "{kind}:{id}" (learn::lessonKindName), the text learn::parseLessonRef
// reads back: the key of a lesson done and of its resume entry.
[[nodiscard]] std::string lessonKey(learn::LessonRef const& lesson);

// learn::lessonFingerprint in 16 lowercase hexadecimal digits.
[[nodiscard]] std::string lessonFingerprintText(learn::Lesson const& lesson);

// The entry of a lesson left at step `leftAt` (from 0): resumed from
// learn::resumeStep, and fingerprinted so that a changed lesson shows.
[[nodiscard]] LessonResume lessonResume(learn::Lesson const& lesson, std::uint32_t leftAt);

}  // namespace vastrel::client::classic
