// The process-wide rules-session factory and the scope that attaches a
// game's session to a turn context.

#include "game/turn/rules_session.h"

#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Belongs to the test rather than to the session, so it can still be read after the session has
// logged its own destruction.
struct Journal {
    std::vector<std::string> calls;
};

// Claims to handle any hook, so whatever the context runs reaches the journal.
class LoggingHooks : public RulesHooks {
public:
    explicit LoggingHooks(Journal& journal) : journal_(journal) {}
    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const&) override {
        journal_.calls.push_back(std::string(rulesHookName(hook)));
    }
    void deliverRaisedEvents(TurnContext&) override { journal_.calls.push_back("deliver"); }
    void raiseEvents(TurnContext&, EventSeed const&) override {}

private:
    Journal& journal_;
};

// Owns the hooks it hands out, so a pointer to them is valid no longer than the session. That is
// why the scope has to clear the context's pointer as the session goes.
class LoggingSession : public RulesSession {
public:
    LoggingSession(Journal& journal, bool withHooks) : journal_(journal), hooks_(journal), withHooks_(withHooks) {}
    ~LoggingSession() override { journal_.calls.push_back("destroyed"); }
    RulesHooks* hooks() override { return withHooks_ ? &hooks_ : nullptr; }
    void attach(TurnContext&) override { journal_.calls.push_back("attach"); }
    void finish(TurnContext&) override { journal_.calls.push_back("finish"); }

private:
    Journal& journal_;
    LoggingHooks hooks_;
    bool withHooks_;
};

// Installs a factory for one test and removes it after.
class RulesSessionTest : public ::testing::Test {
protected:
    // The factory captures this fixture and builds a new session on each call, with the fixture's
    // journal to write to.
    void install(bool withHooks) {
        setRulesSessionFactory([this, withHooks](Rules const&, GameState const&) {
            return std::make_unique<LoggingSession>(journal, withHooks);
        });
    }
    // The factory is process-wide and refers to this fixture. Left installed, it would be called
    // by later tests after the fixture is gone.
    void TearDown() override { setRulesSessionFactory({}); }

    std::shared_ptr<Rules const> rules = testing::makeRules({});
    GameState state;
    Journal journal;
};

// Having no session is a normal case: attach and finish must both work without one.
TEST_F(RulesSessionTest, WithoutAFactoryNothingIsAttached) {
    EXPECT_EQ(makeRulesSession(*rules, state), nullptr);
    TurnContext context(*rules, state);
    RulesSessionScope scope;
    scope.attach(context);
    EXPECT_FALSE(scope.hooksActive());
    EXPECT_EQ(context.rulesHooks, nullptr);
    scope.finish();
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(RulesSessionTest, FinishDeliversEndsAndDestroys) {
    install(true);
    TurnContext context(*rules, state);
    {
        RulesSessionScope scope;
        scope.attach(context);
        ASSERT_TRUE(scope.hooksActive());
        ASSERT_NE(context.rulesHooks, nullptr);
        context.runRulesHook(RulesHook::NewGame, RulesHookArgs{});
        scope.finish();
        EXPECT_EQ(context.rulesHooks, nullptr);
        EXPECT_FALSE(scope.hooksActive());
        scope.finish();  // a second finish does nothing
    }
    // Delivery comes before the session's finish, so events raised by the last hooks still reach a
    // live session. The single finish entry also shows that the second call did nothing.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"attach", "new_game", "deliver", "finish", "destroyed"}));
}

// Without finish there is no delivery and no finish entry; the scope's destructor merely clears
// the pointer and drops the session.
TEST_F(RulesSessionTest, LeavingWithoutFinishOnlyDetaches) {
    install(true);
    TurnContext context(*rules, state);
    {
        RulesSessionScope scope;
        scope.attach(context);
        EXPECT_NE(context.rulesHooks, nullptr);
    }
    EXPECT_EQ(context.rulesHooks, nullptr);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"attach", "destroyed"}));
}

TEST_F(RulesSessionTest, AnExceptionStillDetachesAndDestroys) {
    install(true);
    // Declared outside the throwing block, so its hooks pointer can be inspected after the
    // unwinding.
    TurnContext context(*rules, state);
    EXPECT_THROW(
        {
            RulesSessionScope scope;
            scope.attach(context);
            throw std::runtime_error("a hook failed");
        },
        std::runtime_error);
    EXPECT_EQ(context.rulesHooks, nullptr);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"attach", "destroyed"}));
}

// A session may offer no hooks. It is still attached and destroyed as usual, so hooksActive tells
// whether there are hooks, not whether there is a session.
TEST_F(RulesSessionTest, ASessionWithoutHooksLeavesTheContextWithout) {
    install(false);
    TurnContext context(*rules, state);
    {
        RulesSessionScope scope;
        scope.attach(context);
        EXPECT_FALSE(scope.hooksActive());
        EXPECT_EQ(context.rulesHooks, nullptr);
    }
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"attach", "destroyed"}));
}

TEST_F(RulesSessionTest, HooksSomeoneElseInstalledAreLeftInPlace) {
    install(true);
    TurnContext context(*rules, state);
    Journal other;
    // Created before the scope, so it outlives it.
    LoggingHooks replacement(other);
    {
        RulesSessionScope scope;
        scope.attach(context);
        context.rulesHooks = &replacement;
    }
    // On leaving, the scope clears the pointer only while it still holds the session's own hooks.
    // Clearing it regardless would disconnect the replacement.
    EXPECT_EQ(context.rulesHooks, &replacement);
}

}  // namespace
}  // namespace vastrel::game
