// Python names and the runtime's own module names.
#include "script/module_names.h"

#include "script/standard_library.h"

#include <algorithm>

namespace vastrel::script {

namespace {

// The ranges are spelled out so that the answer does not depend on the C locale and bytes above
// 127 are refused.
bool isLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

bool isPythonName(std::string_view text) noexcept {
    // The empty test must come first, because front() of an empty view is undefined.
    if (text.empty() || !(text.front() == '_' || isLetter(text.front()))) return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '_' || isLetter(c) || isDigit(c); });
}

bool isDottedName(std::string_view text, char separator) noexcept {
    while (true) {
        std::size_t const cut = text.find(separator);
        // When no separator is left, `cut` is npos and substr takes the whole rest. An empty part
        // is no name, so "a..b" fails here.
        if (!isPythonName(text.substr(0, cut))) return false;
        if (cut == std::string_view::npos) return true;
        // After a trailing separator, as in "a.", the text becomes empty and the next round
        // refuses it.
        text.remove_prefix(cut + 1);
    }
}

bool isRuntimeModuleName(std::string_view name) noexcept {
    if (std::find(kBuiltinModuleNames.begin(), kBuiltinModuleNames.end(), name) != kBuiltinModuleNames.end())
        return true;
    for (SourceFile const& file : standardLibrarySources()) {
        // "x/y.py" and "x.py" both give "x".
        std::string_view const top = file.path.substr(0, file.path.find_first_of("./"));
        if (top == name) return true;
    }
    return false;
}

}  // namespace vastrel::script
