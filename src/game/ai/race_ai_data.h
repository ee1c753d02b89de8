#pragma once
// The computer-player data of one race and minister style: one member per
// section of the race's computer-player files, read over the built-in
// defaults. A record handed out by the cache never changes afterwards.

#include "game/model/empire.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::game::ai {

// The section records. Their fields come with their section readers; until
// then each holds its defaults only.
struct AngerRules {
    friend bool operator==(AngerRules const&, AngerRules const&) = default;
};
struct PoliticsRules {
    friend bool operator==(PoliticsRules const&, PoliticsRules const&) = default;
};
struct AiSettings {
    friend bool operator==(AiSettings const&, AiSettings const&) = default;
};
struct FleetRules {
    friend bool operator==(FleetRules const&, FleetRules const&) = default;
};
struct RaceProfile {
    friend bool operator==(RaceProfile const&, RaceProfile const&) = default;
};
struct ResearchGoal {
    friend bool operator==(ResearchGoal const&, ResearchGoal const&) = default;
};
struct PlanetTypePlan {
    friend bool operator==(PlanetTypePlan const&, PlanetTypePlan const&) = default;
};
struct FacilityPlan {
    friend bool operator==(FacilityPlan const&, FacilityPlan const&) = default;
};
struct VehiclePlan {
    friend bool operator==(VehiclePlan const&, VehiclePlan const&) = default;
};
struct DesignTemplate {
    friend bool operator==(DesignTemplate const&, DesignTemplate const&) = default;
};
struct UnitPlan {
    friend bool operator==(UnitPlan const&, UnitPlan const&) = default;
};

// Speech key in nameKey form -> its texts in file order.
using SpeechTexts = std::unordered_map<std::string, std::vector<std::string>>;

struct RaceAiData {
    AngerRules anger;
    PoliticsRules politics;
    AiSettings settings;
    FleetRules fleets;
    RaceProfile general;
    std::vector<ResearchGoal> research;
    std::vector<PlanetTypePlan> planetTypes;
    std::vector<FacilityPlan> facilityPlans;
    std::vector<VehiclePlan> vehiclePlans;
    std::vector<DesignTemplate> designTemplates;
    SpeechTexts speechTexts;
    std::vector<Strategy> strategies;
    bool researchInvalid = false;
    bool unitsInvalid = false;
    bool unitsFileFound = false;
    std::int32_t unitReservePercent = 0;
    std::vector<UnitPlan> unitPlans;

    // The texts of a speech key (any spelling sameName accepts); null when
    // the key is absent or has no texts.
    [[nodiscard]] std::vector<std::string> const* speech(std::string_view key) const;

    friend bool operator==(RaceAiData const&, RaceAiData const&) = default;
};

}  // namespace vastrel::game::ai
