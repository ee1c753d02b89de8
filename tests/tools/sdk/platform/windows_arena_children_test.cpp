// The arena's games on Windows: each a vastrel-sdk.exe child in a job that
// ends it when its last handle closes, so an arena killed outright (no
// destructor runs, nothing is said to the children) leaves no game behind.

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vastrel::sdktool::test {
namespace {

namespace fs = std::filesystem;
using vastrel::test::TempFolder;

std::wstring wide(std::string const& text) {
    std::filesystem::path const path(std::u8string(text.begin(), text.end()));
    return path.wstring();
}

// The arguments here hold no quotes, backslashes before quotes or empty texts.
std::wstring quoted(std::wstring const& argument) { return L"\"" + argument + L"\""; }

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedHandle(OwnedHandle const&) = delete;
    OwnedHandle& operator=(OwnedHandle const&) = delete;
    OwnedHandle& operator=(OwnedHandle&&) = delete;
    ~OwnedHandle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    [[nodiscard]] HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

struct Process {
    DWORD id = 0;
    std::wstring file;
};

// The arena games among the processes whose parent is `parent`, by the
// system's list (which may show others of the system's own, such as a
// console host).
std::vector<Process> gamesOf(DWORD parent) {
    std::vector<Process> found;
    OwnedHandle const snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent &&
            CompareStringOrdinal(entry.szExeFile, -1, L"vastrel-sdk.exe", -1, TRUE) == CSTR_EQUAL)
            found.push_back({entry.th32ProcessID, entry.szExeFile});
    }
    return found;
}

bool ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

TEST(ArenaChildren, KillingTheArenaEndsTheGamesItStarted) {
    TempFolder temp;
    fs::path const out = temp.path() / "arena";
    fs::path const log = temp.path() / "arena.log";
    // Games that outlive the test unless something ends them: each waits
    // for an external bot whose program never connects (its wait, 30 s, is
    // longer than the test's after the kill).
    std::wstring line = quoted(wide(VASTREL_SDK_PROGRAM));
    for (std::string const& argument :
         {std::string("arena"), std::string("--ai=builtin"), std::string("--ai=external:ping -n 120 127.0.0.1"),
          std::string("--games=2"), std::string("--jobs=2"), std::string("--seed=3"),
          "--data=" + (fs::path(VASTREL_TEST_DATA) / "classic").string(), "--out=" + out.string()}) {
        line += L" " + quoted(wide(argument));
    }

    // Started plainly, in no job of ours: only the arena's own jobs can end
    // its children once it is gone.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    OwnedHandle const output(CreateFileW(log.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(output.get(), INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               temp.path().wstring().c_str(), &startup, &started))
        << GetLastError();
    OwnedHandle const arena(started.hProcess);
    OwnedHandle const thread(started.hThread);

    // Both games of the first pair, each a vastrel-sdk.exe, held open by handle so that their ids
    // cannot pass to other processes before the check.
    std::vector<OwnedHandle> games;
    std::vector<Process> seen;
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (games.size() < 2 && std::chrono::steady_clock::now() < until && !ended(arena.get())) {
        for (Process const& child : gamesOf(started.dwProcessId)) {
            bool known = false;
            for (Process const& had : seen) known = known || had.id == child.id;
            if (known) continue;
            HANDLE const opened = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE,
                                              FALSE, child.id);
            if (opened == nullptr) continue;
            seen.push_back(child);
            games.emplace_back(opened);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(games.size(), 2U) << vastrel::test::readFile(log);
    for (std::size_t i = 0; i < games.size(); ++i) {
        BOOL inJob = FALSE;
        EXPECT_TRUE(IsProcessInJob(games[i].get(), nullptr, &inJob));
        EXPECT_TRUE(inJob) << "game " << i << " runs in no job";
        EXPECT_FALSE(ended(games[i].get())) << "game " << i << " ended before the arena was killed";
    }

    ASSERT_TRUE(TerminateProcess(arena.get(), 9));
    ASSERT_EQ(WaitForSingleObject(arena.get(), 30'000), WAIT_OBJECT_0);
    for (std::size_t i = 0; i < games.size(); ++i) {
        bool const gone = WaitForSingleObject(games[i].get(), 10'000) == WAIT_OBJECT_0;
        EXPECT_TRUE(gone) << "game " << i << " still runs after its arena was killed";
        // Never left behind by a failing test either.
        if (!gone) TerminateProcess(games[i].get(), 1);
    }
}

}  // namespace
}  // namespace vastrel::sdktool::test
