/*
 * Builds the texts and the resume entry by which a lesson is recognised later, computing them from
 * the lesson alone and saving nothing.
 */
#include "client/classic/settings/lesson_resume.h"

#include "core/format.h"
#include "learn/step_windows.h"

namespace vastrel::client::classic {

std::string lessonKey(learn::LessonRef const& lesson) {
    return core::format("{}:{}", learn::lessonKindName(lesson.kind), lesson.id);
}

std::string lessonFingerprintText(learn::Lesson const& lesson) {
    // Padded with zeros, 255 becoming 00000000000000ff, because lessonProgress accepts only a text
    // of exactly 16 digits.
    return core::format("{:016x}", learn::lessonFingerprint(lesson));
}

LessonResume lessonResume(learn::Lesson const& lesson, std::uint32_t leftAt) {
    LessonResume resume;
    resume.lesson = lessonKey(learn::LessonRef{lesson.kind, lesson.id});
    resume.left_at = leftAt;
    resume.resume_at = static_cast<std::uint32_t>(learn::resumeStep(lesson, leftAt));
    resume.fingerprint = lessonFingerprintText(lesson);
    return resume;
}

}  // namespace vastrel::client::classic
