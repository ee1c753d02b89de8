#pragma once
// The short headless games of vastrel-sdk test: one against the built-in
// player for each computer player a mod declares (or one of two built-in
// players for a mod of rules alone), then each of its scenarios, with the
// failures of the mod's players and rules functions counted.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "mods/package.h"
#include "sdk/matches/match.h"
#include "tools/sdk/test_tally.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The failed calls of one mod's rules functions, per turn, and whether its
// scripts failed to load. The match asks it after every turn; a turn's
// failures count once however often it is seen, as the record keeps growing
// within its turn. A load failure is heard through the players' failure
// callback, since scripts that did not load run nothing that could fail.
class RulesFailures {
public:
    explicit RulesFailures(std::string modId) : modId_(std::move(modId)) {}

    // Always true: the match goes on.
    bool operator()(game::GameState const& state);
    // Keeps the mod's load failures, each once (every engine call of the
    // game meets the same one).
    void heard(sdk::PlayerFailure const& failure);

    [[nodiscard]] std::int64_t total() const noexcept;
    [[nodiscard]] std::vector<sdk::PlayerFailure> const& loadFailures() const noexcept { return loadFailures_; }

    // The recent log lines about the mod's failures and their tracebacks.
    void report() const;

private:
    std::string modId_;
    std::map<std::uint32_t, std::int32_t> byTurn_;
    std::vector<sdk::PlayerFailure> loadFailures_;
};

// What one game of a declared player gives: a pass, or the failed-requests
// line with the failures kept. Seat 0 is the mod's player.
void reportPlayerGame(std::string_view label, sdk::MatchResult const& result, Tally& tally);

// "it ended: ..." or "it goes on", with the winner's name when one is named.
[[nodiscard]] std::string scenarioOutcome(game::GameState const& state);

void playTestGames(mods::Package const& mod, game::Rules const& rules, std::uint64_t seed, std::uint32_t turns,
                   bool turnBased, Tally& tally);

void playTestScenarios(mods::Package const& mod, game::Rules const& rules, std::uint32_t turns, Tally& tally);

}  // namespace vastrel::sdktool
