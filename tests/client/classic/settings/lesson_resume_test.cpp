// The lesson runner's entries in the classic preferences come from the
// learning library alone and read back as that library reads them.
#include "client/classic/settings/lesson_resume.h"

#include "learn/step_windows.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic {
namespace {

learn::Step step(std::vector<std::string> highlight, std::vector<std::string> allow = {}) {
    learn::Step made;
    made.highlight = std::move(highlight);
    made.allow = std::move(allow);
    return made;
}

// Step 1 opens the Empires window that step 2 works in, so a tutorial left
// at step 2 resumes at step 1.
learn::Lesson empiresTutorial() {
    learn::Lesson lesson;
    lesson.kind = learn::LessonKind::Tutorial;
    lesson.id = "first-steps";
    lesson.steps = {step({"panel:system"}), step({}, {"command:empires"}), step({"empires:list"})};
    return lesson;
}

TEST(ClassicLessonResume, KeysReadBackAsTheLessonTheyName) {
    for (learn::LessonRef const& ref : {learn::LessonRef{learn::LessonKind::Tutorial, "first-steps"},
                                        learn::LessonRef{learn::LessonKind::Training, "a:b"}}) {
        std::string const key = lessonKey(ref);
        EXPECT_EQ(learn::parseLessonRef(key), ref) << key;
    }
    EXPECT_EQ(lessonKey({learn::LessonKind::Training, "skirmish"}), "training:skirmish");
}

TEST(ClassicLessonResume, AnEntryHoldsTheKeyTheFingerprintAndTheStepToResumeFrom) {
    learn::Lesson const lesson = empiresTutorial();
    LessonResume const resume = lessonResume(lesson, 2);
    EXPECT_EQ(resume.lesson, "tutorial:first-steps");
    EXPECT_EQ(resume.left_at, 2u);
    EXPECT_EQ(resume.resume_at, learn::resumeStep(lesson, 2));
    EXPECT_EQ(resume.resume_at, 1u);
    ASSERT_EQ(resume.fingerprint.size(), 16u);
    EXPECT_EQ(resume.fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos) << resume.fingerprint;
    EXPECT_EQ(std::stoull(resume.fingerprint, nullptr, 16), learn::lessonFingerprint(lesson));

    // A lesson whose steps changed shows by its fingerprint.
    learn::Lesson changed = lesson;
    changed.steps[2].highlight = {"empires:tabs"};
    EXPECT_NE(lessonFingerprintText(changed), resume.fingerprint);

    // In the file the steps count from 1, and the entry comes back whole.
    ClassicSettings settings;
    settings.resume = {resume};
    std::string const text = classicSettingsText(settings);
    EXPECT_NE(text.find("left_at = 3"), std::string::npos) << text;
    EXPECT_NE(text.find("resume_at = 2"), std::string::npos) << text;
    std::string error;
    EXPECT_EQ(parseClassicSettings(text, error).resume, settings.resume);
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace vastrel::client::classic
