// An empire's colonies in a system, its home system, and the stars of a
// system: what production, delivery and the solar facilities count by.

#include "game/model/game_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {

std::vector<Colony const*> GameState::empireColoniesIn(EmpireId empire, SystemId system) const {
    std::vector<Colony const*> found;
    System const* const where = findSystem(system);
    if (where == nullptr) return found;
    for (ObjectId const object : where->objects) {
        Colony const* const colony = findColony(object);
        if (colony != nullptr && colony->owner == empire) found.push_back(colony);
    }
    return found;
}

std::vector<ObjectId> GameState::empireColonies(EmpireId empire) const {
    // The slot table's order of objects, without sorting in every vehicle
    // of the game only to pass over it.
    std::vector<std::pair<std::uint32_t, ObjectId>> found;
    // findColony and findObject with the lists held in locals: the walk
    // asks them of every object of the galaxy, and the list adds between
    // could otherwise change them for all the compiler knows.
    std::optional<Colony> const* const slots = colonies.data();
    std::size_t const slotCount = colonies.size();
    std::vector<Object> const& objects = galaxy.objects.list();
    for (System const& system : galaxy.systems) {
        for (ObjectId const id : system.objects) {
            // Most objects are someone else's or no one's: the object itself
            // is looked up only for the empire's own colonies. An id below 0
            // wraps past the count.
            auto const place = static_cast<std::size_t>(static_cast<std::uint32_t>(id.value));
            if (place >= slotCount || !slots[place].has_value() || slots[place]->owner != empire) continue;
            if (place < objects.size()) found.emplace_back(static_cast<std::uint32_t>(objects[place].slot), id);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<ObjectId> planets;
    planets.reserve(found.size());
    for (auto const& [slot, id] : found) planets.push_back(id);
    return planets;
}

SystemId GameState::homeSystem(EmpireId empire) const noexcept {
    if (Empire const* const record = findEmpire(empire); record != nullptr && findSystem(record->home_system) != nullptr)
        return record->home_system;
    for (std::optional<Colony> const& colony : colonies) {
        if (!colony || colony->owner != empire || colony->homeworld == 0) continue;
        if (Object const* const planet = findObject(colony->planet)) return planet->system;
    }
    return SystemId::none();
}

std::int32_t GameState::starCount(SystemId system) const noexcept {
    System const* const where = findSystem(system);
    if (where == nullptr) return 0;
    std::int32_t stars = 0;
    for (ObjectId const object : where->objects) {
        Object const* const star = findObject(object);
        if (star != nullptr && (star->kind == kObjectStar || star->kind == kObjectDestroyedStar)) ++stars;
    }
    return stars;
}

}  // namespace vastrel::game
