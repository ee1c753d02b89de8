#pragma once
// Regular-expression matchers with the standard library's ECMAScript
// grammar on every system: GoogleTest's own regex is the system's POSIX one
// on Linux but a small subset elsewhere (no brackets, no counts).

#include <gmock/gmock.h>

#include <regex>
#include <string>

namespace vastrel::test {

MATCHER_P(MatchesPattern, pattern, std::string("matches ") + ::testing::PrintToString(std::string(pattern))) {
    return std::regex_match(std::string(arg), std::regex(std::string(pattern)));
}

MATCHER_P(ContainsPattern, pattern, std::string("contains ") + ::testing::PrintToString(std::string(pattern))) {
    return std::regex_search(std::string(arg), std::regex(std::string(pattern)));
}

}  // namespace vastrel::test
