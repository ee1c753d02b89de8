#pragma once
// Mod folders written by tests, read as packages for the data overlay.

#include "core/text_encoding.h"
#include "mods/package.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace vastrel::mods::testing {

// A mod folder `mod-<id>` with a manifest (unless classic) and the given
// files, by their paths in the mod.
inline Package makeMod(test::TempFolder const& temp, std::string const& id,
                       std::map<std::string, std::string> const& files, bool classic = false) {
    std::filesystem::path const folder = temp.path() / ("mod-" + id);
    if (!classic) {
        test::writeFile(folder / "mod.toml",
                        "[mod]\nid = \"" + id + "\"\nname = \"" + id + "\"\nversion = \"1.0\"\napi = 1\n");
    }
    std::filesystem::create_directories(folder);
    for (auto const& [path, text] : files) test::writeFile(folder / core::pathFromUtf8(path), text);
    auto read = readPackage(folder, temp.path() / "cache");
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? std::move(read).value() : Package{};
}

}  // namespace vastrel::mods::testing
