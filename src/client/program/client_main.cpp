/*
 * Runs the client from start to exit code. The arguments and settings are first settled into
 * options; a refusal or a request for the usage ends the run before the log is opened. After that
 * come the log, the crash handlers and the stop signals, then the players, with or without a bot
 * host, and then the App. Lifetimes nest: the App goes before the players, and the players before
 * the bot host. Failures of rules mods reach the exit code only when the run is unattended.
 */
#include "client/program/client_main.h"

#include "client/app/app.h"
#include "client/app/player_failures.h"
#include "client/app/unattended_run.h"
#include "client/classic/mode/classic_mode.h"
#include "client/crash/crash_message.h"
#include "client/crash/crash_on_purpose.h"
#include "client/crash/crash_report.h"
#include "client/program/client_bots.h"
#include "client/program/client_start.h"
#include "client/program/platform/console.h"
#include "client/program/stop_signals.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/environment.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "sdk/sessions/player_setup.h"

#include <ctime>
#include <iostream>
#include <span>

namespace vastrel::client {
namespace {

// The set-up every game of the run gets its script players from; their
// failures go to the list the main window shows.
sdk::PlayerSetup clientPlayers() {
    sdk::PlayerSetup setup;
    setup.scriptMemory = 64U * 1024U * 1024U;
    // Captures nothing, so the callback stays valid after this function has returned.
    setup.onFailure = [](sdk::PlayerFailure const& failure) { classic::recordPlayerFailure(failure); };
    return setup;
}

// An unattended run whose rules mods failed says so in its exit status:
// whoever runs it sees no notice.
int reportRulesFailures(int exitCode) {
    classic::RunRulesFailures const failures = classic::runRulesModFailures();
    if (failures.count == 0) return exitCode;
    for (sdk::PlayerFailure const& failure : failures.first) {
        std::string place = failure.file.empty() ? std::string("no file of its own") : failure.file;
        if (!failure.file.empty() && failure.line > 0) place += ", line " + std::to_string(failure.line);
        core::logLine(core::LogLevel::Error,
                      failure.call == "import"
                          ? core::format("Rules mod {}: its scripts did not load ({}): {}", failure.rulesMod, place,
                                         failure.error)
                          : core::format("Rules mod {}: {} failed ({}): {}", failure.rulesMod, failure.call, place,
                                         failure.error));
    }
    // The count can exceed the failures kept in full: with a count of 12 and 10 kept, the log adds
    // "2 more failures".
    if (failures.count > failures.first.size()) {
        core::logLine(core::LogLevel::Error,
                      core::format("Rules mods: {} more failures (see above)", failures.count - failures.first.size()));
    }
    // An exit code that already reports trouble is kept: 0 becomes 4, while 2 stays 2.
    return exitCode == 0 ? kRulesFailedExitCode : exitCode;
}

std::string joined(std::vector<std::string> const& texts) {
    std::string out;
    for (std::string const& text : texts) out += (out.empty() ? "" : ", ") + text;
    return out;
}

}  // namespace

int clientMain(std::vector<std::string> const& arguments) {
    platform::attachParentConsole();
    // The program's own name is dropped; an empty list is handled apart because subspan(1) of an
    // empty span is undefined.
    std::span<std::string const> const given =
        arguments.empty() ? std::span<std::string const>() : std::span(arguments).subspan(1);
    // The message mode applies only when the option is the sole argument, and it returns before
    // settings, log file or handlers are touched.
    if (given.size() == 1 && given.front().starts_with(kCrashMessageOption)) {
        std::string const logPath = given.front().substr(kCrashMessageOption.size());
        core::logInfo("The crash report is in {}", logPath);
        showCrashMessage(core::pathFromUtf8(logPath));
        return 0;
    }

    ClientStart start = prepareClientStart(given, settings(), static_cast<std::uint64_t>(std::time(nullptr)),
                                           std::cout, std::cerr);
    if (start.exitCode) {
        std::cout.flush();
        return *start.exitCode;
    }
    AppOptions const& options = start.options;

    std::filesystem::path const folder = userFolder();
    std::filesystem::path const logPath = folder / "vastrel.log";
    core::openLogFileKeepingPrevious(folder);
    if (!options.recordInput.empty() && !start.notRecorded.empty()) {
        core::logInfo("The recording's options line leaves out {}", joined(start.notRecorded));
    }
    // A run nobody watches must never wait on a box.
    bool const unattended = unattendedRun(options, core::environmentVariable("SDL_VIDEO_DRIVER"));
    installCrashHandlers(CrashReportConfig{logPath, !unattended && !options.noDialogs});
    installStopSignals();
    // Comes after the handlers are installed, so that the deliberate crash meets them.
    if (std::optional<std::string> const crashTest = core::environmentVariable("VASTREL_CRASH_TEST")) {
        core::logInfo("VASTREL_CRASH_TEST={}: crashing on purpose", *crashTest);
        crashOnPurpose(*crashTest);
    }

    std::unique_ptr<sdk::BotHost> bots;
    if (botsWanted(start.bots, options.ai)) {
        StartedBots started = startBotHost(start.bots, core::environmentVariable("VASTREL_BOT_TOKEN"), std::cerr);
        // No players are installed yet, so a failed start can return without undoing anything of
        // theirs.
        if (!started) {
            std::cerr << started.error() << '\n';
            return 2;
        }
        bots = std::move(started).value();
        sdk::installPlayers(bots->playerSetup(clientPlayers()));
    } else {
        sdk::installPlayers(clientPlayers());
    }

    // The block below destroys the App before its exit code is adjusted and before the players it
    // used are uninstalled.
    int exitCode = 1;
    {
        // The App is the platform; the classic mode and its host run are
        // the one game it plays.
        App app(standardDeviceFactories(), startClassicMode, runHostTurn);
        exitCode = app.run(options);
    }
    if (unattended) exitCode = reportRulesFailures(exitCode);
    // The players first: a game's session may still reach a bot through them.
    sdk::uninstallPlayers();
    bots.reset();
    return exitCode;
}

}  // namespace vastrel::client
