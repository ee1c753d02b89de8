#pragma once
// Mod folders of tests/data/mods/, copied where a test may change them, and
// their .zip forms made with writeZip.

#include "core/text_encoding.h"
#include "mods/zip_write.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::mods::testing {

namespace fs = std::filesystem;

inline fs::path sampleMod(std::string_view name) { return fs::path(VASTREL_TEST_DATA) / "mods" / std::string(name); }

// Every file below `folder`, named by its path from `folder` (after
// `prefix`), in path order.
inline std::vector<PackedFile> filesOf(fs::path const& folder, std::string const& prefix = "") {
    std::vector<PackedFile> files;
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), {});
        files.push_back({prefix + core::pathToUtf8(entry.path().lexically_relative(folder)), std::move(data)});
    }
    std::sort(files.begin(), files.end(), [](PackedFile const& a, PackedFile const& b) { return a.name < b.name; });
    return files;
}

inline fs::path zipOf(fs::path const& folder, fs::path const& target, std::string const& prefix = "") {
    std::vector<PackedFile> const files = filesOf(folder, prefix);
    auto const written = writeZip(target, files);
    EXPECT_TRUE(written) << (written ? "" : written.error());
    return target;
}

inline fs::path copyOf(fs::path const& folder, fs::path const& target) {
    fs::create_directories(target);
    fs::copy(folder, target, fs::copy_options::recursive);
    return target;
}

}  // namespace vastrel::mods::testing
