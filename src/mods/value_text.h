#pragma once
// Script values as the player sees them in the mods' panels, columns, empire
// pages and order choices, and the part of a value a declaration shows.

#include "script/value.h"

#include <string>
#include <string_view>

namespace vastrel::mods {

// "-" for null, "Yes" or "No", a number in decimal, a text as it is, a
// list's items joined by ", " (no separator while the text is still
// empty), a map as compact JSON ("{...}" when it holds text that is not
// UTF-8). With a format and a value other than null: the format with its
// first "{}" replaced by that text; a format without one stays as it is.
[[nodiscard]] std::string valueText(script::Value const& value, std::string_view format = {});

// The part of `value` a dotted path of map keys and list positions leads
// to ("stores.2.name"), or null. An empty path gives the whole value, a
// last '.' is ignored, and an empty part names the map key "".
[[nodiscard]] script::Value valueAtPath(script::Value const& value, std::string_view path);

}  // namespace vastrel::mods
