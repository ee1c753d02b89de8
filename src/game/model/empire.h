#pragma once
// One empire of a game: everything the game keeps for one player.

#include "game/model/ai_memory.h"
#include "game/model/computer_player.h"
#include "game/model/construction_queue.h"
#include "game/model/economy.h"
#include "game/model/empire_knowledge.h"
#include "game/model/empire_log.h"
#include "game/model/ids.h"
#include "game/model/interface_settings.h"
#include "game/model/location.h"
#include "game/model/mod_data.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/model/race.h"
#include "game/model/relation.h"
#include "game/model/research.h"
#include "game/model/resources.h"
#include "game/model/shared_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kEmpireHuman = 0;
inline constexpr std::uint8_t kEmpireComputer = 1;
inline constexpr std::uint8_t kEmpireNeutral = 2;

// A game never holds more empires than this.
inline constexpr std::size_t kMaxEmpires = 20;

// When ships clear their orders on warping into a system with other empires.
inline constexpr std::uint8_t kClearOrdersNever = 0;
inline constexpr std::uint8_t kClearOrdersOnEnemy = 1;
inline constexpr std::uint8_t kClearOrdersOnAnyEmpire = 2;

inline constexpr std::size_t kWaypointCount = 10;
// Ministers 11 (Facility Construction) to 24 (Troops) on, 0 to 10 off.
inline constexpr std::uint32_t kDefaultMinisterAreas = 0x01FFF800;
// Every one of the 25 minister areas, "Design" to "Troops": bit n for
// Minister n. Higher bits of a setup or a command mean nothing.
inline constexpr std::uint32_t kAllMinisterAreas = 0x01FFFFFF;
inline constexpr std::uint32_t kDefaultEmpireColor = 0xFFFFFF;
// Race experience never grows past this.
inline constexpr std::int64_t kMaxRaceExperience = 500'000'000;

struct Waypoint {
    std::string name;   // empty for an unnamed waypoint
    Location location;  // nowhere when not set
    std::uint8_t set = 0;

    friend bool operator==(Waypoint const&, Waypoint const&) = default;
};

// A named construction queue template.
struct QueueType {
    std::string name;
    std::vector<QueueItem> items;

    friend bool operator==(QueueType const&, QueueType const&) = default;
};

// A setting under the classic strategy field name of the data set.
struct StrategySetting {
    std::string name;
    std::string value;

    friend bool operator==(StrategySetting const&, StrategySetting const&) = default;
};

// A combat strategy; designs and fleets name it by its place in the list.
struct Strategy {
    std::string name;
    std::vector<StrategySetting> settings;

    friend bool operator==(Strategy const&, Strategy const&) = default;
};

// The names under which commands and the state format carry these records.
using WaypointSlot = Waypoint;
using OwnStrategy = Strategy;

// The minister switches of an empire as one saved value: the all-ministers
// flag and the per-area bits.
struct MinisterSwitches {
    std::uint8_t all = 0;
    std::uint32_t areas = 0;

    friend bool operator==(MinisterSwitches const&, MinisterSwitches const&) = default;
};

struct Empire {
    EmpireId id;  // equal to its index in the state
    std::string name;
    std::string empire_type;  // messages say "{} {}" of name and type
    std::string leader_title;
    std::string leader_name;
    Race race;
    std::uint32_t color = kDefaultEmpireColor;
    std::uint8_t kind = kEmpireHuman;
    std::uint8_t neutral = 0;  // plays as a neutral race whatever its kind
    std::uint8_t alive = 1;
    std::string password_check;  // never shown to other empires
    std::string email;           // only the empire itself sees it
    std::int32_t further_value = 0;  // the racial points its race spent at the start
    Resources stored;
    EmpireEconomy economy;
    ResearchState research;
    IntelState intelligence;
    std::vector<Relation> relations;  // entry i: toward empire i, own entry included
    EmpireKnowledge knowledge;
    SystemId home_system;
    Sector home_sector;
    std::vector<SystemId> claimed_systems;
    std::vector<SystemId> systems_to_avoid;
    std::vector<Location> tagged_minefields;
    std::array<Waypoint, kWaypointCount> waypoints{};  // waypoints 1 to 10
    // Type lists set at the start and by their commands, read every turn:
    // the state copies share them like the lists below.
    SharedList<std::string> design_types;
    SharedList<std::string> colony_types;
    std::vector<QueueType> queue_types;
    SharedList<Strategy> strategies;  // shared like the history below
    SharedList<std::string> repair_priorities;
    std::vector<std::int32_t> designs;  // in the order they were added
    // The turn's reports, and the long lists that grow with the game: read
    // in planning and seldom written there, so the state copies share them
    // until one of them writes.
    SharedList<LogEntry> turn_log;
    SharedList<HistoryEntry> history;
    SharedList<EmpireStats> statistics;
    SharedList<OtherEmpireStats> others_statistics;
    std::int32_t experience = 0;
    std::int32_t fleets_created = 0;
    std::int32_t ai_state = 0;
    std::int32_t turns_in_state = 0;  // aiStateTurns: turn starts in ai_state, 0 on entering it
    std::uint8_t ai_minimal_changes = 0;
    AiMemory ai_memory;
    std::int32_t ai_difficulty = -1;  // negative: the game's difficulty option
    LastPlayerTurn last_player_turn;
    std::uint8_t ministers_on = 0;
    std::uint32_t minister_areas = kDefaultMinisterAreas;  // bit n: Minister n
    std::string minister_style;
    std::uint8_t use_race_style = 0;
    std::uint8_t new_vehicles_under_minister = 0;
    std::uint8_t clear_orders_on_encounter = kClearOrdersOnEnemy;
    std::uint8_t avoid_tagged_minefields = 1;
    std::uint8_t avoid_restricted_systems = 1;
    std::uint8_t choose_colony_type = 1;
    std::vector<std::int32_t> colony_type_choices;
    // Not "interface": the Windows headers define that word as a macro.
    InterfaceSettings interface_settings;
    ComputerPlayer computer_player;
    // What a script computer player keeps between requests, as JSON text;
    // empty stands for null.
    std::string script_memory;
    ScriptPlayerFailures script_player_failures;
    std::vector<ScriptNote> script_notes;  // in the order written
    ModData mod_data;

    [[nodiscard]] bool isHuman() const noexcept { return kind == kEmpireHuman; }
    [[nodiscard]] bool isNeutral() const noexcept { return kind == kEmpireNeutral || neutral != 0; }
    [[nodiscard]] bool isAlive() const noexcept { return alive != 0; }
    [[nodiscard]] bool ministerAreaOn(Minister area) const noexcept {
        return (minister_areas >> static_cast<unsigned>(area) & 1U) != 0;
    }
    // --- Computer players (game/model/computer_control.cpp). ---
    // Toward an empire never met, or met with a treaty of None or worse;
    // never toward itself, the unset id or an id its relations lack.
    [[nodiscard]] bool regardsAsHostile(EmpireId other) const noexcept;
    // Hands every minister area over and returns the switches it had, for
    // restoreMinisters to put back.
    MinisterSwitches allMinistersOn() noexcept;
    void restoreMinisters(MinisterSwitches saved) noexcept;
    // Empty when the empire plays its race's own minister style.
    [[nodiscard]] std::string ministerStyleName() const;
    // Race experience grows by a positive amount, to at most
    // kMaxRaceExperience; an amount of 0 or less changes nothing.
    void addExperience(std::int64_t amount) noexcept {
        if (amount <= 0) return;
        experience = static_cast<std::int32_t>(std::min(saturatingAdd(experience, amount), kMaxRaceExperience));
    }

    // The system joins the claimed systems, which stay sorted by id without
    // duplicates.
    void claimSystem(SystemId system) {
        auto const place = std::lower_bound(claimed_systems.begin(), claimed_systems.end(), system,
                                            [](SystemId a, SystemId b) { return a.value < b.value; });
        if (place == claimed_systems.end() || *place != system) claimed_systems.insert(place, system);
    }

    // A turn's research and intelligence points join the two pools; a
    // negative pool or amount counts as 0, and no pool grows past kAmountCap
    // by it.
    void addResearchAndIntel(std::int64_t researchPoints, std::int64_t intelligencePoints) noexcept {
        research.points = cappedAdd(std::max<std::int64_t>(research.points, 0),
                                    std::max<std::int64_t>(researchPoints, 0));
        intelligence.points = cappedAdd(std::max<std::int64_t>(intelligence.points, 0),
                                        std::max<std::int64_t>(intelligencePoints, 0));
    }

    friend bool operator==(Empire const&, Empire const&) = default;
};

}  // namespace vastrel::game
