/*
 * Checks where fleets and vehicles are sent against threats, to the rally point and to enemy
 * colonies. Threats and foreign colonies go into seams.situation, and planning() then builds the
 * context that the order methods work on. Those methods keep running totals there: threatShares
 * holds the strength sent against each threat, by its index, and systemTally the strength sent to
 * a colony, by planet id. A target whose total exceeds its cover is passed over, so the order of
 * calls on one context matters. The planFleets() tests run the same methods through the whole
 * planner.
 */
#include "../fleet_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

constexpr auto kDefendShort = static_cast<std::uint8_t>(ai::AiState::DefendShortTerm);
constexpr auto kDefendLong = static_cast<std::uint8_t>(ai::AiState::DefendLongTerm);

class FleetThreats : public FleetFixture {
protected:
    // The index is the list size before the push, so it equals the threat's position and points at
    // its entry in threatShares. The system is added to defendSystems once, however many threats
    // it holds. Copy the result if more threats follow, as growing the list may move its elements.
    ai::Threat& threat(SystemId system, Sector sector, std::int64_t strength, std::int32_t jumps = 1) {
        ai::Threat made;
        made.jumps = jumps;
        made.system = static_cast<std::uint32_t>(system.value);
        made.x = sector.x;
        made.y = sector.y;
        made.owner = static_cast<std::uint32_t>(kEnemy.value);
        made.strength = strength;
        made.index = static_cast<std::int64_t>(seams.situation.threats.size());
        seams.situation.threats.push_back(made);
        if (std::find(seams.situation.defendSystems.begin(), seams.situation.defendSystems.end(), system.value) ==
            seams.situation.defendSystems.end())
            seams.situation.defendSystems.push_back(system.value);
        return seams.situation.threats.back();
    }

    static Location threatPlace(ai::Threat const& t) {
        return Location{SystemId{static_cast<std::int32_t>(t.system)}, Sector{t.x, t.y}};
    }
};

TEST_F(FleetThreats, TheCoverOfAThreatDependsOnTheDifficulty) {
    // 1.3 a little above the decimal makes 6.5 round up; 4.5 goes to even.
    struct Case {
        std::int32_t difficulty;
        std::int64_t strength;
        std::int64_t sent;
        bool answered;
    };
    // The cover is worked out in tens. At difficulty 0 a strength of 50 is 5, times 1.3 just over
    // 6.5, rounded to 7, so the cover is 70. With 70 sent the threat is still answered, with 71 no
    // longer. At difficulty 1 a strength of 30 is 3, times 1.5 is 4.5, rounded to 4, so the limit
    // is 40.
    for (Case const& k : {Case{0, 50, 70, true}, Case{0, 50, 71, false}, Case{1, 30, 40, true}, Case{1, 30, 41, false},
                          Case{2, 100, 150, true}, Case{2, 100, 151, false}}) {
        // Both lists are emptied, so the threat of each case gets index 0 and matches the single
        // share set below.
        seams.situation.threats.clear();
        seams.situation.defendSystems.clear();
        threat(kAway, Sector{3, 3}, k.strength);
        ai::AiContext c = planning(kDefendLong);
        c.difficulty = k.difficulty;
        c.threatShares = {k.sent};
        OrderList const orders = c.threatResponseOrders(home, 25, true);
        EXPECT_EQ(orders.empty(), !k.answered) << k.difficulty << " " << k.strength << " " << k.sent;
        // An answer adds the sender's 25 to the share, even past the cover; a refusal leaves the
        // share alone.
        EXPECT_EQ(c.threatShares.front(), k.sent + (k.answered ? 25 : 0));
    }
}

TEST_F(FleetThreats, ACoveredThreatPassesToTheNext) {
    ai::Threat const first = threat(kHome, Sector{2, 2}, 100, 0);
    ai::Threat const second = threat(kAway, Sector{3, 3}, 100, 1);
    ai::AiContext c = planning(kDefendShort);
    // 151 is one above the cover of 150 for a strength of 100. There is no entry yet for the
    // second threat, and the list grows when that one is answered.
    c.threatShares = {151};
    EXPECT_EQ(c.threatResponseOrders(home, 30, false), OrderList{ai::seekOrder(threatPlace(second))});
    EXPECT_EQ(c.threatShares, (std::vector<std::int64_t>{151, 30}));
    // If both places were the same, the Seek above would not show which threat was chosen.
    EXPECT_NE(threatPlace(first), threatPlace(second));
}

TEST_F(FleetThreats, OnlyTheDefendStatesAnswerThreats) {
    threat(kAway, Sector{3, 3}, 100);
    for (std::uint8_t aiState = 0; aiState < 10; ++aiState) {
        ai::AiContext c = planning(aiState);
        bool const defends = aiState == kDefendShort || aiState == kDefendLong;
        EXPECT_EQ(c.threatResponseOrders(home, 10, true).empty(), !defends) << int{aiState};
    }
}

TEST_F(FleetThreats, FleetsGoToTheStrongerAndVehiclesToTheWeakerOfLikeThreats) {
    ai::Threat const weak = threat(kAway, Sector{3, 3}, 100);
    ai::Threat const strong = threat(kAway, Sector{4, 4}, 300);
    // One context serves both calls. A strength of 1 stays far below either cover, so the first
    // answer does not change the second.
    ai::AiContext c = planning(kDefendShort);
    EXPECT_EQ(c.threatResponseOrders(home, 1, true), OrderList{ai::seekOrder(threatPlace(strong))});
    EXPECT_EQ(c.threatResponseOrders(home, 1, false), OrderList{ai::seekOrder(threatPlace(weak))});
}

TEST_F(FleetThreats, TheOrderAgainstAThreatSeeksWhatWasLastSeen) {
    Vehicle const& raider = ship(attacker, Location{kAway, Sector{3, 3}}, kEnemy);
    ObjectId const seen = world(kAway, Sector{5, 5});
    // A copy: the changes to t.last below reach orderAgainstThreat through the argument, not
    // through the situation.
    ai::Threat t = threat(kAway, Sector{3, 3}, 100);
    ai::AiContext c = planning(kDefendShort);
    // Already on the spot there is nothing to seek, so the order is to attack.
    EXPECT_EQ(c.orderAgainstThreat(threatPlace(t), t), ai::attackOrder());
    EXPECT_EQ(c.orderAgainstThreat(home, t), ai::seekOrder(threatPlace(t)));
    c.state.options.simultaneous = true;
    EXPECT_EQ(c.orderAgainstThreat(home, t), ai::seekOrder(threatPlace(t)));
    // From here on the game is simultaneous and the most exact trace wins: a vehicle that still
    // exists, then the planet, then the bare place.
    t.last.planet = static_cast<std::uint32_t>(seen.value);
    EXPECT_EQ(c.orderAgainstThreat(home, t), ai::seekObjectOrder(c.state, seen));
    t.last.vehicle = static_cast<std::uint32_t>(raider.id.value);
    EXPECT_EQ(c.orderAgainstThreat(home, t), ai::seekVehicleOrder(raider));
    // A vehicle gone leaves the planet to seek.
    t.last.vehicle = 999;
    EXPECT_EQ(c.orderAgainstThreat(home, t), ai::seekObjectOrder(c.state, seen));
}

TEST_F(FleetThreats, TheRallyPointIsTheLeastPeopledColonyOnceARun) {
    ObjectId const crowded = world(kHome, Sector{2, 2});
    ObjectId const sparse = world(kAway, Sector{4, 4});
    ObjectId const alsoSparse = world(kAway, Sector{8, 8});
    colony(crowded, kUs, {}, 900);
    colony(sparse, kUs, {}, 100);
    colony(alsoSparse, kUs, {}, 100);
    ai::AiContext c = planning();
    // Two colonies tie at 100, and the one founded first is chosen.
    EXPECT_EQ(c.defenseRallyPoint(), placeOf(sparse));
    // Taking the chosen colony away shows that the second call returns the remembered place and
    // does not search again.
    c.state.colonies[static_cast<std::size_t>(sparse.value)].reset();
    EXPECT_EQ(c.defenseRallyPoint(), placeOf(sparse));
}

TEST_F(FleetThreats, ANeutralEmpireRalliesAtHomeAndWithoutColoniesNowhere) {
    ObjectId const homeWorld = world(kHome, Sector{2, 2});
    ObjectId const outpost = world(kAway, Sector{4, 4});
    colony(homeWorld, kUs, {}, 900);
    colony(outpost, kUs, {}, 100);
    // The home colony has the most people, so the usual rule would pick the outpost; being neutral
    // is what changes the answer.
    seams.situation.homeSystem = kHome.value;
    us().neutral = 1;
    ai::AiContext neutral = planning();
    EXPECT_EQ(neutral.defenseRallyPoint(), placeOf(homeWorld));
    us().neutral = 0;
    state.colonies[static_cast<std::size_t>(homeWorld.value)].reset();
    state.colonies[static_cast<std::size_t>(outpost.value)].reset();
    ai::AiContext none = planning();
    EXPECT_EQ(none.defenseRallyPoint(), std::nullopt);
    // "Nowhere" is remembered too: the outer optional says that the search was done, the inner one
    // that it found no place.
    EXPECT_TRUE(none.memoLocation.has_value());
}

TEST_F(FleetThreats, AStarKillerSeenLatelyRalliesWhereMostIsMade) {
    ObjectId const mines = world(kAway, Sector{4, 4});
    ObjectId const village = world(kHome, Sector{2, 2});
    colony(mines, kUs, {kMine, kMine}, 900);
    colony(village, kUs, {}, 100);
    std::int32_t const killer = typed({kStarKiller}, "Destroy Star", 16);
    state.designs.edit()[static_cast<std::size_t>(killer)].owner = kEnemy;
    state.turn = 40;
    // Seen 15 turns ago, which still counts. The answer moves to the system of the mines, at
    // sector (6, 6) and not at the colony's own (4, 4). By people alone it would be the village.
    us().knowledge.markDesignSeen(killer, 25);
    ai::AiContext c = planning();
    EXPECT_EQ(c.defenseRallyPoint(), (Location{kAway, Sector{6, 6}}));
    // Seen 21 turns ago it is forgotten.
    us().knowledge.seen_designs.clear();
    // Now the sighting comes from the empire's memory: turn 19 seen from turn 40. A new context is
    // needed, since the old one has its rally point stored.
    us().ai_memory.designs_met = {{killer, 19}};
    ai::AiContext later = planning();
    EXPECT_EQ(later.defenseRallyPoint(), placeOf(village));
}

TEST_F(FleetThreats, HomeFleetsDefendAndAttackFleetsDoNot) {
    data.fleets.shipsForFleetsPercent = 0;
    // Of three fleets 1.5 are left for attack, which is enough for position 0 but not for position
    // 2.
    data.fleets.defensePercent = 50;
    data.fleets.divisions = {{1000, 0, 3}};
    // Position 0 attacks; positions 1 and 2 stay home.
    FleetId const attacking = fleetAt(home);
    FleetId const far = fleetAt(away);
    FleetId const near = fleetAt(home);
    ai::Threat const t = threat(kHome, Sector{3, 3}, 100);
    seams.situation.hostilePresences.push_back(ai::Presence{0, 1, 0xFFFFFFFFU, 0xFFFFFFFFU});
    ai::AiContext c = planning(kDefendShort);
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(fleetOrders(c, near), OrderList{ai::seekOrder(threatPlace(t))});
    // The far home fleet answers the threat too, while it is not covered:
    // 50 of the near one against a cover of 150.
    EXPECT_EQ(fleetOrders(c, far), OrderList{ai::seekOrder(threatPlace(t))});
    EXPECT_TRUE(fleetOrders(c, attacking).empty());
    // The near fleet counts with 50, the far one with its lead's 40. Together they stay below the
    // cover of 150, so neither turns the other away.
    EXPECT_EQ(c.threatShares, std::vector<std::int64_t>{50 + 40});
    // Left out of orderedFleets, the attacking fleet is still free for other orders.
    EXPECT_FALSE(c.orderedFleets.contains(attacking));
}

TEST_F(FleetThreats, WithoutHostilePresencesHomeFleetsStillAnswerThreats) {
    data.fleets.shipsForFleetsPercent = 0;
    data.fleets.defensePercent = 50;
    data.fleets.divisions = {{1000, 0, 3}};
    FleetId const attacking = fleetAt(home);
    FleetId const far = fleetAt(away);
    FleetId const near = fleetAt(home);
    ai::Threat const t = threat(kHome, Sector{3, 3}, 100);
    ai::AiContext c = planning(kDefendShort);
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    // In fleet order, each with its lead's strength of 40 alone.
    for (FleetId const fleet : {far, near})
        EXPECT_EQ(fleetOrders(c, fleet), OrderList{ai::seekOrder(threatPlace(t))});
    EXPECT_TRUE(fleetOrders(c, attacking).empty());
    // After the first fleet's 40 the threat is far from its cover of 150, so the second adds its
    // own 40.
    EXPECT_EQ(c.threatShares, std::vector<std::int64_t>{80});
}

TEST_F(FleetThreats, DefenseShipFleetsMeetAtTheRallyPoint) {
    data.fleets.shipsForFleetsPercent = 0;
    // At 100% no position attacks, so all three fleets are home fleets; with no threat set, the
    // rally point is what remains.
    data.fleets.defensePercent = 100;
    ObjectId const sparse = world(kAway, Sector{4, 4});
    colony(sparse, kUs, {}, 100);
    FleetId const first = fleetAt(home, defender);
    FleetId const second = fleetAt(away, defender);
    FleetId const there = fleetAt(placeOf(sparse), defender);
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    for (FleetId const fleet : {first, second})
        EXPECT_EQ(fleetOrders(c, fleet), OrderList{ai::seekOrder(placeOf(sparse))});
    // The fleet already at the rally point gets no order to seek its own sector.
    EXPECT_TRUE(fleetOrders(c, there).empty());
}

// War is declared up front, as the attack orders against colonies depend on the treaty. A test
// that needs peace changes it and builds a new context.
class AttackOrders : public FleetThreats {
protected:
    AttackOrders() { setTreaty(kUs, kEnemy, Treaty::War); }

    // Makes the colony both in the state and in the situation's list, so the planner can find it
    // and the planet behind it. The returned planet id is also the key of its entry in
    // systemTally.
    ObjectId foreignColony(SystemId system, Sector sector, std::int64_t strength, std::int32_t jumps = 1) {
        ObjectId const planet = world(system, sector);
        colony(planet, kEnemy);
        ai::ForeignColony made;
        made.planet = static_cast<std::uint32_t>(planet.value);
        made.system = static_cast<std::uint32_t>(system.value);
        made.owner = static_cast<std::uint32_t>(kEnemy.value);
        made.jumps = jumps;
        made.strength = strength;
        made.creationIndex = static_cast<std::int32_t>(seams.situation.foreignColonies.size());
        seams.situation.foreignColonies.push_back(made);
        return planet;
    }
};

TEST_F(AttackOrders, AtWarIdleFleetsAttackWithTheirWholeWeight) {
    data.fleets.shipsForFleetsPercent = 0;
    data.fleets.divisions = {{1000, 0, 1}};
    ObjectId const target = foreignColony(kAway, Sector{3, 3}, 100);
    FleetId const fleet = fleetOf({warship(home).id, warship(home).id});
    ai::AiContext c = planning();
    // A copy of the generator predicts the planner's draws without using them up. This holds as
    // long as planFleets() makes no other draw first. The second draw is taken only if the first
    // is 24 or less.
    Random draws = c.random;
    bool const attacks = draws.below(100) > 24 || draws.below(100) < 75;
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    if (attacks) {
        EXPECT_EQ(fleetOrders(c, fleet), OrderList{ai::seekOrder(placeOf(target))});
        // Both ships count: 40 + 10 for each, 100 in all, and not the lead's strength alone.
        EXPECT_EQ(c.systemTally[static_cast<std::uint32_t>(target.value)], 2 * (40 + 10));
    } else {
        EXPECT_TRUE(fleetOrders(c, fleet).empty());
    }
}

TEST_F(AttackOrders, PreparingGathersAtTheStagingSystem) {
    us().ai_memory.staging_system = kAway;
    constexpr auto kPrepare = static_cast<std::uint8_t>(ai::AiState::PrepareForAttack);
    {
        ai::AiContext c = planning(kPrepare);
        EXPECT_EQ(c.attackOrders(home, 10), OrderList{ai::seekOrder(Location{kAway, Sector{10, 2}})});
        // A fleet already in the staging system stays where it is.
        EXPECT_TRUE(c.attackOrders(away, 10).empty());
    }
    SystemId const beyond = addSystem();
    link(kAway, beyond);
    us().ai_memory.attack_targets = {beyond};
    // The link just added is the last warp point of the staging system and leads to the target, so
    // it now comes before the fixed sector above.
    ObjectId const way = state.galaxy.warpPointsIn(kAway).back();
    {
        ai::AiContext c = planning(kPrepare);
        EXPECT_EQ(c.attackOrders(home, 10), OrderList{ai::seekOrder(placeOf(way))});
    }
    ObjectId const weak = world(kAway, Sector{2, 2});
    ObjectId const strong = world(kAway, Sector{3, 3});
    // Own colonies in the staging system come before the warp point, and here the most peopled one
    // wins, unlike at the rally point.
    colony(weak, kUs, {}, 100);
    colony(strong, kUs, {}, 900);
    ai::AiContext c = planning(kPrepare);
    EXPECT_EQ(c.attackOrders(home, 10), OrderList{ai::seekOrder(placeOf(strong))});
}

TEST_F(AttackOrders, SecuringLeavesByOneWarpPointWithoutADraw) {
    us().ai_memory.secured_system = kAway;
    constexpr auto kSecure = static_cast<std::uint8_t>(ai::AiState::SecureHoldings);
    ai::AiContext c = planning(kSecure);
    Random const before = c.random;
    ObjectId const way = state.galaxy.warpPointsIn(kAway).front();
    EXPECT_EQ(c.attackOrders(home, 10), OrderList{ai::seekOrder(placeOf(way))});
    // The generator must be untouched: a draw here would shift the random choices that follow in
    // the same run.
    EXPECT_EQ(c.random, before);
    us().ai_memory.secured_system = addSystem();
    ai::AiContext closed = planning(kSecure);
    // Without a warp point the result is empty; in planFleets() such a fleet goes exploring.
    EXPECT_TRUE(closed.attackOrders(home, 10).empty());
}

TEST_F(AttackOrders, AtWarTheFirstColonysSystemIsAttackedAndTallied) {
    ObjectId const target = foreignColony(kAway, Sector{3, 3}, 100);
    ai::AiContext c = planning();
    // One candidate: the first draw above 24 takes it, else the second pass
    // below 75, else nothing.
    Random draws = c.random;
    std::uint64_t const first = draws.below(100);
    // Drawing both numbers at once does no harm, as draws is a copy and the context's own
    // generator does not move.
    std::uint64_t const second = draws.below(100);
    OrderList const orders = c.attackOrders(home, 33);
    if (first > 24 || second < 75) {
        EXPECT_EQ(orders, OrderList{ai::seekOrder(placeOf(target))});
        EXPECT_EQ(c.systemTally[static_cast<std::uint32_t>(target.value)], 33);
    } else {
        EXPECT_TRUE(orders.empty());
    }
    setTreaty(kUs, kEnemy, Treaty::NonAggression);
    ai::AiContext peace = planning();
    // A treaty short of war is enough to stop the attack, though the colony is still in the list.
    EXPECT_TRUE(peace.attackOrders(home, 33).empty());
}

TEST_F(AttackOrders, AFleetAtTheColonyAttacksAndAFullTallyPassesOn) {
    ObjectId const covered = foreignColony(kAway, Sector{3, 3}, 100);
    ObjectId const open = foreignColony(kAway, Sector{4, 4}, 100, 2);
    constexpr auto kAttack = static_cast<std::uint8_t>(ai::AiState::Attack);
    us().ai_memory.attack_targets = {kHome, kAway};
    // Seeds until both first-pass draws are above 24.
    for (std::uint64_t salt = 0;; ++salt) {
        ai::AiContext c;
        ai::setUpContext(c, *rules, state, kUs, false, salt, std::nullopt);
        c.aiData = &data;
        c.aiState = kAttack;
        Random draws = c.random;
        // Both draws must pass so that chance skips neither colony, and the full tally alone
        // explains why the first one is passed over. The loop ends at the first salt that fits.
        if (draws.below(100) <= 24 || draws.below(100) <= 24) continue;
        // Beyond the cover of 10, or of 15 with the weak-owner weight.
        c.systemTally[static_cast<std::uint32_t>(covered.value)] = 151;
        // The fleet stands at the second colony, so it attacks at once instead of seeking, and its
        // strength of 7 is still added to the tally.
        EXPECT_EQ(c.attackOrders(placeOf(open), 7), OrderList{ai::attackOrder()});
        EXPECT_EQ(c.systemTally[static_cast<std::uint32_t>(open.value)], 7);
        break;
    }
}

}  // namespace
}  // namespace vastrel::game::testing
