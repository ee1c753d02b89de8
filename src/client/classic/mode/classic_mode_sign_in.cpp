// The classic command line GAMEFILE PASSWORD PLAYER: the game file found,
// signed in to as that empire and started, or the text and exit code the
// application ends with.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/mode/classic_data.h"
#include "client/classic/session/game_file_kind.h"
#include "client/classic/session/game_file_search.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/sign_in_saved_game.h"
#include "client/classic/session/sign_in_turn_file.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The status's text and exit code 2: a refusal is only logged, so that a
// wrong password shows no box.
void signInRefused(classic::SignInStatus status, std::string const& fileName, std::int32_t player,
                   std::string const& message, std::string& text, std::int32_t& exitCode) {
    exitCode = 2;
    std::string const shown = core::escapeControlCharacters(fileName);
    switch (status) {
    case classic::SignInStatus::Refused:
        core::logError("Not signed in to {} as empire {}: {}", shown, player, core::escapeControlCharacters(message));
        text.clear();
        return;
    case classic::SignInStatus::DataMismatch:
        text = core::format("Invalid Data Files\n\n{}: {}", shown, message);
        return;
    default: text = core::format("Not signed in to {} as empire {}: {}", shown, player, message); return;
    }
}

}  // namespace

std::string gameFileNotFoundText(std::string_view gameFile) {
    return core::format("The game file {} was not found: the program quits.", core::escapeControlCharacters(gameFile));
}

bool ClassicMode::signInFromCommandLine(ClassicCommandLine const& line, std::string& text, std::int32_t& exitCode) {
    fs::path const base = classicGameFolder(core::pathFromUtf8(classicFolder));
    std::vector<fs::path> const folders = classic::gameFileFolders(line, base);
    std::optional<fs::path> const found = classic::findGameFile(line.gameFile, folders);
    text.clear();
    if (!found) {
        // A script that starts the client takes exit code 0 for a game played.
        core::logError("{}", gameFileNotFoundText(line.gameFile));
        exitCode = 1;
        return false;
    }
    core::logInfo("Command line: signing in to {} as empire {}",
                  core::escapeControlCharacters(core::pathToUtf8(*found)), line.player);
    std::string const fileName = core::pathToUtf8(found->filename());
    std::string password = line.password;
    WipedText const wiped(password);

    if (classic::gameFileKind(*found) == classic::GameFileKind::TurnFile) {
        classic::TurnSignInResult signedIn = classic::signInToTurnFile(
            *rules, *found, line.player, password, core::pathFromUtf8(options.pbemOrders), classic::TurnOpenOptions{});
        if (signedIn.status != classic::SignInStatus::Ok) {
            signInRefused(signedIn.status, fileName, line.player, signedIn.message, text, exitCode);
            return false;
        }
        if (std::optional<std::string> failed = startPbemTurn(*signedIn.file, *signedIn.turn)) {
            text = std::move(*failed);
            return false;
        }
    } else {
        classic::SignInResult signedIn = classic::signInToSavedGame(rules, *found, line.player, password);
        if (signedIn.status != classic::SignInStatus::Ok) {
            signInRefused(signedIn.status, fileName, line.player, signedIn.message, text, exitCode);
            return false;
        }
        // The history of the game signed in to, never of the one played last.
        (void)classic::copyClassicPlayerFiles(*found, classic::historyFolder());
        startGame(std::move(signedIn.session));
    }
    if (std::optional<std::string> failed = select(options.select)) {
        text = std::move(*failed);
        return false;
    }
    if (std::optional<std::string> failed = openWindowByName(options.open)) {
        text = std::move(*failed);
        return false;
    }
    core::logInfo("Command line: signed in to {} as empire {}", core::escapeControlCharacters(fileName), line.player);
    return true;
}

}  // namespace vastrel::client
