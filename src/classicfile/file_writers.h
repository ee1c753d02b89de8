#pragma once
// The writers of whole classic files. Each takes its record by value and
// writes from that copy; a failed write returns the first failure text and
// no bytes.

#include "classicfile/file_records.h"

#include "core/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::classicfile {

using ClassicBytes = core::Result<std::vector<std::uint8_t>, std::string>;

[[nodiscard]] ClassicBytes writeSave(ClassicSave save);
[[nodiscard]] ClassicBytes writeEmpire(ClassicEmpire empire);
[[nodiscard]] ClassicBytes writeMap(ClassicMap map);

}  // namespace vastrel::classicfile
