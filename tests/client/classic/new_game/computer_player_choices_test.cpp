// The computer players a new game may give its computer empires: the mods'
// declared players in their order, the labels of every kind of player, the
// Empire Setup dialog's pick and a choice read from text and checked.

#include "client/classic/new_game/computer_player_choices.h"

#include "client/classic/new_game/setup_checks.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::ComputerPlayer;
using game::ComputerPlayerKind;

ComputerPlayer modPlayer(std::string mod, std::string player) {
    return ComputerPlayer{ComputerPlayerKind::Script, std::move(mod), std::move(player), 0};
}

ComputerPlayer builtIn(std::string player) { return ComputerPlayer{ComputerPlayerKind::BuiltIn, {}, std::move(player), 0}; }

ComputerPlayer bot(std::uint32_t slot) { return ComputerPlayer{ComputerPlayerKind::External, {}, {}, slot}; }

// A mod of that name declaring the players, each described as "About NAME".
mods::Package namedMod(std::string id, std::string name, std::vector<std::string> players) {
    mods::Package package = testing::modWithPlayers(std::move(id), std::move(players));
    package.manifest.name = std::move(name);
    for (mods::PlayerDecl& declared : package.manifest.players) declared.description = "About " + declared.name;
    return package;
}

// The sample data set with "minds" (named Deep Minds: B, then A) and
// "lone" (no name: C) enabled in that order.
std::unique_ptr<game::Rules const> twoMods() {
    return testing::sampleRulesWithMods({namedMod("minds", "Deep Minds", {"B", "A"}), namedMod("lone", "", {"C"})});
}

TEST(ComputerPlayerChoices, ModsInLoadOrderThenTheirTablesInOrder) {
    auto const rules = twoMods();
    std::vector<ComputerPlayerChoice> const expected = {
        {modPlayer("minds", "B"), "minds:B", "About B", "B", "Deep Minds"},
        {modPlayer("minds", "A"), "minds:A", "About A", "A", "Deep Minds"},
        {modPlayer("lone", "C"), "lone:C", "About C", "C", "lone"},
    };
    EXPECT_EQ(computerPlayerChoices(*rules), expected);
    // Without mods only the built-in player is offered, and it is no entry.
    EXPECT_TRUE(computerPlayerChoices(testing::sampleRules()).empty());
}

TEST(ComputerPlayerChoices, EveryKindOfPlayerHasALabel) {
    auto const rules = twoMods();
    struct Case {
        ComputerPlayer player;
        std::string label;
    };
    std::vector<Case> const cases = {
        {builtIn(""), "Classic AI"},
        {builtIn("classic"), "Classic AI"},
        {modPlayer("minds", "A"), "A (Deep Minds)"},
        {modPlayer("lone", "C"), "C (lone)"},
        // Not offered: the player of another mod, one its mod does not
        // declare, or a declared name in another case.
        {modPlayer("lone", "B"), "lone:B"},
        {modPlayer("minds", "a"), "minds:a"},
        {modPlayer("absent", "X"), "absent:X"},
        {bot(2), "external:2"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(computerPlayerLabel(*rules, c.player), c.label) << game::computerPlayerText(c.player);
    }
    EXPECT_EQ(computerPlayerLabel(testing::sampleRules(), modPlayer("minds", "A")), "minds:A");
}

TEST(ComputerPlayerChoices, TheDialogsPickIsStoredAndReadBack) {
    struct Case {
        std::optional<ComputerPlayer> answer;
        ComputerPlayer stored;
        std::optional<ComputerPlayer> chosen;  // what the dialog shows again
    };
    std::vector<Case> const cases = {
        {std::nullopt, ComputerPlayer{}, std::nullopt},
        {ComputerPlayer{}, builtIn("classic"), ComputerPlayer{}},
        // Any built-in value is the Classic AI, whatever its texts hold.
        {ComputerPlayer{ComputerPlayerKind::BuiltIn, "minds", "x", 3}, builtIn("classic"), ComputerPlayer{}},
        {modPlayer("minds", "A"), modPlayer("minds", "A"), modPlayer("minds", "A")},
        {bot(5), bot(5), bot(5)},
    };
    for (Case const& c : cases) {
        game::EmpireSetup empire;
        empire.computerPlayer = modPlayer("earlier", "pick");
        applyComputerPlayerChoice(empire, c.answer);
        EXPECT_EQ(empire.computerPlayer, c.stored) << (c.answer ? game::computerPlayerText(*c.answer) : "none");
        EXPECT_EQ(chosenComputerPlayer(empire), c.chosen);
    }
}

game::EmpireSetup empireOf(std::string name, std::uint8_t kind, ComputerPlayer player = {}) {
    game::EmpireSetup empire;
    empire.name = std::move(name);
    empire.kind = kind;
    empire.computerPlayer = std::move(player);
    return empire;
}

TEST(ComputerPlayerChoices, AChoiceReadFromTextGoesToTheComputerEmpires) {
    auto const rules = twoMods();
    // The human and the neutral keep players of their own.
    std::vector<game::EmpireSetup> const before = {
        empireOf("Home", game::kEmpireHuman, bot(1)),
        empireOf("Rivals", game::kEmpireComputer, builtIn("classic")),
        empireOf("Drift", game::kEmpireNeutral, modPlayer("lone", "C")),
        empireOf("", game::kEmpireComputer, modPlayer("minds", "A")),
    };
    struct Case {
        std::string text;
        std::optional<ComputerPlayer> set;  // none: refused, nothing changed
        std::optional<std::string> error;
    };
    auto const notAPlayer = [](std::string const& text) {
        return "'" + text + "' is not a computer player: give \"builtin\" or \"<mod id>:<player>\"";
    };
    std::vector<Case> const cases = {
        // The game's choice, not the Classic AI chosen for each empire.
        {"builtin", ComputerPlayer{}, std::nullopt},
        {"external:7", bot(7), std::nullopt},
        {"external:0004294967295", bot(4294967295U), std::nullopt},
        {"minds:B", modPlayer("minds", "B"), std::nullopt},
        {"external:", std::nullopt, notAPlayer("external:")},
        {"external:x", std::nullopt, notAPlayer("external:x")},
        {"external:4294967296", std::nullopt, notAPlayer("external:4294967296")},
        {":B", std::nullopt, notAPlayer(":B")},
        {"minds:", std::nullopt, notAPlayer("minds:")},
        {"minds:B:2", std::nullopt, notAPlayer("minds:B:2")},
        {"", std::nullopt, notAPlayer("")},
        {"Builtin", std::nullopt, notAPlayer("Builtin")},
        // Well formed, but not a player the enabled mods have: set, then
        // refused by the check.
        {"other:B", modPlayer("other", "B"),
         "Rivals: the computer player other:B needs the mod other, which the game does not use"},
        {"lone:A", modPlayer("lone", "A"), "Rivals: the mod lone has no computer player named 'A'"},
    };
    for (Case const& c : cases) {
        std::vector<game::EmpireSetup> empires = before;
        EXPECT_EQ(parseComputerPlayerChoice(*rules, empires, c.text), c.error) << c.text;
        std::vector<game::EmpireSetup> expected = before;
        if (c.set) {
            expected[1].computerPlayer = *c.set;
            expected[3].computerPlayer = *c.set;
        }
        EXPECT_EQ(empires, expected) << c.text;
    }
}

TEST(ComputerPlayerChoices, WithoutComputerEmpiresTheEmpiresAreJudgedAsTheyStand) {
    auto const rules = twoMods();
    std::vector<game::EmpireSetup> const before = {
        empireOf("Home", game::kEmpireHuman),
        empireOf("", game::kEmpireNeutral, modPlayer("gone", "X")),
    };
    std::vector<game::EmpireSetup> empires = before;
    EXPECT_EQ(parseComputerPlayerChoice(*rules, empires, "minds:A"),
              "empire 2: the computer player gone:X needs the mod gone, which the game does not use");
    EXPECT_EQ(empires, before);
    empires.pop_back();
    EXPECT_EQ(parseComputerPlayerChoice(*rules, empires, "minds:A"), std::nullopt);
    EXPECT_EQ(empires, (std::vector<game::EmpireSetup>{before[0]}));
    // Rules without mods can play only what needs none.
    std::vector<game::EmpireSetup> plain = {empireOf("Home", game::kEmpireHuman), empireOf("Rivals", game::kEmpireComputer)};
    EXPECT_EQ(parseComputerPlayerChoice(testing::sampleRules(), plain, "external:3"), std::nullopt);
    EXPECT_EQ(plain[1].computerPlayer, bot(3));
    EXPECT_EQ(parseComputerPlayerChoice(testing::sampleRules(), plain, "minds:A"),
              "Rivals: the computer player minds:A needs the mod minds, which the game does not use");
}

}  // namespace
}  // namespace vastrel::client::classic
