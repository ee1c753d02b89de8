// The state check's steps over the empires and the designs.

#include "core/format.h"
#include "game/codec/validation_checks.h"

#include <algorithm>

namespace vastrel::game::validation {

namespace {

// The other empire may be none and the location may be absent. A location that is present must
// name an existing system and a sector inside it.
bool historyInGalaxy(HistoryEntry const& entry, GameState const& state) {
    return isNoneOrBelow(entry.other_empire, state.empires.size()) &&
           (!entry.location.has_value() || isInGalaxy(*entry.location, state));
}

// Takes the data set by reference because checkEmpire calls it only when there is one.
std::string checkTechAreas(Empire const& empire, std::size_t p, DataSetSizes const& dataSet) {
    // Levels are held by tech area, so a shorter list is accepted and a longer one is not: with 20
    // areas, 5 or 20 levels pass and 21 fail.
    if (empire.research.tech_levels.size() > dataSet.tech_areas) {
        return core::format("empire {} knows more tech areas than the data set has", p);
    }
    auto const& research = empire.research.queue;
    // A research item must name an area; none is refused, unlike in the intelligence queue below.
    if (!std::all_of(research.begin(), research.end(),
                     [&](ResearchItem const& item) { return isBelow(item.area, dataSet.tech_areas); })) {
        return core::format("empire {} researches a missing tech area", p);
    }
    // A theft aimed at a tech area raises the thief's level in it.
    auto const& intelligence = empire.intelligence.queue;
    // None is allowed here, for an item that aims at no tech area.
    if (!std::all_of(intelligence.begin(), intelligence.end(),
                     [&](IntelItem const& item) { return isNoneOrBelow(item.target_tech, dataSet.tech_areas); })) {
        return core::format("empire {} spies on a missing tech area", p);
    }
    return {};
}

// Checks one empire at position p and returns at its first problem. Links to designs are tested
// against their number only, as checkDesigns runs after this step.
std::string checkEmpire(Empire const& empire, std::size_t p, GameState const& state, DataSetSizes const* dataSet) {
    std::size_t const empireCount = state.empires.size();
    std::size_t const designCount = state.designs.size();
    // An empire's id must be its position, since owners and races elsewhere in the state are
    // measured as indexes into this list.
    if (shown(empire.id) != p) {
        return core::format("empire {} has id {}", p, shown(empire.id));
    }
    // There must be one relation for each empire, the empire itself included, so that any valid
    // empire id can index the list. In a state of 4 empires, 3 or 5 relations fail.
    if (empire.relations.size() != empireCount) {
        return core::format("empire {} has {} relations for {} empires", p, empire.relations.size(), empireCount);
    }
    if (!std::all_of(empire.designs.begin(), empire.designs.end(),
                     [&](std::int32_t design) { return isBelow(design, designCount); })) {
        return core::format("empire {} lists a missing design", p);
    }
    // Only the existence of a seen design is tested; whose design it is plays no part.
    auto const& seen = empire.knowledge.seen_designs;
    if (!std::all_of(seen.begin(), seen.end(), [&](SeenDesign const& s) { return isBelow(s.design, designCount); })) {
        return core::format("empire {} has seen a missing design", p);
    }
    if (!std::all_of(empire.history.begin(), empire.history.end(),
                     [&](HistoryEntry const& entry) { return historyInGalaxy(entry, state); })) {
        return core::format("empire {} has a history entry about a missing empire or place", p);
    }
    // A waypoint whose set is 0 passes whatever its location holds, so that location must not be
    // followed without looking at set first.
    if (!std::all_of(empire.waypoints.begin(), empire.waypoints.end(),
                     [&](Waypoint const& w) { return w.set == 0 || isInGalaxy(w.location, state); })) {
        return core::format("empire {} has a waypoint outside the galaxy", p);
    }
    // Queue types obey the same rule as colony queues: vehicle items need a design of the state,
    // other items a facility once a data set is given.
    if (!std::all_of(empire.queue_types.begin(), empire.queue_types.end(),
                     [&](QueueType const& type) { return queueItemsExist(type.items, state, dataSet); })) {
        return core::format("empire {} has a queue type with a missing item", p);
    }
    // Without a data set the tech areas cannot be judged, and the empire passes.
    return dataSet != nullptr ? checkTechAreas(empire, p, *dataSet) : std::string{};
}

// An entry without a mount holds -1. Other negative values are refused before the cast, which
// would turn them into huge numbers: with 10 mounts, -1 and 9 pass, -2 and 10 fail.
bool mountExists(std::int32_t mount, std::size_t mountCount) {
    return mount == -1 || (mount >= 0 && static_cast<std::size_t>(mount) < mountCount);
}

}  // namespace

// Stops at the first empire with a problem. A state without empires passes this step.
std::string checkEmpires(GameState const& state, DataSetSizes const* dataSet) {
    for (std::size_t p = 0; p < state.empires.size(); ++p) {
        std::string problem = checkEmpire(state.empires[p], p, state, dataSet);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// The id and owner are tested for every design, the hull and the entries only against a data set.
std::string checkDesigns(GameState const& state, DataSetSizes const* dataSet) {
    for (std::size_t p = 0; p < state.designs.size(); ++p) {
        Design const& design = state.designs[p];
        // checkEmpires has run by now, so an owner below the count leads to an empire whose id
        // matches its position.
        if (shown(design.id) != p || !isBelow(design.owner, state.empires.size())) {
            return core::format("design {} has a wrong id or owner", p);
        }
        // Moves on to the next design instead of returning, so the ids and owners of the remaining
        // designs are still checked.
        if (dataSet == nullptr) {
            continue;
        }
        if (!isBelow(design.hull, dataSet->hulls)) {
            return core::format("design {} uses a hull the data set lacks", p);
        }
        // Each entry needs a real component, while its mount may be none. A missing mount is
        // reported with the same text as a missing component. A design without entries passes.
        bool const entriesExist = std::all_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& e) {
            return isBelow(e.component, dataSet->components) && mountExists(e.mount, dataSet->mounts);
        });
        if (!entriesExist) {
            return core::format("design {} uses a component the data set lacks", p);
        }
    }
    return {};
}

}  // namespace vastrel::game::validation
