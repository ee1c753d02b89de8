/*
 * Owns one newly created file handle, with kNoFile marking an object that holds none. The first
 * failed write sets a flag that blocks later writes and makes close return false.
 */
#include "core/new_file.h"

#include "core/platform/files.h"
#include "core/platform/io.h"

#include <utility>

namespace vastrel::core {

std::optional<NewFile> NewFile::create(std::filesystem::path const& path) {
    platform::FileHandle const handle = platform::createNewFile(path.c_str());
    if (handle == platform::kNoFile) return std::nullopt;
    return NewFile(handle);
}

// The source is left with kNoFile, so its destructor cannot close the moved handle.
NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, platform::kNoFile)), failed_(other.failed_) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        if (handle_ != platform::kNoFile) platform::closeFile(handle_);
        handle_ = std::exchange(other.handle_, platform::kNoFile);
        failed_ = other.failed_;
    }
    return *this;
}

NewFile::~NewFile() {
    if (handle_ != platform::kNoFile) platform::closeFile(handle_);
}

bool NewFile::write(std::span<std::uint8_t const> bytes) noexcept {
    if (handle_ == platform::kNoFile || failed_) return false;
    // A short write counts as failure, though some bytes may have landed.
    if (platform::writeAll(handle_, bytes.data(), bytes.size()) != bytes.size()) failed_ = true;
    return !failed_;
}

bool NewFile::close() noexcept {
    if (handle_ == platform::kNoFile) return false;
    // Clearing the handle keeps the destructor from closing it again; a second close returns
    // false.
    platform::closeFile(std::exchange(handle_, platform::kNoFile));
    return !failed_;
}

}  // namespace vastrel::core
