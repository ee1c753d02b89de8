#pragma once
// The makers of the windows about the running game as a whole, for the
// window registry (client/classic/mode/make_screen.cpp); each is defined
// with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeGameMenuScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makePlayerErrorsScreen(ScreenId id, ScreenArgs args);
// `args.text`: the save name to offer first; empty for the empire and date.
[[nodiscard]] std::unique_ptr<Screen> makeSaveGameScreen(ScreenId id, ScreenArgs args);
// `args.index` 1: the delete mode; `args.text`: why the game chosen last
// could not be opened, shown in the list.
[[nodiscard]] std::unique_ptr<Screen> makeLoadGameScreen(ScreenId id, ScreenArgs args);
// `args.index`: the page of the running scenario to show first, from 0.
[[nodiscard]] std::unique_ptr<Screen> makeScenarioTextScreen(ScreenId id, ScreenArgs args);
// `args.text`: the ends of the game to show, their slugs joined by ","; without
// it `args.index` 0 to 3 names one (else Victory).
[[nodiscard]] std::unique_ptr<Screen> makeFinaleScreen(ScreenId id, ScreenArgs args);
// Both ignore the arguments.
[[nodiscard]] std::unique_ptr<Screen> makeOptionsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeSettingsScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
