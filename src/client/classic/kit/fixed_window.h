#pragma once
// What the saved-game list window and its folder chooser share: the style
// and flags of a classic window whose place and size are imposed every
// frame, and the byte order of their names.

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vastrel::client::classic {

inline constexpr ImGuiWindowFlags kFixedWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

// No padding, border or item spacing; the caller pops the three.
inline void pushFixedWindowStyle() {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
}
inline constexpr int kFixedWindowStyleCount = 3;

[[nodiscard]] constexpr char asciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// <0, 0 or >0 as `a` sorts before, with or after `b`: bytes as unsigned
// values after `fold`, a name that is a prefix of the other first.
template <typename Fold>
[[nodiscard]] int compareFolded(std::string_view a, std::string_view b, Fold fold) noexcept {
    std::size_t const common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto const x = static_cast<unsigned char>(fold(a[i]));
        auto const y = static_cast<unsigned char>(fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace vastrel::client::classic
