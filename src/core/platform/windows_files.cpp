/*
 * Opens, creates, links, locks and reads files through the wide Win32 calls, and hands handles out
 * as FileHandle, with kNoFile for failure. Private files and folders take their access list from
 * PrivateAccess, built afresh for each creation around the SID that currentUserSid reads from the
 * process token; isPrivateFolder compares a folder's owner with that same SID. Nothing is
 * remembered between calls, and a handle returned here is the caller's to close.
 */
#include "core/platform/files.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <cwchar>
#include <string>

namespace vastrel::core::platform {
namespace {

HANDLE handleOf(FileHandle file) noexcept { return reinterpret_cast<HANDLE>(file); }

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so that value alone becomes
// kNoFile.
FileHandle fileHandle(HANDLE handle) noexcept {
    return handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

// The current user's security identifier as SDDL text; empty when the
// system cannot tell.
std::wstring currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    // The size is asked for first: the call without a buffer fails but sets size to the bytes
    // needed, and the second call fills a buffer of that length. If size stays 0, the text stays
    // empty.
    DWORD size = 0;
    (void)GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::wstring text;
    if (size != 0) {
        std::string buffer(size, '\0');
        if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            // The SID lies inside buffer, so it is turned into text while buffer still lives. The
            // text is the system's own allocation and goes back through LocalFree once copied.
            wchar_t* sid = nullptr;
            if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
                text = sid;
                LocalFree(sid);
            }
        }
    }
    CloseHandle(token);
    return text;
}

// Security attributes that let only this user, the system and the
// administrators in, protected from the permissions of the folder above.
// Empty (the default permissions) when the system cannot say who the user is.
class PrivateAccess {
public:
    PrivateAccess() {
        try {
            std::wstring const user = currentUserSid();
            if (user.empty()) return;
            // OICI passes each entry on to the files and folders later made inside, so a private
            // folder's contents get the same full access (FA) for the system (SY), the
            // administrators (BA) and the user.
            std::wstring const sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + user + L")";
            if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                     nullptr)) {
                attributes_ = SECURITY_ATTRIBUTES{sizeof attributes_, descriptor_, FALSE};
            }
        } catch (...) {
            // The functions that build this object are noexcept: an exception from the string work
            // that left the constructor would end the program. It stops here, and get() then
            // returns null.
            descriptor_ = nullptr;
        }
    }
    // Not copyable, since two objects would free the same descriptor.
    PrivateAccess(PrivateAccess const&) = delete;
    PrivateAccess& operator=(PrivateAccess const&) = delete;
    ~PrivateAccess() {
        if (descriptor_ != nullptr) LocalFree(descriptor_);
    }
    // The pointer leads into this object, which must therefore outlive the creation call it is
    // passed to.
    [[nodiscard]] SECURITY_ATTRIBUTES* get() { return descriptor_ != nullptr ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

bool makePrivateFolderNow(NativePath path) noexcept {
    PrivateAccess access;
    return CreateDirectoryW(path, access.get()) != 0;
}

}  // namespace

FileHandle openFileForReading(NativePath path) noexcept {
    return fileHandle(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle createNewFile(NativePath path) noexcept {
    // CREATE_NEW fails on any existing entry, a link included.
    return fileHandle(CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle createNewPrivateFile(NativePath path) noexcept {
    PrivateAccess access;
    return fileHandle(CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, access.get(), CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

// CreateHardLinkW takes the new name first and fails if it already exists, so an existing file is
// never replaced. That case is told apart as NameTaken, so a caller can choose another name.
NewNameResult linkNewName(NativePath existing, NativePath newName) noexcept {
    if (CreateHardLinkW(newName, existing, nullptr)) return NewNameResult::Done;
    DWORD const error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewNameResult::NameTaken
                                                                        : NewNameResult::Failed;
}

bool isPrivateFolder(NativePath path) noexcept {
    // The folder's own entry, never what a link or junction points to.
    DWORD const attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // A junction or a link to a folder carries the directory bit too, so the reparse bit has to be
    // tested as well.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return false;
    // Windows grants by lists of rights rather than by mode bits; a folder
    // under the user's own profile is his. What is checked here is that the
    // folder is this user's own.
    PSID owner = nullptr;
    // owner will point into this descriptor, which is why it is freed only after the comparison.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool mine = true;
    try {
        wchar_t* ownerText = nullptr;
        std::wstring const user = currentUserSid();
        if (owner != nullptr && !user.empty() && ConvertSidToStringSidW(owner, &ownerText)) {
            // The administrators' group owns what an elevated user makes.
            mine = user == ownerText || std::wstring(ownerText) == L"S-1-5-32-544";
            LocalFree(ownerText);
        }
    } catch (...) {
        mine = false;
    }
    LocalFree(descriptor);
    return mine;
}

// Only the group and other bits of mode count: 0700 & 077 is 0 and gives a private folder, while
// 0755 & 077 is 055 and gives the default permissions.
bool makeFolder(NativePath path, unsigned mode) noexcept {
    if ((mode & 077) == 0) return makePrivateFolderNow(path);
    return CreateDirectoryW(path, nullptr) != 0;
}

// The last six characters must all be X and are overwritten in place: "run-XXXXXX" keeps "run-",
// and on success the buffer holds the name of the folder made.
bool makeTemporaryFolder(wchar_t* pathTemplate) noexcept {
    std::size_t const length = std::wcslen(pathTemplate);
    if (length < 6) return false;
    wchar_t* const name = pathTemplate + length - 6;
    for (int i = 0; i < 6; ++i) {
        if (name[i] != L'X') return false;
    }
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    unsigned long long seed = static_cast<unsigned long long>(counter.QuadPart) ^
                              (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
    // Only a name already taken is worth another try; other errors, such as a missing parent
    // folder, would come back each time.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (int i = 0; i < 6; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of such a generator repeat after short periods, so the upper 31 are
            // used. The remainder by 36 stays within the letters and never reaches the closing
            // zero.
            name[i] = kLetters[(seed >> 33) % 36];
        }
        if (makePrivateFolderNow(pathTemplate)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

// Makes the file if it is missing, then waits until no other handle holds the lock. The lock lasts
// as long as the returned handle is open. A link is opened itself, not followed.
FileHandle lockFileExclusively(NativePath path) noexcept {
    HANDLE const file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kNoFile;
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        CloseHandle(file);
        return kNoFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

// ReadFile counts in 32 bits, so a large read goes in pieces of at most 1 GiB: 2.5 GiB takes at
// least three calls. A result below size means the end of the file or an error, which the count
// does not tell apart.
std::size_t readAll(FileHandle file, void* data, std::size_t size) noexcept {
    constexpr std::size_t kMaxCall = std::size_t{1} << 30;
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        std::size_t const chunk = size - done < kMaxCall ? size - done : kMaxCall;
        DWORD got = 0;
        if (!ReadFile(handleOf(file), bytes + done, static_cast<DWORD>(chunk), &got, nullptr) || got == 0) break;
        done += got;
    }
    return done;
}

// FlushFileBuffers needs a handle with write access, so one from openFileForReading gives false.
bool syncFile(FileHandle file) noexcept { return FlushFileBuffers(handleOf(file)) != 0; }

// A rename on NTFS is recorded by the file system's journal; a folder
// cannot be flushed as a file is.
void syncFolder(NativePath) noexcept {}

}  // namespace vastrel::core::platform
