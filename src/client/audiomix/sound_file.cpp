#include "client/audiomix/sound_file.h"

#include "core/last_error.h"

#include <system_error>

namespace vastrel::client::audiomix {

BytesResult readSoundFile(std::filesystem::path const& path) {
    // A missing file says so: "it cannot be opened" would send a mod maker
    // looking at permissions.
    std::error_code error;
    (void)std::filesystem::file_size(path, error);
    if (error) return BytesResult::failure(core::sentenceFragment(error.message(), error.value()));
    return readFileBytes(path);
}

}  // namespace vastrel::client::audiomix
