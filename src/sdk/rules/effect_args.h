#pragma once
// The reader of one effect's arguments, a map from argument name to value
// that a downloaded rules script made. Every reader checks the value's kind
// and range (and, for references, that the record exists) and refuses with
// a script::NativeError whose text names the effect and the argument, so a
// mod maker sees which argument of which call was wrong.

#include "game/model/game_state.h"
#include "game/model/location.h"
#include "script/value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk::detail {

struct RulesCall;

inline constexpr std::int64_t kLargestId = 4294967295;

class EffectArgs {
public:
    // TypeError "fx.{effect}: the arguments should be a map" unless they are one.
    EffectArgs(std::string_view effect, script::Value arguments);

    [[nodiscard]] std::string const& effect() const noexcept { return effect_; }

    // ValueError "fx.{effect}: {argument}: {message}".
    [[noreturn]] void refuse(std::string_view argument, std::string_view message) const;
    // ValueError "fx.{effect}: {message}".
    [[noreturn]] void refuseEffect(std::string_view message) const;

    // TypeError "fx.{effect}: no argument '{key}'" for the first key, in the
    // map's order, that is none of the names.
    void allowOnly(std::span<std::string_view const> names) const;

    // Given: present and not None.
    [[nodiscard]] bool has(std::string_view name) const noexcept;
    // The given value; null when not given.
    [[nodiscard]] script::Value const& get(std::string_view name) const noexcept;

    // A whole number (True and False are none) from `min` to `max`; the
    // fallback when not given, "missing" without one.
    [[nodiscard]] std::int64_t whole(std::string_view name, std::optional<std::int64_t> fallback, std::int64_t min,
                                     std::int64_t max) const;
    // A text of at most `maxBytes`; the fallback when not given.
    [[nodiscard]] std::string text(std::string_view name, std::optional<std::string_view> fallback,
                                   std::size_t maxBytes) const;

    // References to records of the state, each an id from 0 to 2^32 - 1.
    [[nodiscard]] game::EmpireId empire(game::GameState const& state, std::string_view name, bool mustBeAlive) const;
    // The colony on the planet with that object id.
    [[nodiscard]] game::Colony& colony(game::GameState& state, std::string_view name) const;
    // A vehicle whose count is 1 or more.
    [[nodiscard]] game::Vehicle& vehicle(game::GameState& state, std::string_view name) const;
    [[nodiscard]] game::SystemId system(game::GameState const& state, std::string_view name) const;
    // Any space object, by its id.
    [[nodiscard]] game::Object& object(game::GameState& state, std::string_view name) const;
    // A map {system, x, y}, given or not (None is no location); other keys
    // of the map are not looked at.
    [[nodiscard]] game::Location location(game::GameState const& state, std::string_view name) const;

    // A treaty by the codec's names ("war" ... "partnership"), exactly.
    [[nodiscard]] std::uint8_t treaty(std::string_view name, std::optional<std::uint8_t> fallback) const;
    // A log category by the scripts' names ("construction" ... "misc").
    [[nodiscard]] std::int32_t logCategory(std::string_view name, std::int32_t fallback) const;
    // The index of the data set's planet size the text names, as the data
    // set compares names; nothing when not given.
    [[nodiscard]] std::optional<std::size_t> knownPlanetSize(game::Rules const& rules, std::string_view name) const;

    // RuntimeError "fx.{effect} works only in {where}" unless the call is a
    // hook call of one of the hooks.
    void requireHook(RulesCall const& call, std::span<std::string_view const> hooks, std::string_view where) const;

private:
    [[noreturn]] void wrongKind(std::string_view name, std::string_view expected) const;
    [[nodiscard]] std::uint8_t namedValue(std::string_view name, std::span<std::string_view const> names,
                                          std::optional<std::uint8_t> fallback, std::string_view what) const;

    std::string effect_;
    script::Value arguments_;
};

}  // namespace vastrel::sdk::detail
