#include "media/media_files.h"

#include "core/files.h"

#include <system_error>

namespace vastrel::client {

BytesResult readFileBytes(std::filesystem::path const& path, std::uint64_t limit) {
    std::error_code error;
    (void)std::filesystem::file_size(path, error);
    if (error) return BytesResult::failure("it cannot be opened");
    auto read = core::readFileBytes(path, limit);
    if (read) return BytesResult::success(std::move(read).value());
    // The size was there a moment ago; only the open can still fail.
    if (read.error().find(": cannot open the file") != std::string::npos) return BytesResult::failure("it cannot be opened");
    return BytesResult::failure("it cannot be read");
}

}  // namespace vastrel::client
