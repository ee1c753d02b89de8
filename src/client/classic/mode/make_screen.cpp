/*
 * Turns a window kind into a new window by using the kind's number as an index into a constant
 * table of factory functions. A compile-time check ties each row's position to its kind, so the
 * lookup needs no search and the id stored in a row plays no part at run time. makeScreen checks
 * the range, then hands the kind and the arguments to the row's function. Nothing here changes
 * between calls, so they may come in any order.
 */
#include "client/classic/mode/make_screen.h"

#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/galaxy/galaxy_windows.h"
#include "client/classic/windows/help/help_windows.h"
#include "client/classic/windows/learn/learn_windows.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/ships/ship_windows.h"

#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

using MakeScreen = std::unique_ptr<Screen> (*)(ScreenId, ScreenArgs);

// A plain function pointer, unlike a std::function, lets the whole table be constexpr, which the
// check below relies on.
struct Maker {
    ScreenId id;
    MakeScreen make;
};

// One row a kind, in kind order, with the maker of its window.
constexpr std::array<Maker, kScreenCount> kMakers{{
    {ScreenId::GameMenu, makeGameMenuScreen},
    {ScreenId::Designs, makeDesignsScreen},
    {ScreenId::CreateDesign, makeCreateDesignScreen},
    {ScreenId::Planets, makePlanetsScreen},
    {ScreenId::Colonies, makeColoniesScreen},
    {ScreenId::Ships, makeShipsScreen},
    {ScreenId::Queues, makeQueuesScreen},
    {ScreenId::SetQueue, makeSetQueueScreen},
    {ScreenId::Research, makeResearchScreen},
    {ScreenId::TechTree, makeTechTreeScreen},
    {ScreenId::Empires, makeEmpiresScreen},
    {ScreenId::Log, makeLogScreen},
    {ScreenId::EmpireStatus, makeEmpireStatusScreen},
    {ScreenId::Help, makeHelpScreen},
    {ScreenId::GalaxyMap, makeGalaxyMapScreen},
    {ScreenId::EmpireOptions, makeEmpireOptionsScreen},
    {ScreenId::Ministers, makeMinistersScreen},
    {ScreenId::SystemsToAvoid, makeSystemsToAvoidScreen},
    {ScreenId::Waypoints, makeWaypointsScreen},
    {ScreenId::Strategies, makeStrategiesScreen},
    {ScreenId::RepairPriorities, makeRepairPrioritiesScreen},
    {ScreenId::FleetTransfer, makeFleetTransferScreen},
    {ScreenId::CargoTransfer, makeCargoTransferScreen},
    {ScreenId::LaunchRecover, makeLaunchRecoverScreen},
    {ScreenId::Scrap, makeScrapScreen},
    {ScreenId::ViewOrders, makeViewOrdersScreen},
    {ScreenId::SelectWaypoint, makeSelectWaypointScreen},
    {ScreenId::StellarManipulation, makeStellarScreen},
    {ScreenId::Rename, makeRenameScreen},
    {ScreenId::AbandonPlanet, makeAbandonPlanetScreen},
    {ScreenId::JettisonCargo, makeJettisonScreen},
    {ScreenId::ConvertResources, makeConvertResourcesScreen},
    {ScreenId::Communicate, makeCommunicateScreen},
    {ScreenId::Intelligence, makeIntelligenceScreen},
    {ScreenId::TreatyGrid, makeTreatyGridScreen},
    {ScreenId::Scores, makeScoresScreen},
    {ScreenId::Comparisons, makeComparisonsScreen},
    {ScreenId::History, makeHistoryScreen},
    {ScreenId::RaceReport, makeRaceReportScreen},
    {ScreenId::VictoryConditions, makeVictoryScreen},
    {ScreenId::Borders, makeBordersScreen},
    {ScreenId::RacesOnPlanet, makeRacesOnPlanetScreen},
    {ScreenId::CombatReplay, makeCombatReplayScreen},
    {ScreenId::TacticalCombat, makeTacticalCombatScreen},
    {ScreenId::TacticalOrders, makeTacticalOrdersScreen},
    {ScreenId::TacticalOptions, makeTacticalOptionsScreen},
    {ScreenId::TacticalLaunch, makeTacticalLaunchScreen},
    {ScreenId::CombatPieceReport, makeCombatPieceReportScreen},
    {ScreenId::CombatReplayOptions, makeCombatReplayOptionsScreen},
    {ScreenId::CombatSimulator, makeCombatSimulatorScreen},
    {ScreenId::StrategicCombat, makeStrategicCombatScreen},
    {ScreenId::GroundCombat, makeGroundCombatScreen},
    {ScreenId::Finale, makeFinaleScreen},
    {ScreenId::SaveGame, makeSaveGameScreen},
    {ScreenId::LoadGame, makeLoadGameScreen},
    {ScreenId::Options, makeOptionsScreen},
    {ScreenId::Settings, makeSettingsScreen},
    {ScreenId::PlayerErrors, makePlayerErrorsScreen},
    {ScreenId::ScenarioText, makeScenarioTextScreen},
    {ScreenId::Learn, makeLearnScreen},
    {ScreenId::Manual, makeManualScreen},
}};

// Compares each row's id with its index. With Designs and CreateDesign swapped, row 1 would hold
// the kind numbered 2 and the result would be false. A missing last row fails too: std::array
// fills it with zeros, and kind 0 belongs in row 0.
constexpr bool inKindOrder() {
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
        if (static_cast<std::uint32_t>(kMakers[kind].id) != kind) return false;
    }
    return true;
}
// A new kind needs its row at the matching place, or the build stops here. Only the ids are
// compared, so a row that pairs an id with another window's maker still compiles.
static_assert(inKindOrder(), "row n makes window kind n");

}  // namespace

std::unique_ptr<Screen> makeScreen(ScreenId id, ScreenArgs args) {
    auto const kind = static_cast<std::uint32_t>(id);
    // Valid numbers run from 0 to kScreenCount - 1, and the array's operator[] promises no range
    // check of its own. A negative value has become a large unsigned one in the cast, so this one
    // test refuses it too.
    if (kind >= kScreenCount) return nullptr;
    return kMakers[kind].make(id, std::move(args));
}

}  // namespace vastrel::client::classic
