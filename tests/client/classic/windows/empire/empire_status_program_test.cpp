// The built vastrel program on a small saved game of the sample data set,
// played by an input script as a person plays it: Empire Status opened with
// its key, the e-mail address and the password changed, the turn ended; the
// game saved after it holds the address and a verifier, never the typed
// password. The window's picture is held against the stored one.
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

TEST(EmpireStatusProgram, TheAddressAndThePasswordChangedInTheWindowAreSaved) {
    testing::SmallGame made;
    vastrel::test::TempFolder folder;
    std::string const script = made.login() +
                               "key F11\n"
                               "wait 3\n"
                               "expect window empire-status\n"
                               "click item \"Change Email\"\n"
                               "wait 3\n"
                               "text admiral@example.org\n"
                               "key Enter\n"
                               "wait 3\n"
                               "click item \"Change Password\"\n"
                               "wait 3\n"
                               "text hunter2\n"
                               "key Tab\n"
                               "text hunter2\n"
                               "click item OK\n"
                               "wait 3\n"
                               "screenshot status\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    EXPECT_EQ(empire->email, "admiral@example.org");
    EXPECT_FALSE(empire->password_check.empty());
    EXPECT_EQ(empire->password_check.find("hunter2"), std::string::npos);
    gfx::test::expectStoredPng(folder.path() / "pictures" / "status.png", "client/classic/empire_status.png");
}

}  // namespace
}  // namespace vastrel::client
