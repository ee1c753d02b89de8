// The search of an empire's in-view list answers as a plain walk over it,
// for lists of every length around the step of its wide compares, unsorted
// and with the wanted id at every place or nowhere.

#include "game/model/empire_knowledge.h"
#include "game/model/ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vastrel::game {
namespace {

bool plainlyInView(std::vector<std::int32_t> const& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

TEST(VehiclesInView, AgreesWithAPlainWalkOnSeededLists) {
    std::mt19937 random(2038);
    std::uniform_int_distribution<std::int32_t> ids(-3, 120);
    for (std::size_t length = 0; length <= 70; ++length) {
        for (int round = 0; round < 8; ++round) {
            EmpireKnowledge knowledge;
            for (std::size_t i = 0; i < length; ++i) knowledge.seen_vehicles.push_back(ids(random));
            for (std::int32_t id = -4; id <= 121; ++id)
                EXPECT_EQ(knowledge.hasVehicleInView(VehicleId{id}), plainlyInView(knowledge.seen_vehicles, id))
                    << "length " << length << " id " << id;
        }
    }
}

TEST(VehiclesInView, FindsTheIdAtEveryPlaceOfALongList) {
    std::vector<std::int32_t> list(300);
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::int32_t>(2 * i + 1);
    EmpireKnowledge knowledge;
    knowledge.seen_vehicles = list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(knowledge.hasVehicleInView(VehicleId{list[i]})) << i;
        EXPECT_FALSE(knowledge.hasVehicleInView(VehicleId{list[i] + 1})) << i;
    }
    EXPECT_FALSE(knowledge.hasVehicleInView(VehicleId{0}));
    EXPECT_FALSE(EmpireKnowledge{}.hasVehicleInView(VehicleId{0}));
}

}  // namespace
}  // namespace vastrel::game
