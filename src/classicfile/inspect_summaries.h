#pragma once
// Short summaries of classic files for the converter's description, one
// text of several lines, each ending in a line feed. The names and texts
// in them are the files' own; whoever prints a summary writes it through
// core::escapeControlCharacters. A password is never shown, only whether
// there is one.

#include "classicfile/file_records.h"

#include <cstdint>
#include <string>

namespace vastrel::classicfile {

[[nodiscard]] std::string describeEmpireFile(ClassicEmpire const& empire);
[[nodiscard]] std::string describeMapFile(ClassicMap const& map);
[[nodiscard]] std::string describeSave(ClassicSave const& save);

// The classic date of an engine turn: turn 0 is "2400.0", turn 37 "2403.7".
[[nodiscard]] std::string classicDateText(std::uint32_t turn);

}  // namespace vastrel::classicfile
