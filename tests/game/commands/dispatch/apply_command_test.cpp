/*
 * Sends commands through applyCommand and applyEmpireOrders and checks both the answer and the
 * state. Refusals are tested by copying the whole GameState first and comparing afterwards, so a
 * stray change in any compared field shows. An unknown empire, a defeated one and an empty command
 * are refused whatever the command would have done; other commands go to their handler.
 * applyEmpireOrders runs a list one by one and turns each refusal into an entry that starts with
 * the command's name.
 */
#include "game/commands/dispatch/apply_command.h"

#include "../cmd_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vastrel::game {
namespace {

using testing::apply;
using testing::at;
using testing::StateFixture;
using testing::sampleRules;

// Builds one default command for each index below kCommandCount, so a newly added alternative
// joins these tests by itself.
std::vector<cmd::Command> everyAlternative() {
    std::vector<cmd::Command> commands;
    for (std::size_t i = 0; i < cmd::kCommandCount; ++i) {
        // The result is dereferenced unchecked, which relies on defaultCommand having a value for
        // every index in this range.
        commands.push_back(*cmd::defaultCommand(i));
    }
    return commands;
}

// A state with something in every list the handlers touch, so that a change
// anywhere shows in the comparison of whole states.
StateFixture busyState() {
    StateFixture f;
    VehicleId const ship = f.vehicle(at(0, 3, 4));
    f.fleet({ship});
    f.vehicle(at(1), 1);
    // A filled field, so that a refused command which cleared it would be noticed.
    f.state.empires[0].password_check = "fnv1a64:0123456789abcdef";
    f.state.turn = 12;
    return f;
}

TEST(ApplyCommand, RefusesEmpiresTheStateDoesNotHave) {
    StateFixture f;
    GameState const before = f.state;
    // The fixture has empires 0 and 1, so -1 and 2 are the nearest ids outside. All rounds share
    // one state, and a single comparison at the end covers them.
    for (std::int32_t const empire : {-1, -5, 2, 1000}) {
        for (cmd::Command const& command : everyAlternative()) {
            SCOPED_TRACE(std::string(commandName(command)) + " for " + std::to_string(empire));
            EXPECT_EQ(apply(f.state, empire, command), CommandResult::refused("Unknown empire"));
        }
    }
    EXPECT_EQ(f.state, before);
}

TEST(ApplyCommand, RefusesDefeatedEmpiresWhateverTheCommand) {
    StateFixture f;
    // Set before the copy is taken, or the final comparison would fail on this flag.
    f.state.empires[1].alive = 0;
    GameState const before = f.state;
    for (cmd::Command const& command : everyAlternative()) {
        SCOPED_TRACE(commandName(command));
        EXPECT_EQ(apply(f.state, 1, command), CommandResult::refused("That empire has been defeated"));
    }
    EXPECT_EQ(f.state, before);
}

// Handlers are built one by one; whichever answers, a refusal (its own or
// the pending one, which names the command) changes nothing.
TEST(ApplyCommand, DefaultCommandsThatAreRefusedChangeNothing) {
    StateFixture f = busyState();
    GameState const before = f.state;
    std::string const pending = " is not available yet";
    for (cmd::Command const& command : everyAlternative()) {
        SCOPED_TRACE(commandName(command));
        // A new copy each round: an accepted command may change the state, and that must not reach
        // the next one.
        GameState state = before;
        CommandResult const result = apply(state, 0, command);
        if (result.ok) {
            continue;
        }
        EXPECT_EQ(state, before);
        // A pending refusal must carry the name of the command that was sent; other refusals may
        // use their own words.
        if (result.text.ends_with(pending)) {
            EXPECT_EQ(result.text, std::string(commandName(command)) + pending);
        }
    }
}

// The same option is checked on both empires, to show that only the one giving the command is
// changed.
TEST(ApplyCommand, HandsTheCommandToItsHandler) {
    StateFixture f;
    cmd::SetEmpireOptions options;
    options.choose_colony_type = false;
    EXPECT_EQ(apply(f.state, 1, options), CommandResult::success());
    EXPECT_EQ(f.state.empires[1].choose_colony_type, 0);
    EXPECT_EQ(f.state.empires[0].choose_colony_type, 1);
}

// Throws while being converted to the e-mail string, which happens inside emplace, after the old
// alternative may already be destroyed.
struct ThrowsOnConversion {
    operator std::string() const { throw std::runtime_error("no text"); }
};

TEST(ApplyCommand, RefusesACommandLeftWithoutAnAlternative) {
    cmd::Command command = cmd::SetOrders{};
    EXPECT_THROW(command.emplace<cmd::SetEmail>(ThrowsOnConversion{}), std::runtime_error);
    // The standard allows a failed emplace to leave the variant empty but does not demand it, so
    // the test stops here if the setup did not work.
    ASSERT_TRUE(command.valueless_by_exception());
    EXPECT_EQ(commandName(command), "");
    EXPECT_TRUE(commandPlanets({command}).empty());

    StateFixture f;
    GameState const before = f.state;
    EXPECT_EQ(apply(f.state, 0, command), CommandResult::refused("Empty command"));
    EXPECT_EQ(f.state, before);
}

// A refusal neither stops the list nor undoes what came before: the first command's change stays
// although the next two are refused.
TEST(ApplyEmpireOrders, RecordsEachRefusalByNameAndGoesOn) {
    StateFixture f;
    cmd::SetEmpireOptions first;
    first.choose_colony_type = false;
    cmd::SetEmpireOptions badPassword;
    badPassword.password_hash = "secret";
    badPassword.ai_minimal_changes = true;
    cmd::SetEmpireOptions last;
    last.ai_minimal_changes = true;

    EmpireOrders orders;
    orders.empire = EmpireId{1};
    orders.turn = 99;  // not looked at here
    orders.commands = {first, cmd::QueueRemove{}, badPassword, last};

    // Starts with an entry, to show that new refusals are appended and earlier ones kept.
    std::vector<Refusal> refusals{Refusal{EmpireId{0}, "earlier"}};
    applyEmpireOrders(sampleRules(), f.state, orders, refusals);

    std::vector<Refusal> const expected{
        Refusal{EmpireId{0}, "earlier"},
        Refusal{EmpireId{1}, "QueueRemove: No such queue"},
        Refusal{EmpireId{1}, "SetEmpireOptions: That is not a password check the game can store"},
    };
    EXPECT_EQ(refusals, expected);
    EXPECT_EQ(f.state.empires[1].choose_colony_type, 0);
    EXPECT_EQ(f.state.empires[1].ai_minimal_changes, 1);
    EXPECT_EQ(f.state.empires[1].password_check, "");
}

// The empire is left at its default, which this state does not have. Each command still gets its
// own refusal, not one for the whole list.
TEST(ApplyEmpireOrders, OrdersOfAnUnknownEmpireAreRefusedOneByOne) {
    StateFixture f;
    GameState const before = f.state;
    EmpireOrders orders;
    orders.commands = {cmd::SetEmail{}, cmd::SetEmpireOptions{}};
    std::vector<Refusal> refusals;
    applyEmpireOrders(sampleRules(), f.state, orders, refusals);
    std::vector<Refusal> const expected{
        Refusal{EmpireId{}, "SetEmail: Unknown empire"},
        Refusal{EmpireId{}, "SetEmpireOptions: Unknown empire"},
    };
    EXPECT_EQ(refusals, expected);
    EXPECT_EQ(f.state, before);
}

// A result starts as a refusal, so code that returns one without deciding cannot report success by
// accident.
TEST(CommandResult, MadeWithoutDecidingIsARefusal) {
    EXPECT_FALSE(CommandResult{}.ok);
    EXPECT_TRUE(CommandResult::success().ok);
    EXPECT_EQ(CommandResult::success().text, "");
    EXPECT_EQ(CommandResult::refused("Not yours").text, "Not yours");
}

}  // namespace
}  // namespace vastrel::game
