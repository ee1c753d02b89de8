#pragma once
// The state behind UiValues, shared by the values read at once
// (ui_values.cpp) and the run of the mods' interface scripts
// (ui_script_run.cpp). The run fills it only while get() waits for it on
// the main thread, so it takes no lock.

#include "mods/package.h"
#include "script/interpreter.h"
#include "script/value.h"
#include "sdk/views/perspective.h"
#include "sdk/ui/ui_values.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vastrel::sdk {

struct UiValues::Impl {
    // The Value requests one run works out: each key once, in the order
    // get() met them.
    using Pending = std::vector<std::pair<std::string, UiValueRequest>>;
    using Answers = std::unordered_map<std::string, UiValue>;

    Impl(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
         std::span<mods::Package const> mods, Limits limits)
        : rules(rules), state(state), empire(empire), mods(mods), limits(limits) {}

    game::Rules const& rules;
    game::GameState const& state;
    std::uint32_t empire;
    std::span<mods::Package const> mods;
    Limits limits;

    // Each read once, on first use, and kept for the object's life.
    std::optional<Perspective> perspective;
    std::optional<script::Value> my;
    std::map<std::pair<std::string, std::int64_t>, script::Value> objects;  // null: not seen
    std::optional<script::Value> rulesValue;
    std::uint64_t rulesNodes = 0;

    std::unordered_map<std::string, UiValue> values;  // by request key

    // The interpreter of the run in progress, which the engine functions
    // charge; null outside a run.
    script::Interpreter* running = nullptr;

    // The empire's own view, made on first use.
    Perspective const& view();
    // The thing's record in the empire's view, null when it does not see it.
    script::Value const& object(std::string_view kind, std::int64_t id);
    script::Value const& mySection();
    script::Value const& rulesSection();

    // A Field, ModData or Ability cell's answer.
    [[nodiscard]] UiValue compute(UiValueRequest const& request);
    [[nodiscard]] script::Value modData(mods::ValueDecl const& source, std::string_view kind, std::int64_t id);
    // The ability's whole-number value on the thing, or null when the thing
    // is not seen or does not carry it.
    [[nodiscard]] script::Value abilityValue(std::string_view name, std::string_view kind, std::int64_t id);

    // Works out a batch of Value cells in a fresh interpreter; sets `error`
    // when the runtime could not start (no answers then) or the scripts
    // could not be loaded (every answer that error).
    [[nodiscard]] Answers run(Pending const& pending, std::string& error);
    // The engine function `name` of "_vastrel_ui", during a run.
    [[nodiscard]] script::Value callNative(std::string_view name, std::span<script::Value const> arguments);
};

}  // namespace vastrel::sdk
