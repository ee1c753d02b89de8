#pragma once
// How an empire file's values are taken: by their meaning, not their TOML
// form. A whole number may be written as an integer, as a float with no
// fraction or as true/false; a switch as a boolean or an integer; a text only
// as a string. Anything else counts as missing, and the caller keeps the
// key's default: a file written by hand or by an older version never fails
// over the form of a value.

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// A TOML integer; a finite float that is exactly a whole number (held to the
// 64-bit range); true as 1 and false as 0. Nothing for anything else and for
// no node.
[[nodiscard]] std::optional<std::int64_t> fileWholeNumber(toml::node const* node);

// fileWholeNumber held to [lowest, highest], else the fallback.
[[nodiscard]] std::int64_t fileWholeNumberIn(toml::node const* node, std::int64_t lowest, std::int64_t highest,
                                             std::int64_t fallback);

// A boolean, or an integer (anything but 0 is on).
[[nodiscard]] std::optional<bool> fileSwitch(toml::node const* node);

// A string; nothing for any other node.
[[nodiscard]] std::optional<std::string> fileText(toml::node const* node);

// A string's text, else the empty text.
[[nodiscard]] std::string fileTextOrEmpty(toml::node const* node);

}  // namespace vastrel::client::classic
