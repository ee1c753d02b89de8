/*
 * Runs the SetColonyType and AbandonPlanet commands against a small game and checks both what they
 * change and what they refuse. Each test builds its own ColonyDesignFixture, adjusts colonies
 * directly in its state, then mostly sends commands through expectDone or expectRefused. A refusal
 * must carry the exact text and leave the whole state equal to a copy taken beforehand. Where the
 * population limit is varied, changedRules builds a separate rule set and applyWith runs the
 * command under it, still on the fixture's state.
 */
#include "colony_design_fixture.h"

#include "datafile/names.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::game {
namespace {

using testing::changedRules;
using testing::ColonyDesignFixture;

// --- SetColonyType ---

TEST(SetColonyType, SetsTheTypeAndEndsTheChoiceForThatPlanet) {
    ColonyDesignFixture f;
    // Home is listed twice, so removing just the first match would leave one behind; tiny alone
    // must remain.
    f.empire().colony_type_choices = {f.home.value, f.tiny.value, f.home.value};
    // The stored type loses the blanks and the control character around the word.
    f.expectDone(cmd::SetColonyType{f.home, " Research\x01 "});
    EXPECT_EQ(f.colony(f.home).colony_type, "Research");
    EXPECT_EQ(f.empire().colony_type_choices, std::vector<std::int32_t>{f.tiny.value});
    // Any text is a type, whether the empire lists it or not.
    f.expectDone(cmd::SetColonyType{f.tiny, "Whatever We Like"});
    EXPECT_EQ(f.colony(f.tiny).colony_type, "Whatever We Like");
}

TEST(SetColonyType, RefusesForeignMissingAndHomeworldColonies) {
    ColonyDesignFixture f;
    for (ObjectId const planet : {f.foreign, f.barren, ObjectId{9999}, ObjectId::none()}) {
        SCOPED_TRACE(planet.value);
        f.expectRefused(cmd::SetColonyType{planet, "Mining"}, "Not your planet");
    }
    // Home is the empire's own colony, so the ownership check passes and the homeworld refusal can
    // show.
    f.colony(f.home).homeworld = 1;
    f.expectRefused(cmd::SetColonyType{f.home, "Mining"}, "A homeworld's colony type is fixed");
}

// --- AbandonPlanet ---

TEST(AbandonPlanet, AppendsAnAbandonOrderAtThePlanet) {
    ColonyDesignFixture f;
    f.colony(f.home).population = {PopulationGroup{EmpireId{0}, 30}, PopulationGroup{EmpireId{1}, 20}};
    Order first;
    first.kind = orderKindValue(OrderKind::UseFacility);
    // An order already waiting tells appending from replacing: the size must become 2 and the new
    // order must come last.
    f.colony(f.home).orders = {first};

    f.expectDone(cmd::AbandonPlanet{f.home, true});

    ASSERT_EQ(f.colony(f.home).orders.size(), 2U);
    Order const& order = f.colony(f.home).orders.back();
    EXPECT_EQ(order.kind, orderKindValue(OrderKind::AbandonPlanet));
    EXPECT_EQ(order.location, f.state.findObject(f.home)->location());
    EXPECT_EQ(order.object, f.home.value);
    // The order names no vehicle or design; -1 says so, since 0 is a usable design index.
    EXPECT_EQ(order.vehicle, -1);
    EXPECT_EQ(order.design, -1);
    EXPECT_EQ(order.amount, 1);
    EXPECT_EQ(order.from_resource + order.to_resource + order.planet_size + order.cargo, 0);

    // The command's flag travels in the order's amount: true was stored as 1 above, false is
    // stored as 0.
    f.expectDone(cmd::AbandonPlanet{f.tiny, false});
    EXPECT_EQ(f.colony(f.tiny).orders.back().amount, 0);
}

TEST(AbandonPlanet, HoldsToTheMostPeopleThatMayLeave) {
    // Without the setting, 50 million is the most.
    auto const rules = changedRules([](ruleset::Ruleset& set) {
        set.settings.erase(datafile::nameKey("Maximum Population For Abandon Planet Order"));
    });
    ColonyDesignFixture f;
    // Two groups of 25 make exactly 50, which still passes, so the limit itself is allowed.
    f.colony(f.home).population = {PopulationGroup{EmpireId{0}, 25}, PopulationGroup{EmpireId{1}, 25}};
    EXPECT_TRUE(f.applyWith(*rules, cmd::AbandonPlanet{f.home, false}).ok);

    f.colony(f.tiny).population = {PopulationGroup{EmpireId{0}, 51}};
    // Unlike expectRefused, applyWith does not compare states, so the copy is taken here.
    GameState const before = f.state;
    EXPECT_EQ(f.applyWith(*rules, cmd::AbandonPlanet{f.tiny, false}),
              CommandResult::refused("Too many people live there to abandon it"));
    EXPECT_EQ(f.state, before);

    // The sample data set allows 500 million.
    f.colony(f.tiny).population = {PopulationGroup{EmpireId{0}, 500}};
    f.expectDone(cmd::AbandonPlanet{f.tiny, false});
    f.colony(f.tiny).population = {PopulationGroup{EmpireId{0}, 501}};
    f.expectRefused(cmd::AbandonPlanet{f.tiny, false}, "Too many people live there to abandon it");
}

TEST(AbandonPlanet, HoldsToTheLimitTheRulesName) {
    // The window names the limit before it asks; the handler must refuse at
    // exactly the same figure, whatever the data set says.
    struct Case {
        char const* setting;  // null: the setting is absent
        std::int64_t limit;
    };
    // With "0" a colony whose population is 0 may still be abandoned, but one with a population of
    // 1 may not.
    for (Case const& c : {Case{nullptr, 50}, Case{"120", 120}, Case{"0", 0}}) {
        SCOPED_TRACE(c.limit);
        auto const rules = changedRules([&c](ruleset::Ruleset& set) {
            std::string const key = datafile::nameKey("Maximum Population For Abandon Planet Order");
            if (c.setting == nullptr) {
                set.settings.erase(key);
            } else {
                set.settings.set(key, c.setting);
            }
        });
        EXPECT_EQ(rules->abandonPopulationLimit(), c.limit);
        ColonyDesignFixture f;
        f.colony(f.home).population = {PopulationGroup{EmpireId{0}, c.limit}};
        EXPECT_TRUE(f.applyWith(*rules, cmd::AbandonPlanet{f.home, false}).ok);
        f.colony(f.tiny).population = {PopulationGroup{EmpireId{0}, c.limit + 1}};
        EXPECT_EQ(f.applyWith(*rules, cmd::AbandonPlanet{f.tiny, false}),
                  CommandResult::refused("Too many people live there to abandon it"));
    }
    // changedRules edits a copy, so the sample rules still give 500 after the loop.
    EXPECT_EQ(testing::sampleRules().abandonPopulationLimit(), 500);
}

TEST(AbandonPlanet, RefusesAColonyThatIsNotOurs) {
    ColonyDesignFixture f;
    for (ObjectId const planet : {f.foreign, f.barren, ObjectId{-7}, ObjectId::none()}) {
        SCOPED_TRACE(planet.value);
        f.expectRefused(cmd::AbandonPlanet{planet, true}, "Not your planet");
    }
}

}  // namespace
}  // namespace vastrel::game
