#include "program_runs.h"

#include "core/environment.h"
#include "core/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace vastrel::client::testing {
namespace {

namespace fs = std::filesystem;
using vastrel::test::readFile;

fs::path const kProgram = fs::path(VASTREL_BINARY_DIR) / "src" / "client" / "vastrel";

// One whole run in `folder` (its working folder), with a user folder of its
// own. Mesa keeps allocations to the end that the leak check cannot tell
// from ours, so the run is not leak-checked; the App's own leaks are, in
// process, by the frame-loop tests.
Finished runProgramOnce(TempFolder const& folder, std::vector<std::string> const& arguments, RunSetup const& setup) {
    core::ChildOptions options;
    options.arguments = {kProgram.string(), "--classic-dir=" + setup.classicDir, "--size=800x600",
                         setup.audio ? "--audio" : "--no-audio"};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    fs::path const user = folder.path() / "user";
    std::string const asan = core::environmentVariable("ASAN_OPTIONS").value_or("");
    options.environment = {{"VASTREL_USER_DIR", user.string()},
                           {"HOME", folder.path().string()},
                           {"ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "detect_leaks=0"}};
    options.environment.insert(options.environment.end(), setup.environment.begin(), setup.environment.end());
    options.workingDirectory = folder.path();
    options.outputFile = folder.path() / "output.txt";
    Finished finished;
    auto started = core::ChildProcess::start(options);
    if (auto const* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return finished;
    }
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(setup.deadlineMilliseconds);
    finished.output = readFile(folder.path() / "output.txt");
    EXPECT_TRUE(status) << "still running at the deadline:\n" << finished.output;
    finished.exitCode = status.value_or(-1);
    finished.log = readFile(user / "vastrel.log");
    return finished;
}

}  // namespace

std::string warningsBeyondTheInstallation(std::string const& log) {
    std::string found;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string_view const line(log.data() + at, end - at);
        if (line.find("warn ]") != std::string_view::npos && line.find("not in the install") == std::string_view::npos) {
            found.append(line).push_back('\n');
        }
        at = end + 1;
    }
    return found;
}

// The virtual screen now and then refuses a connection for a moment (about
// one start in a hundred with OpenGL windows): a run that could not start
// the windowing library is run again.
Finished runProgram(TempFolder const& folder, std::vector<std::string> const& arguments, RunSetup const& setup) {
    for (int attempt = 1;; ++attempt) {
        Finished finished = runProgramOnce(folder, arguments, setup);
        bool const refused = finished.log.find("SDL_Init failed: x11 not available") != std::string::npos;
        if (!refused || attempt == 3) return finished;
    }
}

std::filesystem::path autosaveIn(std::filesystem::path const& folder) {
    for (std::filesystem::directory_entry const& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("AutoSav", 0) == 0 && entry.path().extension() == ".gam") {
            return entry.path();
        }
    }
    return {};
}

}  // namespace vastrel::client::testing
