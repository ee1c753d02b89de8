#pragma once
// What the application's event handling does for the shortcuts before a key
// event reaches the mode and Dear ImGui: AltGr counts as Alt held, and the
// keys the system repeats are kept for the frame, since Dear ImGui's own key
// state knows nothing of the system's repeat.

#include <SDL3/SDL_keycode.h>

#include <cstdint>

namespace vastrel::client {

// The event's modifier bits with right Alt added when AltGr (the mode bit)
// is set; no bit is removed.
[[nodiscard]] SDL_Keymod altGrAsRightAlt(SDL_Keymod modifiers) noexcept;

// The Dear ImGui keys the system repeated since the frame began: the frame
// loop clears them before it handles a frame's events, the event handler
// notes each repeated key-down that goes on to Dear ImGui. Key 0 is never
// noted.
void noteRepeatedKey(std::int32_t key);
void clearRepeatedKeys() noexcept;
[[nodiscard]] bool keyRepeatedThisFrame(std::int32_t key) noexcept;

}  // namespace vastrel::client
