#pragma once
// Mod folders of tests/data/mods/, copied where a test may change them, and
// their .zip forms made with writeZip; small mod folders a test writes
// itself.

#include "core/text_encoding.h"
#include "mods/package.h"
#include "mods/package_unpack.h"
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
        // Names in an archive are '/'-separated on every system.
        std::string name = core::pathToUtf8(entry.path().lexically_relative(folder));
        std::replace(name.begin(), name.end(), '\\', '/');
        files.push_back({prefix + name, std::move(data)});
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
    vastrel::test::copyFolder(folder, target);
    return target;
}

// A file of a mod a test writes: its path inside the mod and its bytes.
struct ModFile {
    std::string path;
    std::string bytes;
};

// Writes the mod folder `relative` of `temp` with a mod.toml for `id`
// (`manifestExtra` after its [mod] table; an empty id writes none, which
// makes a classic mod) and `files`, and reads it back.
inline Package writeModFolder(test::TempFolder const& temp, fs::path const& relative, std::string const& id,
                              std::vector<ModFile> const& files, std::string const& manifestExtra = "") {
    if (!id.empty()) {
        temp.write(relative / "mod.toml", "[mod]\nid = \"" + id + "\"\nname = \"" + id +
                                              "\"\nversion = \"1.0\"\napi = 1\n" + manifestExtra);
    }
    for (ModFile const& file : files) temp.write(relative / file.path, file.bytes);
    auto read = readPackage(temp.path() / relative, temp.path() / "ModCache");
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? std::move(read).value() : Package{};
}

inline std::vector<std::uint8_t> fileBytes(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An unpack folder under the archive's own name, with a marker and a file
// of someone else's choosing.
inline fs::path plant(fs::path const& cache, fs::path const& archive) {
    fs::path const planted = cache / ::vastrel::mods::detail::unpackFolderName(archive, fileBytes(archive));
    ::vastrel::test::writeFile(planted / "mod.toml", "[mod]\nid = \"evil\"\nname = \"Evil\"\nversion = \"6.6.6\"\napi = 1\n");
    ::vastrel::test::writeFile(planted / ".unpacked", "x");
    return planted;
}

inline void expectTheArchivesOwnFiles(fs::path const& archive, fs::path const& cache) {
    auto const read = readPackage(archive, cache);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().manifest.id, "fleet");
    EXPECT_TRUE(fs::exists(read.value().folder / "data" / "patch.toml"));
}

}  // namespace vastrel::mods::testing
