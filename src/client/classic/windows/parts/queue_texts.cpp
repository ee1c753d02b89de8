/*
 * Works out from the rules and the game state what the colony windows show of construction queues,
 * keeping no state of its own. Builders are gathered in paying order, and the reference in an
 * entry leads to its queue and its spending. Costs and rates feed the texts, the progress share
 * and the number of items a turn pays for. Reordering is worked out on a list of indexes, so the
 * queue itself is left alone.
 */
#include "client/classic/windows/parts/queue_texts.h"

#include "core/format.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::client::classic {
namespace {

// A rate of 64 bits times 10001 does not fit 64 bits.
__extension__ typedef unsigned __int128 Wide;

// The rank the builder order gives a queue with no head item.
std::int32_t lastRank(game::Rules const& rules) { return rules.builderRank({}); }

std::string planetName(game::GameState const& state, game::ObjectId planet) {
    game::Object const* const object = state.findObject(planet);
    return object != nullptr ? object->name : std::string();
}

// Both passes of listQueues ask this, so a vehicle with no count left or in mothballs appears in
// neither.
bool listedVehicle(game::Vehicle const& vehicle) noexcept {
    return vehicle.count > 0 && vehicle.status != game::kVehicleMothballed;
}

QueueKind vehicleKind(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    // A cloaked vehicle counts as a plain ship even when it has a space yard.
    bool const yard = vehicle.status != game::kVehicleCloaked && rules.hasSpaceYard(state, vehicle);
    return yard ? QueueKind::YardShip : QueueKind::Ship;
}

QueueEntry vehicleEntry(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return QueueEntry{QueueRef{game::ObjectId::none(), vehicle.id}, vehicleKind(rules, state, vehicle), vehicle.location,
                      vehicle.name};
}

// Where a yard vehicle with an empty queue goes among the listed ones: the
// builder order puts an empty queue in the last rank, its vehicles by id
// after the colonies of that rank.
std::size_t placeOfEmptyYard(game::Rules const& rules, game::GameState const& state,
                             std::vector<QueueEntry> const& entries, game::VehicleId vehicle) {
    std::int32_t const last = lastRank(rules);
    // Only vehicles of the last rank are compared, and the first with a higher id gives the place:
    // among last-rank ids 4 and 9, vehicle 7 goes before 9. With none higher it goes to the end,
    // behind that rank's colonies.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].ref.isColony()) continue;
        game::Vehicle const* const listed = state.findVehicle(entries[i].ref.vehicle);
        if (listed != nullptr && rules.builderRank(listed->queue.items) == last && listed->id.value > vehicle.value)
            return i;
    }
    return entries.size();
}

}  // namespace

std::vector<QueueEntry> listQueues(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    std::vector<QueueEntry> entries;
    for (game::Builder const& builder : rules.empireBuilders(state, empire)) {
        if (builder.target.isColony()) {
            game::Colony const* const colony = state.findColony(builder.target.planet);
            if (colony == nullptr) continue;
            QueueKind const kind = rules.colonyCanBuild(*colony) ? QueueKind::YardPlanet : QueueKind::Planet;
            entries.push_back(QueueEntry{builder.target, kind, builder.location, planetName(state, colony->planet)});
            continue;
        }
        game::Vehicle const* const vehicle = state.findVehicle(builder.target.vehicle);
        if (vehicle == nullptr || !listedVehicle(*vehicle)) continue;
        entries.push_back(vehicleEntry(rules, state, *vehicle));
    }
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || !vehicle.queue.items.empty() || !listedVehicle(vehicle)) continue;
        if (vehicleKind(rules, state, vehicle) != QueueKind::YardShip) continue;
        // Looked up afresh for each vehicle, since an insertion shifts the places behind it.
        // Vehicles already inserted have empty queues and so the last rank too, which keeps them
        // sorted by id in whatever order the state holds them.
        std::size_t const at = placeOfEmptyYard(rules, state, entries, vehicle.id);
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), vehicleEntry(rules, state, vehicle));
    }
    return entries;
}

game::ConstructionQueue const* findQueue(game::GameState const& state, game::EmpireId empire,
                                         QueueRef const& ref) noexcept {
    if (ref.isColony()) {
        game::Colony const* const colony = state.findColony(ref.planet);
        return colony != nullptr && colony->owner == empire ? &colony->queue : nullptr;
    }
    game::Vehicle const* const vehicle = state.findVehicle(ref.vehicle);
    return vehicle != nullptr && vehicle->owner == empire ? &vehicle->queue : nullptr;
}

std::string queueItemLabel(game::Rules const& rules, game::GameState const& state, game::QueueItem const& item) {
    std::string name = queueItemName(rules, state, item);
    if (item.count < 2) return name;
    return core::format("{} x {}", name, item.count);
}

std::string queueHeadLabel(game::Rules const& rules, game::GameState const& state,
                           std::span<game::QueueItem const> items) {
    return items.empty() ? std::string("None") : queueItemLabel(rules, state, items.front());
}

game::Resources itemCost(game::Rules const& rules, game::GameState const& state, game::QueueItem const& item) {
    return rules.queueItemCost(state, item);
}

game::Resources queueUsage(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                           QueueRef const& ref, game::ConstructionQueue const& queue) {
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return {};
    game::Location where;
    if (ref.isColony()) {
        if (game::Object const* const planet = state.findObject(ref.planet)) where = planet->location();
    } else if (game::Vehicle const* const vehicle = state.findVehicle(ref.vehicle)) {
        where = vehicle->location;
    }
    game::Resources stock = owner->stored;
    return rules.queueSpending(state, empire, game::Builder{ref, where}, queue, stock);
}

std::string yearsText(std::int32_t turns) {
    if (turns < 0 || turns >= kNeverTurns) return "Never";
    // Ten turns make a year: 25 turns give 2.5 years and 9998 give 999.8, while 0 is raised to 1
    // and gives 0.1.
    std::int32_t const shown = std::max(turns, 1);
    return core::format("{}.{} years", shown / 10, shown % 10);
}

std::string queueTimeText(game::Rules const& rules, game::GameState const& state, game::ConstructionQueue const& queue,
                          game::Resources const& rate) {
    return queueTimeRemaining(rules, state, queue, rate);
}

std::string queueModeText(game::ConstructionQueue const& queue) {
    // Tested first, so a queue that also has slow turns left shows only the emergency text.
    if (queue.emergency != 0) return core::format("Emergency ({} of 10 turns)", queue.emergency_turns);
    if (queue.slow_turns > 0) return core::format("Slow ({} turns left)", queue.slow_turns);
    return {};
}

double progressFraction(game::Resources const& cost, game::Resources const& spent) noexcept {
    std::int64_t const costs[] = {cost.minerals, cost.organics, cost.radioactives};
    std::int64_t const paid[] = {spent.minerals, spent.organics, spent.radioactives};
    double whole = 0;
    double done = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // A resource counts at most up to its own cost, so overpaying one can't hide a gap in
        // another: costs 100, 50, 0 with 120, 10, 5 paid give 110 of 150, about 0.73.
        std::int64_t const each = std::max<std::int64_t>(costs[i], 0);
        whole += static_cast<double>(each);
        done += static_cast<double>(std::min(each, std::max<std::int64_t>(paid[i], 0)));
    }
    // An item that costs nothing has no whole to divide by and shows as 0.
    return whole > 0 ? done / whole : 0.0;
}

std::int32_t oneTurnsWorth(game::Resources const& costOfOne, game::Resources const& rate) noexcept {
    std::int64_t const costs[] = {costOfOne.minerals, costOfOne.organics, costOfOne.radioactives};
    std::int64_t const rates[] = {rate.minerals, rate.organics, rate.radioactives};
    auto const limit = static_cast<std::uint64_t>(game::cmd::kMaxQueueItemCount);
    // Starts at the limit and is only lowered, so an item that costs nothing in the resources with
    // a rate gets the full limit.
    std::uint64_t count = limit;
    bool anyRate = false;
    for (std::size_t i = 0; i < 3; ++i) {
        // A resource without a rate sets no bound, even when the item costs some of it.
        if (rates[i] <= 0) continue;
        anyRate = true;
        if (costs[i] <= 0) continue;
        // The rate is above 0 here, so taking 1 from the unsigned product cannot wrap. Cost 10000
        // at rate 19999 gives 200009998 / 100000000 = 2, where plain division would give 1.
        Wide const items = (static_cast<Wide>(rates[i]) * 10001U - 1U) / (static_cast<Wide>(costs[i]) * 10000U);
        // Compared while still 128 bits wide; narrowed first, a huge quotient could lose its upper
        // bits and look small.
        count = std::min<std::uint64_t>(count, items > limit ? limit : static_cast<std::uint64_t>(items));
    }
    if (!anyRate) return 1;
    // An item dearer than one turn's rate divides to 0 but still counts as 1.
    return static_cast<std::int32_t>(std::max<std::uint64_t>(count, 1));
}

std::int32_t oneTurnsWorth(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                           QueueRef const& ref, game::QueueItem const& item) {
    game::QueueItem one = item;
    one.count = 1;
    return oneTurnsWorth(rules.queueItemCost(state, one), rules.constructionRate(state, empire, ref));
}

std::vector<game::cmd::QueueMove> reorderMoves(QueueRef const& ref, std::span<std::uint32_t const> wanted) {
    // Holds the old indexes in the order the queue will have after the moves so far, since a move
    // counts its places in the queue left by the one before. Wanted 2, 0, 1 needs one move, from 2
    // to 0, after which the list already reads 2, 0, 1.
    std::vector<std::uint32_t> working(wanted.size());
    for (std::size_t i = 0; i < working.size(); ++i) working[i] = static_cast<std::uint32_t>(i);
    std::vector<game::cmd::QueueMove> moves;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Places before i are settled, so the search starts at i: items move only towards the
        // head, and an index given twice is not found the second time.
        auto const found = std::find(working.begin() + static_cast<std::ptrdiff_t>(i), working.end(), wanted[i]);
        if (found == working.end()) continue;
        auto const from = static_cast<std::size_t>(found - working.begin());
        if (from == i) continue;
        moves.push_back(game::cmd::QueueMove{ref, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(i)});
        // Does to the list what the move does to the queue: the item goes to i and those it passes
        // shift back by one.
        std::rotate(working.begin() + static_cast<std::ptrdiff_t>(i), found, found + 1);
    }
    return moves;
}

}  // namespace vastrel::client::classic
