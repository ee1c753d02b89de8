#pragma once
// The production of each empire, asked again and again over a stretch of a
// turn in which most empires' colonies stay as they are: every empire's
// trade step asks for its partners' and its statistics for everyone's.
// Within a ProductionMemoScope the last figures of each empire are kept
// with a flat copy of all that they were worked out from, and given again
// while the state still reads the same; outside one, every ask works the
// figures out anew.

#include "game/economy/colony_output.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;
struct GameState;

namespace detail {
struct ProductionMemo;
}

// Opens a memo on this thread for its lifetime; a scope opened within
// another has a memo of its own until it ends. Only over a stretch in which
// the rules stand unchanged: the memo compares the state, not the rules.
class ProductionMemoScope {
public:
    ProductionMemoScope();
    ~ProductionMemoScope();
    ProductionMemoScope(ProductionMemoScope const&) = delete;
    ProductionMemoScope& operator=(ProductionMemoScope const&) = delete;

private:
    std::unique_ptr<detail::ProductionMemo> memo_;
    detail::ProductionMemo* outer_;
};

namespace detail {

// One empire's kept figures and what they were read from: the words of the
// fields, and the texts of its planets' abilities in the order read.
struct KeptProduction {
    bool kept = false;
    // When the figures were last read or worked out, by the clock of score
    // asks, and of what: while the score memo knows the state has stood
    // since then, they stand without a read.
    std::uint64_t readAtClock = 0;
    GameState const* readOf = nullptr;
    Rules const* readBy = nullptr;
    std::vector<std::int64_t> words;
    std::vector<std::string> texts;
    EmpireProduction production;
    std::vector<Depletion> depletions;  // what its colonies take from their planets
};

struct ProductionMemo {
    std::vector<KeptProduction> byEmpire;  // by empire index
    // What the state reads now, in its first words: the list keeps the
    // longest length a read has needed.
    std::vector<std::int64_t> reading;
};

[[nodiscard]] ProductionMemo* openProductionMemo() noexcept;

}  // namespace detail
}  // namespace vastrel::game
