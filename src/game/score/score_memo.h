#pragma once
// The scores of every empire, asked again and again over a state that has
// not changed in anything they read: the computer players' turn start asks
// them for each empire's anger update and again for its plans. Within a
// ScoreMemoScope the last answer is kept with a flat copy of all that it
// read, and given again while the state still reads the same to the word;
// outside one, every ask works the scores out anew.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;

namespace detail {
struct ScoreMemo;
}

// Opens a memo on this thread for its lifetime; a scope opened within
// another has a memo of its own until it ends, and the outer one's answers
// again afterwards. Only over a stretch in which the rules stand unchanged:
// the memo compares the state, not the rules.
class ScoreMemoScope {
public:
    ScoreMemoScope();
    // Shares the memo open on this thread, if there is one, rather than open
    // a memo of its own: a stretch inside a longer one then finds the
    // answers and the shared lists the stretches before it kept.
    struct JoinOpen {};
    explicit ScoreMemoScope(JoinOpen);
    ~ScoreMemoScope();
    ScoreMemoScope(ScoreMemoScope const&) = delete;
    ScoreMemoScope& operator=(ScoreMemoScope const&) = delete;

private:
    std::unique_ptr<detail::ScoreMemo> memo_;
    detail::ScoreMemo* outer_;
};

// The asks of the memo open on this thread so far: the count at the last
// one; 0 when no memo is open.
[[nodiscard]] std::uint64_t scoreAsks() noexcept;
// The count at the last ask when it was of `state`; 0 when it was of another
// state or no memo is open.
[[nodiscard]] std::uint64_t lastScoreAskOf(GameState const& state) noexcept;
// Tells the memo open on this thread that since its ask numbered `ask` the
// state asked then changed in nothing the scores read (the caller knows
// what was written: only messages and logs, say). The next ask, when it is
// of that same state and empires and no other ask came between, takes the
// kept scores without reading the state again; any later ask reads it as
// ever.
void scoresStandSince(std::uint64_t ask) noexcept;
// The clock of score asks on this thread, moved on by every ask of any memo
// (0 before the first), and, while the promise above holds for `state` and
// `rules` (the last ask was of them, and none came since), the clock of the
// earliest ask since which that state is known to have changed in nothing
// the scores read: every ask after it up to the last was taken on such a
// promise. 0 when none holds. What was read of those fields at or after
// that clock reads the same now.
[[nodiscard]] std::uint64_t scoreAskClock() noexcept;
[[nodiscard]] std::uint64_t scoresStoodSinceClock(Rules const& rules, GameState const& state) noexcept;

namespace detail {

// scoresByEmpire's answer through the open memo, or worked out by `work`
// when no memo is open or the state reads differently from the kept one.
template <typename Work>
std::vector<std::int64_t> throughScoreMemo(Rules const& rules, GameState const& state,
                                           std::span<EmpireId const> empires, Work&& work);

[[nodiscard]] ScoreMemo* openScoreMemo() noexcept;
// The kept scores when `state` reads as the kept one; otherwise null, and
// what it read waits for keepScores.
[[nodiscard]] std::vector<std::int64_t> const* keptScores(ScoreMemo& memo, Rules const& rules,
                                                          GameState const& state,
                                                          std::span<EmpireId const> empires);
void keepScores(ScoreMemo& memo, std::vector<std::int64_t> const& scores);

template <typename Work>
std::vector<std::int64_t> throughScoreMemo(Rules const& rules, GameState const& state,
                                           std::span<EmpireId const> empires, Work&& work) {
    ScoreMemo* const memo = openScoreMemo();
    if (memo == nullptr) return work();
    if (std::vector<std::int64_t> const* const kept = keptScores(*memo, rules, state, empires)) return *kept;
    std::vector<std::int64_t> scores = work();
    keepScores(*memo, scores);
    return scores;
}

}  // namespace detail
}  // namespace vastrel::game
