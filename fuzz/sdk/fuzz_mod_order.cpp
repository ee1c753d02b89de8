// Any arguments text and any target ids of a mod order, checked against a
// declaration with one argument of each type over a small game: a refusal
// with its sentence or the arguments map of the declaration, never a crash,
// and the game as it was. What passes passes again as the arguments text
// of its own result.
//
// The input up to its first zero byte is the arguments text; after it, one
// byte picks the order's target kind and the giving empire, and up to four
// little-endian 32-bit words are the vehicle, fleet, planet and empire
// targets (a missing word is none).
#include "game/codec/state_digest.h"
#include "game/rules/rules.h"
#include "mods/rules_decls.h"
#include "script/json.h"
#include "sdk/rules/mod_orders.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

using namespace vastrel;

// Three empires (the last one dead), two systems, four objects with three
// colonies, three vehicles (one of count 0), two fleets and two designs.
game::GameState smallGame() {
    game::GameState state;
    for (std::int32_t i = 0; i < 3; ++i) {
        game::Empire empire;
        empire.id = game::EmpireId(i);
        empire.alive = i < 2 ? 1 : 0;
        state.empires.push_back(empire);
    }
    state.galaxy.systems.edit().resize(2);
    state.galaxy.objects.edit().resize(4);
    state.colonies.resize(4);
    for (std::int32_t i = 0; i < 3; ++i) {
        game::Colony colony;
        colony.owner = game::EmpireId(i % 2);
        state.colonies[static_cast<std::size_t>(i)] = colony;
    }
    for (std::int32_t i = 0; i < 3; ++i) {
        game::Vehicle vehicle;
        vehicle.id = game::VehicleId(i);
        vehicle.owner = game::EmpireId(i % 2);
        vehicle.count = i == 2 ? 0 : 1;
        state.vehicles.push_back(vehicle);
    }
    state.next_vehicle_id = 3;
    for (std::int32_t i = 0; i < 2; ++i) {
        game::Fleet fleet;
        fleet.id = game::FleetId(i);
        fleet.owner = game::EmpireId(i);
        state.fleets.push_back(fleet);
    }
    state.next_fleet_id = 2;
    state.designs.edit().resize(2);
    return state;
}

mods::OrderDecl declaration(std::string_view appliesTo) {
    mods::OrderDecl decl;
    decl.name = "probe";
    decl.label = "Probe";
    decl.appliesTo = std::string(appliesTo);
    for (std::string_view type : mods::argumentTypes) {
        mods::OrderArgDecl arg;
        arg.name = std::string(type);
        arg.type = std::string(type);
        if (type == "int") {
            arg.min = -5;
            arg.max = 1000;
            arg.defaultValue = script::Value(7);
            arg.hasDefault = true;
        }
        decl.args.push_back(std::move(arg));
    }
    return decl;
}

std::int32_t wordAt(std::string_view bytes, std::size_t index) {
    if (bytes.size() < (index + 1) * 4) return -1;
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index * 4 + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static game::Rules const rules(ruleset::Ruleset{}, std::filesystem::path{});
    static game::GameState const state = smallGame();
    static std::uint64_t const digest = game::stateDigest(state);

    std::string_view const input(reinterpret_cast<char const*>(data), size);
    std::size_t const split = input.find('\0');
    std::string_view const args = input.substr(0, split);
    std::string_view targets = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    unsigned const selector = targets.empty() ? 0U : static_cast<unsigned char>(targets.front());
    if (!targets.empty()) targets.remove_prefix(1);

    mods::OrderDecl const decl = declaration(mods::orderTargets[selector % mods::orderTargets.size()]);
    game::EmpireId const empire(static_cast<std::int32_t>(selector / mods::orderTargets.size() % 4) - 1);
    game::cmd::ModCommand command;
    command.mod = "fuzz";
    command.name = decl.name;
    command.vehicle = game::VehicleId(wordAt(targets, 0));
    command.fleet = game::FleetId(wordAt(targets, 1));
    command.planet = game::ObjectId(wordAt(targets, 2));
    command.empire = game::EmpireId(wordAt(targets, 3));
    command.args = std::string(args);

    auto const checked = sdk::checkModOrder(rules, state, empire, decl, command);
    if (game::stateDigest(state) != digest) std::abort();
    if (!checked) {
        if (checked.error().empty()) std::abort();
        return 0;
    }
    script::Value const& result = checked.value();
    if (!result.isMap() || result.map().size() != decl.args.size()) std::abort();
    for (std::size_t i = 0; i < decl.args.size(); ++i) {
        if (result.map()[i].key != decl.args[i].name) std::abort();
    }
    auto const text = script::toJson(result, false);
    if (!text) std::abort();
    command.args = text.value();
    auto const again = sdk::checkModOrder(rules, state, empire, decl, command);
    if (!again || !(again.value() == result)) std::abort();
    return 0;
}
