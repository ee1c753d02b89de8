#pragma once
// Folders for the installation tests.

#include "support/test_files.h"

#include <filesystem>

namespace vastrel::ruleset::testing {

using test::TempFolder;

// The minimal data set that marks a folder as an installation.
inline void writeMarkerFiles(TempFolder const& temp, std::filesystem::path const& folder) {
    temp.write(folder / "Components.txt", "*BEGIN*\n*END*\n");
    temp.write(folder / "TechArea.txt", "*BEGIN*\n*END*\n");
}

}  // namespace vastrel::ruleset::testing
