#pragma once
// The short headless games of vastrel-sdk test: one against the built-in
// player for each computer player a mod declares (or one of two built-in
// players for a mod of rules alone), then each of its scenarios, with the
// failures of the mod's players and rules functions counted.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "mods/package.h"
#include "sdk/match.h"
#include "tools/sdk/test_tally.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vastrel::sdktool {

// The failed calls of one mod's rules functions, per turn. The match asks
// it after every turn; a turn's failures count once however often it is
// seen, as the record keeps growing within its turn.
class RulesFailures {
public:
    explicit RulesFailures(std::string modId) : modId_(std::move(modId)) {}

    // Always true: the match goes on.
    bool operator()(game::GameState const& state);

    [[nodiscard]] std::int64_t total() const noexcept;

    // The recent log lines about the mod's failures and their tracebacks.
    void report() const;

private:
    std::string modId_;
    std::map<std::uint32_t, std::int32_t> byTurn_;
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
