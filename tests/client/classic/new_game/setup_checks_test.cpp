// The checks between the edited new-game form and the setup of the game:
// their order and texts, the options brought into range, and who plays each
// computer empire.

#include "client/classic/new_game/setup_checks.h"

#include "client/classic/new_game/new_game_form.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::ComputerPlayer;
using game::ComputerPlayerKind;
using testing::formWith;
using testing::listedEmpire;

// Feeds edited NewGameForm values to buildGameSetup and checks either the one error text it
// returns or the GameSetup it makes. The tables of cases share a pattern: a fresh form that would
// pass, one edit, one build, one comparison. Between them the tests fix the order of the checks,
// the ranges the options are pulled into, the random empires appended after the listed ones, and
// the computer player each empire ends up with. An empire's own choice of player comes first, and
// the form's choice fills in for computer empires without one.
ComputerPlayer modPlayer(std::string mod, std::string player) {
    return ComputerPlayer{ComputerPlayerKind::Script, std::move(mod), std::move(player), 0};
}

// An empty player name stands for no choice made, which leaves the empire to the form's choice;
// "classic" is a choice of its own.
ComputerPlayer builtIn(std::string player) { return ComputerPlayer{ComputerPlayerKind::BuiltIn, {}, std::move(player), 0}; }

TEST(SetupChecks, TheFirstProblemInOrderIsTheAnswer) {
    game::Rules const& rules = testing::sampleRules();
    // An empire of its own race with no name and no preset has no name to list.
    game::EmpireSetup unnamed;
    unnamed.race = game::Race{};
    std::vector<game::EmpireSetup> twentyOne;
    // One more than the limit of 20. The names all differ, so the check for equal names cannot
    // answer before the one for the number of empires.
    for (int i = 1; i <= 21; ++i) twentyOne.push_back(listedEmpire(core::format("Empire {}", i)));

    struct Case {
        char const* what;
        std::function<void(NewGameForm&)> edit;
        std::string expected;  // empty: the setup is made
    };
    // Several forms here have more than one problem, and the expected text shows which check comes
    // first. Moving a check in buildGameSetup changes these answers even when the same forms are
    // still refused.
    std::vector<Case> const cases = {
        {"no empires",
         [](NewGameForm& form) { form.empires.clear(); },
         "A game needs at least one human player. Add an empire or switch one to human."},
        {"an empty name",
         [&](NewGameForm& form) { form.empires.push_back(unnamed); },
         "Every empire needs a name."},
        {"the second empire unnamed and the first over budget: the first is checked whole first",
         [&](NewGameForm& form) {
             form.options.racial_points = 299;  // Korvane at its first tier costs 300
             // Both empires have a problem. A pass over all names followed by a pass over all
             // budgets would report the missing name; checking each empire whole reports Korvane's
             // 300 points against 299.
             form.empires = {listedEmpire("Korvane", "Korvane"), unnamed};
         },
         "Korvane spends 300 racial points, but this game allows 299. Edit the empire or raise Racial Points."},
        {"a cost equal to the budget passes",
         [](NewGameForm& form) {
             // The budget includes its upper end: 300 spent of 300 allowed is not over it.
             form.options.racial_points = 300;
             form.empires = {listedEmpire("Korvane", "Korvane")};
         },
         ""},
        {"the same name in another case and spacing",
         [](NewGameForm& form) { form.empires = {listedEmpire("Terrans"), listedEmpire("  terrans ", "Ulmari")}; },
         "Two empires are named   terrans ; rename one of them."},
        {"a preset's empire name counts as the name",
         [](NewGameForm& form) { form.empires = {listedEmpire("korvane dominion", "Ulmari"), listedEmpire("")}; },
         "Two empires are named Korvane Dominion; rename one of them."},
        {"no human among the listed empires",
         [](NewGameForm& form) {
             // A neutral empire does not count as human any more than a computer one does.
             form.empires = {listedEmpire("A", "Korvane", game::kEmpireComputer),
                             listedEmpire("B", "Ulmari", game::kEmpireNeutral)};
         },
         "A game needs at least one human player. Add an empire or switch one to human."},
        {"a name problem comes before the missing human",
         [](NewGameForm& form) {
             // "A" and "a" are the same name when case is ignored, and no empire is human. The
             // name is reported, in the spelling of the second empire.
             form.empires = {listedEmpire("A", "Korvane", game::kEmpireComputer),
                             listedEmpire("a", "Ulmari", game::kEmpireComputer)};
         },
         "Two empires are named a; rename one of them."},
        {"21 humans",
         [&](NewGameForm& form) { form.empires = twentyOne; },
         "A game holds at most 20 empires."},
        {"a mod's player of a mod the game does not use",
         [](NewGameForm& form) {
             // Added beside the human Terrans already in the form, so that the check for a human
             // passes and the one for the mod is reached.
             game::EmpireSetup scripted = listedEmpire("Ulmari", "Ulmari", game::kEmpireComputer);
             scripted.computerPlayer = modPlayer("minds", "deep");
             form.empires.push_back(scripted);
         },
         "Ulmari: the computer player minds:deep needs the mod minds, which the game does not use"},
        {"the game's choice of a mod's player for computer empires without one",
         [](NewGameForm& form) {
             // Rivals has no choice of its own and takes the form's. The error therefore names the
             // empire that would be played, though the choice was made for the whole game.
             form.computerPlayer = modPlayer("minds", "deep");
             form.empires.push_back(listedEmpire("Rivals", "Ulmari", game::kEmpireComputer));
         },
         "Rivals: the computer player minds:deep needs the mod minds, which the game does not use"},
    };
    for (Case const& c : cases) {
        NewGameForm form = formWith(rules, {listedEmpire("Terrans")});
        c.edit(form);
        // Copied after the edit, because a build may write to the form it is given.
        NewGameForm const before = form;
        auto const built = buildGameSetup(rules, form);
        if (c.expected.empty()) {
            EXPECT_TRUE(built.ok()) << c.what << ": " << (built.ok() ? "" : built.error());
        } else {
            ASSERT_FALSE(built.ok()) << c.what;
            EXPECT_EQ(built.error(), c.expected) << c.what;
            EXPECT_EQ(form, before) << c.what << ": a refused form is left as it was";
        }
    }
}

TEST(SetupChecks, TwentyListedEmpiresPassAndLeaveNoRoomForRandomOnes) {
    game::Rules const& rules = testing::sampleRules();
    NewGameForm form = formWith(rules, {});
    // Exactly the limit: 20 listed empires are accepted, so both random switches below find no
    // place left to fill.
    for (int i = 1; i <= 20; ++i) form.empires.push_back(listedEmpire(core::format("Empire {}", i)));
    form.randomComputerEmpires = true;
    form.randomNeutralEmpires = true;
    auto const built = buildGameSetup(rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(built.value().empires, form.empires);
    // The flags stay empty when no random empire was added, rather than holding twenty zeros.
    EXPECT_TRUE(built.value().options.option_flags.empty());
}

TEST(SetupChecks, ThePassedEmpiresComeFirstAndTheRandomOnesAfter) {
    game::Rules const& rules = testing::sampleRules();
    // Terrans uses the Thessari preset, which takes it away from those a random empire can be made
    // from.
    NewGameForm form = formWith(rules, {listedEmpire("Terrans", "Thessari")});
    form.randomComputerEmpires = true;
    form.randomNeutralEmpires = true;
    form.options.racial_points = 1500;
    auto const built = buildGameSetup(rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    game::GameSetup const& setup = built.value();
    EXPECT_EQ(setup.seed, form.seed);
    // The sample has two presets left for computer empires and one for neutral ones.
    ASSERT_EQ(setup.empires.size(), 4U);
    EXPECT_EQ(setup.empires[0], form.empires[0]);
    // One flag for each empire, in the order of the list: 0 for the listed Terrans and 1 for the
    // three random ones. The two computer empires come before the neutral one.
    EXPECT_EQ(setup.options.option_flags, (std::vector<std::uint8_t>{0, 1, 1, 1}));
    EXPECT_EQ(setup.empires[3].kind, game::kEmpireNeutral);
    for (std::size_t i = 1; i < setup.empires.size(); ++i) {
        ASSERT_TRUE(setup.empires[i].race.has_value());
        // Random races must keep to the same racial points limit as the listed empires, here 1500.
        EXPECT_LE(rules.racialPoints(*setup.empires[i].race), 1500) << i;
    }
    // Nothing else of the options is touched.
    game::GameOptions options = setup.options;
    // The flags are the one option the build adds, so without them the options must equal those of
    // the form.
    options.option_flags.clear();
    EXPECT_EQ(options, form.options);
}

TEST(SetupChecks, OptionsOutOfRangeAreBroughtIntoIt) {
    ruleset::Ruleset set;
    // Gives the data set a limit of 100 systems, which the case asking for 300 is cut down to.
    set.settings.set("Maximum Number Of Systems", "100");
    set.techAreas.resize(4);
    // Areas 1 and 3 are fixed and cannot be forbidden; areas 0 and 2 may be.
    set.techAreas[1].canBeRemoved = false;
    set.techAreas[3].canBeRemoved = false;
    auto const rules = testing::makeRules(std::move(set));
    game::EmpireSetup own;
    own.name = "Terrans";
    // A race of its own, so the empire needs no preset from this small data set.
    own.race = game::Race{};

    using Options = game::GameOptions;
    struct Case {
        char const* what;
        std::function<void(Options&)> edit;
        std::function<void(Options&)> expected;  // applied to the form's options
    };
    // The allowed areas are one entry for each of the four areas. {0, 0} has fixed area 1 forced
    // on and grows with allowed entries to {0, 1, 1, 1}. {1, 0, 1, 0} becomes all ones once areas
    // 1 and 3 are forced, and that is stored as an empty list, meaning all are allowed. Six
    // entries are cut to the first four.
    std::vector<Case> const cases = {
        {"systems above the data set's most", [](Options& o) { o.systems = 300; }, [](Options& o) { o.systems = 100; }},
        {"systems within it", [](Options& o) { o.systems = 40; }, [](Options&) {}},
        {"systems 0 and below left alone", [](Options& o) { o.systems = -3; }, [](Options&) {}},
        {"quadrant size", [](Options& o) { o.quadrant_size = 5; }, [](Options& o) { o.quadrant_size = 2; }},
        {"negative quadrant size", [](Options& o) { o.quadrant_size = -1; }, [](Options& o) { o.quadrant_size = 0; }},
        {"percent of the second place",
         [](Options& o) { o.victory.percent_of_second_value = 50; },
         [](Options& o) { o.victory.percent_of_second_value = 100; }},
        {"tech percent 0",
         [](Options& o) { o.victory.tech_percent_value = 0; },
         [](Options& o) { o.victory.tech_percent_value = 1; }},
        {"tech percent 150",
         [](Options& o) { o.victory.tech_percent_value = 150; },
         [](Options& o) { o.victory.tech_percent_value = 100; }},
        {"starting planets", [](Options& o) { o.starting_planets = 0; }, [](Options& o) { o.starting_planets = 1; }},
        {"only fixed tech areas forbidden: all allowed",
         [](Options& o) { o.tech_areas_allowed = {1, 0, 1, 0}; },
         [](Options& o) { o.tech_areas_allowed.clear(); }},
        {"a short list grows allowed, a fixed area forced on",
         [](Options& o) { o.tech_areas_allowed = {0, 0}; },
         [](Options& o) { o.tech_areas_allowed = {0, 1, 1, 1}; }},
        {"a long list is cut",
         [](Options& o) { o.tech_areas_allowed = {1, 1, 0, 1, 0, 0}; },
         [](Options& o) { o.tech_areas_allowed = {1, 1, 0, 1}; }},
    };
    for (Case const& c : cases) {
        NewGameForm form = formWith(*rules, {own});
        c.edit(form.options);
        // Starts from the edited options, so a change to any field the case does not mention also
        // fails the comparison.
        Options expected = form.options;
        c.expected(expected);
        auto const built = buildGameSetup(*rules, form);
        ASSERT_TRUE(built.ok()) << c.what << ": " << built.error();
        EXPECT_EQ(built.value().options, expected) << c.what;
    }
}

TEST(SetupChecks, AnEmpiresOwnChoiceOfComputerPlayer) {
    struct Case {
        ComputerPlayer player;
        std::optional<ComputerPlayer> chosen;
    };
    ComputerPlayer const external{ComputerPlayerKind::External, {}, {}, 4};
    // Only the exact name "classic" counts as a built-in choice, and it gives the default
    // ComputerPlayer. Another case or a trailing space makes it no choice at all, the same as an
    // empty name. Mod and external players come back unchanged.
    std::vector<Case> const cases = {
        {builtIn(""), std::nullopt},
        {builtIn("classic"), ComputerPlayer{}},
        {builtIn("Classic"), std::nullopt},
        {builtIn("classic "), std::nullopt},
        {modPlayer("minds", "deep"), modPlayer("minds", "deep")},
        {external, external},
    };
    for (Case const& c : cases) {
        game::EmpireSetup empire;
        empire.computerPlayer = c.player;
        EXPECT_EQ(chosenComputerPlayer(empire), c.chosen) << game::computerPlayerText(c.player) << " " << c.player.player;
    }
}

TEST(SetupChecks, WhoPlaysEachEmpireIsSettled) {
    // The mod minds is in use here with its players deep and shallow, so choices naming them pass
    // the checks that refuse them under the plain sample rules.
    auto const rules = testing::sampleRulesWithMods({testing::modWithPlayers("minds", {"deep", "shallow"})});
    auto withPlayer = [](std::string name, std::string preset, std::uint8_t kind, ComputerPlayer player) {
        game::EmpireSetup empire = listedEmpire(std::move(name), std::move(preset), kind);
        empire.computerPlayer = std::move(player);
        return empire;
    };
    NewGameForm form = formWith(*rules, {
        withPlayer("Human", "Korvane", game::kEmpireHuman, modPlayer("minds", "shallow")),
        withPlayer("Classic", "Korvane", game::kEmpireComputer, builtIn("classic")),
        withPlayer("Left", "Ulmari", game::kEmpireComputer, builtIn("")),
        withPlayer("Own", "Thessari", game::kEmpireComputer, modPlayer("minds", "shallow")),
        withPlayer("Scripted neutral", "Drifters", game::kEmpireNeutral, modPlayer("minds", "shallow")),
        withPlayer("Classic neutral", "Drifters", game::kEmpireNeutral, builtIn("classic")),
    });
    // Only Left takes this up, being the one computer empire without a choice of its own.
    form.computerPlayer = modPlayer("minds", "deep");
    form.randomComputerEmpires = true;  // no preset is left for one
    auto const built = buildGameSetup(*rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    std::vector<ComputerPlayer> players;
    for (game::EmpireSetup const& empire : built.value().empires) players.push_back(empire.computerPlayer);
    // In order: the human's scripted player is reset to the default, Classic stays with the
    // default, Left gets deep from the form, Own keeps shallow. A neutral empire may be scripted
    // as well, so the fifth keeps shallow, and the last keeps the classic player.
    EXPECT_EQ(players, (std::vector<ComputerPlayer>{ComputerPlayer{}, ComputerPlayer{}, modPlayer("minds", "deep"),
                                                    modPlayer("minds", "shallow"), modPlayer("minds", "shallow"),
                                                    ComputerPlayer{}}));

    // The mod is there, but not the player.
    form.computerPlayer = modPlayer("minds", "dreaming");
    // The same form is built again with another game choice. Left is the only empire depending on
    // it, so the error carries its name.
    auto const refused = buildGameSetup(*rules, form);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Left: the mod minds has no computer player named 'dreaming'");
}

}  // namespace
}  // namespace vastrel::client::classic
