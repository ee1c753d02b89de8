#pragma once
// The problems of one learning file, as its TOML readers find them: each
// names the file and the line of the value it is about.

#include "learn/problem.h"

#include <toml++/toml.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

struct FileProblems {
    std::string_view file;
    std::vector<Problem>& problems;  // may already hold other files' problems
    // Added through this collector: whether this file had problems is told
    // by this, never by the size of the list.
    std::uint64_t count = 0;

    // At the start line of the node's source, 0 without a node.
    void add(toml::node const* node, std::string message);
    void add(std::int32_t line, std::string message);
};

// The start line of a node's source, 0 when it has none.
[[nodiscard]] std::int32_t lineOf(toml::node const& node) noexcept;

}  // namespace vastrel::learn
