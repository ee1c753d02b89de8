/*
 * Plays short games and scenarios with a mod and turns each into one "ok" or "FAIL" entry of the
 * tally. For each game a fresh RulesFailures is tied to the match by watch, and play runs the
 * match and judges the rules functions. If play returns nothing, the failure is already printed
 * and counted; if it returns a result, the caller still has to print and count it. Keeping to this
 * split is what makes every game count exactly once. A game that fails never stops the ones after
 * it.
 */
#include "tools/sdk/test_games.h"

#include "core/log.h"
#include "game/model/computer_player.h"
#include "sdk/environment/mod_scenarios.h"
#include "tools/sdk/data_set.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace vastrel::sdktool {
namespace {

double seconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1000000000.0; }

void printFail(std::string_view label, std::string_view text, Tally& tally) {
    std::printf("  FAIL  %s: %s\n", shownText(label).c_str(), shownText(text).c_str());
    ++tally.failed;
}

// The match's failure may hold several lines: the first follows the label.
void printMatchFailure(std::string_view label, std::string_view text, Tally& tally) {
    // Without a line break `end` is npos, and substr(0, npos) is the whole text. For "bad map\nno
    // planets" the label is followed by "bad map", and "no planets" is printed indented below.
    std::size_t const end = text.find('\n');
    std::printf("  FAIL  %s: %s\n", shownText(label).c_str(), shownText(text.substr(0, end)).c_str());
    if (end != std::string_view::npos) printIndented(text.substr(end + 1));
    ++tally.failed;
}

// Captures by reference on purpose: a std::function holding the RulesFailures itself would count
// into its own copy, and the caller's would stay at zero. The object must therefore outlive the
// match.
std::function<bool(game::GameState const&)> watching(RulesFailures& failures) {
    return [&failures](game::GameState const& state) { return failures(state); };
}

// Has the match tell `failures` what it hears and watch every turn.
void watch(sdk::MatchSetup& match, RulesFailures& failures) {
    // Both callbacks are needed: keepGoing sees the counts in the game state, while onFailure
    // hears of scripts that did not load and so leave no counts. They refer to the caller's
    // object, so moving the setup into play does not disturb them.
    match.keepGoing = watching(failures);
    match.players.onFailure = [&failures](sdk::PlayerFailure const& failure) { failures.heard(failure); };
}

std::string loadFailureLine(sdk::PlayerFailure const& failure) {
    std::string place = failure.file;
    // The line number is added only to a known file and only when positive; with no file the whole
    // bracket is left out of the message.
    if (!place.empty() && failure.line > 0) place += fmt::format(", line {}", failure.line);
    return fmt::format("the rules scripts of {} did not load{}: {}", failure.rulesMod,
                       place.empty() ? std::string() : " (" + place + ")", failure.error);
}

// Plays the match, or prints its failure; the rules failures fail a game
// that was played.
std::optional<sdk::MatchResult> play(std::string_view label, game::Rules const& rules, sdk::MatchSetup setup,
                                     RulesFailures& failures, std::string_view whose, Tally& tally) {
    // The three checks go from the least played to the most: the match could not be played, the
    // rules did not load, the rules ran but some calls failed. The first that applies is the one
    // reported.
    sdk::MatchOutcome played = sdk::playMatch(rules, std::move(setup));
    if (!played) {
        printMatchFailure(label, played.error(), tally);
        return std::nullopt;
    }
    // Only the first load failure is printed, and the game counts as one failure however many
    // there are.
    if (!failures.loadFailures().empty()) {
        // Its rules never ran: a game "with no failures" would be a lie.
        sdk::PlayerFailure const& first = failures.loadFailures().front();
        std::printf("  FAIL  %s: %s\n", shownText(label).c_str(), shownText(loadFailureLine(first)).c_str());
        if (!first.traceback.empty()) printIndented(first.traceback);
        ++tally.failed;
        return std::nullopt;
    }
    if (failures.total() > 0) {
        std::printf("  FAIL  %s: %lld failed calls of %s rules functions in %u turns\n", shownText(label).c_str(),
                    static_cast<long long>(failures.total()), std::string(whose).c_str(), played.value().turnsPlayed);
        failures.report();
        ++tally.failed;
        return std::nullopt;
    }
    return std::move(played).value();
}

sdk::MatchSetup gameOfTwo(game::GameSetup setup, std::uint32_t turns) {
    sdk::MatchSetup match;
    match.game = std::move(setup);
    match.turns = turns;
    // Seats keep their defaults here; playTestGames puts the mod's player into seat 0 where there
    // is one, and leaves both alone for a mod of rules only.
    match.seats.resize(2);
    return match;
}

}  // namespace

void RulesFailures::heard(sdk::PlayerFailure const& failure) {
    // Other mods' failures are not this mod's fault, and failed calls other than an import are
    // counted elsewhere: rules functions through the game state, the player's requests in its
    // seat's result.
    if (failure.rulesMod != modId_ || failure.call != "import") return;
    for (sdk::PlayerFailure const& known : loadFailures_) {
        // The same failure means the same error and the same traceback; two errors with equal text
        // but different tracebacks are both kept.
        if (known.error == failure.error && known.traceback == failure.traceback) return;
    }
    loadFailures_.push_back(failure);
}

bool RulesFailures::operator()(game::GameState const& state) {
    for (game::RulesModTurn const& record : state.mod_data_fields) {
        if (record.name != modId_ || record.value2 <= 0) continue;
        std::int32_t& seen = byTurn_[static_cast<std::uint32_t>(record.value1)];
        // The count in a record is a running total for its turn, so the largest is kept and not
        // the sum. If turn 3 is seen with 2, then 5, then 5 again, it stands at 5; with 1 for turn
        // 4, total() gives 6.
        seen = std::max(seen, record.value2);
    }
    return true;
}

std::int64_t RulesFailures::total() const noexcept {
    // Summed in 64 bits, as the counts per turn are 32-bit.
    std::int64_t sum = 0;
    for (auto const& [turn, count] : byTurn_) sum += count;
    return sum;
}

void RulesFailures::report() const {
    // The colon ends the id, so a mod "red" does not pick up the lines of a mod "redux".
    std::string const prefix = fmt::format("Rules mod {}:", modId_);
    // True while the lines may still belong to the traceback of a failure just printed. It goes
    // false at the first line that is neither header nor frame, so that tracebacks of other mods
    // further down are not shown.
    bool traceback = false;
    for (std::string const& line : core::recentLogLines()) {
        // Tested before the flag, so a new failure directly after another one's traceback starts
        // afresh.
        if (line.find(prefix) != std::string::npos) {
            printIndented(line);
            traceback = true;
            continue;
        }
        if (!traceback) continue;
        // A traceback's header and its frames follow the failure's line;
        // its last line and anything else end it.
        traceback = line.find("Traceback") != std::string::npos || line.find("File \"") != std::string::npos;
        if (traceback) printIndented(line);
    }
}

void reportPlayerGame(std::string_view label, sdk::MatchResult const& result, Tally& tally) {
    // Stands in when the result has no seats, as front() on an empty vector is undefined.
    sdk::SeatResult const empty;
    sdk::SeatResult const& seat = result.seats.empty() ? empty : result.seats.front();
    // No failures is not enough: a player that was never asked has none either, and that must not
    // pass.
    if (seat.failures == 0 && seat.requests > 0) {
        // playerTime is in nanoseconds: 250000000 over 10 turns is 250 ms, shown as 25.0 ms a
        // turn. A game of no turns gives 0 instead of a division by zero.
        double const perTurn = result.turnsPlayed == 0 ? 0.0
                                                       : static_cast<double>(seat.playerTime) / 1000000.0 /
                                                             static_cast<double>(result.turnsPlayed);
        std::printf("  ok    %s: %u turns, %lld requests, no failures, %.1f ms a turn (%.1f s)\n",
                    shownText(label).c_str(), result.turnsPlayed, static_cast<long long>(seat.requests), perTurn,
                    seconds(result.elapsed));
        ++tally.passed;
        return;
    }
    std::printf("  FAIL  %s: %lld failed requests of %lld in %u turns%s\n", shownText(label).c_str(),
                static_cast<long long>(seat.failures), static_cast<long long>(seat.requests), result.turnsPlayed,
                seat.requests == 0 ? " (the player was never asked)" : "");
    for (std::string const& error : seat.errors) printIndented(error);
    ++tally.failed;
}

std::string scenarioOutcome(game::GameState const& state) {
    // A last turn that is set counts as an end only in simultaneous games; a turn-based one needs
    // game_over.
    bool const ended = state.game_over != 0 || (state.options.simultaneous && state.last_turn != 0);
    if (!ended) return "it goes on";
    std::string outcome = "it ended: " + (state.end_reason.empty() ? std::string("game over") : state.end_reason);
    // A winner that matches no empire gives null, and the text then ends after the reason.
    if (game::Empire const* const winner = state.findEmpire(state.winner)) {
        outcome += fmt::format(" ({} won)", winner->name);
    }
    return outcome;
}

void playTestGames(mods::Package const& mod, game::Rules const& rules, std::uint64_t seed, std::uint32_t turns,
                   bool turnBased, Tally& tally) {
    std::printf("Games (seed %llu, %u turns, %s):\n", static_cast<unsigned long long>(seed), turns,
                turnBased ? "turn-based" : "simultaneous");
    std::string const& id = mod.manifest.id;
    MatchOptions options;
    options.turnBased = turnBased;
    if (mod.manifest.players.empty()) {
        // A mod with neither players nor rules has nothing to play here, which is neither a pass
        // nor a failure.
        if ((mod.holds & mods::kHoldsRules) == 0) {
            std::printf("  none: the mod declares no computer player and has no rules scripts\n");
            return;
        }
        std::string const label = fmt::format("{}'s rules in a game of the classic AI", id);
        GameSetupResult setup = matchSetup(rules, options, seed, 2);
        if (!setup) return printFail(label, setup.error(), tally);
        // Made anew for each game, so failures of one are not charged to the next.
        RulesFailures failures(id);
        sdk::MatchSetup match = gameOfTwo(std::move(setup).value(), turns);
        watch(match, failures);
        std::optional<sdk::MatchResult> const result = play(label, rules, std::move(match), failures, "its", tally);
        if (!result) return;
        std::printf("  ok    %s: %u turns, no failures (%.1f s)\n", shownText(label).c_str(), result->turnsPlayed,
                    seconds(result->elapsed));
        ++tally.passed;
        return;
    }
    for (mods::PlayerDecl const& player : mod.manifest.players) {
        std::string const label = fmt::format("{}:{} against builtin", id, player.name);
        GameSetupResult setup = matchSetup(rules, options, seed, 2);
        // Goes on to the next player, unlike the single game above, which has nothing left to do.
        if (!setup) {
            printFail(label, setup.error(), tally);
            continue;
        }
        RulesFailures failures(id);
        sdk::MatchSetup match = gameOfTwo(std::move(setup).value(), turns);
        // Seat 0 because reportPlayerGame reads the first seat; in another seat the mod's player
        // would go unjudged. The other seat keeps its default, the builtin opponent of the label.
        match.seats[0].player = game::ComputerPlayer{game::ComputerPlayerKind::Script, id, player.name, 0};
        watch(match, failures);
        std::optional<sdk::MatchResult> const result =
            play(label, rules, std::move(match), failures, "the mod's", tally);
        // Only reached with a result when the rules were faultless; the player's own failed
        // requests are judged now.
        if (result) reportPlayerGame(label, *result, tally);
    }
}

void playTestScenarios(mods::Package const& mod, game::Rules const& rules, std::uint32_t turns, Tally& tally) {
    std::vector<std::string> const names = sdk::scenarioNames(mod);
    if (names.empty()) return;
    std::printf("Scenarios (%u turns each):\n", turns);
    for (std::string const& name : names) {
        std::string const label = fmt::format("scenario {}", name);
        core::Result<game::GameState, std::string> started = sdk::newScenarioGame(rules, mod, name);
        if (!started) {
            printMatchFailure(label, started.error(), tally);
            continue;
        }
        RulesFailures failures(mod.manifest.id);
        sdk::MatchSetup match;
        match.turns = turns;
        // The scenario's state takes the place of a game setup, so neither the seed nor
        // --turn-based has a part in it.
        match.startState = std::move(started).value();
        watch(match, failures);
        std::optional<sdk::MatchResult> const result = play(label, rules, std::move(match), failures, "its", tally);
        if (!result) continue;
        // How the scenario ended and which objectives were met is shown but not judged: a scenario
        // that was played without rules failures passes.
        game::GameState const& state = result->finalState;
        std::string const objectives =
            state.reached_objectives.empty() ? std::string("none") : fmt::format("{}", fmt::join(state.reached_objectives, ", "));
        std::printf("  ok    %s: %u turns, objectives met: %s; %s (%.1f s)\n", shownText(label).c_str(),
                    result->turnsPlayed, shownText(objectives).c_str(), shownText(scenarioOutcome(state)).c_str(),
                    seconds(result->elapsed));
        ++tally.passed;
    }
}

}  // namespace vastrel::sdktool
