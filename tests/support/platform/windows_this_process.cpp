/*
 * Answers questions about the process, its user and its system through the Windows API. The file
 * check walks a file's access list and compares the text form of each allowed SID with that of the
 * user in the process token; a failed step on the way gives empty text or false, so doubt counts
 * as open to others. The time functions share one conversion to 100-nanosecond ticks and give 0
 * when the system call fails. Setting a variable keeps two tables in step, which makes the order
 * of its calls matter.
 */
#include "support/this_process.h"

#include <cstdlib>
#include <string>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <psapi.h>

namespace vastrel::test {

namespace {

std::wstring wide(std::string const& text) {
    // The first call only counts the UTF-16 units. The length is passed, so no terminator is
    // counted, and empty text gives an empty string.
    int const units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), units);
    return out;
}

// The SID's text form; empty when the system cannot give it.
std::wstring sidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return {};
    std::wstring out = text;
    LocalFree(text);
    return out;
}

std::wstring thisUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    // This call is meant to fail and report the size: the SID's length varies, and it lies in the
    // same buffer as the TOKEN_USER that points to it.
    DWORD size = 0;
    (void)GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    std::wstring user;
    if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        user = sidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
    CloseHandle(token);
    return user;
}

}  // namespace

bool onlyItsOwnerMayOpen(std::filesystem::path const& file) {
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The list points into the descriptor, so only the descriptor is freed, and only after the
    // walk.
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    std::wstring const user = thisUser();
    // No list at all lets everyone in.
    bool only = acl != nullptr && !user.empty();
    for (DWORD i = 0; only && i < acl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(acl, i, &entry)) {
            only = false;
            break;
        }
        auto const* header = static_cast<ACE_HEADER const*>(entry);
        // A denying entry only takes access away, so it cannot let anyone else in.
        if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
        // Other entry types may be laid out differently, so they are not read as allowed entries
        // and the answer is false.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            only = false;
            break;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        std::wstring const who = sidText(&allowed->SidStart);
        // Besides the user, the local system account (S-1-5-18) and the Administrators group
        // (S-1-5-32-544) may appear. A list without entries lets nobody in and leaves the answer
        // true.
        only = who == user || who == L"S-1-5-18" || who == L"S-1-5-32-544";
    }
    LocalFree(descriptor);
    return only;
}

int processId() noexcept { return static_cast<int>(GetCurrentProcessId()); }

// The read-only attribute of a Windows folder does not stop files being made in it.
bool lockedFoldersStopWrites() noexcept { return false; }

// The Microsoft C runtime's abort ends the process with exit code 3.
int abortStatus() noexcept { return 3; }

char const* standardErrorLineEnd() noexcept { return "\r\n"; }

void setVariable(char const* name, std::optional<std::string> const& value) {
    // The system's own table (children inherit it, and the program reads
    // it) and the C library's copy (getenv), kept alike.
    std::wstring const wideName = wide(name);
    if (value) {
        // The C library's first: _putenv_s of an empty value removes the
        // variable from the system's table too, where it must stay, empty.
        _putenv_s(name, value->c_str());
        SetEnvironmentVariableW(wideName.c_str(), wide(*value).c_str());
    } else {
        SetEnvironmentVariableW(wideName.c_str(), nullptr);
        _putenv_s(name, "");
    }
}

namespace {

// A FILETIME span, in 100-nanosecond units.
std::uint64_t ticksOf(FILETIME const& time) noexcept {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

double processCpuSeconds() noexcept {
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
    // Ten million ticks make a second: 25,000,000 give 2.5.
    return static_cast<double>(ticksOf(kernel) + ticksOf(user)) / 1e7;
}

std::uint64_t threadCpuNanoseconds() noexcept {
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
    return (ticksOf(kernel) + ticksOf(user)) * 100;
}

long minorPageFaults() noexcept {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.PageFaultCount);
}

void askToEnd(std::int64_t pid) noexcept {
    if (HANDLE const process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        // Ends the process at once with exit code 1; it gets no chance to clean up.
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
}

int accessViolationStatus() noexcept { return static_cast<int>(0xC0000005u); }

char const* systemName() noexcept { return "Windows"; }


}  // namespace vastrel::test
