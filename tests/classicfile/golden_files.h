#pragma once
// The small classic files committed under tests/data/classic-files/, made
// by our writers. Regenerate them, after a deliberate change of the layout,
// with VASTREL_REGENERATE_GOLDEN=1 and the test filter 'ClassicGolden*'.

#include "classicfile/file_records.h"

#include <filesystem>
#include <string>

namespace vastrel::classicfile::test {

[[nodiscard]] std::filesystem::path classicFilesFolder();

// A map of two systems, a star in each, written with seed 1.
[[nodiscard]] ClassicMap twoSystemMap();

// A saved game of one empire and three objects, and an empire file, both for
// the sample's three racial traits.
[[nodiscard]] ClassicSave smallSave();
[[nodiscard]] ClassicEmpire smallEmpire();

}  // namespace vastrel::classicfile::test
