#pragma once
// The engine's services to computer players: read the data set, run a named
// query, ask the built-in player for its commands or answers, and apply
// commands one at a time. Script players reach them as the functions of the
// native module "_vastrel"; external bots through the service calls of their
// exchange. Both end in `EngineServices::service`, which acts only for the
// empire of the request being handled.

#include "core/result.h"
#include "script/interpreter.h"
#include "script/value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::sdk {

class PlayerCalls;
struct RequestContext;
struct SessionShared;

inline constexpr std::string_view kEngineModule = "_vastrel";
// In the order they are registered.
inline constexpr std::array<std::string_view, 5> kEngineNativeNames{"query", "rules", "builtin", "builtin_answer",
                                                                     "apply"};

// The value of `key` in the native's argument map; null when absent.
// TypeError "_vastrel.{native} takes a map" when the argument is no map.
[[nodiscard]] script::Value const& serviceArgument(script::Value const& argument, std::string_view key,
                                                   std::string_view native);

// The mask of the minister areas listed under `key`; nothing when the key is
// absent or null. An element that names no area exactly raises ValueError,
// anything but a list TypeError.
[[nodiscard]] std::optional<std::uint32_t> ministerMask(script::Value const& argument, std::string_view key);

class EngineServices {
public:
    // The session's shared records and its calls (which know the request in
    // progress); both outlive the services.
    EngineServices(SessionShared& shared, PlayerCalls& calls) noexcept : shared_(&shared), calls_(&calls) {}
    EngineServices(EngineServices const&) = delete;
    EngineServices& operator=(EngineServices const&) = delete;

    // The native's result; throws script::NativeError.
    [[nodiscard]] script::Value service(std::string_view name, script::Value const& argument);

private:
    [[nodiscard]] script::Value query(RequestContext& context, script::Value const& argument);
    [[nodiscard]] script::Value rules(RequestContext& context);
    [[nodiscard]] script::Value builtin(RequestContext& context, script::Value const& argument);
    [[nodiscard]] script::Value builtinAnswer(RequestContext& context, script::Value const& argument);
    [[nodiscard]] script::Value apply(RequestContext& context, script::Value const& argument);

    void makePerspective(RequestContext& context) const;
    // Grows the running script call's budget; bots run on no budget.
    void charge(RequestContext const& context, std::uint64_t units) const;

    SessionShared* shared_;
    PlayerCalls* calls_;
};

// Registers the five natives of "_vastrel" in order, each passing its one
// argument (none reads as an empty map) to `services`.
[[nodiscard]] core::Result<script::Interpreter::Nothing, script::Error> addEngineNatives(
    script::Interpreter& interpreter, EngineServices& services);

}  // namespace vastrel::sdk
