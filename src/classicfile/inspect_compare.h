#pragma once
// The field-by-field comparison of two classic saved games. Both are
// flattened into field lists, indexed once by full name, and every field
// whose value differs or that only one file has becomes a line. The lines
// hold the files' own texts; see field_list.h on printing them.

#include "classicfile/field_list.h"
#include "classicfile/file_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::classicfile {

// Adds every line of the save; the list's version must be the save's.
void flattenSave(FieldList& list, ClassicSave const& save);

// At most `greatest` lines: the first save's differences and fields of its
// own in its order, then the fields only the second has, in its order.
[[nodiscard]] std::vector<std::string> compareSaves(ClassicSave const& first, ClassicSave const& second, std::uint64_t greatest);

}  // namespace vastrel::classicfile
