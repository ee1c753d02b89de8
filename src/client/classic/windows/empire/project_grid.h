#pragma once
// The row of four project cells the Research and Intelligence windows show
// under their lists, the three page buttons that choose which four of up to
// twelve projects it shows, and the completion estimate of a project. The
// grid keeps nothing between frames: the window rebuilds its cells every
// frame and reads the results.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace vastrel::client::classic {

class Dialog;
class UiContext;

struct ProjectCell {
    std::string title;        // empty: a free slot
    std::string detail;       // under the name, e.g. "Research Level 3"
    std::string target;       // a centred line naming the project's target
    std::string againstRace;  // a race picture name: "Against " and its emblem
    std::int64_t remaining = 0;
    std::int64_t perTurn = 0;
    std::int32_t percent = 0;  // 0 to 100
};

inline constexpr std::size_t kProjectsPerPage = 4;
inline constexpr std::int32_t kProjectPages = 3;

// "Never" for no points a turn; else the turns to finish, at least one, as
// years of ten turns ("2.5 years").
[[nodiscard]] std::string completionText(std::int64_t remaining, std::int64_t perTurn);
// Green segments of the progress bar: none up to 5 percent, 19 at 100.
[[nodiscard]] std::int32_t progressSegments(std::int32_t percent) noexcept;
// The name laid out in lines no wider than `room` by `width`, words joined
// greedily after one space (a longer word alone, broken after its hyphens
// when it has any), at most `maxLines`.
[[nodiscard]] std::vector<std::string> projectNameLines(std::string_view name, float room,
                                                        std::function<float(std::string_view)> const& width,
                                                        std::size_t maxLines = 3);

// The cells left to right from `origin` (the dialog's classic pixels): the
// index of the cell pressed this frame, or -1. `hovered` and `rightClicked`,
// when given, receive the cell under the mouse and the one right-clicked
// this frame (-1 for none). A free cell never reacts.
int drawProjectGrid(UiContext& ui, Dialog const& dialog, ImVec2 origin, std::span<ProjectCell const> cells,
                    int* hovered = nullptr, int* rightClicked = nullptr);
// "Projects 1-4", "Projects 5-8" and "Projects 9-12" in the next three slots
// of the button column; pressing one chooses its page.
void drawProjectPages(Dialog& dialog, std::int32_t& page);

}  // namespace vastrel::client::classic
