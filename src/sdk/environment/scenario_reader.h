#pragma once
// The TOML side of reading a scenario file: the context of one reading with
// its checked readers of single values, and the writer of a value back on
// one line. Only the scenario reader includes this header;
// it brings in toml++.

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

struct ScenarioReader {
    std::string_view label;  // begins every problem
    std::vector<std::string> problems;

    // "label:line: message", or "label: message" for line 0.
    void addProblem(std::int32_t line, std::string_view message);
    // Empty text, with a problem, for anything but a string.
    [[nodiscard]] std::string readText(toml::node const& node, std::string_view key);
    // Nothing, with a problem, for anything but an integer from low to high.
    [[nodiscard]] std::optional<std::int64_t> readWholeNumber(toml::node const& node, std::string_view key,
                                                              std::int64_t low, std::int64_t high);
    [[nodiscard]] std::optional<bool> readBool(toml::node const& node, std::string_view key);
};

// The value written back as TOML on one line, every table inline ("{ a = 1,
// b = [ 2, 3 ] }"), so that it reads again as the same value. Our own
// writer: the library's printer sizes some floats with undefined arithmetic.
[[nodiscard]] std::string inlineToml(toml::node const& node);

}  // namespace vastrel::sdk
