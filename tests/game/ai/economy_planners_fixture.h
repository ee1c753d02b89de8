/*
 * Builds an economy rule set and a rich empire, so that the planner tests only have to change what
 * they are about. The constructor runs useData once without changes and then sets stores, points
 * and tech levels on top. A test may pass useData its own adjustment, and sizedPlanet and
 * plannerContext supply the planets and the context to plan with. The constants are positions in
 * the rule set's lists, so they hold only while useData appends in its present order.
 */
#pragma once
// What the tests of the colony-type choice, the research and intelligence
// ministers and the facility planner share: the small economy with tech
// areas, a mine sweeper, a second level of mine, a yard, intelligence
// projects and planet sizes added, and a race whose computer-player tables
// each test fills in.

#include "ai_fixture.h"
#include "game/ai/data/race_ai_data.h"

#include <functional>
#include <vector>

namespace vastrel::game::testing {

class EconomyPlannersFixture : public AiFixture {
protected:
    // The values are indices into the rule set's tech areas, so their order must match the names
    // in useData, and kAreaCount must grow with them.
    enum Areas : std::uint32_t { kPhysics, kBiology, kMining, kSweeping, kLocked, kChemistry };
    static constexpr std::size_t kAreaCount = 6;
    static constexpr std::int32_t kMaximumLevel = 5;
    // Appended to the economy's facilities.
    static constexpr std::int32_t kMineTwo = 17;
    static constexpr std::int32_t kYard = 18;
    static constexpr std::int32_t kAirMaker = 19;
    // Same order as the intelligence projects in useData.
    enum Projects : std::int32_t { kSabotage, kDefense, kSecret };

    EconomyPlannersFixture() {
        useData([](ruleset::Ruleset&) {});
        us().stored = Resources{100'000, 100'000, 100'000};
        // One level for each area, all at zero, so nothing that has a tech requirement is
        // available until a test raises it.
        us().research.tech_levels.assign(kAreaCount, 0);
        us().research.points = 1'000;
        us().research.spend_evenly = 0;
        us().economy.intelligence = 1'000;
        state.options.allow_intel = true;
        data.settings.maxResearchPoints = 10'000;
        data.settings.maxIntelligencePoints = 10'000;
    }

    // The planners' data set after `adjust`.
    void useData(std::function<void(ruleset::Ruleset&)> const& adjust) {
        useRules([&](ruleset::Ruleset& ruleset) {
            for (char const* name : {"Physics", "Biology", "Mining", "Sweeping", "Locked", "Chemistry"}) {
                TechArea area = techArea(name);
                area.maximumLevel = kMaximumLevel;
                ruleset.techAreas.push_back(area);
            }
            // Asks for level 6 of an area that ends at 5, so this area can never be opened, and
            // neither can the Secret project, which needs its first level.
            ruleset.techAreas[kLocked].requirements = {TechRequirement{kPhysics, kMaximumLevel + 1}};
            // From zero this sweeper is five levels away, three in Sweeping and two in Physics.
            // The Late Sweeper takes only two levels of Biology, although it is listed later and
            // has the larger ability value.
            ruleset.components.push_back(
                component("Sweeper", 6, {TechRequirement{kSweeping, 3}, TechRequirement{kPhysics, 2}},
                          {ability("Mine Sweeping", "1")}));
            ruleset.components.push_back(
                component("Late Sweeper", 7, {TechRequirement{kBiology, 2}}, {ability("Mine Sweeping", "2")}));
            ruleset.facilities.push_back(facility("Mine II", 2, 2, {TechRequirement{kMining, 1}},
                                                  {ability("Resource Generation - Minerals", "1600")}));
            ruleset.facilities.push_back(facility("Yard", 18, 1, {}, {ability("Space Yard", "1")}));
            ruleset.facilities.push_back(facility("Air Maker", 19, 1, {}, {ability("Planet - Change Atmosphere", "1")}));
            ruleset.intelProjects = {project("Sabotage", 100, {}), project("Intelligence Defense", 50, {}),
                                     project("Secret", 10, {TechRequirement{kLocked, 1}})};
            ruleset.planetSizes = {size("Medium Planet", "Medium", 10), size("Large Planet", "Large", 10),
                                   size("Ringworld", "Huge", 10, true), size("Tiny Rock", "Tiny", 1)};
            // Runs after the additions, so a test can change or remove them, and before the
            // indexes are built, so names it adds or alters are found too.
            adjust(ruleset);
            ruleset.buildNameIndexes();
        });
    }

    static IntelProject project(std::string name, std::int64_t cost, std::vector<TechRequirement> requirements) {
        IntelProject made;
        made.name = std::move(name);
        made.cost = cost;
        made.requirements = std::move(requirements);
        return made;
    }

    static PlanetSize size(std::string name, std::string stellar, std::int32_t facilities, bool constructed = false) {
        PlanetSize made;
        made.name = std::move(name);
        made.physicalType = "Planet";
        made.stellarSize = std::move(stellar);
        // Domed and open limits are equal, so the tests do not depend on whether a colony needs
        // domes.
        made.maxFacilities = made.maxFacilitiesDomed = facilities;
        made.maxPopulation = made.maxPopulationDomed = 1'000'000;
        made.constructed = constructed;
        return made;
    }

    // A planet of the size with these values.
    ObjectId sizedPlanet(SystemId system, std::string const& sizeName, std::int32_t minerals = 100,
                         std::int32_t organics = 100, std::int32_t radioactives = 100) {
        ObjectId const id = planet(system);
        Object& made = object(id);
        made.size = sizeName;
        made.minerals = minerals;
        made.organics = organics;
        made.radioactives = radioactives;
        return id;
    }

    // Our context, playing the race data of the fixture in `aiState`.
    ai::AiContext plannerContext(ai::AiState aiState = ai::AiState::Exploration) {
        // The state is written to the empire before the context is made and to the context
        // afterwards, so both sources agree whichever one a planner reads.
        us().ai_state = static_cast<std::int32_t>(aiState);
        ai::AiContext context = contextFor(kUs);
        // The context points at the fixture's data instead of copying it, so changes a test makes
        // later still reach the planner.
        context.aiData = &data;
        context.aiState = static_cast<std::uint8_t>(aiState);
        return context;
    }

    // Sets one bit for each state; with three states this would be 1000 minus 1 in binary, that is
    // 111.
    static constexpr ai::AiStateSet kAllStates{(1u << ai::kAiStateCount) - 1};

    ai::RaceAiData data;
};

}  // namespace vastrel::game::testing
