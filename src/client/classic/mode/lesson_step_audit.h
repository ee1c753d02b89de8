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
#include <string_view>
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

// The "A" lines (what the lock lets through, what the step allows, how it
// narrows each chooser), then the "B" lines (what the text names, then the
// outlined and shown tags). Labels and texts are written as recorded, with
// control characters escaped so that one line stays one line.
[[nodiscard]] LessonAudit auditLessonStep(LessonAuditInput const& input);

// Appends the line, with " FLAG: " and the flag text when there is one,
// which also counts it among the flags.
void addAuditLine(LessonAudit& audit, std::string line, std::string_view flagText = {});

// How a rectangle looks to the player: "on screen" or "OFF SCREEN", clear or
// dimmed by the outline's lock, and how much of it the lesson panel covers;
// and whether it is seen clearly. Strict is for outlined and shown tags,
// which a corner under the panel already spoils.
struct Visibility {
    std::string text;
    bool seenClearly = false;
};
[[nodiscard]] Visibility describeVisibility(LessonAuditInput const& input, script::Rect const& rect, bool strict);

// Equal, or equal once one of them takes a plural "s".
[[nodiscard]] bool wordsMatch(std::string_view a, std::string_view b);

}  // namespace vastrel::client::classic
