/*
 * Turns the rules and the game state into what the queue list shows, and an empire's possible
 * facility upgrades into commands. buildQueueRows walks listQueues and hands each queue still
 * found to makeRow, which fills one row and adds to the shared summary in the same pass.
 * visibleQueueRows then filters and sorts without moving the rows, returning indices that hold
 * until the rows are rebuilt. Nothing is kept between calls: tags and sort columns come in as
 * arguments, and upgradePlan returns its commands without submitting them.
 */
#include "client/classic/windows/colony/queues_screen_rows.h"

#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/sort_history.h"
#include "core/format.h"
#include "game/economy/colony_output.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

void add(game::Resources& sum, game::Resources const& amounts) {
    sum.minerals += amounts.minerals;
    sum.organics += amounts.organics;
    sum.radioactives += amounts.radioactives;
}

std::int64_t total(game::Resources const& amounts) noexcept {
    return amounts.minerals + amounts.organics + amounts.radioactives;
}

// Shifts the numbers by one, since a row holds 1-based icons: {0, 4} is appended as 1 and 5.
void takeIcons(StatusIcons const& zeroBased, StatusIcons& into) {
    for (std::uint32_t const icon : zeroBased) into.push_back(icon + 1);
}

// Besides making the row this adds the queue to summary, so it must run once per listed queue; a
// second call would count its yard, spending and production twice.
QueueRow makeRow(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                 QueueEntry const& entry, game::ConstructionQueue const& queue, QueueSummary& summary) {
    QueueRow row;
    row.entry = entry;
    row.rate = rules.constructionRate(state, empire, entry.ref);
    row.usage = queueUsage(rules, state, empire, entry.ref, queue);
    // Five items give 3 labels; an empty queue gives 0 and skips the loop below.
    std::size_t const shown = std::min<std::size_t>(queue.items.size(), 3);
    row.labels.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) row.labels.push_back(queueItemLabel(rules, state, queue.items[i]));
    std::string const time = queueTimeText(rules, state, queue, row.rate);
    if (!queue.items.empty()) {
        row.firstItem = queueItemName(rules, state, queue.items.front());
        row.timeText = "(" + time + ")";
    }
    row.onHold = queue.on_hold != 0;
    row.repeat = queue.repeat != 0;
    // Matches the exact wording of queueTimeText, so a change of that word there has to be made
    // here too.
    row.stuck = row.onHold || time == "Never";
    row.modeText = queueModeText(queue);

    if (entry.ref.isColony()) {
        // When the colony is not found, planet stays false and the figures keep their zeros, but
        // the row is still listed.
        if (game::Colony const* const colony = state.findColony(entry.ref.planet)) {
            row.planet = true;
            row.facilities = static_cast<std::int32_t>(colony->facilities.size());
            row.maxFacilities = rules.maxFacilities(state, *colony);
            if (game::Object const* const planet = state.findObject(colony->planet)) {
                row.values[0] = static_cast<std::int32_t>(planet->minerals);
                row.values[1] = static_cast<std::int32_t>(planet->organics);
                row.values[2] = static_cast<std::int32_t>(planet->radioactives);
            }
            row.cargoUsed = rules.cargoUsed(state, colony->cargo);
            row.cargoCapacity = rules.colonyCargoCapacity(state, *colony);
            game::ColonyOutput const output = rules.colonyProduction(state, *colony);
            add(summary.generatedTotal, output.production);
            takeIcons(colonyStatusIcons(rules, state, *colony, output.connected), row.icons);
        }
    } else if (game::Vehicle const* const vehicle = state.findVehicle(entry.ref.vehicle)) {
        row.cargoUsed = rules.cargoUsed(state, vehicle->cargo);
        row.cargoCapacity = rules.cargoCapacity(state, *vehicle);
        takeIcons(vehicleStatusIcons(rules, state, *vehicle), row.icons);
    }

    // Counted as the row is made, before any filter by kind, so hiding a kind in the list leaves
    // these totals as they are.
    if (entry.kind == QueueKind::YardPlanet) summary.planetYards += 1;
    if (entry.kind == QueueKind::YardShip) summary.shipYards += 1;
    if (row.onHold) summary.queuesOnHold += 1;
    add(summary.usageTotal, row.usage);
    return row;
}

// Negative, zero or positive as a orders before, with or after b.
int compareBy(QueueRow const& a, QueueRow const& b, std::int32_t column, QueueValue value) {
    // An unknown column compares as equal, which lets the sort go on to the next column.
    switch (column) {
    case kQueueSortName: return compareNoCase(a.entry.name, b.entry.name);
    case kQueueSortValue: {
        std::int64_t const left = queueSortValue(a, value);
        std::int64_t const right = queueSortValue(b, value);
        // The signs are turned round to put the largest first: 500 against 200 gives -1, so the
        // 500 row comes before.
        return left > right ? -1 : (left < right ? 1 : 0);
    }
    case kQueueSortQueue: return compareNoCase(a.firstItem, b.firstItem);
    default: return 0;
    }
}

}  // namespace

std::int32_t QueueRow::rowId() const noexcept {
    // Doubling fits both kinds of id into one number range: planet 7 gives 14 and vehicle 7 gives
    // 15, so their rows don't collide.
    return entry.ref.isColony() ? entry.ref.planet.value * 2 : entry.ref.vehicle.value * 2 + 1;
}

QueueRows buildQueueRows(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    QueueRows built;
    std::vector<QueueEntry> const entries = listQueues(rules, state, empire);
    built.rows.reserve(entries.size());
    for (QueueEntry const& entry : entries) {
        game::ConstructionQueue const* const queue = findQueue(state, empire, entry.ref);
        // Skipped before makeRow, so a queue that is gone adds neither a row nor anything to the
        // summary.
        if (queue == nullptr) continue;
        built.rows.push_back(makeRow(rules, state, empire, entry, *queue, built.summary));
    }
    return built;
}

void dropVanishedQueues(game::GameState const& state, game::EmpireId empire, std::vector<QueueRef>& tagged) {
    std::erase_if(tagged, [&](QueueRef const& ref) { return findQueue(state, empire, ref) == nullptr; });
}

void toggleTag(std::vector<QueueRef>& tagged, QueueRef const& ref) {
    auto const found = std::find(tagged.begin(), tagged.end(), ref);
    // Tagging again appends at the end, so the order can change: two toggles of A turn [A, B] into
    // [B] and then [B, A].
    if (found != tagged.end()) {
        tagged.erase(found);
    } else {
        tagged.push_back(ref);
    }
}

std::int64_t queueSortValue(QueueRow const& row, QueueValue value) noexcept {
    switch (value) {
    case QueueValue::Rate: return total(row.rate);
    case QueueValue::Usage: return total(row.usage);
    case QueueValue::PlanetValue:
        // Widened before adding, so that three large 32-bit values cannot overflow the sum.
        return std::int64_t{row.values[0]} + std::int64_t{row.values[1]} + std::int64_t{row.values[2]};
    case QueueValue::Facilities: return row.planet ? row.facilities : 0;
    // Every row shows its cargo, a vehicle's too, so every row sorts by it.
    case QueueValue::Cargo: return row.cargoUsed;
    }
    return 0;
}

std::vector<std::size_t> visibleQueueRows(std::span<QueueRow const> rows, std::uint8_t shownKinds,
                                          std::span<std::int32_t const> sortColumns, QueueValue value) {
    std::vector<std::size_t> visible;
    visible.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With shownKinds 5, binary 101, kinds 0 and 2 pass while 1 and 3 are hidden.
        if ((shownKinds & (1U << static_cast<unsigned>(rows[i].entry.kind))) != 0) visible.push_back(i);
    }
    // The first column that differs decides. A full tie returns false, as a strict ordering must,
    // and the stable sort then keeps the two in the order of rows.
    std::stable_sort(visible.begin(), visible.end(), [&](std::size_t left, std::size_t right) {
        for (std::int32_t const column : sortColumns) {
            int const order = compareBy(rows[left], rows[right], column, value);
            if (order != 0) return order < 0;
        }
        return false;
    });
    return visible;
}

char const* queueValueHead(QueueValue value) noexcept {
    switch (value) {
    case QueueValue::Rate: return "Rate";
    case QueueValue::Usage: return "Usage Per Turn";
    case QueueValue::PlanetValue: return "Planet Value";
    case QueueValue::Facilities: return "Number of Facilities";
    case QueueValue::Cargo: return "Cargo Space";
    }
    return "";
}

UpgradePlan upgradePlan(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    UpgradePlan plan;
    for (std::optional<game::Colony> const& slot : state.colonies) {
        if (!slot || slot->owner != empire) continue;
        game::Colony const& colony = *slot;
        game::QueueTarget const target{colony.planet, game::VehicleId::none()};
        // Gathered before the population test, so a colony without people still has its queued
        // facilities replaced, while additions are left out for it.
        for (ReplaceableFacility const& replaceable : replaceableFacilities(rules, state, empire, colony)) {
            plan.replacements.push_back(game::cmd::QueueReplaceFacility{target, replaceable.index, replaceable.facility});
        }
        if (colony.totalPopulation() <= 0) continue;
        for (game::QueueItem const& item : upgradeItems(rules, state, empire, colony, false)) {
            plan.additions.push_back(game::cmd::QueueAdd{target, item, -1});
        }
    }
    return plan;
}

std::string upgradeReport(std::size_t additions, std::size_t planets, std::size_t replacements) {
    // Nouns take their endings from their own counts: 3 additions, 2 planets and 1 replacement
    // give "Queued 3 upgrades on 2 colonies; 1 queued facility moved to the newest level".
    std::string text = core::format("Queued {} upgrade{} on {} colon{}", additions, additions == 1 ? "" : "s", planets,
                                    planets == 1 ? "y" : "ies");
    if (replacements > 0) {
        text += core::format("; {} queued facilit{} moved to the newest level", replacements,
                             replacements == 1 ? "y" : "ies");
    }
    return text;
}

}  // namespace vastrel::client::classic
