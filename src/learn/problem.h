#pragma once
// A problem found in a learning, scenario or input-script file.

#include <cstdint>
#include <string>

namespace vastrel::learn {

struct Problem {
    std::string file;       // as the file's source names it
    std::int32_t line = 0;  // from 1; 0 for none
    std::string message;

    // "file:line: message", "file: message" without a line, or the message
    // alone without either.
    [[nodiscard]] std::string text() const;

    friend bool operator==(Problem const&, Problem const&) = default;
};

}  // namespace vastrel::learn
