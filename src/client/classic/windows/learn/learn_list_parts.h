#pragma once
// What the Learn lists' pages share, inside this library only: their
// colours, a tutorial's kept place with its verdict, plain texts (titles
// and summaries come from anyone's folder, so never as a format) and the
// two-line list row.

#include "client/classic/kit/painter.h"
#include "client/classic/settings/lesson_keeping.h"
#include "learn/lesson.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client::classic::learn_lists {

inline constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
inline constexpr ImU32 kGreen = IM_COL32(115, 230, 115, 255);   // (0.45, 0.9, 0.45)
inline constexpr ImU32 kYellow = IM_COL32(255, 217, 115, 255);  // (1.0, 0.85, 0.45)
inline constexpr ImU32 kProblem = IM_COL32(255, 128, 102, 255);  // (1.0, 0.5, 0.4)

// A tutorial's kept place: none for training games and lessons without
// one; `reason` says why it cannot resume.
struct KeptPlace {
    std::optional<KeptLesson> kept;
    std::optional<std::string> reason;

    [[nodiscard]] bool resumable() const noexcept { return kept.has_value() && !reason.has_value(); }
};
[[nodiscard]] KeptPlace keptPlaceOf(learn::Lesson const& lesson);

// One line in the colour, unwrapped or wrapped at the region's edge, and a
// bullet with its wrapped text; each a lesson tag area under its text.
void plainText(std::string_view text, ImU32 colour);
void wrappedText(std::string_view text, ImU32 colour);
void bulletLine(std::string_view text);

// A selectable row of the list, full width and two lines high, recorded
// under `item`: the first text in white, cut to leave `firstBadge` (the
// badge its line ends with) room, the second (when not empty) in grey below
// it. Where it lies, and how it was clicked.
struct ListRow {
    bool clicked = false;
    bool doubleClicked = false;
    ImVec2 min;
    ImVec2 max;
};
ListRow listRow(Painter const& painter, bool selected, std::string_view item, std::string_view first,
                std::string_view second, std::string_view firstBadge = {});
// A badge right-aligned 6 classic pixels inside the row, on its first or
// second line, recorded as "{text}:{id}".
void rowBadge(Painter const& painter, ListRow const& row, bool secondLine, std::string_view text, ImU32 colour,
              std::string_view id);

}  // namespace vastrel::client::classic::learn_lists
