#pragma once
// A small research game: four tech areas, items of every kind unlocked by
// them, and two living empires. Research is priced by the linear method, so
// level L of an area costs L x its level cost.

#include "../rules/rules_fixture.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::testing {

// Remembers every hook it runs with its arguments.
class CapturingHooks : public RulesHooks {
public:
    struct Call {
        RulesHook hook;
        RulesHookArgs args;
    };
    std::vector<Call> calls;

    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const& args) override { calls.push_back({hook, args}); }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

class ResearchFixture : public ::testing::Test {
protected:
    enum Areas : std::uint32_t {
        kPhysics,   // maximum 5, 100 a level
        kBiology,   // maximum 3, 200 a level; needs Physics 4
        kPsionics,  // maximum 4, 100 a level; a unique area
        kHulls,     // maximum 2, 50 a level
    };
    static constexpr EmpireId kUs{0};
    static constexpr EmpireId kThem{1};
    static constexpr std::uint32_t kNoArea = static_cast<std::uint32_t>(-1);

    static ruleset::Ruleset researchRuleset() {
        ruleset::Ruleset ruleset;
        ruleset.techAreas = {techArea("Physics", 100), techArea("Biology", 200), techArea("Psionics", 100),
                             techArea("Hulls", 50)};
        ruleset.techAreas[kPhysics].maximumLevel = 5;
        ruleset.techAreas[kBiology].maximumLevel = 3;
        ruleset.techAreas[kBiology].requirements = {{kPhysics, 4}};
        ruleset.techAreas[kPsionics].maximumLevel = 4;
        ruleset.techAreas[kPsionics].uniqueArea = 1;
        ruleset.techAreas[kHulls].maximumLevel = 2;
        // Items 0 to 2.
        ruleset.components = {component("Laser", 1, {{kPhysics, 1}}), component("Plasma", 2, {{kPhysics, 3}}),
                              component("Bio Armor", 3, {{kBiology, 1}})};
        // Items 3 and 4.
        ruleset.facilities = {facility("Lab", 1, 1, {{kPhysics, 3}}), facility("Clinic", 2, 1, {{kBiology, 1}})};
        // Items 5 and 6.
        ruleset.vehicleSizes.resize(2);
        ruleset.vehicleSizes[0].name = "Frigate";
        ruleset.vehicleSizes[0].requirements = {{kHulls, 1}};
        ruleset.vehicleSizes[1].name = "Cruiser";
        ruleset.vehicleSizes[1].requirements = {{kHulls, 2}, {kPhysics, 3}};
        // Item 7.
        ruleset.intelProjects.resize(1);
        ruleset.intelProjects[0].name = "Sabotage";
        ruleset.intelProjects[0].requirements = {{kPhysics, 4}};
        return ruleset;
    }

    ResearchFixture() : rules(makeRules(researchRuleset())) {
        state.options.tech_cost = 0;
        for (std::int32_t i = 0; i < 2; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
    }

    Empire& us() { return state.empires[0]; }
    ResearchState& research() { return us().research; }
    std::vector<LogEntry> const& log() { return us().turn_log; }

    std::vector<std::string> titles() {
        std::vector<std::string> all;
        for (LogEntry const& entry : log()) all.push_back(entry.title);
        return all;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (LogEntry const& entry : log()) all.push_back(entry.text);
        return all;
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

}  // namespace vastrel::game::testing
