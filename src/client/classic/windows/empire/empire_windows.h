#pragma once
// The makers of the empire-management and diplomacy windows, for the
// window registry (client/classic/mode/make_screen.cpp); each is defined
// with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeEmpireStatusScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeEmpireOptionsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeMinistersScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeStrategiesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeRepairPrioritiesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeTreatyGridScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeScoresScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeComparisonsScreen(ScreenId id, ScreenArgs args);
// The args' empire is the one shown first; the player's own otherwise.
[[nodiscard]] std::unique_ptr<Screen> makeHistoryScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeVictoryScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeTechTreeScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeResearchScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeIntelligenceScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeRacesOnPlanetScreen(ScreenId id, ScreenArgs args);
// The args' empire is the one shown (-1 or out of range: the player's own).
[[nodiscard]] std::unique_ptr<Screen> makeRaceReportScreen(ScreenId id, ScreenArgs args);
// `text` a category word ("research", ...) opens it on that category.
[[nodiscard]] std::unique_ptr<Screen> makeLogScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeSystemsToAvoidScreen(ScreenId id, ScreenArgs args);
// The args' index is the slot chosen first, held to 0 to 9.
[[nodiscard]] std::unique_ptr<Screen> makeWaypointsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeBordersScreen(ScreenId id, ScreenArgs args);
// The args' empire is the one talked to (the first in contact for none or
// our own); a non-negative index is a received message to show.
[[nodiscard]] std::unique_ptr<Screen> makeCommunicateScreen(ScreenId id, ScreenArgs args);
// The args' text "mod-page:{mod}:{page}" opens it on that mod page.
[[nodiscard]] std::unique_ptr<Screen> makeEmpiresScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
