#pragma once
// The computer-player data of one race and minister style: one member per
// section of the race's computer-player files, read over the built-in
// defaults. A record handed out by the cache never changes afterwards.

#include "game/ai/data/ai_plans.h"
#include "game/ai/data/ai_rules.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/model/empire.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::game::ai {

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

    // The plan that applies, or null. Plans later in their list win, so a
    // file or the built-in data orders them from general to particular.
    [[nodiscard]] VehiclePlan const* vehiclePlanFor(AiState state) const;
    // The queue type matched by sameName.
    [[nodiscard]] FacilityPlan const* facilityPlanFor(AiState state, std::string_view queueType) const;
    // The last plan whose colony type holds `colonyType` (ASCII case not
    // counting); null for an empty text.
    [[nodiscard]] UnitPlan const* unitPlanFor(std::string_view colonyType) const;
    // The first template of that name (sameName), or null.
    [[nodiscard]] DesignTemplate const* designTemplate(std::string_view name) const;

    friend bool operator==(RaceAiData const&, RaceAiData const&) = default;
};

}  // namespace vastrel::game::ai
