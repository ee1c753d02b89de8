// The victory conditions, the peace of the quadrant they count, and the
// announcement of the last turn.

#include "game/score/victory.h"

#include "core/format.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/score/player_logs.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kMiscellaneous = static_cast<std::int32_t>(LogCategory::Miscellaneous);

struct Contender {
    EmpireId id;
    std::int64_t score = 0;
    bool neutral = false;
};

struct ConditionsMet {
    bool score = false;
    bool years = false;
    bool percentOfSecond = false;
    bool tech = false;
    bool peace = false;
};

Extended whole(std::int64_t value) { return Extended::fromInteger(value); }

bool percentOfSecondMet(std::vector<Contender> const& living, std::int32_t percent) {
    return std::any_of(living.begin(), living.end(), [&](Contender const& leader) {
        return std::all_of(living.begin(), living.end(), [&](Contender const& other) {
            return other.id == leader.id || scoreShareReached(leader.score, other.score, percent);
        });
    });
}

ConditionsMet evaluate(Rules const& rules, GameState const& state, std::vector<Contender> const& living,
                       std::int32_t turn) {
    VictoryConditions const& victory = state.options.victory;
    ConditionsMet met;
    met.score = victory.score && std::any_of(living.begin(), living.end(), [&](Contender const& contender) {
                    return contender.score >= victory.score_value;
                });
    met.years = victory.years && turn >= victory.years_turns;
    met.percentOfSecond = victory.percent_of_second && percentOfSecondMet(living, victory.percent_of_second_value);
    met.tech = victory.tech_percent && std::any_of(living.begin(), living.end(), [&](Contender const& contender) {
                   Empire const& empire = *state.findEmpire(contender.id);
                   return techShareReached(rules.totalTechLevels(empire), rules.maxTechLevels(state, empire),
                                           victory.tech_percent_value);
               });
    met.peace = victory.peace && state.peaceful_turns >= std::max(victory.peace_turns, 0);
    return met;
}

// With percent of second on, a score reached or the years passed end
// nothing by themselves: the leader must also stand that far ahead.
bool gameEnds(VictoryConditions const& victory, ConditionsMet const& met) noexcept {
    if (met.tech || met.peace) return true;
    return victory.percent_of_second ? met.percentOfSecond : met.score || met.years;
}

std::string reasonText(VictoryConditions const& victory, ConditionsMet const& met) {
    if (victory.percent_of_second && met.percentOfSecond) {
        return core::format("an empire has {}% of every other empire's score", victory.percent_of_second_value);
    }
    if (met.score) return core::format("an empire's score has reached {}", victory.score_value);
    if (met.years) return core::format("{} years have passed", yearsText(victory.years_turns));
    if (met.tech) return core::format("an empire has researched {}% of its technology", victory.tech_percent_value);
    return core::format("the quadrant has been at peace for {} years", yearsText(victory.peace_turns));
}

// The best score among the empires that are not neutral; the lower id
// keeps a tie.
EmpireId winnerOf(std::vector<Contender> const& living) {
    EmpireId winner;
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (Contender const& contender : living) {
        if (contender.neutral) continue;
        if (winner.isNone() || contender.score > best) {
            winner = contender.id;
            best = contender.score;
        }
    }
    return winner;
}

void announceLastTurn(TurnContext& context, std::string const& reason) {
    GameState& state = *context.state;
    std::string const text =
        core::format("This is the last turn: {}. The Scores window shows the final ranking.", reason);
    std::string const history = core::format("The game ended: {}", reason);
    // The fallen too: their players still read how the game ended.
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireId const id{static_cast<std::int32_t>(i)};
        if (LogEntry* const entry = context.postMessage(id, kMiscellaneous, "Game Over", text, std::nullopt, {})) {
            entry->go_to = kGoToNone;
        }
        state.addHistory(id, EmpireId::none(), history, std::nullopt);
    }
}

}  // namespace

bool scoreShareReached(std::int64_t x, std::int64_t y, std::int32_t percent) {
    Extended const share = whole(percent) / whole(100);
    return whole(x) >= whole(y) * share;
}

bool techShareReached(std::int32_t levels, std::int32_t maximum, std::int32_t percent) {
    std::int64_t const product = static_cast<std::int64_t>(maximum) * percent;
    return whole(levels) >= whole(product) / whole(100);
}

bool GameState::quadrantAtPeace() const noexcept {
    for (std::size_t i = 0; i < empires.size(); ++i) {
        if (!empires[i].isAlive()) continue;
        std::vector<Relation> const& relations = empires[i].relations;
        for (std::size_t j = i + 1; j < empires.size(); ++j) {
            if (!empires[j].isAlive()) continue;
            // Empires that never met are not at peace.
            if (j >= relations.size() || relations[j].contact == 0 ||
                relations[j].treaty < static_cast<std::uint8_t>(Treaty::NonAggression)) {
                return false;
            }
        }
    }
    return true;
}

void checkVictory(TurnContext& context, std::int32_t turn) {
    GameState& state = *context.state;
    VictoryConditions const& victory = state.options.victory;
    if (state.game_over != 0) return;
    if (victory.delay && turn < victory.delay_turns) return;

    state.peaceful_turns = state.quadrantAtPeace() ? clampTo32(saturatingAdd(state.peaceful_turns, 1)) : 0;
    if (state.last_turn != 0) return;

    std::vector<Contender> living;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        Empire const& empire = state.empires[i];
        EmpireId const id{static_cast<std::int32_t>(i)};
        if (empire.isAlive()) living.push_back({id, context.rules->empireScore(state, id), empire.isNeutral()});
    }
    if (living.empty()) return;

    ConditionsMet const met = evaluate(*context.rules, state, living, turn);
    if (!gameEnds(victory, met)) return;

    state.last_turn = 1;
    state.winner = winnerOf(living);
    announceLastTurn(context, reasonText(victory, met));
}

}  // namespace vastrel::game
