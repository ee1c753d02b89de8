// The effects on treaties, names, the log, the game's end and the mods' own
// data.

#include "core/format.h"
#include "game/names/model_names.h"
#include "game/turn/turn_context.h"
#include "mods/package.h"
#include "script/interpreter.h"
#include "sdk/rules/mod_data.h"
#include "sdk/rules/object_effects.h"
#include "sdk/rules/rules_engine.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

constexpr std::size_t kNameBytes = 64;

// Reads the id as a 64-bit number first and narrows it only once it is known to fit, so 2147483648
// ends as "no such fleet" instead of wrapping to a negative id. The reference returned leads into
// the turn's own state: what the caller writes through it changes the game.
game::Fleet& fleetArg(EffectCall const& call, EffectArgs const& args, std::string_view name) {
    std::int64_t const number = args.whole(name, std::nullopt, 0, kLargestId);
    // Ids are 32-bit signed in the state: a larger number names no fleet.
    game::Fleet* const found = number <= std::numeric_limits<std::int32_t>::max()
                                   ? call.turn.state->fleet(game::FleetId{static_cast<std::int32_t>(number)})
                                   : nullptr;
    // The dereference below relies on refuse not returning.
    if (found == nullptr) args.refuse(name, "no such fleet");
    return *found;
}

}  // namespace

// The tests come before the single change, enactTreaty, so a call refused by one of them leaves
// the relations as they were.
Value setTreatyEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 3> kNames{"empire", "other", "treaty"};
    args.allowOnly(kNames);
    game::GameState& state = *call.turn.state;
    game::EmpireId const empire = args.empire(state, "empire", true);
    game::EmpireId const other = args.empire(state, "other", true);
    if (empire == other) args.refuse("other", "an empire has no treaty with itself");
    // Contact comes before the treaty's name, so a script learns first that
    // no treaty at all is possible.
    auto const& relations = state.findEmpire(empire)->relations;
    auto const toward = static_cast<std::size_t>(other.value);
    // Relations are indexed by the other empire's id, and a list too short for that id counts as
    // no contact. The size test has to stand first: with 3 entries, empire 3 is refused without
    // reading relations[3].
    if (toward >= relations.size() || relations[toward].contact == 0) {
        args.refuseEffect("the two empires have not met");
    }
    auto const treaty = static_cast<game::Treaty>(args.treaty("treaty", std::nullopt));
    call.turn.enactTreaty(empire, other, treaty, false, game::TreatyReport::Announce);
    return Value();
}

// Where the call is made is judged before its arguments, so a call from the wrong place gets the
// RuntimeError even when its arguments are bad as well.
Value victoryEffect(EffectCall const& call, EffectArgs const& args) {
    RulesCall const& running = call.call;
    // A hook passes by its kind and name together, while a victory condition or an objective
    // passes whatever its name.
    bool const allowed = (running.kind == "hook" && (running.name == "check_victory" || running.name == "turn_end")) ||
                         running.kind == "victory" || running.kind == "objective";
    if (!allowed) {
        throw script::NativeError("RuntimeError", "fx.victory works only in check_victory, turn_end, a victory "
                                                  "condition or an objective's action");
    }
    constexpr std::array<std::string_view, 2> kNames{"empire", "reason"};
    args.allowOnly(kNames);
    // Without the argument the winner stays none, and the game is ended with no empire as its
    // winner.
    game::EmpireId winner = game::EmpireId::none();
    if (args.has("empire")) winner = args.empire(*call.turn.state, "empire", true);
    std::string const reason = args.text("reason", "A mod's rules ended the game.", 200);
    RulesEngine::endGame(call.turn, winner, reason);
    return Value();
}

// Looks the event up in the manifest of the mod whose call is running, so a mod cannot fire an
// event that only another mod declares. No handler runs here: the event is queued, and for an
// order RulesEngine::giveModOrder has the raised events delivered after the order's function is
// back.
Value fireEventEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"name", "target"};
    args.allowOnly(kNames);
    std::string name = args.text("name", std::nullopt, 64);
    mods::Package const& mod = *call.engine.mods().at(call.call.mod);
    if (mod.manifest.rules.findEvent(name) == nullptr) {
        args.refuse("name", core::format("the mod {} declares no event '{}'", mod.manifest.id, name));
    }
    Value const& target = args.get("target");
    if (!target.isNull()) {
        // Only the kind is checked: a map without an id passes, and so does a kind that names no
        // sort of thing.
        Value const* const kind = target.isMap() ? target.find("kind") : nullptr;
        if (kind == nullptr || !kind->isString() || kind->asString().empty()) {
            args.refuse("target", "expected {kind, id} or None");
        }
    }
    call.engine.queueRaisedEvent(
        RaisedEvent{game::RulesHook::EventFired, Value(), FiredEvent{call.call.mod, std::move(name), target}});
    return Value();
}

// The mod's id is taken from the running call and not from an argument, so a script can write only
// its own mod's entry. Without a target the pair "game" and -1 goes to setModData, which works
// because the game's own list is found whatever the id.
Value setModDataEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"target", "value"};
    args.allowOnly(kNames);
    std::string kind = "game";
    std::int64_t id = -1;
    if (args.has("target")) {
        Value const& target = args.get("target");
        Value const* const kindValue = target.isMap() ? target.find("kind") : nullptr;
        if (kindValue == nullptr || !kindValue->isString() || kindValue->asString().empty()) {
            args.refuse("target", "expected {kind, id} or None (the game)");
        }
        kind = kindValue->asString();
        Value const* const idValue = target.find("id");
        // A missing id, or one that is not a whole number, stays -1. For an empire, a colony or a
        // vehicle that finds nothing, so setModData returns a problem and the effect is refused.
        if (idValue != nullptr && idValue->isInt()) id = idValue->asInt();
    }
    std::string const& mod = call.engine.mods().at(call.call.mod)->manifest.id;
    std::string const problem = setModData(*call.turn.state, mod, kind, id, args.get("value"));
    if (!problem.empty()) args.refuseEffect(problem);
    return Value();
}

// The arguments are all read before admitLogEntry is asked, so a bad one is refused even when the
// entry would not be let in. An entry that is not let in is dropped without an error, and the
// script gets the same None as for a posted one.
Value logEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 5> kNames{"empire", "text", "title", "category", "location"};
    args.allowOnly(kNames);
    game::EmpireId const empire = args.empire(*call.turn.state, "empire", false);
    std::optional<game::Location> location;
    if (args.has("location")) location = args.location(*call.turn.state, "location");
    std::string title = args.text("title", "", 200);
    std::int32_t const category = args.logCategory("category", static_cast<std::int32_t>(game::LogCategory::Miscellaneous));
    // Covers a title given as empty text as well as one left out.
    if (title.empty()) title = "News";
    std::string text = args.text("text", std::nullopt, 4096);
    if (!call.engine.admitLogEntry(call.turn, call.call.mod, empire)) return Value();
    (void)call.turn.postMessage(empire, category, std::move(title), std::move(text), location, "");
    return Value();
}

// The kind decides how "id" is read, so the id is resolved inside the branches, after the name has
// been checked. Kinds are compared exactly: "System" is refused.
Value renameEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 3> kNames{"kind", "id", "name"};
    args.allowOnly(kNames);
    std::string const kind = args.text("kind", std::nullopt, 16);
    std::string name = args.text("name", std::nullopt, kNameBytes);
    if (name.empty()) args.refuse("name", "empty");
    game::GameState& state = *call.turn.state;
    if (kind == "system") {
        game::SystemId const system = args.system(state, "id");
        // The index is not tested here; it relies on args.system handing back only ids of systems
        // that exist.
        state.galaxy.systems.edit()[static_cast<std::size_t>(system.value)].name = std::move(name);
    } else if (kind == "object") {
        args.object(state, "id").name = std::move(name);
    } else if (kind == "vehicle") {
        args.vehicle(state, "id").name = std::move(name);
    } else if (kind == "fleet") {
        fleetArg(call, args, "id").name = std::move(name);
    } else {
        args.refuse("kind", "a system, object, vehicle or fleet");
    }
    return Value();
}

}  // namespace vastrel::sdk::detail
