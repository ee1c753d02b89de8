#pragma once
// A colony on a planet or asteroid field.

#include "game/model/cargo.h"
#include "game/model/construction_queue.h"
#include "game/model/ids.h"
#include "game/model/mod_data.h"
#include "game/names/model_names.h"
#include "game/model/orders.h"
#include "game/model/sensor_levels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct DestroyedFacility {
    std::int32_t facility = 0;
    std::int32_t count = 0;

    friend bool operator==(DestroyedFacility const&, DestroyedFacility const&) = default;
};

struct Colony {
    ObjectId planet;  // equal to the index of its slot
    EmpireId owner;
    std::string colony_type;  // one of the owner's colony types
    PopulationGroups population;  // the total is the sum of the amounts
    std::int32_t anger = 25;  // the turn phases derive the mood from it
    std::vector<std::int32_t> facilities;  // one entry per facility built
    Cargo cargo;
    ConstructionQueue queue;
    std::int32_t plague_level = 0;
    std::int32_t atmosphere_turns = 0;
    std::uint8_t minister = 0;
    std::uint8_t homeworld = 0;
    std::int32_t founded_turn = 0;
    std::int32_t militia = -1;  // -1 while nobody invades
    EmpireId invader;
    UnitStacks landed_troops;  // the invader's
    OrderList orders;
    std::uint8_t repeat_orders = 0;
    std::uint16_t repeat_position = 0;
    // Set by the cloak command; the stored levels are kept by the rules
    // from the colony's facilities.
    std::uint8_t cloaked = 0;
    SensorLevels cloak_levels = {1, 1, 1, 1, 1};
    SensorLevels sensor_levels = {1, 0, 0, 0, 0};
    std::vector<DestroyedFacility> destroyed_facilities;  // ascending by facility, one per facility
    ModData mod_data;

    // Its people of every race added up (saturating).
    [[nodiscard]] std::int64_t totalPopulation() const noexcept;
    // Counts destroyed facilities of one kind, keeping the list sorted.
    void addDestroyedFacility(std::int32_t facility, std::int32_t count);
    // Takes the counted facilities off the planet, first occurrences first,
    // and lowers each count by what it took; counts used up and facilities
    // no longer present leave the list.
    void removeDestroyedFacilities();
    // A facility gives it a stored cloak level above 1 in some kind: the
    // cloak command may cloak it.
    [[nodiscard]] bool canCloak() const noexcept;
    // The landed troops leave the planet: with `join` they become part of
    // its garrison (its cargo units, addUnitStacks), otherwise they are lost.
    // Nobody is landed afterwards: invader none, militia -1
    // (model/unit_stack_merge.cpp).
    void settleLandedTroops(bool join);

    friend bool operator==(Colony const&, Colony const&) = default;
};

}  // namespace vastrel::game
