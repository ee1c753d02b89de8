/*
 * Builds the game state that the diplomacy tests start from and gives them short helpers to read
 * and change it. The constructor extends the rules first, then fills in the empires and systems,
 * and last creates the turn context over both. Tests then edit the state through the helpers and
 * call the context, which sees those edits because it works on the same state object.
 */
#pragma once
// The economy's three empires named for diplomacy (the Kell Dominion, the
// Voss Union, the Tarn League), all in contact and at no treaty, with two
// open tech areas of ten levels and a "Lance" component that needs Physics
// 3, and a turn context on turn 20.

#include "../economy/economy_fixture.h"
#include "game/turn/turn_context.h"

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::testing {

class DiplomacyFixture : public EconomyFixture {
protected:
    // The values double as indexes into tech_levels, so their order must match the order in which
    // the constructor appends the areas.
    enum Areas : std::uint32_t { kPhysics, kBiology };
    // Index of the component the constructor appends, so it holds only while five components come
    // before it.
    static constexpr std::int32_t kLance = 5;
    static constexpr EmpireId kKell = kUs;
    static constexpr EmpireId kVoss = kEnemy;
    static constexpr EmpireId kTarn = kNeighbour;

    DiplomacyFixture() {
        useRules([](ruleset::Ruleset& ruleset) {
            for (char const* name : {"Physics", "Biology"}) {
                ruleset.techAreas.push_back(techArea(name));
                ruleset.techAreas.back().maximumLevel = 10;
            }
            ruleset.components.push_back(component("Lance", 6, {TechRequirement{kPhysics, 3}}));
        });
        setTreaty(kUs, kNeighbour, Treaty::None);
        state.turn = 20;
        char const* const names[] = {"Kell", "Voss", "Tarn"};
        char const* const types[] = {"Dominion", "Union", "League"};
        for (std::size_t i = 0; i < 3; ++i) {
            state.empires[i].name = names[i];
            state.empires[i].empire_type = types[i];
            state.empires[i].research.tech_levels = {0, 0};
            // Contact is set toward the whole list first, then the empire's entry for itself is
            // put back to 0; swapping the two steps would leave it in contact with itself.
            for (Relation& relation : state.empires[i].relations) relation.contact = 1;
            state.empires[i].relations[i].contact = 0;
        }
        state.galaxy.systems.edit()[0].name = "Sol";
        state.galaxy.systems.edit()[1].name = "Vega";
        context = std::make_unique<TurnContext>(*rules, state);
    }

    Empire& empire(EmpireId id) { return state.empires[static_cast<std::size_t>(id.value)]; }
    // The two directions are separate records: relation(a, b) is what a holds about b, and
    // changing it leaves relation(b, a) as it was.
    Relation& relation(EmpireId from, EmpireId to) {
        return empire(from).relations[static_cast<std::size_t>(to.value)];
    }
    std::vector<LogEntry> const& log(EmpireId id) { return empire(id).turn_log; }
    std::vector<std::string> titles(EmpireId id) {
        std::vector<std::string> out;
        for (LogEntry const& entry : log(id)) out.push_back(entry.title);
        return out;
    }
    void clearLogs() {
        for (Empire& e : state.empires) {
            e.turn_log.clear();
            e.history.clear();
        }
    }
    std::int32_t level(EmpireId id, std::uint32_t area) { return empire(id).research.level(area); }
    void setLevel(EmpireId id, std::uint32_t area, std::int32_t value) {
        empire(id).research.tech_levels[area] = value;
    }
    // A design of the owner on the ship hull, made on `turn`.
    std::int32_t ownDesign(EmpireId owner, std::vector<DesignEntry> entries = {}, std::int32_t turn = 3) {
        Design made;
        made.hull = kShipHull;
        made.owner = owner;
        made.created_turn = turn;
        made.entries = std::move(entries);
        return state.addDesign(std::move(made));
    }

    static PackageItem resources(std::int64_t minerals, std::int64_t organics = 0, std::int64_t radioactives = 0) {
        PackageItem made;
        made.kind = 0;
        made.amount = Resources{minerals, organics, radioactives};
        return made;
    }
    static PackageItem item(std::uint8_t kind, std::int32_t value) {
        PackageItem made;
        made.kind = kind;
        // The kind decides which field carries the value: item(7, 1) sets system to 1, just as
        // kind 4 does. A kind without a case keeps its number and drops the value.
        switch (kind) {
            case 1: made.tech = value; break;
            case 2: made.planet = value; break;
            case 3: made.vehicle = value; break;
            case 4:
            case 7: made.system = value; break;
            case 6: made.empire = value; break;
            default: break;
        }
        return made;
    }

    // Held by pointer so that it can be created at the end of the constructor body, after the
    // rules are complete.
    std::unique_ptr<TurnContext> context;
};

}  // namespace vastrel::game::testing
