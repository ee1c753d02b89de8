#pragma once
// What the two halves of the lesson step audit share: the prepared step
// (its named tags and its texts as the audit reads them) and the geometry
// and tag tests both halves judge the frame by. Internal to the mode.

#include "client/classic/mode/lesson_step_audit.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::audit {

// The step as the audit reads it, prepared once.
struct Prepared {
    LessonAuditInput const& input;
    std::vector<std::string> named;  // "highlight" then "allow", duplicates kept
    std::string rawText;             // the step's own text, lower case
    std::string loweredText;         // the text as the player reads it, lower case
    std::vector<std::string> textWords;
};

[[nodiscard]] Prepared prepare(LessonAuditInput const& input);

[[nodiscard]] std::string lowered(std::string_view text);
[[nodiscard]] script::Point centre(script::Rect const& rect);
[[nodiscard]] bool inside(script::Rect const& rect, script::Point at);
[[nodiscard]] bool inAny(std::vector<script::Rect> const& rects, script::Point at);
[[nodiscard]] bool onScreen(LessonAuditInput const& input, script::Rect const& rect);
// The first window entry of the lock that holds the point, or null.
[[nodiscard]] WindowLock const* windowEntryAt(InputLock const& lock, script::Point at);
[[nodiscard]] bool letThrough(LessonAuditInput const& input, script::Point at);

[[nodiscard]] bool isLessonTag(std::string_view tag);
[[nodiscard]] bool isScrollPart(std::string_view tag);
[[nodiscard]] bool isFamilyMember(std::string_view tag, bool lenient);
[[nodiscard]] bool isNamed(Prepared const& prepared, std::string_view tag);
// The text after the first ':', all of it when there is none.
[[nodiscard]] std::string_view afterPrefix(std::string_view tag);

// Without a leading "text:", cut at the first "##", trimmed of blanks and
// punctuation.
[[nodiscard]] std::string itemLabel(std::string_view label);

// The share of the rectangle that the lesson panel covers, 0 to 1.
[[nodiscard]] float panelFraction(LessonAuditInput const& input, script::Rect const& rect);

// The lines of what the text names and of the outlined and shown tags.
void auditReferences(Prepared const& prepared, std::vector<std::string> const& references, LessonAudit& audit);
void auditShownTags(Prepared const& prepared, LessonAudit& audit);

}  // namespace vastrel::client::classic::audit
