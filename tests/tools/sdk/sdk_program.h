#pragma once
// vastrel-sdk run as a program for the process tests: both streams and the
// exit status, with its user folder and HOME in fresh temporary folders so
// that nothing of the machine's own mods or settings takes part.

#include "core/process.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdktool::test {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

struct ProgramRun {
    fs::path workingFolder;  // empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment;
};

// `input` is the program's standard input; none: the null device.
inline Outcome runProgram(std::string_view program, std::vector<std::string> const& arguments,
                          ProgramRun const& run = {}, std::optional<std::string> const& input = std::nullopt) {
    vastrel::test::TempFolder temp;
    fs::path const out = temp.path() / "out.txt";
    fs::path const err = temp.path() / "err.txt";
    fs::path const in = input ? temp.write("in.txt", *input) : fs::path();
    std::string const command = vastrel::test::programCommand(std::string(program), arguments, out, err, in);

    core::ChildOptions options;
    options.shellCommand = command;
    options.workingDirectory = run.workingFolder;
    options.environment = {{"HOME", temp.folder("home").string()},
                           {"VASTREL_USER_DIR", temp.folder("user").string()},
                           {"VASTREL_SDK_EXAMPLES", ""}};
    for (auto const& entry : run.environment) options.environment.push_back(entry);
    Outcome outcome;
    auto started = core::ChildProcess::start(options);
    if (auto* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return outcome;
    }
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(120'000);
    EXPECT_TRUE(status) << "still running after two minutes";
    outcome.status = status.value_or(-1);
    outcome.out = vastrel::test::readFile(out);
    outcome.err = vastrel::test::readFile(err);
    return outcome;
}

inline Outcome runSdkProgram(std::vector<std::string> const& arguments, ProgramRun const& run = {},
                             std::optional<std::string> const& input = std::nullopt) {
    return runProgram(VASTREL_SDK_PROGRAM, arguments, run, input);
}

}  // namespace vastrel::sdktool::test
