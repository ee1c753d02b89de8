#pragma once
// What the readers of the settings files share on the TOML side: the one way
// a text becomes a document, and the readers of single values, permissive
// about a value's form (a whole number written as 1280.0, a switch as 0 or
// 1) and giving nothing for what cannot be taken, so that the field keeps
// its default. Only those readers include this header; it brings in toml++.

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client {

// The text as a TOML document. Texts that the library goes wrong on
// (core::tomlTextProblem) are refused as if they were syntax errors: for
// them, and for a text that is not valid TOML, nothing, with `error` set to
// the reason, "line L, column C: ..." (control characters escaped), so that
// the player finds the place in the file.
[[nodiscard]] std::optional<toml::table> parseSettingsToml(std::string_view text, std::string& error);

// A single-precision field of a settings file, by its key, which no other
// line of the file may have.
struct FloatKey {
    std::string_view key;
    float value;
};

// The whole text of a settings file: the header comment line, then the
// document as the library prints it (every table's keys in byte-wise order,
// plain values before sub-tables), then a line end. The library prints each
// float with 17 digits, so 0.3 as a float widened comes out as
// 0.30000001192092896: the values of `floats` are written instead as the
// shortest text that reads back as the same float ("0.3").
[[nodiscard]] std::string settingsFileText(std::string_view header, toml::table const& root,
                                           std::span<FloatKey const> floats = {});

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

// The value as TOML writes it, control characters escaped and cut short, for
// the notes that say what a file holds that was not taken.
[[nodiscard]] std::string shownValue(toml::node const& node);

// The value read, when there is one, replaces the field's.
template <typename Value>
void take(Value& field, std::optional<Value> const& read) {
    if (read) field = *read;
}

}  // namespace vastrel::client
