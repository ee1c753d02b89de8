/*
 * Runs one host turn from a saved game file to new turn files. processPbemTurn loads the game, and
 * runTurn checks it and plays the turn on that loaded copy, so a failure there is dropped with the
 * copy and the disk stays as it was. Then the order is fixed: backup, save, turn files, and last
 * the removal of used orders files. One PbemTurnOutcome is filled along the way, by the turn run,
 * the password resets, the turn file writer and the deletions.
 */
#include "pbem/pbem_process.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"
#include "net/host_key.h"
#include "net/legacy_password.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "pbem/pbem_turn_run.h"
#include "pbem/write_turn_files.h"

#include <span>
#include <system_error>
#include <utility>

namespace vastrel::net {

namespace {

using Processed = core::Result<PbemTurnOutcome, std::string>;
using Check = core::Result<std::monostate, std::string>;

Check passed() { return Check::success(std::monostate{}); }

// A matching legacy verifier is replaced by a pk2 verifier of the same
// password, so the old unsalted hash leaves the game file with this save.
Check masterPasswordFits(game::SavedGameHeader& header, std::string const& password) {
    if (!checkMasterPassword(header.masterVerifier, password, header.gameId)) {
        // An empty one that does not match is most likely none given.
        if (password.empty()) return Check::failure("This game has a master password, and none was given.");
        return Check::failure("This game has a master password, and the one given does not match.");
    }
    return passed();
}

Check checkDataSet(game::Rules const& rules, game::SavedGameHeader& header) {
    // Mods are compared before the data set identity, so a mod difference is reported by name;
    // only the first one is shown.
    std::vector<std::string> const mods = rules.modDifferences(header.mods, "the game");
    if (!mods.empty()) return Check::failure(core::format("The game needs other mods: {}.", mods.front()));
    if (!header.matchesDataSet(rules)) {
        // The identity quoted in the error depends on the format: a header of format 8 is answered
        // with the base identity, one of format 9 with the full one.
        std::string const ours =
            header.format >= 9 ? game::dataSetIdentity(rules) : game::baseDataSetIdentity(rules);
        return Check::failure(
            core::format("The game was created with data set {}, but this data set is {}.", header.dataSet, ours));
    }
    // A header that names a data set is restamped with the full identity, which reaches the file
    // with the save. An empty one stays empty, and with allowDataSetMismatch this function does
    // not run, so the header keeps what it had.
    if (!header.dataSet.empty()) header.dataSet = game::dataSetIdentity(rules);
    return passed();
}

// resetPasswords indexes the empires without a check of its own, so this has to pass first.
// Numbers count from 0: in a game of 4 empires, 3 passes and 4 fails. One bad number fails the
// whole run before any orders are read.
Check checkResets(game::GameState const& state, std::vector<std::uint32_t> const& resets) {
    if (resets.empty()) return passed();
    if (!state.options.simultaneous) return Check::failure("Reset Passwords is for simultaneous games.");
    for (std::uint32_t const empire : resets) {
        if (empire >= state.empires.size()) {
            return Check::failure("Reset Passwords names an empire that does not exist.");
        }
    }
    return passed();
}

// The new password lives in the outcome alone; the game keeps its verifier.
void resetPasswords(game::GameState& state, std::uint64_t gameId, std::vector<std::uint32_t> const& resets,
                    PbemTurnOutcome& outcome) {
    for (std::uint32_t const empire : resets) {
        std::string password = randomPassword();
        // The verifier is made before the next line moves the password away.
        state.empires[empire].password_check = makeVerifier(password, gameId);
        outcome.passwordResets.push_back(PbemPasswordReset{empire, std::move(password)});
    }
}

// The folder named in the options wins, then the game file's own. A bare "game.sav" has no parent
// path and gives ".", while "saves/game.sav" gives "saves".
std::filesystem::path turnFileFolder(std::filesystem::path const& gamePath, PbemProcessOptions const& options) {
    if (!options.turnFileFolder.empty()) return options.turnFileFolder;
    if (gamePath.has_parent_path()) return gamePath.parent_path();
    return ".";
}

// The game file's bytes as they are now, in a file of its name with ".bak"
// appended, replaced whole so that an older backup stays until this one is
// complete.
Check keepPreviousTurn(std::filesystem::path const& gamePath) {
    auto const bytes = core::readFileBytes(gamePath, core::kLargeFileLimit);
    if (!bytes.ok()) return Check::failure(bytes.error());
    std::filesystem::path backup = gamePath;
    // Appending to the path keeps the whole name, so "game.sav" becomes "game.sav.bak"; the /
    // operator would have made a child path instead.
    backup += ".bak";
    return core::writePrivateFileAtomically(backup, bytes.value());
}

void deleteProcessed(PbemTurnOutcome& outcome) {
    for (std::filesystem::path const& file : outcome.processedFiles) {
        std::error_code error;
        // The error_code overload reports a failure without throwing, so one file that cannot be
        // deleted becomes a warning and the rest are still tried. A file that is already gone is
        // no error and gives no warning.
        std::filesystem::remove(file, error);
        if (error) {
            outcome.warnings.push_back(
                core::format("{}: could not delete: {}", core::pathToUtf8(file.filename()), error.message()));
        }
    }
}

// Steps up to the save: everything here works on the loaded copy only.
Processed runTurn(game::Rules const& rules, game::SavedGame& saved, std::filesystem::path const& ordersFolder,
                  PbemProcessOptions const& options) {
    game::GameState& state = saved.state;
    game::SavedGameHeader& header = saved.header;
    // The upgrade comes before the validation below, which therefore judges the upgraded state.
    game::upgradeOldState(rules, state, header.format);

    if (Check const master = masterPasswordFits(header, options.masterPassword); !master.ok()) {
        return Processed::failure(master.error());
    }
    if (!options.allowDataSetMismatch) {
        if (Check const dataSet = checkDataSet(rules, header); !dataSet.ok()) {
            return Processed::failure(dataSet.error());
        }
    }
    game::DataSetSizes const sizes = rules.dataSetSizes();
    // An empty text means the state is sound. The steps after this one work on the state, so they
    // wait for it.
    if (std::string const problem = game::validateGameState(state, &sizes); !problem.empty()) {
        return Processed::failure("The game does not fit this data set: " + problem);
    }
    rules.refreshColonyDetection(state);
    if (state.game_over != 0) return Processed::failure("The game is over.");
    if (Check const resets = checkResets(state, options.passwordResets); !resets.ok()) {
        return Processed::failure(resets.error());
    }

    auto run = runPbemOrders(rules, state, header, ordersFolder, options.pbemBox, options.allowPasswordMigration,
                             options.skipBadOrders, keyFingerprint(options.pbemSigning.publicKey));
    if (!run.ok()) return run;
    // Resets follow the orders run because the intake checks each file against the empire's
    // present password; a reset made earlier would turn away the orders this turn is waiting for.
    // It also overrides a verifier that a migration has just set.
    resetPasswords(state, header.gameId, options.passwordResets, run.value());
    return run;
}

}  // namespace

PbemProcessOptions::~PbemProcessOptions() {
    // PbemProcessOptions can be copied, and each copy holds its own password and box secret, so
    // each clears its own here.
    wipe(std::span<char>(masterPassword.data(), masterPassword.size()));
    wipe(pbemBox.secret);
}

Processed processPbemTurn(game::Rules const& rules, std::filesystem::path const& gamePath,
                          std::filesystem::path const& ordersFolder, PbemProcessOptions const& options) {
    auto loaded = game::loadSavedGame(gamePath);
    if (!loaded.ok()) return Processed::failure(loaded.error());
    game::SavedGame& saved = loaded.value();
    // Before anything is written: the new turn files would be signed with
    // this host's key, which the players' games would refuse.
    if (std::optional<std::string> const otherKey = turnFilesOfAnotherKey(
            saved.header, saved.state.empires.size(), turnFileFolder(gamePath, options), options.pbemSigning)) {
        return Processed::failure(*otherKey);
    }

    // Result needs a value before the try block so that it can outlive it; runTurn's result
    // replaces this empty failure.
    Processed processed = Processed::failure(std::string());
    try {
        processed = runTurn(rules, saved, ordersFolder, options);
    } catch (PasswordWorkError const& error) {
        // Nothing has been written at this point, so the error can be returned as it is.
        return Processed::failure(error.what());
    }
    if (!processed.ok()) return processed;
    // A reference into processed: what is added to the outcome below is part of what the last line
    // returns.
    PbemTurnOutcome& outcome = processed.value();

    // The previous turn survives only in the backup once the game is saved,
    // so a backup that cannot be made stops the save.
    if (auto const kept = keepPreviousTurn(gamePath); !kept.ok()) {
        return Processed::failure(
            core::format("{}: cannot keep the previous turn: {}", core::pathToUtf8(gamePath), kept.error()));
    }
    if (auto const stored = game::savePrivateGameFile(gamePath, saved.state, saved.header); !stored.ok()) {
        return Processed::failure(stored.error());
    }

    // From here the game file already holds the new turn. A failure is therefore collected and
    // reported with a text that says the turn was saved, whether it came as an error result or as
    // an exception.
    std::string failure;
    try {
        auto written = writeTurnFiles(rules, gamePath, turnFileFolder(gamePath, options), options.pbemBox,
                                      options.pbemSigning, options.allowPasswordMigration);
        if (written.ok()) {
            outcome.turnFiles = std::move(written.value().files);
            for (std::string& warning : written.value().warnings) outcome.warnings.push_back(std::move(warning));
        } else {
            failure = written.error();
        }
    } catch (PasswordWorkError const& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        return Processed::failure("The turn was processed and saved, but the turn files could not be written: " +
                                  failure);
    }

    // Reached only when the turn files are written, so any earlier failure leaves the orders files
    // in their folder.
    if (options.deleteProcessedOrders) deleteProcessed(outcome);
    return processed;
}

}  // namespace vastrel::net
