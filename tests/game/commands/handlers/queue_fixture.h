#pragma once
// A small game on the sample data set for the queue commands and the build
// check: colonies of two empires, designs within and beyond empire 0's
// technology, and ships with and without a space yard.

#include "game/rules/rules.h"

#include "../cmd_fixture.h"
#include "../../model/queue_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game::testing {

struct QueueFixture : StateFixture {
    Rules const& rules = sampleRules();

    ObjectId home;     // empire 0's colony on a Medium planet: 12 facility slots
    ObjectId tiny;     // empire 0's colony on a Tiny planet: 4 facility slots
    ObjectId foreign;  // empire 1's colony
    ObjectId barren;   // a planet nobody holds
    std::int32_t skiff = -1;          // empire 0 can build it
    std::int32_t dreadnought = -1;    // beyond empire 0's technology
    std::int32_t foreignDesign = -1;  // empire 1's
    std::int32_t yardDesign = -1;     // empire 0's, with a space yard
    VehicleId yardShip;
    VehicleId plainShip;        // empire 0's, without a yard
    VehicleId foreignYardShip;  // empire 1's

    QueueFixture() {
        // Level 1 in every area: the first facility of each family, the
        // smallest hulls and the yards are known, nothing beyond them.
        for (Empire& empire : state.empires) empire.research.tech_levels.assign(rules.techAreas.size(), 1);
        home = planet("Medium", EmpireId{0});
        tiny = planet("Tiny", EmpireId{0});
        foreign = planet("Medium", EmpireId{1});
        barren = planet("Medium", EmpireId::none());
        skiff = design(0, "Skiff", {"Command Deck"}, "Scout");
        dreadnought = design(0, "Dreadnought", {"Command Deck"}, "Titan");
        foreignDesign = design(1, "Skiff", {"Command Deck"}, "Visitor");
        yardDesign = design(0, "Skiff", {"Command Deck", "Yard Assembly Frame"}, "Shipwright");
        std::int32_t const foreignYard = design(1, "Skiff", {"Yard Assembly Frame"}, "Far Shipwright");
        yardShip = ship(0, yardDesign);
        plainShip = ship(0, skiff);
        foreignYardShip = ship(1, foreignYard);
    }

    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        Facility const* const found = rules.findFacility(name);
        EXPECT_NE(found, nullptr) << name;
        return found == nullptr ? -1 : static_cast<std::int32_t>(found - rules.facilities.data());
    }

    [[nodiscard]] std::int32_t area(std::string_view name) const {
        auto const found = rules.techAreaIndex(name);
        EXPECT_TRUE(found.has_value()) << name;
        return found ? static_cast<std::int32_t>(*found) : -1;
    }

    ObjectId planet(std::string size, EmpireId owner) {
        Object object;
        object.name = "Planet " + std::to_string(state.galaxy.objects.size());
        object.size = std::move(size);
        object.atmosphere = "Oxygen";
        ObjectId const id = state.addObject(std::move(object), SystemId{0});
        if (owner.isSome()) {
            Colony colony;
            colony.planet = id;
            colony.owner = owner;
            colony.population.push_back(PopulationGroup{owner, 100});
            state.colonies[static_cast<std::size_t>(id.value)] = colony;
        }
        return id;
    }

    std::int32_t design(std::int32_t owner, std::string_view hull, std::initializer_list<std::string_view> parts,
                        std::string name) {
        Design made;
        made.owner = EmpireId{owner};
        made.name = std::move(name);
        Hull const* const size = rules.findVehicleSize(hull);
        EXPECT_NE(size, nullptr) << hull;
        made.hull = size == nullptr ? -1 : static_cast<std::int32_t>(size - rules.vehicleSizes.data());
        for (std::string_view const part : parts) {
            Component const* const found = rules.findComponent(part);
            EXPECT_NE(found, nullptr) << part;
            made.entries.push_back(
                DesignEntry{found == nullptr ? -1 : static_cast<std::int32_t>(found - rules.components.data()), -1});
        }
        return state.addDesign(std::move(made));
    }

    VehicleId ship(std::int32_t owner, std::int32_t shipDesign) {
        VehicleId const id = vehicle(at(0), owner);
        get(id).design = shipDesign;
        return id;
    }

    Colony& colony(ObjectId planet) { return *state.findColony(planet); }
    ConstructionQueue& queueOf(ObjectId planet) { return colony(planet).queue; }
    ConstructionQueue& queueOf(VehicleId builder) { return get(builder).queue; }

    [[nodiscard]] std::string check(QueueTarget const& target, QueueItem const& item, std::int32_t empire = 0) const {
        return rules.checkBuild(state, EmpireId{empire}, target, item);
    }

    // Applied for empire 0 unless another is given: a refusal must leave the
    // whole state as it was.
    void expectRefused(cmd::Command const& command, std::string const& text, std::int32_t empire = 0) {
        GameState const before = state;
        EXPECT_EQ(apply(state, empire, command), CommandResult::refused(text));
        EXPECT_EQ(state, before);
    }
    void expectDone(cmd::Command const& command, std::int32_t empire = 0) {
        EXPECT_EQ(apply(state, empire, command), CommandResult::success());
    }
};

inline QueueItem upgradeItem(std::int32_t facility) {
    QueueItem item;
    item.kind = kQueueItemUpgrade;
    item.facility = facility;
    return item;
}

}  // namespace vastrel::game::testing
