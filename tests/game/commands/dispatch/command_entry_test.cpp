/*
 * Checks the step that decides, from where a command comes, whether it may enter the game.
 * admitCommand works on the caller's command in place: it may clear the minister mark and still
 * succeed, or refuse and leave the command as it was, so the tests look at both the answer and the
 * command afterwards. admitOrders applies the same rules to a whole list, which is admitted or
 * refused as one.
 */
#include "game/commands/dispatch/command_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

// A source with a label, so that a failure inside the loop tells which source it was.
struct SourceCase {
    CommandSource source;
    char const* label;
};

// The sources that may not speak as a minister. Planner is absent because its mark is kept.
constexpr SourceCase kOutside[] = {
    {CommandSource::Player, "player"},
    {CommandSource::Script, "script"},
    {CommandSource::Bot, "bot"},
};

// Recipient and text are filled in so that the comparison shows the mark to be the only thing that
// changes.
cmd::SendMessage ministerMessage() {
    cmd::SendMessage send;
    send.message.to_empire = EmpireId{1};
    send.message.text = "Greetings";
    send.minister = true;
    return send;
}

cmd::AnswerMessage ministerAnswer() {
    cmd::AnswerMessage answer;
    answer.message = 3;
    answer.accept = true;
    answer.minister = true;
    return answer;
}

// Sets nothing but the password, so a refusal can only be due to that field.
cmd::SetEmpireOptions newPassword() {
    cmd::SetEmpireOptions options;
    options.password_hash = "fnv1a64:0123456789abcdef";
    return options;
}

// A mark from outside is no reason to refuse: the command passes, but as an ordinary one.
TEST(AdmitCommand, ClearsTheMinisterMarkOfEveryCommandFromOutside) {
    for (SourceCase const& outside : kOutside) {
        SCOPED_TRACE(outside.label);
        cmd::Command send = ministerMessage();
        EXPECT_EQ(admitCommand(send, outside.source), CommandResult::success());
        // Built anew from the same helper and changed in one field, so every other field must come
        // through as sent.
        cmd::SendMessage expectedSend = ministerMessage();
        expectedSend.minister = false;
        EXPECT_EQ(send, cmd::Command{expectedSend});

        cmd::Command answer = ministerAnswer();
        EXPECT_EQ(admitCommand(answer, outside.source), CommandResult::success());
        cmd::AnswerMessage expectedAnswer = ministerAnswer();
        expectedAnswer.minister = false;
        EXPECT_EQ(answer, cmd::Command{expectedAnswer});
    }
}

TEST(AdmitCommand, KeepsTheMinisterMarkOfTheEnginesPlanners) {
    cmd::Command send = ministerMessage();
    EXPECT_EQ(admitCommand(send, CommandSource::Planner), CommandResult::success());
    EXPECT_EQ(send, cmd::Command{ministerMessage()});
    cmd::Command answer = ministerAnswer();
    EXPECT_EQ(admitCommand(answer, CommandSource::Planner), CommandResult::success());
    EXPECT_EQ(answer, cmd::Command{ministerAnswer()});
}

// Planner is refused here along with scripts and bots, although it may change the e-mail address.
TEST(AdmitCommand, OnlyThePlayerGivesANewPassword) {
    cmd::Command fromPlayer = newPassword();
    EXPECT_EQ(admitCommand(fromPlayer, CommandSource::Player), CommandResult::success());
    EXPECT_EQ(fromPlayer, cmd::Command{newPassword()});

    for (CommandSource const source : {CommandSource::Script, CommandSource::Bot, CommandSource::Planner}) {
        cmd::Command command = newPassword();
        EXPECT_EQ(admitCommand(command, source),
                  CommandResult::refused("Only the empire's own player can change its password"));
        EXPECT_EQ(command, cmd::Command{newPassword()});
    }
}

// The password rule looks at the field, not at the kind of command: a bot may send
// SetEmpireOptions as long as no password is given.
TEST(AdmitCommand, OtherOptionsAndCommandsPassUnchanged) {
    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    options.choose_colony_type = false;
    cmd::Command const commands[] = {options, cmd::LeaveFleet{VehicleId{2}}};
    for (cmd::Command const& original : commands) {
        cmd::Command command = original;
        EXPECT_EQ(admitCommand(command, CommandSource::Bot), CommandResult::success());
        EXPECT_EQ(command, original);
    }
}

// The address is where play-by-e-mail turn files go: only the empire's own
// player, or the engine itself, may change it.
TEST(AdmitCommand, ScriptsAndBotsCannotChangeTheEMailAddress) {
    struct Case {
        CommandSource source;
        bool admitted;
    };
    constexpr Case kCases[] = {
        {CommandSource::Player, true},
        {CommandSource::Script, false},
        {CommandSource::Bot, false},
        {CommandSource::Planner, true},
    };
    for (Case const& c : kCases) {
        cmd::Command command = cmd::SetEmail{"a@b.c"};
        CommandResult const expected =
            c.admitted ? CommandResult::success()
                       : CommandResult::refused("Only the empire's own player can change its e-mail address");
        EXPECT_EQ(admitCommand(command, c.source), expected) << static_cast<int>(c.source);
        // The address stays in the command even when it is refused, so a caller must go by the
        // result and not by what the command looks like.
        EXPECT_EQ(command, cmd::Command{cmd::SetEmail{"a@b.c"}});
    }
    // The first command passes and the second does not; the refusal names the one that failed.
    EmpireOrders orders;
    orders.commands = {cmd::LeaveFleet{}, cmd::SetEmail{"a@b.c"}};
    EXPECT_EQ(admitOrders(orders, CommandSource::Script),
              CommandResult::refused("SetEmail: Only the empire's own player can change its e-mail address"));
}

// The marked commands stand at 0 and 2 with others between and after them, so clearing must go
// through the whole list. The password passes because the source is the player.
TEST(AdmitOrders, ClearsEveryMinisterMark) {
    EmpireOrders orders;
    orders.empire = EmpireId{0};
    orders.commands = {ministerMessage(), cmd::LeaveFleet{}, ministerAnswer(), newPassword()};
    EXPECT_EQ(admitOrders(orders, CommandSource::Player), CommandResult::success());
    EXPECT_FALSE(std::get<cmd::SendMessage>(orders.commands[0]).minister);
    EXPECT_FALSE(std::get<cmd::AnswerMessage>(orders.commands[2]).minister);
    EXPECT_EQ(orders.commands[3], cmd::Command{newPassword()});
}

// The marked message comes before the refused password. Clearing marks while walking the list
// would already have changed it when the refusal comes, so the caller's orders may be touched only
// once every command has passed.
TEST(AdmitOrders, OneRefusedCommandRefusesTheWholeOrdersUntouched) {
    EmpireOrders orders;
    orders.empire = EmpireId{0};
    orders.commands = {ministerMessage(), newPassword()};
    EmpireOrders const before = orders;
    EXPECT_EQ(admitOrders(orders, CommandSource::Bot),
              CommandResult::refused("SetEmpireOptions: Only the empire's own player can change its password"));
    EXPECT_EQ(orders, before);
}

}  // namespace
}  // namespace vastrel::game
