/*
 * Compares systems and objects by value, and answers which warp points a system has and where they
 * lead. Ids serve directly as list indexes, so a lookup is one bounds check, and a system id
 * outside the list gives an empty result instead of an error.
 */
#include "game/model/galaxy.h"

#include <algorithm>
#include <tuple>

namespace vastrel::game {
namespace {

// Abilities are the data files' texts; two lists are the same when every text
// is, in the same order.
bool sameAbilities(std::vector<Ability> const& a, std::vector<Ability> const& b) {
    // With both end iterators given, lists of different lengths are unequal even when one begins
    // with the other.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Ability const& x, Ability const& y) {
        return std::tie(x.name, x.description, x.value1, x.value2) ==
               std::tie(y.name, y.description, y.value1, y.value2);
    });
}

}  // namespace

bool operator==(System const& a, System const& b) {
    // The members are listed by hand, so a field added to the record takes part only once it is
    // named on both sides.
    return std::tie(a.id, a.name, a.x, a.y, a.type, a.physical_type, a.objects) ==
               std::tie(b.id, b.name, b.x, b.y, b.type, b.physical_type, b.objects) &&
           sameAbilities(a.abilities, b.abilities);
}

bool operator==(Object const& a, Object const& b) {
    return std::tie(a.id, a.slot, a.kind, a.system, a.sector, a.sector_type, a.name, a.size, a.surface,
                    a.atmosphere, a.conditions, a.minerals, a.organics, a.radioactives, a.star_age, a.star_color,
                    a.star_luminosity, a.destination) ==
               std::tie(b.id, b.slot, b.kind, b.system, b.sector, b.sector_type, b.name, b.size, b.surface,
                        b.atmosphere, b.conditions, b.minerals, b.organics, b.radioactives, b.star_age,
                        b.star_color, b.star_luminosity, b.destination) &&
           sameAbilities(a.abilities, b.abilities);
}

namespace {

template <typename Item, typename Tag>
Item const* at(std::vector<Item> const& items, Id<Tag> id) noexcept {
    // A negative id wraps to a huge index, -1 to 4294967295, so the one size test rejects it too.
    auto const index = static_cast<std::uint32_t>(id.value);
    return index < items.size() ? &items[index] : nullptr;
}

}  // namespace

std::vector<ObjectId> Galaxy::warpPointsIn(SystemId system) const {
    std::vector<ObjectId> points;
    System const* const found = at(systems.list(), system);
    if (found == nullptr) return points;
    for (ObjectId const id : found->objects) {
        Object const* const object = at(objects.list(), id);
        if (object != nullptr && object->kind == kObjectWarpPoint) points.push_back(id);
    }
    return points;
}

std::vector<SystemId> Galaxy::linkedSystems(SystemId system) const {
    std::vector<SystemId> reached;
    // The visits finish before this call returns, so the lambda can hold the local list by
    // reference.
    forEachLinkedSystem(system, [&](SystemId far) { reached.push_back(far); });
    return reached;
}

}  // namespace vastrel::game
