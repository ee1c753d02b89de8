// vastrel-server as a console user starts it on Windows: in a console and
// a process group of its own, stopped by Ctrl+C in that console (the
// console's control event, not a signal): a running game is saved first,
// then the program exits with 0. Its own console keeps the event from
// every other process of the test run; the test joins that console only to
// send the event, ignoring it itself.

#include "tools/server/server_children.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

namespace vastrel::server::test {
namespace {

using vastrel::test::TempFolder;

std::wstring wide(std::string const& text) {
    std::filesystem::path const path(std::u8string(text.begin(), text.end()));
    return path.wstring();
}

// The arguments here hold no quotes, backslashes before quotes or empty texts.
std::wstring commandLine(std::vector<std::string> const& arguments) {
    std::wstring line;
    for (std::string const& argument : arguments) line += (line.empty() ? L"\"" : L" \"") + wide(argument) + L"\"";
    return line;
}

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    OwnedHandle(OwnedHandle const&) = delete;
    OwnedHandle& operator=(OwnedHandle const&) = delete;
    ~OwnedHandle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    [[nodiscard]] HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Ctrl+C in the console of `process`, which leads its process group. The
// group is named: Windows sends Ctrl+C to every process of the console
// whatever the group (here the program and this test, which ignores it),
// Wine only to the named group.
bool pressCtrlC(DWORD process) {
    FreeConsole();
    if (!AttachConsole(process)) return false;
    SetConsoleCtrlHandler(nullptr, TRUE);
    return GenerateConsoleCtrlEvent(CTRL_C_EVENT, process) != FALSE;
}

TEST(ServerConsoleInterrupt, CtrlCInItsConsoleSavesTheRunningGameAndExitsZero) {
    TempFolder temp;
    fs::path const saves = temp.folder("saves");
    fs::path const log = temp.path() / "server.log";

    std::vector<std::string> arguments = {VASTREL_SERVER_PROGRAM};
    for (std::string const& argument : loopbackHost()) arguments.push_back(argument);
    for (std::string argument : {"--players=1", "--ai=1", "--name=Interrupted", "--max-turns=50"})
        arguments.push_back(argument);
    arguments.push_back("--save-dir=" + saves.string());
    std::wstring line = commandLine(arguments);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    OwnedHandle const output(CreateFileW(log.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(output.get(), INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    std::wstring const user = (temp.path() / "user").wstring();
    SetEnvironmentVariableW(L"VASTREL_USER_DIR", user.c_str());
    PROCESS_INFORMATION started{};
    BOOL const made = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                     CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr,
                                     temp.path().wstring().c_str(), &startup, &started);
    SetEnvironmentVariableW(L"VASTREL_USER_DIR", nullptr);
    ASSERT_TRUE(made) << GetLastError();
    OwnedHandle const server(started.hProcess);
    OwnedHandle const thread(started.hThread);
    struct Ender {
        HANDLE process;
        ~Ender() {
            if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) TerminateProcess(process, 1);
        }
    } const ender{server.get()};

    auto const logged = [&](std::regex const& pattern, std::smatch* match = nullptr) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            std::string const text = vastrel::test::readFile(log);
            std::smatch found;
            if (std::regex_search(text, found, pattern)) {
                if (match != nullptr) *match = found;
                return true;
            }
            if (WaitForSingleObject(server.get(), 0) == WAIT_OBJECT_0) return false;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    std::smatch match;
    ASSERT_TRUE(logged(std::regex(R"(\[listening\] .* on TCP port (\d+))"), &match)) << vastrel::test::readFile(log);
    int const port = std::stoi(match[1].str());

    // One turn played, then the player leaves: the game runs on, waiting.
    {
        Child ann(temp.path(), "ann", botArguments("Ann", port, {"--turns=1"}), temp.path());
        EXPECT_EQ(ann.wait(), 0) << ann.out() << ann.err();
    }
    ASSERT_TRUE(logged(std::regex(R"(\[player left\] Ann)"))) << vastrel::test::readFile(log);

    bool const sent = pressCtrlC(started.dwProcessId);
    DWORD const sendError = GetLastError();
    DWORD const waited = WaitForSingleObject(server.get(), 30'000);
    FreeConsole();
    SetConsoleCtrlHandler(nullptr, FALSE);
    ASSERT_TRUE(sent) << "the console refused the event: " << sendError;
    ASSERT_EQ(waited, WAIT_OBJECT_0) << vastrel::test::readFile(log);
    DWORD code = 1;
    GetExitCodeProcess(server.get(), &code);
    std::string const out = vastrel::test::readFile(log);
    EXPECT_EQ(code, 0U) << out;
    EXPECT_NE(out.find("Z Stopping (signal).\n"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(R"(Z Saved turn [1-9]\d* to .*Interrupted\.gam \(shutdown\)\n)")))
        << out;
    EXPECT_EQ(out.find("vastrel-server: "), std::string::npos) << out;
    EXPECT_EQ(vastrel::test::readFile(saves / "Interrupted.gam").substr(0, 8), "VSTLSAVE");
}

}  // namespace
}  // namespace vastrel::server::test
