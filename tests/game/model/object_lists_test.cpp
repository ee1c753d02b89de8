// Keeping the colony slots and the empires' objects-known flags as long as
// the object list.

#include "game/model/game_state.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

// Slots and flags for objects 0 and 1 must survive the growth from two objects to five, while
// those for objects 2 to 4 are new.
TEST(GrowObjectLists, NewEntriesTakeTheAllSystemsSeenOptionAndOldOnesStay) {
    // Each pass sets omnipresent to the opposite value, so a fill that followed it instead would
    // be wrong both times.
    for (bool const allSeen : {false, true}) {
        GameState state;
        state.options.all_systems_seen = allSeen;
        state.options.omnipresent = !allSeen;  // not the option that counts here
        state.galaxy.objects.edit().resize(2);
        state.colonies.resize(2);
        state.colonies[1] = Colony{};
        state.empires.resize(2);
        // The two old flags differ, so in either pass one of them disagrees with the fill and
        // would show an overwrite. Empire 1 has no flags at all, so its entries for objects 0 and
        // 1 are filled as well.
        state.empires[0].knowledge.objects_known = {1, 0};
        state.galaxy.objects.edit().resize(5);

        state.growObjectLists();

        ASSERT_EQ(state.colonies.size(), 5U);
        EXPECT_TRUE(state.colonies[1].has_value());
        EXPECT_FALSE(state.colonies[4].has_value());
        std::uint8_t const fill = allSeen ? 1 : 0;
        EXPECT_EQ(state.empires[0].knowledge.objects_known, (std::vector<std::uint8_t>{1, 0, fill, fill, fill}));
        EXPECT_EQ(state.empires[1].knowledge.objects_known,
                  (std::vector<std::uint8_t>(5, fill)));
    }
}

TEST(GrowObjectLists, ASmallerGalaxyShortensTheSlots) {
    GameState state;
    state.colonies.resize(4);
    // Four slots face two objects here: the slot count follows the object count down as well as
    // up.
    state.galaxy.objects.edit().resize(2);
    state.growObjectLists();
    EXPECT_EQ(state.colonies.size(), 2U);
}

}  // namespace
}  // namespace vastrel::game
