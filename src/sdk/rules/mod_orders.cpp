/*
 * Lists the mod orders an empire can give to a thing, packs a chosen one into a command, and
 * checks a command against its declaration. The listing and the check apply the same rules on
 * ownership and life, each in its own function, so a change to one has to be made in the other.
 * The check takes the target first, then the argument names, then the values, and returns a
 * complete argument map or the sentence for the first problem. Ids pass through as 32-bit
 * patterns, with all bits set for none.
 */
#include "sdk/rules/mod_orders.h"

#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "mods/order_arguments.h"
#include "script/json.h"
#include "sdk/rules/rules_mods.h"

#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace vastrel::sdk {
namespace {

using script::Value;
using CheckResult = core::Result<Value, std::string>;

// The pattern of a signed -1, so bitsOf of an id left at -1 equals it.
constexpr std::uint32_t kNoTarget = 0xFFFF'FFFFu;
// The largest number a script may use for an id. It still has to pass modelId before it becomes a
// signed id for a vehicle or a fleet.
constexpr std::int64_t kLargestId = 0xFFFF'FFFF;

// The formats' 32-bit pattern of an id: none is all bits set.
std::uint32_t bitsOf(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value); }

// The model's ids are signed: a value from 2^31 up names nothing.
std::optional<std::int32_t> modelId(std::uint64_t value) noexcept {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A vehicle whose count is 0 is treated as not there, even if the state still finds it.
game::Vehicle const* livingVehicle(game::GameState const& state, std::uint64_t id) noexcept {
    std::optional<std::int32_t> const number = modelId(id);
    if (!number) return nullptr;
    game::Vehicle const* const found = state.findVehicle(game::VehicleId(*number));
    return found != nullptr && found->count > 0 ? found : nullptr;
}

game::Fleet const* fleetOf(game::GameState const& state, std::uint64_t id) noexcept {
    std::optional<std::int32_t> const number = modelId(id);
    return number ? state.fleet(game::FleetId(*number)) : nullptr;
}

// Colonies are stored by the id of their object, and the slot of an object without a colony is
// empty. Both the range and the slot must be tested.
game::Colony const* colonyAt(game::GameState const& state, std::uint64_t object) noexcept {
    if (object >= state.colonies.size()) return nullptr;
    std::optional<game::Colony> const& slot = state.colonies[static_cast<std::size_t>(object)];
    return slot ? &*slot : nullptr;
}

// Tells only whether the index is in range; whether the empire is alive is for the caller to ask.
game::Empire const* empireAt(game::GameState const& state, std::uint64_t index) noexcept {
    return index < state.empires.size() ? &state.empires[static_cast<std::size_t>(index)] : nullptr;
}

// The sign is tested before the cast, so an empire of none is not looked up under its bit pattern.
bool isLivingEmpire(game::GameState const& state, game::EmpireId empire) noexcept {
    game::Empire const* const found = empire.value < 0 ? nullptr : empireAt(state, bitsOf(empire.value));
    return found != nullptr && found->isAlive();
}

// Things without an owner belong to no one who gives orders.
bool ownedBy(game::EmpireId owner, game::EmpireId empire) noexcept { return owner.isSome() && owner == empire; }

// Whether the empire may give orders to the thing.
bool mayOrder(game::GameState const& state, game::EmpireId empire, ThingRef const& thing) {
    // An order to the empire itself needs no thing, so the id is not looked at.
    if (thing.kind == "self") return true;
    if (thing.id < 0) return false;
    auto const id = static_cast<std::uint64_t>(thing.id);
    if (thing.kind == "vehicle") {
        game::Vehicle const* const vehicle = livingVehicle(state, id);
        return vehicle != nullptr && ownedBy(vehicle->owner, empire);
    }
    if (thing.kind == "fleet") {
        game::Fleet const* const fleet = fleetOf(state, id);
        return fleet != nullptr && ownedBy(fleet->owner, empire);
    }
    if (thing.kind == "colony") {
        game::Colony const* const colony = colonyAt(state, id);
        return colony != nullptr && ownedBy(colony->owner, empire);
    }
    if (thing.kind == "empire") {
        game::Empire const* const other = empireAt(state, id);
        // Another empire is a target and not a possession: it has to be alive and different from
        // the giver, but no ownership is asked.
        return other != nullptr && id != bitsOf(empire.value) && other->isAlive();
    }
    return false;
}

// Whether a whole number from 0 to 4294967295 names a thing of the type.
bool namesThing(game::GameState const& state, std::string_view type, std::int64_t value) {
    // The range test makes the cast below keep the value; a negative number would otherwise become
    // a huge index.
    if (value < 0 || value > kLargestId) return false;
    auto const id = static_cast<std::uint64_t>(value);
    // Arguments need only exist. Unlike a target, an empire named here may be dead or the giver
    // itself, and a fleet or a colony may belong to anyone.
    if (type == "empire") return id < state.empires.size();
    if (type == "system") return id < state.galaxy.systems.size();
    if (type == "object") return id < state.galaxy.objects.size();
    if (type == "colony") return colonyAt(state, id) != nullptr;
    if (type == "vehicle") return livingVehicle(state, id) != nullptr;
    if (type == "fleet") return fleetOf(state, id) != nullptr;
    if (type == "design") return id < state.designs.size();
    // A type not listed names nothing, so argumentValue refuses any value given for it.
    return false;
}

// The sentence of a target that is not the empire's own, or none.
std::optional<std::string> targetProblem(game::GameState const& state, game::EmpireId empire,
                                         mods::OrderDecl const& decl, game::cmd::ModCommand const& command) {
    // "self" matches no branch and so gives no problem; checkModOrder has by then made sure that
    // no target is set.
    std::string_view const kind = decl.appliesTo;
    if (kind == "fleet") {
        // None is sorted out before the lookup, so that all bits set is never taken for an id.
        game::Fleet const* const fleet =
            bitsOf(command.fleet.value) == kNoTarget ? nullptr : fleetOf(state, bitsOf(command.fleet.value));
        if (fleet == nullptr || !ownedBy(fleet->owner, empire)) {
            return core::format("The order {} needs one of your fleets.", decl.label);
        }
    } else if (kind == "colony") {
        game::Colony const* const colony =
            bitsOf(command.planet.value) == kNoTarget ? nullptr : colonyAt(state, bitsOf(command.planet.value));
        if (colony == nullptr || !ownedBy(colony->owner, empire)) {
            return core::format("The order {} needs one of your colonies.", decl.label);
        }
    } else if (kind == "empire") {
        std::uint32_t const target = bitsOf(command.empire.value);
        game::Empire const* const other = target == kNoTarget ? nullptr : empireAt(state, target);
        // An order from no empire is refused as well: without an own id there is nothing to tell
        // the other empire from.
        if (other == nullptr || empire.value < 0 || target == bitsOf(empire.value) || !other->isAlive()) {
            return core::format("The order {} needs another empire.", decl.label);
        }
    } else if (kind == "vehicle") {
        game::Vehicle const* const vehicle =
            bitsOf(command.vehicle.value) == kNoTarget ? nullptr : livingVehicle(state, bitsOf(command.vehicle.value));
        if (vehicle == nullptr || !ownedBy(vehicle->owner, empire)) {
            return core::format("The order {} needs one of your vehicles.", decl.label);
        }
    }
    return std::nullopt;
}

// The value of one declared argument, or the sentence refusing it.
CheckResult argumentValue(game::GameState const& state, std::string_view label, mods::OrderArgDecl const& arg,
                          Value const* given) {
    std::string_view const type = arg.type;
    // A null given by the player is the same as a missing argument. The default wins if there is
    // one; int, bool and text without one are refused, while an argument that names a thing may
    // stay empty and reaches the script as None.
    if (given == nullptr || given->isNull()) {
        // The default is returned as declared, without the checks below.
        if (arg.hasDefault) return CheckResult::success(arg.defaultValue);
        if (type == "int" || type == "bool" || type == "text") {
            return CheckResult::failure(core::format("The order {} needs its argument '{}'.", label, arg.name));
        }
        return CheckResult::success(Value());
    }
    Value const& value = *given;
    if (type == "bool") {
        if (!value.isBool()) {
            return CheckResult::failure(core::format("{}: '{}' should be true or false.", label, arg.name));
        }
    } else if (type == "text") {
        if (!value.isString()) return CheckResult::failure(core::format("{}: '{}' should be text.", label, arg.name));
        // Counts bytes, so text with characters beyond ASCII reaches the limit with fewer
        // characters.
        if (value.asString().size() > kMaxOrderTextBytes) {
            return CheckResult::failure(core::format("{}: '{}' is too long.", label, arg.name));
        }
    } else if (type == "int") {
        if (!value.isInt()) {
            return CheckResult::failure(core::format("{}: '{}' should be a whole number.", label, arg.name));
        }
        std::int64_t const number = value.asInt();
        // Either bound may be missing and is then not tested. With a min of 1 and no max, 0 is
        // refused and 5000 passes.
        if ((arg.min && number < *arg.min) || (arg.max && number > *arg.max)) {
            return CheckResult::failure(core::format("{}: '{}' is {}, outside {} to {}.", label, arg.name, number,
                                                     mods::boundText(arg.min), mods::boundText(arg.max)));
        }
    } else if (!value.isInt() || !namesThing(state, type, value.asInt())) {
        // What is left are the types that name things. The isInt test stands first because asInt
        // is meant for whole numbers only.
        return CheckResult::failure(core::format("{}: '{}' names no {} of the game.", label, arg.name, type));
    }
    return CheckResult::success(value);
}

}  // namespace

// Gives the orders mod by mod in the order of rulesModsOf, and within a mod as its manifest lists
// them. The list is empty when the empire is dead or may not order the thing, which looks the same
// as no mod having an order for it.
std::vector<ModOrderEntry> modOrdersFor(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId empire, ThingRef const& thing,
                                        std::span<mods::Package const> extraPackages) {
    std::vector<ModOrderEntry> entries;
    if (!isLivingEmpire(state, empire) || !mayOrder(state, empire, thing)) return entries;
    for (mods::Package const* package : detail::rulesModsOf(rules, state, extraPackages)) {
        for (mods::OrderDecl const& decl : package->manifest.rules.orders) {
            if (decl.appliesTo == thing.kind) entries.push_back(ModOrderEntry{package->manifest.id, decl});
        }
    }
    return entries;
}

// Sets at most one target, the one of the thing's kind, which is what checkModOrder asks for. A
// "self" order or an id out of range sets none. Nothing is checked against the game here, so the
// command still has to pass that check.
game::cmd::ModCommand makeModCommand(ModOrderEntry const& order, ThingRef const& thing, Value const& args) {
    game::cmd::ModCommand command;
    command.mod = order.modId;
    command.name = order.decl.name;
    if (thing.id >= 0 && thing.id <= kLargestId) {
        // Goes through unsigned so that the 32 bits are kept: 4294967295 becomes -1, the pattern
        // for none.
        auto const bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(thing.id));
        if (thing.kind == "vehicle") {
            command.vehicle = game::VehicleId(bits);
        } else if (thing.kind == "fleet") {
            command.fleet = game::FleetId(bits);
        } else if (thing.kind == "colony") {
            command.planet = game::ObjectId(bits);
        } else if (thing.kind == "empire") {
            command.empire = game::EmpireId(bits);
        }
    }
    // An empty map is not written out; checkModOrder reads a command without argument text as an
    // empty map, so both mean the same.
    if (args.isMap() && !args.map().empty()) {
        auto text = script::toJson(args, false);
        if (text) command.args = std::move(text).value();
    }
    return command;
}

// The map returned holds each declared argument, including those not given, which carry their
// default or None. The state is only read, so a refused order has changed nothing.
CheckResult checkModOrder(game::Rules const& /*rules*/, game::GameState const& state, game::EmpireId empire,
                          mods::OrderDecl const& decl, game::cmd::ModCommand const& command) {
    std::string const& label = decl.label;
    int targets = 0;
    // Counts the set targets whatever their kind. That the single one is of the right kind follows
    // in targetProblem: a fleet order with only a vehicle set passes the count of 1, then fails
    // because its fleet is none.
    for (std::int32_t const value : {command.vehicle.value, command.fleet.value, command.planet.value,
                                     command.empire.value}) {
        if (bitsOf(value) != kNoTarget) ++targets;
    }
    if (decl.appliesTo == "self") {
        if (targets != 0) {
            return CheckResult::failure(core::format(
                "The order {} is given to the empire itself, not to a vehicle, fleet, colony or empire.", label));
        }
    } else if (targets != 1) {
        return CheckResult::failure(core::format("The order {} is given to one {}.", label, decl.appliesTo));
    }
    if (std::optional<std::string> problem = targetProblem(state, empire, decl, command)) {
        return CheckResult::failure(std::move(*problem));
    }

    // Starts as an empty map, so an order without argument text goes through the same loops and
    // still gets its defaults and its complaints about missing arguments.
    Value given{Value::Map{}};
    if (!command.args.empty()) {
        auto parsed = script::parseJson(command.args, script::kMaxValueDepth);
        // Valid JSON that is not a map, such as a list, is refused too, since the arguments are
        // looked up by name.
        if (!parsed || !parsed.value().isMap()) {
            return CheckResult::failure(core::format("The order {}'s arguments are not a map.", label));
        }
        given = std::move(parsed).value();
    }
    // Every key is known before any value is looked at, so an unknown key
    // is what the player hears about first.
    for (script::Entry const& entry : given.map()) {
        bool declared = false;
        for (mods::OrderArgDecl const& arg : decl.args) declared = declared || arg.name == entry.key;
        if (!declared) {
            return CheckResult::failure(core::format("The order {} has no argument '{}'.", label, entry.key));
        }
    }
    Value result{Value::Map{}};
    // Runs over the declaration and not over the given map, so missing arguments are handled as
    // well and problems are reported in declared order.
    for (mods::OrderArgDecl const& arg : decl.args) {
        CheckResult value = argumentValue(state, label, arg, given.find(arg.name));
        if (!value) return value;
        result.set(arg.name, std::move(value).value());
    }
    return CheckResult::success(std::move(result));
}

// Builds the refusal for a mod that the running game does not have; RulesEngine::giveModOrder uses
// it when the mod's id is not in its list.
game::CommandResult noRulesOfMod(std::string_view modId) {
    return game::CommandResult::refused(core::format("The game has no rules of the mod {}.", modId));
}

}  // namespace vastrel::sdk
