/*
 * Looks up score table figures as one viewing empire holds them and turns the scores into ranks.
 * knownFiguresOfAll calls knownFigures once per empire, and knownRanks pairs its result with
 * state.empires by index, so figures and state have to belong together.
 */
#include "client/classic/windows/empire/known_figures.h"

#include "client/classic/windows/empire/comparison_series.h"
#include "client/classic/windows/empire/score_texts.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstddef>

namespace vastrel::client::classic {

std::optional<game::EmpireStats> knownFigures(game::Rules const& rules, game::GameState const& state,
                                              game::EmpireId viewer, game::EmpireId empire) {
    if (state.findEmpire(viewer) == nullptr || state.findEmpire(empire) == nullptr) return std::nullopt;
    if (empire == viewer) return rules.empireStatistics(state, empire);
    // The last record is returned as the newest, so this counts on knownStatistics listing them
    // oldest first.
    std::vector<game::EmpireStats> const records = knownStatistics(state, viewer, empire);
    if (records.empty()) return std::nullopt;
    return records.back();
}

std::vector<std::optional<game::EmpireStats>> knownFiguresOfAll(game::Rules const& rules,
                                                                game::GameState const& state,
                                                                game::EmpireId viewer) {
    std::vector<std::optional<game::EmpireStats>> figures;
    figures.reserve(state.empires.size());
    for (game::Empire const& empire : state.empires) figures.push_back(knownFigures(rules, state, viewer, empire.id));
    return figures;
}

std::vector<std::optional<std::int32_t>> knownRanks(game::GameState const& state,
                                                    std::vector<std::optional<game::EmpireStats>> const& figures) {
    std::vector<std::optional<std::int32_t>> ranks(figures.size());
    std::vector<std::int64_t> scores;
    std::vector<std::size_t> ranked;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i]) {
            scores.push_back(figures[i]->score);
            ranked.push_back(i);
        } else if (i < state.empires.size() && state.empires[i].isAlive()) {
            // Places are written only after the loop, so ranks still holds nothing but empty
            // entries here.
            return ranks;
        }
    }
    std::vector<std::int32_t> const places = denseRanks(scores);
    // places runs parallel to scores, not to empires. With figures for empires 0 and 2 and none
    // for a destroyed empire 1, ranked is {0, 2}: places[1] goes to ranks[2], and ranks[1] stays
    // empty.
    for (std::size_t k = 0; k < ranked.size(); ++k) ranks[ranked[k]] = places[k];
    return ranks;
}

}  // namespace vastrel::client::classic
