#pragma once
// What the Learn front screen offers on its Scenarios page and how it
// starts one: the classic scenarios of the installation or of the last
// classic mod with a Scenarios folder, then those the enabled rules mods
// declare. Names, summaries and problems come from files on disk and are
// only ever drawn as text. Main thread only.

#include "client/classic/front/front_screen.h"
#include "client/classic/windows/learn/learn_lists.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Reads every classic scenario's two files and every mod scenario's file.
[[nodiscard]] std::vector<LearnHost::Scenario> learnFrontScenarios(game::Rules const& rules);
// How many times the list was built, for tests that it is not every frame.
[[nodiscard]] std::size_t learnFrontScenarioBuilds() noexcept;

// Hands the scenario's new session to the menu's start-game callback; the
// message when it cannot start.
[[nodiscard]] std::optional<std::string> startLearnScenario(MenuContext& menu, LearnHost::Scenario const& scenario);

}  // namespace vastrel::client::classic
