/*
 * Hosts one network game from the console: the arguments are parsed and range-checked, the data
 * set is loaded, and a single object then carries the game from set-up through the poll loop to
 * shutdown. Set-up merges the command line with an optional setup file, makes the session, opens
 * external bots, and either resumes a saved game or starts a lobby. The loop turns session events
 * into console lines and autosaves, and creates the game itself when bots had to be waited for.
 * Between the steps -1 means carry on, and zero or more is the exit code.
 */
#include "tools/server/host_network.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/formats.h"
#include "game/codec/saved_game.h"
#include "game/model/computer_player.h"
#include "net/random.h"
#include "netgame/host/host_session.h"
#include "netgame/lan/lan_address.h"
#include "netgame/protocol/message_type.h"
#include "sdk/bot/bot_host.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/environment/setup_file.h"
#include "tools/server/autosaver.h"
#include "tools/server/bots.h"
#include "tools/server/console.h"
#include "tools/server/data_set.h"
#include "tools/server/host_lines.h"
#include "tools/server/options.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"

#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <optional>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;

// Options that take a value, as "--port 5000" or "--port=5000". A name in neither list is refused
// by the parser, so a new option must be entered in one of them before it can be read.
constexpr std::string_view kValueOptions[] = {
    "data",     "port",      "bind",     "players",  "ai",        "seed",          "systems",
    "quadrant-size", "quadrant", "setup", "name",   "turn-timeout", "load",      "save-dir",
    "autosave", "max-turns", "host-key", "mod",      "mods-dir",  "bot-port",      "bot-bind",
    "bot-token", "bot-timeout", "random-ai", "random-neutrals"};
// Options without a value: "--verbose" is accepted, "--verbose=1" is an error.
constexpr std::string_view kFlags[] = {
    "upnp",    "no-upnp", "no-lan-discovery", "turn-based", "no-password-migration", "verbose",
    "help",    "version", "no-bundled-mods",  "explain-failed-orders", "password", "join-password"};

// The wait handed to each poll of the loop. The stop request, the bots and the turn limit are
// looked at once per round, between polls.
constexpr std::int32_t kPollWaitMs = 200;
// The largest count --ai takes: 0 to 31 pass, 32 gets the range message.
constexpr std::int64_t kMostComputerEmpires = 31;

// What "--ai" asks for: a count or the error of the last count-like value,
// an external bot per empire, and the player of every computer empire.
struct AiChoice {
    // A later count replaces an earlier one.
    std::int64_t count = 0;
    // Cleared again by a later valid count, so "--ai 99 --ai 3" passes with 3.
    std::optional<std::string> error;
    // Wins over a named player when both are given, because prepare applies it second.
    bool external = false;
    std::optional<game::ComputerPlayer> player;
};

// Tests the shape only: an optional '-' and at least one digit. "-5" therefore counts as a number
// and gets the range message, not the one about an unknown player; "" and "-" do not.
bool readsAsNumber(std::string_view text) {
    std::size_t const from = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == from) return false;
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Folds the --ai values in the order given, since a count, "external" and a player can be
// combined: "--ai 3 --ai external" asks for three empires run by external bots. It reads the
// lists, because the plain values keep just the last one.
AiChoice readAi(Options const& options) {
    AiChoice choice;
    auto const values = options.lists.find("ai");
    if (values == options.lists.end()) return choice;
    for (std::string const& value : values->second) {
        if (readsAsNumber(value)) {
            // A throwaway set of options with this one value lets numberOption do the range check
            // and word the error; the real options would show it the last --ai value each time.
            Options one;
            one.values["ai"] = value;
            auto const count = numberOption(one, "ai", 0, 0, kMostComputerEmpires);
            // A bad count also sets the count back to 0, so no earlier number survives beside the
            // error.
            choice.error = count ? std::nullopt : std::optional<std::string>(count.error());
            choice.count = count ? count.value() : 0;
        } else if (value == "external") {
            choice.external = true;
        } else if (std::optional<game::ComputerPlayer> player = game::parseComputerPlayer(value)) {
            choice.player = std::move(*player);
        } else {
            choice.error = fmt::format(
                "--ai must be a number of computer empires or a player \"<mod id>:<player>\", not '{}'",
                core::escapeControlCharacters(value));
        }
    }
    return choice;
}

// The hosting options that are numbers or levels, read and checked.
struct Choices {
    // At most 65535, so the later cast to 16 bits loses nothing.
    std::int64_t port = 0;
    std::int64_t players = 0;
    AiChoice ai;
    std::int64_t systems = 0;
    std::int64_t quadrantSize = 0;
    std::int64_t turnTimeout = 0;
    std::int64_t autosave = 0;
    // 0 means no limit.
    std::int64_t maxTurns = 0;
    // Empty unless --seed was given, which keeps an explicit 0 apart from no seed at all.
    std::optional<std::int64_t> seed;
    bool randomComputers = false;
    bool randomNeutrals = false;
    // 0 low, 1 medium, 2 high; shared by the computer empires and the neutrals.
    std::int32_t randomLevel = 1;
};

std::optional<std::int32_t> levelOf(std::string_view text) {
    if (text == "low") return 0;
    if (text == "medium") return 1;
    if (text == "high") return 2;
    return std::nullopt;
}

// Turns the option text into checked numbers, or returns one error text and no choices. An absent
// option takes the fallback named in its call.
core::Result<Choices, std::string> readChoices(Options const& options) {
    using Read = core::Result<Choices, std::string>;
    Choices choices;
    // The first error in this order is the one reported.
    auto const port = numberOption(options, "port", net::kDefaultHostPort, 0, 65535);
    if (!port) return Read::failure(port.error());
    auto const players = numberOption(options, "players", 2, 1, 32);
    if (!players) return Read::failure(players.error());
    choices.ai = readAi(options);
    if (choices.ai.error) return Read::failure(*choices.ai.error);
    auto const systems = numberOption(options, "systems", 0, 0, 500);
    if (!systems) return Read::failure(systems.error());
    auto const quadrantSize = numberOption(options, "quadrant-size", 1, 0, 2);
    if (!quadrantSize) return Read::failure(quadrantSize.error());
    auto const turnTimeout = numberOption(options, "turn-timeout", 0, 0, 604800);
    if (!turnTimeout) return Read::failure(turnTimeout.error());
    auto const autosave = numberOption(options, "autosave", 1, 0, 100000);
    if (!autosave) return Read::failure(autosave.error());
    auto const maxTurns = numberOption(options, "max-turns", 0, 0, 1000000);
    if (!maxTurns) return Read::failure(maxTurns.error());
    // The lower bound of 0 keeps the value unchanged when prepare casts it to an unsigned seed.
    auto const seed = numberOption(options, "seed", 0, 0, INT64_MAX);
    if (!seed) return Read::failure(seed.error());
    choices.port = port.value();
    choices.players = players.value();
    choices.systems = systems.value();
    choices.quadrantSize = quadrantSize.value();
    choices.turnTimeout = turnTimeout.value();
    choices.autosave = autosave.value();
    choices.maxTurns = maxTurns.value();
    // numberOption answers 0 for an absent seed and for "--seed 0" alike, so presence has to be
    // asked separately.
    if (hasOption(options, "seed")) choices.seed = seed.value();

    // Entry 0 belongs to --random-ai and entry 1 to --random-neutrals, in the order of
    // kLevelOptions. An empty entry means the option was not given.
    std::optional<std::int32_t> levels[2];
    constexpr std::string_view kLevelOptions[] = {"random-ai", "random-neutrals"};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!hasOption(options, kLevelOptions[i])) continue;
        std::string const value = optionText(options, kLevelOptions[i], "");
        levels[i] = levelOf(value);
        // An empty value, as in "--random-ai=", is refused here too, since just the three words
        // are known.
        if (!levels[i]) {
            return Read::failure(fmt::format("--{} must be low, medium or high, not '{}'", kLevelOptions[i],
                                             core::escapeControlCharacters(value)));
        }
    }
    // "high" with "high" passes, "high" with "low" is refused, and one option alone is enough.
    if (levels[0] && levels[1] && *levels[0] != *levels[1])
        return Read::failure("--random-ai and --random-neutrals take the same level: one serves both");
    choices.randomComputers = levels[0].has_value();
    choices.randomNeutrals = levels[1].has_value();
    // With neither option the level stays at its default of 1.
    if (levels[0] || levels[1]) choices.randomLevel = levels[0] ? *levels[0] : *levels[1];
    return Read::success(std::move(choices));
}

// Prints the reason and returns the exit code for a game that could not be set up, so a failing
// step can end in one statement.
int refused(std::string_view message) {
    printError(message);
    return kExitCannotStart;
}

// Joins the names in the order of the data set, for the message that refuses an unknown one. The
// result is empty when there are none.
std::string quadrantTypeNames(game::Rules const& rules) {
    std::string names;
    for (game::QuadrantType const& type : rules.quadrantTypes) {
        if (!names.empty()) names += ", ";
        names += core::escapeControlCharacters(type.name);
    }
    return names;
}

// The file name depends on the game name, so the path has to be worked out again when a saved game
// brings its own name.
fs::path autosaveIn(fs::path const& folder, std::string_view name) {
    return folder / core::pathFromUtf8(net::hostSaveFileStem(name) + ".gam");
}

// Escapes the finished line here, so callers can pass events on as they come.
void logEvent(net::NetEvent const& event) { consoleLog(core::escapeControlCharacters(net::eventLine(event))); }

// One hosted game from the set-up on: the session, its bots, the console
// loop and the shutdown, in the order they must end.
class HostedGame {
public:
    // Options and choices are kept by reference and must outlive this object; the rules are
    // shared.
    HostedGame(Options const& options, Choices const& choices, std::shared_ptr<game::Rules const> rules)
        : options_(options), choices_(choices), rules_(std::move(rules)) {}

    HostedGame(HostedGame const&) = delete;
    HostedGame& operator=(HostedGame const&) = delete;

    // Ends the session first, then the players it used, then the bots.
    ~HostedGame() {
        // Written out by hand because the order of the members alone would not put
        // restoreDefaultPlayers between the session and the bots. Resetting an empty pointer does
        // nothing, so this also works after a set-up that failed early.
        autosaver_.reset();
        session_.reset();
        restoreDefaultPlayers();
        bots_.reset();
    }

    // A refused set-up returns without shutdown, and the destructor then does all the clearing
    // away.
    int run() {
        int const prepared = prepare();
        if (prepared >= 0) return prepared;
        return loop();
    }

private:
    // -1 when hosting may go on, else the exit code.
    int prepare();
    int loop();
    void handle(net::NetEvent const& event);
    // -1 to go on, else the exit code (the game could not start).
    int startWithBots();
    void shutdown();
    void logListening();
    void logForwarding();

    Options const& options_;
    Choices const& choices_;
    std::shared_ptr<game::Rules const> rules_;
    // Can be null, so startWithBots and shutdown test it before use.
    std::unique_ptr<sdk::BotHost> bots_;
    std::unique_ptr<net::HostSession> session_;
    // Set by the time prepare succeeds; handle and shutdown use it without a test.
    std::unique_ptr<Autosaver> autosaver_;
    // External slots whose bots must connect before a new game is created. While it is not empty,
    // startWithBots is in charge of the start; a resumed game leaves it empty.
    std::vector<std::uint32_t> waitingSlots_;
    // This and the next line hold the latest lobby and turn lines, so that an unchanged one is not
    // printed again.
    std::string lobbyLine_;
    std::string turnLine_;
    bool botsNoticeLogged_ = false;
    bool forwardingLogged_ = false;
    bool verbose_ = false;
    bool loopbackOnly_ = false;  // bound to an address of this computer only
};

// Settles the options, the setup file, the computer players and the quadrant type before the
// session is made, so a mistake in them is refused without one. The bots are opened after that,
// and the game is resumed or started last.
int HostedGame::prepare() {
    bool const loading = hasOption(options_, "load");
    verbose_ = hasOption(options_, "verbose");
    consoleLog(fmt::format("{}; data set {}", net::versionText(),
                           core::escapeControlCharacters(game::dataSetIdentity(*rules_))));

    net::HostSettings settings;
    settings.gameName = optionText(options_, "name", "Vastrel game");
    settings.bindAddress = optionText(options_, "bind", "");
    settings.port = static_cast<std::uint16_t>(choices_.port);
    settings.playerSlots = static_cast<std::int32_t>(choices_.players);
    // Switched off further down when bots have to be waited for.
    settings.autoStart = true;
    settings.turnTimeout = static_cast<std::int32_t>(choices_.turnTimeout);
    // Passwords come from standard input in a fixed order, never the command line.
    if (hasOption(options_, "password")) settings.masterPassword = readPassword();
    // The second read: with both flags given, the first password on standard input is the master
    // password and the next one the join password.
    if (hasOption(options_, "join-password")) settings.joinPassword = readPassword();
    // Bound to this computer's own address, the game is out of every other
    // computer's reach: neither a router's forwarding nor LAN discovery could
    // bring anyone in, and saying they could would mislead.
    loopbackOnly_ = net::isLoopbackAddress(settings.bindAddress);
    settings.upnp = !hasOption(options_, "no-upnp") && !loopbackOnly_;
    settings.lanDiscovery = !hasOption(options_, "no-lan-discovery") && !loopbackOnly_;
    settings.passwordMigration = !hasOption(options_, "no-password-migration");
    settings.explainFailedOrders = hasOption(options_, "explain-failed-orders");

    HostKeyResult key = loadServerHostKey(options_, false);
    if (!key) return refused(key.error());
    settings.hostKey = key.value().handshake;

    // Refers into settings, so whatever is written through it must be in place before settings
    // goes to the session.
    game::GameSetup& setup = settings.setup;
    // A given seed is used as it is, even 0. Without one, a random seed is drawn until it is not
    // 0, and a seed in the setup file may still replace it.
    setup.seed = choices_.seed ? static_cast<std::uint64_t>(*choices_.seed) : 0;
    while (!choices_.seed && setup.seed == 0) setup.seed = net::randomU64();
    setup.options = sdk::defaultSetupOptions();
    // Written even when --systems was not given, so the value is then the fallback 0 from
    // readChoices and not the one from the default options.
    setup.options.systems = static_cast<std::int32_t>(choices_.systems);
    setup.options.quadrant_size = static_cast<std::int32_t>(choices_.quadrantSize);
    setup.options.quadrant_type = optionText(options_, "quadrant", "");
    setup.options.simultaneous = true;
    settings.randomComputers = choices_.randomComputers;
    settings.randomNeutrals = choices_.randomNeutrals;
    settings.randomLevel = choices_.randomLevel;

    // The empires counted by --ai come first and those of the setup file are appended; the bot
    // slots are numbered in this order.
    std::vector<game::EmpireSetup> computers(static_cast<std::size_t>(choices_.ai.count));

    if (hasOption(options_, "setup")) {
        sdk::SetupResult file = sdk::loadSetupFile(core::pathFromUtf8(optionText(options_, "setup", "")), *rules_);
        if (!file) return refused(file.error());
        sdk::SetupFile& read = file.value();
        // The file fills in what the command line left open; an option that was given wins.
        if (!hasOption(options_, "name")) settings.gameName = read.name;
        if (read.seed && !choices_.seed) setup.seed = static_cast<std::uint64_t>(*read.seed);
        // A copy, because the next line replaces all the options at once. Only those really given
        // are then put back: with --systems 50 and a file that says 80 the game gets 50, and
        // without --systems it gets 80.
        game::GameOptions const chosen = setup.options;
        setup.options = read.options;
        if (hasOption(options_, "systems")) setup.options.systems = chosen.systems;
        if (hasOption(options_, "quadrant-size")) setup.options.quadrant_size = chosen.quadrant_size;
        if (hasOption(options_, "quadrant")) setup.options.quadrant_type = chosen.quadrant_type;
        // The password and its verifier are taken from the file together or not at all, so they
        // never mix with a password typed in.
        if (!hasOption(options_, "password")) {
            settings.masterPassword = read.masterPassword;
            settings.masterVerifier = read.masterPasswordVerifier;
        }
        if (read.gameId) settings.gameId = static_cast<std::uint64_t>(*read.gameId);
        setup.scenario.mod = read.scenarioMod;
        setup.scenario.name = read.scenarioName;
        for (sdk::SetupEmpire& empire : read.empires) {
            if (empire.setup.kind == game::kEmpireHuman) {
                consoleLog("Note: human empires in the setup file are ignored; players join the lobby.");
                continue;
            }
            computers.push_back(std::move(empire.setup));
        }
    }
    // Comes after the setup file, whose options would otherwise overwrite it. The flag can only
    // turn simultaneous play off; without it the file's choice stands.
    if (hasOption(options_, "turn-based")) setup.options.simultaneous = false;

    std::uint32_t nextSlot = 0;
    for (game::EmpireSetup& empire : computers) {
        // Neutral empires keep their player and use up no slot. With "--ai external" and the
        // empires computer, neutral, computer, the slots are 0, none and 1.
        if (empire.kind == game::kEmpireNeutral) continue;
        if (choices_.ai.player) empire.computerPlayer = *choices_.ai.player;
        if (choices_.ai.external) {
            // Starts from an empty player so that nothing of a named one is left beside the
            // external kind.
            empire.computerPlayer = game::ComputerPlayer{};
            empire.computerPlayer.kind = game::ComputerPlayerKind::External;
            empire.computerPlayer.slot = nextSlot++;
        }
    }
    // Checked after the overrides, so the players judged are the ones that will be used.
    if (std::string const problems = sdk::computerPlayerProblems(computers, *rules_); !problems.empty())
        return refused(problems);

    // A resumed game takes its slots from the saved state instead.
    if (!loading) waitingSlots_ = sdk::externalSlots(computers);
    // startWithBots now decides when the game is created, so the session must not start it by
    // itself.
    if (!waitingSlots_.empty()) settings.autoStart = false;

    // Tests the final value, whether it came from the command line or the setup file. Empty means
    // no type was asked for and passes.
    std::string const& quadrant = setup.options.quadrant_type;
    if (!quadrant.empty() && !hasQuadrantType(rules_->quadrantTypes, quadrant)) {
        return refused(fmt::format("the data set has no quadrant type '{}' (it has: {})",
                                   core::escapeControlCharacters(quadrant), quadrantTypeNames(*rules_)));
    }

    fs::path const saveFolder = core::pathFromUtf8(optionText(options_, "save-dir", "."));
    // Uses the final game name, after the setup file had its say.
    fs::path savePath = autosaveIn(saveFolder, settings.gameName);
    std::string const gameName = settings.gameName;
    session_ = std::make_unique<net::HostSession>(rules_, settings);

    if (loading) {
        fs::path const loadPath = core::pathFromUtf8(optionText(options_, "load", ""));
        auto loaded = game::loadSavedGame(loadPath, rules_->dataSetSizes());
        if (!loaded) return refused(loaded.error());
        game::SavedGame& saved = loaded.value();
        // The slots are read now because the state is moved into the session below.
        std::vector<std::uint32_t> const slots = savedGameExternalSlots(saved.state);
        OpenedBots opened = openBots(options_, slots, choices_.turnTimeout, saved.header.gameName);
        if (!opened) return refused(opened.error());
        bots_ = std::move(opened).value();
        // Without --save-dir the saves go to the loaded file itself. With it they go to that
        // folder under the saved game's name, or under the name from the settings if the saved one
        // is empty.
        if (!hasOption(options_, "save-dir")) {
            savePath = loadPath;
        } else if (!saved.header.gameName.empty()) {
            savePath = autosaveIn(saveFolder, saved.header.gameName);
        }
        autosaver_ = std::make_unique<Autosaver>(*session_, savePath, choices_.autosave);
        // The saved state is moved from here on and must not be read again.
        if (std::optional<std::string> failed = session_->resumeSavedGame(std::move(saved.state), saved.header))
            return refused(*failed);
    } else {
        OpenedBots opened = openBots(options_, waitingSlots_, choices_.turnTimeout, gameName);
        if (!opened) return refused(opened.error());
        bots_ = std::move(opened).value();
        autosaver_ = std::make_unique<Autosaver>(*session_, savePath, choices_.autosave);
        if (std::optional<std::string> failed = session_->start()) return refused(*failed);
        // The session has already been started, so an empire that is refused ends a running lobby;
        // the destructor closes it.
        for (game::EmpireSetup const& empire : computers) {
            auto const added = session_->addEmpire(empire);
            if (!added) return refused(added.error());
        }
    }
    logListening();
    installStopSignals();
    return -1;
}

// Asks the session for the port instead of repeating the choice: with "--port 0" the system picks
// one, and players need that number.
void HostedGame::logListening() {
    net::HostSettings const& settings = session_->settings();
    std::string const address =
        settings.bindAddress.empty() ? std::string("every IPv4 address of this computer") : settings.bindAddress;
    consoleLog(fmt::format("Players connect to TCP port {} on {}", session_->boundPort(),
                           core::escapeControlCharacters(address)));
    if (loopbackOnly_) {
        consoleLog("The game is reachable from this computer only; --bind with this computer's network "
                   "address (or no --bind: every address) lets players on other computers join");
    }
    if (settings.upnp) {
        consoleLog(fmt::format("UPnP port forwarding is on: the router is asked to forward a port of its own to TCP "
                               "port {} here, which opens the game to the Internet; --no-upnp turns it off",
                               session_->boundPort()));
    }
}

// Prints the forwarding once. An external port of 0 means there is none to report; the flag then
// stays unset, so a later UPnP event tries again.
void HostedGame::logForwarding() {
    if (forwardingLogged_) return;
    net::UpnpStatus const status = session_->upnpStatus();
    if (status.externalPort == 0) return;
    forwardingLogged_ = true;
    consoleLog(fmt::format("UPnP: the router forwards its port {}{}{} to TCP port {} here; --no-upnp turns this off",
                           status.externalPort, status.externalAddress.empty() ? "" : " at ",
                           core::escapeControlCharacters(status.externalAddress), session_->boundPort()));
}

// Decides what reaches the console and then offers the event to the autosaver. The cases leave
// with break and not return, because an event that is not shown may still call for a save.
void HostedGame::handle(net::NetEvent const& event) {
    using Kind = net::NetEventKind;
    switch (event.kind) {
        case Kind::Lobby: {
            std::string line = lobbyLine(session_->lobby());
            // After the lobby phase, changes to this line are shown only with --verbose.
            bool const show = session_->phase() == net::HostPhase::Lobby || verbose_;
            if (line != lobbyLine_ && show) consoleLog(line);
            // Stored even when it was not shown, so the comparison is with the latest state and
            // not with the last line printed.
            lobbyLine_ = std::move(line);
            break;
        }
        case Kind::TurnStatus: {
            net::TurnStatus const& status = session_->turnStatus();
            // An event for another turn, or one that arrives during processing, is passed over:
            // the line is built from the current status and would not fit it.
            if (event.turn == static_cast<std::int32_t>(status.turn) && !status.processing) {
                std::string line = turnLine(status);
                if (line != turnLine_) consoleLog(line);
                turnLine_ = std::move(line);
            }
            break;
        }
        case Kind::OrdersReceived:
        case Kind::Processing:
        case Kind::StateUpdated:
            if (verbose_ || !session_->isLiveGame()) logEvent(event);
            break;
        default:
            // The forwarding status tells how others join: nobody else can.
            if (event.kind == Kind::Upnp && loopbackOnly_) break;
            logEvent(event);
            if (event.kind == Kind::Upnp) logForwarding();
            break;
    }

    if (std::optional<std::string_view> const reason = autosaver_->reasonAfter(event)) autosaver_->save(*reason);
}

// Creates a new game once its external bots are there. It is called after each poll and returns -1
// until the lobby is ready, checkStart has no objection and every awaited slot is connected.
int HostedGame::startWithBots() {
    if (waitingSlots_.empty() || session_->phase() != net::HostPhase::Lobby) return -1;
    for (net::LobbySlot const& slot : session_->lobby().slots)
        if (slot.kind == 0 && slot.player.empty()) return -1;
    // A text here is a reason against starting; it is not printed, and the next round asks again.
    if (!session_->checkStart(false).empty()) return -1;
    std::vector<std::uint32_t> missing;
    for (std::uint32_t const slot : waitingSlots_)
        if (bots_ == nullptr || !bots_->connected(slot)) missing.push_back(slot);
    if (!missing.empty()) {
        // Names the slots missing at this moment, once; later changes to the list are not
        // reported.
        if (!botsNoticeLogged_) {
            consoleLog(fmt::format("Every player is ready; waiting for the bots of external slots {}",
                                   joinNumbers(missing)));
            botsNoticeLogged_ = true;
        }
        return -1;
    }
    if (std::optional<std::string> failed = session_->createGame(false)) {
        printError("the game could not start: " + *failed);
        return kExitFailed;
    }
    // From now on the first test of this method ends it at once.
    waitingSlots_.clear();
    return -1;
}

// Ends on a stop request, at the turn limit or when the session has stopped, and these three ways
// pass through shutdown. Only the last gives a failure code. A failed start with bots returns
// directly and leaves the clearing away to the destructor.
int HostedGame::loop() {
    int status = kExitDone;
    for (;;) {
        if (stopRequested.load()) break;
        for (net::NetEvent const& event : session_->poll(kPollWaitMs)) handle(event);
        if (int const started = startWithBots(); started >= 0) return started;
        std::optional<game::GameState> const& game = session_->game();
        // With "--max-turns 10" the loop ends when turn 10 is reached. The comparison is not for
        // equality, so a game resumed at turn 12 stops after its first round as well.
        if (choices_.maxTurns > 0 && game && game->turn >= choices_.maxTurns) {
            consoleLog(fmt::format("Reached turn {}; stopping.", game->turn));
            break;
        }
        if (session_->phase() == net::HostPhase::Stopped) {
            status = kExitFailed;
            break;
        }
    }
    shutdown();
    return status;
}

// Saves before the session is stopped, and tells the bots the reason while their host is still
// open.
void HostedGame::shutdown() {
    if (stopRequested.load()) consoleLog("Stopping (signal).");
    autosaver_->save(net::kSavedAtShutdown);
    if (bots_) bots_->bye(script::Value(script::Value::Map{{"reason", script::Value("the server is shutting down")}}));
    session_->stop("The server is shutting down.");
    // Collects what stop left behind, without waiting. The events go straight to the log, since
    // handle would offer them to the autosaver after the final save.
    for (net::NetEvent const& event : session_->poll(0)) logEvent(event);
    stopHandled();
}

}  // namespace

// Each step needs the one before: checked options, then the mods they lead to, then the data set,
// then the game.
int hostNetworkGame(std::span<std::string const> arguments) {
    ParsedOptions parsed = parseOptions(arguments, kValueOptions, kFlags);
    if (!parsed) return refused(parsed.error());
    Options const& options = parsed.value();
    // Answered before the other checks, so "--help --port abc" still prints the help; an unknown
    // option has already failed in the parser.
    if (hasOption(options, "help")) {
        std::string_view const text = usageText();
        // Written by length, because a string_view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return kExitDone;
    }
    if (hasOption(options, "version")) {
        std::string const line = fmt::format("{} (network protocol {}, save format {})\n", net::versionText(),
                                             net::kNetworkProtocol, game::kCurrentFormat);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return kExitDone;
    }
    if (!options.positional.empty()) {
        return refused(fmt::format("unexpected argument '{}' (see --help)",
                                   core::escapeControlCharacters(options.positional.front())));
    }
    auto const choices = readChoices(options);
    if (!choices) return refused(choices.error());

    // The mods are read from the setup file ahead of the rest, because prepare can load its
    // empires only against finished rules.
    std::vector<std::string> setupMods;
    if (hasOption(options, "setup")) {
        sdk::SetupModsResult mods = sdk::loadSetupMods(core::pathFromUtf8(optionText(options, "setup", "")));
        if (!mods) return refused(mods.error());
        setupMods = std::move(mods).value();
    }
    // Needed to choose the data set; the state itself is loaded later, in prepare, with the sizes
    // of that data set.
    std::vector<mods::ModRef> savedMods;
    if (hasOption(options, "load")) {
        // A file that cannot be read fails later, with the loader's own text.
        auto header = game::readSavedGameHeader(core::pathFromUtf8(optionText(options, "load", "")));
        if (header) savedMods = std::move(header.value().mods);
    }
    RulesResult rules = loadServerDataSet(options, std::move(setupMods), savedMods);
    if (!rules) return refused(rules.error());

    HostedGame hosted(options, choices.value(), std::move(rules).value());
    return hosted.run();
}

}  // namespace vastrel::server
