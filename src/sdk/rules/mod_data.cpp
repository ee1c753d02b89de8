/*
 * Finds, reads and changes the per-mod values stored as JSON text on the game or on one of its
 * things. Reading and writing both go through modDataOf, which turns a kind and an id into the
 * thing's list; the mod's entry is then searched for by mod id. Writing keeps at most one entry
 * per mod in a list and stores no entry for an empty value. A batch of changes is applied one by
 * one through the same write path, so the size limit holds there too.
 */
#include "sdk/rules/mod_data.h"

#include "core/format.h"
#include "script/json.h"

#include <algorithm>
#include <limits>

namespace vastrel::sdk::detail {
namespace {

// Ids of things are unsigned 32-bit numbers as the scripts see them.
bool isThingId(std::int64_t id) noexcept { return id >= 0 && id <= std::int64_t{0xFFFF'FFFF}; }

// Keeps the 32-bit pattern: 4294967295 becomes -1. Call it only after isThingId, or higher bits
// would be cut off and another thing could be named.
std::int32_t storedId(std::int64_t id) noexcept { return static_cast<std::int32_t>(static_cast<std::uint32_t>(id)); }

bool isEmptyValue(script::Value const& value) { return value.isNull() || (value.isMap() && value.map().empty()); }

}  // namespace

// The game is answered before the id is tested, so -1 works for it. A vehicle whose count is 0 is
// treated as gone, and a kind not listed here gives null.
game::ModData* modDataOf(game::GameState& state, std::string_view kind, std::int64_t id) noexcept {
    if (kind == "game") return &state.mod_data;
    if (!isThingId(id)) return nullptr;
    if (kind == "vehicle") {
        game::Vehicle* const vehicle = state.findVehicle(game::VehicleId{storedId(id)});
        return vehicle != nullptr && vehicle->count > 0 ? &vehicle->mod_data : nullptr;
    }
    if (kind == "empire") {
        if (id >= static_cast<std::int64_t>(state.empires.size())) return nullptr;
        return &state.empires[static_cast<std::size_t>(id)].mod_data;
    }
    if (kind == "colony") {
        if (id >= static_cast<std::int64_t>(state.colonies.size())) return nullptr;
        game::Colony* const colony = state.findColony(game::ObjectId{storedId(id)});
        return colony != nullptr ? &colony->mod_data : nullptr;
    }
    return nullptr;
}

// Shares the lookup by casting const away; the const pointer returned keeps callers from writing
// through it.
game::ModData const* modDataOf(game::GameState const& state, std::string_view kind, std::int64_t id) noexcept {
    return modDataOf(const_cast<game::GameState&>(state), kind, id);
}

// The two empty answers differ: null means that there is no such thing, an empty map that the
// thing exists but holds nothing readable for this mod.
script::Value readModData(game::GameState const& state, std::string_view mod, std::string_view kind,
                          std::int64_t id) {
    game::ModData const* const data = modDataOf(state, kind, id);
    if (data == nullptr) return script::Value();
    auto const entry = std::find_if(data->begin(), data->end(), [&](ModDataEntry const& e) { return e.first == mod; });
    if (entry == data->end()) return script::Value(script::Value::Map{});
    auto parsed = script::parseJson(entry->second, script::kMaxValueDepth);
    if (!parsed) return script::Value(script::Value::Map{});
    return std::move(parsed).value();
}

// The tests all come before the first change, so a returned problem means that the old entry is
// still in place.
std::string setModData(game::GameState& state, std::string_view mod, std::string_view kind, std::int64_t id,
                       script::Value const& value) {
    game::ModData* const data = modDataOf(state, kind, id);
    if (data == nullptr) return core::format("no {} {} to keep mod data on", kind, id);
    auto json = script::toJson(value, false);
    if (!json) {
        return "mod data must be plain values (None, True, False, whole numbers, text, lists and dicts with text "
               "keys)";
    }
    std::string const& text = json.value();
    std::int64_t const limit = state.options.mod_data_limit;
    // A negative limit counts as 0; without the max it would turn into a huge unsigned number and
    // allow everything.
    if (static_cast<std::uint64_t>(text.size()) > static_cast<std::uint64_t>(std::max<std::int64_t>(limit, 0))) {
        return core::format("the mod data of {} {} takes {} bytes as JSON; the game allows {}", kind, id, text.size(),
                            limit);
    }
    auto const entry = std::find_if(data->begin(), data->end(), [&](ModDataEntry const& e) { return e.first == mod; });
    // Text equal to what is stored leaves the list untouched.
    if (entry != data->end() && entry->second == text) return {};
    if (isEmptyValue(value)) {
        if (entry != data->end()) data->erase(entry);
        return {};
    }
    if (entry != data->end()) {
        entry->second = text;
    } else {
        data->emplace_back(std::string(mod), text);
    }
    return {};
}

// Malformed elements and missing things are skipped, but a value that cannot be kept ends the
// loop. The changes before it stay made.
std::string applyModDataChanges(game::GameState& state, std::string_view mod, script::Value const& changes) {
    if (!changes.isList()) return {};
    for (script::Value const& change : changes.list()) {
        if (!change.isMap()) continue;
        script::Value const* const kind = change.find("kind");
        script::Value const* const value = change.find("value");
        if (kind == nullptr || !kind->isString() || value == nullptr) continue;
        script::Value const* const idValue = change.find("id");
        std::int64_t const id = idValue != nullptr && idValue->isInt() ? idValue->asInt() : -1;
        // Asked here first because setModData would report a missing thing as a problem and so
        // stop the rest of the list.
        if (modDataOf(state, kind->asString(), id) == nullptr) continue;
        std::string problem = setModData(state, mod, kind->asString(), id, *value);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace vastrel::sdk::detail
