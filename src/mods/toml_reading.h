#pragma once
// The reading helpers every mod file reader shares (mod.toml and its
// [rules] declarations, the interface declaration files): where a TOML node
// stands, for the "file:line: message" problems, and text values with the
// one message for any other kind. Only the readers include this header; it
// brings in toml++.

#include "core/result.h"

#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// "path:line" of the line where the node begins, or the path alone when the
// node carries no line.
[[nodiscard]] std::string sourceLocation(std::string_view path, toml::node const& node);

// The text parsed as TOML, or the one "path:line: message" of the first
// place the library must not see (core::tomlTextProblem) or of its syntax
// error. Never throws for what the text holds.
[[nodiscard]] core::Result<toml::table, std::string> parseToml(std::string_view text, std::string_view path);

// Appends "location: message".
void addError(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
              std::string_view message);
// The same at a line counted from 1; line 0 gives "path: message".
void addError(std::vector<std::string>& problems, std::string_view path, std::uint32_t line,
              std::string_view message);

// The node's string, or "" after adding "'key' should be text in quotes".
[[nodiscard]] std::string readText(std::vector<std::string>& problems, std::string_view path, toml::node const& node,
                                   std::string_view key);

// A text from the file as it may stand in a message: control characters
// escaped, so that a log line shows what the file holds.
[[nodiscard]] std::string shownText(std::string_view text);

// The line where the node begins (0 when it has none).
[[nodiscard]] std::uint32_t lineOf(toml::node const& node) noexcept;
// The line of the table's value under `key` (0 when there is none).
[[nodiscard]] std::uint32_t lineOf(toml::table const& table, std::string_view key) noexcept;

}  // namespace vastrel::mods
