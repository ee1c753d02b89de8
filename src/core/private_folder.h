#pragma once
// Folders that only this user may change, for caches whose content is later
// trusted as it stands (the unpacked mods): another local user who could put
// files there, or a link that leads elsewhere, could otherwise choose what is
// read.

#include <filesystem>
#include <optional>
#include <string_view>

namespace vastrel::core {

// True when `path` itself (a link is not followed) is a folder owned by this
// user that neither its group nor others may write to.
[[nodiscard]] bool isPrivateFolder(std::filesystem::path const& path) noexcept;

// Makes the folder with mode 0700 when it is missing (the folders above it
// as usual); true when it exists as a folder afterwards.
[[nodiscard]] bool makePrivateFolder(std::filesystem::path const& path);

// A new folder of mode 0700 inside `parent`, its name `prefix` followed by
// random characters; nothing when it cannot be made.
[[nodiscard]] std::optional<std::filesystem::path> makeFreshFolder(std::filesystem::path const& parent,
                                                                   std::string_view prefix);

// Held while a reader checks and replaces entries of a shared cache folder,
// so that no reader removes what another has just put in place. Other
// processes that take the same lock wait; a trusted entry is never removed,
// so reading one needs no lock.
class FolderLock {
public:
    // Waits for the lock file `name` inside `folder`; nothing when the file
    // cannot be opened or locked.
    [[nodiscard]] static std::optional<FolderLock> acquire(std::filesystem::path const& folder,
                                                           std::string_view name);

    FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(FolderLock const&) = delete;
    FolderLock& operator=(FolderLock const&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int handle) noexcept : handle_(handle) {}
    int handle_;
};

}  // namespace vastrel::core
