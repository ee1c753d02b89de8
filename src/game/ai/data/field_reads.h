#pragma once
// Which fields of a computer-player file no section reader looks at: mod
// loading asks it for each such file that mods patch, so that a misspelt
// key a mod supplies does not pass unnoticed.

#include "datafile/data_file.h"

#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// Every section reader reports each field it uses here, and a null field for
// an absent key. It records only while aiFieldsNotRead runs on this thread.
void markFieldRead(datafile::Field const* field);

// The fields of `file` that a mod changed or added (those with an origin)
// and that the reader of `section` does not look at, in file order. A
// section outside the table, or a file without records, reads nothing.
[[nodiscard]] std::vector<datafile::Field const*> aiFieldsNotRead(std::string_view section,
                                                                  datafile::DataFile const& file);

}  // namespace vastrel::game::ai
