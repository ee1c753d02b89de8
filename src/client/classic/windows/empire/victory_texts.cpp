/*
 * Turns the game state and a ready-made victory standing into the yes-or-no answers and texts that
 * the window draws. The standing supplies whether a condition is met and the figures behind the
 * percentages, while the options supply the switches and target values. Nothing is stored between
 * calls, so the caller must pass a standing that belongs to the same state. What the viewer may
 * know is tested in two places: once for having a column at all, and again, more strictly, for
 * each tooltip.
 */
#include "client/classic/windows/empire/victory_texts.h"

#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_options.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/score/player_logs.h"
#include "game/score/victory.h"

#include <cstddef>

namespace vastrel::client::classic {

// The order of the tests matters: the viewer is accepted before the test for being alive, so a
// defeated player keeps its own column, while other dead empires are dropped even after the game
// is over.
bool victoryColumnVisible(game::GameState const& state, game::EmpireId viewer, game::EmpireId empire) noexcept {
    game::Empire const* const subject = state.findEmpire(empire);
    if (subject == nullptr) return false;
    if (empire == viewer) return true;
    if (!subject->isAlive()) return false;
    if (state.game_over != 0 || state.options.score_display > 0) return true;
    game::Empire const* const self = state.findEmpire(viewer);
    if (self == nullptr) return false;
    auto const index = static_cast<std::size_t>(empire.value);
    if (index >= self->relations.size()) return false;
    game::Relation const& relation = self->relations[index];
    // Compares by number, so it relies on NonAggression and the treaties that count as better
    // having the higher values in game::Treaty. Contact is required as well, whatever treaty is
    // stored.
    return relation.contact != 0 && relation.treaty >= static_cast<std::uint8_t>(game::Treaty::NonAggression);
}

bool conditionEnabled(game::VictoryConditions const& victory, VictoryCondition condition) noexcept {
    switch (condition) {
        case VictoryCondition::Score: return victory.score;
        case VictoryCondition::Years: return victory.years;
        case VictoryCondition::PercentOfSecond: return victory.percent_of_second;
        case VictoryCondition::Technology: return victory.tech_percent;
        case VictoryCondition::Peace: return victory.peace;
        case VictoryCondition::NoVictoryBefore: return victory.delay;
    }
    return false;
}

// The switch is tested first, so a condition that is off is not marked even if the standing
// reports it as met. The conditions of the whole game do not look at `own`, and so hold even for
// an empire without an entry in the standing.
bool meetsVictoryCondition(game::GameState const& state, game::VictoryStanding const& standing,
                           VictoryCondition condition, game::EmpireId empire) noexcept {
    if (!conditionEnabled(state.options.victory, condition) || state.findEmpire(empire) == nullptr) return false;
    game::EmpireStanding const* const own = standing.find(empire);
    switch (condition) {
        case VictoryCondition::Score: return own != nullptr && own->score_met;
        case VictoryCondition::Years: return standing.years_met;
        case VictoryCondition::PercentOfSecond: return own != nullptr && own->percent_of_second_met;
        case VictoryCondition::Technology: return own != nullptr && own->tech_met;
        case VictoryCondition::Peace: return standing.peace_met;
        case VictoryCondition::NoVictoryBefore: return standing.delay_passed;
    }
    return false;
}

ConditionTexts conditionTexts(game::GameState const& state, VictoryCondition condition) {
    game::VictoryConditions const& victory = state.options.victory;
    std::int32_t const turn = state.turn;
    switch (condition) {
        case VictoryCondition::Score:
            return {"Score", core::format("Score of {}", victory.score_value), "First to reach"};
        case VictoryCondition::Years:
            // Turns are tenths of a year: turn 2437 is written as "243.7" by the division and the
            // remainder.
            return {"Years", core::format("After {} years", game::yearsText(victory.years_turns)),
                    core::format("{}.{} of {} years", turn / 10, turn % 10, game::yearsText(victory.years_turns))};
        case VictoryCondition::PercentOfSecond:
            return {"Percent of second place", core::format("{}% of second place", victory.percent_of_second_value),
                    "Leader vs. next"};
        case VictoryCondition::Technology:
            return {"Percent of technology", core::format("{}% of all technology", victory.tech_percent_value),
                    "Tech levels owned"};
        case VictoryCondition::Peace:
            return {"Years of peace", core::format("{} years of peace", game::yearsText(victory.peace_turns)),
                    core::format("{}.{} years so far", state.peaceful_turns / 10, state.peaceful_turns % 10)};
        case VictoryCondition::NoVictoryBefore: {
            // With a delay of 100 turns, turn 40 leaves 60 turns to convert into years; turn 100,
            // or a delay of 0, reads "Passed".
            bool const ahead = victory.delay_turns > 0 && victory.delay_turns > turn;
            return {"No victory before",
                    core::format("No victory before {} years", game::yearsText(victory.delay_turns)),
                    ahead ? core::format("{} years left", game::yearsText(victory.delay_turns - turn)) : "Passed"};
        }
    }
    return {};
}

// Gives the empire's progress as a whole percentage, rounded down for score and technology. Each
// case tests what the viewer may know before it formats anything, and an empty result tells the
// window to show no tooltip.
std::string conditionTooltip(game::GameState const& state, game::VictoryStanding const& standing,
                             VictoryCondition condition, game::EmpireId viewer, game::EmpireId empire) {
    game::EmpireStanding const* const own = standing.find(empire);
    if (own == nullptr) return {};
    game::VictoryConditions const& victory = state.options.victory;
    switch (condition) {
        case VictoryCondition::Score: {
            if (!state.showsScoreOf(viewer, empire)) return {};
            // Multiplies before dividing, since the reverse would round most shares to 0: a score
            // of 12500 towards 50000 gives 1250000 / 50000 = 25. The multiplication saturates
            // instead of overflowing, and a target below 1 gives 0 instead of a division by zero.
            std::int64_t const share =
                victory.score_value < 1 ? 0 : game::saturatingMultiply(own->score, 100) / victory.score_value;
            return core::format("{}% of the score", share);
        }
        case VictoryCondition::PercentOfSecond:
            if (!state.showsScoreOf(viewer, empire)) return {};
            return core::format("{}% of the next best score", own->percentOfBestOther);
        case VictoryCondition::Technology: {
            game::Empire const* const self = state.findEmpire(viewer);
            auto const index = static_cast<std::size_t>(empire.value);
            // Read from the viewer's own relations, where the bounds test must come before the
            // lookup. An empire that does not exist as viewer has no partners.
            bool const partner = self != nullptr && index < self->relations.size() &&
                                 self->relations[index].treaty == static_cast<std::uint8_t>(game::Treaty::Partnership);
            if (empire != viewer && !partner) return {};
            // Widened to 64 bits before the multiplication so that it cannot overflow: 37 levels
            // of 120 give 3700 / 120 = 30. A maximum of 0 counts as no progress.
            std::int64_t const share =
                own->maximum == 0 ? 0 : static_cast<std::int64_t>(own->levels) * 100 / own->maximum;
            return core::format("{}% of all technology", share);
        }
        default: return {};
    }
}

std::string_view victoryNote(game::VictoryConditions const& victory) noexcept {
    bool const any = victory.score || victory.years || victory.percent_of_second || victory.tech_percent ||
                     victory.peace;
    return any ? "Checked at the end of every turn; the first condition met ends the game."
               : "None set: nothing ends the game automatically.";
}

// A finished game takes precedence over a last turn, and only then does the kind of turn choose
// the wording. The views point to string literals, so they stay valid after the call.
std::string_view endOfGameLine(game::GameState const& state) noexcept {
    if (state.game_over != 0) return "The game is over; the Scores window shows the final ranking.";
    if (state.last_turn == 0) return {};
    if (state.options.simultaneous) {
        return "A condition is met: the game is complete. The Scores window shows the ranking.";
    }
    return "A condition is met: this is the last turn. The Scores window shows the ranking.";
}

}  // namespace vastrel::client::classic
