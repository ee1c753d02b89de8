#pragma once
// Everything the client knows of its lessons and its manual, loaded in one
// pass from a learning source with every problem found on the way, and
// read-only afterwards.

#include "learn/lesson.h"
#include "learn/manual_page.h"
#include "learn/problem.h"
#include "learn/source.h"

#include <string_view>
#include <vector>

namespace vastrel::learn {

struct Library {
    std::vector<ManualPage> manualPages;  // in load order, the source's name order
    std::vector<Lesson> tutorials;
    std::vector<Lesson> trainingGames;
    std::vector<Problem> problems;  // in the order found

    // Linear scans in load order, exact bytes; null for none. The pointers
    // stay valid while the library lives.
    [[nodiscard]] ManualPage const* findPage(std::string_view slug) const;
    [[nodiscard]] Lesson const* findLesson(LessonKind kind, std::string_view id) const;
    // The lesson right after the first of that id in its kind's list.
    [[nodiscard]] Lesson const* lessonAfter(LessonKind kind, std::string_view id) const;
    // The lesson its `suggest` names, or, without one, the next of its kind.
    [[nodiscard]] Lesson const* nextLesson(Lesson const& lesson) const;
    // The first page whose front matter names the window ("main" for the
    // main screen).
    [[nodiscard]] ManualPage const* pageForWindow(std::string_view window) const;
};

// Never fails as a whole: a bad file costs only itself.
[[nodiscard]] Library loadLibrary(Source const& source);

}  // namespace vastrel::learn
