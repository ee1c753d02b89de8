#pragma once
// Commands on the giving empire's own settings and lists, and the orders that
// rules mods declare.

#include "game/commands/records/fields.h"
#include "game/model/empire.h"
#include "game/model/ids.h"
#include "game/model/interface_settings.h"
#include "game/model/location.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::cmd {

// No waypoint clears the slot.
struct SetWaypoint {
    std::int32_t slot = 0;  // 0 to 9
    std::optional<Waypoint> waypoint;

    friend bool operator==(SetWaypoint const&, SetWaypoint const&) = default;
};

// An absent flag leaves its list as it is.
struct SetSystemFlags {
    SystemId system;
    std::optional<bool> avoid;
    std::optional<bool> claim;

    friend bool operator==(SetSystemFlags const&, SetSystemFlags const&) = default;
};

// A note is stored cleaned as a name is (control characters and broken
// UTF-8 dropped, blanks trimmed); one longer than this is refused.
inline constexpr std::size_t kMaxSystemNoteBytes = 1024;

struct SetSystemNote {
    SystemId system;
    std::string note;  // empty clears it

    friend bool operator==(SetSystemNote const&, SetSystemNote const&) = default;
};

struct TagMinefield {
    Location location;
    bool tagged = true;

    friend bool operator==(TagMinefield const&, TagMinefield const&) = default;
};

// index -1 appends; otherwise replaces, or with remove removes, that strategy.
// An empire keeps at most kMaxStrategies, each with at most
// kMaxStrategySettings settings; names and values are cleaned as names are.
inline constexpr std::size_t kMaxStrategies = 255;
inline constexpr std::size_t kMaxStrategySettings = 255;

struct SetStrategy {
    std::int32_t index = -1;
    Strategy strategy;
    bool remove = false;

    friend bool operator==(SetStrategy const&, SetStrategy const&) = default;
};

// The empire's repair priorities, design types and colony types are lists of
// distinct names (cleaned as every stored name is), each list at most
// kMaxNameListEntries long and each name at most kMaxNameListNameBytes, as
// a queue type's. The three commands refuse more, an empty name and a name
// given twice.
inline constexpr std::size_t kMaxNameListEntries = 255;
inline constexpr std::size_t kMaxNameListNameBytes = 64;

struct SetRepairPriorities {
    std::vector<std::string> priorities;

    friend bool operator==(SetRepairPriorities const&, SetRepairPriorities const&) = default;
};

struct SetDesignTypes {
    std::vector<std::string> design_types;

    friend bool operator==(SetDesignTypes const&, SetDesignTypes const&) = default;
};

struct SetColonyTypes {
    std::vector<std::string> colony_types;

    friend bool operator==(SetColonyTypes const&, SetColonyTypes const&) = default;
};

// Each given field replaces its setting. password_hash is the empire's stored
// password check (empty: no password). It is taken only in a form the game
// stores (game/commands/checks/password_form.h), only for a human empire, and admitCommand
// refuses it from scripts and bots: a password is its player's alone.
struct SetEmpireOptions {
    std::optional<bool> ai_minimal_changes;
    std::optional<std::string> password_hash;
    std::optional<bool> choose_colony_type;

    friend bool operator==(SetEmpireOptions const&, SetEmpireOptions const&) = default;
};

// The Ministers settings; each given field applies, in the handler's order.
struct SetMinisters {
    std::optional<std::uint32_t> areas;  // bit i: minister area i
    std::optional<std::string> style;    // a computer-player folder; empty: the race's
    std::optional<bool> use_race_style;
    std::optional<bool> new_vehicles;
    std::optional<bool> individual;
    std::optional<bool> fleets;
    std::optional<bool> complete_ai;

    friend bool operator==(SetMinisters const&, SetMinisters const&) = default;
};

struct SetEncounterOptions {
    std::optional<std::uint8_t> clear_orders_on_encounter;  // kEncounterClear...
    std::optional<bool> avoid_tagged_minefields;
    std::optional<bool> avoid_restricted_systems;

    friend bool operator==(SetEncounterOptions const&, SetEncounterOptions const&) = default;
};

// Replaces the Empire Options switches as a whole.
struct SetInterfaceOptions {
    InterfaceOptions options;

    friend bool operator==(SetInterfaceOptions const&, SetInterfaceOptions const&) = default;
};

struct SetEmail {
    std::string email;

    friend bool operator==(SetEmail const&, SetEmail const&) = default;
};

// An order declared by a rules mod; one of the four targets names what it
// applies to, and args is a JSON map of whole numbers, flags, texts and ids.
struct ModCommand {
    std::string mod;   // the mod's id
    std::string name;  // the order's name in the mod
    VehicleId vehicle;
    FleetId fleet;
    ObjectId planet;
    EmpireId empire;
    std::string args;

    friend bool operator==(ModCommand const&, ModCommand const&) = default;
};

}  // namespace vastrel::game::cmd
