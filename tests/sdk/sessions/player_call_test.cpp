// One request to a computer player end to end: the key and the seed, the
// journal and its replay, memory, notes and log lines, failures and the
// fallback, with bots and script players of scripted answers.
#include "sdk/sessions/player_call.h"

#include "../natives_fixture.h"

#include "core/log.h"
#include "support/test_files.h"
#include "game/codec/state_digest.h"
#include "game/commands/records/empire_commands.h"
#include "game/newgame/sample_new_game.h"
#include "script/json.h"
#include "sdk/bot/external_bot.h"
#include "game/codec/game_state_codec.h"
#include "game/turn/process_turn.h"
#include "sdk/codec/command_codec.h"
#include "sdk/sessions/session_runtime.h"
#include "sdk/codec/value_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

// The ids double as indexes: the tests look for these two empires at state_.empires[1] and [2],
// and session() indexes sessions_ by the same value.
constexpr game::EmpireId kBotEmpire{1};
constexpr game::EmpireId kScriptEmpire{2};
// Differs from the bot empire's id, so code that took the empire's number for the slot would find
// no bot and give a wrong label.
constexpr std::uint32_t kSlot = 4;

// Entries are set one by one in the order written, so that requests, answers and expectations can
// be built inline as expressions.
Value map(std::initializer_list<std::pair<char const*, Value>> entries) {
    Value result{Value::Map{}};
    for (auto const& [key, value] : entries) result.set(key, value);
    return result;
}

// Counts the lists themselves: 1 gives [], 3 gives [[[]]]. The loop wraps levels - 1 times, so 0
// or a negative number gives the single empty list as well.
Value nested(int levels) {
    Value value{Value::List{}};
    for (int i = 1; i < levels; ++i) value = Value(Value::List{value});
    return value;
}

// Unwraps the result without a check, so it is for values known to encode. The text is compared
// byte for byte with the stored memory and used as a journal answer.
std::string json(Value const& value) { return script::toJson(value, false).value(); }

// Goes through the real command codec, so the value decodes again wherever the code under test
// reads it. Its one text tells the commands of a test apart.
Value emailCommand(std::string email) { return commandToValue(game::cmd::SetEmail{std::move(email)}); }

// The log lines written since the object was made.
class LogLines {
public:
    // The log is shared by the whole test process, so each object writes a numbered line of its
    // own to find its place. The full stop after the number keeps mark 1 from being found inside
    // the line of mark 12.
    LogLines() : mark_("player call test mark " + std::to_string(++counter_) + ".") {
        core::logLine(core::LogLevel::Warn, mark_);
    }
    // Gives an empty list when the mark is not among the recent lines, so a test that expects
    // lines fails instead of passing on those of an earlier test.
    [[nodiscard]] std::vector<std::string> since() const {
        std::vector<std::string> lines = core::recentLogLines();
        std::vector<std::string> after;
        bool seen = false;
        for (std::string const& line : lines) {
            // Adding comes before the look for the mark, so the mark line is never part of the
            // result: at its first sight nothing is added yet, and at a repeat the clear below
            // drops it with all before it.
            if (seen) after.push_back(line);
            if (line.find(mark_) != std::string::npos) {
                seen = true;
                after.clear();
            }
        }
        return after;
    }
    // Plain substring search over the lines after the mark, in the order they were written. Tests
    // use its size to show that a line was written exactly once.
    [[nodiscard]] std::vector<std::string> containing(std::string const& text) const {
        std::vector<std::string> found;
        for (std::string const& line : since())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

private:
    // One counter for all objects, so two of them alive in the same test have different marks.
    static inline int counter_ = 0;
    std::string mark_;
};

// Stands for a connected bot. With no answer set it returns an empty map, which is a usable
// response to a question call.
class ScriptedBot final : public ExternalBot {
public:
    // Runs inside exchange(), so it may call the service it is handed, and may look at
    // calls().context(), while the request is still open.
    std::function<BotAnswer(Value const& request, ServiceCall const& service)> answer;
    std::vector<Value> requests;

    BotAnswer exchange(Value const& request, ServiceCall const& service) override {
        // Recorded before the answer runs, so a request that ends in a failure is counted too. The
        // tests take the size of this list as the number of times the bot was really asked.
        requests.push_back(request);
        if (answer) return answer(request, service);
        return BotAnswer::success(Value(Value::Map{}));
    }
};

// Takes the place of the script runtime through setScripts(), so the request path of a script
// player can be tested without an interpreter.
class ScriptedRuntime final : public ScriptCalls {
public:
    // Set to false, it makes acquireRuntime() fail, and the text of runtimeError() then becomes
    // the message of the request's RuntimeError.
    bool starts = true;
    std::function<core::Result<Value, script::Error>(Value const& request)> answer;
    // Each dispatched request with the budget it was given. It stays empty when a request fails
    // before it reaches the runtime, as with a missing mod.
    std::vector<std::pair<Value, std::int64_t>> calls;
    int outputs = 0;

    bool acquireRuntime() override { return starts; }
    std::string runtimeError() const override { return "the script runtime is busy with another game"; }
    core::Result<Value, script::Error> dispatch(Value const& request, std::int64_t budget) override {
        calls.emplace_back(request, budget);
        if (answer) return answer(request);
        return core::Result<Value, script::Error>::success(Value(Value::Map{}));
    }
    // A fixed cost that can be recognised in the bytecodes of the Answered event.
    std::int64_t lastCallCost() const override { return 1234; }
    void logOutput() override { ++outputs; }
};

// A copy of a RequestEvent whose call and error own their text, so it can be read long after the
// callback has returned.
struct SeenEvent {
    RequestEvent::Kind kind;
    std::uint32_t empire;
    std::int32_t turn;
    std::string call;
    std::string error;
    bool planning;
    std::uint64_t bytecodes;
};

// The sample game with empire 1 played by a bot and empire 2 by the
// "basic" player of the mod "tester".
class PlayerCallTest : public ::testing::Test {
protected:
    // The turn is fixed at 5 because the tests compute request keys and write journal entries with
    // that number. The callbacks capture this fixture and fill its lists, so they must not run
    // after it is gone.
    PlayerCallTest() : state_(game::testing::madeGame(game::testing::fourEmpires())) {
        state_.turn = 5;
        state_.empires[1].name = "Bot Empire";
        state_.empires[1].computer_player.kind = game::ComputerPlayerKind::External;
        state_.empires[1].computer_player.slot = kSlot;
        state_.empires[2].name = "Script Empire";
        test::playByTester(state_, game::EmpireId{2});
        auto setup = std::make_shared<PlayerSetup>();
        setup->packages.push_back(test::testerPackage());
        // Looked up at the time of a request, so a test disconnects the bot just by clearing
        // botHere. Other slots than kSlot have no bot.
        setup->externalBot = [this](std::uint32_t slot) -> ExternalBot* { return slot == kSlot && botHere ? &bot : nullptr; };
        setup->onRequest = [this](RequestEvent const& event) {
            events.push_back(SeenEvent{event.kind, event.empire, event.turn, std::string(event.call),
                                       std::string(event.error), event.planning, event.bytecodes});
        };
        setup->onFailure = [this](PlayerFailure const& failure) { failures.push_back(failure); };
        setup_ = setup;
    }

    // A session's caller, made on first need with the replay list as the
    // state has it then.
    PlayerCalls& calls() {
        if (!calls_) {
            // The shared part is made first because the caller is built on a reference to it.
            // After a test resets calls_, the next use replaces both, and the new caller starts
            // from the state's present replay list.
            shared_ = std::make_unique<SessionShared>();
            shared_->rules = &game::testing::sampleInstallation();
            shared_->setup = setup_;
            // Copied once. A later change to player_notices.second does not reach this caller, so
            // tests fill it before the first ask(), reset calls_, or use queueReplay().
            shared_->replay.assign(state_.player_notices.second.begin(), state_.player_notices.second.end());
            calls_ = std::make_unique<PlayerCalls>(*shared_);
            calls_->setScripts(&runtime);
        }
        return *calls_;
    }

    // Valid for ids 0 to 3. A session stays as it is between requests until a test assigns a fresh
    // EmpireSession, which stands for the start of a new one.
    EmpireSession& session(game::EmpireId empire) { return sessions_[static_cast<std::size_t>(empire.value)]; }

    // Sends one request through the real caller. The context is new each time, so what carries
    // over lies in state_, the caller and the session. An empty result means that the built-in
    // player has to answer. Without `apply` the request has the form of a question call.
    std::optional<Value> ask(game::EmpireId empire, std::string_view call, Value args = Value(Value::Map{}),
                             game::ApplyFunction const* apply = nullptr) {
        game::TurnContext context(game::testing::sampleInstallation(), state_);
        return calls().callPlayer(context, empire, call, std::move(args), apply, session(empire));
    }

    // Copies in the order of arrival, so index 0 is the first event of that kind and back() the
    // latest.
    std::vector<SeenEvent> eventsOf(RequestEvent::Kind kind) const {
        std::vector<SeenEvent> found;
        for (SeenEvent const& event : events)
            if (event.kind == kind) found.push_back(event);
        return found;
    }

    // The response is captured by value and given to every request until the answer is set again.
    void botAnswers(Value response) {
        bot.answer = [response](Value const&, ServiceCall const&) { return BotAnswer::success(response); };
    }

    game::GameState state_;
    SharedSetup setup_;
    ScriptedBot bot;
    bool botHere = true;
    ScriptedRuntime runtime;
    std::vector<SeenEvent> events;
    std::vector<PlayerFailure> failures;
    // Declared before calls_, which refers to it, so that the caller is destroyed first.
    std::unique_ptr<SessionShared> shared_;
    std::unique_ptr<PlayerCalls> calls_;
    EmpireSession sessions_[4];
};

TEST(PlayerCallTexts, LabelsErrorResponsesAndPlanningCalls) {
    std::vector<game::Empire> empires(2);
    empires[1].name = "Krell";
    empires[1].computer_player.kind = game::ComputerPlayerKind::External;
    empires[1].computer_player.slot = 3;
    EXPECT_EQ(playerLabel(empires, game::EmpireId{1}), "Krell (external:3)");
    // With no traceback given the key is still there with an empty text.
    EXPECT_EQ(errorResponse("T", "M"),
              map({{"error", map({{"type", Value("T")}, {"message", Value("M")}, {"traceback", Value("")}})}}));
    // Exactly these three calls count as planning, and the match is case-sensitive: "Orders" with
    // a capital is not one of them.
    for (char const* call : {"politics", "orders", "economy"}) EXPECT_TRUE(isPlanningCall(call));
    for (char const* call : {"colony_type", "enter_sector", "decloak", "battle_round", "end_session", "Orders"})
        EXPECT_FALSE(isPlanningCall(call));
}

TEST(PlayerCallTexts, KeyAndSeedFollowTheirByteStreams) {
    // The key: the call's length and bytes, the empire and the turn, then the
    // digest of the args in the same hash.
    Value const args = map({{"x", Value(1)}});
    game::Fnv1a64 hash;
    // 22 bytes, with numbers lowest byte first: the length 6 in eight bytes, the six letters,
    // empire 2 in four bytes and turn 9 in four. Changing this layout changes every key, and
    // journals written before would no longer match.
    std::uint8_t const head[] = {6, 0, 0, 0, 0, 0, 0, 0, 'o', 'r', 'd', 'e', 'r', 's', 2, 0, 0, 0, 9, 0, 0, 0};
    hash.update(head, sizeof head);
    hashValue(hash, args);
    std::uint64_t const key = requestKey("orders", game::EmpireId{2}, 9, args);
    EXPECT_EQ(key, hash.value());
    // Other args or another empire must give another key, or the journal could hand one request's
    // answer to a different one.
    EXPECT_NE(key, requestKey("orders", game::EmpireId{2}, 9, Value(Value::Map{})));
    EXPECT_NE(key, requestKey("orders", game::EmpireId{1}, 9, args));

    std::uint64_t const seed = requestSeed(77, 9, game::EmpireId{2}, "orders", key, 0);
    game::Fnv1a64 seeds;
    // Feeds the lowest `bytes` bytes of the value, lowest first: add(77, 8) gives 77 and then
    // seven zero bytes. This keeps the expected stream independent of the machine's byte order.
    auto add = [&seeds](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            auto byte = static_cast<std::uint8_t>(value >> (8 * i));
            seeds.update(&byte, 1);
        }
    };
    // The order of the stream: the game's seed, the turn, the empire, the call's length and text,
    // the request's key, and how many equal requests came before.
    add(77, 8);
    add(9, 4);
    add(2, 4);
    add(6, 8);
    seeds.update(reinterpret_cast<std::uint8_t const*>("orders"), 6);
    add(key, 8);
    add(0, 8);
    // The top bit is cleared so that the seed fits a signed 64-bit integer without turning
    // negative, which is how the request carries it.
    EXPECT_EQ(seed, seeds.value() & 0x7fffffffffffffffULL);
    // The occurrence alone changes the seed, so asking the same thing twice does not repeat the
    // same random numbers.
    EXPECT_NE(seed, requestSeed(77, 9, game::EmpireId{2}, "orders", key, 1));
}

TEST_F(PlayerCallTest, TheThirdFailureHandsTheRestOfTheTurnToTheBuiltInPlayer) {
    botAnswers(map({{"error", map({{"type", Value("KeyError")}, {"message", Value("no plan")}})}}));
    LogLines log;
    // Four requests, three exchanges: the first two failures cost one request each, the third
    // closes the turn, and the fourth is skipped without asking the bot.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ask(kBotEmpire, "decloak").has_value());
    EXPECT_EQ(bot.requests.size(), 3U);
    std::vector<std::string> lines = log.containing("Computer player Bot Empire (external:4): decloak: KeyError: no plan");
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_NE(lines[0].find("; the built-in AI answers this request"), std::string::npos);
    EXPECT_NE(lines[1].find("; the built-in AI answers this request"), std::string::npos);
    EXPECT_NE(lines[2].find("; the built-in AI answers for the rest of the turn"), std::string::npos);
    EXPECT_EQ(log.since().size(), 3U) << ::testing::PrintToString(log.since());  // the skipped fourth logs nothing
    ASSERT_EQ(failures.size(), 3U);
    EXPECT_FALSE(failures[0].restOfTurn);
    EXPECT_FALSE(failures[1].restOfTurn);
    EXPECT_TRUE(failures[2].restOfTurn);
    EXPECT_EQ(failures[2].player, "external:4");
    EXPECT_EQ(failures[2].empireName, "Bot Empire");
    EXPECT_EQ(failures[2].error, "KeyError: no plan");
    ASSERT_EQ(eventsOf(RequestEvent::Kind::Skipped).size(), 1U);
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Skipped)[0].call, "decloak");
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Failed).size(), 3U);
    // The skipped request adds nothing to the count. The count is kept with its turn in the
    // empire's state, so it is part of the game and not of the session.
    EXPECT_EQ(state_.empires[1].script_player_failures.failures, 3);
    EXPECT_EQ(state_.empires[1].script_player_failures.turn, 5);

    // The three failures belong to turn 5. On turn 6 they no longer count, and the bot is asked
    // again.
    state_.turn = 6;
    botAnswers(Value(Value::Map{}));
    EXPECT_TRUE(ask(kBotEmpire, "decloak").has_value());
    EXPECT_EQ(bot.requests.size(), 4U);
}

TEST_F(PlayerCallTest, EqualRequestsGetSeedsOfTheirOccurrence) {
    Value const args = map({{"object", Value(7)}});
    (void)ask(kBotEmpire, "decloak", args);
    (void)ask(kBotEmpire, "decloak", args);
    ASSERT_EQ(bot.requests.size(), 2U);
    // Both requests share this key, as it depends only on call, empire, turn and args. Only the
    // occurrence, 0 and then 1, separates their seeds.
    std::uint64_t const key = requestKey("decloak", kBotEmpire, 5, args);
    EXPECT_EQ(bot.requests[0].find("seed")->asInt(),
              static_cast<std::int64_t>(requestSeed(state_.seed, 5, kBotEmpire, "decloak", key, 0)));
    EXPECT_EQ(bot.requests[1].find("seed")->asInt(),
              static_cast<std::int64_t>(requestSeed(state_.seed, 5, kBotEmpire, "decloak", key, 1)));
    EXPECT_NE(bot.requests[0].find("seed")->asInt(), bot.requests[1].find("seed")->asInt());
    ASSERT_EQ(state_.player_notices.first.size(), 2U);
    // The journal stores the key without the occurrence, so equal requests are told apart by their
    // order in it. Entries must therefore be replayed in the order they were written.
    EXPECT_EQ(state_.player_notices.first[0].key, key);
    EXPECT_EQ(state_.player_notices.first[1].key, key);
    // The session keeps the count per key; the next equal request would get occurrence 2.
    EXPECT_EQ(session(kBotEmpire).requestCounts.at(key), 2U);
}

TEST_F(PlayerCallTest, RequestsFollowTheirFormAndThePlayerIsIntroducedOnce) {
    state_.empires[1].script_memory = R"({"plan":3})";
    (void)ask(kBotEmpire, "decloak", map({{"object", Value(7)}}));
    (void)ask(kBotEmpire, "decloak");
    ASSERT_EQ(bot.requests.size(), 2U);
    std::vector<std::string> keys;
    for (script::Entry const& entry : bot.requests[0].map()) keys.push_back(entry.key);
    // The order of the keys is part of the request's form, so the lists are compared and not just
    // the set of names.
    EXPECT_EQ(keys, (std::vector<std::string>{"api", "call", "empire", "turn", "seed", "view", "player", "memory", "args"}));
    EXPECT_EQ(bot.requests[0].find("api")->asInt(), 1);
    EXPECT_EQ(bot.requests[0].find("call")->asString(), "decloak");
    EXPECT_EQ(bot.requests[0].find("empire")->asInt(), 1);
    EXPECT_EQ(bot.requests[0].find("turn")->asInt(), 5);
    // A question call carries no view of the game; the key is there with null.
    EXPECT_TRUE(bot.requests[0].find("view")->isNull());
    EXPECT_EQ(*bot.requests[0].find("player"), map({{"slot", Value(kSlot)}}));
    EXPECT_EQ(*bot.requests[0].find("memory"), map({{"plan", Value(3)}}));
    EXPECT_EQ(*bot.requests[0].find("args"), map({{"object", Value(7)}}));
    // The first exchange established the session, so the player's description and its memory are
    // left out from then on. The player is expected to keep them itself.
    EXPECT_EQ(bot.requests[1].find("player"), nullptr);
    EXPECT_EQ(bot.requests[1].find("memory"), nullptr);
    ASSERT_EQ(eventsOf(RequestEvent::Kind::Answered).size(), 2U);
    EXPECT_FALSE(eventsOf(RequestEvent::Kind::Answered)[0].planning);
    // A bot spends no interpreter budget, so its cost is reported as zero.
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Answered)[0].bytecodes, 0U);
}

TEST_F(PlayerCallTest, RefusalsGoOutOnceAndStayOutOfTheKey) {
    Value const records{Value::List{refusalRecord(0, emailCommand("a@b"), "no")}};
    // Placed in the session by hand, where refusals wait for the player's next request.
    session(kBotEmpire).refused = records;
    (void)ask(kBotEmpire, "decloak");
    (void)ask(kBotEmpire, "decloak");
    ASSERT_EQ(bot.requests.size(), 2U);
    // The waiting records are added to the args of one request and then cleared, so the second
    // request has its args exactly as asked.
    EXPECT_EQ(*bot.requests[0].find("args"), map({{"refused", records}}));
    EXPECT_EQ(*bot.requests[1].find("args"), Value(Value::Map{}));
    // The key is taken from the args as asked, here an empty map. Refusals on their way to the
    // player therefore cannot stop a journal entry from matching.
    std::uint64_t const key = requestKey("decloak", kBotEmpire, 5, Value(Value::Map{}));
    EXPECT_EQ(state_.player_notices.first[0].key, key);
    EXPECT_EQ(state_.player_notices.first[1].key, key);
}

TEST_F(PlayerCallTest, AJournalEntryOfAnotherRequestEmptiesTheQueue) {
    std::uint64_t const key = requestKey("decloak", kBotEmpire, 5, Value(Value::Map{}));
    // The first entry has the right key, turn and empire but another call. The second would match,
    // yet it lies behind one that does not, so the order of the run has already gone astray and
    // the queue is dropped as a whole.
    state_.player_notices.second = {game::PlayerNotice{5, 1, "colony_type", key, "{}"},
                                    game::PlayerNotice{5, 1, "decloak", key, R"({"answer":true})"}};
    LogLines log;
    botAnswers(map({{"answer", Value(false)}}));
    std::optional<Value> response = ask(kBotEmpire, "decloak");
    ASSERT_TRUE(response);
    // False is the bot's live answer. True would mean that the second entry had been used after
    // all.
    EXPECT_EQ(*response->find("answer"), Value(false));
    EXPECT_TRUE(calls().replayQueue().empty());
    EXPECT_EQ(bot.requests.size(), 1U);
    std::vector<std::string> warnings = log.containing("Computer players: the journal's next answer");
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("(colony_type of empire 1 on turn 5) is not for this request (decloak of empire 1); "
                               "asking the players again"),
              std::string::npos);
    (void)ask(kBotEmpire, "decloak");
    // The queue is empty by now, so this request goes straight to the bot and gives no second
    // warning.
    EXPECT_EQ(bot.requests.size(), 2U);
    EXPECT_EQ(log.containing("journal's next answer").size(), 1U);
}

TEST_F(PlayerCallTest, AMatchingEntryIsReplayedWithItsAppliedCommands) {
    std::uint64_t const key = requestKey("orders", kBotEmpire, 5, Value(Value::Map{}));
    // The value 5 in the applied list decodes to no command. Replay passes over it and goes on
    // with the next one.
    Value const recorded = map({{"commands", Value(Value::List{})},
                                {"memory", Value("kept")},
                                {"applied", Value(Value::List{emailCommand("a@b"), Value(5), emailCommand("c@d")})}});
    state_.player_notices.second = {game::PlayerNotice{5, 1, "orders", key, json(recorded)}};
    std::vector<std::string> applied;
    game::ApplyFunction const apply = [&applied](game::cmd::Command const& command) {
        applied.push_back(std::get<game::cmd::SetEmail>(command).email);
        // Replay does not stop at a refusal: both e-mail commands reach the applier, and both are
        // counted as script commands.
        return game::CommandResult::refused("refused anyway");
    };
    std::optional<Value> response = ask(kBotEmpire, "orders", Value(Value::Map{}), &apply);
    ASSERT_TRUE(response);
    EXPECT_TRUE(bot.requests.empty());
    EXPECT_EQ(applied, (std::vector<std::string>{"a@b", "c@d"}));
    EXPECT_EQ(calls().scriptCommands(), 2U);
    // The memory is stored as JSON, so the text keeps its quotes.
    EXPECT_EQ(state_.empires[1].script_memory, "\"kept\"");
    ASSERT_EQ(eventsOf(RequestEvent::Kind::Replayed).size(), 1U);
    EXPECT_TRUE(eventsOf(RequestEvent::Kind::Answered).empty());
    ASSERT_EQ(state_.player_notices.first.size(), 1U);
    // The replayed answer is written to the new journal unchanged, so the turn can be processed
    // again from it.
    EXPECT_EQ(state_.player_notices.first[0], state_.player_notices.second[0]);

    // A question call has no applier: nothing is applied again.
    std::uint64_t const question = requestKey("decloak", kBotEmpire, 5, Value(Value::Map{}));
    // Goes to the existing caller, since the replay list in the state was read when that caller
    // was made.
    calls().queueReplay(std::vector<game::PlayerNotice>{game::PlayerNotice{5, 1, "decloak", question, json(recorded)}});
    (void)ask(kBotEmpire, "decloak");
    EXPECT_EQ(applied.size(), 2U);
    EXPECT_TRUE(bot.requests.empty());
}

TEST_F(PlayerCallTest, AnUnreadableJournalAnswerFailsWithoutAReport) {
    std::uint64_t const key = requestKey("decloak", kBotEmpire, 5, Value(Value::Map{}));
    // The entry matches in call, empire, turn and key, so it is used up and the bot is not asked
    // in its place, even though its text is no JSON.
    state_.player_notices.second = {game::PlayerNotice{5, 1, "decloak", key, "{not json"}};
    LogLines log;
    EXPECT_FALSE(ask(kBotEmpire, "decloak").has_value());
    EXPECT_TRUE(bot.requests.empty());
    EXPECT_EQ(log.containing("decloak: ValueError: the journal's answer could not be read; the built-in AI answers this "
                             "request")
                  .size(),
              1U);
    // The failure is counted and logged, so that the turn closes after the same number of failures
    // as before, but onFailure is not called for an answer out of the journal.
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(state_.empires[1].script_player_failures.failures, 1);
    ASSERT_EQ(eventsOf(RequestEvent::Kind::Failed).size(), 1U);
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Failed)[0].error, "ValueError: the journal's answer could not be read");
    // A live failure afterwards is reported again.
    botAnswers(map({{"error", map({{"type", Value("E")}})}}));
    (void)ask(kBotEmpire, "decloak");
    EXPECT_EQ(failures.size(), 1U);
}

TEST_F(PlayerCallTest, MemoryIsJournaledOnlyWhenItChangesAndKeptWithinTheLimit) {
    state_.empires[1].script_memory = "[1,2]";
    // The same memory as the one stored. The comparison finds no change, so the memory is taken
    // out of the journaled answer and "{}" remains.
    botAnswers(map({{"memory", Value(Value::List{Value(1), Value(2)})}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.player_notices.first.back().answer, "{}");
    EXPECT_EQ(state_.empires[1].script_memory, "[1,2]");

    // A null memory clears the stored one to an empty text. This is a change, so the null itself
    // is journaled and a replay clears it too.
    botAnswers(map({{"memory", Value()}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.player_notices.first.back().answer, R"({"memory":null})");
    EXPECT_EQ(state_.empires[1].script_memory, "");
    // Empty counts as null: no change, nothing journaled.
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.player_notices.first.back().answer, "{}");

    // The limit counts the bytes of the JSON text, not the characters: eight digits and two quotes
    // make 10 and just fit, nine digits make 11 and do not.
    state_.options.ai_memory_limit = 10;
    Value const exact("12345678");  // "12345678" with its quotes: 10 bytes
    botAnswers(map({{"memory", exact}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.empires[1].script_memory, "\"12345678\"");
    LogLines log;
    botAnswers(map({{"memory", Value("123456789")}}));
    // Memory over the limit fails the whole answer, and what was stored before stays.
    EXPECT_FALSE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.empires[1].script_memory, "\"12345678\"");
    EXPECT_EQ(log.containing("MemoryError: the memory takes 11 bytes as JSON; the game allows 10").size(), 1U);
}

TEST_F(PlayerCallTest, MemoryOfAHundredLevelsIsKeptAndReadBack) {
    Value const deep = nested(100);
    botAnswers(map({{"memory", deep}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(state_.empires[1].script_memory, json(deep));
    // The journal wraps the memory in the answer's map, which adds a level to the hundred. It must
    // still parse, or the turn could not be replayed.
    auto journaled = script::parseJson(state_.player_notices.first.back().answer);
    ASSERT_TRUE(journaled);
    EXPECT_EQ(*journaled.value().find("memory"), deep);
    // A new session hands it back to the player.
    sessions_[1] = EmpireSession{};
    calls_.reset();
    (void)ask(kBotEmpire, "decloak");
    EXPECT_EQ(*bot.requests.back().find("memory"), deep);
}

TEST_F(PlayerCallTest, ErrorTextsFromTheAnswersError) {
    struct Case {
        Value error;
        std::string text;
    };
    // An empty message leaves the type alone, a missing type becomes "Error", and a type or
    // message that is no text counts as missing, so the last case gives a bare "Error".
    std::vector<Case> const cases = {
        {map({{"type", Value("ValueError")}, {"message", Value("")}}), "ValueError"},
        {map({{"message", Value("lost")}}), "Error: lost"},
        {map({{"type", Value(3)}, {"message", Value(4)}}), "Error"},
    };
    for (Case const& c : cases) {
        state_.turn += 1;  // a new turn each, so that none is skipped
        failures.clear();
        botAnswers(map({{"error", c.error}}));
        EXPECT_FALSE(ask(kBotEmpire, "decloak"));
        ASSERT_EQ(failures.size(), 1U);
        EXPECT_EQ(failures[0].error, c.text);
    }
    // The traceback is a line of its own.
    LogLines log;
    state_.turn += 1;
    botAnswers(map({{"error", map({{"type", Value("E")}, {"traceback", Value("Traceback: line 3")}})}}));
    (void)ask(kBotEmpire, "decloak");
    std::vector<std::string> lines = log.since();
    // The failure itself is the first line and the traceback the second.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NE(lines[1].find("Traceback: line 3"), std::string::npos);
    EXPECT_EQ(failures.back().traceback, "Traceback: line 3");
}

TEST_F(PlayerCallTest, NotesAreReplacedPerKindAndObjectAndAgeWithTheNextList) {
    game::Empire& empire = state_.empires[1];
    // Notes from turns 3, 4 and 5, seen on turn 5. The numbers after the kind are object ids, and
    // -1 stands for a note on no object.
    empire.script_notes = {game::ScriptNote{3, "object", 9, "old"}, game::ScriptNote{4, "object", 8, "last turn"},
                           game::ScriptNote{5, "plan", -1, "now"}};
    botAnswers(map({{"answer", Value(true)}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(empire.script_notes.size(), 3U);  // no notes list: nothing ages

    // Three cases: an empty text removes the note on object 8, a null object replaces the plan
    // note held under -1, and an entry without a kind becomes an "object" note.
    Value const notes{Value::List{map({{"object", Value(8)}, {"text", Value("")}}),
                                  map({{"object", Value()}, {"text", Value("free")}, {"kind", Value("plan")}}),
                                  map({{"object", Value(11)}, {"text", Value("new")}})}};
    botAnswers(map({{"notes", notes}}));
    ASSERT_TRUE(ask(kBotEmpire, "decloak"));
    // The note on object 9 from turn 3 has aged out and the one on object 8 was removed by its
    // empty text. The plan note keeps its place with the new text, and the new note goes to the
    // end with turn 5.
    EXPECT_EQ(empire.script_notes, (std::vector<game::ScriptNote>{game::ScriptNote{5, "plan", -1, "free"},
                                                                  game::ScriptNote{5, "object", 11, "new"}}));
    // A failed answer keeps the notes and memory as they were.
    botAnswers(map({{"notes", Value(Value::List{})}, {"memory", Value(1)}, {"error", map({})}}));
    EXPECT_FALSE(ask(kBotEmpire, "decloak"));
    EXPECT_EQ(empire.script_notes.size(), 2U);
    EXPECT_EQ(empire.script_memory, "");
}

TEST_F(PlayerCallTest, LogListsWriteTheirTextsOnly) {
    // A live answer must hold texts only; an error answer is not checked, so
    // its log is written as far as it holds texts.
    LogLines log;
    Value const lines{Value::List{Value("first"), Value(42), Value("second\nline")}};
    botAnswers(map({{"log", lines}, {"error", map({{"type", Value("E")}})}}));
    EXPECT_FALSE(ask(kBotEmpire, "decloak"));
    std::vector<std::string> written = log.containing("Computer player Bot Empire (external:4): ");
    // The two texts and then the failure line. The number 42 is left out without stopping the line
    // after it.
    ASSERT_EQ(written.size(), 3U);
    EXPECT_NE(written[0].find("first"), std::string::npos);
    EXPECT_NE(written[1].find("second"), std::string::npos);
    EXPECT_EQ(written[1].find('\n'), std::string::npos);  // escaped
    EXPECT_NE(written[2].find("decloak: E; the built-in AI answers this request"), std::string::npos);
    EXPECT_TRUE(log.containing("42").empty());

    botAnswers(map({{"log", lines}}));
    EXPECT_FALSE(ask(kBotEmpire, "decloak"));
    // With no error in it, the same answer is checked. The number at index 1 makes the whole
    // answer a failure, and the message names that index.
    EXPECT_EQ(failures.back().error, "ValueError: log[1]: expected a text");
}

TEST_F(PlayerCallTest, BotFailuresAndUnusableResponsesFallBack) {
    struct Case {
        std::function<void()> arrange;
        std::string text;
        // Whether the session counts as begun afterwards. It is false only where no bot could be
        // reached, so the next request must introduce the player again.
        bool established;
    };
    std::vector<Case> const cases = {
        {[this] { botHere = false; }, "ConnectionError: no bot is connected to external slot 4", false},
        {[this] { bot.answer = [](Value const&, ServiceCall const&) { return BotAnswer::failure("the bot left"); }; },
         "ConnectionError: the bot left", true},
        {[this] { botAnswers(map({{"commands", Value(Value::List{emailCommand("a@b")})}})); },
         "ValueError: commands: only the planning calls (politics, orders, economy) give commands", true},
        {[this] { botAnswers(Value(5)); }, "ValueError: ", true},
    };
    for (Case const& c : cases) {
        // A new turn for each case keeps the count of failures at one. Four cases in one turn
        // would have the last one skipped.
        state_.turn += 1;
        failures.clear();
        sessions_[1] = EmpireSession{};
        botHere = true;
        // Runs after the resets above, since the first case clears botHere and that must hold
        // during the request.
        c.arrange();
        EXPECT_FALSE(ask(kBotEmpire, "decloak"));
        ASSERT_EQ(failures.size(), 1U);
        // Only the start is compared, because the last case gives just the type of its error and
        // leaves the message open.
        EXPECT_EQ(failures[0].error.substr(0, c.text.size()), c.text);
        // A bot that was reached has received the introduction, even when its answer was a failure
        // or could not be used.
        EXPECT_EQ(session(kBotEmpire).established, c.established) << c.text;
    }
}

TEST_F(PlayerCallTest, ServiceCallsReachTheServicesAndOnlyDecodedCommandsAreJournaledAsApplied) {
    std::vector<std::string> applied;
    game::ApplyFunction const apply = [&applied](game::cmd::Command const& command) {
        // std::get throws for any other command, so the test also fails if something else is
        // decoded and applied.
        applied.push_back(std::get<game::cmd::SetEmail>(command).email);
        return game::CommandResult::refused("not now");
    };
    // The stand-in "apply" service: what decodes is applied, and every
    // command value goes into the request's applied list.
    calls().setServices([this](std::string_view name, Value const& args) -> Value {
        // The request now being answered. The services find the applier and the applied list
        // through it, and outside a request it is null.
        RequestContext* request = calls().context();
        // A NativeError thrown by a service does not end the request: the bot gets it back as a
        // failed answer with the text "LookupError: no such service" and can go on.
        if (name != "apply") throw script::NativeError("LookupError", "no such service");
        if (request == nullptr || request->apply == nullptr) throw script::NativeError("RuntimeError", "no applier");
        Value const& command = *args.find("command");
        auto decoded = commandFromValue(command);
        if (decoded) (void)(*request->apply)(decoded.value());
        // Added whether or not it decoded, so the list holds two values after the first request:
        // the e-mail command and the hundred nested lists.
        request->applied.push_back(command);
        return map({{"ok", Value(false)}});
    });
    std::vector<std::string> serviceErrors;
    bot.answer = [&serviceErrors](Value const&, ServiceCall const& service) {
        (void)service("apply", map({{"command", emailCommand("a@b")}}));
        (void)service("apply", map({{"command", nested(100)}}));
        BotAnswer missing = service("query", Value(Value::Map{}));
        serviceErrors.push_back(missing ? std::string() : missing.error());
        // The answer does not mention what was applied; the caller adds the `applied` list itself.
        return BotAnswer::success(map({{"commands", Value(Value::List{})}}));
    };
    std::optional<Value> response = ask(kBotEmpire, "orders", Value(Value::Map{}), &apply);
    ASSERT_TRUE(response);
    EXPECT_EQ(applied, (std::vector<std::string>{"a@b"}));
    EXPECT_EQ(serviceErrors, (std::vector<std::string>{"LookupError: no such service"}));
    // The undecodable value has been dropped, in the response as well as in the journal. The
    // e-mail command stays although it was refused, because replay offers it to the rules again.
    EXPECT_EQ(*response->find("applied"), Value(Value::List{emailCommand("a@b")}));
    auto journaled = script::parseJson(state_.player_notices.first.back().answer);
    ASSERT_TRUE(journaled) << state_.player_notices.first.back().answer.size();
    EXPECT_EQ(*journaled.value().find("applied"), Value(Value::List{emailCommand("a@b")}));
    // A planning call carries the view.
    EXPECT_TRUE(bot.requests.back().find("view")->isMap());
    EXPECT_TRUE(eventsOf(RequestEvent::Kind::Answered).back().planning);

    // Applied commands are journaled even when the answer fails.
    bot.answer = [](Value const&, ServiceCall const& service) {
        (void)service("apply", map({{"command", emailCommand("e@f")}}));
        return BotAnswer::failure("the bot left");
    };
    EXPECT_FALSE(ask(kBotEmpire, "orders", Value(Value::Map{}), &apply));
    auto failed = script::parseJson(state_.player_notices.first.back().answer);
    ASSERT_TRUE(failed);
    // A command takes effect while the bot is still answering, so a later failure does not undo
    // it. Without it in the journal, a replay would reach a different state.
    EXPECT_EQ(*failed.value().find("applied"), Value(Value::List{emailCommand("e@f")}));
    EXPECT_NE(failed.value().find("error"), nullptr);
}

TEST_F(PlayerCallTest, AQuestionCallHasNoApplier) {
    // Starts as true, so the test fails if the bot's answer never runs.
    bool sawApplier = true;
    bot.answer = [this, &sawApplier](Value const&, ServiceCall const&) {
        sawApplier = calls().context()->apply != nullptr;
        return BotAnswer::success(Value(Value::Map{}));
    };
    ASSERT_TRUE(ask(kBotEmpire, "enter_sector"));
    EXPECT_FALSE(sawApplier);
    EXPECT_TRUE(bot.requests.back().find("view")->isNull());
    // The context lasts only as long as the request and is cleared when it ends.
    EXPECT_EQ(calls().context(), nullptr);
}

TEST_F(PlayerCallTest, ScriptPlayersGetTheirBudgetsAndErrorsBecomeResponses) {
    ASSERT_TRUE(ask(kScriptEmpire, "decloak"));
    ASSERT_EQ(runtime.calls.size(), 1U);
    // A question call gets the smaller-scope option ai_call_budget; the planning call further down
    // gets ai_planning_budget.
    EXPECT_EQ(runtime.calls[0].second, state_.options.ai_call_budget);
    // A script player is described by its mod, name, module and class. The last two come from the
    // mod's package, since the empire names only the mod and the player.
    EXPECT_EQ(*runtime.calls[0].first.find("player"),
              map({{"mod", Value("tester")}, {"name", Value("basic")}, {"module", Value("basic_player")},
                   {"class", Value("Basic")}}));
    // No memory has been stored yet. The key is sent with null, so that the player can tell this
    // from a later request, where it is absent.
    EXPECT_TRUE(runtime.calls[0].first.find("memory")->isNull());
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Answered).back().bytecodes, 1234U);
    // What the script printed is passed to the log once for the dispatched call.
    EXPECT_EQ(runtime.outputs, 1);

    game::ApplyFunction const apply = [](game::cmd::Command const&) { return game::CommandResult::success(); };
    runtime.answer = [](Value const&) {
        script::Error error;
        // An error of this kind has no exception type, so "Budget" takes the type's place in the
        // text.
        error.kind = script::Error::Kind::Budget;
        error.message = "the call ran out of its budget";
        return core::Result<Value, script::Error>::failure(error);
    };
    EXPECT_FALSE(ask(kScriptEmpire, "politics", Value(Value::Map{}), &apply));
    EXPECT_EQ(runtime.calls.back().second, state_.options.ai_planning_budget);
    // The session was established by the first request, so the player is not described again.
    EXPECT_EQ(runtime.calls.back().first.find("player"), nullptr);
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].error, "Budget: the call ran out of its budget");
    EXPECT_EQ(failures[0].player, "tester:basic");

    runtime.answer = [](Value const&) {
        script::Error error;
        // For an exception raised in the script, its own type, message and traceback are taken
        // over into the response.
        error.kind = script::Error::Kind::Exception;
        error.type = "ZeroDivisionError";
        error.message = "division by zero";
        error.traceback = "Traceback (most recent call last):";
        return core::Result<Value, script::Error>::failure(error);
    };
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    EXPECT_EQ(failures.back().error, "ZeroDivisionError: division by zero");
    EXPECT_EQ(failures.back().traceback, "Traceback (most recent call last):");
}

// What a script player writes reaches the host's console and log file with
// its control characters shown escaped, ESC and the C1 control U+009B alike,
// and its traceback a line of the log for each of its lines.
TEST_F(PlayerCallTest, AScriptPlayersLogAndErrorReachTheLogFileEscaped) {
    vastrel::test::TempFolder folder;
    std::filesystem::path const logPath = folder.path() / "player.log";
    // The log goes to a file of the test's own, since the checks are about the bytes that reach
    // the disk.
    ASSERT_TRUE(core::openLogFile(logPath));
    runtime.answer = [](Value const&) {
        // The literals are split after \x9b because a hex escape takes in every hex digit that
        // follows, and the 1 or 3 behind it would become part of the number. The bytes C2 9B are
        // U+009B in UTF-8.
        Value const error = map({{"type", Value("Error\x1b[2J")},
                                 {"message", Value("bad \xc2\x9b" "1m")},
                                 {"traceback", Value("Traceback:\n  line 1\x1b[K\r\n\nError: bad\n")}});
        return core::Result<Value, script::Error>::success(
            map({{"log", Value(Value::List{Value("seen \x1b]0;title\x07 and \xc2\x9b" "31m")})}, {"error", error}}));
    };
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    // Moves the log to another file, so nothing more goes into player.log while it is read.
    ASSERT_TRUE(core::openLogFile(folder.path() / "after.log"));
    // Binary, so that the bytes are compared as written, without any change to the line ends.
    std::ifstream file(logPath, std::ios::binary);
    std::string const written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.find('\x1b'), std::string::npos);
    EXPECT_EQ(written.find("\xc2\x9b"), std::string::npos);
    std::vector<std::string> lines;
    // Cuts the text at each line feed. If the last line has none, substr stops at the end of the
    // text and start is set to its size, which ends the loop.
    for (std::size_t start = 0; start < written.size();) {
        std::size_t const end = written.find('\n', start);
        std::string const line = written.substr(start, end - start);
        // Removes what the log puts before each message, up to the first "] ". It relies on every
        // line having such a prefix, the lines of the traceback included.
        lines.push_back(line.substr(line.find("] ") + 2));
        start = end == std::string::npos ? written.size() : end + 1;
    }
    ASSERT_EQ(lines.size(), 5U) << written;
    EXPECT_TRUE(lines[0].starts_with("Computer player Script Empire ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(": seen \\x1B]0;title\\x07 and \\x9B31m")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(": decloak: Error\\x1B[2J: bad \\x9B1m; the built-in AI answers this request"))
        << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{"Traceback:", "  line 1\\x1B[K", "Error: bad"}));
}

TEST_F(PlayerCallTest, AMissingModOrRuntimeIsRetriedWithEachRequest) {
    state_.empires[2].computer_player.mod = "absent";
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    EXPECT_TRUE(runtime.calls.empty());
    // Both requests tried to find the mod and failed on their own: a missing mod is not
    // remembered, so one that turns up later is used.
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0].error, "LookupError: the mod absent is not here");
    EXPECT_TRUE(eventsOf(RequestEvent::Kind::Answered).empty());
    EXPECT_FALSE(session(kScriptEmpire).established);

    // Two failures are already counted on this turn, and a third would close it. Moving on gives
    // each further case a fresh count.
    state_.turn += 1;
    state_.empires[2].computer_player.mod = "tester";
    state_.empires[2].computer_player.player = "other";
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    EXPECT_EQ(failures.back().error, "LookupError: the mod tester declares no computer player named 'other'");

    state_.turn += 1;
    state_.empires[2].computer_player.player = "basic";
    runtime.starts = false;
    EXPECT_FALSE(ask(kScriptEmpire, "decloak"));
    // The message is the text of runtimeError(), passed on as it is.
    EXPECT_EQ(failures.back().error, "RuntimeError: the script runtime is busy with another game");
    EXPECT_FALSE(session(kScriptEmpire).established);
    runtime.starts = true;
    // The same turn and session as the failure before. Nothing has to be reset for the retry to
    // succeed.
    EXPECT_TRUE(ask(kScriptEmpire, "decloak"));
    EXPECT_TRUE(session(kScriptEmpire).established);
    // The player had not been introduced by the failed attempts, so the first request that gets
    // through still describes it.
    EXPECT_NE(runtime.calls.back().first.find("player"), nullptr);
}

TEST_F(PlayerCallTest, AReplayedRunEndsInTheStateOfTheFirst) {
    game::GameState const before = state_;
    bot.answer = [](Value const& request, ServiceCall const&) {
        // Memory and note both come from the seed, so any difference in the order or number of
        // requests would show in the state.
        std::int64_t const seed = request.find("seed")->asInt();
        Value response = map({{"memory", Value(seed % 1000)},
                              {"notes", Value(Value::List{map({{"object", Value(seed % 5)}, {"text", Value("seen")}})})}});
        // One of the four answers is an error, so the replay has to repeat a failure and its count
        // as well.
        if (request.find("call")->asString() == "enter_sector")
            response = map({{"error", map({{"type", Value("E")}})}});
        return BotAnswer::success(response);
    };
    // The two equal decloak requests share a key, so the replay must also keep their order. Other
    // requests lie between and after them.
    auto run = [this] {
        (void)ask(kBotEmpire, "decloak", map({{"object", Value(1)}}));
        (void)ask(kBotEmpire, "enter_sector");
        (void)ask(kBotEmpire, "decloak", map({{"object", Value(1)}}));
        (void)ask(kBotEmpire, "colony_type");
    };
    run();
    ASSERT_EQ(bot.requests.size(), 4U);
    game::GameState const first = state_;
    ASSERT_EQ(first.player_notices.first.size(), 4U);

    // The turn is processed again from the state before it, with the
    // journal to replay: the bot is not asked, and the state comes out the
    // same.
    state_ = before;
    // The journal written by the first run becomes the replay list of the second, while the list
    // for new entries starts as it was before the turn.
    state_.player_notices.second = first.player_notices.first;
    // Both the caller and the sessions go: the new caller reads the replay list, and the counts of
    // equal requests start at 0 again, as in the first run.
    calls_.reset();
    for (EmpireSession& s : sessions_) s = EmpireSession{};
    failures.clear();
    run();
    EXPECT_EQ(bot.requests.size(), 4U);
    EXPECT_TRUE(failures.empty());  // the replayed failure is counted, not reported again
    EXPECT_EQ(eventsOf(RequestEvent::Kind::Replayed).size(), 4U);
    // The replay list is the one part that differs by the set-up of the test, so it is emptied on
    // both sides before the states are compared.
    state_.player_notices.second.clear();
    game::GameState expected = first;
    expected.player_notices.second.clear();
    EXPECT_EQ(state_, expected);
    EXPECT_EQ(game::stateDigest(state_), game::stateDigest(first));
}

// A bot that answers at once from the request's seed: a memory and a note
// that depend on it, no commands and no answers.
class SeededBot final : public ExternalBot {
public:
    // One text per request in the form call:empire:seed, so comparing two runs compares the order
    // of the requests and every seed.
    std::vector<std::string> seen;

    BotAnswer exchange(Value const& request, ServiceCall const&) override {
        std::int64_t const seed = request.find("seed")->asInt();
        std::string const call = request.find("call")->asString();
        seen.push_back(call + ":" + std::to_string(request.find("empire")->asInt()) + ":" + std::to_string(seed));
        Value response{Value::Map{}};
        // A question call must not give commands, as that would make its answer a failure, so the
        // empty list is added for planning calls only.
        if (isPlanningCall(call)) response.set("commands", Value(Value::List{}));
        response.set("memory", Value(seed % 1000));
        response.set("notes", Value(Value::List{map({{"object", Value(seed % 7)}, {"text", Value(call)}})}));
        return BotAnswer::success(response);
    }
};

// The sample game with both computer empires played by bots, through the
// installed players and the turn engine.
class BotGameTest : public ::testing::Test {
protected:
    // Empires 1 and 2 are played from the slots of the same number, which play() maps to its two
    // bots.
    BotGameTest() : start_(game::testing::madeGame(game::testing::fourEmpires())) {
        for (std::uint32_t slot : {1U, 2U}) {
            game::Empire& empire = start_.empires[slot];
            empire.computer_player.kind = game::ComputerPlayerKind::External;
            empire.computer_player.slot = slot;
        }
    }
    // Removes the installed players even if a test ends early, so that none are left for the tests
    // that follow.
    ~BotGameTest() override { uninstallPlayers(); }

    // Two turns from the start, with fresh bots; what they saw goes to `seen`.
    game::GameState play(std::vector<std::string>& seen) {
        // The bots live in this function and the installed set-up refers to them, so
        // uninstallPlayers() has to come before the return.
        SeededBot first;
        SeededBot second;
        PlayerSetup setup;
        setup.externalBot = [&first, &second](std::uint32_t slot) -> ExternalBot* {
            return slot == 1 ? &first : slot == 2 ? &second : nullptr;
        };
        installPlayers(std::move(setup));
        // Plays on a copy, so start_ is the same for every call in the test.
        game::GameState state = start_;
        for (int turn = 0; turn < 2; ++turn)
            (void)game::processTurn(game::testing::sampleInstallation(), state, {}, game::TurnOptions{});
        uninstallPlayers();
        // All requests of the first bot and then all of the second; how the two bots' requests
        // were mixed is not recorded.
        seen = first.seen;
        seen.insert(seen.end(), second.seen.begin(), second.seen.end());
        return state;
    }

    game::GameState start_;
};

TEST_F(BotGameTest, TheSameGameGivesTheSameSeedsJournalAndState) {
    std::vector<std::string> seenOnce;
    game::GameState const once = play(seenOnce);
    EXPECT_EQ(once.turn, start_.turn + 2);
    ASSERT_FALSE(seenOnce.empty());
    EXPECT_FALSE(once.player_notices.first.empty());
    EXPECT_FALSE(once.empires[1].script_memory.empty());
    EXPECT_FALSE(once.empires[2].script_notes.empty());

    std::vector<std::string> seenAgain;
    game::GameState const again = play(seenAgain);
    EXPECT_EQ(seenAgain, seenOnce);
    // Equal journals mean equal keys and answers in the same order, which says more than the
    // digest when a difference has to be found.
    EXPECT_EQ(again.player_notices.first, once.player_notices.first);
    EXPECT_EQ(game::stateDigest(again), game::stateDigest(once));

    std::vector<std::string> seenElsewhere;
    game::GameState elsewhere;
    // The game must not depend on the thread that plays it. The join comes before the results are
    // read, as the other thread writes them through references.
    std::thread other([&] { elsewhere = play(seenElsewhere); });
    other.join();
    EXPECT_EQ(seenElsewhere, seenOnce);
    EXPECT_EQ(game::stateDigest(elsewhere), game::stateDigest(once));

    // The notes and the memory are part of the saved game.
    auto bytes = game::encodeGameState(once);
    ASSERT_TRUE(bytes);
    auto read = game::decodeGameState(bytes.value());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().empires[2].script_notes, once.empires[2].script_notes);
    EXPECT_EQ(read.value().empires[1].script_memory, once.empires[1].script_memory);
}

// Script players on the session's own runtime: the carried package and the
// tester's player module.
std::shared_ptr<PlayerSetup> scriptSetup(std::string playerModule, std::vector<PlayerFailure>& failures) {
    // The runtime loads its Python files from packageFiles, here the carried package with the
    // given text as the tester's player module. `failures` is held by reference and must outlive
    // the set-up.
    auto setup = std::make_shared<PlayerSetup>();
    setup->packageFiles = test::carriedPackageWith(std::move(playerModule));
    setup->packages.push_back(test::testerPackage());
    setup->onFailure = [&failures](PlayerFailure const& failure) { failures.push_back(failure); };
    return setup;
}

void playByScript(game::GameState& state, std::size_t empire) {
    test::playByTester(state, game::EmpireId{static_cast<std::int32_t>(empire)});
}

TEST(ScriptPlayerRuntimeTest, MemoryOfAHundredLevelsIsKeptAndOneMoreIsAFailure) {
    std::vector<PlayerFailure> failures;
    // The player builds its memory as deep as the request's own args say, so one module serves
    // both the case at the limit and the one beyond it.
    auto setup = scriptSetup(R"(
from vastrel import services
from vastrel.ai import Player


def nested(levels):
    value = []
    for _ in range(levels - 1):
        value = [value]
    return value


class Basic(Player):
    def decloak(self, view, question):
        self.memory = nested(services.current().args["levels"])
)",
                             failures);
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    playByScript(state, 1);
    RuntimeSources sources;
    sources.setup = setup;
    // Names the mod whose player module this runtime has to load; the tester's package is in the
    // set-up above.
    sources.playerMods = {"tester"};
    SessionRuntime runtime(std::move(sources));
    SessionShared shared;
    shared.rules = &game::testing::sampleInstallation();
    shared.setup = setup;
    shared.runtime = &runtime;
    PlayerCalls calls(shared);
    EmpireSession session;
    game::TurnContext context(game::testing::sampleInstallation(), state);

    std::optional<Value> kept =
        calls.callPlayer(context, game::EmpireId{1}, "decloak", map({{"levels", Value(100)}}), nullptr, session);
    ASSERT_TRUE(kept) << (failures.empty() ? std::string() : failures[0].error);
    // The lists built in Python must come out as the same JSON as those built here.
    EXPECT_EQ(state.empires[1].script_memory, json(nested(100)));
    EXPECT_TRUE(session.established);
    EXPECT_GT(shared.lastCallCost, 0);

    // One level more fails the request, and the checks below show that the memory of the call
    // before is still there and that one failure is counted.
    EXPECT_FALSE(calls.callPlayer(context, game::EmpireId{1}, "decloak", map({{"levels", Value(101)}}), nullptr, session));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(state.empires[1].script_memory, json(nested(100)));
    EXPECT_EQ(state.empires[1].script_player_failures.failures, 1);
    // Every journal entry reads back.
    for (game::PlayerNotice const& entry : state.player_notices.first) EXPECT_TRUE(script::parseJson(entry.answer));
}

TEST(ScriptPlayerRuntimeTest, APlayerThatLoopsForeverLeavesEachPlanToTheBuiltInPlayer) {
    game::GameState start = game::testing::madeGame(game::testing::fourEmpires());
    // The loop runs until its budget is spent, so a small one keeps the test short. It is set
    // before the copies are made, so both games have the same options.
    start.options.ai_planning_budget = 100'000;
    game::GameState builtIn = start;
    (void)game::processTurn(game::testing::sampleInstallation(), builtIn, {}, game::TurnOptions{});

    std::vector<PlayerFailure> failures;
    // All three planning methods are the same endless loop. If the end of the budget could be
    // caught as an ordinary exception, the handler would add a command and the call would not end
    // as a Budget failure.
    auto setup = scriptSetup(R"(
from vastrel.ai import Player


class Basic(Player):
    def politics(self, view, orders):
        # No handler of the dispatcher stops the budget's end.
        try:
            while True:
                pass
        except Exception:
            orders.add({"kind": "caught"})

    orders = politics
    economy = politics
)",
                             failures);
    // The set-up is shared and the installer takes one by value, so its parts are copied over. The
    // failure callback still writes to the list above.
    PlayerSetup installed;
    installed.packageFiles = setup->packageFiles;
    installed.packages = setup->packages;
    installed.onFailure = setup->onFailure;
    installPlayers(std::move(installed));
    game::GameState scripted = start;
    playByScript(scripted, 1);
    (void)game::processTurn(game::testing::sampleInstallation(), scripted, {}, game::TurnOptions{});
    uninstallPlayers();

    EXPECT_EQ(scripted.turn, start.turn + 1);
    // One for each planning call of the turn. The loop of the first does not use up the budget of
    // the next.
    ASSERT_EQ(failures.size(), 3U);
    std::vector<std::string> calls;
    for (PlayerFailure const& failure : failures) {
        calls.push_back(failure.call);
        EXPECT_EQ(failure.error.substr(0, 6), "Budget") << failure.error;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"politics", "orders", "economy"}));
    // The third failure closes the turn for this player, but it was the last planning call, so
    // every plan had its own attempt.
    EXPECT_TRUE(failures[2].restOfTurn);
    // Apart from who plays it, the empire did what the built-in player does.
    scripted.empires[1].computer_player = builtIn.empires[1].computer_player;
    // The failure count and the journal record that a script was asked. They must differ from the
    // built-in game, so they are made equal before the digests are compared.
    scripted.empires[1].script_player_failures = builtIn.empires[1].script_player_failures;
    scripted.player_notices = builtIn.player_notices;
    // The memory the dispatcher gave the player at the start of its session.
    EXPECT_EQ(scripted.empires[1].script_memory, "{}");
    scripted.empires[1].script_memory = builtIn.empires[1].script_memory;
    // The turn flow works out a script-played empire's claims apart from the
    // built-in player's planning; everything else must be the same.
    scripted.empires[1].claimed_systems = builtIn.empires[1].claimed_systems;
    // What is left must match exactly: a plan that was cut off leaves no trace in the game, and
    // the built-in player plans as if no script had been there.
    EXPECT_EQ(game::stateDigest(scripted), game::stateDigest(builtIn));
}

}  // namespace
}  // namespace vastrel::sdk
