#pragma once
// The construction queues of an empire as the colony windows list and show
// them: which builders hold queues, the names, costs and time texts of their
// items, what a queue spends in the coming turn and the commands that
// reorder a queue. Pure functions of the rules and the game state: every
// figure is the engine's own (rates, costs, spending and the forecast of a
// queue), put into the windows' words; nothing here submits a command.

#include "client/classic/reports/queue_head.h"
#include "game/commands/records/queue_commands.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/queue_target.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The builder that owns a queue: a colony's planet, or a vehicle.
using QueueRef = game::QueueTarget;

// The Construction Queues window filters on bit (1 << kind).
enum class QueueKind : std::uint8_t {
    Ship = 0,        // a vehicle without a usable space yard that still has items
    Planet = 1,      // a colony that cannot build
    YardShip = 2,    // a vehicle with a working space yard
    YardPlanet = 3,  // a colony that can build
};

struct QueueEntry {
    QueueRef ref;
    QueueKind kind = QueueKind::Planet;
    game::Location location;  // the planet's, or the vehicle's own
    std::string name;         // the planet's or the vehicle's

    friend bool operator==(QueueEntry const&, QueueEntry const&) = default;
};

// The turns at and above which a construction time reads "Never".
inline constexpr std::int32_t kNeverTurns = 9999;

// The empire's queues in the order its treasury pays them (the engine's
// builder order): its colonies, then its living vehicles that are not
// mothballed and either hold items or have a working space yard; a yard
// vehicle with an empty queue stands among the builders of the last rank,
// by its id.
[[nodiscard]] std::vector<QueueEntry> listQueues(game::Rules const& rules, game::GameState const& state,
                                                 game::EmpireId empire);

// The builder's queue when the builder exists and is the empire's; else
// null (never another empire's queue).
[[nodiscard]] game::ConstructionQueue const* findQueue(game::GameState const& state, game::EmpireId empire,
                                                       QueueRef const& ref) noexcept;

// queueItemName, the report panels' queueHeadName and queueTimeRemaining and
// vehicleCanBuild come from client/classic/reports/queue_head.h.

// The item's name (queueItemName), with " x {count}" from a count of 2.
[[nodiscard]] std::string queueItemLabel(game::Rules const& rules, game::GameState const& state,
                                         game::QueueItem const& item);
// "None" for an empty queue, else the first item's label.
[[nodiscard]] std::string queueHeadLabel(game::Rules const& rules, game::GameState const& state,
                                         std::span<game::QueueItem const> items);

// The item's whole cost for its count, as the engine charges it (zero for
// ids that name nothing).
[[nodiscard]] game::Resources itemCost(game::Rules const& rules, game::GameState const& state,
                                       game::QueueItem const& item);
// What the queue takes from the empire's stored resources in the coming
// turn if it were paid first: the engine's spending of the builder on a
// copy of the stock. Zero on hold, empty, when the builder cannot build or
// when the stock does not cover the turn's part.
[[nodiscard]] game::Resources queueUsage(game::Rules const& rules, game::GameState const& state,
                                         game::EmpireId empire, QueueRef const& ref,
                                         game::ConstructionQueue const& queue);

// "{}.{} years" with ten turns a year, a count of 0 shown as one turn;
// "Never" for kNeverTurns and more and for a turn count below 0 (never).
[[nodiscard]] std::string yearsText(std::int32_t turns);
// Empty for an empty queue, "On Hold" for one on hold, else the years the
// head item still takes at the rate, from the engine's forecast of the
// queue (the report panels' queueTimeRemaining).
[[nodiscard]] std::string queueTimeText(game::Rules const& rules, game::GameState const& state,
                                        game::ConstructionQueue const& queue, game::Resources const& rate);
// "Emergency ({} of 10 turns)", "Slow ({} turns left)" or empty.
[[nodiscard]] std::string queueModeText(game::ConstructionQueue const& queue);
// The share of the cost paid, 0 to 1, over the three resources together.
[[nodiscard]] double progressFraction(game::Resources const& cost, game::Resources const& spent) noexcept;

// How many items one turn's construction pays for, 1 to kMaxQueueItemCount:
// per resource with a rate and a cost, floor((rate x 10001 - 1) / (cost x
// 10000)), the smallest counting; 1 when no rate is above 0. The 10001 lets
// a rate short of a whole multiple of the cost by less than one part in
// 10,001 still count that item.
[[nodiscard]] std::int32_t oneTurnsWorth(game::Resources const& costOfOne, game::Resources const& rate) noexcept;
// The same for the item (taken once) at the builder's construction rate.
[[nodiscard]] std::int32_t oneTurnsWorth(game::Rules const& rules, game::GameState const& state,
                                         game::EmpireId empire, QueueRef const& ref, game::QueueItem const& item);

// The moves that put the queue into the wanted order: wanted[i] is the old
// index of the item to stand at position i; submitted in order they give
// that order. An index not found among the places still open adds nothing.
[[nodiscard]] std::vector<game::cmd::QueueMove> reorderMoves(QueueRef const& ref,
                                                             std::span<std::uint32_t const> wanted);

}  // namespace vastrel::client::classic
