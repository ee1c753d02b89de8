#pragma once
// The drawing of a Help page's detail area (277 x 404 classic pixels), laid
// out like the classic help pages: a picture top left, the name beside it,
// a short description under the name, then label and value lines at fixed
// places; and the rows of the Hotkeys page. Positions are classic pixels
// from the detail area's top left corner.

#include "client/input/key_actions.h"
#include "client/textures/picture.h"
#include "game/model/resources.h"

#include <imgui.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {
struct Ability;
}

namespace vastrel::client::classic {

class Dialog;
class UiContext;

// The running line of a detail page; the Help window sets `detailY` before
// a page's first line and these advance it.
struct HelpDetail {
    float detailY = 0;

    // The head of a component, facility or hull page; hull names are
    // right-aligned. Leaves `detailY` at 136 at least.
    void detailHeader(UiContext& ui, Picture const& picture, std::string_view name, std::string_view description,
                      bool rightAlign);
    // A label at (4, detailY) and its value at 120, clipped to the area; one
    // line of 16 either way.
    void detailLine(UiContext& ui, std::string_view label, std::string_view value);
    // The three amounts with their icons on the line of the label drawn just
    // before; the new `detailY`.
    float costLine(UiContext& ui, game::Resources const& cost);
    // "Abilities" and one bulleted line per ability ("None" for none).
    void abilitiesBlock(UiContext& ui, std::vector<game::Ability> const& abilities);
};

// The lines of `name` in the title font within 140 classic pixels, words
// kept whole; a word wider than that stands alone on its line.
[[nodiscard]] std::vector<std::string> detailNameLines(UiContext const& ui, std::string_view name);

// The picture stretched over the rectangle (screen points) of the current
// window's draw list; nothing for an empty picture.
void drawPictureRect(Picture const& picture, ImVec2 topLeft, ImVec2 bottomRight);
// Dialog::toggleButton, for the windows that reach it through the context.
bool toggleButtonAt(UiContext& ui, Dialog& dialog, std::string_view label, bool selected, bool enabled);

// (keys, action label) of every bound action of the groups, group by group
// in the order given, actions in the key table's order; the keys are the
// set chords' names joined by ", ".
[[nodiscard]] std::vector<std::pair<std::string, std::string>> hotkeyRows(std::vector<std::string> const& groups);
[[nodiscard]] std::vector<std::pair<std::string, std::string>> hotkeyRows(std::vector<std::string> const& groups,
                                                                        KeyBindings const& bindings);

}  // namespace vastrel::client::classic
