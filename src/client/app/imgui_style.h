#pragma once
// The client's general look of Dear ImGui: Dear ImGui's dark style under a
// dark blue palette of our own, with our sizes, all scaled by the UI scale.
// The classic mode lays its classic style over it.

namespace vastrel::client::classic {

// Sets the whole style of the current context anew; again whenever the UI
// scale changes.
void applyImGuiStyle(float scale);

}  // namespace vastrel::client::classic
