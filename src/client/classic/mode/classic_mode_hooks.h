#pragma once
// The classic mode's frame runs some of its steps through these hooks, so
// that the work each stands for can be put in later without touching the
// frame's order. Every default keeps a game playable; a saved game of other
// mods leaves the running game for the "Other Mods" screen. The mode puts
// in its own lessons. Main thread only.

#include "client/classic/front/front_screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "core/result.h"
#include "learn/lesson.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client {

struct ClassicModeHooks {
    // Asks the session's first "Attack Sector" question, when there is one.
    std::function<void(classic::UiContext&)> attackSector;
    // The status bars over the main window.
    std::function<void()> statusBars;
    // Starts (or resumes) the lesson of that kind and id: the error text,
    // or nothing once it runs (the mode's startLesson and resumeLesson).
    std::function<std::optional<std::string>(learn::LessonKind, std::string const&, bool resume)> lesson;
    // The front screen that changes the mods for the saved game a window
    // asked for, when it needs other mods than those of the rules in force;
    // none when it can be opened as it is.
    std::function<std::unique_ptr<classic::FrontScreen>(std::filesystem::path const&, game::Rules const*)>
        savedGameModsScreen;
};

// The hooks the classic mode starts with.
[[nodiscard]] ClassicModeHooks defaultModeHooks();

}  // namespace vastrel::client
