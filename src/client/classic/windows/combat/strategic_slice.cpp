/*
 * Steps a battle's computer phases back to back on the calling thread and reports how many ran and
 * whether the round changed or the battle ended.
 */
#include "client/classic/windows/combat/strategic_slice.h"

#include "game/battle/tactical_battle.h"

#include <chrono>

namespace vastrel::client::classic {

StrategicSlice fightSlice(game::combat::TacticalBattle& battle, std::int64_t nanoseconds) {
    using Clock = std::chrono::steady_clock;
    StrategicSlice slice;
    Clock::time_point const start = Clock::now();
    std::size_t const grounds = battle.currentStep().ground_combats.size();
    while (!battle.over()) {
        std::int32_t const turn = battle.round();
        bool const goesOn = battle.stepComputerPhase();
        ++slice.phases;
        if (battle.round() != turn || battle.over()) slice.newTurn = true;
        // A phase that wants a side's orders cannot be stepped: nothing more
        // happens in this frame.
        if (!goesOn && !battle.over()) break;
        if (battle.currentStep().ground_combats.size() != grounds) break;
        // The clock is read after a phase, so an unfinished battle gets one phase even with
        // nanoseconds at 0, and a long phase can overrun the limit.
        if (std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count() >= nanoseconds) break;
    }
    return slice;
}

}  // namespace vastrel::client::classic
