/*
 * Tests names byte by byte against fixed ASCII ranges, so the locale plays no part, and passes
 * Python names on to the script runtime's rules.
 */
#include "mods/names.h"

#include "script/module_names.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

constexpr std::size_t kMaxNameBytes = 64;

bool isLowerLetter(char c) noexcept { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

bool isModId(std::string_view text) noexcept {
    // The empty test must precede front(), which is undefined on an empty view. "3d-ships" passes,
    // while "-ships" fails on its first byte.
    if (text.empty() || text.size() > kMaxNameBytes) return false;
    if (!isLowerLetter(text.front()) && !isDigit(text.front())) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isLowerLetter(c) || isDigit(c) || c == '.' || c == '-' || c == '_'; });
}

bool isPythonName(std::string_view text) noexcept { return script::isPythonName(text); }

bool isDottedPythonName(std::string_view text) noexcept { return script::isDottedName(text, '.'); }

bool isDeclName(std::string_view text) noexcept {
    // Stricter than a mod id: no leading digit, and no '.' or '-' anywhere.
    if (text.empty() || text.size() > kMaxNameBytes || !isLowerLetter(text.front())) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isLowerLetter(c) || isDigit(c) || c == '_'; });
}

std::string asciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace vastrel::mods
