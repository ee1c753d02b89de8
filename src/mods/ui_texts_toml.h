#pragma once
// The walk of a parsed translation file, the only part of the translations
// that needs toml++: readTextsFile and its tests include it.

#include "mods/ui_texts.h"

#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// Stores each text of `table` under its full key (`prefix`, '.', key; the
// key alone for an empty prefix) in `map`, walking nested tables in byte
// order of their keys, and adds "path:line: 'key' should be text in quotes"
// to `messages` for each value of another kind.
void flattenTexts(toml::table const& table, std::string_view prefix, TextTable& map,
                  std::vector<std::string>& messages, std::string_view path);

}  // namespace vastrel::mods
