/*
 * Makes and checks folders through the platform layer, and holds a file lock for as long as a
 * FolderLock object lives.
 */
#include "core/private_folder.h"

#include "core/platform/files.h"

#include <string>
#include <system_error>
#include <vector>

namespace vastrel::core {

namespace fs = std::filesystem;

bool isPrivateFolder(fs::path const& path) noexcept { return platform::isPrivateFolder(path.c_str()); }

bool makePrivateFolder(fs::path const& path) {
    std::error_code error;
    // A folder that already exists keeps its owner and mode; isPrivateFolder is the test for
    // those.
    if (fs::is_directory(fs::symlink_status(path, error))) return true;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    (void)platform::makeFolder(path.c_str(), 0700);
    // The earlier results are ignored because this check decides: a folder another process made in
    // the meantime counts too.
    return fs::is_directory(path, error);
}

std::optional<fs::path> makeFreshFolder(fs::path const& parent, std::string_view prefix) {
    fs::path::string_type const pattern = (parent / std::string(prefix)).native() + fs::path::string_type(6, 'X');
    // A writable, zero-terminated copy, since the final name is read back from the same buffer.
    std::vector<fs::path::value_type> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (!platform::makeTemporaryFolder(buffer.data())) return std::nullopt;
    return fs::path(buffer.data());
}

std::optional<FolderLock> FolderLock::acquire(fs::path const& folder, std::string_view name) {
    fs::path const path = folder / std::string(name);
    platform::FileHandle const handle = platform::lockFileExclusively(path.c_str());
    if (handle == platform::kNoFile) return std::nullopt;
    return FolderLock(handle);
}

FolderLock::~FolderLock() {
    if (handle_ != platform::kNoFile) platform::closeFile(handle_);
}

}  // namespace vastrel::core
