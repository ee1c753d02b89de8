#pragma once
// The colony windows' small modal popups: a one-button notice, a yes/no
// confirmation and the row of equal buttons along a popup's bottom edge.
// Each popup is a record its window keeps: `open` sets an open request and
// `draw`, called every frame inside the window, opens, draws and closes it.
// With no boxes (-nd) they are logged instead and a confirmation answers
// No. UiContext::beginCentredPopup, which they open with, is defined here.

#include <imgui.h>

#include <string>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

struct PopupButton {
    char const* label = "";  // outlives the call
    bool enabled = true;
};

// The height of a popup's buttons and of a colony table's rows, in classic
// pixels.
inline constexpr float kPopupButtonHeight = 26;

// The buttons on one line, equally wide over the available width and
// `height` classic pixels high, moved down to the popup's bottom edge when
// the cursor is higher: the index of the one clicked this frame, else -1
// (also with no buttons, which draws nothing).
int popupButtonRow(UiContext const& ui, PopupButton const* buttons, int count,
                   float height = kPopupButtonHeight);

// A notice's or confirmation's Dear ImGui label: the title shown, then
// after "###" (all Dear ImGui takes for the identity) the identity and the
// title, so that popups of different titles are different popups:
// "{title}{identity}:{title}".
[[nodiscard]] std::string popupLabel(std::string_view title, std::string_view identity);

// The next window centred on the classic screen, `size` classic pixels.
void centreNextPopup(UiContext const& ui, ImVec2 size);

struct Notice {
    bool openRequest = false;
    std::string text;
    std::string title;

    // Notices of different titles are different popups; the same title
    // again replaces the text.
    void open(std::string_view body, std::string_view heading);
    void draw(UiContext const& ui);
};

struct Confirmation {
    bool openRequest = false;
    std::string text;
    std::string title;

    void open(std::string_view question, std::string_view heading);
    // True only in the frame in which the player answered Yes.
    bool draw(UiContext const& ui);
};

}  // namespace vastrel::client::classic
