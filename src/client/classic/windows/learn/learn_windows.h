#pragma once
// The in-game Learn and Manual windows, for the window registry
// (client/classic/mode/make_screen.cpp), and the host both fill for the
// running game in each frame.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/learn/learn_lists.h"

#include <memory>

namespace vastrel::client::classic {

// `args.text`: the page, "manual", "training" or "scenarios" (Training, in
// a game), anything else the tutorials.
[[nodiscard]] std::unique_ptr<Screen> makeLearnScreen(ScreenId id, ScreenArgs args);
// `args.text`: the first target, "slug" or "slug#anchor"; empty for the
// first page.
[[nodiscard]] std::unique_ptr<Screen> makeManualScreen(ScreenId id, ScreenArgs args);

// The running game's host, valid for this frame: the context's learning
// content and lesson lock, the manual opened in the Manual window, window
// links and Help tabs opened as windows; no scenarios. Lessons are left to
// the window.
[[nodiscard]] LearnHost gameHost(UiContext& ui);

}  // namespace vastrel::client::classic
