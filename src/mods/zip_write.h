#pragma once
// Writing a new mod archive (the modding tool's pack command). The archive
// is built in memory and put in place through a temporary file, so an
// existing target is only ever replaced by a complete archive.

#include "mods/zip_unpack.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vastrel::mods {

struct PackedFile {
    std::string name;  // the path inside the archive, '/' between folders
    std::vector<std::uint8_t> data;
};

// Every file in the given order, deflated at level 9 under its UTF-8 name.
// A name that the name rule refuses, or that is not UTF-8, fails before
// anything is written.
[[nodiscard]] ZipOutcome writeZip(std::filesystem::path const& target, std::span<PackedFile const> files);

}  // namespace vastrel::mods
