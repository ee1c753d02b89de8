/*
 * Works out what the Designs window lists, as free functions of the rules and the state that keep
 * nothing between calls. designsOfTab picks the ids for a tab, and groupDesigns sorts those ids
 * into named groups, asking designGroup for the name and lessIgnoringCase for the order.
 * groupDesigns indexes the state's designs directly, so it must be given ids that designsOfTab has
 * checked against the same state. Apart from that path, designsInService counts units and
 * shieldsText words a figure for the details.
 */
#include "client/classic/windows/ships/designs_list.h"

#include "client/classic/windows/parts/design_lookup.h"
#include "game/model/empire.h"
#include "game/queries/unit_stacks.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The count of the first stack of the design in the list, 0 without one.
[[nodiscard]] std::int64_t firstStackOf(game::UnitStacks const& stacks, std::int32_t design) noexcept {
    for (game::UnitStack const& stack : stacks) {
        // The search ends at the first match even if its count is 0 or less, which gives 0.
        if (stack.design == design) return std::max<std::int64_t>(stack.count, 0);
    }
    return 0;
}

}  // namespace

std::vector<std::int32_t> designsOfTab(game::Rules const& rules, game::GameState const& state,
                                       game::EmpireId empire, DesignsTab tab, bool hideObsolete) {
    std::vector<std::int32_t> listed;
    game::Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) return listed;
    bool const units = isUnitTab(tab);
    if (!isEnemyTab(tab)) {
        for (std::int32_t const id : own->designs) {
            game::Design const* const design = designAt(state, id);
            // Dropping ids without a design here is what lets groupDesigns and the window's lists
            // index state.designs without a check of their own.
            if (design == nullptr || isUnitDesign(rules, *design) != units) continue;
            if (hideObsolete && design->obsolete != 0) continue;
            listed.push_back(id);
        }
        return listed;
    }
    for (std::int32_t const id : own->knowledge.seenDesigns()) {
        game::Design const* const design = designAt(state, id);
        // The seen designs may include the empire's own, which belong on the other tabs. Hiding
        // obsolete designs has no effect here.
        if (design == nullptr || isUnitDesign(rules, *design) != units || design->owner == empire) continue;
        game::Empire const* const owner = design->owner.isNone() ? nullptr : state.findEmpire(design->owner);
        if (owner != nullptr && !owner->isAlive()) continue;
        listed.push_back(id);
    }
    return listed;
}

std::string designGroup(game::GameState const& state, game::Design const& design, DesignsTab tab) {
    if (!isEnemyTab(tab)) return design.design_type.empty() ? std::string("No Type") : design.design_type;
    game::Empire const* const owner = design.owner.isNone() ? nullptr : state.findEmpire(design.owner);
    return owner == nullptr ? std::string("Unknown") : owner->name;
}

bool lessIgnoringCase(std::string_view a, std::string_view b) noexcept {
    std::size_t const common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned bytes, so that those above 127 come after ASCII whether or not char
        // is signed.
        auto const x = static_cast<unsigned char>(ruleset::asciiLower(a[i]));
        auto const y = static_cast<unsigned char>(ruleset::asciiLower(b[i]));
        if (x != y) return x < y;
    }
    // "Ant" and "antler" agree over 3 bytes, and 3 < 6 puts "Ant" first.
    return a.size() < b.size();
}

std::vector<DesignGroup> groupDesigns(game::GameState const& state, std::vector<std::int32_t> const& ids,
                                      DesignsTab tab) {
    std::vector<DesignGroup> groups;
    std::vector<std::int32_t> byName = ids;
    // Sorting all designs by name first means each group below fills up in name order.
    std::stable_sort(byName.begin(), byName.end(), [&state](std::int32_t a, std::int32_t b) {
        return lessIgnoringCase(state.designs[static_cast<std::size_t>(a)].name,
                                state.designs[static_cast<std::size_t>(b)].name);
    });
    for (std::int32_t const id : byName) {
        std::string name = designGroup(state, state.designs[static_cast<std::size_t>(id)], tab);
        auto const found = std::find_if(groups.begin(), groups.end(),
                                        [&name](DesignGroup const& group) { return group.name == name; });
        if (found != groups.end()) {
            found->designs.push_back(id);
        } else {
            groups.push_back(DesignGroup{std::move(name), {id}});
        }
    }
    // The groups as first met in the listed order, then sorted stably.
    std::vector<DesignGroup> ordered;
    // The first pass met the groups in name order, but names equal except for case must keep the
    // order of `ids`. If `ids` meets "scout" before "Scout", this pass restores that order and the
    // stable sort leaves it. Each id was grouped above, so a group for its name exists.
    for (std::int32_t const id : ids) {
        std::string const name = designGroup(state, state.designs[static_cast<std::size_t>(id)], tab);
        if (std::any_of(ordered.begin(), ordered.end(), [&name](DesignGroup const& g) { return g.name == name; }))
            continue;
        auto const found = std::find_if(groups.begin(), groups.end(),
                                        [&name](DesignGroup const& group) { return group.name == name; });
        ordered.push_back(std::move(*found));
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](DesignGroup const& a, DesignGroup const& b) { return lessIgnoringCase(a.name, b.name); });
    return ordered;
}

std::int64_t designsInService(game::GameState const& state, std::int32_t design) {
    std::int64_t total = 0;
    for (game::Vehicle const& vehicle : state.vehicles) {
        for (game::UnitStack const& stack : game::unitStacks(vehicle)) {
            // All matching stacks of the vehicle itself count, but one from its cargo: stacks of 3
            // and 2 add 5 here and 3 there.
            if (stack.design == design && stack.count > 0) total += stack.count;
        }
        total += firstStackOf(vehicle.cargo.units, design);
    }
    for (std::optional<game::Colony> const& colony : state.colonies) {
        // A colony slot may be empty.
        if (colony) total += firstStackOf(colony->cargo.units, design);
    }
    return total;
}

std::string shieldsText(game::DesignStats const& stats) {
    // 300 and 50 phased give "300 + 50 phased"; none, or a negative number, gives "300".
    if (stats.phasedShields <= 0) return std::to_string(stats.shields);
    return std::to_string(stats.shields) + " + " + std::to_string(stats.phasedShields) + " phased";
}

}  // namespace vastrel::client::classic
