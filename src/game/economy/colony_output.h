#pragma once
// What colonies produce and what of it reaches the treasury: the answers of
// Rules::colonyProduction and Rules::empireProduction (rules.h). Income,
// the economy phases, score, the computer players, the colony windows and
// the scripts' view ("colony_output") read them; fields stay in this order.
//
// A colony's facilities make minerals, organics, radioactives, research and
// intelligence points, scaled by its planet, race, mood and population. The
// output reaches the empire only through a spaceport in the colony's system;
// without one, the home system delivers a share ("Home System Percentage
// Value With No Spaceport", 25 by default) and every other system nothing.

#include "game/model/ids.h"
#include "game/model/resources.h"
#include "game/names/model_names.h"

#include <cstdint>

namespace vastrel::game {

// The supply of a depot without limit.
inline constexpr std::int64_t kUnlimitedSupply = 1'000'000'000;

struct ColonyOutput {
    Resources production;  // this turn, solar part included
    std::int64_t research = 0;
    std::int64_t intelligence = 0;
    // Supply given as a depot: 0 none, kUnlimitedSupply for a facility with
    // "Supply Generation" of 0 or less in all.
    std::int64_t supply = 0;
    bool connected = false;  // the owner has a spaceport in the planet's system
    bool blockaded = false;
    std::int32_t reproduction_percent = 0;
    Mood mood = Mood::Jubilant;
    // 100 when connected, the home-system share in the home system, else 0.
    std::int32_t delivery_percent = 0;
    // The percents that scaled each figure; 100 until they apply (no people,
    // rioting or blockaded).
    std::int32_t minerals_modifier = 100;
    std::int32_t organics_modifier = 100;
    std::int32_t radioactives_modifier = 100;
    std::int32_t research_modifier = 100;
    std::int32_t intelligence_modifier = 100;
    Resources solar;  // the part of production that comes from stars
    // In a finite-resource game, what the colony takes from its planet's
    // remaining amounts; 0 otherwise.
    Resources depletion;
    std::int32_t facilities_operating = 0;  // facilities with a production ability

    friend bool operator==(ColonyOutput const&, ColonyOutput const&) = default;
};

struct EmpireProduction {
    Resources delivered;  // what reaches the treasury
    std::int64_t research = 0;      // delivered
    std::int64_t intelligence = 0;  // delivered
    Resources undelivered;  // produced, but lost for want of a spaceport
    Resources depleted;     // the colonies' depletion added up

    friend bool operator==(EmpireProduction const&, EmpireProduction const&) = default;
};

// What one colony takes from its planet this turn.
struct Depletion {
    ObjectId planet;
    Resources amount;

    friend bool operator==(Depletion const&, Depletion const&) = default;
};

}  // namespace vastrel::game
