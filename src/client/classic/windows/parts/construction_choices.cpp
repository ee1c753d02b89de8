/*
 * Turns the rules and the game state into what the queue window lists. availableRows takes bare
 * queue items from choiceItems, which picks the source by tab, and works out label, refusal, cost,
 * turns and group for each of them; availableLines then puts those rows under headings by way of
 * groupRowsByText. queueSchedule does the like for items already in a queue, from the forecast.
 * Nothing is kept between calls, so an index in a result is good only for the rows or the state it
 * was made from.
 */
#include "client/classic/windows/parts/construction_choices.h"

#include "client/classic/reports/queue_head.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "core/format.h"
#include "game/ai/designs/design_types.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/numbers/resource_turns.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "sdk/views/queue_forecast.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// With neither a planet nor a vehicle named there is no single builder: refusalOf then asks the
// tagged builders, and the Upgrades tab stays empty.
bool isMultiAdd(QueueRef const& builder) noexcept { return builder.planet.isNone() && builder.vehicle.isNone(); }

// The sign is tested before the cast, so size_t only ever sees a number of 0 or more. The pointer
// leads into state.designs and holds only while that vector is left alone.
game::Design const* designOf(game::GameState const& state, std::int32_t id) noexcept {
    if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(id)];
}

// ASCII letters folded, byte by byte; a prefix first.
bool lessNoCase(std::string_view a, std::string_view b) noexcept {
    // The result is unsigned so that bytes above 127 sort after ASCII whether or not the
    // platform's char is signed. 'B' (66) becomes 66 - 65 + 97 = 98, the same as 'b'.
    auto const fold = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return fold(x) < fold(y); });
}

// Lists what the tab has to offer, not what the builder may take: outside Upgrades the builder is
// not looked at, and its objections are added later by refusalOf. Each design or facility item
// gets only its kind and its number here; the other fields keep their defaults.
std::vector<game::QueueItem> choiceItems(game::Rules const& rules, game::GameState const& state,
                                         game::EmpireId empire, QueueRef const& builder, ChoiceTab tab,
                                         bool onlyLatest) {
    std::vector<game::QueueItem> items;
    switch (tab) {
    case ChoiceTab::Ships:
    case ChoiceTab::Units:
        for (std::int32_t const design : designChoices(rules, state, empire, tab == ChoiceTab::Units, onlyLatest)) {
            game::QueueItem& item = items.emplace_back();
            item.kind = game::kQueueItemVehicle;
            item.design = design;
        }
        break;
    case ChoiceTab::Facilities:
        if (game::Empire const* const owner = state.findEmpire(empire)) {
            for (std::uint32_t const facility : facilityChoices(rules, *owner, onlyLatest)) {
                game::QueueItem& item = items.emplace_back();
                item.kind = game::kQueueItemFacility;
                item.facility = static_cast<std::int32_t>(facility);
            }
        }
        break;
    case ChoiceTab::Upgrades:
        // Upgrades are worked out from one particular colony, so a vehicle, Multi-Add and a colony
        // of another empire all leave the list empty.
        if (builder.isColony() && !isMultiAdd(builder)) {
            game::Colony const* const colony = state.findColony(builder.planet);
            if (colony != nullptr && colony->owner == empire) {
                items = upgradeItems(rules, state, empire, *colony, false);
            }
        }
        break;
    }
    return items;
}

// An empty text means the item is accepted. In Multi-Add the checks stop at the first builder that
// refuses, so the order of the tagged builders decides which reason is shown; with none tagged the
// loop does not run and there is no refusal.
std::string refusalOf(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                      QueueRef const& builder, std::span<QueueRef const> tagged, game::QueueItem const& item) {
    if (!isMultiAdd(builder)) return rules.checkBuild(state, empire, builder, item);
    for (QueueRef const& each : tagged) {
        if (std::string refusal = rules.checkBuild(state, empire, each, item); !refusal.empty()) return refusal;
    }
    return {};
}

}  // namespace

bool builderCanBuildKind(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                         QueueRef const& ref, BuildKind kind) {
    if (ref.isColony()) {
        game::Colony const* const colony = state.findColony(ref.planet);
        // Ownership and population are settled before the kind is looked at, so an empty colony
        // can build neither ships nor units.
        if (colony == nullptr || colony->owner != empire || colony->totalPopulation() <= 0) return false;
        return kind == BuildKind::Units || rules.colonyHasSpaceYard(*colony);
    }
    // The kind plays no part for a vehicle: vehicleCanBuild gives one answer for ships and units
    // alike.
    game::Vehicle const* const vehicle = state.findVehicle(ref.vehicle);
    return vehicle != nullptr && vehicle->owner == empire && vehicleCanBuild(rules, state, *vehicle);
}

std::vector<std::uint32_t> facilityChoices(game::Rules const& rules, game::Empire const& empire, bool onlyLatest) {
    std::vector<std::uint32_t> choices;
    for (std::uint32_t i = 0; i < rules.facilities.size(); ++i) {
        if (rules.meetsRequirements(empire, rules.facilities[i].requirements)) choices.push_back(i);
    }
    // Requirements are checked first, so the last of a family is the last one the empire can have,
    // not the last in the data set. If 4, 5 and 6 are one family and the empire meets only 4 and
    // 5, the list keeps 5.
    return onlyLatest ? rules.lastOfEachFacilityFamily(choices) : choices;
}

std::vector<std::int32_t> designChoices(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId empire, bool units, bool onlyLatest) {
    std::vector<std::int32_t> choices;
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return choices;
    for (std::int32_t const id : owner->designs) {
        game::Design const* const design = designOf(state, id);
        // An entry of the empire's list counts only when the state still bears it out: a number
        // outside the designs, or a design with another owner, is passed over.
        if (design == nullptr || design->owner != empire) continue;
        if (isUnitDesign(rules, *design) != units) continue;
        if (onlyLatest && design->obsolete != 0) continue;
        choices.push_back(id);
    }
    return choices;
}

std::int32_t freeFacilitySlots(game::Rules const& rules, game::GameState const& state, game::Colony const& colony) {
    // Counted in 64 bits, so that taking off large queued counts cannot overflow on the way down;
    // the clamp at the end brings the figure back into range.
    std::int64_t free = rules.maxFacilities(state, colony);
    free -= static_cast<std::int64_t>(colony.facilities.size());
    for (game::QueueItem const& item : colony.queue.items) {
        // An item with a count of 0 or less still takes one slot. With room for 10, 6 built and
        // queued items of counts 0 and 2, this leaves 10 - 6 - 1 - 2 = 1.
        if (item.kind == game::kQueueItemFacility) free -= std::max(item.count, 1);
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(free, 0, INT32_MAX));
}

std::string designTypeName(game::Rules const& rules, game::GameState const& state, game::Design const& design) {
    // The figures are worked out for the empire that owns the design, which need not be the one
    // looking at it.
    game::DesignStats const stats = game::designStats(rules, state.findEmpire(design.owner), design.hull, design.entries);
    return game::ai::designTypeOf(rules, design, stats);
}

std::int32_t designOneTurnsWorth(game::Rules const& rules, game::GameState const& state, game::Design const& design,
                                 game::Resources const& rate) {
    // The special case below compares the type name letter for letter with what designTypeOf
    // returns, so renaming that type there would quietly switch it off.
    game::DesignStats const stats = game::designStats(rules, state.findEmpire(design.owner), design.hull, design.entries);
    // A satellite is launched one at a time, so no more than one is offered.
    if (game::ai::designTypeOf(rules, design, stats) == "Recon Satellite") return 1;
    return oneTurnsWorth(stats.cost, rate);
}

// Members are added while walking forward, so within a group the positions rise. "Ship", "base",
// "ship" give base {1}, Ship {0}, ship {2}.
std::vector<TextGroup> groupRowsByText(std::span<std::string const> texts) {
    std::vector<TextGroup> groups;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto found = std::find_if(groups.begin(), groups.end(), [&](TextGroup const& g) { return g.text == texts[i]; });
        // The iterator must be taken again from insert, because growing the vector can invalidate
        // the old one.
        if (found == groups.end()) found = groups.insert(groups.end(), TextGroup{texts[i], {}});
        found->members.push_back(static_cast<std::uint32_t>(i));
    }
    // Groups are told apart by exact text but sorted without regard to case, so "Ship" and "ship"
    // compare equal here; the stable sort keeps them in first-seen order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](TextGroup const& a, TextGroup const& b) { return lessNoCase(a.text, b.text); });
    return groups;
}

std::vector<ScheduleRow> queueSchedule(game::Rules const& rules, game::GameState const& state,
                                       game::ConstructionQueue const& queue, game::Resources const& rate) {
    std::vector<sdk::QueueItemForecast> const forecast = sdk::forecastQueueItems(rules, state, queue, rate);
    std::vector<ScheduleRow> rows;
    rows.reserve(forecast.size());
    // Forecast and queue are matched by position, and the double bound keeps both reads inside
    // their vectors if the lengths differ.
    for (std::size_t i = 0; i < forecast.size() && i < queue.items.size(); ++i) {
        ScheduleRow& row = rows.emplace_back();
        row.cost = forecast[i].cost;
        row.remaining = forecast[i].remaining;
        row.progress = progressFraction(row.cost, queue.items[i].spent);
        row.turns = forecast[i].turns;
        row.doneIn = forecast[i].done_in;
    }
    return rows;
}

std::string turnsText(std::int32_t turns) {
    // Any negative count reads as never, not just -1; 0 falls through to "0 turns".
    if (turns < 0) return "never";
    if (turns == 1) return "1 turn";
    return core::format("{} turns", turns);
}

std::vector<AvailableRow> availableRows(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId empire, QueueRef const& builder, ChoiceTab tab,
                                        bool onlyLatest, game::Resources const& rate,
                                        std::span<QueueRef const> tagged) {
    std::vector<AvailableRow> rows;
    game::Empire const* const owner = state.findEmpire(empire);
    for (game::QueueItem const& item : choiceItems(rules, state, empire, builder, tab, onlyLatest)) {
        // The reference stays good for the whole pass because nothing else is appended to rows
        // until the next one.
        AvailableRow& row = rows.emplace_back();
        row.item = item;
        row.label = queueItemLabel(rules, state, item);
        row.refusal = refusalOf(rules, state, empire, builder, tagged, item);
        row.cost = itemCost(rules, state, item);
        std::int32_t const turns = game::turnsAt(row.cost, rate);
        // Keeps to the range AvailableRow promises: any negative figure becomes -1, and 0 is
        // raised to 1, as an item is never shown as done in no time.
        row.turns = turns < 0 ? -1 : std::max(turns, 1);
        if (item.kind == game::kQueueItemVehicle) {
            game::Design const* const design = designOf(state, item.design);
            if (design != nullptr) {
                row.group = designTypeName(rules, state, *design);
                // Kept apart from the refusal, so a design can be marked for lacking technology
                // whatever the builder says. An empire that is not found counts as lacking it.
                row.techBlocked = owner == nullptr || !rules.canBuildDesign(*owner, *design);
            }
        } else if (game::Facility const* const facility =
                       item.facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(item.facility))) {
            // An item that finds no facility keeps an empty group and ends up under
            // kNoTypeHeading.
            row.group = facility->group;
        }
    }
    return rows;
}

std::vector<AvailableLine> availableLines(std::span<AvailableRow const> rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    // One text is pushed for each row in row order, so the member positions that groupRowsByText
    // returns serve directly as row indices.
    for (AvailableRow const& row : rows) texts.push_back(row.group);
    std::vector<AvailableLine> lines;
    for (TextGroup const& group : groupRowsByText(texts)) {
        // The heading is replaced only after sorting, so "No Type" stands first, where the empty
        // text sorts, and not under N. Rows with groups "Mine" and "" give: No Type, row 1, Mine,
        // row 0.
        lines.push_back(AvailableLine{true, group.text.empty() ? std::string(kNoTypeHeading) : group.text, 0});
        for (std::uint32_t const member : group.members) lines.push_back(AvailableLine{false, {}, member});
    }
    return lines;
}

}  // namespace vastrel::client::classic
