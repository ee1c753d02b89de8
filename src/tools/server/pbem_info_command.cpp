// pbem info and pbem turn-files: describing a play-by-e-mail file, and
// writing a saved game's current turn files again.
#include "tools/server/pbem_commands.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "game/turn/turn_queries.h"
#include "net/host_key.h"
#include "pbem/turn_file.h"
#include "pbem/write_turn_files.h"
#include "tools/server/console.h"
#include "tools/server/options.h"
#include "tools/server/data_set.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"

#include <cstdio>
#include <fmt/format.h>

namespace vastrel::server {

namespace {

// Flushed at once, so each text is out before the command goes on to its next step or returns.
void print(std::string const& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Every text of the file is shown escaped: it may come from anyone.
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

// Ten turns make a year, with the turn within the year after the dot: turn 0 is "2400.0" and turn
// 25 is "2402.5".
std::string yearOf(std::int64_t turn) { return fmt::format("{}.{}", 2400 + turn / 10, turn % 10); }

// Brings its own leading comma, so callers can append the result directly. An index without a
// name, or with an empty one, gives an empty text.
std::string playerPart(std::vector<std::string> const& names, std::size_t index) {
    if (index >= names.size() || names[index].empty()) return {};
    return ", player " + shown(names[index]);
}

// Never a password or a verifier: whether there is one, at most.
std::string describeSavedGame(game::SavedGame const& saved) {
    // The header supplies names, data set and verifier; the state supplies the turn, empires and
    // options. The two are joined by position: playerNames[i] belongs to empires[i].
    game::SavedGameHeader const& header = saved.header;
    game::GameState const& state = saved.state;
    std::string text = fmt::format("Game '{}' (id {:016x}), turn {}, year {}\n", shown(header.gameName),
                                   header.gameId, state.turn, yearOf(state.turn));
    text += fmt::format("Data set: {}\nMaster password: {}\n", shown(header.dataSet),
                        header.masterVerifier.empty() ? "none" : "set");
    // A game whose header records no fingerprint simply gets no line about it.
    if (!header.hostKeyFingerprint.empty())
        text += fmt::format("Made with the host key {}\n", shown(header.hostKeyFingerprint));
    // Empires are stored from 0 and shown from 1, the same numbers that the send lines and
    // --reset-passwords use.
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        game::Empire const& empire = state.empires[index];
        text += fmt::format("  empire {}: {}, {}{}{}\n", index + 1, shown(empire.name), empireKindName(empire.kind),
                            playerPart(header.playerNames, index), empire.isAlive() ? "" : ", destroyed");
    }
    bool const over = state.game_over != 0;
    // Only a turn-based game still being played has a player whose turn it can be, so a finished
    // one skips this block.
    if (!state.options.simultaneous && !over) {
        // The current empire is asked for only once a player turn has started. A null result
        // therefore covers two cases, no started turn and an empire that is not found, and both
        // are described as between player turns.
        game::Empire const* const current =
            state.player_turn.started != 0 ? state.findEmpire(game::playerTurnEmpire(state)) : nullptr;
        if (current != nullptr) {
            text += fmt::format("Turn-based: it is empire {}'s turn ({}).\n", game::playerTurnEmpire(state).value + 1,
                                shown(current->name));
        } else {
            text += "Turn-based: between player turns (\"pbem process\" plays on).\n";
        }
    }
    // The finished state wins over a set last_turn: just one of the two lines is printed. A
    // turn-based game with last_turn set but game_over still 0 gets neither.
    if (over) {
        text += "The game is over.\n";
    } else if (state.options.simultaneous && state.last_turn != 0) {
        text += "A victory condition is met: the game is complete. Turns may still be processed, but no empire "
                "produces or researches any more.\n";
    }
    return text;
}

// Nothing of the sealed view is opened: no password is needed.
std::string describeTurnFile(net::TurnFile const& file) {
    // Everything shown comes from the unsealed fields and the header. That is why the empire lines
    // here, unlike those for a saved game, say nothing of kind or destruction.
    game::SavedGameHeader const& header = file.header;
    std::string text = fmt::format("A player's turn file of '{}' (id {:016x}), turn {}, for empire {}{}.\n",
                                   shown(header.gameName), header.gameId, header.turn, std::uint64_t{file.empire} + 1,
                                   file.sealed ? " (its view opens with that empire's password)" : "");
    // A signature that does not match is reported but does not stop the description: the caller
    // still prints it and exits with kExitDone.
    text += fmt::format("Signed by the host key {}{}.\n", net::keyFingerprint(file.hostSigningKey),
                        net::verifyTurnFile(file) ? "" : ", but changed since (the signature does not match)");
    text += fmt::format("Data set: {}\n{}\n", shown(header.dataSet),
                        file.turnBased ? "Turn-based: it is that empire's turn." : "Simultaneous turns.");
    for (std::size_t index = 0; index < header.empireNames.size(); ++index) {
        text += fmt::format("  empire {}: {}{}\n", index + 1, shown(header.empireNames[index]),
                            playerPart(header.playerNames, index));
    }
    return text;
}

}  // namespace

// Tries the path as a saved game first and as a turn file second, so one option serves both. A
// command line that cannot be used ends with kExitCannotStart, a file that reads as neither with
// kExitFailed.
int pbemInfo(std::span<std::string const> arguments) {
    static constexpr std::string_view kValues[] = {"game"};
    static constexpr std::string_view kFlags[] = {"help"};
    ParsedOptions const parsed = parseOptions(arguments, kValues, kFlags);
    if (!parsed) {
        printError(parsed.error());
        return kExitCannotStart;
    }
    Options const& options = parsed.value();
    // Looked at before the required options, so that --help works without --game.
    if (hasOption(options, "help")) {
        printUsage();
        return kExitDone;
    }
    if (!hasOption(options, "game")) {
        printError("pbem info needs --game=GAME.gam (or a player's FILE.turn)");
        return kExitCannotStart;
    }
    std::filesystem::path const path = core::pathFromUtf8(optionText(options, "game", ""));
    auto const saved = game::loadSavedGame(path);
    // The result is kept beyond this test because its error is the one reported if the turn file
    // reading fails too.
    if (saved) {
        print(describeSavedGame(saved.value()));
        return kExitDone;
    }
    if (auto const turnFile = net::readTurnFile(path); turnFile) {
        print(describeTurnFile(turnFile.value()));
        return kExitDone;
    }
    // The turn file reader's own error is dropped. Someone who names a damaged turn file therefore
    // sees why it is not a saved game.
    printError(shown(saved.error()));
    return kExitFailed;
}

// Reads the saved game's header, loads the matching data set and host key, then has writeTurnFiles
// make the files from the game on disk. No turn is processed on the way.
int pbemTurnFiles(std::span<std::string const> arguments) {
    static constexpr std::string_view kValues[] = {"game", "out", "data", "host-key", "mod", "mods-dir"};
    static constexpr std::string_view kFlags[] = {"help", "no-bundled-mods"};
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
    if (!hasOption(options, "game")) {
        printError("pbem turn-files needs --game=GAME.gam");
        return kExitCannotStart;
    }
    std::filesystem::path const gamePath = core::pathFromUtf8(optionText(options, "game", ""));
    // The game's own mods are needed before its data set can be loaded. A header that does not
    // read is passed over here, leaving the list empty; the second reading below reports it.
    std::vector<mods::ModRef> gameMods;
    if (auto header = game::readSavedGameHeader(gamePath); header) gameMods = std::move(header.value().mods);
    // A failure here is reported before any header error, so with an unreadable game and a broken
    // data set the data set is what the user hears about.
    RulesResult const loadedRules = loadServerDataSet(options, {}, gameMods);
    if (!loadedRules) {
        printError(loadedRules.error());
        return kExitCannotStart;
    }
    // Read anew, because the mods were moved out of the first copy and that copy ended with its if
    // statement. This one lives to the end: the fingerprint and the player names are taken from
    // it.
    auto const header = game::readSavedGameHeader(gamePath);
    if (!header) {
        printError(shown(header.error()));
        return kExitFailed;
    }
    // An absent --out arrives as an empty text, which turnFilesFolder turns into the game file's
    // folder.
    std::filesystem::path const folder = turnFilesFolder(optionText(options, "out", ""), gamePath);
    // The fingerprint recorded in the game is passed along with the options, so the key is loaded
    // for this particular game and not just for the server.
    GameHostKeyResult const hostKey =
        loadGameHostKey(options, shown(optionText(options, "game", "")), header.value().hostKeyFingerprint);
    if (!hostKey) {
        printError(shown(hostKey.error().text));
        // A refused key exits with kExitFailed; other key errors count as not being able to start.
        return hostKey.error().refused ? kExitFailed : kExitCannotStart;
    }
    net::HostKey const& key = hostKey.value();
    // No bot slots here: computer players still to play are the built-in ones.
    auto const written = net::writeTurnFiles(*loadedRules.value(), gamePath, folder, key.pbemBox, key.pbemSigning, true);
    if (!written) {
        printError(shown(written.error()));
        return kExitFailed;
    }
    // Warnings do not change the exit code: the files were written.
    for (std::string const& warning : written.value().warnings) printError("warning: " + shown(warning));
    // An empty list is a success with nothing to send. This line explains the silence, as
    // printSendLines prints nothing for it.
    if (written.value().files.empty()) print("Nobody plays this turn (the game is over, or no human is left).\n");
    printSendLines(written.value().files, header.value().playerNames);
    return kExitDone;
}

}  // namespace vastrel::server
