/*
 * Runs the computer player's design planning on a small made-up rule set and checks the commands
 * it gives. The fixture keeps one template in the AI data; plan() builds a context from the
 * current state, runs createDesigns and keeps the log in refusals and the resulting state in
 * planned. A test that wants a following turn copies planned into state and raises the turn before
 * planning again. The naming tests ask computerDesignName directly and vary the name list and the
 * designs already present. The last test replays the commands through applyCommand and compares
 * the two states.
 */
#include "../designer_fixture.h"
#include "../fake_game_files.h"

#include "core/format.h"
#include "game/ai/data/builtin_templates.h"
#include "game/ai/designs/design_planner.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/numbers/roman_numeral.h"

#include <gtest/gtest.h>

#include <memory>

namespace vastrel::game::testing {
namespace {

// kCutter is the index just past the fixture's own hulls, so it holds as long as addCutter makes
// the first addition to vehicleSizes. Tests that call useDesignerRules again therefore add the
// cutter again.
class DesignMinister : public DesignerFixture {
protected:
    // Ship 100 kT, crewed, four engines.
    static constexpr std::uint32_t kCutter = kDesignerHulls;

    DesignMinister() {
        useDesignerRules([](ruleset::Ruleset& ruleset) { addCutter(ruleset); });
        state.turn = 5;
        attack.mustHaveAbilities = {"Weapon"};
        attack.majorityCompAbility = "Weapon";
        attack.majorityCompSpacesPerOne = 50;
        attack.majorityWeaponFamilies = {200, 0, 0, 0, 0};
        attack.minimumSpeed = 2;
        attack.desiredSpeed = 4;
        // The list holds a copy of attack, so a test that changes attack later must assign the
        // list again before plan() can see the change.
        data.designTemplates = {attack};
    }

    static void addCutter(ruleset::Ruleset& ruleset) {
        // Being a copy of the warship apart from name and tonnage, the cutter differs from it in
        // selection by size alone.
        Hull cutter = ruleset.vehicleSizes[kWarship];
        cutter.name = "Cutter";
        cutter.tonnage = 100;
        ruleset.vehicleSizes.push_back(cutter);
    }

    // Our design as a player or an earlier planning left it.
    std::int32_t ourDesign(std::string type, std::string fromTemplate, std::int32_t createdTurn,
                           std::uint32_t hull = kWarship, std::string name = {}) {
        Design made;
        made.owner = kUs;
        // The default name carries the number of designs so far, which keeps successive designs
        // apart, as in "Ours 0" and "Ours 1".
        made.name = name.empty() ? core::format("Ours {}", state.designs.size()) : std::move(name);
        made.design_type = std::move(type);
        // An empty template name makes the design a player's; a filled one makes it count as the
        // computer's in the naming tests.
        made.template_name = std::move(fromTemplate);
        made.created_turn = createdTurn;
        made.hull = static_cast<std::int32_t>(hull);
        made.entries = {{kBridge, -1}, {kLifeSupport, -1}, {kQuarters, -1}};
        return state.addDesign(std::move(made));
    }

    // The minister's commands for our empire on this planning turn.
    std::vector<cmd::Command> plan(std::uint32_t planTurn) {
        ai::AiContext context = contextFor(kUs);
        context.aiData = &data;
        context.planTurn = planTurn;
        ai::createDesigns(context);
        // The log and the state replace what the previous plan() left, so refusals and planned
        // describe the latest call alone.
        refusals = context.log;
        planned = std::move(context.state);
        return context.commands;
    }

    static std::vector<Design> created(std::vector<cmd::Command> const& commands) {
        std::vector<Design> designs;
        for (cmd::Command const& command : commands) {
            if (auto const* create = std::get_if<cmd::CreateDesign>(&command)) designs.push_back(create->design);
        }
        return designs;
    }

    static std::vector<std::uint32_t> obsoleted(std::vector<cmd::Command> const& commands) {
        std::vector<std::uint32_t> designs;
        for (cmd::Command const& command : commands) {
            if (auto const* obsolete = std::get_if<cmd::SetDesignObsolete>(&command)) {
                // Planning may retire a design but not bring one back, so a command that clears
                // the flag fails here.
                EXPECT_TRUE(obsolete->obsolete);
                designs.push_back(obsolete->design);
            }
        }
        return designs;
    }

    ai::DesignTemplate attack = plainTemplate("Attack Ship");
    ai::RaceAiData data;
    std::vector<std::string> refusals;
    GameState planned;
};

// Without designs even plan turn 3 gives one. Once a design exists, turns 0, 10 and 20 run while 3
// and 21 do not, unless the log holds a Research entry of the previous turn: with the state at
// turn 5 an entry of turn 4 counts, one of turn 3 does not.
TEST_F(DesignMinister, WithoutDesignsItRunsOnAnyTurnElseEveryTenthOrAfterResearch) {
    EXPECT_EQ(created(plan(3)).size(), 1U);
    ourDesign("Scout", "", 0);
    struct Case {
        std::uint32_t planTurn;
        std::optional<LogEntry> entry;
        bool runs;
    };
    auto const report = [](std::int32_t turn, LogCategory category) {
        LogEntry entry;
        entry.turn = turn;
        entry.category = static_cast<std::uint8_t>(category);
        return entry;
    };
    for (Case const& c : {Case{3, std::nullopt, false}, Case{0, std::nullopt, true}, Case{10, std::nullopt, true},
                          Case{20, std::nullopt, true}, Case{21, std::nullopt, false},
                          Case{3, report(4, LogCategory::Research), true},
                          Case{3, report(3, LogCategory::Research), false},
                          Case{3, report(4, LogCategory::Construction), false}}) {
        // Clearing first keeps a research entry of one case from setting off the next.
        us().turn_log.clear();
        if (c.entry) us().turn_log.edit().push_back(*c.entry);
        EXPECT_EQ(created(plan(c.planTurn)).size(), c.runs ? 1U : 0U) << c.planTurn;
    }
}

// Plan turn 10 would run anyway, so the creation turn decides: 5 equals the current turn and
// blocks the plan, 4 does not.
TEST_F(DesignMinister, ADesignMadeThisTurnIsLeftAlone) {
    std::int32_t const current = ourDesign("Attack Ship", "Attack Ship", 5);
    EXPECT_TRUE(plan(10).empty());
    state.designs.edit()[static_cast<std::size_t>(current)].created_turn = 4;
    EXPECT_EQ(created(plan(10)).size(), 1U);
}

TEST_F(DesignMinister, WeaponsWithoutFamiliesNeverGiveADesign) {
    attack.mustHaveAbilities = {"Weapons"};
    attack.majorityWeaponFamilies = {0, 0, 0, 0, 0};
    data.designTemplates = {attack};
    EXPECT_TRUE(plan(10).empty());
    attack.majorityWeaponFamilies = {0, 0, 200, 0, 0};
    data.designTemplates = {attack};
    EXPECT_EQ(created(plan(10)).size(), 1U);
}

TEST_F(DesignMinister, TheRacesSizeLimitHoldsUntilItsTurn) {
    ai::AiSettings settings;
    // The limit is 100 kT until plan turn 30: turn 29 still allows the cutter alone, turn 30
    // allows the larger warships as well.
    settings.maxShipSize[0] = {100, 30};
    struct Case {
        std::uint32_t planTurn;
        std::vector<std::uint32_t> hulls;
    };
    for (Case const& c : {Case{0, {kCutter}}, Case{29, {kCutter}}, Case{30, {kWarship, kBigWarship, kCutter}}}) {
        EXPECT_EQ(ai::candidateHulls(*rules, c.planTurn, us(), attack, settings), c.hulls) << c.planTurn;
    }
    // candidateHulls took the settings as an argument above; plan() reads them from data, so they
    // have to be stored there too.
    data.settings = settings;
    std::vector<Design> const early = created(plan(10));
    ASSERT_EQ(early.size(), 1U);
    EXPECT_EQ(early.front().hull, static_cast<std::int32_t>(kCutter));
    // The early design was never copied into state, so this plan starts without designs again and
    // the hull found depends on the lifted limit, not on a replacement.
    state.turn = 40;
    std::vector<Design> const late = created(plan(40));
    ASSERT_EQ(late.size(), 1U);
    EXPECT_EQ(late.front().hull, static_cast<std::int32_t>(kBigWarship));
}

TEST_F(DesignMinister, CandidateHullsSuitTheTemplate) {
    ai::AiSettings const settings;
    struct Case {
        char const* what;
        std::function<void(ai::DesignTemplate&)> adjust;
        std::vector<std::uint32_t> hulls;
    };
    std::vector<Case> const cases{
        {"ships without demands", [](ai::DesignTemplate&) {}, {kWarship, kBigWarship, kCutter}},
        {"the size window", [](ai::DesignTemplate& t) { t.sizeMinimumKt = 200; t.sizeMaximumKt = 200; }, {kWarship}},
        {"room for the engines", [](ai::DesignTemplate& t) { t.minimumSpeed = 5; }, {kBigWarship}},
        {"bays", [](ai::DesignTemplate& t) { t.majorityCompAbility = "Launch/Recover Fighters"; }, {kCarrierHull}},
        {"modules", [](ai::DesignTemplate& t) { t.majorityCompAbility = "Colonize Planet - Ice"; }, {kColonyHull}},
        {"cargo", [](ai::DesignTemplate& t) { t.majorityCompAbility = "cargo storage"; }, {kFreighterHull}},
        {"bases", [](ai::DesignTemplate& t) { t.vehicleType = VehicleType::Base; t.minimumSpeed = 0; }, {kStation}},
    };
    for (Case const& c : cases) {
        // A fresh copy for each case keeps one adjustment from leaking into the next.
        ai::DesignTemplate wanted = attack;
        c.adjust(wanted);
        EXPECT_EQ(ai::candidateHulls(*rules, 0, us(), wanted, settings), c.hulls) << c.what;
    }
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        addCutter(ruleset);
        ruleset.techAreas = {techArea("Hulls")};
        // The requirement is level 2 in area 0, the "Hulls" area set one line earlier. Our empire
        // has not reached it, so the big warship drops out of the list.
        ruleset.vehicleSizes[kBigWarship].requirements = {TechRequirement{0, 2}};
    });
    EXPECT_EQ(ai::candidateHulls(*rules, 0, us(), attack, settings), (std::vector<std::uint32_t>{kWarship, kCutter}));
}

// Four older designs separate the conditions. The type is compared without regard to case or
// repeated spaces, so the player's "attack  ship" is retired as well; sharing the template does
// not matter when the type differs; and a design already obsolete gets no second command.
TEST_F(DesignMinister, ANewDesignMakesTheOthersOfItsTypeObsolete) {
    std::int32_t const replaced = ourDesign("Attack Ship", "Attack Ship", 1);
    std::int32_t const otherType = ourDesign("Defense Ship", "Attack Ship", 0);
    std::int32_t const players = ourDesign("attack  ship", "", 0);
    std::int32_t const alreadyObsolete = ourDesign("Attack Ship", "", 0);
    state.designs.edit()[static_cast<std::size_t>(alreadyObsolete)].obsolete = 1;
    std::vector<cmd::Command> const commands = plan(10);
    ASSERT_EQ(created(commands).size(), 1U);
    EXPECT_EQ(obsoleted(commands),
              (std::vector<std::uint32_t>{static_cast<std::uint32_t>(replaced), static_cast<std::uint32_t>(players)}));
    EXPECT_EQ(planned.designs[static_cast<std::size_t>(otherType)].obsolete, 0);
    EXPECT_EQ(planned.designs.back().obsolete, 0);
    EXPECT_EQ(planned.designs.back().template_name, "Attack Ship");
    EXPECT_TRUE(refusals.empty());
}

TEST_F(DesignMinister, NothingNewWhenTheNewDesignWouldBeTheSame) {
    // A later version of the life support exists, but the builder keeps
    // taking the earlier one, which comes last in the table.
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        addCutter(ruleset);
        ruleset.components[kLifeSupport].family = 7;
        ruleset.components[kLifeSupport].romanNumeral = 2;
        // The copy is taken after the family is set, so both versions belong to family 7 and
        // differ in name and numeral.
        Component old = ruleset.components[kLifeSupport];
        old.name = "Old Life Support";
        old.romanNumeral = 1;
        ruleset.components.push_back(old);
    });
    ASSERT_EQ(created(plan(10)).size(), 1U);
    state = planned;
    // The turn has to move on: a design made in the current turn blocks planning by itself, and
    // the empty result would then prove nothing about sameness.
    state.turn = 6;
    EXPECT_TRUE(plan(10).empty());
}

// Laser II needs level 2 in the one tech area. The second plan, still below that level, finds
// nothing better; raising the level is the sole change before the third, which must use the new
// part.
TEST_F(DesignMinister, BetterPartsAskForANewDesign) {
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        addCutter(ruleset);
        ruleset.techAreas = {techArea("Weapons")};
        Component laser = ruleset.components[kLaser];
        laser.name = "Laser II";
        laser.requirements = {TechRequirement{0, 2}};
        ruleset.components.push_back(laser);
    });
    ASSERT_EQ(created(plan(10)).size(), 1U);
    state = planned;
    state.turn = 6;
    EXPECT_TRUE(plan(10).empty());
    us().research.tech_levels = {2};
    std::vector<Design> const better = created(plan(10));
    ASSERT_EQ(better.size(), 1U);
    // The new laser is the first component added after the fixture's own, so its index is
    // kDesignerParts.
    EXPECT_GT(countOf(better.front(), kDesignerParts), 0);
}

class DesignNaming : public DesignMinister {
protected:
    void useNames(std::string const& identity, std::vector<std::string> const& names) {
        auto files = std::make_shared<ai::testing::FakeGameFiles>(identity);
        std::string text;
        for (std::string const& name : names) text += name + "\n";
        // The file is stored as "Ours.txt" while the race asks for "ours.txt", so these tests also
        // rely on a lookup that ignores case.
        files->add("Dsgnname/Ours.txt", text);
        useDesignerRules([&](ruleset::Ruleset& ruleset) {
            addCutter(ruleset);
            ruleset.gameFiles = files;
        });
        us().race.design_name_file = "ours.txt";
    }

    std::string nextName() { return ai::computerDesignName(*rules, state, us()); }

    static std::vector<std::string> numbered(std::string const& stem, int count) {
        std::vector<std::string> names;
        // Counting from 0 makes the number in a name equal its place in the list.
        for (int i = 0; i < count; ++i) names.push_back(core::format("{} {}", stem, i));
        return names;
    }

    // A design of another empire with that name.
    void theirs(std::string name) {
        Design made;
        made.owner = kEnemy;
        made.name = std::move(name);
        state.addDesign(std::move(made));
    }
};

// The number of our designs with a template gives the starting place, whatever they are called:
// "Star 0" and "Whatever" make two, so the search starts at "Star 2". A name held by another
// empire is skipped, which leads to "Star 3".
TEST_F(DesignNaming, TheListFromTheCountOfComputerDesignsOn) {
    useNames("design-naming-count", numbered("Star", 5));
    EXPECT_EQ(nextName(), "Star 0");
    ourDesign("Scout", "", 0);  // a player's design does not count
    EXPECT_EQ(nextName(), "Star 0");
    ourDesign("Attack Ship", "Attack Ship", 0, kWarship, "Star 0");
    ourDesign("Attack Ship", "Attack Ship", 0, kWarship, "Whatever");
    EXPECT_EQ(nextName(), "Star 2");
    theirs("Star 2");
    EXPECT_EQ(nextName(), "Star 3");
}

// Sixteen computer designs put the start at place 16, which wraps round to place 0 on the second
// pass and adds the numeral II.
TEST_F(DesignNaming, TheSeventeenthOfSixteenNamesIsTheFirstWithTwo) {
    std::vector<std::string> const names = numbered("Blade", 16);
    useNames("design-naming-sixteen", names);
    for (std::string const& name : names) ourDesign("Attack Ship", "Attack Ship", 0, kWarship, name);
    EXPECT_EQ(nextName(), "Blade 0 II");
    std::vector<Design> const made = created(plan(10));
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made.front().name, "Blade 0 II");
}

TEST_F(DesignNaming, EveryNameTakenGivesADesignNumber) {
    useNames("design-naming-taken", {"Alpha", "Beta"});
    for (std::string const stem : {"Alpha", "Beta"}) {
        theirs(stem);
        // The plain name and the numerals II to XV make fifteen passes, so all thirty names from
        // the two stems are taken.
        for (std::int32_t pass = 2; pass <= 15; ++pass) theirs(core::format("{} {}", stem, romanNumeral(pass)));
    }
    // The fallback number is one more than the count of our computer designs and does not depend
    // on the names in use: another empire's "Design 1" leaves it at 1, and one computer design of
    // ours moves it to 2.
    theirs("Design 1");
    EXPECT_EQ(nextName(), "Design 1");
    ourDesign("Attack Ship", "Attack Ship", 0, kWarship, "Mine");
    EXPECT_EQ(nextName(), "Design 2");
}

TEST_F(DesignNaming, WithoutAListTheDesignsAreNumbered) {
    EXPECT_EQ(nextName(), "Design 1");
}

TEST_F(DesignMinister, TheBuiltInTemplatesAllDesignedWithCommandsTheHandlersAccept) {
    data.designTemplates = ai::builtInDesignTemplates();
    GameState const before = state;
    std::vector<cmd::Command> const commands = plan(0);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    EXPECT_EQ(created(commands).size(), data.designTemplates.size());
    GameState replay = before;
    for (cmd::Command const& command : commands) {
        CommandResult const result = applyCommand(*rules, replay, kUs, command);
        EXPECT_TRUE(result.ok) << result.text;
    }
    // The planner changes its own state while it plans. Equality with the replay shows that those
    // changes match what the command handlers do with the same commands in the same order.
    EXPECT_TRUE(replay == planned);
    // Nothing better has come since.
    state = planned;
    state.turn = 6;
    EXPECT_TRUE(plan(10).empty());
}

}  // namespace
}  // namespace vastrel::game::testing
