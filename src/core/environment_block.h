#pragma once
// The environment a child starts with: the parent's, with the caller's
// variables set on top.

#include "core/build_platform.h"

#include <string>
#include <utility>
#include <vector>

namespace vastrel::core {

using EnvironmentOverrides = std::vector<std::pair<std::string, std::string>>;

// `entries` are "NAME=value" texts in the system's order. For each override
// in turn, every entry of that name (compared with `letterCase`) is removed
// and "NAME=value" appended: an override lands at the end, a later one for
// the same name wins, and an empty value sets the variable to the empty text.
[[nodiscard]] std::vector<std::string> mergeEnvironment(std::vector<std::string> entries,
                                                        EnvironmentOverrides const& overrides,
                                                        LetterCase letterCase);

// A Windows environment block: each entry in UTF-16 followed by a zero unit,
// and one more zero unit at the end (two zero units when there is no entry).
[[nodiscard]] std::u16string windowsEnvironmentBlock(std::vector<std::string> const& entries);

}  // namespace vastrel::core
