// Which commands the live flow may apply to the state itself: those whose
// handler is their whole effect. The engine steps stay out, and what is in
// must change nothing when it refuses, since nothing is there to undo it.

#include "game/commands/dispatch/plain_edits.h"

#include "../cmd_fixture.h"
#include "../../codec/sample_commands.h"
#include "../../codec/state_samples.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

using testing::apply;

TEST(PlainEdits, CommandsThatRunEngineStepsAreLeftOut) {
    // Messages delivered, entry answers, vehicle actions and immediate
    // effects, knowledge updates, mod code.
    std::set<std::string_view> const engineSteps = {
        "Scrap",          "Mothball",          "Retrofit",       "SendMessage",   "AnswerMessage",
        "EnterSector",    "OpenVehicleReport", "DecideWar",      "CarryOutDemand", "UseDemandEntry",
        "CloakColony",    "Analyze",           "SelfDestruct",   "FireOn",        "ModCommand",
        "CloakVehicles",  "LaunchUnitsNow",    "RecoverUnitsNow"};
    for (std::size_t i = 0; i < cmd::kCommandCount; ++i) {
        cmd::Command const command = *cmd::defaultCommand(i);
        std::string_view const name = commandName(command);
        EXPECT_EQ(isPlainEdit(command), !engineSteps.contains(name)) << name;
    }
}

TEST(PlainEdits, ACommandWithoutAnAlternativeIsNotOne) {
    cmd::Command command = cmd::SetEmail{};
    struct Throws {
        operator std::string() const { throw std::runtime_error("no text"); }
    };
    EXPECT_THROW(command.emplace<cmd::SetEmail>(Throws{}), std::runtime_error);
    EXPECT_FALSE(isPlainEdit(command));
}

// The sample commands, each field away from its default, given by every
// empire of generated states: whatever a plain edit refuses, it leaves the
// state exactly as it was.
TEST(PlainEdits, ARefusedPlainEditChangesNothing) {
    std::size_t refused = 0;
    for (std::uint64_t const seed : {7U, 11U, 2024U}) {
        GameState state = test::StateGenerator(seed).generate(test::GeneratedSizes{});
        for (Empire& empire : state.empires) {
            empire.alive = 1;
        }
        for (cmd::Command const& command : test::sampleCommands()) {
            if (!isPlainEdit(command)) {
                continue;
            }
            for (std::int32_t empire = 0; empire < static_cast<std::int32_t>(state.empires.size()); ++empire) {
                GameState given = state;
                if (!apply(given, empire, command).ok) {
                    ++refused;
                    EXPECT_EQ(given, state) << commandName(command) << " by " << empire << ", seed " << seed;
                }
            }
        }
    }
    EXPECT_GT(refused, 0U);
}

}  // namespace
}  // namespace vastrel::game
