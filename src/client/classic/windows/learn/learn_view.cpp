/*
 * Draws the pages of the Learn lists and the button column that acts on them. Each draw is handed
 * a host with the content, the scenarios and the callbacks, while the view keeps the page and the
 * ids chosen on it. The order in a frame matters: the page's list is drawn, the toggle buttons may
 * then switch the page, and the action buttons look the chosen id up again and call the host. An
 * id that is no longer found therefore only disables a button.
 */
#include "client/classic/windows/learn/learn_lists.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/windows/learn/learn_list_parts.h"
#include "client/classic/windows/learn/learning_content.h"
#include "learn/library.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {
namespace {

using Page = LearnView::Page;

// Belongs to the item drawn just before, so the call must follow that item directly; a disabled
// button shows its tooltip too. The text is passed as an argument with its length, because a
// string_view need not end in a zero and a '%' in it must not be read as a format.
void tooltip(std::string_view text) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%.*s", static_cast<int>(text.size()), text.data());
    }
}

learn::Lesson const* lessonOf(LearnHost const& host, learn::LessonKind kind, std::string const& id) {
    if (host.content == nullptr) return nullptr;
    return host.content->library.findLesson(kind, id);
}

}  // namespace

// Joins mod and name, so that scenarios of the same name in two mods stay apart: mod "a" and name
// "Duel" give "a:Duel". The view's chosen scenario is compared with this text, so both sides must
// build it here.
std::string scenarioKey(LearnHost::Scenario const& scenario) {
    std::string key = scenario.modId;
    key += ':';
    key += scenario.name;
    return key;
}

// The match is exact, including case: "Manual" or an empty name gives the tutorials.
LearnView::Page learnPageFromName(std::string_view name) noexcept {
    if (name == "manual") return Page::Manual;
    if (name == "training") return Page::Training;
    if (name == "scenarios") return Page::Scenarios;
    return Page::Tutorials;
}

bool LearnView::draw(Painter const& painter, Dialog& dialog, LearnHost const& host) {
    if (!dialog.visible) return dialog.keepOpen;
    bool const withScenarios = !host.scenarios.empty();
    // Done before anything is drawn, so that neither the list nor the toggle buttons are left on a
    // page that has no button.
    if (page == Page::Scenarios && !withScenarios) page = Page::Training;

    dialog.content();
    pushClassicFont(painter, painter.fonts != nullptr ? painter.fonts->body : nullptr, 13);
    switch (page) {
    case Page::Tutorials: drawLessons(painter, host, learn::LessonKind::Tutorial); break;
    case Page::Training: drawLessons(painter, host, learn::LessonKind::Training); break;
    case Page::Manual: drawManual(painter, host); break;
    case Page::Scenarios: drawScenarios(painter, host); break;
    }
    ImGui::PopFont();

    dialog.buttons();
    // The list above is already drawn, so a switch changes it in the next frame, while the actions
    // below follow the new page at once.
    if (dialog.toggleButton("Tutorials", page == Page::Tutorials)) page = Page::Tutorials;
    if (dialog.toggleButton("Training", page == Page::Training)) page = Page::Training;
    if (dialog.toggleButton("Manual", page == Page::Manual)) page = Page::Manual;
    if (withScenarios) {
        if (dialog.toggleButton("Scenarios", page == Page::Scenarios)) page = Page::Scenarios;
    } else {
        // Fills the place of the missing button, so the buttons below keep their positions.
        dialog.emptySlot();
    }
    pageActions(dialog, host);
    if (host.content != nullptr && !host.content->originalManual.empty()) {
        if (dialog.button("Original Manual")) host.content->openOriginalManual();
        tooltip("Opens the game's own HTML manual in the browser");
    }
    dialog.closeButton();
    return dialog.keepOpen;
}

void LearnView::pageActions(Dialog& dialog, LearnHost const& host) {
    if (page == Page::Tutorials || page == Page::Training) {
        bool const tutorials = page == Page::Tutorials;
        learn::LessonKind const kind = tutorials ? learn::LessonKind::Tutorial : learn::LessonKind::Training;
        std::string const& id = tutorials ? tutorial : training;
        learn::Lesson const* const lesson = lessonOf(host, kind, id);
        if (lesson != nullptr && tutorials && host.resumeLesson) {
            learn_lists::KeptPlace const place = learn_lists::keptPlaceOf(*lesson);
            if (place.resumable()) {
                // The kept value counts from 0 and the label from 1: a kept 2 reads "Resume (step
                // 3)". `kept` is read only after resumable() has agreed.
                std::string const label = "Resume (step " + std::to_string(place.kept->value + 1) + ")";
                if (dialog.button(label)) host.resumeLesson(kind, lesson->id);
                tooltip(host.inGame ? "Ends the current game and goes on with this lesson in its own game, where you "
                                      "left it"
                                    : "Goes on with this lesson in its game, where you left it");
            }
        }
        // The button comes first in the condition so that it is drawn, greyed out, even without a
        // lesson; the null test after it guards the use of `lesson->id`.
        if (dialog.button(tutorials ? "Start Lesson" : "Start Game", lesson != nullptr) && lesson != nullptr &&
            host.startLesson) {
            host.startLesson(kind, lesson->id);
        }
        tooltip(host.inGame ? "Ends the current game and starts this one"
                            : "Starts this lesson's game from the beginning");
        return;
    }
    if (page == Page::Manual) {
        bool const pages = host.content != nullptr && !host.content->library.manualPages.empty();
        if (dialog.button("Read", pages) && host.openManual) host.openManual(manual);
        return;
    }
    // The choice is held as a key and not as a position, so a list that changes between frames
    // cannot shift it to another scenario.
    auto const chosen = std::find_if(host.scenarios.begin(), host.scenarios.end(),
                                     [&](LearnHost::Scenario const& one) { return scenarioKey(one) == scenario; });
    // The test against end() must stay first, since `chosen->problem` may only be read from a
    // found entry. A scenario with a problem text cannot be started.
    bool const startable =
        chosen != host.scenarios.end() && chosen->problem.empty() && static_cast<bool>(host.startScenario);
    if (dialog.button("Start Game", startable) && startable) host.startScenario(*chosen);
    tooltip(host.startScenario ? "Starts the scenario's game" : "Scenarios start from the title screen's Scenario");
}

}  // namespace vastrel::client::classic
