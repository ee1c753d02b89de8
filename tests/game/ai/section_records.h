#pragma once
// Records for the section reader tests, built field by field: the data
// file parser starts a new record where the first field's name recurs, and
// several cases need a name twice in one record.

#include "datafile/data_file.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace vastrel::game::ai::testing {

using FieldList = std::initializer_list<std::pair<std::string_view, std::string_view>>;

inline datafile::Record makeRecord(FieldList fields) {
    datafile::Record record;
    std::int32_t line = 1;
    for (auto const& [name, value] : fields) record.fields.emplace_back(name, value, line++);
    return record;
}

}  // namespace vastrel::game::ai::testing
