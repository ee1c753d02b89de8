// The effects that report on an empire, steal from it, sabotage its
// treasury or queues, or meddle in its relations: Kell spies on Voss, with
// Tarn as the third empire.

#include "../events/events_fixture.h"
#include "game/intelligence/intel_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EventsFixture;

// The values are the kind numbers handed to applyEffect, so they have to follow its numbering,
// gaps included. The enum is unscoped so that its names convert to the std::uint32_t parameter
// without a cast.
enum Kind : std::uint32_t {
    kShipLocations = 8,
    kConcentrations = 9,
    kShipDesignSteal = 11,
    kUnitDesignSteal = 12,
    kPlanetInfo = 21,
    kPointsChange = 31,
    kPointsSteal = 32,
    kResearchSteal = 33,
    kDeleteResearch = 34,
    kDisruptTrade = 36,
    kIntercept = 37,
    kFakeMessages = 38,
    kPreventMessages = 39,
    kTreatyInfo = 40,
    kSystemInfo = 41,
    kEmpireInfo = 42,
    kTechLevelInfo = 43,
};

// Adds six technology areas to the base rules and offers helpers for ships and messages. Tests
// that need a technology or a planet start from spying() and fill in the extra field themselves.
class ReportOutcomes : public EventsFixture {
protected:
    // Positions in techAreas, following the two areas that the base rules already have. The order
    // must match the names appended in the constructor.
    enum MoreAreas : std::uint32_t { kPsionics = 2, kLore, kSong, kStone, kTide, kWind };

    ReportOutcomes() {
        changeRules([](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes[kShipHull].name = "Frigate";
            ruleset.vehicleSizes[kFighterHull].name = "Fighter";
            for (char const* name : {"Psionics", "Lore", "Song", "Stone", "Tide", "Wind"}) {
                ruleset.techAreas.push_back(testing::techArea(name));
                ruleset.techAreas.back().maximumLevel = 10;
            }
            // Marks Psionics as a racial area, the case that research theft has to refuse.
            ruleset.techAreas[kPsionics].racialArea = 1;
        });
        // Levels are looked up by area, so each empire needs one for all eight: two from the base
        // rules and six added above. Without this, setLevel on a new area would have no entry to
        // write to.
        for (Empire& each : state.empires) each.research.tech_levels.assign(8, 0);
    }

    EffectOutcome apply(std::uint32_t kind, std::int32_t amount = 0) {
        return context->applyEffect(kind, spying(), amount, random);
    }
    static IntelTarget spying() {
        IntelTarget target;
        target.target = kVoss;
        target.source = kKell;
        target.other = kTarn;
        return target;
    }
    // Each call registers a design of its own with the given hull. The hull decides whether the
    // reports treat the result as a ship or as a unit group.
    Vehicle& ship(EmpireId owner, Location where, std::int32_t hull = kShipHull) {
        Design made;
        made.hull = hull;
        made.owner = owner;
        return vehicle(owner, state.addDesign(std::move(made)), where);
    }
    // Takes the next message id and advances the counter, as later checks on ids expect. Use the
    // returned reference before adding another message, because the list may move its elements
    // when it grows.
    Message& message(EmpireId from, EmpireId to, std::int32_t sent, std::string text = {}) {
        Message made;
        made.id = state.next_message_id++;
        made.from_empire = from;
        made.to_empire = to;
        made.sent_turn = sent;
        made.type = 0;
        made.text = std::move(text);
        state.messages.push_back(std::move(made));
        return state.messages.back();
    }

    RandomState random = RandomState::fromSeed(65);
};

TEST_F(ReportOutcomes, ShipLocationsListShipsAndBasesButNeverUnitGroups) {
    ship(kVoss, Location{kAway, Sector{1, 1}}, kFighterHull).name = "Swarm";
    EffectOutcome const none = apply(kShipLocations);
    EXPECT_TRUE(none.done);
    EXPECT_EQ(none.amount, 0);
    // Having nothing to list is still a success: the amount is 0 and one line says so. The fighter
    // group at the same empire's command does not count.
    EXPECT_EQ(none.lines, std::vector<std::string>{"They have no ships."});

    ship(kVoss, Location{kAway, Sector{2, 12}}).name = "Wanderer";
    EffectOutcome const one = apply(kShipLocations);
    EXPECT_EQ(one.amount, 1);
    // The name in brackets is that of the hull, and the sector is the ship's own.
    EXPECT_EQ(one.lines, std::vector<std::string>{"Wanderer (Frigate) in Vega at (2, 12)"});
}

TEST_F(ReportOutcomes, ConcentrationsCountOnlySystemsTheTargetExplored) {
    for (int i = 0; i < 3; ++i) ship(kVoss, Location{kHome, Sector{}});
    for (int i = 0; i < 3; ++i) ship(kVoss, Location{kAway, Sector{}});
    ship(kVoss, Location{kAway, Sector{}}, kFighterHull);
    // The flags are indexed by system. Home is unexplored here, so its three ships are ignored,
    // and the fighter group in Vega is left out as well, which gives 3 and not 4.
    empire(kVoss).knowledge.systems_explored = {0, 1};
    EffectOutcome const away = apply(kConcentrations);
    EXPECT_TRUE(away.done);
    EXPECT_EQ(away.amount, 3);
    EXPECT_EQ(away.lines, std::vector<std::string>{"The Voss Union has the most ships and bases in the Vega system: 3."});
    // Three apiece: the earlier system is named.
    empire(kVoss).knowledge.systems_explored = {1, 1};
    EXPECT_EQ(apply(kConcentrations).lines,
              std::vector<std::string>{"The Voss Union has the most ships and bases in the Sol system: 3."});
    // With no explored system on record there is nothing to compare, and the effect is refused
    // instead of reporting a zero.
    empire(kVoss).knowledge.systems_explored.clear();
    EXPECT_FALSE(apply(kConcentrations).done);
}

TEST_F(ReportOutcomes, DesignTheftTakesTheNewestBuiltUnseenDesignTheTargetCanBuild) {
    // Creates a design for Voss and then overwrites its name, hull and built flag. Ids grow with
    // each call, so the order of the calls below decides which design is newer.
    auto const design = [&](char const* name, std::int32_t hull, bool built, std::vector<DesignEntry> entries = {}) {
        std::int32_t const id = ownDesign(kVoss, std::move(entries));
        state.designs.edit()[static_cast<std::size_t>(id)].name = name;
        state.designs.edit()[static_cast<std::size_t>(id)].hull = hull;
        state.designs.edit()[static_cast<std::size_t>(id)].ever_built = built ? 1 : 0;
        return id;
    };
    std::int32_t const old = design("Old", kShipHull, true);
    design("Lancer", kShipHull, true, {DesignEntry{kLance}});  // needs Physics 3, which Voss lacks
    design("Plan", kShipHull, false);
    design("Wasp", kFighterHull, true);
    // Going back from the newest, Wasp is a unit, Plan was never built and Lancer is out of reach
    // for Voss, which leaves Old.
    EffectOutcome const stolen = apply(kShipDesignSteal);
    EXPECT_TRUE(stolen.done);
    EXPECT_EQ(stolen.amount, 1);
    EXPECT_EQ(stolen.texts.DesignName, "Old");
    EXPECT_EQ(stolen.lines, std::vector<std::string>{"We now know the Old ship design."});
    EXPECT_TRUE(empire(kKell).knowledge.hasSeenDesign(old));
    // The first theft marked Old as seen by Kell, and no other ship design qualifies.
    EXPECT_FALSE(apply(kShipDesignSteal).done);
    EXPECT_EQ(apply(kUnitDesignSteal).lines, std::vector<std::string>{"We now know the Wasp unit design."});
}

TEST_F(ReportOutcomes, PointsChangeNeverLeavesAStoreBelowZero) {
    empire(kVoss).stored = Resources{30, 80, 0};
    EffectOutcome const lost = apply(kPointsChange, -50);
    EXPECT_TRUE(lost.done);
    // The stores can give 30, 50 and 0, so 80 is reported, as a positive number. An increase of 50
    // applies to each of the three and reports 150.
    EXPECT_EQ(lost.amount, 80);
    EXPECT_EQ(empire(kVoss).stored, (Resources{0, 30, 0}));
    empire(kVoss).stored = Resources{30, 80, 0};
    EXPECT_EQ(apply(kPointsChange, 50).amount, 150);
    EXPECT_EQ(empire(kVoss).stored, (Resources{80, 130, 50}));
}

TEST_F(ReportOutcomes, PointsStealTakesUpToTheAmountsMagnitudeOfEachResource) {
    empire(kVoss).stored = Resources{30, 5, -7};
    empire(kKell).stored = Resources{1, 1'999'999'998, 3'000'000'000};
    EffectOutcome const taken = apply(kPointsSteal, -20);
    EXPECT_TRUE(taken.done);
    // Just the size of the amount matters, so -20 takes up to 20 of each. Voss has 30, 5 and -7,
    // which yields 20, 5 and nothing; a store below zero is left as it is.
    EXPECT_EQ(taken.amount, 25);
    EXPECT_EQ(empire(kVoss).stored, (Resources{10, 0, -7}));
    // The thief's stores rise to the cap at most, and one above it stays.
    EXPECT_EQ(empire(kKell).stored, (Resources{21, 2'000'000'000, 3'000'000'000}));

    empire(kVoss).stored = Resources{4'000'000'000, 7, 0};
    empire(kKell).stored = Resources{};
    EffectOutcome const most = apply(kPointsSteal, std::numeric_limits<std::int32_t>::min());
    // The size of the smallest 32-bit number is 2,147,483,648, one more than a 32-bit integer can
    // hold. Seven organics come on top. The report counts what Voss lost, although Kell's minerals
    // stop at the cap of 2,000,000,000.
    EXPECT_EQ(most.amount, 2'147'483'655);
    EXPECT_EQ(empire(kVoss).stored, (Resources{4'000'000'000 - 2'147'483'648, 0, 0}));
    EXPECT_EQ(empire(kKell).stored, (Resources{2'000'000'000, 7, 0}));
}

TEST_F(ReportOutcomes, ResearchTheftGainsOneLevelWhereTheTargetIsAhead) {
    setLevel(kVoss, kPhysics, 4);
    setLevel(kKell, kPhysics, 2);
    IntelTarget target = spying();
    target.tech = kPhysics;
    EffectOutcome const gained = context->applyEffect(kResearchSteal, target, 0, random);
    EXPECT_TRUE(gained.done);
    // The amount is the thief's new level: Kell goes from 2 to 3, even though Voss stands at 4.
    EXPECT_EQ(gained.amount, 3);
    EXPECT_EQ(gained.texts.TechName, "Physics");
    EXPECT_TRUE(gained.lines.empty());

    setLevel(kKell, kPhysics, 4);
    EffectOutcome const even = context->applyEffect(kResearchSteal, target, 0, random);
    // With equal levels nothing is gained, but the effect still succeeds. It reports the level and
    // explains itself in a line, which the successful theft above leaves empty.
    EXPECT_TRUE(even.done);
    EXPECT_EQ(even.amount, 4);
    EXPECT_EQ(even.lines,
              std::vector<std::string>{"The Voss Union knows nothing of Physics that we do not know already."});

    // Racial and unique areas cannot be stolen.
    setLevel(kVoss, kPsionics, 5);
    target.tech = kPsionics;
    // Voss is five levels ahead here, so the refusal is due to the area and not to the levels.
    EXPECT_FALSE(context->applyEffect(kResearchSteal, target, 0, random).done);
    EXPECT_EQ(level(kKell, kPsionics), 0);
    target.tech = kNoTechArea;
    EXPECT_FALSE(context->applyEffect(kResearchSteal, target, 0, random).done);
}

TEST_F(ReportOutcomes, DeletingAResearchProjectReportsItsPoints) {
    EXPECT_FALSE(apply(kDeleteResearch).done);
    empire(kVoss).research.queue = {ResearchItem{static_cast<std::int32_t>(kBiology), 40}};
    RandomState const before = random;
    EffectOutcome const deleted = apply(kDeleteResearch);
    EXPECT_EQ(random, before);  // the only entry is taken without a draw
    // The reported 40 are the points held by the removed entry.
    EXPECT_EQ(deleted.amount, 40);
    EXPECT_EQ(deleted.texts.TechName, "Biology");
    EXPECT_TRUE(empire(kVoss).research.queue.empty());
}

TEST_F(ReportOutcomes, DisruptingTradeResetsBothSidesTradeTurns) {
    EXPECT_FALSE(apply(kDisruptTrade).done);
    setTreaty(kVoss, kTarn, Treaty::MilitaryAlliance);
    // Treaties and trade turns are kept separately for each direction, so both sides have to be
    // set before the effect and checked after it.
    setTreaty(kTarn, kVoss, Treaty::MilitaryAlliance);
    relation(kVoss, kTarn).trade_turns = 50;
    relation(kTarn, kVoss).trade_turns = 50;
    // This must be read before the effect, which resets the turns it depends on. The check that it
    // is above zero keeps the later comparison from passing with nothing to disrupt.
    std::uint32_t const percent = rules->tradePercent(state, kVoss, kTarn);
    EXPECT_GT(percent, 0U);
    EffectOutcome const disrupted = apply(kDisruptTrade);
    EXPECT_TRUE(disrupted.done);
    EXPECT_EQ(disrupted.amount, static_cast<std::int64_t>(percent));
    EXPECT_EQ(relation(kVoss, kTarn).trade_turns, 0);
    EXPECT_EQ(relation(kTarn, kVoss).trade_turns, 0);
}

TEST_F(ReportOutcomes, InterceptionReadsTheLatestMessageOfThisTurnOrTheLast) {
    state.turn = 10;
    EXPECT_FALSE(apply(kIntercept).done);
    message(kVoss, kTarn, 8, "Too old");
    EXPECT_FALSE(apply(kIntercept).done);
    message(kTarn, kVoss, 9, "Earlier");
    // Newer than the message from Tarn, but it is not between Voss and Tarn, so it must not be
    // picked. Either direction between those two counts.
    message(kVoss, kKell, 10, "Other pair");
    EffectOutcome const heard = apply(kIntercept);
    EXPECT_TRUE(heard.done);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"General Message from the Tarn League to the Voss Union: Earlier"});
    // Without a text the line ends after the receiver, with no colon.
    message(kVoss, kTarn, 10);
    EXPECT_EQ(apply(kIntercept).lines, std::vector<std::string>{"General Message from the Voss Union to the Tarn League"});
}

TEST_F(ReportOutcomes, AFakeDeclarationStartsAWarAtOnce) {
    std::int32_t const id = state.next_message_id;
    EffectOutcome const faked = apply(kFakeMessages);
    EXPECT_TRUE(faked.done);
    // The war holds in both directions as soon as the effect returns, without waiting for the
    // message to be delivered.
    EXPECT_EQ(relation(kVoss, kTarn).treaty, static_cast<std::uint8_t>(Treaty::War));
    EXPECT_EQ(relation(kTarn, kVoss).treaty, static_cast<std::uint8_t>(Treaty::War));
    ASSERT_EQ(state.messages.size(), 1U);
    EXPECT_EQ(state.messages[0].id, id);
    EXPECT_EQ(state.messages[0].text, "The Voss Union declares war on the Tarn League.");
    EXPECT_EQ(state.next_message_id, id + 1);
}

TEST_F(ReportOutcomes, ASimultaneousGameKeepsAnUndeliveredCopyOfTheFake) {
    state.options.simultaneous = true;
    std::int32_t const id = state.next_message_id;
    apply(kFakeMessages);
    EXPECT_EQ(relation(kVoss, kTarn).treaty, static_cast<std::uint8_t>(Treaty::War));
    // The first message is the same as in other games; the second is the extra copy, with the next
    // id and its delivered flag at 0.
    ASSERT_EQ(state.messages.size(), 2U);
    EXPECT_EQ(state.messages[1].id, id + 1);
    EXPECT_EQ(state.messages[1].delivered, 0);
    EXPECT_EQ(state.messages[1].type, 6);
    EXPECT_EQ(state.messages[1].tone, 2);
    // The sender on record is Voss, the empire being impersonated, and not Kell, who is behind it.
    EXPECT_EQ(state.messages[1].from_empire, kVoss);
}

TEST_F(ReportOutcomes, PreventingMessagesCountsWhatWasDropped) {
    state.turn = 10;
    message(kVoss, kTarn, 10);
    message(kTarn, kVoss, 9);
    message(kTarn, kVoss, 8);
    EffectOutcome const dropped = apply(kPreventMessages);
    EXPECT_TRUE(dropped.done);
    // In turn 10 the messages from turns 10 and 9 are dropped, whichever of the two sent them. The
    // one from turn 8 is too old and stays.
    EXPECT_EQ(dropped.amount, 2);
    EXPECT_EQ(state.messages.size(), 1U);
    EXPECT_EQ(apply(kPreventMessages).amount, 0);
}

TEST_F(ReportOutcomes, PoliticsNeedALivingThirdEmpire) {
    setTreaty(kVoss, kTarn, Treaty::NonAggression);
    EXPECT_EQ(apply(kTreatyInfo).lines, std::vector<std::string>{"The Voss Union and the Tarn League: Non-Aggression"});
    EXPECT_EQ(apply(kTreatyInfo).texts.TreatyName, "Non-Aggression");
    empire(kTarn).alive = 0;
    // The treaty from above is still in place, so it is the death of Tarn alone that makes these
    // five effects fail.
    for (std::uint32_t const kind : {kDisruptTrade, kIntercept, kFakeMessages, kPreventMessages, kTreatyInfo}) {
        EXPECT_FALSE(apply(kind).done) << kind;
    }
    // The refused fake must not leave a message behind.
    EXPECT_TRUE(state.messages.empty());
}

TEST_F(ReportOutcomes, SystemInfoRevealsTheLastSystemTheTargetKnowsAndTheThiefDoesNot) {
    empire(kVoss).knowledge.systems_explored = {1, 1};
    empire(kKell).knowledge.systems_explored = {0, 0};
    EffectOutcome const charted = apply(kSystemInfo);
    EXPECT_TRUE(charted.done);
    // Both systems qualify, and the later one goes first.
    EXPECT_EQ(charted.texts.SystemName, "Vega");
    EXPECT_EQ(charted.texts.SectorName, "(6, 6)");
    // The system is marked as explored for Kell. That is why the next call moves on to Sol and the
    // third finds nothing left.
    EXPECT_EQ(empire(kKell).knowledge.systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(apply(kSystemInfo).texts.SystemName, "Sol");
    EXPECT_FALSE(apply(kSystemInfo).done);
}

TEST_F(ReportOutcomes, PlanetInfoListsFacilitiesAndCargo) {
    ObjectId const world = planet(kAway);
    object(world).name = "Vega III";
    IntelTarget target = spying();
    target.object = world;
    // The two mines are not adjacent, so the expected line shows that equal facilities are grouped
    // and not listed in the order they were built. A count is written only from two upwards.
    Colony& held = colony(world, kVoss, {kMine, kFarm, kMine});
    EXPECT_EQ(context->applyEffect(kPlanetInfo, target, 0, random).lines,
              std::vector<std::string>{"Vega III: facilities: Farm, Mine x2; cargo: none."});
    std::int32_t const troops = ownDesign(kVoss);
    state.designs.edit()[static_cast<std::size_t>(troops)].name = "Guard";
    held.facilities.clear();
    // The test creates no design 99. Its stack is left out of the line, while the guards and the
    // people are still listed.
    held.cargo.units = {UnitStack{troops, 4}, UnitStack{99, 1}};
    held.cargo.population = {PopulationGroup{kVoss, 3}};
    EffectOutcome const seen = context->applyEffect(kPlanetInfo, target, 0, random);
    EXPECT_EQ(seen.amount, 1);
    EXPECT_EQ(seen.lines, std::vector<std::string>{"Vega III: facilities: none; cargo: Guard x4, 3M population."});
}

TEST_F(ReportOutcomes, EmpireInfoWritesSixLinesAndScores) {
    empire(kVoss).stored = Resources{1, 2, 3};
    EffectOutcome const info = apply(kEmpireInfo);
    EXPECT_TRUE(info.done);
    ASSERT_EQ(info.lines.size(), 6U);
    EXPECT_EQ(info.lines[0], "Stored resources: 1 minerals, 2 organics, 3 radioactives");
    // The score is calculated again through the rules, so this check follows the scoring formula
    // instead of a fixed number.
    EXPECT_EQ(info.amount, rules->empireStatistics(state, kVoss).score);
}

TEST_F(ReportOutcomes, TechLevelInfoNamesAtMostFiveAreas) {
    EXPECT_FALSE(apply(kTechLevelInfo).done);
    setLevel(kVoss, kPhysics, 2);
    RandomState const before = random;
    EffectOutcome const one = apply(kTechLevelInfo);
    // With a single area to tell about there is nothing to choose, so the generator stays
    // untouched.
    EXPECT_EQ(random, before);
    EXPECT_EQ(one.lines, std::vector<std::string>{"Among the technology of the Voss Union: Physics level 2."});
    for (std::uint32_t area = 0; area < 8; ++area) setLevel(kVoss, area, 1);
    EffectOutcome const many = apply(kTechLevelInfo);
    EXPECT_EQ(many.amount, 5);
    ASSERT_EQ(many.lines.size(), 1U);
    // Five names are separated by four commas. Counting them leaves open which five of the eight
    // areas were named.
    EXPECT_EQ(std::count(many.lines[0].begin(), many.lines[0].end(), ','), 4);
}

}  // namespace
}  // namespace vastrel::game
