#pragma once
// One vehicle size ("VehicleSize.txt"): the hull a design is built on, with
// its size, cost, kind and the rules a design on it must keep.

#include "game/abilities/ability.h"
#include "game/names/model_names.h"
#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct Hull {
    std::string name;
    std::string shortName;
    std::string description;
    std::string code;
    std::string primaryBitmapName;   // picture of the hull in a race's picture set
    std::string alternateBitmapName; // tried when the primary picture is missing
    VehicleType vehicleType = VehicleType::Ship;
    std::int32_t tonnage = 0; // kT shared by the components
    std::int64_t costMinerals = 0;
    std::int64_t costOrganics = 0;
    std::int64_t costRadioactives = 0;
    std::int32_t enginesPerMove = 0; // divisor of the engines' movement; 0 or less: no speed
    std::vector<TechRequirement> requirements;
    std::vector<Ability> abilities;
    bool mustHaveBridge = false;
    bool canHaveAuxControl = false;
    std::int32_t minLifeSupport = 0;
    std::int32_t minCrewQuarters = 0;
    bool usesEngines = false;
    std::int32_t maxEngines = 0; // 1 or more: at most this many engines
    std::int32_t pctFighterBays = 0;
    std::int32_t pctColonyModules = 0;
    std::int32_t pctCargo = 0;
};

}  // namespace vastrel::game
