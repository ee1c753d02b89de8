// vastrel-sdk env-host as a program, with a small training environment of
// the tests' own (env_client.py, under CPython) that starts it, reads its
// hello line and plays the bot of slot 0: the seats, the token of slot 0 in
// its three forms, the bot's departure, the result line and the refusals.
// Matches of a few turns on the sample data set; every wait is bounded.

#include "core/process.h"
#include "script/json.h"
#include "script/value.h"

#include "sdk_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <variant>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using script::Value;
using test::Outcome;
using vastrel::test::TempFolder;

// Plays short matches against env-host, mostly through a Python client that starts the host, takes
// slot 0 and prints one JSON record of what it saw. playEnvironment builds the command line and
// turns that record into a Seen, from which the tests check the hello line, the answers to tokens,
// the scores and the result line. Bad arguments are given to the host directly, and the last test
// runs it as a child process while the bot command plays. Throughout, the token may show up in the
// hello line when the host drew it, and nowhere else in the checked output.
std::string const kSampleData = "--data=" + (fs::path(VASTREL_TEST_DATA) / "classic").string();
// A phrase that no ordinary message contains, so finding it in the host's error output means that
// the token was printed.
std::string const kOwnToken = "the environment's own token";
// Just the start of the warning, looked for inside the error output, so the rest of its wording is
// left open.
constexpr std::string_view kTokenWarning = "vastrel-sdk: warning: a token given as --token=TOKEN can be read";

// What the environment saw; the test fails when it printed no record.
struct Seen {
    // Keeps its default value when the client's output is not JSON; the accessors below then give
    // their fallback values.
    Value record;
    // Parsed from the hello_line text in the record; empty when that text is not valid JSON, so
    // tests check it before use.
    std::optional<Value> hello;

    // A field that is missing or not a string reads as an empty text, so a caller may compare it
    // without testing for null.
    [[nodiscard]] std::string text(std::string_view name) const {
        Value const* found = record.find(name);
        return found != nullptr && found->isString() ? found->asString() : std::string();
    }
    [[nodiscard]] Value const* find(std::string_view name) const { return record.find(name); }
    // The status noted in the record, apart from the client's own exit status, which
    // playEnvironment checks. A missing one reads as -1 and so cannot pass for success.
    [[nodiscard]] std::int64_t status() const {
        Value const* found = record.find("status");
        return found != nullptr && found->isInt() ? found->asInt() : -1;
    }
};

// The arguments before "--" are for the client and those after it for the host: client script,
// host program, ours, "--", the data set, the timeout, then hostOptions.
Seen playEnvironment(std::vector<std::string> const& ours, std::vector<std::string> const& hostOptions) {
    std::vector<std::string> arguments = {VASTREL_ENV_CLIENT, VASTREL_SDK_PROGRAM};
    arguments.insert(arguments.end(), ours.begin(), ours.end());
    arguments.push_back("--");
    arguments.push_back(kSampleData);
    // A host left waiting for an answer gives up long before the test does.
    arguments.push_back("--timeout=30");
    arguments.insert(arguments.end(), hostOptions.begin(), hostOptions.end());
    Outcome const run = test::runProgram(VASTREL_PYTHON, arguments);
    // EXPECT and not ASSERT, because the fatal form needs a function that returns void. The early
    // return below covers a run without a usable record.
    EXPECT_EQ(run.status, 0) << run.err;
    Seen seen;
    auto parsed = script::parseJson(run.out);
    EXPECT_TRUE(parsed) << run.out << run.err;
    if (!parsed) return seen;
    seen.record = std::move(parsed).value();
    auto hello = script::parseJson(seen.text("hello_line"));
    if (hello) seen.hello = std::move(hello).value();
    return seen;
}

// The text has no spaces or line breaks, so an answer can be compared with a literal. A value that
// cannot be written still gives something to show in a failure message.
std::string compact(Value const& value) {
    auto text = script::toJson(value, false);
    return text ? text.value() : "(unwritable)";
}

// Counts the entries of the scores list in the bye message. A missing message or list gives 0,
// which fails the comparison with the expected number of empires.
std::size_t empiresScored(Seen const& seen) {
    Value const* bye = seen.find("bye");
    Value const* scores = bye != nullptr ? bye->find("scores") : nullptr;
    return scores != nullptr && scores->isList() ? scores->list().size() : 0;
}

// A null pointer, for an answer the record lacks, counts as not welcomed.
bool welcomed(Value const* answer) { return answer != nullptr && answer->find("welcome") != nullptr; }

// Everything after the hello line has to be this one line. The final turn and the checksum come
// from the match, so the known beginning, the checksum key and the end are checked instead of the
// full text. For two turns it begins {"done":true,"turns_played":2,"final_turn":.
void expectDoneLine(Seen const& seen, int turns) {
    std::string const rest = seen.text("rest");
    std::string const head = "{\"done\":true,\"turns_played\":" + std::to_string(turns) + ",\"final_turn\":";
    EXPECT_TRUE(rest.starts_with(head)) << rest;
    EXPECT_NE(rest.find(",\"checksum\":\""), std::string::npos) << rest;
    EXPECT_TRUE(rest.ends_with("\"}\n")) << rest;
}

TEST(EnvHost, TheEnvironmentsTokenIsSlotZerosOwnAndStaysOutOfEveryLine) {
    struct Case {
        char const* what;
        std::vector<std::string> ours;
        std::vector<std::string> host;
        bool tokenInHello;
        bool warned;
    };
    // The four cases differ in where the token comes from. The host prints it just in the last,
    // where the client could not know it otherwise, and warns just in the third, where it stands
    // on the command line.
    std::vector<Case> const cases = {
        {"VASTREL_BOT_TOKEN", {"--token-from", "env"}, {}, false, false},
        {"--token=- on standard input", {"--token-from", "stdin"}, {}, false, false},
        {"a literal --token", {"--token-from", "hello"}, {"--token=" + kOwnToken}, false, true},
        {"an empty --token: drawn", {"--token-from", "hello"}, {"--token="}, true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ours = c.ours;
        // The empty token is tried in every case, also where --token= is empty: there it asks for
        // a drawn token and must not let an empty one in.
        for (std::string tried : {std::string("wrong"), std::string("")}) {
            ours.push_back("--try");
            ours.push_back(tried);
        }
        std::vector<std::string> host = c.host;
        // Port 0 lets the system choose a free port, so runs side by side do not collide; the
        // hello line must then name the real one.
        host.insert(host.end(), {"--turns=2", "--seed=3", "--port=0"});
        Seen const seen = playEnvironment(ours, host);
        ASSERT_TRUE(seen.hello) << seen.text("hello_line");
        EXPECT_EQ(seen.status(), 0) << seen.text("stderr");
        Value const* port = seen.hello->find("port");
        ASSERT_TRUE(port != nullptr && port->isInt());
        EXPECT_GT(port->asInt(), 0) << "the chosen port";
        Value const* token = seen.hello->find("token");
        if (c.tokenInHello) {
            ASSERT_TRUE(token != nullptr && token->isString());
            EXPECT_EQ(token->asString().size(), 32U);
            // The whole line is rebuilt from the port and token just read, which fixes the order
            // of the keys and rules out further ones.
            EXPECT_EQ(seen.text("hello_line"),
                      "{\"port\":" + std::to_string(port->asInt()) + ",\"empire\":0,\"token\":\"" + token->asString() +
                          "\"}\n");
        } else {
            // The same comparison without a token: a token key of any kind would make the line
            // differ.
            EXPECT_EQ(seen.text("hello_line"), "{\"port\":" + std::to_string(port->asInt()) + ",\"empire\":0}\n");
        }
        EXPECT_TRUE(welcomed(seen.find("welcome"))) << compact(seen.record);
        Value const* tries = seen.find("tries");
        ASSERT_NE(tries, nullptr);
        for (char const* tried : {"wrong", ""}) {
            Value const* answer = tries->find(tried);
            ASSERT_NE(answer, nullptr) << tried;
            // Both tries get the same answer, so a refusal does not tell an empty token from a
            // wrong one.
            EXPECT_EQ(compact(*answer), R"({"refused":{"message":"wrong token"}})") << tried;
        }
        expectDoneLine(seen, 2);
        // Without --opponent there is one opponent beside the environment, which makes two
        // empires.
        EXPECT_EQ(empiresScored(seen), 2U);
        std::string const err = seen.text("stderr");
        EXPECT_EQ(err.find(kOwnToken), std::string::npos) << err;
        // A drawn token is known only from the hello line, so it is looked for in the error output
        // and in the rest of the output here.
        if (token != nullptr && token->isString()) {
            EXPECT_EQ(err.find(token->asString()), std::string::npos) << err;
            EXPECT_EQ(seen.text("rest").find(token->asString()), std::string::npos);
        }
        // One comparison covers both directions: the warning has to appear where it is expected
        // and be absent elsewhere.
        EXPECT_EQ(err.find(kTokenWarning) != std::string::npos, c.warned) << err;
    }
}

TEST(EnvHost, OpponentsMakeTheOtherEmpiresAndTheBotLeavingEndsTheMatch) {
    // Two opponents and the environment itself make the three scores expected below.
    Seen const three = playEnvironment({}, {"--opponent=builtin", "--opponent=builtin", "--turns=1"});
    EXPECT_EQ(three.status(), 0) << three.text("stderr");
    EXPECT_EQ(empiresScored(three), 3U);
    expectDoneLine(three, 1);

    // One request answered, then the environment goes: the turn it left in
    // is the last, far short of the limit.
    Seen const left = playEnvironment({"--leave-after", "1"}, {"--turns=50"});
    EXPECT_EQ(left.status(), 0) << left.text("stderr");
    // The client had left before the match ended, so its record holds no closing message.
    EXPECT_EQ(left.find("bye"), nullptr);
    std::string const rest = left.text("rest");
    EXPECT_TRUE(rest.starts_with("{\"done\":true,\"turns_played\":1,")) << rest << left.text("stderr");
}

TEST(EnvHost, RefusesBadSeatsSetupsAndNumbers) {
    TempFolder temp;
    // Three empires against two seats, the environment and the one default opponent, so the file
    // cannot be matched to the players.
    fs::path const setup = temp.write("three.toml",
                                      "[[empire]]\nrace = \"Korvane\"\n[[empire]]\nrace = \"Thessari\"\n"
                                      "[[empire]]\nrace = \"Ulmari\"\n");
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // An empty err accepts any message that begins with the program's name; the other cases fix
    // the whole text.
    std::vector<Case> const cases = {
        {"an external opponent", {"--opponent=external:1"}, 2,
         "vastrel-sdk: --opponent=external:1: builtin or MOD:PLAYER\n"},
        {"a malformed opponent", {"--opponent=builtin", "--opponent=nobody"}, 2,
         "vastrel-sdk: --opponent=nobody: builtin or MOD:PLAYER\n"},
        {"three empires for two seats", {"--setup=" + setup.string()}, 2,
         "vastrel-sdk: the setup file has 3 empires; the environment and its opponents are 2\n"},
        {"no turns", {"--turns=0"}, 2, ""},
        {"a port beyond 65535", {"--port=65536"}, 2, ""},
        {"a value for a switch", {"--turn-based=1"}, 2, "vastrel-sdk: --turn-based takes no value\n"},
        {"no token on standard input", {"--token=-"}, 2,
         "vastrel-sdk: --token=-: standard input ended before a line with the token\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"env-host", kSampleData};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Outcome const run = test::runSdkProgram(arguments);
        EXPECT_EQ(run.status, c.status);
        // A program waiting for the hello line must not be given one by a host that then refuses
        // to run.
        EXPECT_EQ(run.out, "") << "no hello line before the host listens";
        if (c.err.empty()) {
            EXPECT_TRUE(run.err.starts_with("vastrel-sdk: ")) << run.err;
        } else {
            EXPECT_EQ(run.err, c.err);
        }
    }
    // Help is no refusal: it goes to standard output with status 0.
    Outcome const help = test::runSdkProgram({"env-host", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("vastrel-sdk env-host: the engine of vastrel.env")) << help.out;
}

}  // namespace
}  // namespace vastrel::sdktool

namespace vastrel::sdktool {
namespace {

// The hello line of a file the host writes its output and its log lines
// into, once it is whole.
std::optional<std::string> helloLineOf(fs::path const& file, std::chrono::milliseconds wait) {
    // The steady clock does not jump when the system time is set, so the wait keeps its length.
    auto const until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        std::string const text = vastrel::test::readFile(file);
        // Log lines may stand before the hello line, so it is accepted at the very start of the
        // file or straight after a newline.
        std::size_t const start = text.starts_with("{\"port\":") ? 0 : text.find("\n{\"port\":");
        if (start != std::string::npos) {
            // A match after a log line begins at the newline, which is skipped. In
            // "log\n{"port":1}\n" start is 3, from is 4 and end is 14, which gives the 10
            // characters of the line without its newline.
            std::size_t const from = start == 0 ? 0 : start + 1;
            // Without a closing newline the host may still be writing the line, so the file is
            // read again in the next round.
            if (std::size_t const end = text.find('\n', from); end != std::string::npos)
                return text.substr(from, end - from);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// The drawn token of the hello line, handed to `vastrel-sdk bot` on its
// standard input: the package's own bot program plays slot 0 to the end.
TEST(EnvHost, TheBotCommandPlaysSlotZeroWithTheTokenOfTheHelloLine) {
    TempFolder temp;
    fs::path const output = temp.path() / "env-host.txt";
    core::ChildOptions options;
    options.arguments = {VASTREL_SDK_PROGRAM, "env-host", kSampleData, "--turns=3", "--timeout=30"};
    // The empty token variable replaces any value inherited from the shell. The host then draws a
    // token and puts it into the hello line, where this test needs it.
    options.environment = {{"VASTREL_USER_DIR", temp.folder("user").string()}, {"VASTREL_BOT_TOKEN", ""}};
    // The file is read while the host still runs, which is how the port and token are learned in
    // time to start the bot.
    options.outputFile = output;
    auto started = core::ChildProcess::start(options);
    // start gives either the process or an error text; stopping here keeps the std::get below from
    // throwing.
    ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(started)) << std::get<std::string>(started);
    // Refers into started, which therefore has to live as long as host is used.
    core::ChildProcess& host = std::get<core::ChildProcess>(started);

    std::optional<std::string> const line = helloLineOf(output, std::chrono::seconds(60));
    ASSERT_TRUE(line) << vastrel::test::readFile(output);
    auto hello = script::parseJson(*line);
    ASSERT_TRUE(hello) << *line;
    Value const* port = hello.value().find("port");
    Value const* token = hello.value().find("token");
    ASSERT_TRUE(port != nullptr && port->isInt() && token != nullptr && token->isString()) << *line;

    // Returns when the bot has finished its match. The token goes in on standard input, closed by
    // a newline, and so stays off the command line.
    Outcome const bot = test::runSdkProgram({"bot", "admiral:Admiral", "--path=" VASTREL_TEST_BOTS,
                                             "--port=" + std::to_string(port->asInt()), "--slot=0", "--wait=20",
                                             "--token=-", "--python=" VASTREL_PYTHON},
                                            {}, token->asString() + "\n");
    // The host writes its result after the bot's match, so it is waited for before the file is
    // read; read earlier, the file might lack the last line.
    std::optional<int> const status = host.wait(60'000);
    std::string const printed = vastrel::test::readFile(output);
    EXPECT_EQ(bot.status, 0) << bot.err;
    EXPECT_NE(bot.err.find("vastrel bot: Admiral plays slot 0 of training game 1\n"), std::string::npos) << bot.err;
    EXPECT_EQ(bot.err.find(token->asString()), std::string::npos);
    // Compared as an optional, so a wait that ends without a status fails just as a status other
    // than 0 does.
    EXPECT_EQ(status, std::optional<int>(0)) << printed;
    EXPECT_NE(printed.find("\n{\"done\":true,\"turns_played\":3,"), std::string::npos) << printed;
    // The search starts behind the hello line, the one place where the token belongs.
    EXPECT_EQ(printed.find(token->asString(), printed.find(*line) + line->size()), std::string::npos)
        << "the token beyond the hello line";
}

}  // namespace
}  // namespace vastrel::sdktool
