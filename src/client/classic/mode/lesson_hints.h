#pragma once
// What the lesson panel tells a player who cannot reach what a tutorial
// step outlines: the window to close or the button that opens the window
// holding the target, the pager arrow standing for an outlined order button
// on another page, and whether a step waits on the game going on rather
// than on the player. Pure functions over the step and the frame's tag
// areas, with the input lock's window tests; the wording of the first is
// the panel's.

#include "client/classic/mode/input_lock.h"
#include "learn/condition.h"
#include "learn/lesson.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

enum class HintKind : std::uint8_t { None = 0, OpenWindow = 1, CloseWindow = 2 };

struct LessonHint {
    HintKind kind = HintKind::None;
    std::string target;  // the outlined tag the hint leads to
    // Opening: the window that holds the target; closing: the one in front.
    std::string window;
    // The tag to press first: an opener, or the close button of the window
    // in front (empty when that is not on screen).
    std::string click;
    std::string thenClick;  // opening in two steps: the opener after `click`

    friend bool operator==(LessonHint const&, LessonHint const&) = default;
};

// The way to the first outlined target that can be reached, unless one is
// within reach already. `openWindows` back to front.
[[nodiscard]] LessonHint lessonHint(learn::Step const& step, std::vector<TagArea> const& areas,
                                    std::vector<std::string> const& openWindows);

// The outlined order tags, each once, whose every recorded area is a pager
// arrow.
[[nodiscard]] std::vector<std::string> offPageOrderTargets(learn::Step const& step,
                                                           std::vector<TagArea> const& areas);
// "Press the outlined arrow to show more order buttons: **Colonize** is on
// another page.", or empty when no outlined order button is off its page.
[[nodiscard]] std::string orderPagingHint(learn::Step const& step, std::vector<TagArea> const& areas);

// A window as its title bar names it: "Galaxy Map" for "galaxy-map"; the
// id itself for one that is no window.
[[nodiscard]] std::string windowLabel(std::string_view window);
// What a player sees of the control a tag marks, for the panel's sentences,
// with the labels in bold: "the **Game Menu** button", "the **Colonize**
// order button", "the galaxy panel", "the close button of the **Planets**
// window".
[[nodiscard]] std::string tagLabel(std::string_view tag);

// Whether a "done" condition comes true only as turns end or battles are
// fought: such a step is never offered for skipping on time alone.
[[nodiscard]] bool needsGameProgress(learn::Condition const& condition);

}  // namespace vastrel::client::classic
