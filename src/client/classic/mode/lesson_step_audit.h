#pragma once
// The lesson audit of one tutorial step: what the mode gathers of a frame
// for it (the step with its text as the player reads it, the tag areas, the
// open windows, the lock and its outline, what the frame recorded, the
// lesson panel and the display) and the verdict: lines for the lesson's
// author, a flag word and the count of what the text names but the screen
// does not show. Pure function of its input; it changes neither the game
// nor the lock. Main thread only.

#include "client/classic/mode/input_lock.h"
#include "client/script/ui_items.h"
#include "learn/lesson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

struct LessonAuditInput {
    learn::Step step;
    std::vector<learn::MarkdownBlock> text;  // the step's text, its tokens expanded for the game
    std::vector<TagArea> areas;              // in recording order
    std::vector<std::string> openWindows;    // slugs, back to front
    InputLock lock;
    InputLock outline;  // the lock grown by the outline's margin
    // The frame's recorded items, then its text areas as items "text:<text>".
    std::vector<script::UiItem> items;
    std::optional<script::Rect> panel;  // the lesson panel's area
    float displayWidth = 0;
    float displayHeight = 0;
};

struct LessonAudit {
    std::vector<std::string> lines;
    std::uint32_t flags = 0;
    std::uint32_t unmatched = 0;
};

// Nothing to say yet: no lines, no flags, nothing unmatched.
[[nodiscard]] LessonAudit auditLessonStep(LessonAuditInput const& input);

}  // namespace vastrel::client::classic
