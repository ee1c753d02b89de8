// The engine's services as a script player and a bot reach them: the five
// natives of "_vastrel" called from a script of the setup's own package
// files, their argument rules, errors and budgets, "builtin" against the
// built-in player on the same state, and "apply" with its journal.
#include "sdk/sessions/engine_natives.h"

#include "../natives_fixture.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/ai/colonies/colony_type.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/newgame/sample_new_game.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"
#include "script/json.h"
#include "core/process.h"
#include "sdk/bot/bot_host.h"
#include "sdk/bot/external_bot.h"
#include "sdk/codec/command_codec.h"
#include "sdk/sessions/player_session.h"
#include "sdk/sessions/player_call.h"
#include "sdk/rules/rules_value.h"
#include "sdk/sessions/session_runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

constexpr game::EmpireId kEmpire = test::kScriptEmpire;

using test::list;
using test::map;

// A well-formed command for the cases where apply has to refuse because of the call it is used in,
// not because of the command's contents.
Value emailCommand() { return commandToValue(game::cmd::SetEmail{"player@example.org"}); }

// Encodes one native call as [name, [arguments]]. The inner list lets a case pass no argument or
// two: step("rules", {}) becomes ["rules", []].
Value step(char const* native, std::initializer_list<Value> arguments) {
    return list({Value(native), list(arguments)});
}

// Runs natives from inside a real player call. A test describes the calls as a list of steps, the
// script player started in SetUp carries them out, and run returns one result per step, each
// holding either a "value" or an "error". Tests that set bot_ send the same steps to a bot
// instead.
class NativesTest : public test::NativesFixture {
protected:
    void SetUp() override {
        // Looks at bot_ each time it is asked, so a test may install its bot after SetUp. Until
        // then the result is null.
        setup_->externalBot = [this](std::uint32_t) -> ExternalBot* { return bot_.get(); };
        start(test::kStepsPlayer);
        // The turn's own admission: a script's command as a script's.
        apply_ = [this](game::cmd::Command const& command) {
            // Admission works on a copy because it may alter the command, as it does with the
            // minister flag. The altered copy is what gets recorded and applied. A command refused
            // at admission never reaches admitted_, while one that is admitted and then refused by
            // applyCommand does.
            game::cmd::Command admitted = command;
            game::CommandResult result = game::admitCommand(admitted, game::CommandSource::Script);
            if (!result.ok) return result;
            admitted_.push_back(admitted);
            return game::applyCommand(rules(), state_, kEmpire, admitted);
        };
    }

    // The answers of the steps run in one call of the player.
    Value::List run(std::string_view call, Value steps, bool planning = false) {
        // Only with planning set does the call receive an apply function. Without it the "apply"
        // native has nothing to work with and raises, whatever the name of the call.
        std::optional<Value> response = calls_.callPlayer(*context_, kEmpire, call, map({{"steps", std::move(steps)}}),
                                                          planning ? &apply_ : nullptr, session_);
        EXPECT_TRUE(response) << state_.empires[1].script_player_failures.last_error;
        if (!response) return {};
        Value const* answer = test::stepAnswers(*response);
        EXPECT_TRUE(answer != nullptr && answer->isList()) << script::toJson(*response, false).value();
        // Every failure has been recorded by now and gives an empty list, so callers check the
        // size before they index.
        return answer != nullptr && answer->isList() ? answer->list() : Value::List{};
    }
    // For a single step. Any other number of results gives a null value, in which neither "error"
    // nor "value" can be found.
    Value one(std::string_view call, Value steps, bool planning = false) {
        Value::List results = run(call, std::move(steps), planning);
        return results.size() == 1 ? results[0] : Value();
    }
    static std::string errorOf(Value const& result) {
        Value const* error = result.find("error");
        return error != nullptr && error->isString() ? error->asString() : std::string("(no error)");
    }
    // The placeholder is a text and not null, because null is a legitimate value: battle_round
    // answers with it.
    static Value valueOf(Value const& result) {
        Value const* value = result.find("value");
        return value != nullptr ? *value : Value("(no value)");
    }

    // The position in the colonies list serves as the planet's object id, so empty slots must be
    // skipped and never compacted away. An empire without colonies gives none.
    game::ObjectId ownPlanet() const {
        for (std::size_t i = 0; i < state_.colonies.size(); ++i)
            if (state_.colonies[i] && state_.colonies[i]->owner == kEmpire) return game::ObjectId{static_cast<std::int32_t>(i)};
        return game::ObjectId::none();
    }

    // A member and not a local of run, since callPlayer is given its address.
    game::ApplyFunction apply_;
    std::vector<game::cmd::Command> admitted_;
    std::unique_ptr<ExternalBot> bot_;
};

TEST_F(NativesTest, ArgumentsAndErrors) {
    game::ObjectId const home = ownPlanet();
    ASSERT_TRUE(home.isSome());
    struct Case {
        // The encoded native call, as step makes it.
        Value step;
        std::string error;  // empty: no error expected
    };
    // Names are matched with their case: "Path", "Design" and "Decloak" are all refused although
    // their lower-case forms exist. For the planet, both ends of the range are tried, -1 and the
    // number of objects, which is the first id past the last one.
    std::vector<Case> const cases = {
        {step("rules", {}), ""},
        {step("rules", {map({}), map({})}), "TypeError: _vastrel.rules takes one argument"},
        {step("rules", {Value(3)}), "TypeError: _vastrel.rules takes a map"},
        {step("query", {map({})}), "TypeError: query: 'name' should be the query's name"},
        {step("query", {map({{"name", Value(1)}})}), "TypeError: query: 'name' should be the query's name"},
        {step("query", {map({{"name", Value("Path")}})}), "ValueError: 'Path' is not a query"},
        {step("query", {map({{"name", Value("path")}, {"args", Value(Value::List{})}})}),
         "ValueError: expected a map"},
        {step("builtin", {map({{"call", Value("trade")}})}),
         R"(ValueError: builtin: 'call' should be "politics", "orders" or "economy")"},
        {step("builtin", {map({{"call", Value(1)}})}),
         R"(ValueError: builtin: 'call' should be "politics", "orders" or "economy")"},
        {step("builtin", {map({{"call", Value("orders")}, {"ministers", list({Value("Design")})}})}),
         "ValueError: builtin: \"Design\" is not a minister"},
        {step("builtin", {map({{"call", Value("orders")}, {"skip", Value("design")}})}),
         "TypeError: builtin: 'skip' should be a list of minister names"},
        {step("builtin", {map({{"call", Value("orders")}, {"ministers", list({Value(4)})}})}),
         "ValueError: builtin: 4 is not a minister"},
        {step("builtin_answer", {map({{"call", Value("Decloak")}})}),
         "ValueError: builtin_answer: 'call' should be colony_type, enter_sector, decloak or battle_round"},
        {step("builtin_answer", {map({{"call", Value("colony_type")}, {"args", map({{"planet", Value(-1)}})}})}),
         "ValueError: builtin_answer: colony_type needs args.planet, the planet's id or record"},
        {step("builtin_answer",
              {map({{"call", Value("colony_type")},
                    {"args", map({{"planet", Value(static_cast<std::int64_t>(state_.galaxy.objects.size()))}})}})}),
         "ValueError: builtin_answer: colony_type needs args.planet, the planet's id or record"},
        {step("builtin_answer", {map({{"call", Value("colony_type")}})}),
         "ValueError: builtin_answer: colony_type needs args.planet, the planet's id or record"},
        {step("apply", {map({{"command", emailCommand()}})}),
         "RuntimeError: apply: commands are given only in the planning calls (politics, orders, economy)"},
    };
    for (Case const& test : cases) {
        // Each step gets a call of its own, so an error in one cannot affect another. "decloak" is
        // not a planning call, which is what the apply case relies on.
        Value const result = one("decloak", list({test.step}));
        std::string const shown = script::toJson(test.step, false).value();
        if (test.error.empty())
            EXPECT_EQ(result.find("error"), nullptr) << shown << ": " << errorOf(result);
        else
            EXPECT_EQ(errorOf(result), test.error) << shown;
    }

    // Small answers.
    Value::List const answers = run(
        "decloak",
        list({step("builtin_answer", {map({{"call", Value("enter_sector")}})}),
              step("builtin_answer", {map({{"call", Value("decloak")}})}),
              step("builtin_answer", {map({{"call", Value("battle_round")}})}),
              step("builtin_answer", {map({{"call", Value("colony_type")}, {"args", map({{"planet", Value(home.value)}})}})}),
              step("builtin_answer", {map({{"call", Value("colony_type")},
                                           {"args", map({{"planet", map({{"id", Value(home.value)}})}})}})}),
              step("query", {map({{"name", Value("path")}})})}));
    // The size is fatal on mismatch because the lines below index all six answers.
    ASSERT_EQ(answers.size(), 6U);
    EXPECT_EQ(valueOf(answers[0]), Value(true));
    EXPECT_EQ(valueOf(answers[1]), Value(true));
    EXPECT_EQ(valueOf(answers[2]), Value());
    std::string const colonyType = game::ai::chooseColonyType(rules(), state_, kEmpire, home);
    // The two colony_type steps name the same planet, once by its id and once by a record holding
    // nothing but the id. Both must agree with what the engine chooses when asked directly.
    EXPECT_EQ(valueOf(answers[3]), Value(colonyType));
    EXPECT_EQ(valueOf(answers[4]), Value(colonyType));
    // A query without "args" reads {}: the path query's own refusal, not the
    // argument rules'.
    EXPECT_EQ(errorOf(answers[5]).substr(0, 12), "ValueError: ") << errorOf(answers[5]);
    EXPECT_EQ(errorOf(answers[5]).find("expected a map"), std::string::npos) << errorOf(answers[5]);

    // The data set is the whole rules value, made once for the session.
    Value const rulesValue = valueOf(one("decloak", list({step("rules", {})})));
    // Compares whole values, so a section lost or altered on the way through the script would
    // show.
    EXPECT_EQ(rulesValue, describeRules(rules()));
    EXPECT_TRUE(shared_.rulesView.sharesStorageWith(describeRules(rules())) ||
                shared_.rulesView == rulesValue);
}

// Calls the services directly, with no player call in progress. Every registered name is tried, so
// a native added to the list is covered as well.
TEST_F(NativesTest, OutsideARequestEveryServiceRaises) {
    for (std::string_view name : kEngineNativeNames) {
        try {
            (void)services_.service(name, map({}));
            // Reached only when the service did not throw. The failure is not fatal, so the
            // remaining names are still tried.
            ADD_FAILURE() << name;
        } catch (script::NativeError const& error) {
            EXPECT_EQ(error.type(), "RuntimeError");
            EXPECT_STREQ(error.what(), "the engine answers services only while a request is handled");
        }
    }
}

TEST_F(NativesTest, BuiltinGivesTheBuiltInPlayersCommands) {
    for (auto [call, phase] : {std::pair{"politics", game::PlanCall::Politics},
                               std::pair{"orders", game::PlanCall::Orders},
                               std::pair{"economy", game::PlanCall::Economy}}) {
        // Kept for the comparison below, which shows that "builtin" only hands out commands and
        // leaves vehicles and empires as they were.
        game::GameState const before = state_;
        Value const expected = commandsToValue(game::builtInPlan(*context_, kEmpire, phase, game::kAllMinisterAreas));
        // Asks for the plan in three ways: with no minister lists, with "design" both chosen and
        // skipped, and with null lists. The enclosing call is "decloak", so the plan to return is
        // set by the step's own "call" argument.
        Value::List const answers = run(
            "decloak", list({step("builtin", {map({{"call", Value(call)}})}),
                             step("builtin", {map({{"call", Value(call)},
                                                   {"ministers", list({Value("design")})},
                                                   {"skip", list({Value("design")})}})}),
                             step("builtin", {map({{"call", Value(call)}, {"ministers", Value()}, {"skip", Value()}})})}));
        ASSERT_EQ(answers.size(), 3U);
        EXPECT_EQ(valueOf(answers[0]), expected) << call;
        // A minister both chosen and skipped is skipped, which leaves no area at all. The expected
        // value is therefore the plan for area mask 0 and not simply an empty list.
        EXPECT_EQ(valueOf(answers[1]), commandsToValue(game::builtInPlan(*context_, kEmpire, phase, 0))) << call;
        // Null lists mean the same as absent ones: all ministers.
        EXPECT_EQ(valueOf(answers[2]), expected) << call;
        // Nothing was applied; the player's memory is its own.
        std::vector<game::Empire> empires = state_.empires;
        // Answering a call may store the script's memory in the empire, so that one field is set
        // back to its earlier value before the two lists are compared.
        empires[static_cast<std::size_t>(kEmpire.value)].script_memory =
            before.empires[static_cast<std::size_t>(kEmpire.value)].script_memory;
        EXPECT_EQ(state_.vehicles, before.vehicles) << call;
        EXPECT_EQ(empires, before.empires) << call;
    }
    // The comparison means something only if the built-in player has work.
    std::size_t given = 0;
    // Summed over the three phases, since a single phase may rightly have nothing to do.
    for (game::PlanCall phase : {game::PlanCall::Politics, game::PlanCall::Orders, game::PlanCall::Economy})
        given += game::builtInPlan(*context_, kEmpire, phase, game::kAllMinisterAreas).size();
    EXPECT_GT(given, 0U);
}

// Gives three commands in one planning call: one that decodes but is refused, one that succeeds
// and one that cannot be decoded. The order matters, because the change reported for the rename is
// measured from the command before it.
TEST_F(NativesTest, ApplyReportsTheChangeJournalsAndCountsEvenARefusal) {
    game::ObjectId const planet = ownPlanet();
    ASSERT_TRUE(planet.isSome());
    game::cmd::Rename rename;
    rename.planet = planet;
    rename.name = "Renamed By Script";
    game::cmd::Rename refused;
    // An id far beyond the vehicles of the sample game, so the command is well-formed but has no
    // target.
    refused.vehicle = game::VehicleId{999'999};
    refused.name = "Nobody";
    Value::List const answers =
        run("politics",
            list({step("apply", {map({{"command", commandToValue(refused)}})}),
                  step("apply", {map({{"command", commandToValue(rename)}})}),
                  step("apply", {map({{"command", map({{"kind", Value("no_such_command")}})}})})}),
            true);
    ASSERT_EQ(answers.size(), 3U);
    Value const first = valueOf(answers[0]);
    // A refusal is an ordinary answer with "ok" false and a reason, not an exception in the
    // script. Only the undecodable third command raises an error.
    ASSERT_TRUE(first.isMap()) << errorOf(answers[0]);
    EXPECT_EQ(*first.find("ok"), Value(false));
    EXPECT_NE(first.find("reason")->asString(), "");
    Value const second = valueOf(answers[1]);
    ASSERT_TRUE(second.isMap()) << errorOf(answers[1]);
    EXPECT_EQ(*second.find("ok"), Value(true)) << second.find("reason")->asString();
    EXPECT_EQ(*second.find("reason"), Value(""));
    // The renamed planet is what changed since the refused command: its
    // record, and nothing of any other record.
    Value const* changed = second.find("changed");
    ASSERT_TRUE(changed != nullptr && changed->isMap());
    std::size_t records = 0;
    bool renamed = false;
    for (script::Entry const& section : changed->map()) {
        // Sections that are not lists hold no records and are left out of the count.
        if (!section.value.isList()) continue;
        for (Value const& record : section.value.list()) {
            ++records;
            Value const* id = record.find("id");
            Value const* name = record.find("name");
            renamed = renamed || (id != nullptr && *id == Value(planet.value) && name != nullptr &&
                                  *name == Value("Renamed By Script"));
        }
    }
    EXPECT_TRUE(renamed) << script::toJson(*changed, false).value();
    // A complete view would contain the renamed planet too. It is this bound on the number of
    // records that shows the answer to be a difference and not the whole state.
    EXPECT_LE(records, 2U) << script::toJson(*changed, false).value();
    EXPECT_EQ(errorOf(answers[2]).substr(0, 12), "ValueError: ");

    // Both commands that decoded count and are journaled, the refused one too.
    EXPECT_EQ(shared_.appliedByScripts, 2U);
    // Checked before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(state_.player_notices.first.empty());
    auto journal = script::parseJson(state_.player_notices.first.back().answer);
    ASSERT_TRUE(journal);
    Value const* applied = journal.value().find("applied");
    ASSERT_TRUE(applied != nullptr && applied->isList());
    // The journal keeps the order in which the commands were given and holds them as they were
    // encoded, with no trace of the one that failed to decode.
    EXPECT_EQ(applied->list(), (Value::List{commandToValue(refused), commandToValue(rename)}));
}

TEST_F(NativesTest, AMinisterMessageGivenBackIsAdmittedAsTheScripts) {
    game::cmd::SendMessage message;
    message.message.to_empire = game::EmpireId{2};
    message.message.text = "Greetings";
    message.minister = true;
    Value const given = commandToValue(message);
    // Without the flag in the encoded command the final check would hold trivially, so its
    // presence is established first.
    ASSERT_EQ(*given.find("minister"), Value(true));
    Value const result = one("politics", list({step("apply", {map({{"command", given}})})}), true);
    EXPECT_EQ(result.find("error"), nullptr) << errorOf(result);
    ASSERT_EQ(admitted_.size(), 1U);
    // The script sent the flag as true. Admission as a script's command clears it, so a script
    // cannot pass its message off as the minister's.
    EXPECT_FALSE(std::get<game::cmd::SendMessage>(admitted_[0]).minister);
}

TEST_F(NativesTest, BudgetsGrowPerNodeForScripts) {
    // Runs the steps and reads the cost that the session recorded for that call.
    auto costOf = [this](Value steps) {
        (void)run("decloak", std::move(steps));
        return shared_.lastCallCost;
    };
    // Warm up: the module is imported and the data set made.
    (void)costOf(list({step("rules", {})}));
    // The cost of a call with no steps is subtracted below, which leaves what the single native
    // added.
    std::int64_t const nothing = costOf(list({}));
    std::int64_t const rulesCost = costOf(list({step("rules", {})}));
    std::int64_t const answerCost = costOf(list({step("builtin_answer", {map({{"call", Value("decloak")}})})}));
    auto const rulesNodes = static_cast<std::int64_t>(describeRules(rules()).nodeCount());
    // The charge is five per node of the rules value. The upper bound leaves 5,000 for the
    // script's own handling of the step: a value of 1,000 nodes must add at least 5,000 and less
    // than 10,000.
    EXPECT_GE(rulesCost - nothing, 5 * rulesNodes);
    EXPECT_LT(rulesCost - nothing, 5 * rulesNodes + 5'000);
    // The answer here is a single true, so the charge of at least 20,000 is for asking and not for
    // the size of what comes back.
    EXPECT_GE(answerCost - nothing, 20'000);
    EXPECT_LT(answerCost - nothing, 25'000);
}

// The session itself registers the natives: a script player's politics
// call renames a planet through "apply" and gives back a minister message
// as "builtin" hands them out; the turn admits both as the script's.
TEST(SessionNativesTest, TheSessionsScriptPlayerAppliesThroughTheTurnsAdmission) {
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    test::playByTester(state, kEmpire);
    game::ObjectId planet;
    // Stops at the first colony of the empire; the id starts out as none, which keeps the loop
    // going until then.
    for (std::size_t i = 0; i < state.colonies.size() && planet.isNone(); ++i)
        if (state.colonies[i] && state.colonies[i]->owner == kEmpire) planet = game::ObjectId{static_cast<std::int32_t>(i)};
    ASSERT_TRUE(planet.isSome());
    game::cmd::Rename rename;
    rename.planet = planet;
    rename.name = "Renamed In Session";
    game::cmd::SendMessage message;
    message.message.to_empire = game::EmpireId{2};
    message.message.text = "Greetings";
    message.minister = true;
    // Python literals of the two commands.
    auto literal = [](Value const& value) {
        // Relies on JSON and Python sharing their notation for numbers, strings, lists and maps,
        // which leaves three words to translate.
        std::string text = script::toJson(value, false).value();
        // Replaces the words wherever they occur, inside strings as well. The texts used in this
        // test must therefore not contain true, false or null.
        for (auto [from, to] : {std::pair<std::string, std::string>{"true", "True"}, {"false", "False"}, {"null", "None"}})
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    };
    // Through the package's own apply: the rename, the message, and two
    // commands no script may give.
    std::string player = "from vastrel import cmd\nfrom vastrel.ai import Player\n\n\nclass Basic(Player):\n"
                         "    def politics(self, view, orders):\n"
                         "        renamed = self.apply(" + literal(commandToValue(rename)) + ")\n"
                         "        sent = self.apply(" + literal(commandToValue(message)) + ")\n"
                         "        hashed = self.apply(cmd.set_empire_options(password_hash='0123abcd'))\n"
                         "        mailed = self.apply(cmd.set_email(email='script@example.org'))\n"
                         "        self.memory = {'answer': [renamed.ok, sent.ok, renamed.changed != None, hashed.ok,\n"
                         "                                  mailed.ok, mailed.reason]}\n";
    auto setup = std::make_shared<PlayerSetup>();
    // Adds the generated player to the package files given to the session, so it is loaded in the
    // same way as a carried one.
    setup->packageFiles = test::carriedPackageWith(std::move(player));
    setup->packages.push_back(test::testerPackage());
    std::vector<std::string> failures;
    // Failures inside the script are collected here, so that the test can show the first one's
    // text instead of only a missing effect.
    setup->onFailure = [&failures](PlayerFailure const& failure) { failures.push_back(failure.error); };

    game::Rules const& rules = game::testing::sampleInstallation();
    auto session = makePlayerSession(rules, state, setup, SessionHooks{});
    game::TurnContext context(rules, state);
    // The context borrows the session through a plain pointer. The session is declared first and
    // so outlives it.
    context.players = session.get();
    std::vector<game::cmd::Command> applied;
    // Applies without admitting anything, unlike the function of the fixture above. A cleared
    // minister flag or a missing command seen here must therefore be the work of the path in front
    // of it.
    game::ApplyFunction const apply = [&](game::cmd::Command const& command) {
        applied.push_back(command);
        return game::applyCommand(rules, state, kEmpire, command);
    };
    EXPECT_TRUE(context.askPlayers(kEmpire, game::PlanCall::Politics, apply));
    EXPECT_TRUE(failures.empty()) << failures.front();
    // The player gives four commands but only the rename and the message arrive. The password and
    // the e-mail address are turned away before this function is called.
    ASSERT_EQ(applied.size(), 2U);
    EXPECT_EQ(state.galaxy.objects[static_cast<std::size_t>(planet.value)].name, "Renamed In Session");
    ASSERT_TRUE(std::holds_alternative<game::cmd::SendMessage>(applied[1]));
    EXPECT_FALSE(std::get<game::cmd::SendMessage>(applied[1]).minister);
    ASSERT_FALSE(state.player_notices.first.empty());
    auto journal = script::parseJson(state.player_notices.first.back().answer);
    ASSERT_TRUE(journal);
    // The rename went through and changed the view; the message may be
    // refused by diplomacy, which is no concern here.
    Value const& answer = *journal.value().find("memory")->find("answer");
    // The six entries, in order: whether the rename went through, whether the message did, whether
    // the rename reported a change, whether the password and the e-mail did, and the reason given
    // for the e-mail.
    ASSERT_TRUE(answer.isList() && answer.list().size() == 6U) << state.player_notices.first.back().answer;
    EXPECT_EQ(answer.list()[0], Value(true));
    EXPECT_EQ(answer.list()[2], Value(true));
    // A password and an e-mail address are the empire's own player's.
    EXPECT_EQ(answer.list()[3], Value(false));
    EXPECT_EQ(answer.list()[4], Value(false));
    EXPECT_FALSE(answer.list()[5].asString().empty());
}

// A bot's service calls reach the same services, with errors as
// "Type: message" texts.
class ServiceBot final : public ExternalBot {
public:
    // Treats the request as a list of [service, argument] pairs and calls each in turn. The
    // argument is passed as it is, without the inner list that step adds for scripts. An error is
    // stored as a text in the same list, so a result's position matches its step's.
    BotAnswer exchange(Value const& request, ServiceCall const& service) override {
        results.clear();
        for (Value const& call : request.find("args")->find("steps")->list()) {
            BotAnswer answer = service(call.list()[0].asString(), call.list()[1]);
            results.push_back(answer ? answer.value() : Value(answer.error()));
        }
        // An empty map is a valid reply with no commands and no answer; what the test looks at is
        // in results.
        return BotAnswer::success(map({}));
    }
    std::vector<Value> results;
};

TEST_F(NativesTest, BotsReachTheSameServices) {
    auto owned = std::make_unique<ServiceBot>();
    // Ownership moves into bot_ on the next line, so this pointer is kept for reading the results.
    // It holds as long as bot_ is not replaced.
    ServiceBot* bot = owned.get();
    bot_ = std::move(owned);
    // Turns the empire into one played by an external program, so the next call goes to the bot
    // and not to the script player from SetUp.
    state_.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 3};
    // Built by hand because step would wrap each argument in a list. The third entry names a
    // service that does not exist, to show that an error does not keep the fourth from being
    // answered.
    Value const steps = list({list({Value("apply"), map({{"command", emailCommand()}})}),
                              list({Value("rules"), map({})}), list({Value("rule"), map({})}),
                              list({Value("builtin_answer"), map({{"call", Value("decloak")}})})});
    // No apply function is passed, so the first step must be refused.
    ASSERT_TRUE(calls_.callPlayer(*context_, kEmpire, "decloak", map({{"steps", steps}}), nullptr, session_));
    ASSERT_EQ(bot->results.size(), 4U);
    EXPECT_EQ(bot->results[0],
              Value("RuntimeError: apply: commands are given only in the planning calls (politics, orders, economy)"));
    EXPECT_EQ(bot->results[1], describeRules(rules()));
    EXPECT_EQ(bot->results[2], Value("ValueError: 'rule' is not a service"));
    EXPECT_EQ(bot->results[3], Value(true));
}

// A CPython bot reaches the services over its connection: it reads the rules
// and renames a planet through "apply" in a planning call. No script budget is
// charged for it: the script runtime never starts.
TEST_F(NativesTest, APythonBotReadsTheRulesAndAppliesOverItsConnection) {
    BotHost::Options options;
    options.answerTimeoutMs = 20'000;
    options.log = [](std::string const&) {};
    auto started = BotHost::start(std::move(options));
    ASSERT_TRUE(started.ok()) << started.error();
    std::unique_ptr<BotHost> host = std::move(started).value();
    PlayerSetup const hostSetup = host->playerSetup(PlayerSetup{});
    // The lambda refers to the local hostSetup, which must therefore stay alive for every call
    // made through it. Unlike the one in SetUp it passes the slot on, since the host picks its bot
    // by it.
    setup_->externalBot = [&hostSetup](std::uint32_t slot) { return hostSetup.externalBot(slot); };
    state_.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 3};

    core::ChildOptions child;
    // With -I Python ignores its own environment variables and the user's site packages, so
    // settings of the machine don't change the run. The VASTREL_ variables below still reach the
    // bot, as the script reads them itself.
    child.arguments = {VASTREL_PYTHON, "-I", std::string(VASTREL_TEST_BOTS) + "/steps_bot.py"};
    child.environment = {{"VASTREL_BOT_HOST", "127.0.0.1"},
                         {"VASTREL_BOT_PORT", std::to_string(host->port())},
                         {"VASTREL_BOT_TOKEN", host->token()},
                         {"VASTREL_BOT_SLOT", "3"}};
    // Started only after the host, because the port and the token passed to the child are the
    // host's. The result is either the process or an error text, and the text is read only if the
    // assertion fails.
    auto made = core::ChildProcess::start(child);
    ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(made)) << std::get<std::string>(made);
    core::ChildProcess& bot = std::get<core::ChildProcess>(made);
    std::vector<std::uint32_t> const slots = {3};
    // The slot here, the one in the child's environment and the one in the empire's
    // computer_player have to be the same, 3. Waiting matters because the process starts on its
    // own time, and a request made earlier would find no bot connected.
    ASSERT_TRUE(host->waitFor(slots, std::chrono::milliseconds(20'000)));

    game::ObjectId const planet = ownPlanet();
    ASSERT_TRUE(planet.isSome());
    game::cmd::Rename rename;
    rename.planet = planet;
    rename.name = "Renamed By Bot";
    // Both steps go out in one planning call, so run passes the fixture's apply function and the
    // rename is admitted in the same way as a script's.
    Value::List const answers =
        run("politics", list({step("rules", {}), step("apply", {map({{"command", commandToValue(rename)}})})}), true);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(valueOf(answers[0]), describeRules(rules())) << errorOf(answers[0]);
    Value const applied = valueOf(answers[1]);
    ASSERT_TRUE(applied.isMap()) << errorOf(answers[1]);
    EXPECT_EQ(*applied.find("ok"), Value(true));
    Value const* changed = applied.find("changed");
    ASSERT_NE(changed, nullptr);
    // Searches the change as JSON text, which finds the new name in whatever section it is
    // reported.
    EXPECT_NE(script::toJson(*changed, false).value().find("Renamed By Bot"), std::string::npos);
    // The bot's command passed through the same admission as a script's, and nothing else did.
    EXPECT_EQ(admitted_.size(), 1U);
    EXPECT_FALSE(runtime_->started());
    EXPECT_EQ(runtime_->lastCallCost(), 0);

    // Must come before the wait: the bot ends once the host has said goodbye. Comparing with an
    // exit code of 0 fails for a bot that is still running after 20 seconds as well as for one
    // that ended with an error.
    host->bye(map({}));
    EXPECT_EQ(bot.wait(20'000), std::optional<int>(0));
}

}  // namespace
}  // namespace vastrel::sdk
