// Any text read as a tutorial and as a training game gives a lesson or
// problems, never both, never a crash; a lesson's setup applies to a default
// game setup.
#include "learn/lesson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    for (learn::LessonKind const kind : {learn::LessonKind::Tutorial, learn::LessonKind::Training}) {
        std::vector<learn::Problem> problems;
        std::optional<learn::Lesson> const lesson = learn::readLesson(text, "lesson.toml", kind, problems);
        if (lesson.has_value() == !problems.empty()) std::abort();
        for (learn::Problem const& problem : problems) {
            if (problem.line < 0) std::abort();
        }
        if (!lesson) continue;
        game::GameSetup setup;
        setup.empires.resize(3);
        setup.empires[1].kind = game::kEmpireComputer;
        game::NewGameExtras extras;
        lesson->setup.applyTo(setup, extras);
        if (setup.options.simultaneous == lesson->setup.turnBased) std::abort();
    }
    return 0;
}
