#include "core/files.h"

#include "core/format.h"
#include "core/last_error.h"
#include "core/platform/posix_files.h"
#include "core/platform/posix_io.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace vastrel::core {

namespace fs = std::filesystem;

namespace {

using ReadResult = Result<std::vector<std::uint8_t>, std::string>;
using WriteResult = Result<std::monostate, std::string>;

std::string systemText(std::error_code const& error) { return sentenceFragment(error.message(), error.value()); }

void removeQuietly(fs::path const& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

namespace {

// The first `count` bytes of a file that holds at least that many.
ReadResult readBytes(fs::path const& path, std::string const& name, std::uintmax_t count) {
    platform::FileHandle const file = platform::openFileForReading(path.c_str());
    if (file == platform::kNoFile) return ReadResult::failure(format("{}: cannot open the file: {}", name, lastErrorText()));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    std::size_t const got = platform::readAll(file, bytes.data(), bytes.size());
    platform::closeFile(file);
    if (got != bytes.size()) return ReadResult::failure(format("{}: read error", name));
    return ReadResult::success(std::move(bytes));
}

// Why a path that names no regular file cannot be read, in words a user
// knows; none when it is one, or when even its status cannot be had (the
// size then says why).
std::optional<std::string> notAFile(fs::path const& path) {
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    if (error || fs::is_regular_file(status)) return std::nullopt;
    switch (status.type()) {
    case fs::file_type::directory: return "it is a folder, not a file";
    case fs::file_type::fifo: return "it is a FIFO (a named pipe), not a file";
    case fs::file_type::socket: return "it is a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character: return "it is a device, not a file";
    default: return std::nullopt;
    }
}

}  // namespace

ReadResult readFileBytes(fs::path const& path, std::uint64_t limit) {
    std::string const name = pathToUtf8(path);
    // A FIFO or a device would block the open or never end the read.
    if (std::optional<std::string> const why = notAFile(path)) return ReadResult::failure(format("{}: {}", name, *why));
    std::error_code error;
    std::uintmax_t const size = fs::file_size(path, error);
    if (error) return ReadResult::failure(format("{}: {}", name, systemText(error)));
    if (size > limit) return ReadResult::failure(format("{}: file is too large ({} bytes)", name, size));
    return readBytes(path, name, size);
}

ReadResult readFileHead(fs::path const& path, std::uint64_t maxBytes) {
    std::string const name = pathToUtf8(path);
    if (std::optional<std::string> const why = notAFile(path)) return ReadResult::failure(format("{}: {}", name, *why));
    std::error_code error;
    std::uintmax_t const size = fs::file_size(path, error);
    if (error) return ReadResult::failure(format("{}: {}", name, systemText(error)));
    return readBytes(path, name, std::min<std::uintmax_t>(size, maxBytes));
}

namespace {

WriteResult writeAtomically(fs::path const& path, std::span<std::uint8_t const> bytes, bool ownerOnly) {
    fs::path temporary = path;
    temporary += ".tmp";
    // Messages name the file meant; the temporary one is ours, not the user's.
    std::string const name = pathToUtf8(path);

    if (path.has_parent_path()) {
        // A failure shows when the file cannot be created.
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
    }

    // A link planted at the temporary name must not send the bytes elsewhere:
    // whatever stands there (a folder aside) goes, and the file is made new.
    std::error_code statusError;
    fs::file_status const existing = fs::symlink_status(temporary, statusError);
    if (fs::exists(existing) && !fs::is_directory(existing)) removeQuietly(temporary);
    platform::FileHandle const file = platform::createNewFile(temporary.c_str(), ownerOnly);
    if (file == platform::kNoFile) {
        std::string const why = lastErrorText();
        return WriteResult::failure(format("{}: cannot write the file: {}", name, why));
    }
    bool const written = platform::writeAll(file, bytes.data(), bytes.size()) == bytes.size();
    // The rename must not become visible before the content does, or a crash
    // could leave an empty file under the real name.
    bool const flushed = written && platform::syncFile(file);
    platform::closeFile(file);
    if (!flushed) {
        removeQuietly(temporary);
        return WriteResult::failure(format("{}: write error (disk full?)", name));
    }

    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        removeQuietly(temporary);
        return WriteResult::failure(format("{}: cannot replace the file: {}", name, systemText(error)));
    }
    fs::path const folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    platform::syncFolder(folder.c_str());
    return WriteResult::success({});
}

}  // namespace

WriteResult writeFileAtomically(fs::path const& path, std::span<std::uint8_t const> bytes) {
    return writeAtomically(path, bytes, false);
}

WriteResult writePrivateFileAtomically(fs::path const& path, std::span<std::uint8_t const> bytes) {
    return writeAtomically(path, bytes, true);
}

bool replacementRefused(fs::path const& path) {
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    if (error || !fs::exists(status)) return false;
    if (!fs::is_regular_file(status)) return true;
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace vastrel::core
