#pragma once
// Playing a tactical battle at the window as a person would, for the tests
// that compare it with the battle the turn fights from the answer: the
// window's set-up from a battle question, a side's first piece, and a few
// phases of orders.

#include "game/battle/tactical_battle.h"
#include "game/turn/battle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::game::battletest {

inline combat::TacticalOrder windowOrder(std::uint8_t kind, EmpireId empire, std::int32_t piece = -1) {
    combat::TacticalOrder made;
    made.kind = kind;
    made.empire = empire;
    made.piece = piece;
    return made;
}

// The window's battle of a question: its place, mines, sides and the
// vehicles that moved in.
inline combat::TacticalBattleSetup setupOfQuestion(BattleQuestion const& asked) {
    combat::TacticalBattleSetup setup;
    setup.location = asked.location;
    setup.minefieldVehicles = asked.vehicles;
    setup.windowSides = asked.humanSides;
    setup.battleVehicles = asked.check;
    return setup;
}

// The first piece of the side in play; -1 when none.
inline std::int32_t firstPieceOf(combat::TacticalBattle const& battle, EmpireId owner) {
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (battle.views()[i].owner == owner.value && battle.views()[i].alive) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// A few phases of orders: the side's first piece moves toward the enemy's
// first and fires at it, then the side ends its phase, each round until the
// battle is over or the rounds run out.
inline void playSomeRounds(combat::TacticalBattle& battle, EmpireId us, EmpireId them, std::int32_t rounds) {
    using combat::TacticalOrder;
    for (std::int32_t i = 0; i < rounds && battle.ordersWanted(); ++i) {
        std::int32_t const ours = firstPieceOf(battle, us);
        std::int32_t const theirs = firstPieceOf(battle, them);
        if (ours >= 0 && theirs >= 0) {
            TacticalOrder move = windowOrder(TacticalOrder::Move, us, ours);
            move.x = battle.views()[static_cast<std::size_t>(theirs)].x;
            move.y = battle.views()[static_cast<std::size_t>(theirs)].y;
            battle.giveOrder(move);
            TacticalOrder shot = windowOrder(TacticalOrder::Fire, us, ours);
            shot.target = theirs;
            battle.giveOrder(shot);
        }
        EXPECT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, us)), "");
    }
}

}  // namespace vastrel::game::battletest
