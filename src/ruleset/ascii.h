#pragma once
// ASCII letter case for names of the installation. Only A to Z are folded:
// the classic game never folded anything else, and bytes of other
// characters must compare unchanged.

#include <string>
#include <string_view>

namespace vastrel::ruleset {

[[nodiscard]] constexpr char asciiLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] inline std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

[[nodiscard]] inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace vastrel::ruleset
