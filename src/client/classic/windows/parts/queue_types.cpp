/*
 * Turns a recipe into queue items and a queue back into a recipe. A recipe with fill kinds spreads
 * the empire's best facilities over a colony's free slots; any other has its names looked up among
 * the empire's designs and the rules' facilities, and a name that leads nowhere adds nothing. The
 * way back swaps ids for names, so the result no longer depends on one game's numbering. The state
 * is only read, and the items are returned to the caller.
 */
#include "client/classic/windows/parts/queue_types.h"

#include "client/classic/windows/parts/construction_choices.h"
#include "datafile/names.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::AbilityType;

QueueTypeSpec fillType(std::string name, std::vector<AbilityType> kinds) {
    // The empty list in the middle is the items: applyQueueType tells a fill type by its fill
    // kinds alone.
    return QueueTypeSpec{std::move(name), {}, std::move(kinds)};
}

std::int32_t atLeastOne(std::int32_t count) noexcept { return std::max(count, 1); }

game::QueueItem madeItem(std::uint8_t kind) {
    game::QueueItem item;
    item.kind = kind;
    return item;
}

std::optional<std::int32_t> familyNamed(game::Rules const& rules, std::string_view name) {
    for (game::Facility const& facility : rules.facilities) {
        // The first facility of the name settles the family. Only the family is kept, so the item
        // added later may be another facility of it, the best the empire can build.
        if (datafile::sameName(facility.name, name)) return facility.family;
    }
    return std::nullopt;
}

// The last design of the name that is not obsolete; the first when all are.
std::optional<std::int32_t> designNamed(game::GameState const& state, game::Empire const& empire,
                                        std::string_view name) {
    std::optional<std::int32_t> chosen;
    for (std::int32_t const id : empire.designs) {
        // Design ids serve as indexes into the state's list, so they are range checked before use.
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        game::Design const& design = state.designs[static_cast<std::size_t>(id)];
        if (design.owner != empire.id || !datafile::sameName(design.name, name)) continue;
        // The first match is taken whether obsolete or not, then only a current one replaces it:
        // matches 3 obsolete, 5 current and 8 obsolete give 5.
        if (!chosen || design.obsolete == 0) chosen = id;
    }
    return chosen;
}

void addNamedItem(game::Rules const& rules, game::GameState const& state, game::Empire const& empire,
                  QueueTypeItem const& typeItem, std::vector<game::QueueItem>& out) {
    if (typeItem.kind == game::kQueueItemVehicle) {
        std::optional<std::int32_t> const design = designNamed(state, empire, typeItem.name);
        if (!design) return;
        game::QueueItem item = madeItem(game::kQueueItemVehicle);
        item.design = *design;
        // Vehicles stay one item with a count, held between 1 and the most the queue commands
        // take.
        item.count = std::min(atLeastOne(typeItem.count), game::cmd::kMaxQueueItemCount);
        out.push_back(item);
        return;
    }
    std::optional<std::int32_t> const family = familyNamed(rules, typeItem.name);
    if (!family) return;
    std::optional<std::uint32_t> const best = rules.bestFacility(empire, *family);
    if (!best) return;
    // One upgrade item is added whatever the recipe's count says.
    if (typeItem.kind == game::kQueueItemUpgrade) {
        game::QueueItem item = madeItem(game::kQueueItemUpgrade);
        item.facility = static_cast<std::int32_t>(*best);
        out.push_back(item);
        return;
    }
    game::QueueItem item = madeItem(game::kQueueItemFacility);
    item.facility = static_cast<std::int32_t>(*best);
    // A facility count becomes that many separate items, so a count of 3 adds three;
    // queueTypeFromQueue folds such a run together again.
    out.insert(out.end(), static_cast<std::size_t>(atLeastOne(typeItem.count)), item);
}

void addFill(game::Rules const& rules, game::GameState const& state, game::Empire const& empire,
             QueueRef const& builder, std::span<AbilityType const> kinds, std::vector<game::QueueItem>& out) {
    if (!builder.isColony()) return;
    game::Colony const* const colony = state.findColony(builder.planet);
    if (colony == nullptr || colony->owner != empire.id) return;
    std::vector<std::uint32_t> candidates;
    for (AbilityType const kind : kinds) {
        // A kind for which the empire can build nothing drops out, and the others share its slots.
        if (std::optional<std::uint32_t> const best = rules.bestFacilityWith(empire, kind)) candidates.push_back(*best);
    }
    // Also keeps the remainder below from dividing by zero.
    if (candidates.empty()) return;
    std::int32_t const free = freeFacilitySlots(rules, state, *colony);
    // Takes the candidates in turn: with four of them and six free slots the picks are 0, 1, 2, 3,
    // 0, 1. With no free slot nothing is added.
    for (std::int32_t i = 0; i < free; ++i) {
        game::QueueItem item = madeItem(game::kQueueItemFacility);
        item.facility = static_cast<std::int32_t>(candidates[static_cast<std::size_t>(i) % candidates.size()]);
        out.push_back(item);
    }
}

}  // namespace

std::vector<QueueTypeSpec> builtInQueueTypes() {
    std::vector<QueueTypeSpec> types;
    types.push_back(fillType("Fill free slots: minerals", {AbilityType::ResourceGenerationMinerals}));
    types.push_back(fillType("Fill free slots: organics", {AbilityType::ResourceGenerationOrganics}));
    types.push_back(fillType("Fill free slots: radioactives", {AbilityType::ResourceGenerationRadioactives}));
    types.push_back(fillType("Fill free slots: research", {AbilityType::PointGenerationResearch}));
    types.push_back(fillType("Fill free slots: intelligence", {AbilityType::PointGenerationIntelligence}));
    types.push_back(fillType("Fill free slots: balanced",
                             {AbilityType::ResourceGenerationMinerals, AbilityType::ResourceGenerationOrganics,
                              AbilityType::ResourceGenerationRadioactives, AbilityType::PointGenerationResearch}));
    return types;
}

std::vector<game::QueueItem> applyQueueType(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId empire, QueueRef const& builder,
                                            QueueTypeSpec const& type) {
    std::vector<game::QueueItem> items;
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return items;
    // Fill kinds win: a type that had items as well would have them ignored.
    if (!type.fillKinds.empty()) {
        addFill(rules, state, *owner, builder, type.fillKinds, items);
        return items;
    }
    for (QueueTypeItem const& typeItem : type.items) addNamedItem(rules, state, *owner, typeItem, items);
    return items;
}

QueueTypeSpec queueTypeFromQueue(game::Rules const& rules, game::GameState const& state, std::string name,
                                 std::span<game::QueueItem const> items) {
    QueueTypeSpec type;
    type.name = std::move(name);
    for (game::QueueItem const& item : items) {
        if (item.kind == game::kQueueItemVehicle) {
            if (item.design < 0 || static_cast<std::size_t>(item.design) >= state.designs.size()) continue;
            type.items.push_back(QueueTypeItem{game::kQueueItemVehicle,
                                               state.designs[static_cast<std::size_t>(item.design)].name,
                                               std::clamp(item.count, 1, kMaxQueueTypeItemCount)});
            continue;
        }
        // The sign is tested before the cast, which would turn a negative id into a huge index.
        game::Facility const* const facility =
            item.facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(item.facility));
        if (facility == nullptr) continue;
        // Vehicles were dealt with above, so any kind but an upgrade is kept as a facility.
        bool const isFacility = item.kind != game::kQueueItemUpgrade;
        // Only neighbours are joined, so the building order survives: A, A, B, A becomes A twice,
        // B, A. A run longer than kMaxQueueTypeItemCount goes on in a new item.
        if (isFacility && !type.items.empty()) {
            QueueTypeItem& last = type.items.back();
            if (last.kind == game::kQueueItemFacility && last.name == facility->name &&
                last.count < kMaxQueueTypeItemCount) {
                ++last.count;
                continue;
            }
        }
        // Starts at 1 whatever count the queue item itself carries.
        type.items.push_back(QueueTypeItem{isFacility ? game::kQueueItemFacility : game::kQueueItemUpgrade,
                                           facility->name, 1});
    }
    return type;
}

bool nameAvailable(std::span<std::string const> names, std::string_view name, std::size_t limit) noexcept {
    if (name.empty() || name.size() > kMaxQueueTypeNameBytes || names.size() >= limit) return false;
    return std::none_of(names.begin(), names.end(), [&](std::string const& each) { return each == name; });
}

bool nameAvailable(std::span<QueueTypeSpec const> types, std::string_view name, std::size_t limit) {
    // The names are copied because the other overload needs them side by side; the copying
    // allocates, so this one is not noexcept.
    std::vector<std::string> names;
    names.reserve(types.size());
    for (QueueTypeSpec const& type : types) names.push_back(type.name);
    return nameAvailable(names, name, limit);
}

}  // namespace vastrel::client::classic
