#pragma once
// The small readers that every TOML reader of learning files shares. None
// stops at a mistake: each wrong or missing value is one problem at the
// value (a missing key: at the table that lacks it), the reader gives its
// empty result, and the caller goes on with the next key.

#include "learn/file_problems.h"
#include "learn/markdown_blocks.h"

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// "unknown key '{}'" (or "... in {where}") at the value of each key that is
// not allowed, in the table's own order (ascending bytes), not the file's.
void checkKeys(FileProblems& problems, toml::table const& table, std::string_view where,
               std::span<std::string_view const> allowed);

// A missing required key is "{where} needs '{key}'" at the table.
[[nodiscard]] std::optional<std::string> readText(FileProblems& problems, toml::table const& table, std::string_view key,
                                                  std::string_view where, bool required);

// Both bounds inclusive; a float such as 10.0 is no whole number.
[[nodiscard]] std::optional<std::int64_t> readInteger(FileProblems& problems, toml::table const& table,
                                                      std::string_view key, std::int64_t minimum, std::int64_t maximum);

// The index of the first name equal to the string value.
[[nodiscard]] std::optional<std::uint32_t> readChoice(FileProblems& problems, toml::table const& table,
                                                      std::string_view key, std::span<std::string_view const> names);

[[nodiscard]] std::optional<bool> readFlag(FileProblems& problems, toml::table const& table, std::string_view key);

// The tables of an array of tables ([[key]]), in order; any other element,
// or a value that is no array, is "write each {key} as a [[{key}]] table".
[[nodiscard]] std::vector<toml::table const*> readTables(FileProblems& problems, toml::table const& table,
                                                         std::string_view key);

// A Markdown text: its problems and the lines of its blocks are those of the
// file, and the problems of its tokens stand at the start of the string.
[[nodiscard]] std::vector<MarkdownBlock> readMarkdown(FileProblems& problems, toml::table const& table,
                                                      std::string_view key, std::string_view where, bool required);

}  // namespace vastrel::learn
