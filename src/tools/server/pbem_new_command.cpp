// pbem new: a new play-by-e-mail game from a setup file, its game file and
// its first turn files.
#include "tools/server/pbem_commands.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/newgame/new_game.h"
#include "game/turn/live_turn.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "pbem/write_turn_files.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/environment/setup_file.h"
#include "tools/server/bots.h"
#include "tools/server/console.h"
#include "tools/server/data_set.h"
#include "tools/server/pbem_bots.h"
#include "tools/server/server.h"
#include "tools/server/usage.h"

#include <cstdio>
#include <fmt/format.h>

namespace vastrel::server {

namespace {

// pbemNew itself reads only setup, out and turn-files. The others must still be listed, because
// the parsed options are handed whole to the helpers that load the data set and host key and open
// the bots.
constexpr std::string_view kValues[] = {"setup",    "out",      "data",      "turn-files", "host-key",
                                        "mod",      "mods-dir", "bot-port",  "bot-bind",   "bot-token",
                                        "bot-timeout", "bot-wait"};
constexpr std::string_view kFlags[] = {"help", "no-bundled-mods"};

// Writes the exact bytes and flushes, so the summary of the created game is out before the turn
// files are attempted.
void print(std::string const& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// A password the file gave in plain becomes a verifier for this game; a
// verifier the file gave is used as it is.
std::string verifierOf(std::string const& verifier, std::string& password, std::uint64_t gameId) {
    // The game id goes into the verifier, so it must be final before this is called: a verifier
    // made with one id belongs to that game.
    std::string made = verifier.empty() ? net::makeVerifier(password, gameId) : verifier;
    // Wiped in the caller's own string, which is why the parameter is a non-const reference. This
    // also happens when a ready verifier made the password unnecessary.
    net::wipe(password);
    return made;
}

// The setup file's plain passwords do not outlive the command's use of them.
struct WipedOnExit {
    // Only a reference: the setup file must outlive this object. In pbemNew it is declared after
    // the loaded setup, so it is destroyed, and wipes, first.
    sdk::SetupFile& file;
    ~WipedOnExit() {
        net::wipe(file.masterPassword);
        for (sdk::SetupEmpire& empire : file.empires) net::wipe(empire.password);
    }
};

}  // namespace

// Loads the setup and data set, builds the game in memory, saves it and writes the turn files from
// the saved file. Failures before the game is made exit with kExitCannotStart, later ones with
// kExitFailed, except for bots that cannot be opened.
int pbemNew(std::span<std::string const> arguments) {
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
    if (!hasOption(options, "setup") || !hasOption(options, "out")) {
        printError("pbem new needs --setup=FILE.toml and --out=GAME.gam");
        return kExitCannotStart;
    }
    std::filesystem::path const setupPath = core::pathFromUtf8(optionText(options, "setup", ""));
    std::string const outText = optionText(options, "out", "");
    std::filesystem::path const outPath = core::pathFromUtf8(outText);

    // The setup file is read in two passes. Its mods come first, since they decide the data set,
    // and the full reading below needs that data set's rules.
    sdk::SetupModsResult setupMods = sdk::loadSetupMods(setupPath);
    if (!setupMods) {
        printError(setupMods.error());
        return kExitCannotStart;
    }
    RulesResult const loadedRules = loadServerDataSet(options, std::move(setupMods).value(), {});
    if (!loadedRules) {
        printError(loadedRules.error());
        return kExitCannotStart;
    }
    game::Rules const& rules = *loadedRules.value();
    sdk::SetupResult loadedSetup = sdk::loadSetupFile(setupPath, rules);
    if (!loadedSetup) {
        printError(loadedSetup.error());
        return kExitCannotStart;
    }
    sdk::SetupFile& file = loadedSetup.value();
    // From here on every return wipes the plain passwords, including the ones that verifierOf
    // never reaches after an early error.
    WipedOnExit const wiped{file};
    if (file.empires.empty()) {
        printError("the setup file has no [[empire]] entries");
        return kExitCannotStart;
    }

    game::GameSetup setup;
    // The test is whether a seed was given, not its value, so a seed of 0 is used as it is and
    // only a missing one is drawn at random.
    setup.seed = file.seed ? static_cast<std::uint64_t>(*file.seed) : net::randomU64();
    setup.options = file.options;
    setup.scenario.mod = file.scenarioMod;
    setup.scenario.name = file.scenarioName;

    game::SavedGameHeader header;
    header.gameName = file.name;
    header.dataSet = game::dataSetIdentity(rules);
    // Settled before any verifier is made, and shared by the header and the setup, so that the
    // game file and the game made from it carry the same id.
    header.gameId = file.gameId ? static_cast<std::uint64_t>(*file.gameId) : net::randomU64();
    setup.gameId = header.gameId;
    header.masterVerifier = verifierOf(file.masterPasswordVerifier, file.masterPassword, header.gameId);
    // Iterates by non-const reference because verifierOf wipes each password in place.
    for (sdk::SetupEmpire& empire : file.empires) {
        game::EmpireSetup made = empire.setup;
        made.password = verifierOf(empire.passwordVerifier, empire.password, header.gameId);
        setup.empires.push_back(std::move(made));
        // Added for every empire, even when the name is empty, so that positions in playerNames
        // keep matching those in the empire list.
        header.playerNames.push_back(empire.player);
    }

    // Computer players are checked as a group before the host key is loaded and the game made; an
    // empty text means that no problem was found.
    if (std::string const problems = sdk::computerPlayerProblems(setup.empires, rules); !problems.empty()) {
        printError(problems);
        return kExitCannotStart;
    }
    HostKeyResult const hostKey = loadServerHostKey(options, true);
    if (!hostKey) {
        printError(hostKey.error());
        return kExitCannotStart;
    }
    net::HostKey const& key = hostKey.value();
    // Recorded in the game so that the later commands can pass it to loadGameHostKey when they
    // look for the game's key.
    header.hostKeyFingerprint = net::keyFingerprint(key.pbemSigning.publicKey);

    core::Result<game::GameState, std::string> made = game::newGame(rules, setup);
    if (!made) {
        printError("could not create the game: " + made.error());
        return kExitFailed;
    }
    game::GameState& state = made.value();

    // In a turn-based game, computer players ahead of the first human have to move before anyone
    // can be sent a turn. With simultaneous turns nobody goes first, so no bots are opened here.
    if (!state.options.simultaneous) {
        PbemBots bots;
        // Bots that cannot be opened end the command while the game exists only in memory, before
        // its file is written.
        if (auto const opened = bots.open(options, state, header.gameName); !opened) {
            printError(opened.error());
            return kExitCannotStart;
        }
        // Whatever it reports, the game is saved as the computer players
        // left it: at the first human's turn, or where it cannot go on.
        (void)game::advanceLiveGame(rules, state, game::LiveOptions{}, nullptr);
        bots.bye("the game file is written");
    }

    // Must come before the turn files: writeTurnFiles is given the path and not the state, so it
    // works from what is on disk.
    if (auto const saved = game::savePrivateGameFile(outPath, state, header); !saved) {
        printError(saved.error());
        return kExitFailed;
    }
    std::string created = fmt::format("Created '{}' (turn {}) in {}:\n", core::escapeControlCharacters(header.gameName),
                                      state.turn, core::escapeControlCharacters(outText));
    // The kind and password mark are taken from the state that newGame made and not from the
    // setup, so the list shows the game as it was saved.
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        game::Empire const& empire = state.empires[index];
        created += fmt::format("  empire {}: {} ({}){}\n", index + 1, core::escapeControlCharacters(empire.name),
                               empireKindName(empire.kind), empire.password_check.empty() ? "" : ", password set");
    }
    print(created);

    // Without --turn-files the files go beside the game file named by --out.
    auto const written = net::writeTurnFiles(rules, outPath, turnFilesFolder(optionText(options, "turn-files", ""),
                                                                              outPath),
                                             key.pbemBox, key.pbemSigning, true);
    // The game file is already saved at this point and stays. "pbem turn-files" can write the turn
    // files from it later, so the game need not be made again.
    if (!written) {
        printError(written.error());
        return kExitFailed;
    }
    for (std::string const& warning : written.value().warnings)
        printError("warning: " + core::escapeControlCharacters(warning));
    print(fmt::format("Keep {} to yourself: it holds the whole game.\n", core::escapeControlCharacters(outText)));
    // Uses the header built above, whose player names are in empire order, so each file's empire
    // index finds its own player.
    printSendLines(written.value().files, header.playerNames);
    return kExitDone;
}

}  // namespace vastrel::server
