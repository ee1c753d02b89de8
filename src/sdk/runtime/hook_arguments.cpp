/*
 * Turns the engine's arguments for a rules hook into the script value that hook's functions
 * receive. hookArgumentsValue switches on the hook and fills a map from the fields of
 * RulesHookArgs that belong to it, while the small helpers before it turn what is absent or out of
 * range into null. A hook's keys are set whatever the arguments hold, so a script can read them
 * without first testing that they exist. The game state is only read.
 */
#include "sdk/runtime/hook_arguments.h"

#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"
#include "game/model/game_state.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/snapshot.h"
#include "sdk/codec/value_forms.h"
#include "sdk/views/view_sections.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::RulesHook;
using script::Value;

// The id is not looked up, so it may name something that is no longer in the state.
template <class Id>
Value idOrNull(Id id) {
    return id.isSome() ? Value(static_cast<std::int64_t>(id.value)) : Value();
}

Value locationOrNull(game::RulesHookArgs const& args) {
    return args.location_present ? encodeLocation(args.location) : Value();
}

// state.colonies is indexed by space object id and has an empty entry where an object has no
// colony. The id comes back only when a colony is there, whereas idOrNull would also pass the id
// of a bare object.
Value colonyOrNull(game::GameState const& state, game::ObjectId object) {
    if (object.isNone()) return Value();
    auto const index = static_cast<std::size_t>(object.value);
    if (index >= state.colonies.size() || !state.colonies[index]) return Value();
    return Value(static_cast<std::int64_t>(object.value));
}

Value kindName(std::uint8_t kind) {
    switch (kind) {
    case game::kEmpireHuman: return Value("human");
    case game::kEmpireComputer: return Value("computer");
    case game::kEmpireNeutral: return Value("neutral");
    // A kind without a name goes through as its number instead of failing.
    default: return Value(static_cast<std::int64_t>(kind));
    }
}

Value setupValue(game::GameSetup const* setup) {
    Value value{Value::Map{}};
    // Without a setup the map keeps the same two keys, with seed 0 and an empty list, so scripts
    // need no special case.
    if (setup == nullptr) {
        value.set("seed", Value(std::int64_t{0}));
        value.set("empires", Value(Value::List{}));
        return value;
    }
    // Script integers are signed 64-bit, so the top bit is cleared to keep the seed from turning
    // negative: 2^63 + 5 becomes 5, while seeds below 2^63 stay as they are.
    value.set("seed", Value(static_cast<std::int64_t>(setup->seed & ~(std::uint64_t{1} << 63))));
    Value::List empires;
    empires.reserve(setup->empires.size());
    for (auto const& empire : setup->empires) {
        Value entry{Value::Map{}};
        entry.set("name", Value(empire.name));
        entry.set("kind", kindName(empire.kind));
        entry.set("preset", Value(empire.preset));
        entry.set("controller", Value(game::computerPlayerText(empire.computerPlayer)));
        empires.push_back(std::move(entry));
    }
    value.set("empires", Value(std::move(empires)));
    return value;
}

// The owners of the vehicles and colonies in the location's sector, each
// once, in ascending order.
Value empiresAt(game::GameState const& state, game::Location const& location) {
    std::vector<std::uint32_t> owners;
    for (auto const& vehicle : state.vehicles) {
        // An entry with a count of 0 does not make its owner present in the sector.
        if (vehicle.count > 0 && vehicle.location == location && vehicle.owner.isSome()) {
            owners.push_back(vehicle.owner.value);
        }
    }
    for (auto const& object : state.galaxy.objects) {
        if (object.system != location.system || !(object.sector == location.sector)) continue;
        auto const index = static_cast<std::size_t>(object.id.value);
        // The tests run from left to right, so index is used as a subscript only once the id is
        // known to be set and inside the table.
        if (object.id.isNone() || index >= state.colonies.size() || !state.colonies[index]) continue;
        if (state.colonies[index]->owner.isSome()) owners.push_back(state.colonies[index]->owner.value);
    }
    // std::unique drops only equal neighbours, so the sort must come first: 3, 1, 3 becomes 1, 3,
    // 3 and then 1, 3.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    Value::List list;
    list.reserve(owners.size());
    for (std::uint32_t const owner : owners) list.emplace_back(static_cast<std::int64_t>(owner));
    return Value(std::move(list));
}

// The battle is an index into state.battles; a missing, negative or too large one gives null
// rather than a read outside the list.
Value battleOrNull(game::GameState const& state, std::optional<std::int32_t> battle) {
    if (!battle || *battle < 0 || static_cast<std::size_t>(*battle) >= state.battles.size()) return Value();
    return battleValue(state.battles[static_cast<std::size_t>(*battle)]);
}

// Messages are searched by id, not indexed by it, and an id that no message has gives null.
Value messageOrNull(game::GameState const& state, std::int32_t id) {
    for (auto const& message : state.messages) {
        if (message.id == id) return encodeMessage(message);
    }
    return Value();
}

}  // namespace

// context.state must not be null. Fields of args that the given hook does not use are ignored.
Value hookArgumentsValue(Perspective const& wholeView, game::TurnContext const& context, RulesHook hook,
                         game::RulesHookArgs const& args) {
    game::GameState const& state = *context.state;
    Value value{Value::Map{}};
    switch (hook) {
    case RulesHook::NewGame: value.set("setup", setupValue(args.setup)); break;
    case RulesHook::OrdersApplied: value.set("empire", idOrNull(args.empire)); break;
    case RulesHook::MovementDay:
        value.set("day", Value(args.day));
        value.set("empire", idOrNull(args.empire));
        break;
    case RulesHook::VehicleEnteredSector:
        value.set("vehicle", idOrNull(args.vehicle));
        value.set("location", locationOrNull(args));
        value.set("empire", idOrNull(args.empire));
        break;
    case RulesHook::BeforeBattle:
        value.set("location", locationOrNull(args));
        // Without a location the list is empty, not null, so a script can loop over it either way.
        value.set("empires", args.location_present ? empiresAt(state, args.location) : Value(Value::List{}));
        break;
    case RulesHook::AfterBattle: value.set("battle", battleOrNull(state, args.battle)); break;
    case RulesHook::VehicleDestroyed:
        // wholeView is needed for this entry alone; the other hooks give a vehicle by its id.
        value.set("vehicle",
                  args.destroyed_vehicle != nullptr ? vehicleValue(wholeView, *args.destroyed_vehicle) : Value());
        value.set("cause", Value(args.text));
        value.set("location", locationOrNull(args));
        value.set("empire", idOrNull(args.empire));
        break;
    case RulesHook::EmpireEndOfTurn:
        value.set("empire", idOrNull(args.empire));
        value.set("step", Value(game::endOfTurnStepName(static_cast<game::EndOfTurnStep>(args.step))));
        value.set("when", Value(args.after != 0 ? "after" : "before"));
        break;
    case RulesHook::ColonyEndOfTurn: value.set("colony", idOrNull(args.colony)); break;
    case RulesHook::ColonyFounded:
        value.set("colony", idOrNull(args.colony));
        value.set("vehicle", idOrNull(args.vehicle));
        value.set("empire", idOrNull(args.empire));
        break;
    case RulesHook::VehicleBuilt:
        value.set("vehicle", idOrNull(args.vehicle));
        // A negative design means there is none.
        value.set("design", args.design >= 0 ? Value(args.design) : Value());
        value.set("count", Value(args.count));
        value.set("colony", idOrNull(args.colony));
        value.set("location", locationOrNull(args));
        value.set("empire", idOrNull(args.empire));
        break;
    case RulesHook::TechResearched:
        value.set("empire", idOrNull(args.empire));
        // Going through the unsigned 32-bit type first keeps the number from being negative.
        value.set("area", Value(static_cast<std::int64_t>(static_cast<std::uint32_t>(args.area))));
        value.set("level", Value(args.level));
        break;
    case RulesHook::TreatyChanged:
        value.set("empire", idOrNull(args.empire));
        value.set("other", idOrNull(args.other_empire));
        value.set("treaty", nameValue(treatyNames(), args.treaty));
        value.set("old_treaty", nameValue(treatyNames(), args.old_treaty));
        break;
    case RulesHook::MessageSent: value.set("message", messageOrNull(state, args.message)); break;
    case RulesHook::EventFired:
        value.set("name", Value(args.text));
        value.set("mod", Value());
        value.set("empire", idOrNull(args.empire));
        // args.colony holds a space object's id in this hook. "object" passes it on as it is,
        // "colony" only when a colony stands there: an event on object 7 without a colony has
        // object 7 and colony null.
        value.set("colony", colonyOrNull(state, args.colony));
        value.set("object", idOrNull(args.colony));
        value.set("vehicle", idOrNull(args.vehicle));
        value.set("location", locationOrNull(args));
        break;
    // These hooks carry no arguments, so their functions get an empty map.
    case RulesHook::GenerateGalaxy:
    case RulesHook::AfterGalaxy:
    case RulesHook::TurnStart:
    case RulesHook::CheckVictory:
    case RulesHook::TurnEnd: break;
    }
    return value;
}

}  // namespace vastrel::sdk
