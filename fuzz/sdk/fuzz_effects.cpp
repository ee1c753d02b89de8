// Any JSON a rules script could send as an effect call: {"name": effect,
// "args": arguments, "kind": call kind, "hook": call name}. The effect runs
// inside a rules call over a small game (no interpreter): it answers or
// refuses with a named Python exception, never crashes, and a refusal
// leaves the game as it was, except for the effects that may have changed
// something before they refused. The game holds a colony, a fleet and a
// vehicle of every kind, so that every reader and check can be reached.
#include "game/codec/state_digest.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "script/json.h"
#include "sdk/rules/effects.h"
#include "sdk/rules/rules_engine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vastrel::script::Value;
namespace game = vastrel::game;
namespace detail = vastrel::sdk::detail;

// A host without a runtime: the effects only charge it.
class NoRuntime final : public detail::ScriptHost {
public:
    bool acquireRuntime() override { return false; }
    std::string const& runtimeError() const override { return problem_; }
    // Fails for every script with the same text that runtimeError gives, so an effect that tried
    // to run one would get an error and never a value.
    vastrel::core::Result<Value, vastrel::script::Error> runScript(std::string_view, std::string_view, Value const&,
                                                                   std::int64_t) override {
        return vastrel::core::Result<Value, vastrel::script::Error>::failure(
            vastrel::script::Error{vastrel::script::Error::Kind::Usage, {}, problem_, {}});
    }
    std::int64_t lastCallCost() const override { return 0; }
    // Charges are dropped, so none add up from one input to the next.
    void addBudget(std::int64_t) override {}
    bool inScriptCall() const override { return false; }

private:
    std::string problem_ = "no script runtime here";
};

// Effects that may change the game before they refuse: a planet's earlier
// fields, and draws of the game's random numbers.
constexpr std::array<std::string_view, 2> kChangeBeforeRefusing{"set_planet", "link_systems"};

// Used by both smallRuleset and smallGame: hull i has type i, and design i names hull i. Both
// loops must run over the same count for that to hold.
constexpr std::uint8_t kVehicleTypes = 8;

// The game built by smallGame refers to these entries by position and by name, so reordering or
// renaming here means changing it there as well.
vastrel::ruleset::Ruleset smallRuleset() {
    vastrel::ruleset::Ruleset ruleset;
    ruleset.planetSizes.resize(2);
    // Every object in smallGame has this size name. "Huge" keeps its default limits and is there
    // as a second name to choose.
    ruleset.planetSizes[0].name = "Tiny";
    ruleset.planetSizes[0].maxFacilities = 4;
    ruleset.planetSizes[0].maxPopulation = 100;
    ruleset.planetSizes[0].maxFacilitiesDomed = 4;
    ruleset.planetSizes[0].maxPopulationDomed = 100;
    ruleset.planetSizes[1].name = "Huge";
    // One area with a maximum and one without.
    ruleset.techAreas.resize(2);
    ruleset.techAreas[0].name = "Physics";
    ruleset.techAreas[0].maximumLevel = 2;
    ruleset.techAreas[1].name = "Lore";
    ruleset.facilities.resize(3);
    for (std::size_t i = 0; i < ruleset.facilities.size(); ++i) ruleset.facilities[i].name = "Works " + std::to_string(i);
    game::Component plate;
    plate.name = "Plate";
    plate.tonnage = 10;
    plate.structure = 20;
    ruleset.components.push_back(plate);
    // Enough for a map to be read and every kind of object to get its looks.
    game::SystemType ordinary;
    ordinary.name = "Ordinary";
    ruleset.systemTypes.push_back(ordinary);
    for (char const* kind : {"Star", "Planet", "Asteroids", "Storm", "Warp Point", "Destroyed Star", "Comet"}) {
        game::SectType looks;
        looks.physicalType = kind;
        ruleset.sectTypes.push_back(looks);
    }
    // A hull of every vehicle type, in the types' order.
    for (std::uint8_t type = 0; type < kVehicleTypes; ++type) {
        game::Hull hull;
        hull.name = "Hull " + std::to_string(type);
        hull.vehicleType = static_cast<game::VehicleType>(type);
        hull.tonnage = 100;
        ruleset.vehicleSizes.push_back(hull);
    }
    return ruleset;
}

// Ids and positions agree for empires, systems and objects, but not for vehicles, whose ids start
// at 3. The result is the same on each call, because the random state comes from a fixed seed.
game::GameState smallGame() {
    game::GameState state;
    state.turn = 12;
    state.random_state = game::RandomState::fromSeed(187);
    for (std::int32_t i = 0; i < 3; ++i) {
        game::Empire empire;
        empire.id = game::EmpireId(i);
        empire.name = i == 0 ? "Orrin" : i == 1 ? "Valka" : "Tessel";
        // The third empire is dead, which gives effects a target that exists but is out of play.
        empire.alive = i == 2 ? 0 : 1;
        empire.relations.resize(3);
        state.empires.push_back(empire);
    }
    // Contact is stored per side, so it is set in both directions for the first two empires.
    // Neither has it set with the third.
    state.empires[0].relations[1].contact = 1;
    state.empires[1].relations[0].contact = 1;
    for (std::int32_t s = 0; s < 2; ++s) {
        game::System system;
        system.id = game::SystemId(s);
        system.name = s == 0 ? "Sol" : "Vega";
        for (std::int32_t o = 0; o < 2; ++o) {
            game::Object object;
            // The size before the push is the new index, so system 0 gets objects 0 and 1, and
            // system 1 gets 2 and 3.
            object.id = game::ObjectId(static_cast<std::int32_t>(state.galaxy.objects.size()));
            object.slot = object.id.value;
            object.system = system.id;
            object.sector = game::Sector{static_cast<std::uint8_t>(3 + o), 4};
            object.size = "Tiny";
            system.objects.push_back(object.id);
            state.galaxy.objects.edit().push_back(object);
        }
        state.galaxy.systems.edit().push_back(system);
    }
    // One optional slot per object, at the same index, so this must follow the loop that adds the
    // objects. Only object 1 gets a colony; the other three slots stay empty.
    state.colonies.resize(state.galaxy.objects.size());
    state.colonies[1].emplace();
    state.colonies[1]->planet = game::ObjectId(1);
    state.colonies[1]->owner = game::EmpireId(0);
    state.colonies[1]->population = {{game::EmpireId(0), 40}, {game::EmpireId(1), 5}};
    // Positions in the ruleset's three facilities, so each must stay below 3.
    state.colonies[1]->facilities = {0, 2};
    state.colonies[1]->homeworld = 1;
    state.colonies[1]->colony_type = "Balanced";
    state.empires[0].colony_types = {"Balanced", "Mining"};
    state.empires[0].research.tech_levels = {1};
    // The ids leave gaps: 0 to 2 and 4 name no vehicle. Vehicle 5 belongs to the second empire and
    // has count 0, so it is found in the list though nothing is left of it.
    for (std::int32_t const id : {3, 5}) {
        game::Vehicle vehicle;
        vehicle.id = game::VehicleId(id);
        vehicle.slot = 10 + id;
        vehicle.owner = game::EmpireId(id == 3 ? 0 : 1);
        vehicle.count = id == 3 ? 1 : 0;
        vehicle.location = game::Location{game::SystemId(0), game::Sector{6, 6}};
        state.vehicles.push_back(vehicle);
    }
    // A design and a vehicle of every type for the first empire (ids 6 to
    // 13, a ship first), a ship design for the second, and a fleet.
    state.next_vehicle_id = 6;
    for (std::uint8_t type = 0; type < kVehicleTypes; ++type) {
        game::Design design;
        design.owner = game::EmpireId(0);
        design.name = "Design " + std::to_string(type);
        design.hull = type;
        // The first two types get three entries and the others one, so designs differ in length.
        design.entries.assign(type < 2 ? 3 : 1, game::DesignEntry{0, -1});
        std::int32_t const id = state.addDesign(design);
        game::Vehicle vehicle;
        vehicle.owner = game::EmpireId(0);
        vehicle.design = id;
        vehicle.name = design.name;
        vehicle.count = type < 2 ? 1 : 3;
        // One damage value per design entry, so the length follows the design. The first vehicle
        // gets {5, 5, 5}, the others zeros.
        vehicle.component_damage.assign(design.entries.size(), type == 0 ? 5 : 0);
        vehicle.supply = 50;
        vehicle.location = game::Location{game::SystemId(0), game::Sector{6, 6}};
        state.addVehicle(vehicle);
    }
    game::Design theirs;
    theirs.owner = game::EmpireId(1);
    theirs.name = "Theirs";
    theirs.entries.assign(1, game::DesignEntry{0, -1});
    state.addDesign(theirs);
    game::Fleet fleet;
    fleet.owner = game::EmpireId(0);
    fleet.name = "First";
    fleet.members = {game::VehicleId(6), game::VehicleId(7)};
    // The fleet's id is known only once it has been added, so its members are pointed at it
    // afterwards.
    game::FleetId const fleetId = state.addFleet(fleet).id;
    // Positions, not ids: the vehicles with ids 3 and 5 fill 0 and 1, so 2 and 3 are ids 6 and 7,
    // the fleet's members. Both sides of the link must name the same vehicles.
    state.vehicles[2].fleet = fleetId;
    state.vehicles[3].fleet = fleetId;
    return state;
}

// The engine is built from the other members and declared last, so it is destroyed before them. It
// is given the address of mod, so a Fixture must stay where it was made.
struct Fixture {
    game::Rules rules{smallRuleset(), std::filesystem::path{}};
    game::GameState start = smallGame();
    vastrel::mods::Package mod;
    NoRuntime host;
    std::unique_ptr<detail::RulesEngine> engine;

    Fixture() {
        // The manifest is filled before the engine is built from it. It declares one option and
        // one event, so that inputs have a valid name of each to hit.
        mod.manifest.id = "fuzzed";
        mod.holds = vastrel::mods::kHoldsRules;
        vastrel::mods::OptionDecl option;
        option.name = "speed";
        option.max = 10;
        mod.manifest.rules.options.push_back(option);
        vastrel::mods::EventDecl event;
        event.name = "storm";
        mod.manifest.rules.events.push_back(event);
        engine = std::make_unique<detail::RulesEngine>(rules, start, std::vector<vastrel::mods::Package const*>{&mod},
                                                       true, host);
    }
};

// Built on the first input and then shared by all later ones, engine included; only the game is
// copied for each run.
Fixture& fixture() {
    static Fixture made;
    return made;
}

// A missing key and a value that is not a string both give the fallback. The view may point into
// the map, so the caller copies it into a string.
std::string_view textOf(Value const& map, std::string_view key, std::string_view fallback) {
    Value const* const found = map.find(key);
    return found != nullptr && found->isString() ? std::string_view(found->asString()) : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto parsed = vastrel::script::parseJson(text);
    if (!parsed || !parsed.value().isMap()) return 0;
    Value const& input = parsed.value();
    Value const* const name = input.find("name");
    if (name == nullptr || !name->isString()) return 0;
    Value const* const given = input.find("args");
    // Arguments of any JSON type are passed on unchanged, a list or a number too; only a missing
    // "args" becomes an empty map.
    Value const arguments = given != nullptr ? *given : Value(Value::Map{});

    Fixture& made = fixture();
    // A copy, so that what one effect changes cannot reach the next input.
    game::GameState state = made.start;
    game::TurnContext context(made.rules, state);
    // {"name": "set_planet"} alone runs as a "hook" call named "turn_start", for the first
    // empire's index 0 or any other reader of that second field.
    detail::RulesCall const call{&context, 0, std::string(textOf(input, "kind", "hook")),
                                 std::string(textOf(input, "hook", "turn_start"))};
    std::uint64_t const before = game::stateDigest(state);
    try {
        // Lives inside the try, so a refusal ends the scope before the handler compares digests.
        // Exceptions other than NativeError are not caught and end the run as a crash.
        detail::RulesEngine::CallScope const scope(*made.engine, call);
        (void)detail::applyEffect(*made.engine, name->asString(), arguments);
    } catch (vastrel::script::NativeError const& error) {
        std::string_view const type = error.type();
        if (type != "TypeError" && type != "ValueError" && type != "RuntimeError" && type != "KeyError") std::abort();
        if (std::string_view(error.what()).empty()) std::abort();
        // Exempts the listed effects from the digest check only; their exception type and message
        // are still checked above.
        bool const mayHaveChanged = std::find(kChangeBeforeRefusing.begin(), kChangeBeforeRefusing.end(),
                                              name->asString()) != kChangeBeforeRefusing.end();
        if (!mayHaveChanged && game::stateDigest(state) != before) std::abort();
    }
    return 0;
}
