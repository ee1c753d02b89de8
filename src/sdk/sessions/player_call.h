#pragma once
// One request to an empire's computer player and its answer: the request
// key and seed, the journal (recorded answers, and their replay when a turn
// is processed again), the player's memory, notes and log lines, and the
// failures that hand a request, or the rest of a turn, to the built-in
// player. Script players are reached through the session's script runtime,
// bots through their exchange.

#include "core/result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "script/value.h"
#include "sdk/views/perspective.h"
#include "sdk/sessions/player_session.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/queries/queries.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk {

// What the engine's services see while one request is handled.
struct RequestContext {
    game::TurnContext* turn = nullptr;
    game::EmpireId empire;
    game::ApplyFunction const* apply = nullptr;  // planning calls only
    std::optional<Perspective> perspective;      // made on first need
    std::optional<Queries> queries;              // over the perspective, made on first need
    // The snapshot the player holds: the request's view, then the state after
    // each command it applied; null outside planning calls.
    script::Value lastView;
    // The command values applied during the request, in order.
    script::Value::List applied;
    bool external = false;  // an external bot: no interpreter budget is charged
};

// The part of the session's script runtime that calls of script players
// need. The session owns the runtime; the caller only borrows it.
class ScriptCalls {
public:
    virtual ~ScriptCalls() = default;
    // Starts the interpreter when it is not running; false when it cannot,
    // with the reason in runtimeError().
    [[nodiscard]] virtual bool acquireRuntime() = 0;
    [[nodiscard]] virtual std::string runtimeError() const = 0;
    // Calls vastrel._engine.dispatch(request) under the budget on the script
    // worker, marked as inside a script call while it runs.
    [[nodiscard]] virtual core::Result<script::Value, script::Error> dispatch(script::Value const& request,
                                                                            std::int64_t budget) = 0;
    // The bytecodes the last dispatch used.
    [[nodiscard]] virtual std::int64_t lastCallCost() const = 0;
    // Logs what the interpreter printed since the last time.
    virtual void logOutput() = 0;
};

// "politics", "orders" and "economy": the calls that may give commands.
[[nodiscard]] bool isPlanningCall(std::string_view call) noexcept;

// {"error": {"type", "message", "traceback"}}.
[[nodiscard]] script::Value errorResponse(std::string type, std::string message, std::string traceback = {});

// "NAME (PLAYER)": how every log line about a computer player names it.
[[nodiscard]] std::string playerLabel(std::span<game::Empire const> empires, game::EmpireId empire);

// FNV-1a 64 over the call, the empire, the turn and the digest of the args.
[[nodiscard]] std::uint64_t requestKey(std::string_view call, game::EmpireId empire, std::int32_t turn,
                                       script::Value const& args);
// FNV-1a 64 over the game's seed, the turn, the empire, the call, the key
// and the occurrence, kept to 63 bits.
[[nodiscard]] std::uint64_t requestSeed(std::uint64_t gameSeed, std::int32_t turn, game::EmpireId empire,
                                        std::string_view call, std::uint64_t key, std::uint64_t occurrence);

// Takes a successful answer's notes over into the empire's list.
void takeNotes(game::Empire& empire, std::int32_t turn, script::Value const& notes);

// Runs one engine service ("query", "rules", "builtin", "builtin_answer",
// "apply") for the request being handled; throws script::NativeError.
using ServiceRunner = std::function<script::Value(std::string_view name, script::Value const& args)>;

class PlayerCalls {
public:
    // The rules, the setup, the runtime and the replay queue are the
    // session's, which outlives the caller.
    explicit PlayerCalls(SessionShared& shared) noexcept : shared_(&shared) {}
    PlayerCalls(PlayerCalls const&) = delete;
    PlayerCalls& operator=(PlayerCalls const&) = delete;

    // Script players reached through `scripts` in place of the session's
    // runtime; null: the runtime again.
    void setScripts(ScriptCalls* scripts) noexcept { scripts_ = scripts; }
    // What a bot's service calls reach.
    void setServices(ServiceRunner services) { services_ = std::move(services); }

    // The response map of one request, or nothing: the built-in player
    // answers it.
    [[nodiscard]] std::optional<script::Value> callPlayer(game::TurnContext& context, game::EmpireId empire,
                                                          std::string_view call, script::Value args,
                                                          game::ApplyFunction const* apply, EmpireSession& session);

    // Counts, logs and reports one failure of the empire's player.
    void reportFailure(game::GameState& state, game::EmpireId empire, std::string_view call, std::string const& error,
                       std::string const& traceback);

    void queueReplay(std::span<game::PlayerNotice const> entries);
    [[nodiscard]] std::deque<game::PlayerNotice> const& replayQueue() const noexcept { return shared_->replay; }

    // The request being handled; null between requests.
    [[nodiscard]] RequestContext* context() noexcept { return context_; }
    // Commands that scripts applied, live or replayed, since the session's
    // count was last reset.
    [[nodiscard]] std::uint64_t scriptCommands() const noexcept { return shared_->appliedByScripts; }
    void countScriptCommand() noexcept { ++shared_->appliedByScripts; }
    [[nodiscard]] bool replayed() const noexcept { return shared_->replayed; }

private:
    [[nodiscard]] script::Value askPlayer(game::TurnContext& context, game::EmpireId empire, std::string_view call,
                                          script::Value args, std::uint64_t seed, game::ApplyFunction const* apply,
                                          EmpireSession& session);
    [[nodiscard]] script::Value callScript(script::Value const& request, std::int64_t budget, bool& reached);
    [[nodiscard]] script::Value callBot(std::uint32_t slot, script::Value const& request, bool& reached);
    // The "player" entry of the first request, or the error that ends it.
    [[nodiscard]] core::Result<script::Value, std::string> playerEntry(game::Rules const& rules,
                                                                       game::ComputerPlayer const& player) const;
    [[nodiscard]] std::optional<script::Value> handleAnswer(game::GameState& state, game::EmpireId empire,
                                                            std::string_view call, std::uint64_t key,
                                                            script::Value answer);
    void sendEvent(RequestEvent const& event) const;

    [[nodiscard]] ScriptCalls* scripts();

    SessionShared* shared_;
    ScriptCalls* scripts_ = nullptr;
    std::unique_ptr<ScriptCalls> runtimeCalls_;  // over the session's runtime, made on first need
    ServiceRunner services_;
    RequestContext* context_ = nullptr;
};

}  // namespace vastrel::sdk
