#pragma once
// The small picture buttons at the top right of the main screen: minimise,
// 11 pixels in from the right edge of the visible classic area so that they
// follow a widened window's edge, and beside it, while a lesson runs, the
// button that shows or hides the lesson panel, else, in a scenario, the one
// that asks for the scenario's text. They raise the UI context's requests,
// which the classic mode reads after the main window's draw. A window of
// their own over the drag strip, they keep their clicks from dragging the
// program window. Each button is UiContext::statusButton.

namespace vastrel::client::classic {

class UiContext;

void drawStatusButtons(UiContext& ui);

}  // namespace vastrel::client::classic
