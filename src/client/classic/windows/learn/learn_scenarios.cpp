// The Scenarios page: the scenarios the host offers, the selected one's
// text, its empires and objectives, and why it cannot start.
#include "client/classic/windows/learn/learn_lists.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/windows/learn/learn_list_parts.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {
namespace {

using namespace learn_lists;
using Scenario = LearnHost::Scenario;

// Picks the heading from the kinds on offer: all 0 gives the mods' text, all 1 the original
// game's, and a mix such as 0 and 1 the text that names both. all_of is true for an empty list,
// but drawScenarios returns before calling this with one.
void introduction(Painter const& painter, std::vector<Scenario> const& scenarios) {
    bool const allMods = std::all_of(scenarios.begin(), scenarios.end(), [](Scenario const& one) { return one.kind == 0; });
    bool const allClassic =
        std::all_of(scenarios.begin(), scenarios.end(), [](Scenario const& one) { return one.kind == 1; });
    if (allMods) {
        painter.heading("Scenarios of the mods");
        wrappedText("Games the mods in use set up, each with its own objectives.", kGreyTextColor);
    } else {
        painter.heading("Scenarios");
        wrappedText(allClassic ? "The original game's scenarios, its tutorial among them: prepared games with pages "
                                 "of text that come up as you play."
                               : "The original game's scenarios, its tutorial among them, and games the mods in use "
                                 "set up.",
                    kGreyTextColor);
    }
    ImGui::Spacing();
}

// The problem stands above the empires and objectives, and those two headings appear only when
// they have lines to show.
void scenarioDetails(Painter const& painter, Scenario const& scenario) {
    painter.heading(scenario.title);
    if (scenario.kind == 0) {
        plainText("From the mod " + scenario.source, kLabelColor);
    } else {
        plainText(scenario.source, kLabelColor);
    }
    ImGui::Spacing();
    wrappedText(scenario.summary, kWhite);
    if (!scenario.problem.empty()) {
        ImGui::Spacing();
        wrappedText(scenario.problem, kProblem);
        // Recorded in addition to the tag wrappedText makes, under a fixed prefix. It uses the
        // last item's rectangle, so it must directly follow the text.
        script::recordItem("scenario-problem:" + scenario.problem, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    if (!scenario.empires.empty()) {
        ImGui::Spacing();
        plainText("Empires", kLabelColor);
        for (std::string const& empire : scenario.empires) bulletLine(empire);
    }
    if (!scenario.objectives.empty()) {
        ImGui::Spacing();
        plainText("Objectives", kLabelColor);
        for (std::string const& objective : scenario.objectives) bulletLine(objective);
    }
}

}  // namespace

// Shows nothing at all for an empty list. Otherwise it repairs the selection, draws the list,
// which may change the selection, and then the details.
void LearnView::drawScenarios(Painter const& painter, LearnHost const& host) {
    std::vector<Scenario> const& scenarios = host.scenarios;
    if (scenarios.empty()) return;
    // Searches by the current value of the selection each time it is called, so it serves both the
    // check here and the lookup after the list. It returns end() when no key matches.
    auto const named = [&] {
        return std::find_if(scenarios.begin(), scenarios.end(),
                            [&](Scenario const& one) { return scenarioKey(one) == scenario; });
    };
    // front() is valid because the empty list has already returned. This covers the first draw,
    // when the selection is empty, and a scenario that the host no longer offers.
    if (named() == scenarios.end()) scenario = scenarioKey(scenarios.front());

    introduction(painter, scenarios);
    float const s = painter.uiScale();
    if (ImGui::BeginChild("##scenarios", ImVec2(250 * s, 0), ImGuiChildFlags_Borders)) {
        for (Scenario const& one : scenarios) {
            std::string const key = scenarioKey(one);
            // The key joins mod id and name, so rows with equal titles from different mods still
            // get their own ImGui IDs.
            ImGui::PushID(key.data(), key.data() + key.size());
            // Scripts find a classic scenario by its name and a mod's by its title. No badge is
            // passed, so the title may use the row's full width apart from its margins.
            ListRow const row = listRow(painter, key == scenario, "scenario:" + (one.kind == 1 ? one.name : one.title), one.title, one.source);
            if (row.clicked) {
                scenario = key;
                // A scenario with a problem can still be selected, which is how its reason gets
                // shown, but double-clicking it does not start it.
                if (row.doubleClicked && one.problem.empty() && host.startScenario) host.startScenario(one);
            }
            ImGui::PopID();
        }
    }
    ImGui::EndChild();

    ImGui::SameLine();
    if (ImGui::BeginChild("##scenario", ImVec2(0, 0), ImGuiChildFlags_Borders)) {
        // Looked up again because a click in the list may have changed the selection since the
        // first search.
        auto const chosen = named();
        if (chosen != scenarios.end()) scenarioDetails(painter, *chosen);
    }
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
