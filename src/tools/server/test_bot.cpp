/*
 * Plays a scripted client against a host and checks that its orders take effect. runTestBot turns
 * the options into join settings and a TestBot, whose run polls the session and gives each event
 * to handle until a step returns an exit code; an empty optional means keep going. The proof is a
 * note on the home system: nextNote remembers what it wrote, and arrived looks for it in a later
 * state. With simultaneous turns that check waits for the next turn, while in a turn-based game it
 * follows the answer to the command, and the bot then ends its turn.
 */
#include "tools/server/test_bot.h"

#include "core/control_characters.h"
#include "game/codec/data_set_identity.h"
#include "game/commands/records/empire_commands.h"
#include "net/hex.h"
#include "net/host_key.h"
#include "netgame/client/client_session.h"
#include "tools/server/console.h"
#include "tools/server/data_set.h"
#include "tools/server/options.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <optional>

namespace vastrel::server {
namespace {

// runTestBot never reads data, mod, mods-dir or no-bundled-mods itself; it hands the whole set of
// options to loadServerDataSet.
constexpr std::string_view kValueOptions[] = {"connect", "port",    "name",     "data", "race",
                                              "turns",   "timeout", "host-key", "mod",  "mods-dir"};
constexpr std::string_view kFlags[] = {"password", "join-password", "master-password", "start",
                                       "old-password", "help", "no-bundled-mods"};
// run looks at its deadline only between polls, so a longer wait here makes --timeout coarser.
constexpr std::int32_t kPollWaitMs = 100;

// Port 1 to 65535 written in decimal digits only.
std::optional<std::uint16_t> portNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char const c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint32_t number = 0;
    auto const [end, code] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Two kinds of overflow end here: 70000 fits the 32-bit number and fails the range test, while
    // 5000000000 makes from_chars report an error. Testing before the cast keeps 65537 from
    // turning into port 1. Leading zeros pass, so "0080" is port 80.
    if (code != std::errc{} || end != text.data() + text.size() || number < 1 || number > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

// Either source is enough: the turn status, or the options of the game once there is one.
bool isTurnBased(net::ClientSession const& session) {
    return session.turnStatus().turnBased || (session.game() && !session.game()->options.simultaneous);
}

// One run of the bot once its options are read: the session and its progress.
class TestBot {
public:
    // shownName_ is built from the member name_, as the parameter has been moved from by then.
    // This relies on name_ being declared before shownName_.
    TestBot(net::JoinSettings settings, std::string name, game::EmpireSetup request, std::int64_t turns, bool start)
        : session_(std::move(settings)),
          name_(std::move(name)),
          shownName_(core::escapeControlCharacters(name_)),
          request_(std::move(request)),
          turns_(turns),
          start_(start) {}

    // The time limit starts after connect returns, so connecting does not use it up. The first
    // event that yields an exit code ends the run, and later events of the same poll are not
    // handled.
    int run(std::int64_t timeoutSeconds) {
        if (std::optional<std::string> refused = session_.connect()) return failed(*refused);
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (net::NetEvent const& event : session_.poll(kPollWaitMs)) {
                if (std::optional<int> const ended = handle(event)) return *ended;
            }
        }
        return failed("timed out");
    }

private:
    void log(std::string_view text) { consoleLog(fmt::format("bot {}: {}", shownName_, text)); }

    // The text can come from the host, so control characters are escaped before it reaches the
    // console.
    int failed(std::string_view text) {
        printError(core::escapeControlCharacters(text));
        return kExitFailed;
    }

    // Needs a game in the session and a noted start turn; both step methods call it only after
    // reading the game.
    int done() {
        log(fmt::format("the game advanced from turn {} to {}; done", startTurn_, session_.game()->turn));
        session_.leave("Test finished.");
        return kExitDone;
    }

    std::optional<int> handle(net::NetEvent const& event) {
        using Kind = net::NetEventKind;
        log(core::escapeControlCharacters(net::eventLine(event)));
        switch (event.kind) {
            case Kind::Joined:
                if (session_.hostKeyKnown()) log(fmt::format("host key {}", net::keyFingerprint(session_.hostKey())));
                // The empire setup goes out before the ready mark, and the start request comes
                // last and only with --start.
                session_.sendEmpireSetup(request_);
                session_.setReady(true);
                if (start_) session_.startGame(false);
                return std::nullopt;
            case Kind::Rejected:
            case Kind::Disconnected:
                return failed(event.text);
            case Kind::OrdersRejected:
                return failed("orders rejected: " + event.text);
            case Kind::GameStarted:
            case Kind::NewTurn:
                return play();
            case Kind::PlayerTurn:
            case Kind::StateUpdated:
                // A simultaneous game does nothing on these two events; its orders are driven by
                // GameStarted and NewTurn alone.
                if (session_.turnStatus().turnBased) return play();
                if (session_.game() && !session_.game()->options.simultaneous) {
                    // The start must be noted before the step reads it: with startTurn_ still -1
                    // and two turns asked for, the goal would be -1 + 2 = 1, and turn 1 would
                    // already count as finished.
                    noteStart();
                    return turnBasedStep();
                }
                return std::nullopt;
            case Kind::CommandsDone:
                return outcome(event);
            default:
                return std::nullopt;
        }
    }

    // Only the first call sets the start, so the goal stays fixed. A bot that first sees turn 5
    // with --turns=2 is done at turn 7.
    void noteStart() {
        if (startTurn_ < 0) startTurn_ = session_.game()->turn;
    }

    std::optional<int> play() {
        if (!session_.game()) return std::nullopt;
        noteStart();
        return isTurnBased(session_) ? turnBasedStep() : simultaneousStep();
    }

    // Looks on the system stored by nextNote rather than finding the home again, so the check
    // still holds if the home system has changed since.
    [[nodiscard]] bool arrived() const {
        return session_.game() && noteArrived(*session_.game(), session_.empire(), homeSystem_, lastNote_);
    }

    // Writes this turn's note; the command that carries it.
    game::cmd::Command nextNote() {
        // Needs a game. It overwrites homeSystem_ and lastNote_, so the previous note must be
        // checked before this is called again. The turn number in the text keeps a note left from
        // an earlier turn from passing as the new one.
        game::GameState const& state = *session_.game();
        homeSystem_ = homeSystemOf(state, session_.empire());
        lastNote_ = fmt::format("bot note, turn {}", state.turn);
        return game::cmd::SetSystemNote{game::SystemId(static_cast<std::int32_t>(homeSystem_)), lastNote_};
    }

    std::optional<int> simultaneousStep() {
        // A state of the same turn again (sent anew after a reconnection):
        // its orders are out already, and the session sends them again itself.
        if (session_.game()->turn == lastOrdersTurn_) return std::nullopt;
        // An empty note means that no orders have gone out yet, so there is nothing to check on
        // the first turn.
        if (!lastNote_.empty()) {
            bool const applied = arrived();
            log(fmt::format("last turn's orders {}", applied ? "were applied" : "were NOT applied"));
            if (!applied) return failed("orders were not applied");
        }
        // Stands after the check so that the last orders are verified too. Starting at turn 1 with
        // two turns, orders go out in turns 1 and 2, and turn 3 checks the note of turn 2 before
        // it finishes.
        if (session_.game()->turn >= startTurn_ + turns_) return done();
        game::EmpireOrders orders;
        orders.empire = game::EmpireId(session_.empire());
        orders.turn = session_.game()->turn;
        orders.commands.push_back(nextNote());
        if (std::optional<std::string> refused = session_.sendOrders(std::move(orders))) return failed(*refused);
        // Set only once the orders were accepted for sending; from then on, a repeat of this
        // turn's state is ignored.
        lastOrdersTurn_ = session_.game()->turn;
        return std::nullopt;
    }

    std::optional<int> turnBasedStep() {
        std::int64_t const turn = session_.game()->turn;
        // A command still waiting for its answer holds off the finish, so outcome gets to judge it
        // first.
        if (turn >= startTurn_ + turns_ && pendingBatch_ == 0) return done();
        // Several events can arrive within one turn; lastCommandTurn_ limits the bot to one
        // command in it, and open requests must be answered before another is sent.
        if (!session_.isMyTurn() || lastCommandTurn_ == turn || !session_.pendingRequests().empty())
            return std::nullopt;
        auto sent = session_.sendCommand(nextNote());
        if (!sent) return failed(sent.error());
        // Kept so that outcome can tell the answer to this command from other answers.
        pendingBatch_ = sent.value();
        lastCommandTurn_ = turn;
        return std::nullopt;
    }

    std::optional<int> outcome(net::NetEvent const& event) {
        // The answer to another batch (an end of turn, say) is not ours to judge.
        if (pendingBatch_ == 0 || static_cast<std::uint32_t>(event.request) != pendingBatch_) return std::nullopt;
        if (!event.text.empty()) return failed("command refused: " + event.text);
        // The answer alone is not enough: the note must already stand in the session's state, in
        // the same turn.
        bool const carried = arrived();
        log(fmt::format("the command {} at once", carried ? "was carried out" : "was NOT carried out"));
        if (!carried) return failed("the command was not carried out");
        auto ended = session_.endTurn();
        if (!ended) return failed(ended.error());
        // Cleared only after endTurn succeeded. The answer to the end of turn then finds 0 and is
        // passed over.
        pendingBatch_ = 0;
        return std::nullopt;
    }

    net::ClientSession session_;
    std::string name_;
    std::string shownName_;
    game::EmpireSetup request_;
    std::int64_t turns_ = 0;
    bool start_ = false;
    // -1 in these three means not yet, which no real turn number may equal.
    std::int64_t startTurn_ = -1;
    std::int64_t lastCommandTurn_ = -1;
    std::int64_t lastOrdersTurn_ = -1;
    // 0 means that no command is waiting for its answer.
    std::uint32_t pendingBatch_ = 0;
    std::uint32_t homeSystem_ = 0;
    std::string lastNote_;
};

// Code 2 is for a bot that never began; once it runs, problems go through failed and give code 1.
int usageError(std::string_view text) {
    printError(text);
    return kExitCannotStart;
}

}  // namespace

// Colonies and galaxy objects share one index, so a colony's slot number finds its object and
// thereby its system. The loop does not stop at a match: homeworlds in slots 3 and 8 give the
// system of object 8.
std::uint32_t homeSystemOf(game::GameState const& state, std::int32_t empire) {
    std::uint32_t home = 0;
    for (std::size_t index = 0; index < state.colonies.size(); ++index) {
        std::optional<game::Colony> const& colony = state.colonies[index];
        if (!colony || colony->owner.value != empire || colony->homeworld == 0) continue;
        if (index >= state.galaxy.objects.size()) continue;
        home = static_cast<std::uint32_t>(state.galaxy.objects[index].system.value);
    }
    return home;
}

bool noteArrived(game::GameState const& state, std::int32_t empire, std::uint32_t system, std::string const& note) {
    // The sign is tested before the cast, since -1 would become a huge index. An unknown empire,
    // like a system past the end of the notes, counts as not arrived.
    if (empire < 0 || static_cast<std::size_t>(empire) >= state.empires.size()) return false;
    std::vector<std::string> const& notes = state.empires[static_cast<std::size_t>(empire)].knowledge.notes;
    return system < notes.size() && notes[system] == note;
}

int runTestBot(std::span<std::string const> arguments) {
    ParsedOptions parsed = parseOptions(arguments, kValueOptions, kFlags);
    if (!parsed) return usageError(parsed.error());
    Options const& options = parsed.value();
    if (hasOption(options, "help")) {
        std::string_view const text = usageText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return kExitDone;
    }
    if (!hasOption(options, "name")) return usageError("bot needs --name=NAME");
    auto const turns = numberOption(options, "turns", 2, 1, 100000);
    if (!turns) return usageError(turns.error());
    auto const timeout = numberOption(options, "timeout", 120, 1, 86400);
    if (!timeout) return usageError(timeout.error());
    auto const port = numberOption(options, "port", net::JoinSettings{}.port, 1, 65535);
    if (!port) return usageError(port.error());

    RulesResult rules = loadServerDataSet(options, {}, {});
    if (!rules) return usageError(rules.error());

    net::JoinSettings join;
    join.hostAddress = "127.0.0.1";
    join.port = static_cast<std::uint16_t>(port.value());
    if (hasOption(options, "connect")) {
        std::string const address = optionText(options, "connect", "");
        std::size_t const colon = address.find(':');
        // Exactly one colon splits host and port: "host:7000" gives "host" and 7000. With none, or
        // several as in an IPv6 address, the whole text is the host and --port stays in force.
        if (colon != std::string::npos && colon == address.rfind(':')) {
            std::optional<std::uint16_t> const given = portNumber(std::string_view(address).substr(colon + 1));
            if (!given) return usageError("bad --connect port");
            join.port = *given;
            join.hostAddress = address.substr(0, colon);
        } else {
            join.hostAddress = address;
        }
    }
    join.playerName = optionText(options, "name", "");
    // Each readPassword takes the next password from the input, so this order must stay the one
    // the help text promises.
    if (hasOption(options, "password")) join.password = readPassword();
    if (hasOption(options, "join-password")) join.joinPassword = readPassword();
    if (hasOption(options, "master-password")) join.masterPassword = readPassword();
    join.showOldPassword = hasOption(options, "old-password");
    game::Rules const& loaded = *rules.value();
    join.dataSetIdentity = game::dataSetIdentity(loaded);
    join.dataSet = loaded.dataSetSizes();
    join.mods = loaded.mods;
    if (hasOption(options, "host-key")) {
        std::optional<net::Bytes32> const key = net::parseHexKey(optionText(options, "host-key", ""));
        if (!key) return usageError("--host-key must be the host's public key (64 hex digits)");
        join.trustedKey = *key;
        // Set together with the key, and only after the text parsed as one.
        join.hasTrustedKey = true;
    }

    game::EmpireSetup request;
    request.preset = optionText(options, "race", "");
    TestBot bot(std::move(join), optionText(options, "name", ""), std::move(request), turns.value(),
                hasOption(options, "start"));
    return bot.run(timeout.value());
}

}  // namespace vastrel::server
