#pragma once
// What both setup-file readers share: the file read whole, its text guarded
// and parsed as TOML with the one-line syntax error, the lines of values and
// the keys of a table in byte order.

#include "core/result.h"

#include <toml++/toml.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk::setup_toml {

using Parsed = core::Result<toml::table, std::string>;

// A text refused before the parser sees it is "<path>:<line>: <why>"; a
// syntax error "<path>:<line>:<column>: <why>".
[[nodiscard]] Parsed parse(std::string_view text, std::string_view path);

// "<path>: cannot open the file" for anything but a readable file.
[[nodiscard]] core::Result<std::string, std::string> readText(std::filesystem::path const& path);

// The line a value begins on; 0 when unknown.
[[nodiscard]] std::int64_t lineOf(toml::node const& node) noexcept;

// The table's entries ordered by the bytes of their keys.
[[nodiscard]] std::vector<std::pair<std::string_view, toml::node const*>> sortedKeys(toml::table const& table);

}  // namespace vastrel::sdk::setup_toml
