#pragma once
// Numbered fields ("Entry 3 Type") of one record, and how many of them a
// count read from the same record may reach. A count from a damaged or
// hostile file can be far beyond what the record holds (2^63 from one
// line), so every reader that loops up to a count bounds it here first.

#include "datafile/data_file.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace vastrel::datafile {

// Every number n up to `limit` for which the record has a field named by
// one of the patterns with n in place of its "{}" (as numberedFieldName,
// names compared as sameName), ascending, each once.
[[nodiscard]] std::vector<std::int64_t> numberedFieldsPresent(Record const& record,
                                                              std::initializer_list<std::string_view> patterns,
                                                              std::int64_t limit);

// The highest such number; 0 when there is none.
[[nodiscard]] std::int64_t highestNumberedField(Record const& record,
                                                std::initializer_list<std::string_view> patterns);

// How many numbered entries to visit for a count of `count`: the count, but
// never more than one past the highest number the patterns' fields use and
// never more than one past the record's number of fields (a single field
// numbered in the millions backs no more entries than that). 0 for a count
// of 0 or less. A loop that skips absent entries reads the same up to the
// bound as up to the count. Reports nothing.
[[nodiscard]] std::int64_t boundedEntryCount(Record const& record, std::int64_t count,
                                             std::initializer_list<std::string_view> patterns);

}  // namespace vastrel::datafile
