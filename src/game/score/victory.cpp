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

// At the end of a turn checkVictory moves the peace counter, has victoryStanding measure the
// living empires against the conditions switched on, and asks VictoryStanding::ends whether one
// that is met finishes the game. The flags of the single empires are folded into one set by
// evaluate, which gameEnds judges and reasonText puts into words. On an ending, last_turn and the
// winner are written to the state and each empire is told. The counter has to move before the
// standing is taken, because the standing reads it.
constexpr std::int32_t kMiscellaneous = static_cast<std::int32_t>(LogCategory::Miscellaneous);

// The standing reduced to one flag for each condition, without saying which empire met it.
struct ConditionsMet {
    bool score = false;
    bool years = false;
    bool percentOfSecond = false;
    bool tech = false;
    bool peace = false;
};

Extended whole(std::int64_t value) { return Extended::fromInteger(value); }

ConditionsMet evaluate(VictoryStanding const& standing) {
    // One empire meeting a condition is enough, and neutral ones count here although winnerOf
    // passes over them.
    auto const any = [&](bool EmpireStanding::*met) {
        return std::any_of(standing.empires.begin(), standing.empires.end(),
                           [&](EmpireStanding const& each) { return each.*met; });
    };
    ConditionsMet met;
    met.score = any(&EmpireStanding::score_met);
    met.years = standing.years_met;
    met.percentOfSecond = any(&EmpireStanding::percent_of_second_met);
    met.tech = any(&EmpireStanding::tech_met);
    met.peace = standing.peace_met;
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
    // Peace is the fallback, not tested, so this is to be called only once some condition is known
    // to have ended the game.
    return core::format("the quadrant has been at peace for {} years", yearsText(victory.peace_turns));
}

// The best score among the empires that are not neutral; the lower id
// keeps a tie.
EmpireId winnerOf(std::vector<EmpireStanding> const& living) {
    EmpireId winner;
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (EmpireStanding const& contender : living) {
        if (contender.neutral) continue;
        // The isNone test takes the first contender whatever its score; after that only a strictly
        // higher one replaces it. Scores of 300, 500 and 500 give the second empire.
        if (winner.isNone() || contender.score > best) {
            winner = contender.empire;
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
        // A null entry only skips the go_to setting; the history line below is written regardless.
        if (LogEntry* const entry = context.postMessage(id, kMiscellaneous, "Game Over", text, std::nullopt, {})) {
            entry->go_to = kGoToNone;
        }
        state.addHistory(id, EmpireId::none(), history, std::nullopt);
    }
}

}  // namespace

// The percentage is divided before it is multiplied: for y = 200 and percent = 150 the share is
// 1.5, so x must be at least 300.
bool scoreShareReached(std::int64_t x, std::int64_t y, std::int32_t percent) {
    Extended const share = whole(percent) / whole(100);
    return whole(x) >= whole(y) * share;
}

bool techShareReached(std::int32_t levels, std::int32_t maximum, std::int32_t percent) {
    // Widened before multiplying, as the product of two 32-bit values may not fit in 32 bits. With
    // maximum 250 and percent 33 it is 8250, a bar of 82.5: 82 levels fall short and 83 pass.
    std::int64_t const product = static_cast<std::int64_t>(maximum) * percent;
    return whole(levels) >= whole(product) / whole(100);
}

EmpireStanding const* VictoryStanding::find(EmpireId id) const noexcept {
    auto const found = std::find_if(empires.begin(), empires.end(),
                                    [id](EmpireStanding const& each) { return each.empire == id; });
    return found == empires.end() ? nullptr : &*found;
}

bool VictoryStanding::ends(GameState const& state) const noexcept {
    // With no empire left alive nothing ends here, even when the years have passed.
    return delay_passed && !empires.empty() && gameEnds(state.options.victory, evaluate(*this));
}

VictoryStanding victoryStanding(Rules const& rules, GameState const& state, std::int32_t turn) {
    VictoryConditions const& victory = state.options.victory;
    VictoryStanding standing;
    for (Empire const& empire : state.empires) {
        if (!empire.isAlive()) continue;
        EmpireStanding each;
        each.empire = empire.id;
        each.score = rules.empireScore(state, empire.id);
        each.neutral = empire.isNeutral();
        each.levels = rules.totalTechLevels(empire);
        each.maximum = rules.maxTechLevels(state, empire);
        standing.empires.push_back(each);
    }
    // A second pass, since each empire is compared with all the others and the list must be
    // complete first.
    for (EmpireStanding& each : standing.empires) {
        bool aheadOfAll = true;
        for (EmpireStanding const& other : standing.empires) {
            if (other.empire == each.empire) continue;
            // The hasOther test lets the first rival's score in even when it is negative; compared
            // with the initial 0 alone it would be lost.
            if (!each.hasOther || other.score > each.bestOther) each.bestOther = other.score;
            each.hasOther = true;
            aheadOfAll = aheadOfAll && scoreShareReached(each.score, other.score, victory.percent_of_second_value);
        }
        if (each.hasOther && each.bestOther > 0) {
            // Saturating, so a huge score cannot overflow. A score of 250 against 120 gives 25000
            // / 120 = 208; percent_of_second_met rests on scoreShareReached, not on this rounded
            // figure.
            each.percentOfBestOther = saturatingMultiply(each.score, 100) / each.bestOther;
        } else {
            each.percentOfBestOther = each.score > 0 ? 999 : 0;
        }
        each.score_met = victory.score && each.score >= victory.score_value;
        each.percent_of_second_met = victory.percent_of_second && aheadOfAll;
        each.tech_met = victory.tech_percent && techShareReached(each.levels, each.maximum, victory.tech_percent_value);
    }
    standing.years_met = victory.years && turn >= victory.years_turns;
    standing.peace_met = victory.peace && state.peaceful_turns >= std::max(victory.peace_turns, 0);
    standing.delay_passed = !victory.delay || turn >= victory.delay_turns;
    return standing;
}

// Each living pair is looked at once, through the relations of the empire earlier in the list.
// With fewer than two alive there is no pair to fail, and the answer is true.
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
    // Returning before the counter moves means peaceful turns during the delay are not counted.
    // With delay_turns 50, peace_turns 10 and a counter at 0, unbroken peace first counts at turn
    // 50 and meets the condition at turn 59.
    if (victory.delay && turn < victory.delay_turns) return;

    state.peaceful_turns = state.quadrantAtPeace() ? clampTo32(saturatingAdd(state.peaceful_turns, 1)) : 0;
    // The counter has already moved, but a last turn once declared keeps its winner and is not
    // announced again.
    if (state.last_turn != 0) return;

    VictoryStanding const standing = victoryStanding(*context.rules, state, turn);
    if (!standing.ends(state)) return;

    state.last_turn = 1;
    state.winner = winnerOf(standing.empires);
    announceLastTurn(context, reasonText(victory, evaluate(standing)));
}

}  // namespace vastrel::game
