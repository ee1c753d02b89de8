/*
 * Covers the commands that create, edit, retire and delete vehicle designs, with a fresh
 * ColonyDesignFixture for each test or table row. A test starts from the valid design that
 * proposal() returns, changes what it is about, sends the command, and reads the record back from
 * the state's design list. Records are found by index, and a design's id equals its index, so the
 * tests also check that deleting and editing leave records where they are. CreateDesign and
 * EditDesign run through the same table of bad contents, which keeps their refusals alike.
 */
#include "colony_design_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::ColonyDesignFixture;
using testing::vehicleItem;

// The unsigned form of -1, used as an index that no design has; commands carry design indices as
// std::uint32_t while the state's ids are signed.
constexpr std::uint32_t kNone = 0xFFFFFFFFU;

// The contents checks CreateDesign and EditDesign share, in their order.
struct ContentsCase {
    // The exact text expected back, which also labels the row in a failure trace.
    char const* refusal;
    // A plain function pointer, so the lambdas in the table cannot capture; the fixture is passed
    // in for rows that must look up a hull.
    void (*spoil)(Design&, ColonyDesignFixture const&);
};

// Each row breaks one thing in an otherwise valid proposal, so the refusal can be traced to that
// change. Indices are tried both past the end (9999) and below zero, and a name made up of blanks
// counts as no name. The mount row uses 9999 because negative mounts are accepted as "no mount".
std::vector<ContentsCase> contentsCases() {
    return {
        {"A design needs a name", [](Design& d, ColonyDesignFixture const&) { d.name = " \t "; }},
        {"Unknown hull", [](Design& d, ColonyDesignFixture const&) { d.hull = 9999; }},
        {"Unknown hull", [](Design& d, ColonyDesignFixture const&) { d.hull = -1; }},
        {"A design's picture is named by a picture's base name, without folders",
         [](Design& d, ColonyDesignFixture const&) { d.picture = "ships/scout"; }},
        {"A design's picture is named by a picture's base name",
         [](Design& d, ColonyDesignFixture const&) { d.picture = ".."; }},
        {"Unknown component", [](Design& d, ColonyDesignFixture const&) { d.entries.push_back({9999, -1}); }},
        {"Unknown component", [](Design& d, ColonyDesignFixture const&) { d.entries.push_back({-3, -1}); }},
        {"Unknown mount", [](Design& d, ColonyDesignFixture const&) { d.entries.front().mount = 9999; }},
        {"Dreadnought hull is not yet researched",
         [](Design& d, ColonyDesignFixture const& f) { d.hull = f.hull("Dreadnought"); }},
    };
}

// --- CreateDesign ---

TEST(CreateDesign, AddsTheDesignWithWhatTheEngineOwnsSetAfresh) {
    ColonyDesignFixture f;
    f.state.turn = 42;
    // Three strategies make index 2 the last valid one, so the strategy sent below is kept rather
    // than reset.
    f.empire().strategies.edit().resize(3);
    Design sent = f.proposal("  Pathfinder\n");
    // From here to scrapped and the destroyed tonnage, the sent record claims values that differ
    // from those a new design must get, except for the strategy, which the sender may choose. A
    // handler that copied the record whole would fail the checks below.
    sent.owner = EmpireId{1};
    sent.id = 7;
    sent.strategy = 2;
    sent.obsolete = 1;
    sent.retrofitted = 1;
    sent.ever_built = 1;
    sent.built = 5;
    sent.lost = 4;
    sent.scrapped = 3;
    sent.enemy_tonnage_destroyed = 900;
    sent.picture = "scout2";
    sent.entries.front().mount = -5;
    // The size before the command is also the index, and so the id, that the new design must
    // receive.
    std::size_t const before = f.state.designs.size();

    f.expectDone(cmd::CreateDesign{sent});

    ASSERT_EQ(f.state.designs.size(), before + 1);
    Design const& made = f.state.designs.back();
    EXPECT_EQ(made.id, static_cast<std::int32_t>(before));
    EXPECT_EQ(made.owner, EmpireId{0});
    EXPECT_EQ(made.name, "Pathfinder");
    EXPECT_EQ(made.design_type, "Scout");
    EXPECT_EQ(made.picture, "scout2");
    EXPECT_EQ(made.created_turn, 42);
    EXPECT_EQ(made.strategy, 2);
    EXPECT_EQ(made.obsolete, 0);
    EXPECT_TRUE(made.isPrototype());
    EXPECT_EQ(made.ever_built, 0);
    EXPECT_EQ(made.built + made.lost + made.scrapped, 0);
    EXPECT_EQ(made.enemy_tonnage_destroyed, 0);
    // Every "no mount" is stored as the one value saved games know.
    EXPECT_EQ(made.entries.front().mount, -1);
    // The record alone is not enough: the empire keeps its own list of design ids, and the new one
    // must be at its end.
    EXPECT_EQ(f.empire().designs.back(), made.id);
}

TEST(CreateDesign, TakesTheNextRomanNumeralForATakenName) {
    ColonyDesignFixture f;
    f.expectDone(cmd::CreateDesign{f.proposal("Scout")});  // a design of empire 0 is called "Scout"
    EXPECT_EQ(f.state.designs.back().name, "Scout II");
    // "Scout" and "Scout II" are both taken by now, so the search has to go on to "Scout III".
    f.expectDone(cmd::CreateDesign{f.proposal("Scout")});
    EXPECT_EQ(f.state.designs.back().name, "Scout III");
}

TEST(CreateDesign, KeepsOnlyAStrategyTheEmpireHas) {
    struct Case {
        std::size_t strategies;
        std::int32_t given;
        std::int32_t stored;
    };
    // A strategy is kept when it is at least 0 and below the number of strategies: of 3, index 2
    // stays 2, while 3 (one past the end), 7 and -1 become 0. With no strategies at all, 0 is
    // still what gets stored.
    Case const cases[] = {{3, 7, 0}, {3, 3, 0}, {3, 2, 2}, {3, -1, 0}, {0, 0, 0}, {0, 1, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.given);
        ColonyDesignFixture f;
        f.empire().strategies.edit().resize(c.strategies);
        Design sent = f.proposal();
        sent.strategy = c.given;
        f.expectDone(cmd::CreateDesign{sent});
        EXPECT_EQ(f.state.designs.back().strategy, c.stored);
    }
}

TEST(CreateDesign, RefusesBadContentsAndChangesNothing) {
    for (ContentsCase const& c : contentsCases()) {
        SCOPED_TRACE(c.refusal);
        ColonyDesignFixture f;
        Design sent = f.proposal();
        // Spoiling comes after the proposal is complete, so the other fields stay valid and cannot
        // cause a different refusal first.
        c.spoil(sent, f);
        f.expectRefused(cmd::CreateDesign{sent}, c.refusal);
    }
}

// --- SetDesignObsolete ---

TEST(SetDesignObsolete, SetsAndClearsTheFlagOfOwnDesignsOnly) {
    ColonyDesignFixture f;
    auto const skiff = static_cast<std::uint32_t>(f.skiff);
    f.expectDone(cmd::SetDesignObsolete{skiff, true});
    EXPECT_EQ(f.designAt(f.skiff).obsolete, 1);
    // Clearing goes through the same command, so making a design obsolete can be undone.
    f.expectDone(cmd::SetDesignObsolete{skiff, false});
    EXPECT_EQ(f.designAt(f.skiff).obsolete, 0);

    // A foreign design, an index past the end and kNone all get the same answer, so the index must
    // be checked before the record is read.
    for (std::uint32_t const index : {static_cast<std::uint32_t>(f.foreignDesign), 9999U, kNone}) {
        SCOPED_TRACE(index);
        f.expectRefused(cmd::SetDesignObsolete{index, true}, "Not your design");
    }
}

// --- DeleteDesign ---

TEST(DeleteDesign, UnlistsTheDesignButKeepsItsRecordAndIndex) {
    ColonyDesignFixture f;
    // A newly created design has nothing built and stands in no queue, the two things that would
    // block deleting it.
    f.expectDone(cmd::CreateDesign{f.proposal("Pathfinder")});
    // The id is copied as a value because a later CreateDesign adds to the list that holds the
    // record.
    std::int32_t const doomed = f.state.designs.back().id;
    std::size_t const count = f.state.designs.size();

    f.expectDone(cmd::DeleteDesign{static_cast<std::uint32_t>(doomed)});

    // Other records refer to designs by index, so removing one would shift every later design; it
    // is marked obsolete and dropped from the empire's list instead.
    EXPECT_EQ(f.state.designs.size(), count);
    EXPECT_EQ(f.designAt(doomed).name, "Pathfinder");
    EXPECT_EQ(f.designAt(doomed).obsolete, 1);
    EXPECT_EQ(std::count(f.empire().designs.begin(), f.empire().designs.end(), doomed), 0);
    // The index is never given out again, and the name is free once more.
    f.expectDone(cmd::CreateDesign{f.proposal("Pathfinder")});
    EXPECT_EQ(f.state.designs.back().id, static_cast<std::int32_t>(count));
    EXPECT_EQ(f.state.designs.back().name, "Pathfinder");
}

TEST(DeleteDesign, RefusesForeignBuiltAndQueuedDesigns) {
    ColonyDesignFixture f;
    f.expectRefused(cmd::DeleteDesign{static_cast<std::uint32_t>(f.foreignDesign)}, "Not your design");
    f.expectRefused(cmd::DeleteDesign{kNone}, "Not your design");
    // The size is the first index past the end, the value an off-by-one bounds check would let
    // through.
    f.expectRefused(cmd::DeleteDesign{static_cast<std::uint32_t>(f.state.designs.size())}, "Not your design");

    // One built vehicle is enough to block deletion, even though no vehicle is added to the state
    // here.
    f.designAt(f.skiff).built = 1;
    f.expectRefused(cmd::DeleteDesign{static_cast<std::uint32_t>(f.skiff)}, "Built designs can only be made obsolete");

    // Waiting in a space-yard ship's queue.
    f.queueOf(f.yardShip).items.push_back(vehicleItem(f.dreadnought));
    f.expectRefused(cmd::DeleteDesign{static_cast<std::uint32_t>(f.dreadnought)}, "The design is in a queue");
}

// --- EditDesign ---

TEST(EditDesign, ChangesAPrototypeInPlace) {
    ColonyDesignFixture f;
    f.state.turn = 9;
    f.empire().strategies.edit().resize(2);
    Design& old = f.designAt(f.dreadnought);
    // Obsolete and lost are set so that their reset shows, while template_name is set to show that
    // an edit leaves it alone.
    old.obsolete = 1;
    old.lost = 2;
    old.template_name = "Older";
    old.strategy = 1;
    // Every empire has seen it as it was.
    f.empire(0).knowledge.markDesignSeen(f.dreadnought, 3);
    f.empire(1).knowledge.markDesignSeen(f.dreadnought, 4);
    // The skiff serves as the control: editing the dreadnought must make empires forget that
    // design and no other.
    f.empire(1).knowledge.markDesignSeen(f.skiff, 4);

    Design contents = f.proposal(" Renamed ");
    contents.design_type = "Explorer";
    contents.picture = "explorer";
    contents.strategy = 1;
    // The sent owner must be ignored; the edited design stays with empire 0.
    contents.owner = EmpireId{1};
    f.expectDone(cmd::EditDesign{static_cast<std::uint32_t>(f.dreadnought), contents});

    Design const& now = f.designAt(f.dreadnought);
    EXPECT_EQ(now.id, f.dreadnought);
    EXPECT_EQ(now.owner, EmpireId{0});
    EXPECT_EQ(now.name, "Renamed");
    EXPECT_EQ(now.design_type, "Explorer");
    EXPECT_EQ(now.hull, f.hull("Skiff"));
    EXPECT_EQ(now.entries, contents.entries);
    EXPECT_EQ(now.picture, "explorer");
    EXPECT_EQ(now.strategy, 1);
    EXPECT_EQ(now.obsolete, 0);
    // An edit counts as a new creation, so the turn becomes the current one, 9.
    EXPECT_EQ(now.created_turn, 9);
    EXPECT_EQ(now.lost, 0);
    EXPECT_EQ(now.template_name, "Older");
    EXPECT_FALSE(f.empire(0).knowledge.hasSeenDesign(f.dreadnought));
    EXPECT_FALSE(f.empire(1).knowledge.hasSeenDesign(f.dreadnought));
    EXPECT_TRUE(f.empire(1).knowledge.hasSeenDesign(f.skiff));
}

TEST(EditDesign, MayKeepItsOwnNameButNotTakeAnother) {
    ColonyDesignFixture f;
    auto const titan = static_cast<std::uint32_t>(f.dreadnought);
    // The name check must leave out the design being edited, or saving it under an unchanged name
    // would be refused.
    f.expectDone(cmd::EditDesign{titan, f.proposal("Titan")});
    EXPECT_EQ(f.designAt(f.dreadnought).name, "Titan");
    // Another empire's design name counts too.
    f.expectRefused(cmd::EditDesign{titan, f.proposal("Visitor")}, "A design with that name exists");
    // CreateDesign answers a taken name with a numeral such as "Scout II"; EditDesign refuses it
    // instead.
    f.expectRefused(cmd::EditDesign{titan, f.proposal("Scout")}, "A design with that name exists");
}

TEST(EditDesign, KeepsTheStrategyOnlyWhenTheEmpireHasIt) {
    struct Case {
        std::size_t strategies;
        std::int32_t given;
        std::int32_t stored;
    };
    // The same rule as for CreateDesign: index 1 of 3 is kept, while 3 of 3, -4 and any index into
    // an empty list are stored as 0.
    Case const cases[] = {{3, 1, 1}, {3, 3, 0}, {0, 0, 0}, {0, 1, 0}, {2, -4, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.given);
        ColonyDesignFixture f;
        f.empire().strategies.edit().resize(c.strategies);
        Design contents = f.proposal();
        contents.strategy = c.given;
        f.expectDone(cmd::EditDesign{static_cast<std::uint32_t>(f.dreadnought), contents});
        EXPECT_EQ(f.designAt(f.dreadnought).strategy, c.stored);
    }
}

TEST(EditDesign, RefusesWhatStandsOnTheDesign) {
    struct Case {
        char const* refusal;
        // Takes the fixture as non-const, unlike spoil, because these rows change the game around
        // the design and leave the sent contents valid.
        void (*prepare)(ColonyDesignFixture&);
    };
    // A design in use must not change under what relies on it. The rows cover ownership, prototype
    // status, queues of both a planet and a ship, and existing vehicles, including one that
    // belongs to empire 1.
    Case const cases[] = {
        {"Not your design", [](ColonyDesignFixture& f) { f.designAt(f.dreadnought).owner = EmpireId{1}; }},
        {"Only a prototype can be edited; copy or upgrade a built design",
         [](ColonyDesignFixture& f) { f.designAt(f.dreadnought).built = 1; }},
        // A retrofit target is no prototype even with nothing built.
        {"Only a prototype can be edited; copy or upgrade a built design",
         [](ColonyDesignFixture& f) { f.designAt(f.dreadnought).retrofitted = 1; }},
        {"The design is in a construction queue",
         [](ColonyDesignFixture& f) { f.queueOf(f.home).items.push_back(vehicleItem(f.dreadnought)); }},
        {"The design is in a construction queue",
         [](ColonyDesignFixture& f) { f.queueOf(f.yardShip).items.push_back(vehicleItem(f.dreadnought)); }},
        {"Vehicles of this design exist", [](ColonyDesignFixture& f) { f.ship(1, f.dreadnought); }},
        {"Vehicles of this design exist",
         [](ColonyDesignFixture& f) {
             // The vehicle itself is a skiff and only its stack holds the edited design, so
             // looking at each vehicle's own design would miss it. The next row does the same with
             // units in a colony's cargo.
             VehicleId const group = f.ship(0, f.skiff);
             f.get(group).stacks = {UnitStack{f.dreadnought, 3}};
         }},
        {"Vehicles of this design exist",
         [](ColonyDesignFixture& f) { f.colony(f.home).cargo.units.push_back(UnitStack{f.dreadnought, 2}); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        // A new fixture for each row keeps one obstacle from hiding the next.
        ColonyDesignFixture f;
        c.prepare(f);
        f.expectRefused(cmd::EditDesign{static_cast<std::uint32_t>(f.dreadnought), f.proposal()}, c.refusal);
    }

    ColonyDesignFixture f;
    f.expectRefused(cmd::EditDesign{kNone, f.proposal()}, "Not your design");
    // A destroyed vehicle of the design no longer counts.
    VehicleId const wreck = f.ship(0, f.dreadnought);
    // The vehicle's record stays in the state with a count of 0, so the check has to look at the
    // count and not just at the design.
    f.get(wreck).count = 0;
    f.expectDone(cmd::EditDesign{static_cast<std::uint32_t>(f.dreadnought), f.proposal()});
}

TEST(EditDesign, RefusesBadContentsAndChangesNothing) {
    for (ContentsCase const& c : contentsCases()) {
        SCOPED_TRACE(c.refusal);
        ColonyDesignFixture f;
        Design contents = f.proposal();
        c.spoil(contents, f);
        // The dreadnought design is an editable prototype in a fresh fixture, so the refusal comes
        // from the contents and not from the design's use.
        f.expectRefused(cmd::EditDesign{static_cast<std::uint32_t>(f.dreadnought), contents}, c.refusal);
    }
}

}  // namespace
}  // namespace vastrel::game
