/*
 * Collects problems with their file and line; both add overloads end in the one that counts, so
 * count grows with each problem added here.
 */
#include "learn/file_problems.h"

#include <limits>

namespace vastrel::learn {

std::int32_t lineOf(toml::node const& node) noexcept {
    auto const line = node.source().begin.line;
    // The source line is unsigned; clamping keeps a huge one from turning negative.
    return line > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(line);
}

void FileProblems::add(toml::node const* node, std::string message) {
    add(node != nullptr ? lineOf(*node) : 0, std::move(message));
}

void FileProblems::add(std::int32_t line, std::string message) {
    problems.push_back(Problem{std::string(file), line, std::move(message)});
    ++count;
}

}  // namespace vastrel::learn
