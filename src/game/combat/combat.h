#pragma once
// What the battle engine, minefields, ground combat and the hazards of
// movement use of combat's shared rules: the settings, the damage types and
// the vehicle figures. The Rules members live in game/rules/rules.h and are
// defined in this folder.
//
// The battle engine's plans know several of these operations by other
// names. They are the same functions; call these, never a copy:
//
//   engine's name                       here
//   combat::damageTypeIndex(text)       combat::damageTypeFromName
//   combat::absorbByShields             combat::ShieldState::absorb
//   combat::damageStacks                Rules::damageUnitGroup (a battle hit)
//   combat::damageVehicle               Rules::damageVehicle
//   combat::damageTypeActsOnVehicle     Rules::damageTypeAffects
//   combat::warheadDamage               Rules::weaponMaxDamage
//   combat::vehicleShields              Rules::refreshShields (refill: the
//                                       current shields become the maximum;
//                                       else they are lowered to it)
//   combat::vehicleAbilityTotal         Rules::vehicleAbilitySum
//   combat::bestVehicleAbility          Rules::vehicleAbilityMax
//   combat::vehicleStructure            Rules::workingStructure
//   combat::systemAbility               Rules::systemAbilityForEmpire
//   combat::addExperience               combat::gainExperience
//   Rules::hasWorkingAbility            Rules::vehicleHasAbility
//   Rules::hullAbilityTotal             Rules::hullAbilitySum
//   Rules::canAct                       Rules::isPowered
//   Rules::usesSupplies                 Rules::dependsOnSupply
//   Rules::needsNoSupplies              Rules::hasOwnPower
//   Rules::supplyPerShot                Rules::entrySupplyUse
//   Rules::designStructureAndShields    Rules::designDurability
//   Rules::racialOffense                Rules::empireCombatOffense
//   Rules::vehicleToHitOffense (4 args) Rules::vehicleCombatOffense
//   Rules::vehicleToHitDefense (4 args) Rules::vehicleCombatDefense
//   Rules::unitToHitOffense             Rules::vehicleOffenseBonus
//   Rules::unitToHitDefense             Rules::vehicleDefenseBonus
//   Rules::hasDestroyedArmorRegenerator Rules::canRegenerateArmor
//   Rules::repairArmorRegenerators      Rules::regenerateArmor
//   Rules::weaponDamageAt               Rules::weaponDamageAtRange
//   Rules::maxWeaponRange               Rules::weaponMaxRange
//   GameState::sectorAbilityTotal       GameState::sectorAbility
//   combat::StrategySettings            combat::CombatStrategy
//   combat::targetMask                  combat::parseTargetKinds
//   combat::targetClassBit              combat::targetKindOf
//   combat::GroundCombatInput           combat::GroundBattle (the others
//                                       of ground combat: ground_combat.h)
//
// A battle opens a combat::DesignTableScope (design_tables.h) for its whole
// run: the hits and vehicle queries of its Rules then read each design's
// figures from tables made once, with the same results as without.
//
// Two names mean different things and must not be mapped onto each other:
// the loss of units to hazards while moving is not Rules::damageUnitGroup
// (the battle hit above), and the landed Rules::vehicleAbilityTotal
// multiplies a group's stacks by their counts, which vehicleAbilitySum
// never does.

#include "game/combat/combat_queries.h"
#include "game/combat/combat_settings.h"
#include "game/combat/damage_types.h"
#include "game/combat/design_tables.h"
#include "game/combat/ground_combat.h"
#include "game/combat/strategies.h"
#include "game/combat/troop_landing.h"
#include "game/rules/rules.h"
