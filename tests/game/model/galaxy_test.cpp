#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

// Three systems: A holds a planet and two warp points to B and one to C
// listed between them, plus a warp point whose far end is missing; C holds
// the far ends; B lists its end of the first link only.
struct WarpGalaxy {
    Galaxy galaxy;

    ObjectId add(std::int32_t system, std::uint8_t kind, ObjectId destination = ObjectId::none()) {
        ObjectId const id{static_cast<std::int32_t>(galaxy.objects.size())};
        Object object;
        object.id = id;
        object.kind = kind;
        object.system = SystemId{system};
        object.destination = destination;
        galaxy.objects.edit().push_back(object);
        galaxy.systems.edit()[static_cast<std::size_t>(system)].objects.push_back(id);
        return id;
    }

    WarpGalaxy() {
        for (std::int32_t i = 0; i < 3; ++i) {
            System system;
            system.id = SystemId{i};
            galaxy.systems.edit().push_back(system);
        }
        add(0, kObjectPlanet);                   // 0
        add(0, kObjectWarpPoint, ObjectId{5});   // 1 -> B
        add(0, kObjectWarpPoint, ObjectId{6});   // 2 -> C
        add(0, kObjectWarpPoint, ObjectId{40});  // 3 -> nothing
        add(0, kObjectWarpPoint, ObjectId{5});   // 4 -> B again
        add(1, kObjectWarpPoint, ObjectId{1});   // 5
        add(2, kObjectWarpPoint);                // 6: one-way end, no destination
    }
};

TEST(GalaxyWarpLinks, WarpPointsFollowTheSystemsObjectOrder) {
    WarpGalaxy const w;
    EXPECT_EQ(w.galaxy.warpPointsIn(SystemId{0}),
              (std::vector<ObjectId>{ObjectId{1}, ObjectId{2}, ObjectId{3}, ObjectId{4}}));
    EXPECT_EQ(w.galaxy.warpPointsIn(SystemId{2}), std::vector<ObjectId>{ObjectId{6}});
    EXPECT_TRUE(w.galaxy.warpPointsIn(SystemId{3}).empty());
    EXPECT_TRUE(w.galaxy.warpPointsIn(SystemId::none()).empty());
}

TEST(GalaxyWarpLinks, LinkedSystemsSkipPointsThatLeadNowhere) {
    WarpGalaxy const w;
    EXPECT_EQ(w.galaxy.linkedSystems(SystemId{0}), (std::vector<SystemId>{SystemId{1}, SystemId{2}, SystemId{1}}));
    EXPECT_EQ(w.galaxy.linkedSystems(SystemId{1}), std::vector<SystemId>{SystemId{0}});
    EXPECT_TRUE(w.galaxy.linkedSystems(SystemId{2}).empty());  // links are one-way
    EXPECT_TRUE(w.galaxy.linkedSystems(SystemId{9}).empty());
}

}  // namespace
}  // namespace vastrel::game
