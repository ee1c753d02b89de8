// pbem process: one turn of a play-by-e-mail game from the orders files of
// a folder.
#include "tools/server/pbem_commands.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "net/secrets.h"
#include "pbem/pbem_process.h"
#include "pbem/pbem_report.h"
#include "tools/server/console.h"
#include "tools/server/data_set.h"
#include "tools/server/pbem_bots.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"


namespace vastrel::server {

namespace {

constexpr std::string_view kValues[] = {"game",     "orders",   "data",     "reset-passwords", "turn-files",
                                        "host-key", "mod",      "mods-dir", "bot-port",        "bot-bind",
                                        "bot-token", "bot-timeout", "bot-wait"};
// These take no value. Several are worded as negatives or exceptions, so a plain command line
// deletes processed orders, allows password migration and insists on matching data.
constexpr std::string_view kFlags[] = {"password", "keep-orders",     "allow-data-mismatch", "no-password-migration",
                                       "help",     "no-bundled-mods", "skip-bad-orders"};

}  // namespace

// Gathers the data set, host key, resets and bots first and calls processPbemTurn once all of them
// are ready. Everything that can stop the command before that call leaves the turn unprocessed.
int pbemProcess(std::span<std::string const> arguments) {
    ParsedOptions const parsed = parseOptions(arguments, kValues, kFlags);
    if (!parsed) {
        printError(parsed.error());
        return kExitCannotStart;
    }
    Options const& options = parsed.value();
    if (hasOption(options, "help")) {
        printUsage();
        return kExitDone;
    }
    if (!hasOption(options, "game") || !hasOption(options, "orders")) {
        printError("pbem process needs --game=GAME.gam and --orders=DIR");
        return kExitCannotStart;
    }
    std::filesystem::path const gamePath = core::pathFromUtf8(optionText(options, "game", ""));
    std::filesystem::path const ordersFolder = core::pathFromUtf8(optionText(options, "orders", ""));

    // A header that does not read is the processing's to report.
    std::vector<mods::ModRef> gameMods;
    // Stays empty, like the mod list, when the header does not read; loading then goes on without
    // the game's mods or key.
    std::string recordedKey;
    if (auto header = game::readSavedGameHeader(gamePath); header) {
        gameMods = std::move(header.value().mods);
        recordedKey = std::move(header.value().hostKeyFingerprint);
    }
    RulesResult const loadedRules = loadServerDataSet(options, {}, gameMods);
    if (!loadedRules) {
        printError(loadedRules.error());
        return kExitCannotStart;
    }
    game::Rules const& rules = *loadedRules.value();

    net::PbemProcessOptions turn;
    // Asked for only after the data set has loaded, so a bad data folder does not cost the host a
    // typed password.
    if (hasOption(options, "password")) turn.masterPassword = readPassword();
    GameHostKeyResult const hostKey =
        loadGameHostKey(options, core::escapeControlCharacters(optionText(options, "game", "")), recordedKey);
    if (!hostKey) {
        printError(core::escapeControlCharacters(hostKey.error().text));
        // A refused key exits with kExitFailed, as in the turn-files command; other key errors
        // count as not being able to start.
        return hostKey.error().refused ? kExitFailed : kExitCannotStart;
    }
    turn.pbemBox = hostKey.value().pbemBox;
    turn.pbemSigning = hostKey.value().pbemSigning;
    turn.deleteProcessedOrders = !hasOption(options, "keep-orders");
    turn.allowDataSetMismatch = hasOption(options, "allow-data-mismatch");
    // Unlike in the other commands, turnFilesFolder is not applied here: without --turn-files the
    // path is passed on empty.
    turn.turnFileFolder = core::pathFromUtf8(optionText(options, "turn-files", ""));
    turn.allowPasswordMigration = !hasOption(options, "no-password-migration");
    turn.skipBadOrders = hasOption(options, "skip-bad-orders");
    // Parsed before bots are opened and the game is touched, so one bad number rejects the whole
    // command. "2" resets the empire at index 1; without the option the list is empty and nothing
    // is reset.
    auto resets = parseResetList(optionText(options, "reset-passwords", ""));
    if (!resets) {
        printError(resets.error());
        return kExitCannotStart;
    }
    turn.passwordResets = std::move(resets).value();

    // The loaded copy only names the slots; the processing loads its own.
    PbemBots bots;
    // A game that does not load opens no bots and is not reported here; processPbemTurn is given
    // the same path and its error is shown.
    if (auto const loaded = game::loadSavedGame(gamePath); loaded) {
        if (auto const opened = bots.open(options, loaded.value().state, loaded.value().header.gameName); !opened) {
            printError(opened.error());
            return kExitCannotStart;
        }
    }

    auto processed = net::processPbemTurn(rules, gamePath, ordersFolder, turn);
    // Said before the result is looked at, so the bots are dismissed after a failed turn as well.
    bots.bye("the turn is processed");
    if (!processed) {
        std::string why = core::escapeControlCharacters(processed.error());
        // The hint depends on the exact ending of the error text: if that wording changes in the
        // processing, the hint silently disappears. It is left out when --password was given.
        if (!hasOption(options, "password") && why.ends_with("and none was given.")) why += " Give it with --password.";
        printError(why);
        return kExitFailed;
    }
    game::SavedGameHeader header;
    // Read again so that the report describes the game as it stands after the turn. If this fails,
    // the report is made with a blank header and the command still succeeds, because the turn is
    // already processed.
    if (auto reread = game::readSavedGameHeader(gamePath); reread) header = std::move(reread).value();
    std::vector<std::string> lines = net::pbemTurnReport(processed.value(), turn.deleteProcessedOrders, header);
    // The log line is a text of its own, made from the path and the report lines before they are
    // printed, so the log need not be given the lines themselves.
    std::string const logLine = net::pbemCommandLineLogLine(gamePath, lines);
    // The report holds reset passwords: it goes to standard output only.
    net::printPbemReport(lines);
    // Comes after the report, which takes the new passwords from here; wiping earlier would leave
    // the host without them.
    for (net::PbemPasswordReset& reset : processed.value().passwordResets) net::wipe(reset.password);
    consoleLog(logLine);
    return kExitDone;
}

}  // namespace vastrel::server
