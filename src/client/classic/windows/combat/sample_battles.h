#pragma once
// The sample battles a player or a lesson asks for by a combat window's
// name: built from the current empire's designs by the combat windows, which
// the classic mode installs at its start. Until then one replaceable seam
// stands for them, which can set up nothing (what tests of the windows
// alone keep). Main thread only.

#include <functional>
#include <string>

namespace vastrel::client::classic {

class UiContext;

// The waiting battle question's numbers in ScreenArgs::index: the strategic
// combat window takes a waiting space battle, the ground combat window a
// waiting ground battle.
inline constexpr int kWaitingSpaceBattle = -2;
inline constexpr int kWaitingGroundBattle = -3;

struct SampleBattles {
    // Sets up a sample battle, tactical or strategic, and asks for its
    // window through the UI context: false when none can be set up.
    std::function<bool(UiContext&, bool tactical)> battle;
    // Sets up a sample ground combat and opens what it needs: empty on
    // success, else why not.
    std::function<std::string(UiContext&)> groundCombat;
};

// Replaces the set-ups for the whole process; an empty one puts back the
// seam that sets up nothing.
void installSampleBattles(SampleBattles battles);

[[nodiscard]] bool setUpSampleBattle(UiContext& ui, bool tactical);
[[nodiscard]] std::string setUpSampleGroundCombat(UiContext& ui);

// What the seam answers for a ground combat.
inline constexpr char const* kNoSampleGroundCombat = "The sample ground combat could not start.";

}  // namespace vastrel::client::classic
