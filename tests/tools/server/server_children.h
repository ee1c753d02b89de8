#pragma once
// vastrel-server processes started by a test: hosts and test bots on the
// sample data set, loopback only, each with its own output files, ended with
// their owner at the latest. Every wait has a deadline.

#include "core/process.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::server::test {

namespace fs = std::filesystem;

inline fs::path const kSampleData = fs::path(VASTREL_TEST_DATA) / "classic";

// What every host of a test is started with: nothing leaves the machine.
inline std::vector<std::string> loopbackHost() {
    return {"--data=" + kSampleData.string(), "--no-upnp",        "--no-lan-discovery",
            "--bind=127.0.0.1",               "--port=0",         "--bot-bind=127.0.0.1",
            "--bot-port=0"};
}

// One started program with its two streams in files.
class Child {
public:
    // `home` holds the user folder: a host and its bots share one so that
    // the host key is made once.
    Child(fs::path const& folder, std::string const& label, std::vector<std::string> const& arguments,
          fs::path const& home, std::string const& input = {})
        : out_(folder / (label + ".out")), err_(folder / (label + ".err")) {
        fs::path const in = folder / (label + ".in");
        // A file of an earlier run under the same label must not be read as this one's.
        fs::remove(out_);
        fs::remove(err_);
        vastrel::test::writeFile(in, input);
        std::string const command = vastrel::test::programCommand(VASTREL_SERVER_PROGRAM, arguments, out_, err_, in);
        core::ChildOptions options;
        options.shellCommand = command;
        options.workingDirectory = folder;
        options.environment = {{"HOME", (home / "home").string()}, {"VASTREL_USER_DIR", (home / "user").string()}};
        fs::create_directories(home / "home");
        fs::create_directories(home / "user");
        auto started = core::ChildProcess::start(options);
        if (auto* failure = std::get_if<std::string>(&started)) {
            ADD_FAILURE() << *failure;
            return;
        }
        child_ = std::move(std::get<core::ChildProcess>(started));
    }

    [[nodiscard]] std::string out() const { return vastrel::test::readFile(out_); }
    [[nodiscard]] std::string err() const { return vastrel::test::readFile(err_); }

    // The exit code, or -1 when the program still ran at the deadline.
    int wait(std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
        std::optional<int> const status = child_.wait(deadline.count());
        EXPECT_TRUE(status) << "still running at the deadline:\n" << out() << err();
        return status.value_or(-1);
    }

    // False when it cannot be sent (vastrel::test::kNoInterrupt).
    [[nodiscard]] bool interrupt() { return vastrel::test::interruptChild(child_.pid()); }

    [[nodiscard]] std::optional<int> exitCode() { return child_.exitCode(); }

    // Waits until standard output matches; false at the deadline or when the
    // program ended without it.
    bool waitForOutput(std::regex const& pattern, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
        auto const until = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            if (std::regex_search(out(), pattern)) return true;
            if (child_.exitCode() || std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        bool const found = std::regex_search(out(), pattern);
        EXPECT_TRUE(found) << "no match in:\n" << out() << err();
        return found;
    }

    // The port of the host's "waiting for players" line.
    [[nodiscard]] int hostPort() {
        std::regex const listening(R"(\[listening\] .* on TCP port (\d+))");
        if (!waitForOutput(listening)) return 0;
        std::smatch match;
        std::string const text = out();
        std::regex_search(text, match, listening);
        return std::stoi(match[1].str());
    }

private:
    fs::path out_;
    fs::path err_;
    core::ChildProcess child_;
};

// How many times the pattern occurs.
inline std::size_t countOf(std::string const& text, std::regex const& pattern) {
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

inline std::vector<std::string> botArguments(std::string const& name, int port, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"bot", "--data=" + kSampleData.string(), "--name=" + name,
                                          "--port=" + std::to_string(port), "--timeout=30"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

}  // namespace vastrel::server::test
