#pragma once
// People and units: what colonies hold, vehicles carry and unit groups are
// made of.

#include "game/model/ids.h"
#include "game/model/inline_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

struct PopulationGroup {
    EmpireId race;            // the empire whose race these people are
    std::int64_t amount = 0;  // in the population units of the rules

    friend bool operator==(PopulationGroup const&, PopulationGroup const&) = default;
};

struct UnitStack {
    std::int32_t design = -1;
    std::int32_t count = 0;

    friend bool operator==(UnitStack const&, UnitStack const&) = default;
};

// A colony holds one group of people nearly always, a hold one or two, a
// unit group or a hold a stack or two: lists of that many keep them inside.
using PopulationGroups = InlineList<PopulationGroup, 2>;
using UnitStacks = InlineList<UnitStack, 2>;

struct Cargo {
    PopulationGroups population;
    UnitStacks units;

    friend bool operator==(Cargo const&, Cargo const&) = default;
};

// The one merge of unit-stack lists: each added stack with units joins the
// list's stack of its design (the count saturating), or is appended when the
// list has none; stacks of 0 or fewer units add nothing
// (model/unit_stack_merge.cpp).
void addUnitStacks(UnitStacks& stacks, std::span<UnitStack const> added);

}  // namespace vastrel::game
