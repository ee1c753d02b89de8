#pragma once
// The script-player session: one per engine call, it turns the engine's
// questions about script- and bot-played empires into requests to their
// computer players and their responses back into answers. An answer that is
// missing or unusable leaves the question to the built-in player.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/players.h"
#include "mods/package.h"
#include "script/value.h"
#include "sdk/player_setup.h"

#include <cstddef>
#include <cstdint>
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

// One request to an empire's computer player: the call name, its arguments
// and, for planning calls, the applier of commands given at once.
struct PlayerRequest {
    game::TurnContext& context;
    game::EmpireId empire;
    std::string_view call;
    script::Value args;
    game::ApplyFunction const* apply = nullptr;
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
};

// {"index": place, "command": the element as given, "reason": text}.
[[nodiscard]] script::Value refusalRecord(std::size_t index, script::Value const& element, std::string const& reason);

// The classic-state flag of each empire: false only where the empire's
// script player declares that the classic player's state stops.
[[nodiscard]] std::vector<std::uint8_t> classicStates(game::GameState const& state,
                                                      std::span<mods::Package const> packages);

[[nodiscard]] std::unique_ptr<game::Players> makePlayerSession(game::Rules const& rules, game::GameState const& state,
                                                               SharedSetup setup, SessionHooks hooks);

}  // namespace vastrel::sdk
