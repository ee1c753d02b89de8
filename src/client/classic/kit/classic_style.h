#pragma once
// The classic Dear ImGui style over the program's general one: flat boxes
// with one-pixel borders in the frame blue on black. Its sizes are points,
// not multiplied by the UI scale; the classic mode runs it after the
// general style whenever that is set anew.

namespace vastrel::client::classic {

void applyClassicStyle();

}  // namespace vastrel::client::classic
