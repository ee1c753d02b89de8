#pragma once
// A player command: everything a player, a computer player, a script or a bot
// does to a game between turn processings. The position of each alternative
// is its number in every order list, turn file and network message ever
// written, so alternatives are only ever appended, never moved or removed.

#include "game/commands/records/colony_design_commands.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/orders_commands.h"
#include "game/commands/records/queue_commands.h"
#include "game/commands/records/vehicle_commands.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vastrel::game::cmd {

using Command = std::variant<
    SetOrders,             // 0
    CreateFleet,           // 1
    JoinFleet,             // 2
    LeaveFleet,            // 3
    DisbandFleet,          // 4
    SetFleetOptions,       // 5
    SetVehicleStrategy,    // 6
    Rename,                // 7
    Scrap,                 // 8
    Mothball,              // 9
    SetMinister,           // 10
    QueueAdd,              // 11
    QueueRemove,           // 12
    QueueMove,             // 13
    QueueSetCount,         // 14
    QueueFlags,            // 15
    Retrofit,              // 16
    SetColonyType,         // 17
    AbandonPlanet,         // 18
    TransferCargo,         // 19
    CreateDesign,          // 20
    SetDesignObsolete,     // 21
    DeleteDesign,          // 22
    SetResearch,           // 23
    SetIntel,              // 24
    SendMessage,           // 25
    AnswerMessage,         // 26
    SetWaypoint,           // 27
    SetSystemFlags,        // 28
    SetSystemNote,         // 29
    TagMinefield,          // 30
    SetStrategy,           // 31
    SetRepairPriorities,   // 32
    SetDesignTypes,        // 33
    SetColonyTypes,        // 34
    SetEmpireOptions,      // 35
    SetMinisters,          // 36
    SetEncounterOptions,   // 37
    EnterSector,           // 38
    EditDesign,            // 39
    OpenVehicleReport,     // 40
    QueueReplaceFacility,  // 41
    DecideWar,             // 42
    SetInterfaceOptions,   // 43
    CarryOutDemand,        // 44
    UseDemandEntry,        // 45
    JettisonCargo,         // 46
    CloakColony,           // 47
    Analyze,               // 48
    SelfDestruct,          // 49
    FireOn,                // 50
    SetEmail,              // 51
    OrderTagged,           // 52
    SetFleetLeader,        // 53
    ModCommand,            // 54
    CloakVehicles,         // 55
    LaunchUnitsNow,        // 56
    RecoverUnitsNow,       // 57
    SetQueueTypes>;        // 58

inline constexpr std::size_t kCommandCount = std::variant_size_v<Command>;
static_assert(kCommandCount == 59);

namespace detail {

template <typename T, typename Variant>
struct AlternativeIndex;

template <typename T, typename... Alternatives>
struct AlternativeIndex<T, std::variant<Alternatives...>> {
    static constexpr std::size_t find() {
        constexpr bool matches[] = {std::is_same_v<T, Alternatives>...};
        std::size_t found = sizeof...(Alternatives);
        for (std::size_t i = 0; i < sizeof...(Alternatives); ++i) {
            if (matches[i]) {
                found = i;
            }
        }
        return found;
    }
    static constexpr std::size_t value = find();
    static_assert(value < sizeof...(Alternatives), "not a command alternative");
};

}  // namespace detail

// The alternative's number in the binary formats.
template <typename T>
inline constexpr std::size_t kCommandIndex = detail::AlternativeIndex<T, Command>::value;

static_assert(kCommandIndex<SetOrders> == 0);
static_assert(kCommandIndex<SetEmpireOptions> == 35);
static_assert(kCommandIndex<SetQueueTypes> == 58);

// The default value of the alternative with that number (what a reader of the
// binary formats starts from), or nothing for a number of 59 or more.
[[nodiscard]] std::optional<Command> defaultCommand(std::size_t index);

// The script name ("set_orders" ... "set_queue_types") of the alternative
// with that number; empty for a number of 59 or more.
[[nodiscard]] std::string_view commandKindAt(std::size_t index) noexcept;
// The alternative's name ("SetOrders" ... "SetQueueTypes"); empty for a
// number of 59 or more.
[[nodiscard]] std::string_view commandNameAt(std::size_t index) noexcept;

}  // namespace vastrel::game::cmd

namespace vastrel::game {

// The command's alternative as the refusals of the turn flow name it
// ("SetOrders" ... "SetQueueTypes"); empty for a valueless command.
[[nodiscard]] std::string_view commandName(cmd::Command const& command) noexcept;
// The command's "kind" in the scripts' command maps.
[[nodiscard]] std::string_view commandKind(cmd::Command const& command) noexcept;

}  // namespace vastrel::game
