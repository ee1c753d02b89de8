#pragma once
// What the readers of the settings files share on the TOML side: the one way
// a text becomes a document, and the readers of single values, permissive
// about a value's form (a whole number written as 1280.0, a switch as 0 or
// 1) and giving nothing for what cannot be taken, so that the field keeps
// its default. Only those readers include this header; it brings in toml++.

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client {

// The text as a TOML document. Texts that the library goes wrong on
// (core::tomlTextProblem) are refused as if they were syntax errors: for
// them, and for a text that is not valid TOML, nothing, with `error` set to
// the reason (no line or column; control characters escaped).
[[nodiscard]] std::optional<toml::table> parseSettingsToml(std::string_view text, std::string& error);

// The whole text of a settings file: the header comment line, then the
// document as the library prints it (every table's keys in byte-wise order,
// plain values before sub-tables), then a line end.
[[nodiscard]] std::string settingsFileText(std::string_view header, toml::table const& root);

// A boolean, or an integer: anything but 0 is on.
[[nodiscard]] std::optional<bool> switchValue(toml::node const* node);

// A string, the empty one included.
[[nodiscard]] std::optional<std::string> textValue(toml::node const* node);

// An integer that fits, a float with no fractional part that fits, or a
// boolean as 1 or 0.
[[nodiscard]] std::optional<std::int32_t> wholeNumber(toml::node const* node);

// A float (infinities and NaN included), or an integer that a double holds
// exactly (magnitude at most 2^53).
[[nodiscard]] std::optional<double> realNumber(toml::node const* node);

// The value read, when there is one, replaces the field's.
template <typename Value>
void take(Value& field, std::optional<Value> const& read) {
    if (read) field = *read;
}

}  // namespace vastrel::client
