/*
 * Gives the empires of a new game the designs listed in their setups, then builds their starting
 * ships from the designs the empires own. Setups, ship lists and homeworlds are matched to empires
 * by position in their lists. Ships name a design type rather than a design, so a ship relying on
 * a setup design needs addSetupDesigns to have run first. Entries that cannot be used are skipped
 * without an error.
 */
#include "game/galaxy/starting_designs.h"

#include "datafile/names.h"
#include "game/ai/designs/design_types.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Checks that the hull, component and mount indices lie within the rules' tables; a mount of -1 is
// accepted too. An empty entry list passes here.
bool fitsDataSet(Rules const& rules, Design const& design) noexcept {
    if (design.hull < 0 || static_cast<std::size_t>(design.hull) >= rules.vehicleSizes.size()) return false;
    return std::all_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& entry) {
        bool const component =
            entry.component >= 0 && static_cast<std::size_t>(entry.component) < rules.components.size();
        bool const mount =
            entry.mount == -1 || (entry.mount >= 0 && static_cast<std::size_t>(entry.mount) < rules.mounts.size());
        return component && mount;
    });
}

// The empire's newest design of the type not made obsolete; the first
// listed of equal turns.
Design const* newestOfType(GameState const& state, Empire const& empire, std::string_view type) {
    Design const* newest = nullptr;
    for (std::int32_t const id : empire.designs) {
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        Design const& design = state.designs[static_cast<std::size_t>(id)];
        if (design.obsolete != 0 || !datafile::sameName(design.design_type, type)) continue;
        // The strict comparison keeps the earlier of equals: for turns 3, 5, 5 the second design
        // is returned.
        if (newest == nullptr || design.created_turn > newest->created_turn) newest = &design;
    }
    return newest;
}

}  // namespace

void addSetupDesigns(Rules const& rules, GameState& state, GameSetup const& setup) {
    std::size_t const empires = std::min(setup.empires.size(), state.empires.size());
    for (std::size_t position = 0; position < empires; ++position) {
        EmpireId const owner{static_cast<std::int32_t>(position)};
        for (Design const& wanted : setup.empires[position].designs) {
            if (!fitsDataSet(rules, wanted) || wanted.name.empty()) continue;
            // The indices were checked first, so designStats gets only ones that exist in the
            // tables; a design with any reported problem is dropped.
            if (!designStats(rules, nullptr, wanted.hull, wanted.entries).problems.empty()) continue;
            // Built afresh, so only the fields assigned below come from the setup; the owner is
            // the empire at this position, whatever the setup's design says.
            Design design;
            design.owner = owner;
            design.name = state.uniqueDesignName(wanted.name);
            design.design_type = wanted.design_type;
            design.hull = wanted.hull;
            design.entries = wanted.entries;
            design.strategy = state.keptStrategy(owner, wanted.strategy);
            design.created_turn = wanted.created_turn;
            state.addDesign(std::move(design));
        }
    }
}

std::string startingShipType(std::string_view wanted, std::string_view nativeSurface) {
    // Colony ships have a type that depends on the race's native surface; any other word is used
    // as the design type unchanged.
    if (datafile::sameName(wanted, "Colony")) return ai::colonyDesignType(nativeSurface);
    return std::string(wanted);
}

void addStartingShips(Rules const& rules, GameState& state, std::vector<std::vector<std::string>> const& startingShips,
                      std::span<ObjectId const> homeworlds) {
    std::size_t const empires = std::min(state.empires.size(), startingShips.size());
    for (std::size_t position = 0; position < empires; ++position) {
        // Empires past the end of the homeworld list get no ships, while a homeworld that is not
        // found skips just that empire.
        if (position >= homeworlds.size()) break;
        Object const* const home = state.findObject(homeworlds[position]);
        if (home == nullptr) continue;
        Location const at = home->location();
        for (std::string const& wanted : startingShips[position]) {
            Empire const& empire = state.empires[position];
            Design const* const design =
                newestOfType(state, empire, startingShipType(wanted, empire.race.native_surface));
            // Without a current design of the type this one ship is left out, and the rest of the
            // list still goes ahead.
            if (design == nullptr) continue;
            // The id and the supply are read before createVehicle, which may change the state that
            // design points into; design is not used afterwards.
            std::int32_t const designId = design->id;
            // Full supply is what the design holds, for no particular empire.
            std::int64_t const supply = designStats(rules, nullptr, design->hull, design->entries).supplyStorage;
            Vehicle& ship = rules.createVehicle(state, empire.id, designId, at, -1);
            ship.supply = supply;
        }
    }
}

}  // namespace vastrel::game
