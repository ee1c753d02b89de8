#pragma once
// A modal popup of a fixed width and automatic height in the middle of the
// classic screen, for the short questions and messages of the front
// screens.

namespace vastrel::client::classic {

struct Painter;

// Begins the Dear ImGui modal popup `title` when it is open: `width`
// classic pixels wide, centred on the classic screen of the current layout,
// padding 10 x 10 and item spacing 6 x 4, neither resizable nor movable.
// When true the caller draws the contents and calls endCentredPopup; when
// false nothing is left to end.
bool beginCentredPopup(Painter const& painter, char const* title, float width);
// Ends the popup begun and restores the style.
void endCentredPopup();

}  // namespace vastrel::client::classic
