// The built vastrel program as a user starts it, on the test's virtual
// screen: the usage, a refused option, no classic installation without any
// box, a normal start that ends cleanly when the system asks it to quit,
// and a client left alone at rest.
#include "core/environment.h"
#include "core/process.h"
#include "core/version.h"

#include "client/program_runs.h"

#include "client/pbem_fixture.h"

#include "support/this_process.h"
#include "support/test_files.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;

fs::path const kProgram = fs::path(VASTREL_BINARY_DIR) / "src" / "client" / "vastrel";
std::string const kClassic = std::string(VASTREL_TEST_DATA) + "/classic";
// What the classic mode's start logs once the window and renderer are made.
constexpr char const* kModeStarted = "info ] Classic data set: ";

// What a window-less run may change: the display's variables taken out of
// its environment, and a line given on its standard input.
struct HostRunSetup {
    bool noDisplay = false;
    std::optional<std::string> input;
    std::optional<fs::path> userFolder;  // else "user" in the run's folder

    [[nodiscard]] static HostRunSetup withoutDisplay() {
        HostRunSetup setup;
        setup.noDisplay = true;
        return setup;
    }
    [[nodiscard]] static HostRunSetup withInput(std::string line) {
        HostRunSetup setup;
        setup.input = std::move(line);
        return setup;
    }
    [[nodiscard]] static HostRunSetup withUserFolder(fs::path folder) {
        HostRunSetup setup;
        setup.userFolder = std::move(folder);
        return setup;
    }
};

// Appends the text in single quotes, which it must not hold itself.
void addQuoted(std::string& line, std::string const& text) {
    EXPECT_EQ(text.find('\''), std::string::npos) << text;
    line += '\'';
    line += text;
    line += '\'';
}

// The shell line for a run with a setup: the variables are unset, not
// emptied, as on a computer that has no display.
std::string shellLine(std::vector<std::string> const& arguments, HostRunSetup const& setup) {
    std::string line;
    if (setup.input) {
        line += "printf '%s\\n' ";
        addQuoted(line, *setup.input);
        line += " | ";
    }
    if (setup.noDisplay) line += "env -u SDL_VIDEO_DRIVER -u DISPLAY -u WAYLAND_DISPLAY ";
    addQuoted(line, kProgram.string());
    for (std::string const& argument : arguments) {
        line += ' ';
        addQuoted(line, argument);
    }
    return line;
}

// One run of the program with its own user folder; standard output and
// standard error both go to one file.
class ProgramRun {
public:
    // A run that `drawsWindow` is not leak-checked: at the windowing
    // library's end Mesa unloads its driver with the allocations it keeps,
    // and the leak check can no longer tell them from ours. The App's own
    // leaks are checked in process by the App and stand-in tests.
    ProgramRun(TempFolder const& folder, std::vector<std::string> const& arguments, bool drawsWindow = false,
               HostRunSetup const& setup = {})
        : user_(setup.userFolder.value_or(folder.path() / "user")), output_(folder.path() / "output.txt") {
        core::ChildOptions options;
        if (setup.noDisplay || setup.input) {
            options.shellCommand = shellLine(arguments, setup);
        } else {
            options.arguments = {kProgram.string()};
            options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        }
        options.environment = {{"VASTREL_USER_DIR", user_.string()}, {"HOME", folder.path().string()}};
        if (drawsWindow) {
            std::string const asan = core::environmentVariable("ASAN_OPTIONS").value_or("");
            options.environment.emplace_back("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "detect_leaks=0");
        }
        options.workingDirectory = folder.path();
        options.outputFile = output_;
        auto started = core::ChildProcess::start(options);
        if (auto const* failure = std::get_if<std::string>(&started)) {
            ADD_FAILURE() << *failure;
            return;
        }
        child_ = std::move(std::get<core::ChildProcess>(started));
    }

    // The exit code, or -1 when the program still ran at the deadline (as
    // it would, waiting for a message box that nobody closes).
    int wait(int deadlineMilliseconds = 60'000) {
        std::optional<int> const status = child_.wait(deadlineMilliseconds);
        EXPECT_TRUE(status) << "still running at the deadline:\n" << output();
        return status.value_or(-1);
    }
    void quit() { vastrel::test::askToEnd(child_.pid()); }
    [[nodiscard]] auto pid() const { return child_.pid(); }

    [[nodiscard]] std::string output() const { return readFile(output_); }
    [[nodiscard]] std::string log() const { return readFile(user_ / "vastrel.log"); }
    [[nodiscard]] fs::path const& userFolder() const { return user_; }

private:
    fs::path user_;
    fs::path output_;
    core::ChildProcess child_;
};

TEST(ClientProgram, HelpPrintsTheUsageAndTheUserFolder) {
    TempFolder folder;
    ProgramRun run(folder, {"--help"});
    EXPECT_EQ(run.wait(), 0);
    std::string const output = run.output();
    EXPECT_TRUE(output.starts_with("Vastrel: an engine that plays Farcourt Saga Gold\n")) << output;
    EXPECT_NE(output.find("Usage: vastrel [options] [GAMEFILE PASSWORD [PLAYER [MODFOLDER]]] [-nd]\n"),
              std::string::npos);
    EXPECT_NE(output.find("\nSaved games, settings and logs: " + run.userFolder().string() +
                          "\n  (named by VASTREL_USER_DIR; see Settings, Files)\n"),
              std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(run.userFolder() / "vastrel.log"));
}

TEST(ClientProgram, VersionPrintsTheBuildsVersionAndNothingElse) {
    TempFolder folder;
    ProgramRun run(folder, {"--version"});
    EXPECT_EQ(run.wait(), 0);
    EXPECT_EQ(run.output(), std::string(core::kVersionText) + "\n");
    EXPECT_FALSE(fs::exists(run.userFolder() / "vastrel.log"));
}

TEST(ClientProgram, ABadOptionEndsWithTheUsageAndNoLog) {
    TempFolder folder;
    ProgramRun run(folder, {"--size=800X600"});
    EXPECT_EQ(run.wait(), 2);
    std::string const output = run.output();
    EXPECT_TRUE(output.starts_with("Invalid argument: --size=800X600\n\nVastrel: an engine")) << output;
    EXPECT_NE(output.find("  -h, --help"), std::string::npos);
    EXPECT_FALSE(fs::exists(run.userFolder() / "vastrel.log"));
}

TEST(ClientProgram, NoInstallationWithTheNoDialogSwitchOnlyLogs) {
    TempFolder folder;
    std::string const missing = (folder.path() / "no-game-here").string();
    ProgramRun first(folder, {"--classic-dir=" + missing, "-nd"});
    // A box would wait for a click until the deadline.
    EXPECT_EQ(first.wait(), 1);
    std::string const log = first.log();
    EXPECT_NE(log.find("error] No copy of the game was found at " + missing + ".\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("info "), std::string::npos) << log;

    // The next start keeps this run's log beside its own.
    ProgramRun second(folder, {"--classic-dir=" + missing, "/ND"});
    EXPECT_EQ(second.wait(), 1);
    EXPECT_EQ(readFile(second.userFolder() / "vastrel.previous.log"), log);
}

TEST(ClientProgram, ANormalStartOpensTheRendererAndEndsCleanly) {
    TempFolder folder;
    ProgramRun run(folder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio"}, true);
    bool const started = test::waitFor([&] { return run.log().find(kModeStarted) != std::string::npos; },
                                       std::chrono::seconds(60));
    ASSERT_TRUE(started) << run.output();
    // A few frames, then the system asks the program to quit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.quit();
    EXPECT_EQ(run.wait(), 0) << run.output();
    std::string const log = run.log();
    // The automatic choice takes Vulkan, which the virtual screen has
    // through lavapipe.
    EXPECT_NE(log.find("info ] Renderer: Vulkan: "), std::string::npos) << log;
    EXPECT_EQ(log.find("error]"), std::string::npos) << log;
    // The sample data set has no fonts: the mode says it uses its own.
    EXPECT_EQ(testing::warningsBeyondTheInstallation(log), "") << log;
}

// The number of frames the run's last line about them gives.
std::optional<long> framesDrawn(std::string const& log) {
    std::size_t const at = log.rfind("info ] Drew ");
    if (at == std::string::npos) return std::nullopt;
    return std::strtol(log.c_str() + at + std::strlen("info ] Drew "), nullptr, 10);
}

// A client left alone on the title screen draws only what changes: it
// rests in the windowing library's wait between the Tutorial outline's
// steps (about five a second for a player who has started no lesson) and
// draws nothing once a lesson has been started. A count of frames, not of
// processor time, so that a loaded machine draws fewer, never more; the
// processor time per 10 s idle is a benchmark's (idle_client_bench.cpp,
// goal 0.3 s).
TEST(ClientProgram, AClientLeftOnTheTitleScreenRests) {
    // The frames of a run left 7.5 s on the title screen, from its start to
    // its end; none when the run failed.
    auto const framesLeftAlone = [](std::string const& classicSettings) -> std::optional<long> {
        TempFolder folder;
        if (!classicSettings.empty()) {
            fs::create_directories(folder.path() / "user");
            test::writeFile(folder.path() / "user" / "classic_settings.toml", classicSettings);
        }
        ProgramRun run(folder, {"--classic-dir=" + kClassic, "--size=1280x1024", "--no-audio"}, true);
        bool const started = test::waitFor([&] { return run.log().find(kModeStarted) != std::string::npos; },
                                           std::chrono::seconds(60));
        EXPECT_TRUE(started) << run.output();
        if (!started) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(7500));
        run.quit();
        EXPECT_EQ(run.wait(), 0) << run.output();
        std::optional<long> const frames = framesDrawn(run.log());
        EXPECT_TRUE(frames.has_value()) << run.log();
        return frames;
    };
    std::optional<long> const rested = framesLeftAlone("[learn]\nstarted = true\n");
    std::optional<long> const newPlayer = framesLeftAlone("");
    ASSERT_TRUE(rested && newPlayer);
    // After a lesson: the start and the 0.6 s drawn after it (36 frames at
    // the display's rate at most), then nothing.
    // For a new player the outline's steps add about five frames a second,
    // 38 in the 7.5 s however fast the machine. The two runs' starts differ
    // too: on a loaded machine the window's first events arrive apart and
    // each draws, up to a dozen frames more than the rested run's start.
    // So the bound lies under what a redraw at the display's rate (450)
    // or every eighth of a second (60 and more) would add.
    EXPECT_LT(*rested, 45) << *rested;
    EXPECT_GT(*newPlayer - *rested, 10) << *newPlayer << " against " << *rested;
    EXPECT_LT(*newPlayer - *rested, 58) << *newPlayer << " against " << *rested;
}

// The system's request to end (a log-out, a shut-down) asks nobody: a
// running game, which asks before it quits on the window's close, ends at
// once and cleanly.
TEST(ClientProgram, SigtermEndsARunningGameWithoutAQuestion) {
    TempFolder folder;
    ProgramRun run(folder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio", "--seed=5", "--quick-start"},
                   true);
    // The sound's settings are read once the game has begun.
    bool const started = test::waitFor([&] { return run.log().find("info ] Audio settings: ") != std::string::npos; },
                                       std::chrono::seconds(60));
    ASSERT_TRUE(started) << run.log() << run.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.quit();
    // Well within the watchdog's second on an idle machine; this leaves
    // room for a loaded one.
    EXPECT_EQ(run.wait(10'000), 0) << run.output();
    std::string const log = run.log();
    EXPECT_NE(log.find("info ] SIGTERM asked Vastrel to end: it ends now\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("No box"), std::string::npos) << log;
}

// A run that cannot get back to its frame loop, here one waiting in the
// box of a start that failed, still ends a second after the request, by
// the signal itself.
TEST(ClientProgram, SigtermEndsARunWaitingInABox) {
    TempFolder folder;
    test::writeFile(folder.path() / "bad.gam", "VASTREL");
    ProgramRun run(folder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio", "--load=bad.gam"}, true);
    bool const failed = test::waitFor([&] { return run.log().find("error] ") != std::string::npos; },
                                      std::chrono::seconds(60));
    ASSERT_TRUE(failed) << run.log() << run.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.quit();
    EXPECT_EQ(run.wait(10'000), 128 + SIGTERM) << run.output();
    EXPECT_NE(run.log().find("error] Vastrel did not end within a second of SIGTERM: it ends now\n"),
              std::string::npos)
        << run.log();
}

// A recording is a file to share: it repeats no password, token or classic
// command line, and the log says what it left out without the values. A
// classic command line signs in, which this build cannot do yet: that run
// ends before its frames, and only its log is there to hold the secrets.
TEST(ClientProgram, ARecordingKeepsTheRunsSecretsOut) {
    TempFolder folder;
    fs::path const recording = folder.path() / "recorded.txt";
    ProgramRun run(folder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio", "--seed=5",
                            "--record-input=" + recording.string(), "--pbem-password=hunter2", "--bot-token=t0ken"},
                   true);
    bool const started = test::waitFor([&] { return run.log().find(kModeStarted) != std::string::npos; },
                                       std::chrono::seconds(60));
    ASSERT_TRUE(started) << run.output();
    run.quit();
    EXPECT_EQ(run.wait(), 0) << run.output();
    std::string const recorded = readFile(recording);
    EXPECT_NE(recorded.find("\noptions --size=800x600 --no-audio --seed=5\n"), std::string::npos) << recorded;
    std::string const log = run.log();
    EXPECT_NE(log.find("The recording's options line leaves out --pbem-password, --bot-token"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Recorded the session as " + recording.string()), std::string::npos) << log;
    for (std::string const secret : {"hunter2", "t0ken"}) {
        EXPECT_EQ(recorded.find(secret), std::string::npos) << secret << " in\n" << recorded;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }

    TempFolder signIn;
    // The no-dialog switch counts as the fourth of them.
    ProgramRun positional(signIn, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio",
                                   "--record-input=" + (signIn.path() / "recorded.txt").string(), "save.gam",
                                   "classicpassword", "2", "-nd"},
                          true);
    EXPECT_EQ(positional.wait(), 1) << positional.output();
    std::string const refused = positional.log();
    EXPECT_NE(refused.find("The recording's options line leaves out positional arguments"), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("error] The game file save.gam was not found: the program quits.\n"), std::string::npos)
        << refused;
    EXPECT_EQ(refused.find("classicpassword"), std::string::npos) << refused;
}

// The classic command line on a small play-by-e-mail game that the host
// side wrote: a player's turn file opens as that empire, a wrong password
// ends with exit code 2 and no box, and a game file found nowhere ends the
// window-less host run with exit code 1 before any window.
class ClassicCommandLineRun : public classic::testing::PbemClientTest {
protected:
    // The second empire's turn file, copied into the run's folder.
    fs::path secondTurn(TempFolder const& run) {
        std::vector<net::WrittenTurnFile> const files =
            hostTurn(hostGame({classic::testing::kHuman, classic::testing::kHuman, classic::testing::kComputer}, true));
        EXPECT_EQ(files.size(), 2u);
        fs::path const copy = run.path() / "turn.turn";
        if (files.size() == 2) fs::copy_file(files[1].path, copy);
        return copy;
    }
};

TEST_F(ClassicCommandLineRun, ATurnFileOpensAsItsEmpireAndAWrongPasswordEndsWithExitCode2) {
    TempFolder runFolder;
    ASSERT_TRUE(fs::exists(secondTurn(runFolder)));
    std::string const password = passwords.at(1);
    // A game that runs asks before it quits: the screenshot ends the run.
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio",
                               "--screenshot=" + (runFolder.path() / "shot.png").string(), "turn.turn", password, "2",
                               "-nd"},
                   true);
    EXPECT_EQ(run.wait(), 0) << run.output();
    std::string const log = run.log();
    EXPECT_NE(log.find("info ] Command line: signing in to turn.turn as empire 2\n"), std::string::npos) << log;
    EXPECT_NE(log.find("info ] Command line: signed in to turn.turn as empire 2\n"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(runFolder.path() / "shot.png"));
    EXPECT_EQ(log.find("error]"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;

    TempFolder wrongFolder;
    ASSERT_TRUE(fs::exists(secondTurn(wrongFolder)));
    // Without the no-dialog switch too: a refused password shows no box.
    ProgramRun wrong(wrongFolder, {"--classic-dir=" + kClassic, "--size=800x600", "--no-audio", "turn.turn",
                                   "not the password", "2"},
                     true);
    EXPECT_EQ(wrong.wait(), 2) << wrong.output();
    std::string const refused = wrong.log();
    EXPECT_NE(refused.find("error] Not signed in to turn.turn as empire 2: "), std::string::npos) << refused;
    EXPECT_EQ(refused.find("not the password"), std::string::npos) << refused;
}

// A game whose host password is `master`, in the run's folder.
class HostRun : public ClassicCommandLineRun {
protected:
    void SetUp() override {
        ClassicCommandLineRun::SetUp();
        header.masterVerifier = net::makeVerifier(master, classic::testing::kPbemGameId);
        gamePath = runFolder.path() / "game.gam";
        ASSERT_TRUE(game::saveGameFile(gamePath,
                                       hostGame({classic::testing::kHuman, classic::testing::kComputer}, true),
                                       header)
                        .ok());
    }

    TempFolder runFolder;
    std::string const master = "the host word";
};

TEST_F(HostRun, ProcessesTheTurnWithoutAWindowAndPrintsTheReport) {
    // The orders of nobody: the computer plays the human's empire this turn.
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "game.gam", master, "-nd"});
    EXPECT_EQ(run.wait(), 0) << run.output();
    std::string const output = run.output();
    EXPECT_NE(output.find("Processed turn "), std::string::npos) << output;
    std::string const log = run.log();
    EXPECT_NE(log.find("info ] Command line: hosting the turn of game.gam\n"), std::string::npos) << log;
    EXPECT_NE(log.find("info ] Play-by-e-mail host key "), std::string::npos) << log;
    EXPECT_NE(log.find("info ] Command line: the turn of game.gam is processed and the game saved: Processed turn "),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(master), std::string::npos) << log;
    EXPECT_EQ(log.find("Renderer"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(runFolder.path() / "game.gam.bak"));
    // The first run made the key, owner-only, and named it before the turn.
    fs::path const key = run.userFolder() / "host_key.txt";
    ASSERT_TRUE(fs::exists(key));
    EXPECT_TRUE(vastrel::test::onlyItsOwnerMayOpen(key));
    std::size_t const hosting = log.find("Command line: hosting the turn of ");
    std::size_t const named = log.find("Play-by-e-mail host key ");
    std::size_t const saved = log.find("is processed and the game saved");
    EXPECT_LT(hosting, named);
    EXPECT_LT(named, saved);

    // A wrong host password ends with exit code 1 and no box, also without
    // the no-dialog switch.
    ProgramRun wrong(runFolder, {"--classic-dir=" + kClassic, "game.gam", "not it"});
    EXPECT_EQ(wrong.wait(), 1) << wrong.output();
    EXPECT_NE(wrong.log().find("error] The password is not the host password of game.gam.\n"), std::string::npos)
        << wrong.log();
}

TEST_F(HostRun, PlayerZeroHostsWithoutADisplayAndIgnoresAModFolderFoundNowhere) {
    // Video is never started: no display, no driver named.
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "game.gam", master, "0", "no-such-mod-folder", "-nd"},
                   false, HostRunSetup::withoutDisplay());
    EXPECT_EQ(run.wait(), 0) << run.output();
    EXPECT_NE(run.output().find("Processed turn "), std::string::npos) << run.output();
    std::string const log = run.log();
    EXPECT_NE(log.find("info ] Command line: the turn of game.gam is processed and the game saved: Processed turn "),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("error]"), std::string::npos) << log;
    EXPECT_EQ(log.find(master), std::string::npos) << log;
}

TEST_F(HostRun, APasswordOfADashComesFromStandardInput) {
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "game.gam", "-", "-nd"}, false,
                   HostRunSetup::withInput(master));
    EXPECT_EQ(run.wait(), 0) << run.output();
    EXPECT_NE(run.output().find("Processed turn "), std::string::npos) << run.output();
    EXPECT_EQ(run.log().find(master), std::string::npos) << run.log();

    // Standard input that ends before a line: nothing is processed.
    TempFolder other;
    fs::copy_file(runFolder.path() / "game.gam", other.path() / "game.gam");
    ProgramRun none(other, {"--classic-dir=" + kClassic, "game.gam", "-", "-nd"});
    EXPECT_EQ(none.wait(), 1) << none.output();
    EXPECT_NE(none.log().find("error] No host password came on standard input (one line of at most 1024 bytes).\n"),
              std::string::npos)
        << none.log();
    EXPECT_FALSE(fs::exists(other.path() / "game.gam.bak"));
}

TEST_F(HostRun, AUserFolderWhereNoKeyCanBeMadeEndsWithExitCode1) {
    // A folder whose log fits the system's longest path and whose key
    // file's temporary name does not: no key is made there, even by the
    // superuser.
    constexpr std::size_t kUserFolderLength = 4066;
    fs::path user = runFolder.path() / "user";
    while (user.string().size() + 1 + 200 + 10 < kUserFolderLength) user /= std::string(200, 'u');
    user /= std::string(kUserFolderLength - user.string().size() - 1, 'v');
    ASSERT_EQ(user.string().size(), kUserFolderLength);
    fs::create_directories(user);
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "game.gam", master, "-nd"}, false,
                   HostRunSetup::withUserFolder(user));
    EXPECT_EQ(run.wait(), 1) << run.output();
    std::string const log = run.log();
    EXPECT_NE(log.find("error] " + (user / "host_key.txt").string() + ": cannot create the host key\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Play-by-e-mail host key "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(runFolder.path() / "game.gam.bak"));
}

TEST_F(ClassicCommandLineRun, AHostRunWithoutItsGameFileEndsWithExitCode1) {
    TempFolder runFolder;
    ProgramRun run(runFolder, {"--classic-dir=" + kClassic, "missing.gam", "master", "-nd"});
    EXPECT_EQ(run.wait(), 1) << run.output();
    std::string const log = run.log();
    EXPECT_NE(log.find("error] The game file missing.gam was not found: the program quits.\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("master"), std::string::npos) << log;
    EXPECT_EQ(log.find("Renderer"), std::string::npos) << log;
}

}  // namespace
}  // namespace vastrel::client
