/*
 * Settles what the window starts with and how two of its texts read, from the arguments alone and
 * without drawing or changing anything. The window's first frame calls defaultQueueBuilder when no
 * builder was named and then passes the result to openingTab, so a builder with neither id set
 * must also be handled there.
 */
#include "client/classic/windows/colony/set_queue_opening.h"

#include "core/format.h"
#include "game/model/colony.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {

QueueRef defaultQueueBuilder(game::GameState const& state, game::EmpireId empire) {
    game::Colony const* best = nullptr;
    std::int64_t bestPopulation = 0;
    for (std::optional<game::Colony> const& slot : state.colonies) {
        if (!slot || slot->owner != empire) continue;
        std::int64_t const population = slot->totalPopulation();
        // Homeworld status outweighs population: a homeworld of 100 replaces a colony of 900, and
        // a later colony of 2000 does not replace that homeworld. Population decides only between
        // two of the same status, and the strict comparison keeps the earlier one on a tie.
        bool const better = best == nullptr ||
                            (slot->homeworld != 0 && best->homeworld == 0) ||
                            ((slot->homeworld != 0) == (best->homeworld != 0) && population > bestPopulation);
        if (!better) continue;
        best = &*slot;
        bestPopulation = population;
    }
    if (best == nullptr) return QueueRef{game::ObjectId::none(), game::VehicleId::none()};
    return QueueRef{best->planet, game::VehicleId::none()};
}

ChoiceTab openingTab(game::Rules const& rules, game::GameState const& state, QueueRef const& builder,
                     std::uint8_t saved) {
    // Limits the stored byte before the cast, so a saved 7 becomes 3.
    auto tab = static_cast<ChoiceTab>(std::min<std::uint8_t>(saved, 3));
    bool const vehicle = !builder.vehicle.isNone();
    if (tab == ChoiceTab::Facilities && vehicle) return ChoiceTab::Ships;
    if (tab == ChoiceTab::Ships && !vehicle) {
        game::Colony const* const colony = state.findColony(builder.planet);
        if (colony == nullptr || !rules.colonyCanBuild(*colony)) return ChoiceTab::Facilities;
    }
    return tab;
}

std::string queueCountText(std::span<ScheduleRow const> schedule) {
    if (schedule.empty()) return "Empty";
    std::string text = core::format("{} item{}", schedule.size(), schedule.size() == 1 ? "" : "s");
    if (schedule.back().doneIn >= 0) text += core::format(", all done in {}", turnsText(schedule.back().doneIn));
    return text;
}

std::string refusalSentence(std::string_view refusal) {
    std::string text(refusal);
    if (text.empty() || (text.back() != '.' && text.back() != '!' && text.back() != '?')) text += '.';
    return text;
}

}  // namespace vastrel::client::classic
