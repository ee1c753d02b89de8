// The effects that belong to the set-up of a new game.

#include "core/format.h"
#include "game/galaxy/map_reading.h"
#include "game/turn/turn_context.h"
#include "mods/mod_options.h"
#include "sdk/rules/object_effects.h"
#include "sdk/rules/rules_engine.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// A classic option a mod may set: a number from 0 to `maximum`, or a flag.
struct ClassicOption {
    std::string_view name;
    // Each row of the table sets exactly one of `number` and `flag`; setOptionEffect tests `flag`
    // and otherwise uses `number` without a check, so a row with neither would be a null member
    // access.
    std::int32_t game::GameOptions::* number = nullptr;
    bool game::GameOptions::* flag = nullptr;
    // Read for numbers only; flag rows leave it at its default.
    std::int32_t maximum = 1;
};

// A whole map file's text, as large as the map reader takes.
constexpr std::size_t kMapTextBytes = std::size_t{64} << 20;

// The names are what scripts write and may differ from the field, as "system_count" does from
// `systems`. A maximum must fit the 32-bit field it guards.
constexpr std::array kClassicOptions{
    ClassicOption{"event_frequency", &game::GameOptions::event_frequency, nullptr, 3},
    ClassicOption{"max_event_severity", &game::GameOptions::max_event_severity, nullptr, 3},
    ClassicOption{"tech_cost", &game::GameOptions::tech_cost, nullptr, 2},
    ClassicOption{"start_tech_level", &game::GameOptions::start_tech_level, nullptr, 2},
    ClassicOption{"quadrant_size", &game::GameOptions::quadrant_size, nullptr, 2},
    ClassicOption{"system_count", &game::GameOptions::systems, nullptr, 1000},
    ClassicOption{"no_ruins", nullptr, &game::GameOptions::no_ruins},
    ClassicOption{"finite_resources", nullptr, &game::GameOptions::finite_resources},
    ClassicOption{"all_systems_seen", nullptr, &game::GameOptions::all_systems_seen},
    ClassicOption{"allow_intel", nullptr, &game::GameOptions::allow_intel},
};

}  // namespace

// Looks the name up among the calling mod's declared options, then in the classic table, and
// writes to the options of the state being set up. The range is checked before each write, and the
// code relies on refuse() not returning.
Value setOptionEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 1> kHooks{"new_game"};
    args.requireHook(call.call, kHooks, "new_game");
    constexpr std::array<std::string_view, 2> kNames{"name", "value"};
    args.allowOnly(kNames);
    std::string const name = args.text("name", std::nullopt, 64);
    // A coarse bound for reading the number; the option's own range is applied once the option is
    // found.
    constexpr std::int64_t kLimit = std::int64_t{1} << 50;
    Value const& given = args.get("value");
    // True and False become 1 and 0 before any lookup, so they work for number options too: True
    // for "tech_cost" sets 1.
    std::int64_t const value = given.isBool() ? (given.asBool() ? 1 : 0) : args.whole("value", std::nullopt, -kLimit, kLimit);

    game::GameOptions& options = call.turn.state->options;
    // The span holds just the mod that made the call, so another mod's options cannot be reached
    // by name.
    mods::Package const& mod = *call.engine.mods().at(call.call.mod);
    std::vector<mods::DeclaredOption> const declared =
        mods::declaredOptions(std::span<mods::Package const>(&mod, 1));
    // The mod's own option comes first, so a mod may shadow a classic name.
    for (mods::DeclaredOption const& option : declared) {
        if (option.decl.name != name) continue;
        if (value < option.decl.min || value > option.decl.max) {
            args.refuse("value", core::format("the option {} takes {} to {}", name, option.decl.min, option.decl.max));
        }
        // An empty text means the value was stored; anything else is the reason for the refusal.
        std::string const problem = mods::setOptionValue(options.mod_options, declared, mods::optionKey(option), value);
        if (!problem.empty()) args.refuse("value", problem);
        return Value();
    }
    for (ClassicOption const& option : kClassicOptions) {
        if (option.name != name) continue;
        if (option.flag != nullptr) {
            // A flag also takes the numbers 0 and 1; a 2 is refused rather than read as True.
            if (value != 0 && value != 1) args.refuse("value", core::format("{} is True or False", name));
            options.*option.flag = value != 0;
        } else {
            // With "event_frequency" and its maximum of 3, 0 to 3 pass and 4 is refused. This
            // check also makes the narrowing cast below lossless.
            if (value < 0 || value > option.maximum) {
                args.refuse("value", core::format("{} takes {} to {}", name, 0, option.maximum));
            }
            options.*option.number = static_cast<std::int32_t>(value);
        }
        return Value();
    }
    args.refuse("name",
                core::format("'{}' is neither one of the mod's options nor a classic option a mod may set", name));
}

// The hook runs before any empire exists, so the colony slots are the only
// per-object list that must follow the new galaxy.
Value replaceGalaxyEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 1> kHooks{"generate_galaxy"};
    args.requireHook(call.call, kHooks, "generate_galaxy");
    constexpr std::array<std::string_view, 1> kNames{"map"};
    args.allowOnly(kNames);
    std::string const text = args.text("map", std::nullopt, kMapTextBytes);
    // Parsing and the test for systems both come before the first write to the state, so a refused
    // map leaves the old galaxy in place.
    game::MapReadResult read = game::parseMapFile(*call.turn.rules, text);
    if (!read.ok()) args.refuse("map", read.error());
    game::LoadedMap loaded = std::move(read).value();
    if (loaded.map.galaxy.systems.empty()) args.refuse("map", "the map has no systems");
    game::GameState& state = *call.turn.state;
    state.galaxy = std::move(loaded.map.galaxy);
    // Must follow the move, since it counts the new galaxy's objects: a map with 300 objects gives
    // 300 empty slots, and whatever the old slots held is dropped.
    state.colonies.assign(state.galaxy.objects.size(), std::nullopt);
    // The reader's warnings do not stop the replacement; the script gets them as a list, empty
    // when there are none.
    Value::List warnings;
    warnings.reserve(loaded.warnings.size());
    for (std::string& warning : loaded.warnings) warnings.emplace_back(std::move(warning));
    return Value(std::move(warnings));
}

}  // namespace vastrel::sdk::detail
