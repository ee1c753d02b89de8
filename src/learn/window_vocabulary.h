#pragma once
// The words by which learning content names the client's windows and what
// is inside them: window ids, the Help window's tabs, what the player can
// select in the main window, and the tabs and filters of the windows. Every
// lookup is exact and case-sensitive, with no trimming.

#include <span>
#include <string_view>

namespace vastrel::learn {

struct WindowInfo {
    std::string_view id;
    // The window can be opened by itself, without a chosen planet, a battle
    // or a question: links open only such windows, and the lesson runner
    // watches only these for being closed.
    bool openable = false;
};

inline constexpr std::size_t kWindowCount = 61;

// Row n is the client's window kind n.
[[nodiscard]] std::span<WindowInfo const> windowInfos() noexcept;
// The row whose id is the text, or null; its position is the window kind.
[[nodiscard]] WindowInfo const* findWindow(std::string_view text) noexcept;

[[nodiscard]] std::span<std::string_view const> helpTabs() noexcept;
[[nodiscard]] bool isHelpTab(std::string_view text) noexcept;

[[nodiscard]] std::span<std::string_view const> selectionKinds() noexcept;
[[nodiscard]] bool isSelectionKind(std::string_view text) noexcept;

// "<window id>:<tab>".
[[nodiscard]] std::span<std::string_view const> windowTabs() noexcept;
[[nodiscard]] bool isWindowTab(std::string_view text) noexcept;

}  // namespace vastrel::learn
