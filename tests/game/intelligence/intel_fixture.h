/*
 * Sets up the rules and the game state that the intelligence tests share. Building the fixture
 * makes the rules from a ruleset, fills in three empires whose ids equal their positions, puts the
 * first two in contact and seeds the generator. Tests then change the state through the references
 * returned by empire and intel. The rules are const, so a test that needs others replaces the
 * whole pointer.
 */
#pragma once
// A small intelligence game: three living empires, the first two in contact,
// and a handful of intelligence projects of every sort: two defense
// projects, an attack of a known effect, a type a mod declares and a type
// nobody knows.

#include "../rules/rules_fixture.h"
#include "game/model/game_state.h"
#include "game/turn/turn_context.h"

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::testing {

class IntelFixture : public ::testing::Test {
protected:
    // The values are indexes into the project list in intelRuleset, so both must keep the same
    // order. Project 5 is the first index without a project, and tests use it as an unknown one.
    enum Projects : std::int32_t {
        kWatch,     // defense, cost 1000, amount 2
        kSabotage,  // "Ship - Damage", cost 100, amount 50, needs 3 levels
        kRumours,   // a mod's type, cost 100
        kOddity,    // a type nobody knows, cost 100
        kVigil,     // defense, cost 500, amount 5
    };
    static constexpr EmpireId kUs{0};
    static constexpr EmpireId kThem{1};
    static constexpr EmpireId kThird{2};

    static IntelProject project(std::string name, std::string type, std::int64_t cost, std::int32_t amount) {
        IntelProject made;
        made.name = std::move(name);
        made.type = std::move(type);
        made.cost = cost;
        made.effectAmount = amount;
        // The picture names are built from the project's name, so tests can tell from a message's
        // subject which project and which side it shows: "SabotageSource", "WatchTarget".
        made.sourcePicture = made.name + "Source";
        made.targetPicture = made.name + "Target";
        return made;
    }

    static ruleset::Ruleset intelRuleset() {
        ruleset::Ruleset ruleset;
        ruleset.techAreas = {techArea("Espionage"), techArea("Stealth")};
        ruleset.intelProjects = {project("Watch", "Intelligence Defense", 1000, 2),
                                 project("Sabotage", "Ship - Damage", 100, 50),
                                 project("Rumours", "Spread Rumours", 100, 0),
                                 project("Oddity", "Nonsense", 100, 0),
                                 project("Vigil", "intelligence defense", 500, 5)};
        // The first number is the index of a tech area in the list above and the second the level
        // needed there, 2 + 1 = 3 levels in all.
        ruleset.intelProjects[kSabotage].requirements = {{0, 2}, {1, 1}};
        // Being listed here is what makes "Spread Rumours" a known type. "Nonsense" is left out,
        // so Oddity stays unknown.
        ruleset.modIntelProjects = {"Spread Rumours"};
        return ruleset;
    }

    IntelFixture() : IntelFixture(intelRuleset()) {}
    // Derived fixtures pass their own ruleset here and still get the same three empires.
    explicit IntelFixture(ruleset::Ruleset ruleset) : rules(makeRules(std::move(ruleset))) {
        char const* const names[] = {"Orrin", "Valka", "Tessel"};
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.name = names[i];
            empire.empire_type = "League";
            empire.leader_title = "Warden";
            empire.leader_name = std::string{names[i]} + "son";
            // One slot per empire, its own included, lets meet and part use an empire id directly
            // as an index.
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        meet(kUs, kThem);
        state.random_state = RandomState::fromSeed(20261218);
    }

    // Contact is stored separately on each side, so both are set together. Neither id is checked,
    // so both must belong to existing empires.
    void meet(EmpireId a, EmpireId b) {
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].contact = 1;
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].contact = 1;
    }
    void part(EmpireId a, EmpireId b) {
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].contact = 0;
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].contact = 0;
    }

    Empire& empire(EmpireId id) { return state.empires[static_cast<std::size_t>(id.value)]; }
    IntelState& intel(EmpireId id) { return empire(id).intelligence; }
    std::vector<LogEntry> const& log(EmpireId id) { return empire(id).turn_log; }

    static IntelProjectOrder entry(std::int32_t project, EmpireId target, std::int64_t progress) {
        IntelProjectOrder made;
        made.project = project;
        made.target_empire = target.value;
        made.progress = progress;
        return made;
    }
    static IntelProjectOrder defense(std::int32_t project, std::int64_t stored) {
        // A defense project names no target, which is why its orders carry the empty empire id.
        return entry(project, EmpireId::none(), stored);
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

}  // namespace vastrel::game::testing
