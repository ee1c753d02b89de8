#include "core/platform/process.h"
#include "core/platform/spawn.h"
#include "core/platform/system.h"

#include "core/platform/windows_text.h"
#include "core/windows_command_line.h"

#include <windows.h>
#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace vastrel::core::platform {
namespace {

// Windows names a child by handles, not by its id: the handles of every
// child not yet released are kept here by process id, so the interface
// stays the one of the POSIX half.
struct ChildHandles {
    HANDLE process = nullptr;
    HANDLE job = nullptr;
};

std::mutex gChildrenMutex;
std::map<int, ChildHandles>& children() {
    static std::map<int, ChildHandles> table;
    return table;
}

ChildHandles handlesOf(int pid) {
    std::lock_guard lock(gChildrenMutex);
    auto const found = children().find(pid);
    return found == children().end() ? ChildHandles{} : found->second;
}

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    Handle(Handle const&) = delete;
    Handle& operator=(Handle const&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            if (handle_ != nullptr) CloseHandle(handle_);
            handle_ = other.release();
        }
        return *this;
    }
    ~Handle() {
        if (handle_ != nullptr) CloseHandle(handle_);
    }
    [[nodiscard]] HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, nullptr); }

private:
    HANDLE handle_ = nullptr;
};

SpawnFailure failed(SpawnStep step) { return {step, lastErrorCode()}; }

// The environment block: "NAME=value" entries, each ended by a zero, the
// whole ended by another, sorted by name without regard to case as the
// system expects.
std::wstring environmentBlock(std::vector<std::string> const& entries) {
    std::vector<std::wstring> wide;
    wide.reserve(entries.size());
    for (auto const& entry : entries) wide.push_back(wideText(entry));
    auto const nameOf = [](std::wstring const& entry) {
        std::wstring name = entry.substr(0, entry.find(L'=', 1));
        for (auto& c : name) c = static_cast<wchar_t>(std::towupper(c));
        return name;
    };
    std::stable_sort(wide.begin(), wide.end(),
                     [&](std::wstring const& a, std::wstring const& b) { return nameOf(a) < nameOf(b); });
    std::wstring block;
    for (auto const& entry : wide) {
        block += entry;
        block.push_back(L'\0');
    }
    if (wide.empty()) block.push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

HANDLE inheritableCopy(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

}  // namespace

char const* shellProgram() noexcept { return "cmd.exe"; }

char const* nullDeviceName() noexcept { return "NUL"; }

std::variant<SpawnedChild, SpawnFailure> spawnChild(SpawnRequest const& request) {
    std::optional<std::u16string> const line = windowsCommandLine(request.arguments, request.shellCommand);
    if (!line) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return failed(SpawnStep::Program);
    }
    std::wstring commandLine(line->begin(), line->end());

    if (!request.workingDirectory.empty()) {
        DWORD const attributes = GetFileAttributesW(request.workingDirectory.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return failed(SpawnStep::WorkingDirectory);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            SetLastError(ERROR_DIRECTORY);
            return failed(SpawnStep::WorkingDirectory);
        }
    }

    // The child's standard streams: copies made inheritable for it alone,
    // named in the attribute list, so no other handle of this process (a
    // listening socket, a log file) leaks into it.
    Handle input, output, error;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!request.outputFile.empty()) {
        output = Handle(CreateFileW(request.outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (output.get() == nullptr) return failed(SpawnStep::OutputFile);
        error = Handle(inheritableCopy(output.get()));
        input = Handle(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (input.get() == nullptr) return failed(SpawnStep::NullDevice);
    } else {
        input = Handle(inheritableCopy(GetStdHandle(STD_INPUT_HANDLE)));
        output = Handle(inheritableCopy(GetStdHandle(STD_OUTPUT_HANDLE)));
        error = Handle(inheritableCopy(GetStdHandle(STD_ERROR_HANDLE)));
    }
    std::vector<HANDLE> inherited;
    for (HANDLE handle : {input.get(), output.get(), error.get()}) {
        if (handle != nullptr) inherited.push_back(handle);
    }

    SIZE_T attributeSize = 0;
    (void)InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeSize);
    std::vector<char> attributeBuffer(attributeSize);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &attributeSize)) return failed(SpawnStep::Setup);
    struct AttributeListEnd {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~AttributeListEnd() { DeleteProcThreadAttributeList(list); }
    } attributeListEnd{attributes};
    if (!inherited.empty() &&
        !UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                   inherited.size() * sizeof(HANDLE), nullptr, nullptr)) {
        return failed(SpawnStep::Setup);
    }

    // The job ends the child and everything it starts when its last handle
    // closes: when the owner releases it, and when this process dies. A job
    // the system will not make or limit is done without: the child still
    // starts, owned by its process handle alone.
    Handle job(CreateJobObjectW(nullptr, nullptr));
    if (job.get() != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            job = Handle();
        }
    }

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.get();
    startup.StartupInfo.hStdOutput = output.get();
    startup.StartupInfo.hStdError = error.get();
    startup.lpAttributeList = attributes;

    std::wstring environment = environmentBlock(request.environment);
    PROCESS_INFORMATION started{};
    // Suspended until it is in its job, so nothing it starts escapes it; a
    // process group of its own, so a console interrupt can reach it alone.
    DWORD const flags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT |
                        CREATE_NEW_PROCESS_GROUP;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, !inherited.empty(), flags, environment.data(),
                        request.workingDirectory.empty() ? nullptr : request.workingDirectory.c_str(),
                        &startup.StartupInfo, &started)) {
        return failed(SpawnStep::Program);
    }
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    // A process the system will not put in the job runs without one.
    if (job.get() != nullptr && !AssignProcessToJobObject(job.get(), process.get())) job = Handle();
    ResumeThread(thread.get());

    int const pid = static_cast<int>(started.dwProcessId);
    {
        std::lock_guard lock(gChildrenMutex);
        children()[pid] = ChildHandles{process.release(), job.release()};
    }
    return SpawnedChild{pid, -1, true};
}

std::optional<int> exitCodeIfEnded(int pid) {
    ChildHandles const handles = handlesOf(pid);
    if (handles.process == nullptr) return std::nullopt;
    if (WaitForSingleObject(handles.process, 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(handles.process, &code)) return std::nullopt;
    return static_cast<int>(code);
}

std::optional<int> waitForExit(int pid, int, int timeoutMs) {
    ChildHandles const handles = handlesOf(pid);
    if (handles.process == nullptr) return std::nullopt;
    DWORD const wait = WaitForSingleObject(handles.process, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (wait != WAIT_OBJECT_0) return std::nullopt;
    return exitCodeIfEnded(pid);
}

void killChild(int pid, bool ownGroup) noexcept {
    ChildHandles const handles = handlesOf(pid);
    // Exit code 137, as a POSIX shell reports a child killed by SIGKILL, so
    // callers read one code on every system.
    constexpr UINT kKilled = 128 + 9;
    if (ownGroup && handles.job != nullptr && TerminateJobObject(handles.job, kKilled)) return;
    if (handles.process != nullptr) TerminateProcess(handles.process, kKilled);
}

void releaseChild(int pid, int) noexcept {
    ChildHandles handles;
    {
        std::lock_guard lock(gChildrenMutex);
        auto const found = children().find(pid);
        if (found == children().end()) return;
        handles = found->second;
        children().erase(found);
    }
    if (handles.process != nullptr) CloseHandle(handles.process);
    if (handles.job != nullptr) CloseHandle(handles.job);
}

std::vector<std::string> environmentEntries() {
    std::vector<std::string> entries;
    wchar_t* const block = GetEnvironmentStringsW();
    if (block == nullptr) return entries;
    for (wchar_t const* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        // "=C:=C:\..." entries hold each drive's current folder, not variables.
        if (entry[0] == L'=') continue;
        entries.push_back(utf8Text(entry, std::wcslen(entry)));
    }
    FreeEnvironmentStringsW(block);
    return entries;
}

}  // namespace vastrel::core::platform
