#pragma once
// The files of a data set in the order they are read. The order matters:
// tech areas come first because every other table names them.

#include <span>
#include <string_view>

namespace vastrel::ruleset {

struct DataSetFile {
    std::string_view name;
    bool required; // a required file that cannot be opened is an error, another a warning
};

// The 27 files in reading order.
[[nodiscard]] std::span<DataSetFile const> dataSetFiles() noexcept;

}  // namespace vastrel::ruleset
