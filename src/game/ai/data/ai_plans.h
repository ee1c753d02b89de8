/*
 * Holds plain records that carry no behaviour beyond comparison, and check none of their values.
 * Plans with a state set apply to chosen AI states, while a unit plan is looked up by colony type.
 * Records refer to designs and types by name, as text, so a misspelt name shows up only when a
 * planner fails to match it. In vehicle and unit plans the order of the items is their priority.
 */
#pragma once
// The records of what a race's computer player aims at and builds: its
// profile, fleets, research goals, design templates, construction plans and
// colony-type targets. Members start at their built-in values; the built-in
// lists themselves are in builtin_plans.h.

#include "game/ai/data/ai_vocabulary.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::ai {

struct RaceProfile {
    std::string name = "Built-in";
    std::string description;
    std::string demeanor;
    std::string culture;

    // Defaulted equality takes in every member, so one added later is compared without a change
    // here. It needs each member's type to be comparable, which is why the nested records declare
    // it too.
    friend bool operator==(RaceProfile const&, RaceProfile const&) = default;
};

struct FleetDivision {
    std::int32_t maxShips = 0;
    std::int32_t maxPlanets = 0;
    std::int32_t fleetCount = 0;

    friend bool operator==(FleetDivision const&, FleetDivision const&) = default;
};

// Built-in values here; the reader rewrites every member from its file.
struct FleetRules {
    // maxShips rises from entry to entry and fleetCount with it, from 2 to 8, while maxPlanets is
    // 0 throughout.
    std::vector<FleetDivision> divisions{{15, 0, 2}, {40, 0, 4}, {90, 0, 6}, {1000000, 0, 8}};
    std::int32_t shipsForFleetsPercent = 60;
    std::int32_t dontUseForTurns = 30;
    std::string defaultFormation;
    std::string defaultStrategy;
    std::int32_t defensePercent = 40;

    friend bool operator==(FleetRules const&, FleetRules const&) = default;
};

struct ResearchGoal {
    AiStateSet states;
    std::string techAreaName;
    std::int32_t techAreaLevel = 0;
    std::int32_t techAreaMinPercent = 0;

    friend bool operator==(ResearchGoal const&, ResearchGoal const&) = default;
};

struct MiscAbility {
    std::string name;
    std::int32_t spacesPerOne = 0;

    friend bool operator==(MiscAbility const&, MiscAbility const&) = default;
};

struct DesignTemplate {
    // A vehicle plan entry may name a template, and that reading is tried before the entry is
    // taken as a design type.
    std::string name;
    std::string designType;
    VehicleType vehicleType = VehicleType::Ship;
    std::string defaultStrategy;
    std::int32_t sizeMinimumKt = 0;
    std::int32_t sizeMaximumKt = 0;
    std::vector<std::string> mustHaveAbilities;
    std::int32_t minimumSpeed = 0;
    std::int32_t desiredSpeed = 0;
    // The braces zero all five places; without them the array would start with indeterminate
    // values.
    std::array<std::int32_t, 5> majorityWeaponFamilies{};
    std::array<std::int32_t, 5> secondaryWeaponFamilies{};
    std::int32_t shieldsSpacesPerOne = 0;
    std::int32_t armorSpacesPerOne = 0;
    std::string majorityCompAbility;
    std::int32_t majorityCompSpacesPerOne = 0;
    std::string secondaryCompAbility;
    std::int32_t secondaryCompSpacesPerOne = 0;
    std::vector<MiscAbility> miscAbilities;

    friend bool operator==(DesignTemplate const&, DesignTemplate const&) = default;
};

struct FacilityPlanItem {
    std::string ability;
    std::int32_t amount = 0;

    friend bool operator==(FacilityPlanItem const&, FacilityPlanItem const&) = default;
};

struct FacilityPlan {
    AiStateSet states;
    std::string queueType;
    std::vector<FacilityPlanItem> items;

    friend bool operator==(FacilityPlan const&, FacilityPlan const&) = default;
};

struct VehiclePlanItem {
    // Holds a template name, a design type or "Colonizer", tried in that order; an entry that
    // yields no design is passed over.
    std::string designType;
    // Compared as have × planetsPerItem against ten per colony. With 7 colonies and a value of 20,
    // 3 items give 60 of 70 and more are wanted, while 4 give 80 and suffice. Zero or less
    // switches this test off.
    std::int32_t planetsPerItem = 0;
    // Must be met along with the share above. With both at 0 the entry always counts as satisfied
    // and queues nothing.
    std::int32_t mustHaveAtLeast = 0;

    friend bool operator==(VehiclePlanItem const&, VehiclePlanItem const&) = default;
};

struct VehiclePlan {
    AiStateSet states;
    // The walk returns to the first item after each one queued, so later items wait until earlier
    // ones are satisfied or cannot be built.
    std::vector<VehiclePlanItem> items;

    friend bool operator==(VehiclePlan const&, VehiclePlan const&) = default;
};

// Unit tonnage is limited to this many kT.
inline constexpr std::int32_t kMaxUnitKt = 65000;

struct UnitPlanItem {
    // Must match the vocabulary's spelling exactly, or the entry is skipped.
    std::string unitType;
    // Measured against count × hull size of the stored units before queueing, not as a cap on the
    // new item: at 90 kT of 100 another item may still be queued. At 0 the entry never queues.
    std::int32_t maximumKt = 0;

    friend bool operator==(UnitPlanItem const&, UnitPlanItem const&) = default;
};

struct UnitPlan {
    std::string colonyType;
    // The first item that can be queued ends the colony's turn for that run.
    std::vector<UnitPlanItem> items;

    friend bool operator==(UnitPlan const&, UnitPlan const&) = default;
};

struct PlanetTypePlan {
    AiStateSet states;
    std::string planetType;
    std::int32_t maxPerSystem = 0;
    std::int32_t percentOfColonies = 0;
    std::string minimumPlanetSize;
    std::int32_t mineralValue = 0;
    std::int32_t organicsValue = 0;
    std::int32_t radioactivesValue = 0;
    std::int32_t maximumTotalInEmpire = 0;

    friend bool operator==(PlanetTypePlan const&, PlanetTypePlan const&) = default;
};

}  // namespace vastrel::game::ai
