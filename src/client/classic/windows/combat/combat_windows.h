#pragma once
// The makers of the combat windows, for the window registry
// (client/classic/mode/make_screen.cpp); each is defined with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

// `args.index`: kWaitingSpaceBattle (-2) the session's battle question, any
// other negative value the session's held battle, 0 or more a battle of the
// last turn by its index; `args.text` "begin" fights at once.
[[nodiscard]] std::unique_ptr<Screen> makeStrategicCombatScreen(ScreenId id, ScreenArgs args);
// `args.index`: kWaitingGroundBattle (-3) the session's ground combat
// question, any other negative value the session's held battle (without one
// the last battle of the last turn with ground combats), 0 or more a battle
// of the last turn by its index; `args.groundCombat`: the ground combat's
// index in that battle's record (a negative one the first).
[[nodiscard]] std::unique_ptr<Screen> makeGroundCombatScreen(ScreenId id, ScreenArgs args);
// `args.index`: the battle of the last turn to replay, from 0; the last
// one for -1 or an index the turn did not have.
[[nodiscard]] std::unique_ptr<Screen> makeCombatReplayScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeCombatReplayOptionsScreen(ScreenId id, ScreenArgs args);
// Both work on the session's held battle; their arguments are not read.
[[nodiscard]] std::unique_ptr<Screen> makeTacticalCombatScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeTacticalOrdersScreen(ScreenId id, ScreenArgs args);
// Works with or without a held battle; its arguments are not read.
[[nodiscard]] std::unique_ptr<Screen> makeTacticalOptionsScreen(ScreenId id, ScreenArgs args);
// `args.index`: the piece of the held battle to report; it closes once that
// is no piece of it.
[[nodiscard]] std::unique_ptr<Screen> makeCombatPieceReportScreen(ScreenId id, ScreenArgs args);
// Launches from and recovers to the held battle's selected own piece; its
// arguments are not read.
[[nodiscard]] std::unique_ptr<Screen> makeTacticalLaunchScreen(ScreenId id, ScreenArgs args);
// `args.text`: "demo" the sample field, "again" the field of the last
// tactical simulation when one is kept.
[[nodiscard]] std::unique_ptr<Screen> makeCombatSimulatorScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
