#pragma once
// The one-button message box of the game windows: the text wrapped in a
// modal popup `width` classic pixels wide in the middle of the classic
// screen, then "OK" as wide as the box, which it or the confirm keys
// answer. Without boxes (-nd) the text is only logged, under the title
// the id shows (what comes before "##").

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// True in the frame it is answered, or logged in place of showing it.
bool noticeBox(UiContext const& ui, char const* id, std::string_view text, float width, bool keyboardNavigation);

}  // namespace vastrel::client::classic
