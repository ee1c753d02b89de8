#include "game/ai/state_refresh.h"
#include "game/support/sample_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace vastrel::game::testing {
namespace {

SampleSizes sizesWith(std::int32_t vehicles) {
    SampleSizes sizes;
    sizes.systems = 20;
    sizes.empires = 5;
    sizes.vehicles = vehicles;
    return sizes;
}

// A kept copy brought to another state equals it, whatever the copy held
// before: another game, the same one with a few records changed, more or
// fewer vehicles and colonies, or nothing at all.
TEST(StateRefresh, KeptCopyEqualsTheStateItIsBroughtTo) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState const small = buildTurnSample(*rules, sizesWith(40), 11);
    GameState const large = buildTurnSample(*rules, sizesWith(300), 12);
    GameState changed = large;
    changed.vehicles[3].supply += 5;
    changed.vehicles[7].orders.clear();
    changed.vehicles.back().name = "Renamed";
    // One change in each run of members the refresh compares as bytes, and
    // in each list it compares as records.
    changed.vehicles[5].arrival_serial += 1;
    changed.vehicles[9].queue.on_hold ^= 1;
    changed.vehicles[11].cargo.units.push_back(UnitStack{0, 1});
    changed.vehicles[13].orders.push_back(Order{});
    changed.vehicles[15].location.sector.x ^= 1;
    changed.vehicles[17].queue.items.push_back(QueueItem{});
    changed.vehicles[19].experience_tenths += 1;
    changed.vehicles[21].facing ^= 1;
    if (!changed.vehicles[23].orders.empty()) changed.vehicles[23].orders.back().amount += 1;
    changed.vehicles[25].mod_data.emplace_back("mark", "1");
    for (std::optional<Colony>& colony : changed.colonies) {
        if (!colony) continue;
        colony->facilities.push_back(0);
        break;
    }
    changed.colonies.front().reset();
    changed.empires[1].stored.minerals += 1;
    changed.turn += 1;

    struct Case {
        char const* name;
        GameState const* kept;
        GameState const* target;
    };
    GameState const empty;
    Case const cases[] = {
        {"empty to large", &empty, &large},        {"small to large", &small, &large},
        {"large to small", &large, &small},        {"large to changed", &large, &changed},
        {"changed to large", &changed, &large},    {"large to empty", &large, &empty},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        GameState copy = *test.kept;
        ai::refreshCopy(copy, *test.target);
        EXPECT_TRUE(copy == *test.target);
        EXPECT_EQ(copy.vehicles.size(), test.target->vehicles.size());
        EXPECT_EQ(copy.colonies.size(), test.target->colonies.size());
    }
}

}  // namespace
}  // namespace vastrel::game::testing
