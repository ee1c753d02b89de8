#pragma once
// The maker of the Help window, for the window registry
// (client/classic/mode/make_screen.cpp); defined with the window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

// `args.text`: the topic to open on, matched on its letters and digits in
// any case; `args.index`: the entry of that topic to choose first (its
// table index, or its place for mounts and hotkey groups).
[[nodiscard]] std::unique_ptr<Screen> makeHelpScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
