// The empires of a new game: race, names, colour and racial points from the
// setup and the data set's presets, the lists and settings each empire
// starts with, and the refusal of a human race over the racial-point limit.

#include "game/galaxy/starting_empires.h"

#include "core/format.h"
#include "game/galaxy/starting_tech.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include "../ai/fake_game_files.h"
#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Texts = std::vector<std::string>;

// Texts not passed here stay at their defaults, which lets a test see the fallbacks for a preset
// with no empire name, planet type or atmosphere.
RacePreset preset(std::string folder, std::string name, bool neutral = false) {
    RacePreset made;
    made.folder = std::move(folder);
    made.name = std::move(name);
    made.neutral = neutral;
    return made;
}

// Two presets (the second a neutral race without empire texts), Intelligence
// priced at 10 points a percent, a galaxy of three systems and five objects,
// and short default lists.
class StartingEmpires : public ::testing::Test {
protected:
    // The sizes 3 and 5 return as the lengths of an empire's knowledge lists, and 100 is the limit
    // quoted in the refusal messages.
    StartingEmpires() {
        state.galaxy.systems.edit().resize(3);
        state.galaxy.objects.edit().resize(5);
        state.options.racial_points = 100;
    }

    // Builds a fresh rule set on each call, so tests can hold several side by side. Passing files
    // supplies race data for strategies; passing false for presets leaves the preset list empty.
    [[nodiscard]] std::shared_ptr<Rules const> rules(std::shared_ptr<ruleset::GameFiles const> files = nullptr,
                                                     bool presets = true) const {
        ruleset::Ruleset set;
        set.gameFiles = std::move(files);
        set.techAreas = {testing::techArea("Physics")};
        // A new empire's level in this one area is expected to be 2, which tells the start level
        // apart from zero and from the maximum.
        set.techAreas[0].startLevel = 2;
        set.techAreas[0].maximumLevel = 5;
        set.settings.set("Characteristic Intelligence Pct Cost", "10");
        set.strategies = {Strategy{"Cautious", {{"Range", "Max"}}}};
        set.designTypes = {"Attack Ship", "Colony Ship", "Scout"};
        set.colonyTypes = {"Mining Colony", "Homeworld"};
        set.repairPriorities = {"Attack Ship", "Scout"};
        auto made = std::make_shared<Rules>(std::move(set), std::filesystem::path{});
        // Presets are replaced after construction, so the list holds exactly the entries added
        // below, and positions 0 and 1 are known.
        made->racePresets.clear();
        if (presets) {
            RacePreset first = preset("Zorvani", "Zorvani Collective");
            first.empireName = "Zorvani Dominion";
            first.empireType = "Hegemony";
            first.emperorTitle = "Overseer";
            first.emperorName = "Kaal";
            first.planetType = "Ice";
            first.atmosphere = "Methane";
            made->racePresets.push_back(first);
            made->racePresets.push_back(preset("Drifters", "Drifters", true));
        }
        return made;
    }

    // For setups that must be accepted. A refusal is recorded as a failure with its message, and a
    // default empire is returned so that the calling test can run on. The game is given four
    // empires, which fixes the length of the relations list.
    [[nodiscard]] Empire make(Rules const& set, EmpireSetup const& setup, std::uint32_t position = 0) const {
        auto made = makeStartingEmpire(set, state, setup, position, 4);
        if (!made) {
            ADD_FAILURE() << made.error();
            return {};
        }
        return std::move(made).value();
    }

    GameState state;
};

// Sets a single characteristic, so the race's cost follows from Intelligence alone. 100 is the
// free level: 110 costs (110 - 100) * 10 = 100 points.
Race ownRace(std::int32_t intelligence) {
    Race race;
    race.name = "Glassfolk";
    race.characteristics[static_cast<std::size_t>(Characteristic::Intelligence)] = intelligence;
    return race;
}

// A preset is looked up by race name or folder, ignoring case and outer blanks. If that finds
// nothing, the position modulo the number of presets picks one: with two presets, position 2 gives
// 0. Names given in the setup come before the preset's, and an empire left without a name takes
// that of its race. The style is the preset's folder, and stays empty for an own race even when a
// preset is named.
TEST_F(StartingEmpires, RaceAndNamesFromTheSetupThePresetOrThePosition) {
    auto const set = rules();
    struct Case {
        char const* name;
        std::function<void(EmpireSetup&)> setUp;
        std::uint32_t position;
        char const* race;
        char const* style;
        char const* empireName;
        char const* leaderTitle;
    };
    Case const cases[] = {
        {"by race name", [](EmpireSetup& s) { s.preset = "Zorvani Collective"; }, 1, "Zorvani Collective",
         "Zorvani", "Zorvani Dominion", "Overseer"},
        {"by folder in another case", [](EmpireSetup& s) { s.preset = "  zORVANI "; }, 1, "Zorvani Collective",
         "Zorvani", "Zorvani Dominion", "Overseer"},
        {"position 0", [](EmpireSetup&) {}, 0, "Zorvani Collective", "Zorvani", "Zorvani Dominion", "Overseer"},
        {"position 1 takes the neutral preset", [](EmpireSetup&) {}, 1, "Drifters", "Drifters", "Drifters", ""},
        {"position 2 wraps to preset 0", [](EmpireSetup&) {}, 2, "Zorvani Collective", "Zorvani",
         "Zorvani Dominion", "Overseer"},
        {"an unknown preset falls back by position", [](EmpireSetup& s) { s.preset = "Nobody"; }, 1, "Drifters",
         "Drifters", "Drifters", ""},
        {"own names win", [](EmpireSetup& s) {
             s.preset = "Zorvani";
             s.name = "Free Worlds";
             s.leaderTitle = "Speaker";
         }, 1, "Zorvani Collective", "Zorvani", "Free Worlds", "Speaker"},
        {"own race keeps the named preset's texts", [](EmpireSetup& s) {
             s.preset = "Zorvani";
             s.race = ownRace(100);
         }, 1, "Glassfolk", "", "Zorvani Dominion", "Overseer"},
        {"own race without a preset is named by its race", [](EmpireSetup& s) { s.race = ownRace(100); }, 1,
         "Glassfolk", "", "Glassfolk", ""},
    };
    for (Case const& c : cases) {
        EmpireSetup setup;
        c.setUp(setup);
        Empire const empire = make(*set, setup, c.position);
        EXPECT_EQ(empire.race.name, c.race) << c.name;
        EXPECT_EQ(empire.race.style, c.style) << c.name;
        EXPECT_EQ(empire.name, c.empireName) << c.name;
        EXPECT_EQ(empire.leader_title, c.leaderTitle) << c.name;
        // The id is the position itself, also when the preset chosen by that position has wrapped
        // round.
        EXPECT_EQ(empire.id, EmpireId(static_cast<std::int32_t>(c.position))) << c.name;
    }
}

// With no presets at all, a requested name can't match and there is nothing to wrap to. The race
// is then numbered from one, so position 2 becomes "Race 3", and its surface and atmosphere are
// Rock and Oxygen.
TEST_F(StartingEmpires, WithoutPresetsARaceIsNamedByPosition) {
    auto const set = rules(nullptr, false);
    EmpireSetup setup;
    setup.preset = "Zorvani";
    Empire const empire = make(*set, setup, 2);
    EXPECT_EQ(empire.race.name, "Race 3");
    EXPECT_EQ(empire.name, "Race 3");
    EXPECT_EQ(empire.empire_type, "");
    EXPECT_EQ(empire.race.native_surface, "Rock");
    EXPECT_EQ(empire.race.atmosphere, "Oxygen");
}

// The limit is inclusive and binds humans with an own race: 110 costs exactly 100 and passes, 111
// costs 110 and is refused. Computer and neutral empires may exceed it, but their cost, such as
// (2000 - 100) * 10 = 19000, is still stored.
TEST_F(StartingEmpires, RacialPointsAreStoredAndAHumanOwnRaceIsHeldToTheLimit) {
    auto const set = rules();
    struct Case {
        char const* name;
        std::uint8_t kind;
        std::int32_t intelligence;
        bool own;
        std::int32_t points;
        bool refused;
    };
    for (Case const& c : {
             Case{"human at the limit", kEmpireHuman, 110, true, 100, false},
             Case{"human one point above", kEmpireHuman, 111, true, 110, true},
             Case{"computer far above", kEmpireComputer, 2000, true, 19000, false},
             Case{"neutral far above", kEmpireNeutral, 2000, true, 19000, false},
             Case{"human of a preset", kEmpireHuman, 0, false, 0, false},
             // Priced at the 32-bit ceiling instead of wrapping below the limit.
             Case{"human of extremes", kEmpireHuman, 2'147'483'647, true, 2'147'483'647, true},
         }) {
        EmpireSetup setup;
        // The refusal message starts with the empire's name, so it has to be fixed here.
        setup.name = "Glass";
        setup.kind = c.kind;
        // Without an own race the case's Intelligence value is unused, and the preset's race costs
        // 0 points.
        if (c.own) setup.race = ownRace(c.intelligence);
        // Called directly rather than through make(), which would report an expected refusal as a
        // test failure.
        auto const made = makeStartingEmpire(*set, state, setup, 0, 1);
        if (c.refused) {
            // A fatal check, because the error can be read only from a result that holds one.
            ASSERT_FALSE(made) << c.name;
            EXPECT_EQ(made.error(), core::format("Glass spends {} racial points; the limit is 100.", c.points))
                << c.name;
        } else {
            ASSERT_TRUE(made) << c.name;
            EXPECT_EQ(made.value().further_value, c.points) << c.name;
        }
    }
}

TEST_F(StartingEmpires, IdentityColourExperienceAndKnowledge) {
    auto const set = rules();
    EmpireSetup setup;
    setup.kind = kEmpireComputer;
    // The text is expected back unchanged in password_check; creating the empire does not process
    // it again.
    setup.password = "pk2:65536:3:" + std::string(128, 'a');
    // Outer blanks and the control character must both go before the address is stored.
    setup.email = "  someone@example.org\x01 ";
    setup.ministerStyle = "Bold";
    setup.useRaceMinisterStyle = true;
    setup.computerPlayer = ComputerPlayer{ComputerPlayerKind::Script, "conquest", "Warlord", 3};
    // Experience is clamped to the range 0 to 500,000,000. This value tests the lower end, and
    // 600,000,000 further down tests the upper.
    setup.experience = -5;
    // Position 21 lies beyond the palette and wraps round to its second colour. It also exceeds
    // the four empires make() announces, which is no ground for refusal.
    Empire empire = make(*set, setup, 21);
    EXPECT_EQ(empire.kind, kEmpireComputer);
    EXPECT_EQ(empire.password_check, setup.password);
    EXPECT_EQ(empire.email, "someone@example.org");
    EXPECT_EQ(empire.minister_style, "Bold");
    EXPECT_EQ(empire.use_race_style, 1);
    EXPECT_EQ(empire.computer_player, setup.computerPlayer);
    EXPECT_EQ(empire.experience, 0);
    EXPECT_EQ(empire.color, 0xD53A3Au);  // the palette's second colour
    EXPECT_EQ(empire.research.tech_levels, (std::vector<std::int32_t>{2}));
    // One entry for each empire in the game, the empire itself included. The check is fatal
    // because the next line indexes the list.
    ASSERT_EQ(empire.relations.size(), 4u);
    EXPECT_EQ(empire.relations[3], Relation{});
    // Knowledge lists are sized from the galaxy straight away, one entry per system or per object,
    // so they can be indexed before anything has been explored.
    EXPECT_EQ(empire.knowledge.systems_explored, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(empire.knowledge.systems_present, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(empire.knowledge.last_seen, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(empire.knowledge.objects_known, std::vector<std::uint8_t>(5, 0));
    EXPECT_EQ(empire.knowledge.notes, Texts(3));
    EXPECT_TRUE(empire.isAlive());

    setup.experience = 600'000'000;
    // An explicit colour takes precedence over the one chosen by position.
    setup.color = 0x123456;
    // This option marks systems as explored and objects as known, but it does not give the empire
    // a presence anywhere, so systems_present stays zero.
    state.options.all_systems_seen = true;
    empire = make(*set, setup, 0);
    EXPECT_EQ(empire.experience, 500'000'000);
    EXPECT_EQ(empire.color, 0x123456u);
    EXPECT_EQ(empire.knowledge.systems_explored, (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(empire.knowledge.systems_present, (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(empire.knowledge.objects_known, std::vector<std::uint8_t>(5, 1));
}

// The setup's design and colony types come first, in their own order and spelling, followed by
// those of the data set that are still missing. Names are compared without case: "scout" keeps
// "Scout" from being added.
TEST_F(StartingEmpires, TypeListsAreCompletedFromTheDataSet) {
    auto const set = rules();
    EmpireSetup setup;
    setup.designTypes = {"scout", "Battleship"};
    setup.colonyTypes = {"Research Compound"};
    Empire empire = make(*set, setup);
    EXPECT_EQ(empire.design_types, (Texts{"scout", "Battleship", "Attack Ship", "Colony Ship"}));
    EXPECT_EQ(empire.colony_types, (Texts{"Research Compound", "Mining Colony", "Homeworld"}));
    // Repair priorities are not completed in this way. An empty list takes the data set's list
    // whole, and a list with entries is kept as it is.
    EXPECT_EQ(empire.repair_priorities, (Texts{"Attack Ship", "Scout"}));

    setup.repairPriorities = {"Scout"};
    EXPECT_EQ(make(*set, setup).repair_priorities, Texts{"Scout"});

    // The limit of 250 applies to what is added, not to what the setup brings: 260 own types are
    // all kept, and nothing follows them.
    Texts many;
    for (int i = 0; i < 260; ++i) many.push_back("Type " + std::to_string(i));
    setup.designTypes = many;
    EXPECT_EQ(make(*set, setup).design_types, many);

    // From 248 there is room for two more, so Attack Ship and Colony Ship go in and Scout, third
    // in the data set, is left out.
    many.resize(248);
    setup.designTypes = many;
    Texts expected = many;
    expected.insert(expected.end(), {"Attack Ship", "Colony Ship"});
    EXPECT_EQ(make(*set, setup).design_types, expected);
}

// The ten capitalised names match Design 0 to 9, so filling starts at Design 10. Another 240 names
// reach the limit of 250, which makes Design 249 the last and keeps each name's number equal to
// its index.
TEST(StartingEmpireTypes, TenDesignTypesGrowTo250WithoutDuplicates) {
    ruleset::Ruleset data;
    for (int i = 0; i < 300; ++i) data.designTypes.push_back("Design " + std::to_string(i % 280));
    auto const set = testing::makeRules(std::move(data));
    GameState state;
    EmpireSetup setup;
    for (int i = 0; i < 10; ++i) setup.designTypes.push_back("DESIGN " + std::to_string(i));
    auto const made = makeStartingEmpire(*set, state, setup, 0, 1);
    ASSERT_TRUE(made);
    Texts const& types = made.value().design_types;
    ASSERT_EQ(types.size(), 250u);
    EXPECT_EQ(types[0], "DESIGN 0");
    EXPECT_EQ(types[10], "Design 10");
    EXPECT_EQ(types[249], "Design 249");
}

// A human's own strategies are used as given. For computer and neutral empires, strategies read
// from the race data replace those in the setup. The setup keeps its own entry while the kind
// changes, so these results show precedence and not merely a fallback for an empty list.
TEST_F(StartingEmpires, StrategiesFromTheSetupTheRaceDataOrTheDefaults) {
    auto files = std::make_shared<ai::testing::FakeGameFiles>("starting-empires-strategies");
    files->add("Ai/Default_AI_Strategies.txt", "*BEGIN*\nName := Hold\nRange := Max\n*END*\n");
    auto const withRaceData = rules(files);
    auto const builtIn = rules();
    Strategy const own{"Mine", {{"Range", "Min"}}};
    EmpireSetup setup;
    setup.strategies = {own};

    EXPECT_EQ(make(*withRaceData, setup).strategies, std::vector<Strategy>{own});
    setup.kind = kEmpireComputer;
    std::vector<Strategy> const race = make(*withRaceData, setup).strategies;
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(race.size(), 1u);
    EXPECT_EQ(race[0].name, "Hold");
    setup.kind = kEmpireNeutral;
    EXPECT_EQ(make(*withRaceData, setup).strategies, race);

    // Without race data of its own, the data set's defaults, then "Default".
    EXPECT_EQ(make(*builtIn, setup).strategies, builtIn->strategies);
    // A human who brings no strategies gets the data set's defaults too.
    setup.kind = kEmpireHuman;
    setup.strategies.clear();
    EXPECT_EQ(make(*builtIn, setup).strategies, builtIn->strategies);
    // A data set without strategies still yields one named "Default" with no settings, so the list
    // is not left empty.
    auto const bare = testing::makeRules(ruleset::Ruleset{});
    EXPECT_EQ(make(*bare, setup).strategies, (std::vector<Strategy>{Strategy{"Default", {}}}));
}

TEST_F(StartingEmpires, SettingsAndTheMinistersOfComputerPlayers) {
    auto const set = rules();
    EmpireSettings settings;
    // Just the low 25 bits are kept: 0xFE000005 & 0x1FFFFFF = 5. The high bits set here would show
    // up in minister_areas if the mask were dropped.
    settings.ministerSwitches = 0xFE000005;
    settings.ministerAll = 1;
    settings.avoidTaggedMinefields = 0;
    settings.interfaceSettings.planets_tab = 3;
    EmpireSetup setup;
    // No settings have been given yet, so this is the default set of areas.
    EXPECT_EQ(make(*set, setup).minister_areas, kDefaultMinisterAreas);
    setup.settings = settings;
    Empire const human = make(*set, setup);
    EXPECT_EQ(human.minister_areas, 5u);
    EXPECT_EQ(human.ministers_on, 1);
    EXPECT_EQ(human.avoid_tagged_minefields, 0);
    EXPECT_EQ(human.interface_settings.planets_tab, 3);

    // Computer and neutral empires get all 25 minister areas, whatever the switches say. Other
    // settings still apply, as avoid_tagged_minefields shows.
    setup.kind = kEmpireNeutral;
    Empire const neutral = make(*set, setup);
    EXPECT_EQ(neutral.minister_areas, 0x1FFFFFFu);
    EXPECT_EQ(neutral.avoid_tagged_minefields, 0);
    setup.kind = kEmpireComputer;
    // The full mask must not depend on settings being present.
    setup.settings.reset();
    EXPECT_EQ(make(*set, setup).minister_areas, 0x1FFFFFFu);
}

TEST_F(StartingEmpires, AllEmpiresAppendedInOrderOrNoneOnARefusal) {
    auto const set = rules();
    GameSetup game;
    game.empires.resize(3);
    game.empires[1].name = "Second";
    // Position 2 would wrap to preset 0, yet the expected name is "Glassfolk" and not "Zorvani
    // Dominion": an own race without a named preset borrows nothing by position.
    game.empires[2].race = ownRace(100);
    auto const requests = addStartingEmpires(*set, state, game);
    ASSERT_TRUE(requests);
    // The requests come back in the order of the empires, with the name, surface and atmosphere of
    // each. The second preset has no planet type or atmosphere, hence Rock and Oxygen.
    EXPECT_EQ(requests.value(), (std::vector<HomeRequest>{{"Zorvani Dominion", "Ice", "Methane"},
                                                          {"Second", "Rock", "Oxygen"},
                                                          {"Glassfolk", "Rock", "Oxygen"}}));
    ASSERT_EQ(state.empires.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(state.empires[i].id, EmpireId(static_cast<std::int32_t>(i)));
        // Relations cover the whole setup from the first empire on, although the later ones have
        // not been appended when it is made.
        EXPECT_EQ(state.empires[i].relations.size(), 3u);
    }

    GameState other;
    other.options.racial_points = 100;
    // Two empires break the limit, at (150 - 100) * 10 = 500 and 600 points. The first one in
    // order is reported. Empire 0 would be acceptable, but the state must stay empty, so a caller
    // never sees a partly filled list.
    game.empires[1].race = ownRace(150);
    game.empires[1].name = "Greedy";
    game.empires[2].race = ownRace(160);
    game.empires[2].name = "Greedier";
    auto const refused = addStartingEmpires(*set, other, game);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Greedy spends 500 racial points; the limit is 100.");
    EXPECT_TRUE(other.empires.empty());
}

}  // namespace
}  // namespace vastrel::game

namespace vastrel::game {
namespace {

TEST(StartingEmpiresSample, TwentyEmpiresOnTheSampleDataSet) {
    Rules const rules(testing::sampleRuleset(), testing::kSampleInstall);
    // Fatal, because the number of presets is used as a divisor below.
    ASSERT_FALSE(rules.racePresets.empty());
    GameState state;
    state.galaxy.systems.edit().resize(12);
    state.galaxy.objects.edit().resize(40);
    GameSetup setup;
    for (std::uint8_t i = 0; i < 20; ++i) {
        EmpireSetup empire;
        // Cycles through the kind values 0, 1 and 2, so different kinds of empire are created in
        // one call.
        empire.kind = static_cast<std::uint8_t>(i % 3);
        setup.empires.push_back(empire);
    }
    // Comparing the generator's state before and after shows that creating empires draws no random
    // numbers. A draw added there would shift the results of whatever uses the generator next.
    state.random_state = RandomState::fromSeed(7);
    RandomState const before = state.random_state;
    auto const requests = addStartingEmpires(rules, state, setup);
    ASSERT_TRUE(requests) << requests.error();
    EXPECT_EQ(state.random_state, before);
    ASSERT_EQ(state.empires.size(), 20u);
    ASSERT_EQ(requests.value().size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        Empire const& empire = state.empires[i];
        // Adds the empire's index to any failure message from this pass of the loop.
        SCOPED_TRACE(i);
        EXPECT_TRUE(empire.isAlive());
        // No preset is named, so the position picks one, wrapping if there are fewer than 20.
        EXPECT_EQ(empire.race.style, rules.racePresets[i % rules.racePresets.size()].folder);
        EXPECT_EQ(empire.research.tech_levels.size(), rules.techAreas.size());
        EXPECT_FALSE(empire.strategies.empty());
        EXPECT_FALSE(empire.design_types.empty());
        EXPECT_EQ(empire.knowledge.objects_known.size(), 40u);
        EXPECT_EQ(requests.value()[i].name, empire.name);
        // The result is an index into the components, present only if a colonizer was found for
        // the race's native surface, so it is checked before use. The new empire must already meet
        // that component's requirements with what it starts with.
        auto const colonizer = startingColonizer(rules, empire.race.native_surface);
        ASSERT_TRUE(colonizer.has_value());
        EXPECT_TRUE(rules.meetsRequirements(empire, rules.components[*colonizer].requirements));
    }
}

}  // namespace
}  // namespace vastrel::game
