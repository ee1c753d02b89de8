#pragma once
// The rules mods' part in one game, as new-game creation and other entries
// without players take it: a process-wide factory that the rules engine
// installs at start-up makes one RulesSession per game, and a
// RulesSessionScope attaches it to a turn context for as long as the scope
// lives. Without a factory (or when it makes nothing) no hook runs.

#include "game/model/game_state.h"

#include <functional>
#include <memory>

namespace vastrel::game {

class Rules;
class RulesHooks;
struct TurnContext;

// Made by the rules engine for one game.
class RulesSession {
public:
    virtual ~RulesSession() = default;

    // The game's hooks, or null when no mod of the game has any.
    [[nodiscard]] virtual RulesHooks* hooks() = 0;
    // The session now works with the context.
    virtual void attach(TurnContext& context) = 0;
    // Its work with the context is over; the session is destroyed next.
    virtual void finish(TurnContext& context) = 0;
};

using RulesSessionFactory = std::function<std::unique_ptr<RulesSession>(Rules const& rules, GameState const& state)>;

// Replaced only at start-up and shut-down, while no game is made or played;
// an empty factory removes it.
void setRulesSessionFactory(RulesSessionFactory factory);
// The installed factory's session for the game; null without a factory.
[[nodiscard]] std::unique_ptr<RulesSession> makeRulesSession(Rules const& rules, GameState const& state);

// Holds the game's session while it is attached to one context. finish() is
// the normal end: the events still raised are delivered and the session is
// told its work is over. Destroyed without finish() (a refusal, an
// exception), the session is only detached and destroyed.
class RulesSessionScope {
public:
    RulesSessionScope() = default;
    ~RulesSessionScope();
    RulesSessionScope(RulesSessionScope const&) = delete;
    RulesSessionScope& operator=(RulesSessionScope const&) = delete;

    // Asks the factory for the session of the context's game; with one, its
    // hooks become the context's and the session attaches. Once per scope.
    void attach(TurnContext& context);
    // Delivers what the mods raised, ends the session's work, clears the
    // context's hooks and destroys the session; nothing without a session.
    void finish();
    // A session is attached and it has hooks.
    [[nodiscard]] bool hooksActive() const noexcept { return hooks_ != nullptr; }

private:
    void release() noexcept;

    TurnContext* context_ = nullptr;
    std::unique_ptr<RulesSession> session_;
    RulesHooks* hooks_ = nullptr;
};

}  // namespace vastrel::game
