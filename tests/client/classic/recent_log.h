#pragma once
// Whether the log said something lately, for tests of files whose failures
// are only logged.

#include "core/log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

// Whether one of the log's recent lines holds the text.
inline bool loggedLately(std::string_view text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [text](std::string const& line) { return line.find(text) != std::string::npos; });
}

}  // namespace vastrel::client::classic::testing
