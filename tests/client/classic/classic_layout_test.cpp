// The two classic layouts and the flag that picks one.
#include "client/classic/classic_layout.h"

#include <gtest/gtest.h>

namespace vastrel::client::classic {
namespace {

// Checks that classicLayout() gives the same lasting object for the same flag, and that
// smallScreenLayout() starts false and follows its setter.
TEST(ClassicLayout, TheFlagPicksTheLayoutAndItsSystemsFolder) {
    EXPECT_FALSE(smallScreenLayout()) << "the 1024 by 768 layout until the classic mode chooses";
    EXPECT_EQ(classicLayout(false).systemsFolder, "Pictures/Systems/1024X768/");
    EXPECT_EQ(classicLayout(true).systemsFolder, "Pictures/Systems/800X600/");
    EXPECT_EQ(&classicLayout(true), &classicLayout(true)) << "built once";

    setSmallScreenLayout(true);
    EXPECT_TRUE(smallScreenLayout());
    EXPECT_EQ(&classicLayout(smallScreenLayout()), &classicLayout(true));
    // The flag outlives this test, so it goes back to false for others in the same program.
    setSmallScreenLayout(false);
    EXPECT_FALSE(smallScreenLayout());
}

}  // namespace
}  // namespace vastrel::client::classic
