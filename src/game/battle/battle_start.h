#pragma once
// How the battle start fights a battle once it is set up: to its end by the
// strategies, or by a player's recorded tactical orders. The battle start
// (TurnContext::fightBattle, battle_start.cpp) calls only this seam. The
// defaults run the round loop, and replay a player's answer through the
// battle's playToEnd: the orders in the phases they were given in, then the
// rest by the strategies. Tests install their own through ScopedBattleFighting.

#include "game/turn/battle.h"

#include <span>
#include <vector>

namespace vastrel::game::combat {

class Battle;

class BattleFighting {
public:
    virtual ~BattleFighting() = default;

    // Fights the set-up battle until it is over.
    virtual void fightToEnd(Battle& battle);
    // Fights it until it is over, giving the orders in turn; an order the
    // battle refuses is skipped.
    virtual void playToEnd(Battle& battle, std::span<TacticalOrder const> orders);
};

// The fighting in force: the installed one, or the defaults.
[[nodiscard]] BattleFighting& battleFighting() noexcept;

// Installs a fighting for the life of the object and puts the earlier one
// back after it. Installed only while no turn runs.
class ScopedBattleFighting {
public:
    explicit ScopedBattleFighting(BattleFighting& fighting) noexcept;
    ~ScopedBattleFighting();
    ScopedBattleFighting(ScopedBattleFighting const&) = delete;
    ScopedBattleFighting& operator=(ScopedBattleFighting const&) = delete;

private:
    BattleFighting* previous_;
};

// The orders of a player's answer that the battle may carry out: those
// given by a side the answer commands. Who may answer for which side is
// checked where answers come in; this keeps an answer from giving orders for
// anyone else, and the order check refuses a piece its side does not own.
[[nodiscard]] std::vector<TacticalOrder> ordersOfControlledSides(Battle const& battle,
                                                                 std::span<TacticalOrder const> orders);

}  // namespace vastrel::game::combat
