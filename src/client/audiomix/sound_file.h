#pragma once
// A sound or music file read whole, with the short reasons the mixer's log
// lines print after the file's path.

#include "media/media_files.h"

#include <filesystem>

namespace vastrel::client::audiomix {

// The whole file (at most kMaxMediaFileBytes), or why not: the file
// system's own message when the file is not there (or its size cannot be
// had), "it cannot be opened" or "it cannot be read".
[[nodiscard]] BytesResult readSoundFile(std::filesystem::path const& path);

}  // namespace vastrel::client::audiomix
