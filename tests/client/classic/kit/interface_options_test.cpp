// The interface options a window hands the UI context reach the game as
// the current empire's command, only when they changed.
#include "client/classic/kit/ui_context.h"

#include "client/sample_game.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <variant>

namespace vastrel::client::classic {
namespace {

using testing::kComputer;
using testing::kHuman;

// Checks that options passed to the UI context end up in the current empire's stored settings and
// in the session's turn commands. Each fixture test starts from a fresh session over a sample
// game, takes a copy of the stored options, submits it edited or as it stands, then compares the
// returned flag with what the session holds.
class InterfaceOptions : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameState state = testing::sampleGame({kHuman, kComputer}, true);
        // Looked up before the next line moves the state away.
        game::EmpireId const human = testing::firstOfKind(state, kHuman);
        session = testing::makeSession(std::move(state), human);
        ui.session = session.get();
    }

    [[nodiscard]] game::InterfaceOptions const& stored() const {
        return session->state.empires[static_cast<std::size_t>(session->empire.value)].interface_settings;
    }

    std::unique_ptr<ClassicSession> session;
    // Declared after the session its raw pointer refers to, so it is destroyed first.
    UiContext ui;
};

TEST_F(InterfaceOptions, UnchangedOptionsSubmitNothing) {
    std::uint64_t const changes = session->changeCounter;
    game::InterfaceOptions const same = stored();
    // True here means no refusal, not that a command was made.
    EXPECT_TRUE(ui.setInterfaceOptions(same));
    EXPECT_TRUE(session->turnCommands.empty());
    EXPECT_EQ(session->changeCounter, changes);
}

TEST_F(InterfaceOptions, ChangedOptionsAreTheEmpiresCommand) {
    std::vector<game::cmd::Command> told;
    session->onCommand = [&told](game::cmd::Command const& command) { told.push_back(command); };
    game::InterfaceOptions changed = stored();
    // Flipped rather than set, so it differs from whatever the sample stores: 0 becomes 1,
    // anything else 0.
    changed.system_grid = changed.system_grid != 0 ? 0 : 1;
    changed.ships_sort = {3, 1, 0, 0, 0};
    EXPECT_TRUE(ui.setInterfaceOptions(changed));
    EXPECT_EQ(stored(), changed);
    game::cmd::Command const expected = game::cmd::SetInterfaceOptions{changed};
    EXPECT_EQ(told, std::vector<game::cmd::Command>{expected});
    // Stops the test on a wrong count, since the next line indexes the first element.
    ASSERT_EQ(session->turnCommands.size(), 1u);
    EXPECT_EQ(session->turnCommands[0], expected);

    // The same options again: nothing more.
    EXPECT_TRUE(ui.setInterfaceOptions(changed));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(InterfaceOptions, ARefusalIsFalse) {
    session->turnOver = true;
    // A copy, because stored() refers into the live state and would otherwise be compared with
    // itself.
    game::InterfaceOptions const before = stored();
    game::InterfaceOptions changed = before;
    changed.confirm_scrap = 0;
    EXPECT_FALSE(ui.setInterfaceOptions(changed));
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(session->turnCommands.empty());
}

// Without the fixture, the context has no session assigned, and even default options return false.
TEST(InterfaceOptionsWithoutAGame, NothingToSubmitTo) {
    UiContext ui;
    EXPECT_FALSE(ui.setInterfaceOptions(game::InterfaceOptions{}));
}

}  // namespace
}  // namespace vastrel::client::classic
