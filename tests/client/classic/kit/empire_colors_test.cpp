// Empire colours: sampled from the race's main picture of the current
// texture cache when it gives one, the state's own colour otherwise, and
// grey for what names no empire.
#include "client/classic/kit/empire_colors.h"

#include "client/recording_device.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic {
namespace {

game::GameState threeEmpires() {
    game::GameState state;
    std::string const styles[] = {"Thessari", "Ulmari", ""};
    std::uint32_t const colours[] = {0x102030, 0x405060, 0x708090};
    for (std::size_t i = 0; i < 3; ++i) {
        game::Empire empire;
        empire.id = game::EmpireId{static_cast<std::int32_t>(i)};
        empire.race.style = styles[i];
        empire.color = colours[i];
        state.empires.push_back(empire);
    }
    return state;
}

class EmpireColors : public ::testing::Test {
protected:
    void TearDown() override { TextureCache::setCurrent(nullptr); }

    test::RecordingDevice device;
};

TEST_F(EmpireColors, NoEmpireIsGrey) {
    game::GameState const state = threeEmpires();
    for (std::int32_t const id : {-1, 3, 1000, -7}) {
        EXPECT_EQ(empireColorRgb(state, game::EmpireId{id}), 0xC8C8C8u) << id;
        EXPECT_EQ(empireColor(state, game::EmpireId{id}), IM_COL32(200, 200, 200, 255)) << id;
    }
    EXPECT_EQ(empireColor(game::GameState{}, game::EmpireId{0}), IM_COL32(200, 200, 200, 255));
}

TEST_F(EmpireColors, TheRacePictureGivesTheColourWhenItHasOne) {
    game::GameState const state = threeEmpires();
    EXPECT_EQ(empireColorRgb(state, game::EmpireId{0}), 0x102030u) << "no texture cache: the state's colour";

    TextureCache textures(device, MediaFiles(VASTREL_TEST_INSTALLATION));
    TextureCache::setCurrent(&textures);
    // The test installation's Main.bmp of each set is the set's colour at
    // the sampled point.
    EXPECT_EQ(empireColorRgb(state, game::EmpireId{0}), 0xE63C32u);
    EXPECT_EQ(empireColor(state, game::EmpireId{0}), IM_COL32(0xE6, 0x3C, 0x32, 255)) << "red in the low byte";
    EXPECT_EQ(empireColorRgb(state, game::EmpireId{1}), 0xF0E63Cu);
    EXPECT_EQ(empireColorRgb(state, game::EmpireId{2}), 0x708090u) << "a race without a picture style";
}

TEST_F(EmpireColors, TheStatesColourWhenNoPictureIsThere) {
    test::TempFolder empty;
    TextureCache textures(device, MediaFiles(empty.path()));
    TextureCache::setCurrent(&textures);
    game::GameState state = threeEmpires();
    state.empires[0].color = 0xFF123456;  // only the colour's own bytes count
    EXPECT_EQ(empireColorRgb(state, game::EmpireId{0}), 0x123456u);
    EXPECT_EQ(empireColor(state, game::EmpireId{0}), IM_COL32(0x12, 0x34, 0x56, 255));
    EXPECT_EQ(empireColor(state, game::EmpireId{1}), IM_COL32(0x40, 0x50, 0x60, 255));
}

}  // namespace
}  // namespace vastrel::client::classic
