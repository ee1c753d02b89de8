// The window-less run of the classic command line GAMEFILE PASSWORD: the
// host processes the play-by-e-mail turn of its game file and quits. A
// PASSWORD of "-" is read from standard input instead.
#include "client/classic/mode/classic_mode.h"

#include "client/app/app.h"
#include "client/classic/mode/classic_data.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/session/game_file_search.h"
#include "client/classic/session/host_turn.h"
#include "client/classic/session/password_check.h"
#include "client/settings/user_paths.h"
#include "core/control_characters.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "net/host_key.h"
#include "net/secret_line.h"
#include "pbem/pbem_report.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client {

namespace fs = std::filesystem;

int runHostTurn(App& app, fs::path const& dataFolder, ClassicCommandLine& line) {
    WipedText const wiped(line.password);
    fs::path const base = classicGameFolder(dataFolder);
    std::vector<fs::path> const folders = classic::gameFileFolders(line, base);
    std::optional<fs::path> const found = classic::findGameFile(line.gameFile, folders);
    if (!found) {
        // A host's script must not take a missing game for a processed turn.
        core::logError("{}", gameFileNotFoundText(line.gameFile));
        return 1;
    }
    std::string const shownPath = core::escapeControlCharacters(core::pathToUtf8(*found));
    core::logInfo("Command line: hosting the turn of {}", shownPath);
    if (line.password == kPasswordFromInput) {
        net::SecretLine typed = net::readSecretLine(std::cin);
        if (!typed.read()) {
            // The operator's input, as a wrong password is: no box waits.
            if (typed.status == net::SecretLine::Status::TooLong) {
                core::logError("The host password on standard input is longer than {} bytes.",
                               net::kMostSecretLineBytes);
            } else {
                core::logError("No host password came on standard input (one line of at most {} bytes).",
                               net::kMostSecretLineBytes);
            }
            return 1;
        }
        line.password = std::move(typed.text);
    }

    ClassicOptions const classic = classicStartOptions(app.options(), core::pathToUtf8(dataFolder), line, false);
    mods::EnableRequest const request = classicModRequest(classic, {});
    classic::GameFileMods mods{app.options().mods, app.options().modsGiven, request.folders, request.cacheFolder};
    if (std::optional<fs::path> const folder = classic::commandLineModFolder(line.modFolder, base)) {
        mods.named.push_back(core::pathToUtf8(*folder));
        mods.chosen = true;
    }
    classic::GameFileRules const rules = classic::loadRulesForGameFile(dataFolder, *found, mods);
    if (!rules) {
        app.fatal(rules.error());
        return 1;
    }

    fs::path const keyPath = userFolder() / net::kHostKeyFileName;
    classic::HostTurnOutcome outcome;
    {
        // The key lives only while the turn is processed; it wipes its secrets.
        auto key = net::loadHostKey(keyPath);
        if (!key) {
            app.fatal(key.error());
            return 1;
        }
        core::logInfo("Play-by-e-mail host key {} ({}): players see it when they open their turn files",
                      net::keyFingerprint(key.value().pbemSigning.publicKey),
                      core::escapeControlCharacters(core::pathToUtf8(keyPath)));
        outcome = classic::hostTurnFromCommandLine(*rules.value(), *found, line.password,
                                                   core::pathFromUtf8(app.options().pbemOrdersDir), key.value());
    }
    if (outcome.exitCode != 0) {
        // The engine's advice names the server's option; this program reads
        // its key from the user folder only.
        std::string text = outcome.message;
        constexpr std::string_view kServerOption = "--host-key=FILE";
        for (std::size_t at = text.find(kServerOption); at != std::string::npos; at = text.find(kServerOption, at)) {
            std::string const instead = "put it in " + core::pathToUtf8(keyPath);
            text.replace(at, kServerOption.size(), instead);
            at += instead.size();
        }
        std::string const message = core::escapeControlCharacters(text);
        // A wrong password is the operator's typing: no box waits for a click.
        if (outcome.wrongPassword) {
            core::logError("{}", message);
        } else {
            app.fatal(message);
        }
        return outcome.exitCode;
    }
    std::string const logLine = net::pbemCommandLineLogLine(*found, outcome.reportLines);
    // The report may hold new passwords: standard output only.
    net::printPbemReport(outcome.reportLines);
    core::logInfo("{}", logLine);
    return 0;
}

}  // namespace vastrel::client
