#pragma once
// The script-player session: one per engine call, it turns the engine's
// questions about script- and bot-played empires into requests to their
// computer players and their responses back into answers. An answer that is
// missing or unusable leaves the question to the built-in player.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/players.h"
#include "mods/package.h"
#include "script/value.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/runtime/script_host.h"
#include "sdk/sessions/session_runtime.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk {

// What the session keeps of one empire for the length of the engine call.
struct EmpireSession {
    // The player was reached once: requests no longer carry "player" and
    // "memory".
    bool established = false;
    bool asked = false;
    std::uint32_t failuresThisTurn = 0;
    // Refusal records waiting to go out with the empire's next request.
    script::Value refused;
    // The decoded orders of the last battle round: (place in the answer,
    // the element as the player gave it).
    std::vector<std::pair<std::size_t, script::Value>> keptOrders;
    // How often each request key was asked in this session.
    std::map<std::uint64_t, std::uint64_t> requestCounts;
};

// What the exchange with a player shares with its session for the length
// of the engine call.
struct SessionShared {
    game::Rules const* rules = nullptr;
    SharedSetup setup;
    // The session's runtime (started on the first script call) and the
    // session as the rules engine's host; both live as long as the session.
    SessionRuntime* runtime = nullptr;
    detail::ScriptHost* host = nullptr;
    // Answers kept from an earlier run of this processing, front first, and
    // whether the answer being handled came from them.
    std::deque<game::PlayerNotice> replay;
    bool replayed = false;
    // Commands applied during the planning call in progress, at once or
    // from a replayed list.
    std::uint64_t appliedByScripts = 0;
    // The data set as one value, made on a player's first asking.
    script::Value rulesView;
    // The bytecodes the last computer-player script call used.
    std::int64_t lastCallCost = 0;
};

// One request to an empire's computer player: the call name, its arguments
// and, for planning calls, the applier of commands given at once.
struct PlayerRequest {
    game::TurnContext& context;
    game::EmpireId empire;
    std::string_view call;
    script::Value args;
    game::ApplyFunction const* apply = nullptr;
    SessionShared* session = nullptr;
};

// Sends a request and gives the response, or nothing when the player gave
// none it could use (the exchange counts such failures in `empire`).
using CallPlayer = std::function<std::optional<script::Value>(PlayerRequest const& request, EmpireSession& empire)>;

struct SessionHooks {
    CallPlayer callPlayer;
    // A usable exchange with an unusable answer; counts toward the empire's
    // failures of the turn.
    std::function<void(game::TurnContext&, game::EmpireId, std::string_view call, std::string const& text)>
        reportFailure;
    // Registers the engine's natives in the session's interpreter when the
    // runtime starts; empty: the engine's own, over the session's services.
    std::function<core::Result<script::Interpreter::Nothing, script::Error>(script::Interpreter&, SessionShared&)>
        addEngineNatives;
};

// {"index": place, "command": the element as given, "reason": text}.
[[nodiscard]] script::Value refusalRecord(std::size_t index, script::Value const& element, std::string const& reason);

// The classic-state flag of each empire: false only where the empire's
// script player declares that the classic player's state stops.
// A player's mod is looked for among `packages` (the setup's) first, then
// among `gamePackages` (those of the rules' game files).
[[nodiscard]] std::vector<std::uint8_t> classicStates(game::GameState const& state,
                                                      std::span<mods::Package const> packages,
                                                      std::span<mods::Package const> gamePackages = {});

// Carries out a mod's order through the session's rules engine in the
// context; none when the session has none.
[[nodiscard]] std::optional<game::CommandResult> giveSessionModOrder(game::Players& session,
                                                                     game::TurnContext& context,
                                                                     game::EmpireId empire,
                                                                     game::cmd::ModCommand const& command);

// The same through the newest running session of the state that has a rules
// engine and is attached to a turn of that state; none without one.
[[nodiscard]] std::optional<game::CommandResult> giveRunningSessionModOrder(game::GameState& state,
                                                                            game::EmpireId empire,
                                                                            game::cmd::ModCommand const& command);

// The session is also the script host of its rules engine: the
// `detail::ScriptHost` it lends reaches its runtime.
[[nodiscard]] std::unique_ptr<game::Players> makePlayerSession(game::Rules const& rules, game::GameState const& state,
                                                               SharedSetup setup, SessionHooks hooks);

}  // namespace vastrel::sdk
