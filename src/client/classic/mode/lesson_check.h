#pragma once
// The verdict of a lesson check on one frame: of the tags a tutorial step
// names, which are not on screen (missing, or only shown in some games or
// situations) and which lie under the lesson panel, and the line the check
// prints. Pure functions of their arguments.

#include "client/classic/mode/input_lock.h"
#include "learn/lesson.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct StepTagCheck {
    std::vector<std::string> missing;
    std::vector<std::string> situational;
    std::vector<std::string> underPanel;  // each once
};

// Whether a tag that is not on screen may be absent in this game: one of
// the parts some situations alone show, a family whose names come from the
// game's data, or a family's "*".
[[nodiscard]] bool situationalTag(std::string_view tag);

// The step's highlighted, allowed and shown tags, in that order, against the
// frame's areas on a display of that size, with the lesson panel's area
// when it is drawn.
[[nodiscard]] StepTagCheck checkStepTags(learn::Step const& step, std::vector<TagArea> const& areas,
                                         std::optional<script::Rect> const& panel, float displayWidth,
                                         float displayHeight);

// "lesson-check {id}:{step number} areas={n} ok" or "... missing: a b",
// then " situational: ..." and " under-panel: ..." when there are any.
[[nodiscard]] std::string lessonCheckLine(std::string_view lessonId, std::size_t step, std::size_t areas,
                                          StepTagCheck const& check);

}  // namespace vastrel::client::classic
