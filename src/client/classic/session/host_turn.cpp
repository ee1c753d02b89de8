/*
 * Turns a game file from the command line into a loaded data set and then into a processed
 * play-by-e-mail turn. Loading has to come first, since the turn is processed with the rules it
 * yields. The turn step narrows the file down by kind, by game id and by host password, and only
 * then hands the orders folder to the turn processing. Both steps stop at the first failure and
 * return its text to the caller instead of printing it.
 */
#include "client/classic/session/host_turn.h"

#include "client/classic/session/game_file_kind.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/sign_in_turn_file.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "net/secrets.h"
#include "pbem/pbem_process.h"
#include "pbem/pbem_report.h"
#include "sdk/environment/data_set_loading.h"

#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

std::string fileNameOf(fs::path const& path) { return core::pathToUtf8(path.filename()); }

}  // namespace

GameFileRules loadRulesForGameFile(fs::path const& dataFolder, fs::path const& gamePath, GameFileMods const& mods) {
    std::vector<mods::ModRef> gameMods;
    if (!mods.chosen) {
        // An unreadable header is no failure at this point: the host turn reads the header again
        // and reports the error then.
        if (auto header = game::readSavedGameHeader(gamePath)) gameMods = std::move(header.value().mods);
    }
    sdk::EnabledPackages const enabled = sdk::enableProgramMods(mods.chosen ? mods.named : std::vector<std::string>{},
                                                                gameMods, mods.folders, mods.cacheFolder);
    if (!enabled) return GameFileRules::failure(enabled.error());
    // The installation root is the folder holding the data folder, so for game/data it is game.
    fs::path const root = dataFolder.parent_path();
    sdk::LoadedRules loaded = sdk::loadRulesThroughMods(root, dataFolder, enabled.value(), sdk::ModWarnings::Allow);
    if (!loaded) {
        return GameFileRules::failure(sdk::problemListText(
            core::format("Could not load the data set at {}", core::pathToUtf8(dataFolder)), loaded.error(),
            kListedDataErrors));
    }
    return GameFileRules::success(std::shared_ptr<game::Rules const>(std::move(loaded).value()));
}

HostTurnOutcome hostTurnFromCommandLine(game::Rules const& rules, fs::path const& gamePath, std::string& password,
                                        fs::path const& ordersFolder, net::HostKey const& hostKey) {
    // Stands before the first return, so that refusals of the file itself wipe the password as
    // well.
    WipedText const typed(password);
    HostTurnOutcome outcome;
    std::string const name = fileNameOf(gamePath);
    // Only SavedGame goes on; the other kinds return with exitCode still at its initial 1.
    switch (gameFileKind(gamePath)) {
    case GameFileKind::TurnFile:
        outcome.message = core::format(
            "{} is a player's turn file. To play it, give the empire's number after the password; the host "
            "processes the turn with its game file (.gam).",
            name);
        return outcome;
    case GameFileKind::ClassicSave:
        outcome.message = core::format(
            "{} is a saved game of Farcourt Saga. Vastrel cannot read the orders files of the original's players: "
            "host its turns in the original, or open it with Load Game to play it on in Vastrel.",
            name);
        return outcome;
    case GameFileKind::Other: outcome.message = core::format("{} is not a saved game.", name); return outcome;
    case GameFileKind::SavedGame: break;
    }
    auto read = game::readSavedGameHeader(gamePath);
    if (!read) {
        outcome.message = read.error();
        return outcome;
    }
    game::SavedGameHeader const& header = read.value();
    // Checked before the password, so that a local game is named as such and not reported as a
    // wrong password.
    if (header.gameId == 0) {
        outcome.message = core::format(
            "{} is a game played on one computer: it has no host to process its turns. Open it with Load Game "
            "(or --load).",
            name);
        return outcome;
    }

    net::PbemProcessOptions options;
    PasswordCheck const check = matchingPassword(header.masterVerifier, password, header.gameId, options.masterPassword);
    // Failed must be told apart first, because matched() is false for it too and the user would be
    // told the password is wrong.
    if (check.outcome == PasswordCheck::Outcome::Failed) {
        outcome.message = check.error;
        return outcome;
    }
    if (!check.matched()) {
        outcome.wrongPassword = true;
        outcome.message = core::format("The password is not the host password of {}.", name);
        return outcome;
    }
    options.pbemBox = hostKey.pbemBox;
    options.pbemSigning = hostKey.pbemSigning;
    options.deleteProcessedOrders = true;
    options.allowDataSetMismatch = false;
    options.allowPasswordMigration = true;

    fs::path orders = ordersFolder;
    // A bare file name such as turn.gam has no parent path, so the current folder stands in for
    // it.
    if (orders.empty()) orders = gamePath.has_parent_path() ? gamePath.parent_path() : fs::path(".");
    auto processed = net::processPbemTurn(rules, gamePath, orders, options);
    if (!processed) {
        outcome.message = processed.error();
        return outcome;
    }
    // The report describes the game as it stands after processing; if the file does not read back,
    // the header from before the turn serves instead.
    game::SavedGameHeader after = header;
    if (auto reread = game::readSavedGameHeader(gamePath)) after = std::move(reread).value();
    outcome.reportLines = net::pbemTurnReport(processed.value(), options.deleteProcessedOrders, after);
    // Wiped only after the report is built from them; the report lines may still hold the
    // passwords.
    for (net::PbemPasswordReset& reset : processed.value().passwordResets) net::wipe(reset.password);
    outcome.exitCode = 0;
    return outcome;
}

}  // namespace vastrel::client::classic
