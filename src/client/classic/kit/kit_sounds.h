#pragma once
// The sounds of the classic kit's buttons and dialogs ("button", "close"),
// played through the process-wide mixer. Tests put a listener of their own
// in its place to see which sounds were asked for.

#include <functional>
#include <string_view>

namespace vastrel::client::classic {

using KitSoundListener = std::function<void(std::string_view name)>;

// Plays the sound by name, or hands the name to the listener when one is
// set.
void playKitSound(std::string_view name);

// An empty listener gives the mixer back its sounds; main thread only.
void setKitSoundListener(KitSoundListener listener);

}  // namespace vastrel::client::classic
