// The entry of the state check, and its steps over the galaxy, the colonies
// and the facilities left on planets.

#include "game/codec/validation.h"

#include "core/format.h"
#include "game/codec/validation_checks.h"

#include <algorithm>

namespace vastrel::game {
namespace validation {

namespace {

// Walks the systems by position and returns the text of the first problem it meets; an empty list
// passes. Object links are tested against the number of objects alone, so this step can run before
// checkObjects has looked at the objects themselves.
std::string checkSystems(GameState const& state, DataSetSizes const* dataSet) {
    auto const& systems = state.galaxy.systems;
    std::size_t const objectCount = state.galaxy.objects.size();
    for (std::size_t p = 0; p < systems.size(); ++p) {
        System const& system = systems[p];
        // Ids must equal positions, because a system is later found by using its id as an index.
        // At position 3 only id 3 passes; an id of none shows as 4294967295 and so fails too.
        if (shown(system.id) != p) {
            return core::format("system {} has id {}", p, shown(system.id));
        }
        // A system without objects passes, since all_of holds for an empty range. An entry of none
        // fails, because isBelow refuses -1 whatever the count.
        bool const objectsExist = std::all_of(system.objects.begin(), system.objects.end(),
                                              [&](ObjectId id) { return isBelow(id, objectCount); });
        if (!objectsExist) {
            return core::format("system {} lists a missing object", p);
        }
        // A type of none is allowed. Without a data set there is no table to measure the index
        // against, so the type goes unjudged.
        if (dataSet != nullptr && !isNoneOrBelow(system.type, dataSet->system_types)) {
            return core::format("system {} has a system type the data set lacks", p);
        }
    }
    return {};
}

// Runs after checkSystems within checkGalaxy, so the system an object names is already known to
// carry the id of its position.
std::string checkObjects(GameState const& state) {
    auto const& objects = state.galaxy.objects;
    for (std::size_t p = 0; p < objects.size(); ++p) {
        Object const& object = objects[p];
        if (shown(object.id) != p) {
            return core::format("object {} has id {}", p, shown(object.id));
        }
        // All four conditions must hold: a kind up to kObjectComet, an existing system, a sector
        // inside the grid, and a destination that is none or an existing object. The destination
        // may lie further on in the list, as only the count matters: with 10 objects, 9 and -1
        // pass and 10 fails.
        bool const placed = object.kind <= kObjectComet && isBelow(object.system, state.galaxy.systems.size()) &&
                            isValidSector(object.sector) && isNoneOrBelow(object.destination, objects.size());
        if (!placed) {
            return core::format("object {} has an invalid place or link", p);
        }
    }
    return {};
}

// A group's race is an index into the state's empires, so it is measured against their number. No
// groups at all is a valid population.
bool populationExists(PopulationGroups const& groups, std::size_t empireCount) {
    return std::all_of(groups.begin(), groups.end(),
                       [&](PopulationGroup const& group) { return isBelow(group.race, empireCount); });
}

// Shared by the standing facilities of a colony and those left on a planet. Each entry must be a
// real index; none is refused here.
bool facilitiesExist(std::vector<std::int32_t> const& facilities, std::size_t facilityCount) {
    return std::all_of(facilities.begin(), facilities.end(),
                       [&](std::int32_t facility) { return isBelow(facility, facilityCount); });
}

// Checks one occupied slot, where j is both the slot and the object's id. Empires and designs are
// only counted here, so their own steps may come later.
std::string checkColony(Colony const& colony, std::size_t j, GameState const& state, DataSetSizes const* dataSet) {
    std::size_t const empireCount = state.empires.size();
    // checkColonies has already proved that there are as many slots as objects, so a planet equal
    // to j is also an existing object. An owner of none is refused: an occupied slot needs an
    // empire.
    if (shown(colony.planet) != j || !isBelow(colony.owner, empireCount)) {
        return core::format("colony {} has a wrong planet or owner", j);
    }
    bool const unitsExist = std::all_of(colony.cargo.units.begin(), colony.cargo.units.end(), [&](UnitStack const& s) {
        return isBelow(s.design, state.designs.size());
    });
    // Cargo population, cargo units and the construction queue share one problem text. Without a
    // data set queueItemsExist judges only the vehicle items of the queue and lets the others
    // pass.
    if (!populationExists(colony.cargo.population, empireCount) || !unitsExist ||
        !queueItemsExist(colony.queue.items, state, dataSet)) {
        return core::format("colony {} refers to missing designs or empires", j);
    }
    // The people living in the colony are a separate list from those in its cargo, so both need
    // the test.
    if (!populationExists(colony.population, empireCount)) {
        return core::format("colony {} has population of a missing empire", j);
    }
    if (dataSet != nullptr) {
        // The destroyed facilities are counted per facility of the data set
        // by the same reports that list the standing ones.
        bool const destroyedExist =
            std::all_of(colony.destroyed_facilities.begin(), colony.destroyed_facilities.end(),
                        [&](DestroyedFacility const& d) { return isBelow(d.facility, dataSet->facilities); });
        if (!facilitiesExist(colony.facilities, dataSet->facilities) || !destroyedExist) {
            return core::format("colony {} has a facility the data set lacks", j);
        }
    }
    return {};
}

}  // namespace

// Systems come first, and the objects are looked at only when the systems held together, so the
// text returned is that of the earliest problem.
std::string checkGalaxy(GameState const& state, DataSetSizes const* dataSet) {
    std::string problem = checkSystems(state, dataSet);
    if (problem.empty()) {
        problem = checkObjects(state);
    }
    return problem;
}

std::string checkColonies(GameState const& state, DataSetSizes const* dataSet) {
    std::size_t const objectCount = state.galaxy.objects.size();
    // Together with the next test this demands equal sizes; two tests give each case its own text.
    // With 5 objects, 6 slots fail here and 4 fail below.
    if (state.colonies.size() > objectCount) {
        return "there are more colony slots than objects";
    }
    // The colony of an object is found at the object's id, so a short list
    // would send every lookup past its end for the objects behind it.
    if (state.colonies.size() < objectCount) {
        return "there are fewer colony slots than objects";
    }
    for (std::size_t j = 0; j < state.colonies.size(); ++j) {
        // An empty slot stands for an object without a colony and needs no check.
        if (state.colonies[j].has_value()) {
            std::string problem = checkColony(*state.colonies[j], j, state, dataSet);
            if (!problem.empty()) {
                return problem;
            }
        }
    }
    return {};
}

// The planet link is tested with or without a data set, the facility indexes only with one.
std::string checkLeftFacilities(GameState const& state, DataSetSizes const* dataSet) {
    for (LeftFacilities const& entry : state.left_facilities) {
        if (!isBelow(entry.planet, state.galaxy.objects.size())) {
            return "facilities are left on a missing planet";
        }
        if (dataSet != nullptr && !facilitiesExist(entry.facilities, dataSet->facilities)) {
            return "a planet holds a left facility the data set lacks";
        }
    }
    return {};
}

}  // namespace validation

namespace {

// Both public overloads end here; a null screen means that no vehicle was looked at beforehand.
// Every step after the first is guarded by an empty problem, so the first text found is returned
// and no later step runs on a state that failed an earlier one.
std::string validate(GameState const& state, DataSetSizes const* dataSet, VehicleScreen const* screen) {
    using namespace validation;
    // Each step may rely on what the steps before it proved: systems before
    // anything placed in one, owners before what they own, designs before
    // the vehicles built from them.
    std::string problem = checkGalaxy(state, dataSet);
    // This can precede the empire and design steps because it needs only the sizes of those lists,
    // which those steps do not change.
    if (problem.empty()) problem = checkColonies(state, dataSet);
    if (problem.empty()) problem = checkLeftFacilities(state, dataSet);
    if (problem.empty()) problem = checkEmpires(state, dataSet);
    if (problem.empty()) problem = checkDesigns(state, dataSet);
    if (problem.empty()) problem = checkVehicles(state, dataSet, screen);
    if (problem.empty()) problem = checkSlots(state);
    if (problem.empty()) problem = checkFleets(state);
    if (problem.empty()) problem = checkMessages(state, dataSet);
    if (problem.empty()) problem = checkNames(state, screen);
    // A winner of none passes.
    if (problem.empty() && !isNoneOrBelow(state.winner, state.empires.size())) {
        problem = "the winner does not exist";
    }
    // The live flow looks the current empire up whenever it plays a turn.
    if (problem.empty() && !isNoneOrBelow(state.player_turn.empire, state.empires.size())) {
        problem = "the player turn names a missing empire";
    }
    return problem;
}

}  // namespace

// The null screen makes the vehicle and name steps walk the vehicles themselves.
std::string validateGameState(GameState const& state, DataSetSizes const* dataSet) {
    return validate(state, dataSet, nullptr);
}

// The screen is only borrowed for the call, and it must have been filled from this same state.
std::string validateGameState(GameState const& state, DataSetSizes const* dataSet, VehicleScreen const& screen) {
    return validate(state, dataSet, &screen);
}

}  // namespace vastrel::game
