#pragma once
// The Learn lists: four pages (tutorials, training games, the manual's
// chapters, scenarios), each a list with details beside it, and a classic
// button column that switches pages and starts what is selected. The lists
// start nothing themselves: they call the host that the window or front
// screen fills in each frame, so the same lists serve in a game and before
// one. The view is what the owner keeps between frames. Main thread only.

#include "client/classic/kit/painter.h"
#include "learn/lesson.h"
#include "learn/links.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class Dialog;
struct LearningContent;

// What the lists act through; rebuilt by its owner every frame. Every
// owner supplies startLesson and openManual; the rest may be left empty.
struct LearnHost {
    struct Scenario {
        std::int32_t kind = 0;  // 0: a mod sets it up; 1: a classic scenario
        std::string modId;      // empty for a classic scenario
        std::string name;
        std::string title;
        std::string summary;
        std::string source;  // the mod's name, or where the scenario comes from
        std::vector<std::string> objectives;
        std::vector<std::string> empires;
        std::string problem;  // why it cannot start; empty when it can
    };

    LearningContent const* content = nullptr;
    bool inGame = false;
    bool lessonLocked = false;  // the running lesson's step locks the game
    std::function<void(learn::LessonKind, std::string const&)> startLesson;
    std::function<void(learn::LessonKind, std::string const&)> resumeLesson;
    // "slug" or "slug#anchor".
    std::function<void(std::string const&)> openManual;
    std::function<void(learn::Link const&)> openLink;
    std::vector<Scenario> scenarios;  // empty in a game
    std::function<void(Scenario const&)> startScenario;
};

// "{modId}:{name}".
[[nodiscard]] std::string scenarioKey(LearnHost::Scenario const& scenario);

struct LearnView {
    enum class Page : std::uint8_t { Tutorials = 0, Training = 1, Manual = 2, Scenarios = 3 };

    Page page = Page::Tutorials;
    // One selection per page, empty at first; a selection that names
    // nothing any more is repaired when its page is drawn.
    std::string tutorial;  // lesson id
    std::string training;  // lesson id
    std::string manual;    // "slug" or "slug#anchor"
    std::string scenario;  // scenarioKey

    // One frame into the open dialog: the page into its content, then its
    // button column. False once its Close button was pressed; a dialog not
    // shown this frame draws nothing and gives its open state.
    bool draw(Painter const& painter, Dialog& dialog, LearnHost const& host);

    // The pages, into the current content region.
    void drawLessons(Painter const& painter, LearnHost const& host, learn::LessonKind kind);
    void drawManual(Painter const& painter, LearnHost const& host);
    void drawScenarios(Painter const& painter, LearnHost const& host);

private:
    void pageActions(Dialog& dialog, LearnHost const& host);
};

// The page a window argument names: "manual", "training", "scenarios",
// exactly; anything else is the tutorials page.
[[nodiscard]] LearnView::Page learnPageFromName(std::string_view name) noexcept;

}  // namespace vastrel::client::classic
