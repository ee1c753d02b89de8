#pragma once
// What figuresHold answers, asked member by member: the check the tests
// hold the one comparison of the run to.

#include "game/battle/target_figures.h"

namespace vastrel::game::battletest {

[[nodiscard]] inline bool plainFiguresHold(combat::TargetFigures const& kept, combat::Piece const& piece) {
    return kept.carriedDamage == piece.carriedDamage && kept.hitPoints == piece.hitPoints &&
           kept.strength == piece.strength && kept.seekerHitPoints == piece.seekerHitPoints &&
           kept.combatSpeed == piece.combatSpeed && kept.seekerCount == piece.seekerCount &&
           kept.damageStamp == piece.damageStamp && kept.kind == piece.kind &&
           kept.vehicleType == piece.vehicleType && kept.hasUsableWeapon == piece.hasUsableWeapon &&
           kept.hasWeapons == piece.hasWeapons;
}

}  // namespace vastrel::game::battletest
