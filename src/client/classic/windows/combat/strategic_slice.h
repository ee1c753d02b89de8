#pragma once
// One frame's share of a battle fought strategically: computer phases one
// after another until the battle is over, a ground combat is recorded (so
// that its window opens at the right moment) or the frame's time is up.

#include <cstdint>

namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

// At most 10 ms of the steady clock a frame.
inline constexpr std::int64_t kStrategicSliceNanoseconds = 10'000'000;

struct StrategicSlice {
    int phases = 0;        // computer phases stepped
    bool newTurn = false;  // a new combat turn began, or the battle ended
};

StrategicSlice fightSlice(game::combat::TacticalBattle& battle, std::int64_t nanoseconds);

}  // namespace vastrel::client::classic
