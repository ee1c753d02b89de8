#pragma once
// The in-game window kinds, each with its slug (the word lessons, links and
// UI tags name it by) and its display name (its title), and the lookups of
// a kind by slug and by a free name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {

// The number is the row of the learning content's window vocabulary.
enum class ScreenId : std::uint32_t {
    GameMenu,
    Designs,
    CreateDesign,
    Planets,
    Colonies,
    Ships,
    Queues,
    SetQueue,
    Research,
    TechTree,
    Empires,
    Log,
    EmpireStatus,
    Help,
    GalaxyMap,
    EmpireOptions,
    Ministers,
    SystemsToAvoid,
    Waypoints,
    Strategies,
    RepairPriorities,
    FleetTransfer,
    CargoTransfer,
    LaunchRecover,
    Scrap,
    ViewOrders,
    SelectWaypoint,
    StellarManipulation,
    Rename,
    AbandonPlanet,
    JettisonCargo,
    ConvertResources,
    Communicate,
    Intelligence,
    TreatyGrid,
    Scores,
    Comparisons,
    History,
    RaceReport,
    VictoryConditions,
    Borders,
    RacesOnPlanet,
    CombatReplay,
    TacticalCombat,
    TacticalOrders,
    TacticalOptions,
    TacticalLaunch,
    CombatPieceReport,
    CombatReplayOptions,
    CombatSimulator,
    StrategicCombat,
    GroundCombat,
    Finale,
    SaveGame,
    LoadGame,
    Options,
    Settings,
    PlayerErrors,
    ScenarioText,
    Learn,
    Manual,
};

inline constexpr std::uint32_t kScreenCount = static_cast<std::uint32_t>(ScreenId::Manual) + 1;

// "game-menu" for the game menu; empty for a value that is no kind.
[[nodiscard]] std::string_view screenSlug(ScreenId id) noexcept;
// The kind whose slug is exactly the text (case matters).
[[nodiscard]] std::optional<ScreenId> screenIdFromSlug(std::string_view slug) noexcept;
// "Game Menu" for the game menu; empty for a value that is no kind.
[[nodiscard]] char const* screenDisplayName(ScreenId id) noexcept;
// The kind a player or a start-up option names: only ASCII letters and
// digits count, in any case, matched first against a few short names
// ("Ships", "Status", "Tactical", ...), then against the display names in
// kind order, so that "ships units" finds "Ships\Units".
[[nodiscard]] std::optional<ScreenId> screenIdByName(std::string_view name);
// Whether screenIdByName finds the name among the short names.
[[nodiscard]] bool isShortScreenName(std::string_view name);

}  // namespace vastrel::client::classic
