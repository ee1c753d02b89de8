#pragma once
// The captured-planet rules that writing a battle back leans on: handing a
// colony to its captor, merging unit stacks and settling landed troops.
// They belong to the captures code; until it lands these stand in for it
// (capture_seams.cpp) and then forward to it, so the write-back never
// holds a second copy of those rules.

#include "game/model/cargo.h"
#include "game/model/ids.h"

#include <span>
#include <vector>

namespace vastrel::game {
struct Colony;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::combat::seams {

// The colony passes to the captor, with its reports and histories.
void capturePlanet(TurnContext& turn, Colony& colony, EmpireId captor);
// Each stack with units joins the list's stack of its design, or is appended.
void addUnitStacks(std::vector<UnitStack>& list, std::span<UnitStack const> stacks);
// The landed troops leave the planet (joining its cargo when `join`); the
// landing empire and the militia are reset.
void settleLandedTroops(Colony& colony, bool join);

}  // namespace vastrel::game::combat::seams
