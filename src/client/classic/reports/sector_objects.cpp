/*
 * Answers which objects of a star system a viewer may be shown, as a list of ids or as a yes or
 * no. The system lookups share one gate, exploredSystem, so an unknown viewer, an unknown system
 * and an unexplored one end in the same empty answer. Past the gate, visibleObjects and
 * hasVisibleObject put the same tests to the system's objects, while sectorPlanets goes by kind
 * and sector alone and then sorts by slot.
 */
#include "client/classic/reports/sector_objects.h"

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The system, when the viewer may be shown anything of it at all.
game::System const* exploredSystem(game::GameState const& state, game::EmpireId viewer, game::SystemId system) {
    game::Empire const* const empire = state.findEmpire(viewer);
    if (empire == nullptr || !empire->knowledge.hasExplored(system)) return nullptr;
    return state.findSystem(system);
}

}  // namespace

std::int32_t planetSizeRank(game::Rules const& rules, game::Object const& object) noexcept {
    if (object.kind != game::kObjectPlanet) return 0;
    return rules.objectSizeNumber(object);
}

std::vector<game::ObjectId> visibleObjects(game::Rules const& rules, game::GameState const& state,
                                           game::EmpireId viewer, game::SystemId system,
                                           std::optional<game::Sector> sector) {
    std::vector<game::ObjectId> seen;
    game::System const* const found = exploredSystem(state, viewer, system);
    if (found == nullptr) return seen;
    for (game::ObjectId const id : found->objects) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr) continue;
        if (sector && !(object->sector == *sector)) continue;
        // hasVisibleObject repeats these three tests, so a change here has to be made there too,
        // or the list could be empty where the short answer is true.
        if (rules.seesPlanet(state, viewer, id)) seen.push_back(id);
    }
    return seen;
}

bool hasVisibleObject(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                      game::SystemId system, std::optional<game::Sector> sector) {
    game::System const* const found = exploredSystem(state, viewer, system);
    if (found == nullptr) return false;
    // Stops at the first object that passes; an id the state cannot find counts as not seen.
    return std::any_of(found->objects.begin(), found->objects.end(), [&](game::ObjectId id) {
        game::Object const* const object = state.findObject(id);
        return object != nullptr && (!sector || object->sector == *sector) && rules.seesPlanet(state, viewer, id);
    });
}

std::vector<game::ObjectId> sectorPlanets(game::GameState const& state, game::EmpireId viewer,
                                          game::Location const& location) {
    std::vector<game::ObjectId> planets;
    game::System const* const found = exploredSystem(state, viewer, location.system);
    if (found == nullptr) return planets;
    for (game::ObjectId const id : found->objects) {
        game::Object const* const object = state.findObject(id);
        if (object != nullptr && object->kind == game::kObjectPlanet && object->sector == location.sector) {
            planets.push_back(id);
        }
    }
    // Being stable, the sort keeps planets of equal slot in the order the system lists them.
    std::stable_sort(planets.begin(), planets.end(), [&](game::ObjectId a, game::ObjectId b) {
        return state.objectSlot(a) < state.objectSlot(b);
    });
    return planets;
}

}  // namespace vastrel::client::classic
