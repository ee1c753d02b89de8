/*
 * Holds one process-wide factory and ties the session it makes to a turn context. attach() puts
 * the session's hooks into the context, finish() delivers events before it ends the session, and
 * release() detaches on both the normal and the early path.
 */
#include "game/turn/rules_session.h"

#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include <utility>

namespace vastrel::game {
namespace {

RulesSessionFactory& factory() {
    static RulesSessionFactory installed;
    return installed;
}

}  // namespace

void setRulesSessionFactory(RulesSessionFactory made) { factory() = std::move(made); }

std::unique_ptr<RulesSession> makeRulesSession(Rules const& rules, GameState const& state) {
    RulesSessionFactory const& make = factory();
    return make ? make(rules, state) : nullptr;
}

RulesSessionScope::~RulesSessionScope() { release(); }

void RulesSessionScope::attach(TurnContext& context) {
    // context_ is set even when no session is made and is not reset later, so a scope attaches at
    // most once.
    if (context_ != nullptr) {
        return;
    }
    context_ = &context;
    session_ = makeRulesSession(*context.rules, *context.state);
    if (!session_) {
        return;
    }
    hooks_ = session_->hooks();
    context.rulesHooks = hooks_;
    session_->attach(context);
}

void RulesSessionScope::finish() {
    if (session_) {
        context_->deliverRulesEvents();
        session_->finish(*context_);
    }
    release();
}

void RulesSessionScope::release() noexcept {
    // Hooks that someone else has put into the context since then are left alone.
    if (context_ != nullptr && hooks_ != nullptr && context_->rulesHooks == hooks_) {
        context_->rulesHooks = nullptr;
    }
    hooks_ = nullptr;
    session_.reset();
}

}  // namespace vastrel::game
