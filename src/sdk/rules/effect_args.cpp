/*
 * Turns the untyped argument map of one effect call into checked values and references into the
 * game state. The typed readers build on get and whole or text: first presence, then kind, then
 * range, and for references whether the record exists. A failed check throws and so ends the
 * effect, which is why effects read their arguments before they change anything. References handed
 * out point into the state itself, so writes through them change the game at once.
 */
#include "sdk/rules/effect_args.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/rules/rules.h"
#include "script/interpreter.h"
#include "sdk/codec/message_codec.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/views/view_writers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vastrel::sdk::detail {
namespace {

using script::NativeError;
using script::Value;

// get returns a reference, so an absent argument needs a null value that outlives the call.
Value const kNotGiven;

}  // namespace

// Once this check has passed, the other methods can treat arguments_ as a map without asking
// again.
EffectArgs::EffectArgs(std::string_view effect, Value arguments) : effect_(effect), arguments_(std::move(arguments)) {
    if (!arguments_.isMap()) throw NativeError("TypeError", core::format("fx.{}: the arguments should be a map", effect_));
}

void EffectArgs::refuse(std::string_view argument, std::string_view message) const {
    throw NativeError("ValueError", core::format("fx.{}: {}: {}", effect_, argument, message));
}

void EffectArgs::refuseEffect(std::string_view message) const {
    throw NativeError("ValueError", core::format("fx.{}: {}", effect_, message));
}

// A value of the wrong kind is a TypeError, while a missing or out-of-range one is a ValueError
// through refuse.
void EffectArgs::wrongKind(std::string_view name, std::string_view expected) const {
    throw NativeError("TypeError", core::format("fx.{}: {}: expected {}", effect_, name, expected));
}

// This catches a misspelt optional argument, which would otherwise count as not given and silently
// take its default: "rase" for "race" in change_population would pick the colony's owner.
void EffectArgs::allowOnly(std::span<std::string_view const> names) const {
    for (script::Entry const& entry : arguments_.map()) {
        if (std::find(names.begin(), names.end(), entry.key) == names.end()) {
            throw NativeError("TypeError", core::format("fx.{}: no argument '{}'", effect_, entry.key));
        }
    }
}

// An argument passed as null is the same as one left out.
bool EffectArgs::has(std::string_view name) const noexcept { return !get(name).isNull(); }

Value const& EffectArgs::get(std::string_view name) const noexcept {
    Value const* const found = arguments_.find(name);
    return found != nullptr ? *found : kNotGiven;
}

// Both bounds are inclusive. The fallback is returned as it is, without a range check, so the
// caller has to pass one that suits it.
std::int64_t EffectArgs::whole(std::string_view name, std::optional<std::int64_t> fallback, std::int64_t min,
                               std::int64_t max) const {
    Value const& value = get(name);
    if (value.isNull()) {
        // refuse does not return, so the fallback is read only when there is one.
        if (!fallback) refuse(name, "missing");
        return *fallback;
    }
    if (!value.isInt()) wrongKind(name, "a whole number");
    std::int64_t const number = value.asInt();
    if (number < min || number > max) refuse(name, core::format("{} is outside {} to {}", number, min, max));
    return number;
}

std::string EffectArgs::text(std::string_view name, std::optional<std::string_view> fallback,
                             std::size_t maxBytes) const {
    Value const& value = get(name);
    if (value.isNull()) {
        if (!fallback) refuse(name, "missing");
        return std::string(*fallback);
    }
    if (!value.isString()) wrongKind(name, "text");
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
    if (value.asString().size() > maxBytes) refuse(name, core::format("longer than {} bytes", maxBytes));
    return value.asString();
}

game::EmpireId EffectArgs::empire(game::GameState const& state, std::string_view name, bool mustBeAlive) const {
    std::int64_t const id = whole(name, std::nullopt, 0, kLargestId);
    // The size check comes before the index and before the cast to 32 bits. whole has already
    // ruled out negative ids, so the unsigned cast keeps the value.
    if (static_cast<std::uint64_t>(id) >= state.empires.size()) refuse(name, core::format("no empire {}", id));
    game::Empire const& found = state.empires[static_cast<std::size_t>(id)];
    if (mustBeAlive && !found.isAlive()) refuse(name, core::format("the {} is no more", found.name));
    return game::EmpireId(static_cast<std::int32_t>(id));
}

game::Colony& EffectArgs::colony(game::GameState& state, std::string_view name) const {
    std::int64_t const id = whole(name, std::nullopt, 0, kLargestId);
    // The list is indexed by planet id and may hold empty slots. An id past the end and a planet
    // without a colony get the same refusal.
    if (static_cast<std::uint64_t>(id) >= state.colonies.size() || !state.colonies[static_cast<std::size_t>(id)]) {
        refuse(name, core::format("no colony on planet {}", id));
    }
    return *state.colonies[static_cast<std::size_t>(id)];
}

game::Vehicle& EffectArgs::vehicle(game::GameState& state, std::string_view name) const {
    std::int64_t const id = whole(name, std::nullopt, 0, kLargestId);
    game::Vehicle* found = nullptr;
    // Vehicle ids are signed in the model: larger ones name nothing.
    if (id <= std::numeric_limits<std::int32_t>::max()) {
        found = state.findVehicle(game::VehicleId(static_cast<std::int32_t>(id)));
    }
    // An id too large for the model leaves found null and is refused here along with unknown ids.
    // A record whose count is below 1 is treated as no vehicle.
    if (found == nullptr || found->count < 1) refuse(name, core::format("no vehicle {}", id));
    return *found;
}

game::SystemId EffectArgs::system(game::GameState const& state, std::string_view name) const {
    std::int64_t const id = whole(name, std::nullopt, 0, kLargestId);
    if (static_cast<std::uint64_t>(id) >= state.galaxy.systems.size()) refuse(name, core::format("no system {}", id));
    return game::SystemId(static_cast<std::int32_t>(id));
}

game::Object& EffectArgs::object(game::GameState& state, std::string_view name) const {
    std::int64_t const id = whole(name, std::nullopt, 0, kLargestId);
    auto& objects = state.galaxy.objects;
    if (static_cast<std::uint64_t>(id) >= objects.size()) refuse(name, core::format("no object {}", id));
    // edit() gives write access to the list and is reached only for an id that exists.
    return objects.edit()[static_cast<std::size_t>(id)];
}

game::Location EffectArgs::location(game::GameState const& state, std::string_view name) const {
    Value const& value = get(name);
    // A missing location is null and not a map, so it is reported as the wrong kind and not as
    // "missing".
    if (!value.isMap()) wrongKind(name, "a location {system, x, y}");
    // The inner map is read by a second reader under the same effect name. Its errors therefore
    // name the inner key: a missing x reads "x: missing" without the outer argument's name.
    EffectArgs const place(effect_, value);
    game::Location location;
    location.system = place.system(state, "system");
    // The range check has to come before the cast to 8 bits, which would otherwise wrap a larger
    // number into a valid-looking sector.
    location.sector.x = static_cast<std::uint8_t>(place.whole("x", std::nullopt, 0, game::kSectorMax));
    location.sector.y = static_cast<std::uint8_t>(place.whole("y", std::nullopt, 0, game::kSectorMax));
    return location;
}

std::uint8_t EffectArgs::namedValue(std::string_view name, std::span<std::string_view const> names,
                                    std::optional<std::uint8_t> fallback, std::string_view what) const {
    Value const& value = get(name);
    if (value.isNull() && fallback) return *fallback;
    if (value.isString()) {
        auto const found = std::find(names.begin(), names.end(), value.asString());
        // The position in the list is the value: the third name gives 2. Reordering a list of
        // names therefore changes what scripts set.
        if (found != names.end()) return static_cast<std::uint8_t>(found - names.begin());
    }
    // An unknown name, a value that is not text and a missing argument without a fallback all end
    // here.
    refuse(name, core::format("expected a {} name", what));
}

std::uint8_t EffectArgs::treaty(std::string_view name, std::optional<std::uint8_t> fallback) const {
    return namedValue(name, treatyNames().names, fallback, "treaty");
}

std::int32_t EffectArgs::logCategory(std::string_view name, std::int32_t fallback) const {
    // The fallback passes through 8 bits, so it has to lie between 0 and 255 to come back
    // unchanged.
    return namedValue(name, logCategoryNames().names, static_cast<std::uint8_t>(fallback), "log category");
}

std::optional<std::size_t> EffectArgs::knownPlanetSize(game::Rules const& rules, std::string_view name) const {
    if (!has(name)) return std::nullopt;
    std::string const size = text(name, std::nullopt, 64);
    // If several sizes match the name, the first one wins.
    for (std::size_t i = 0; i < rules.planetSizes.size(); ++i) {
        if (datafile::sameName(rules.planetSizes[i].name, size)) return i;
    }
    refuse(name, core::format("'{}' is not one the data set knows", size));
}

void EffectArgs::requireHook(RulesCall const& call, std::span<std::string_view const> hooks,
                             std::string_view where) const {
    // Both parts are needed: a call of another kind is refused even if its name equals one of the
    // hooks.
    bool const allowed =
        call.kind == "hook" && std::find(hooks.begin(), hooks.end(), call.name) != hooks.end();
    if (!allowed) throw NativeError("RuntimeError", core::format("fx.{} works only in {}", effect_, where));
}

}  // namespace vastrel::sdk::detail
