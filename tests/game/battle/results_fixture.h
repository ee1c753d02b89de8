#pragma once
// Battles that have ended, for the results and the write-back: the battle
// data set with small fighters and satellites, a cloak, a satellite bay and
// a reactor; the system "Sol"; three empires at war unless a test makes
// peace; colonies on planets of the battle's sector; a recorder of the
// rules hooks.

#include "battle_fixture.h"

#include "game/turn/rules_hooks.h"

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {

inline std::shared_ptr<Rules const> resultRules() {
    ruleset::Ruleset set = *battleRules();
    Hull smallFighter = hull("Small Fighter", VehicleType::Fighter);
    smallFighter.tonnage = 10;
    Hull smallSatellite = hull("Small Satellite", VehicleType::Satellite);
    smallSatellite.tonnage = 10;
    set.vehicleSizes.push_back(smallFighter);
    set.vehicleSizes.push_back(smallSatellite);
    set.components.push_back(part("Cloak", 10, {ability("Cloak Level", "EM Active", "3")}));
    set.components.push_back(part("Satellite Bay", 10, {ability("Launch/Recover Satellites", "1")}));
    set.components.push_back(part("Reactor", 10, {ability("Quantum Reactor", "1")}));
    return testing::makeRules(std::move(set));
}

// What the rules hooks were asked to run, as "hook:text" or "hook:battle".
class HookRecorder : public RulesHooks {
public:
    std::vector<std::pair<RulesHook, RulesHookArgs>> calls;
    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const& args) override { calls.emplace_back(hook, args); }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}

    [[nodiscard]] std::vector<RulesHookArgs> of(RulesHook hook) const {
        std::vector<RulesHookArgs> found;
        for (auto const& [each, args] : calls) {
            if (each == hook) found.push_back(args);
        }
        return found;
    }
};

inline EmpireId const kRed{0};
inline EmpireId const kBlue{1};
inline EmpireId const kGreen{2};

// The place of the named entry in a table of the data set.
template <typename Table>
std::int32_t indexOf(Table const& table, std::string const& name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

struct ResultsTest : BattleTest {
    // Added after the battle data set's own, wherever that ends.
    std::int32_t const kSmallFighter = indexOf(rules.vehicleSizes, "Small Fighter");
    std::int32_t const kSmallSatellite = indexOf(rules.vehicleSizes, "Small Satellite");
    std::int32_t const kCloak = indexOf(rules.components, "Cloak");
    std::int32_t const kSatelliteBay = indexOf(rules.components, "Satellite Bay");
    std::int32_t const kReactor = indexOf(rules.components, "Reactor");

    ResultsTest() : BattleTest(resultRules()) {
        System sol;
        sol.id = SystemId{0};
        sol.name = "Sol";
        state.galaxy.systems.edit().push_back(std::move(sol));
        for (Empire& empire : state.empires) empire.relations.resize(state.empires.size());
    }

    void setTreaty(EmpireId a, EmpireId b, Treaty treaty) {
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].treaty =
            static_cast<std::uint8_t>(treaty);
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    std::int32_t add(combat::Piece piece) { return battle().addPiece(std::move(piece)); }
    combat::Piece& piece(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
    Vehicle& vehicleOf(std::int32_t index) { return *state.findVehicle(piece(index).vehicleId); }

    // A named ship of the empire, in the state and as a piece.
    std::int32_t ship(EmpireId owner, std::string name, std::vector<std::int32_t> parts = {kPlate}) {
        combat::Piece made = vehiclePiece(kShip, std::move(parts), owner);
        made.name = std::move(name);
        state.findVehicle(made.vehicleId)->name = made.name;
        made.vehicle.name = made.name;
        return add(std::move(made));
    }

    // A planet of the battle's sector with the empire's colony, and its piece.
    std::int32_t colonyPiece(EmpireId owner, std::string name, std::int64_t population) {
        Object planet;
        planet.kind = kObjectPlanet;
        planet.name = name;
        ObjectId const id = state.addObject(std::move(planet), SystemId{0});
        Colony colony;
        colony.planet = id;
        colony.owner = owner;
        colony.population = {PopulationGroup{owner, population}};
        state.colonies[static_cast<std::size_t>(id.value)] = colony;
        combat::Piece made = planetPiece({}, population, owner);
        made.objectId = id;
        made.name = std::move(name);
        return add(std::move(made));
    }
    Colony* colonyOf(std::int32_t index) { return state.findColony(piece(index).objectId); }

    std::vector<std::string> log(EmpireId empire) const {
        std::vector<std::string> lines;
        for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire.value)].turn_log)
            lines.push_back(entry.title + "|" + entry.text);
        return lines;
    }

    std::vector<HappinessEvent> const& events() { return turn->happinessEvents; }
};

}  // namespace vastrel::game::battletest
