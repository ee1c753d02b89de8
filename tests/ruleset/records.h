#pragma once
// Builds data-set file texts for tests: the body lines between "*BEGIN*"
// (line 1) and "*END*", so that a field written as the n-th body line lies on
// line n + 1 of its file.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vastrel::ruleset::testing {

inline std::string section(std::initializer_list<std::string_view> lines) {
    std::string text = "*BEGIN*\n";
    for (std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    text += "*END*\n";
    return text;
}

}  // namespace vastrel::ruleset::testing
