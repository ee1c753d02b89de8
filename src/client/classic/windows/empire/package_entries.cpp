// Package entries: grouping, the tabs' items and the lines of the lists.

#include "client/classic/windows/empire/package_entries.h"

#include "client/classic/reports/met_empires.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "core/format.h"
#include "game/diplomacy/package_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The resource a resources item holds: the first with an amount, minerals
// when it holds none.
std::int32_t resourceOf(game::PackageItem const& item) noexcept {
    if (item.amount.minerals != 0) return 0;
    if (item.amount.organics != 0) return 1;
    if (item.amount.radioactives != 0) return 2;
    return 0;
}

// Numbers the resources as resourceOf does: 1 is organics, 2 radioactives, anything else minerals.
// The array in groupItems and the cast to game::Resource in packageEntryText rely on the same
// order. It returns a reference so that callers can write the amount.
std::int64_t& amountOf(game::Resources& amounts, std::int32_t resource) noexcept {
    if (resource == 1) return amounts.organics;
    if (resource == 2) return amounts.radioactives;
    return amounts.minerals;
}

// Keeps the rule that a resources entry holds one resource, with an amount of exactly count times
// 1000: a count of 25 for resource 1 gives 25,000 organics and zero of the others. The old amounts
// are wiped first, so the resource has to be passed in and can't be read from the item here.
// Whoever changes the count of a resources entry must call this afterwards.
void setThousands(PackageEntry& entry, std::int32_t resource) {
    entry.item.amount = {};
    amountOf(entry.item.amount, resource) = std::int64_t{entry.count} * 1000;
}

// The id an item names for its kind.
std::int32_t itemId(game::PackageItem const& item) noexcept {
    // A system and its star chart give the same number, so an id means something only together
    // with the kind.
    switch (item.kind) {
        case game::kItemTechnology: return item.tech;
        case game::kItemPlanet: return item.planet;
        case game::kItemVehicle: return item.vehicle;
        case game::kItemStarChart:
        case game::kItemSystem: return item.system;
        case game::kItemTreaty: return item.treaty;
        case game::kItemCommChannel: return item.empire;
        default: return -1;
    }
}

// Entries that stack by count: resources of one resource, "any" items of
// one kind.
bool stacksWith(PackageEntry const& entry, game::PackageItem const& item) noexcept {
    if (entry.item.kind != item.kind) return false;
    if (item.kind == game::kItemResources) return resourceOf(entry.item) == resourceOf(item);
    // Both sides must be "any" items; one that names a certain planet or ship never stacks.
    return game::isAnyItem(entry.item) && game::isAnyItem(item);
}

// For resources the item only tells which resource is meant: its own amount is replaced by the
// count in thousands.
PackageEntry stackEntry(game::PackageItem const& item, std::int32_t count) {
    PackageEntry entry{item, count};
    if (item.kind == game::kItemResources) setThousands(entry, resourceOf(item));
    return entry;
}

// `amount` more onto the stack of the item's sort, no entry passing the
// most: the first entry with room takes what fits, new entries the rest.
void addStacked(std::vector<PackageEntry>& entries, game::PackageItem const& item, std::int32_t amount) {
    // Zero or less adds nothing, so the count of a stack can't shrink through here.
    if (amount <= 0) return;
    // Tops up a single stack, the first with room, and leaves the rest to new entries. If the most
    // were 100, adding 30 to a stack of 90 would fill it to 100 and append one of 20.
    auto const room = std::find_if(entries.begin(), entries.end(), [&](PackageEntry const& entry) {
        return stacksWith(entry, item) && entry.count < kMaxEntryCount;
    });
    if (room != entries.end()) {
        std::int32_t const taken = std::min(amount, kMaxEntryCount - room->count);
        room->count += taken;
        // The amount has to follow the new count. Since the stack matched, its resource is the
        // item's.
        if (item.kind == game::kItemResources) setThousands(*room, resourceOf(item));
        amount -= taken;
    }
    while (amount > 0) {
        std::int32_t const taken = std::min(amount, kMaxEntryCount);
        entries.push_back(stackEntry(item, taken));
        amount -= taken;
    }
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for the negative values a
    // plain char can have. It works byte by byte, which is enough for a sort key.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Ids are positions in the galaxy's list of systems; one outside it reads as "?".
std::string systemName(game::GameState const& state, std::int32_t system) {
    if (system < 0 || static_cast<std::size_t>(system) >= state.galaxy.systems.size()) return "?";
    return state.galaxy.systems[static_cast<std::size_t>(system)].name;
}

std::string planetName(game::GameState const& state, std::int32_t planet) {
    game::Object const* const object = planet < 0 ? nullptr : state.findObject(game::ObjectId{planet});
    return object == nullptr ? std::string("?") : object->name;
}

// Colony slots are indexed by the planet's object id, and an empty slot means no colony. The
// pointer reaches into the state, so it mustn't be kept past a change to the colonies.
game::Colony const* colonyOf(game::GameState const& state, std::int32_t planet) {
    if (planet < 0 || static_cast<std::size_t>(planet) >= state.colonies.size()) return nullptr;
    std::optional<game::Colony> const& colony = state.colonies[static_cast<std::size_t>(planet)];
    return colony ? &*colony : nullptr;
}

// With no id filled in, the result serves availableItems as the "any" row of its kind. Code that
// means a particular thing has to set the matching id field afterwards.
game::PackageItem itemOf(std::uint8_t kind) {
    game::PackageItem item;
    item.kind = kind;
    return item;
}

// The kind a tab adds; none for Resources.
std::uint8_t tabKind(PackageCategory category) noexcept {
    switch (category) {
        case PackageCategory::Systems: return game::kItemSystem;
        case PackageCategory::Planets: return game::kItemPlanet;
        case PackageCategory::Technology: return game::kItemTechnology;
        case PackageCategory::Ships:
        case PackageCategory::Units: return game::kItemVehicle;
        case PackageCategory::StarCharts: return game::kItemStarChart;
        case PackageCategory::Treaty: return game::kItemTreaty;
        case PackageCategory::CommChannels: return game::kItemCommChannel;
        case PackageCategory::Resources: break;
    }
    return game::kItemResources;
}

// Tabs where the other side can be left to choose. Resources are given by amount, and systems and
// treaties have to be named.
bool hasAnyRow(PackageCategory category) noexcept {
    return category != PackageCategory::Systems && category != PackageCategory::Resources &&
           category != PackageCategory::Treaty;
}

// Negative stack counts are taken as zero: stacks of 3, -1 and 2 hold 5 units.
std::int32_t unitsHeld(game::Vehicle const& vehicle) noexcept {
    std::int32_t units = 0;
    for (game::UnitStack const& stack : vehicle.cargo.units) units += std::max(stack.count, 0);
    return units;
}

// Serves both the Systems and the Star Charts tab, which differ only in the kind put on the item.
// It goes by the writer's own exploration whether the item is given or asked for, and lists
// systems in index order.
void exploredSystems(game::GameState const& state, game::Empire const& writer, std::uint8_t kind,
                     std::vector<game::PackageItem>& items) {
    for (std::size_t i = 0; i < state.galaxy.systems.size(); ++i) {
        auto const id = static_cast<std::int32_t>(i);
        if (!writer.knowledge.hasExplored(game::SystemId{id})) continue;
        game::PackageItem item = itemOf(kind);
        item.system = id;
        items.push_back(item);
    }
}

void planets(game::Rules const& rules, game::GameState const& state, game::Empire const& writer,
             game::EmpireId owner, bool giving, std::vector<game::PackageItem>& items) {
    // Marks where this list's own rows start. The sorts below begin here, so the "any" row already
    // in `items` stays on top.
    std::size_t const first = items.size();
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != owner) continue;
        game::Object const* const object = state.findObject(colony->planet);
        if (object == nullptr) continue;
        // Our own planets are listed without further test. One we ask for must lie in a system we
        // have explored and be detected by us, so the list doesn't reveal colonies we couldn't
        // know of.
        if (!giving && (!writer.knowledge.hasExplored(object->system) ||
                        !rules.detectsPlanet(state, writer.id, colony->planet))) {
            continue;
        }
        game::PackageItem item = itemOf(game::kItemPlanet);
        item.planet = colony->planet.value;
        items.push_back(item);
    }
    // Space-object order, which the colony slots follow.
    auto const byId = [](game::PackageItem const& a, game::PackageItem const& b) { return a.planet < b.planet; };
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(), byId);
    // Planets we give stay in id order; those we ask for are sorted again by name, ignoring case.
    // That sort is stable too, so planets of the same name keep their id order.
    if (giving) return;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                     [&](game::PackageItem const& a, game::PackageItem const& b) {
                         return lowered(planetName(state, a.planet)) < lowered(planetName(state, b.planet));
                     });
}

void technologies(game::Rules const& rules, game::GameState const& state, game::Empire const& writer, bool giving,
                  std::vector<game::PackageItem>& items) {
    if (!state.options.allow_tech_trades) return;
    std::size_t const first = items.size();
    for (std::size_t area = 0; area < rules.techAreas.size(); ++area) {
        // Giving needs at least one level of our own. Asking needs an area we can research;
        // whether the other empire has it isn't looked at, so the list gives nothing away about
        // them.
        bool const listed = giving ? writer.research.level(area) > 0
                                   : rules.canResearch(state, writer, static_cast<std::uint32_t>(area));
        if (!listed) continue;
        game::PackageItem item = itemOf(game::kItemTechnology);
        item.tech = static_cast<std::int32_t>(area);
        items.push_back(item);
    }
    // Indexing without a check is fine here, as each item sorted below got its area number from
    // the loop above.
    auto const name = [&](game::PackageItem const& item) {
        return lowered(rules.techAreas[static_cast<std::size_t>(item.tech)].name);
    };
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                     [&](game::PackageItem const& a, game::PackageItem const& b) { return name(a) < name(b); });
}

void vehicles(game::Rules const& rules, game::GameState const& state, game::Empire const& writer,
              game::EmpireId owner, bool giving, bool units, std::vector<game::PackageItem>& items) {
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != owner || vehicle.count <= 0) continue;
        // Units in space aren't offered themselves, in either tab; what is listed are the vehicles
        // that may carry them.
        if (game::isUnit(rules.vehicleType(state, vehicle))) continue;
        // A foreign vehicle can be asked for only while the writer has it in view.
        if (!giving && !writer.knowledge.hasVehicleInView(vehicle.id)) continue;
        // Empty carriers are dropped from the Units tab only when giving. When asking, Ships and
        // Units list the same vehicles and differ just in the text of their rows.
        if (giving && units && unitsHeld(vehicle) == 0) continue;
        game::PackageItem item = itemOf(game::kItemVehicle);
        item.vehicle = vehicle.id.value;
        items.push_back(item);
    }
}

// The tab is needed besides the kind because ships and unit transports are both vehicle items.
std::string_view anyRowText(std::uint8_t kind, PackageCategory category) noexcept {
    switch (kind) {
        case game::kItemTechnology: return "Any technology (they choose)";
        case game::kItemPlanet: return "Any planet (they choose)";
        case game::kItemVehicle:
            return category == PackageCategory::Units ? "Any unit transport (they choose)" : "Any ship (they choose)";
        case game::kItemStarChart: return "Any star chart (they choose)";
        case game::kItemCommChannel: return "Any comm channel (they choose)";
        default: return "Any (they choose)";
    }
}

// Two vehicles under the name "Hauler" with the design "Mule" and one unit aboard read "Hauler x2
// (Mule, 1 unit)" in the Units tab and "Hauler x2 (Mule)" in the Ships tab. A design that isn't
// found leaves the brackets without a name.
std::string vehicleRowText(game::GameState const& state, game::PackageItem const& item, bool units) {
    game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{item.vehicle});
    if (vehicle == nullptr) return "?";
    std::string const name =
        vehicle->count >= 2 ? core::format("{} x{}", vehicle->name, vehicle->count) : vehicle->name;
    game::Design const* const design = designAt(state, vehicle->design);
    std::string const designName = design == nullptr ? std::string() : design->name;
    if (!units) return core::format("{} ({})", name, designName);
    std::int32_t const held = unitsHeld(*vehicle);
    return core::format("{} ({}, {} unit{})", name, designName, held, held == 1 ? "" : "s");
}

}  // namespace

// The first that applies wins and they don't multiply: times10 beats times100, and Shift counts
// only when neither is set. So times100 with Shift is 100, not 1,000.
std::int32_t clickAmount(bool times10, bool times100, bool shift) noexcept {
    if (times10) return 10;
    if (times100) return 100;
    return shift ? 10 : 1;
}

bool categoryAllowed(game::GameOptions const& options, PackageCategory category) noexcept {
    return category != PackageCategory::Technology || options.allow_tech_trades;
}

game::PackageItem resourcesItem(std::int32_t resource) {
    game::PackageItem item = itemOf(game::kItemResources);
    // A thousand is one step of an entry's count, the smallest amount a resources entry can hold.
    amountOf(item.amount, resource) = 1000;
    return item;
}

// Builds the rows of one tab. `giving` decides whose planets and vehicles are listed, while what
// may be seen is always judged by the writer's knowledge. The result is empty when either empire
// is missing, when both are the same, for Resources, and for Technology where the game doesn't
// allow trading it.
std::vector<game::PackageItem> availableItems(game::Rules const& rules, game::GameState const& state,
                                              game::EmpireId writer, game::EmpireId other, PackageCategory category,
                                              bool giving) {
    std::vector<game::PackageItem> items;
    game::Empire const* const us = state.findEmpire(writer);
    if (us == nullptr || state.findEmpire(other) == nullptr || writer == other) return items;
    if (category == PackageCategory::Resources) return items;
    if (category == PackageCategory::Technology && !state.options.allow_tech_trades) return items;
    game::EmpireId const owner = giving ? writer : other;
    // Goes in before the real rows, and only when asking, since it is the other empire that
    // chooses. The helpers sort from their own first row on, which keeps this one at the top.
    if (!giving && hasAnyRow(category)) items.push_back(itemOf(tabKind(category)));
    switch (category) {
        case PackageCategory::Systems: exploredSystems(state, *us, game::kItemSystem, items); break;
        case PackageCategory::StarCharts: exploredSystems(state, *us, game::kItemStarChart, items); break;
        case PackageCategory::Planets: planets(rules, state, *us, owner, giving, items); break;
        case PackageCategory::Technology: technologies(rules, state, *us, giving, items); break;
        case PackageCategory::Ships:
        case PackageCategory::Units:
            vehicles(rules, state, *us, owner, giving, category == PackageCategory::Units, items);
            break;
        case PackageCategory::Treaty: {
            game::Treaty current = game::Treaty::None;
            // Relations are indexed by empire id. If the other empire lies past their end, the
            // treaty counts as None, and packageTreaties then has no current one to leave out.
            if (static_cast<std::size_t>(other.value) < us->relations.size()) {
                current = static_cast<game::Treaty>(us->relations[static_cast<std::size_t>(other.value)].treaty);
            }
            for (game::Treaty const treaty : packageTreaties(current)) {
                game::PackageItem item = itemOf(game::kItemTreaty);
                item.treaty = static_cast<std::uint8_t>(treaty);
                items.push_back(item);
            }
            break;
        }
        case PackageCategory::CommChannels:
            for (game::EmpireId const id : empiresInContact(state, writer)) {
                // The empire the package is for isn't listed as a channel to itself.
                if (id == other) continue;
                game::PackageItem item = itemOf(game::kItemCommChannel);
                item.empire = id.value;
                items.push_back(item);
            }
            break;
        case PackageCategory::Resources: break;
    }
    return items;
}

std::string availableItemText(game::Rules const& rules, game::GameState const& state, game::EmpireId writer,
                              PackageCategory category, bool giving, game::PackageItem const& item) {
    // Must come first: an "any" item has no id to look up, and the cases below would answer "?"
    // for it.
    if (game::isAnyItem(item)) return std::string(anyRowText(item.kind, category));
    switch (item.kind) {
        case game::kItemTechnology: {
            if (item.tech < 0 || static_cast<std::size_t>(item.tech) >= rules.techAreas.size()) return "?";
            game::Empire const* const us = state.findEmpire(writer);
            // This is the writer's level in both directions. At level 3 the row ends in "(level
            // 3)" when giving and "(we have 3)" when asking, so the other empire's level is never
            // shown.
            std::int32_t const level = us == nullptr ? 0 : us->research.level(static_cast<std::size_t>(item.tech));
            std::string const& name = rules.techAreas[static_cast<std::size_t>(item.tech)].name;
            return giving ? core::format("{} (level {})", name, level) : core::format("{} (we have {})", name, level);
        }
        case game::kItemPlanet: {
            game::Colony const* const colony = colonyOf(state, item.planet);
            bool const home = colony != nullptr && colony->homeworld != 0;
            return planetName(state, item.planet) + (home ? " (homeworld)" : "");
        }
        case game::kItemVehicle: return vehicleRowText(state, item, category == PackageCategory::Units);
        case game::kItemTreaty: return std::string(game::treatyName(static_cast<game::Treaty>(item.treaty)));
        case game::kItemCommChannel: {
            game::Empire const* const empire = state.findEmpire(game::EmpireId{item.empire});
            return empire == nullptr ? std::string("?") : empire->name;
        }
        case game::kItemStarChart:
        case game::kItemSystem: return systemName(state, item.system);
        default: return packageItemText(rules, state, item);
    }
}

bool holdsItem(std::span<PackageEntry const> entries, game::PackageItem const& item) noexcept {
    // Resources and "any" items may be added again and again, so they never count as already held.
    if (game::isAnyItem(item) || item.kind == game::kItemResources) return false;
    return std::any_of(entries.begin(), entries.end(), [&](PackageEntry const& entry) {
        // Kind and id must both match, or holding system 5 would block adding the star chart of
        // system 5.
        return entry.item.kind == item.kind && itemId(entry.item) == itemId(item);
    });
}

// Three rules by sort of item: resources and "any" items grow by `amount`; a treaty takes the
// place of the one held; anything else goes in once, a repeat being ignored. For the last two
// `amount` plays no part and the count is 1.
void addToGroup(std::vector<PackageEntry>& entries, game::PackageItem const& item, std::int32_t amount) {
    if (item.kind == game::kItemResources || game::isAnyItem(item)) {
        addStacked(entries, item, amount);
        return;
    }
    if (item.kind == game::kItemTreaty) {
        auto const held = std::find_if(entries.begin(), entries.end(),
                                       [](PackageEntry const& entry) { return entry.item.kind == game::kItemTreaty; });
        if (held != entries.end()) {
            // Overwritten in place, so a list built through here has at most one treaty and it
            // keeps its position.
            held->item = item;
            return;
        }
    } else if (holdsItem(entries, item)) {
        return;
    }
    entries.push_back(PackageEntry{item, 1});
}

// An index past the end is ignored, which covers a selection that outlived its entry.
void removeFromGroup(std::vector<PackageEntry>& entries, std::size_t index, std::int32_t amount) {
    if (index >= entries.size()) return;
    PackageEntry& entry = entries[index];
    bool const resources = entry.item.kind == game::kItemResources;
    // Strictly greater, so a stack never stays behind with a count of zero: taking 10 from 25
    // leaves 15, while taking 10 from 10 or from 3 erases the entry. Named items are erased
    // whatever the amount.
    if ((resources || game::isAnyItem(entry.item)) && entry.count > amount) {
        std::int32_t const resource = resourceOf(entry.item);
        entry.count -= amount;
        if (resources) setThousands(entry, resource);
        return;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

// Turns a message's flat item list into the editor's entries, keeping its order; ungroupItems goes
// the other way.
std::vector<PackageEntry> groupItems(std::span<game::PackageItem const> items) {
    std::vector<PackageEntry> entries;
    for (game::PackageItem const& item : items) {
        if (item.kind == game::kItemResources) {
            std::array<std::int64_t, 3> const amounts{item.amount.minerals, item.amount.organics,
                                                      item.amount.radioactives};
            for (std::int32_t resource = 0; resource < 3; ++resource) {
                // Whole thousands only: an item with 2,500 minerals and 3,000 organics becomes two
                // entries, with counts of 2 and 3. An amount above the most is spread over several
                // entries.
                std::int64_t thousands = amounts[static_cast<std::size_t>(resource)] / 1000;
                while (thousands > 0) {
                    auto const count = static_cast<std::int32_t>(std::min<std::int64_t>(thousands, kMaxEntryCount));
                    PackageEntry entry{resourcesItem(resource), count};
                    setThousands(entry, resource);
                    entries.push_back(entry);
                    thousands -= count;
                }
            }
        } else if (game::isAnyItem(item) && !entries.empty() && entries.back().item.kind == item.kind &&
                   game::isAnyItem(entries.back().item) && entries.back().count < kMaxEntryCount) {
            // Merges only with the entry directly before. Any planet, any planet, any ship, any
            // planet gives counts of 2, 1 and 1, so ungrouping restores the original order.
            // addStacked, by contrast, searches the whole list.
            ++entries.back().count;
        } else {
            entries.push_back(PackageEntry{item, 1});
        }
    }
    return entries;
}

std::vector<game::PackageItem> ungroupItems(std::span<PackageEntry const> entries) {
    std::vector<game::PackageItem> items;
    for (PackageEntry const& entry : entries) {
        // An "any" entry of 3 becomes three items. A resources entry stays a single item, because
        // its amount already includes the count: 25 thousand minerals are one item of 25,000. At
        // least one copy is written even for a count of zero.
        std::int32_t const copies = game::isAnyItem(entry.item) ? std::max(entry.count, 1) : 1;
        items.insert(items.end(), static_cast<std::size_t>(copies), entry.item);
    }
    return items;
}

bool sameItems(std::span<game::PackageItem const> a, std::span<game::PackageItem const> b) noexcept {
    // Order matters, and lists of different length are unequal; passing both ends keeps the
    // comparison from running past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The caller owns the cache, and the returned reference is to it. Ungrouping the cache and
// comparing shows whether the package has changed, so nobody has to report a change, and entries
// that still match are left as they are.
std::vector<PackageEntry> const& groupedPackage(std::vector<PackageEntry>& cache,
                                                std::span<game::PackageItem const> items) {
    if (!sameItems(ungroupItems(cache), items)) cache = groupItems(items);
    return cache;
}

std::string packageEntryText(game::Rules const& rules, game::GameState const& state, PackageEntry const& entry) {
    game::PackageItem const& item = entry.item;
    if (item.kind == game::kItemResources) {
        // A copy, because amountOf hands out a writable reference and the entry is const.
        game::Resources amounts = item.amount;
        if (amountOf(amounts, resourceOf(item)) <= 0) return packageItemText(rules, state, item);
        // Prints the count followed by three zeros, so a count of 25 reads "25000". It is right
        // only as long as amount and count agree, which setThousands sees to.
        return core::format("{} - {}000", game::resourceName(static_cast<game::Resource>(resourceOf(item))),
                            entry.count);
    }
    if (!game::isAnyItem(item)) return packageItemText(rules, state, item);
    // Starting value for system items and for any kind without a case below. An entry doesn't know
    // which tab it came from, so a unit transport also reads "Any Ship" here.
    std::string_view name = "Any System";
    switch (item.kind) {
        case game::kItemTechnology: name = "Any Tech Area"; break;
        case game::kItemPlanet: name = "Any Planet"; break;
        case game::kItemVehicle: name = "Any Ship"; break;
        case game::kItemStarChart: name = "Any Star Chart"; break;
        case game::kItemCommChannel: name = "Any Comm Channel"; break;
        default: break;
    }
    // The number appears from two up: "Any Ship" for one, "Any Ship - 3" for three.
    return entry.count >= 2 ? core::format("{} - {}", name, entry.count) : std::string(name);
}

}  // namespace vastrel::client::classic
