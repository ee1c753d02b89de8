/*
 * Sorts the tags a tutorial step names by how they fare on one drawn frame, and words the outcome
 * as a single line. checkStepTags matches each tag against the recorded areas by exact name,
 * ignores areas off the display, and asks situationalTag whether an absent tag may be excused.
 * lessonCheckLine then prints the three resulting lists. No state is kept between calls.
 */
#include "client/classic/mode/lesson_check.h"

#include "core/format.h"
#include "learn/ui_tags.h"

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

// Parts that only some games or situations show.
constexpr std::array<std::string_view, 7> kSituational{
    "report:colony",      "communicate:tone",         "communicate:text",        "communicate:send",
    "communicate:treaty", "communicate:message-type", "tactical-combat:weapons",
};

// Any overlap with the display counts, but touching its edge does not: at a width of 800, an area
// from 790 to 850 is on screen and one starting at 800 is not.
bool onScreen(script::Rect const& rect, float width, float height) {
    return rect.left < rect.right && rect.top < rect.bottom && rect.right > 0 && rect.bottom > 0 &&
           rect.left < width && rect.top < height;
}

// Each tag after a blank.
std::string tagList(std::vector<std::string> const& tags) {
    std::string text;
    for (std::string const& tag : tags) text += " " + tag;
    return text;
}

}  // namespace

bool situationalTag(std::string_view tag) {
    if (std::find(kSituational.begin(), kSituational.end(), tag) != kSituational.end()) return true;
    learn::UiTagFamily const* const family = learn::findUiTag(tag, true);
    if (family != nullptr && family->open) return true;
    return (family != nullptr || learn::isKnownUiTag(tag)) && tag.ends_with(":*");
}

StepTagCheck checkStepTags(learn::Step const& step, std::vector<TagArea> const& areas,
                           std::optional<script::Rect> const& panel, float displayWidth, float displayHeight) {
    StepTagCheck check;
    for (std::vector<std::string> const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            bool shown = false;
            bool covered = false;
            // No early exit at the first match: a tag can have several areas, and one visible area
            // with its centre under the panel is enough to report it.
            for (TagArea const& area : areas) {
                if (area.tag != tag || !onScreen(area.rect, displayWidth, displayHeight)) continue;
                shown = true;
                float const cx = (area.rect.left + area.rect.right) / 2;
                float const cy = (area.rect.top + area.rect.bottom) / 2;
                covered = covered || (panel && !tag.starts_with("lesson:") && panel->contains(cx, cy));
            }
            // An absent tag named twice is listed twice; only underPanel drops duplicates.
            if (!shown) {
                (situationalTag(tag) ? check.situational : check.missing).push_back(tag);
            } else if (covered && std::find(check.underPanel.begin(), check.underPanel.end(), tag) ==
                                      check.underPanel.end()) {
                check.underPanel.push_back(tag);
            }
        }
    }
    return check;
}

std::string lessonCheckLine(std::string_view lessonId, std::size_t step, std::size_t areas,
                            StepTagCheck const& check) {
    // The step index counts from 0 and is printed from 1. Situational and under-panel tags do not
    // displace the "ok"; only missing ones do.
    return core::format("lesson-check {}:{} areas={} {}{}{}", lessonId, step + 1, areas,
                        check.missing.empty() ? std::string("ok") : "missing:" + tagList(check.missing),
                        check.situational.empty() ? std::string() : " situational:" + tagList(check.situational),
                        check.underPanel.empty() ? std::string() : " under-panel:" + tagList(check.underPanel));
}

}  // namespace vastrel::client::classic
