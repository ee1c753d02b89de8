// Tactical orders on a battle whose side is giving orders: the check with
// its refusal texts in their order, and what accepted orders do to pieces,
// weapons, groups and the phase.

#include "field_fixture.h"

#include <string>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::BattlePhase;
using combat::PathSquare;
using combat::PieceKind;
using combat::TacticalOrder;

// Puts orders to a battle set by hand to our order phase and compares the refusal text, where an
// empty string means accepted. The check only asks; pieces change when a test passes the order to
// applyOrder, which some tests do without asking first. The static builders fill in the fields an
// order needs, with -1 for no piece, no target, all weapons or any instance. Refusals come in a
// fixed order, so a case has to meet the earlier conditions to reach the text it expects.
struct TacticalOrdersTest : FieldTest {
    TacticalOrdersTest() {
        battle().phase = BattlePhase::AwaitingOrders;
        battle().currentActor = kUs;
        // Assigns zero elements, which empties the list; check sizes it once a test has put its
        // pieces.
        battle().acted.assign(0, 0);
    }

    // Orders for the whole side, such as EndPhase or ResolveCombat, keep piece at -1. The on flag
    // is left at its default, which switches things on.
    static TacticalOrder order(std::uint8_t kind, std::int32_t piece = -1, std::int32_t target = -1) {
        TacticalOrder made;
        made.kind = kind;
        made.empire = kUs;
        made.piece = piece;
        made.target = target;
        return made;
    }
    // Coordinates of -1, -1 are used together with a path: the path then decides the way, and the
    // coordinates do not count.
    static TacticalOrder moveTo(std::int32_t piece, std::int32_t x, std::int32_t y) {
        TacticalOrder made = order(TacticalOrder::Move, piece);
        made.x = x;
        made.y = y;
        return made;
    }
    // A weapon of -1 fires everything enabled that can fire; an instance of -1 takes any mount of
    // the weapon that is ready.
    static TacticalOrder fire(std::int32_t piece, std::int32_t weapon, std::int32_t target, std::int32_t instance = -1) {
        TacticalOrder made = order(TacticalOrder::Fire, piece, target);
        made.weapon = weapon;
        made.instance = instance;
        return made;
    }
    // SetLeader needs a formation; SetMember passes -1, as the leader has already chosen it.
    static TacticalOrder grouping(std::uint8_t kind, std::int32_t piece, std::int32_t group, std::int32_t formation) {
        TacticalOrder made = order(kind, piece);
        made.group = group;
        made.formation = formation;
        return made;
    }

    std::string check(TacticalOrder const& given) {
        // The acted list must have an entry for each piece before checkOrder looks at it. Resizing
        // fills new entries with 0, not yet acted, and keeps those already set.
        battle().acted.resize(battle().pieces.size(), 0);
        return battle().checkOrder(given);
    }
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
};

TEST_F(TacticalOrdersTest, KindNames) {
    EXPECT_EQ(TacticalOrder::kindName(TacticalOrder::Move), "Move");
    EXPECT_EQ(TacticalOrder::kindName(TacticalOrder::Recover), "Recover");
    // Numbers that belong to no kind give "?" in both name tables instead of failing.
    EXPECT_EQ(TacticalOrder::kindName(17), "?");
    EXPECT_EQ(TacticalOrder::scriptName(TacticalOrder::EndPhase), "end_phase");
    EXPECT_EQ(TacticalOrder::scriptName(TacticalOrder::ClearAllGroups), "clear_all_groups");
    EXPECT_EQ(TacticalOrder::scriptName(200), "?");
}

TEST_F(TacticalOrdersTest, PhaseAndSideComeFirst) {
    std::int32_t const ours = ship(kUs, {kPlate, kEngine, kAimedGun}, 10, 10);
    std::int32_t const theirs = ship(kThem, {kPlate}, 11, 10);
    // One shot serves for all the phase checks; its copies change only the empire, so the
    // differing texts come from phase and side alone.
    TacticalOrder const shot = fire(ours, 0, theirs);

    battle().phase = BattlePhase::Over;
    EXPECT_EQ(check(shot), "The battle is over.");
    battle().phase = BattlePhase::Running;
    EXPECT_EQ(check(shot), "No side is giving orders now.");

    battle().phase = BattlePhase::AwaitingOrders;
    TacticalOrder foreign = shot;
    foreign.empire = kThem;
    EXPECT_EQ(check(foreign), "It is not that side's phase.");
    TacticalOrder nobody = shot;
    // A default EmpireId is no side at all and gets the same answer as the wrong side.
    nobody.empire = EmpireId{};
    EXPECT_EQ(check(nobody), "It is not that side's phase.");
    // Our phase, but their piece: an order binds to the side that gives it.
    EXPECT_EQ(check(moveTo(theirs, 20, 20)), "That piece is not yours.");
    EXPECT_EQ(check(order(17, ours)), "Unknown order.");

    battle().phase = BattlePhase::Paused;
    EXPECT_EQ(check(shot), "Play is paused: End Turn goes on.");
    // While paused, Auto is refused for a single piece but accepted without one, where it is the
    // switch for the whole battle.
    EXPECT_EQ(check(order(TacticalOrder::Auto, ours)), "Play is paused: End Turn goes on.");
    EXPECT_EQ(check(order(TacticalOrder::Auto)), "");
    EXPECT_EQ(check(order(TacticalOrder::ResolveCombat)), "");
    ASSERT_EQ(check(order(TacticalOrder::EndPhase)), "");
    std::int32_t const movementBefore = at(ours).movementLeft;
    // From a pause, EndPhase only sets play running again. Given while orders are awaited, it
    // spends the side's movement, as EndPhaseSpendsTheSide shows.
    battle().applyOrder(order(TacticalOrder::EndPhase));
    EXPECT_EQ(battle().phase, BattlePhase::Running);
    EXPECT_EQ(at(ours).movementLeft, movementBefore);  // resumed, nothing ended
}

TEST_F(TacticalOrdersTest, ActingPieceChecks) {
    std::int32_t const ours = ship(kUs, {kPlate, kEngine}, 10, 10);
    std::int32_t const gone = ship(kUs, {kPlate, kEngine}, 20, 20);
    at(gone).alive = 0;
    std::int32_t const mothballed = ship(kUs, {kPlate, kEngine}, 30, 30);
    at(mothballed).mothballed = 1;
    std::int32_t const planet = put(planetPiece({}, 100, kUs), 40, 40);
    std::int32_t const drones = put(groupPiece(kDrone, {kBlast}, 2, kUs), 50, 10);
    // The salvo is our own seeker, so ownership passes and the refusal comes from its kind.
    std::int32_t const salvo = seeker(kUs, ours, 12, 30);
    struct Case {
        char const* name;
        TacticalOrder order;
        std::string expected;
    };
    // The planet appears twice: moving is refused for what it is, while ClearGroup gets as far as
    // the group check, so a planet is not barred from orders in general.
    std::vector<Case> const cases = {
        {"no such piece", moveTo(99, 1, 1), "No such piece."},
        {"negative piece", order(TacticalOrder::ClearGroup, -1), "No such piece."},
        {"gone", moveTo(gone, 1, 1), "That piece is gone."},
        {"seeker", moveTo(salvo, 1, 1), "Seekers fly on their own."},
        {"drones", moveTo(drones, 1, 1), "Drones act on their own."},
        {"mothballed", moveTo(mothballed, 1, 1), "A mothballed ship cannot act."},
        {"planet moves", moveTo(planet, 1, 1), "Planets cannot move."},
        {"planet in no group", order(TacticalOrder::ClearGroup, planet), "It is in no group."},
        {"ours moves", moveTo(ours, 1, 1), ""},
    };
    for (Case const& c : cases) {
        // Adds the case name to a failure message, since each case fails on the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.order), c.expected);
    }
}

TEST_F(TacticalOrdersTest, MoveChecks) {
    std::int32_t const ours = ship(kUs, {kPlate, kEngine}, 10, 10);
    // Three points of movement do not limit the destination: 30, 30 is twenty squares off and
    // still accepted, as the ship may move toward a square it cannot reach this turn.
    at(ours).movementLeft = 3;
    // The coordinates here would be off the map by themselves, so an accepted path proves that
    // they are ignored when a path is given.
    auto const along = [&](std::vector<PathSquare> path) {
        TacticalOrder made = moveTo(ours, -1, -1);
        made.path = std::move(path);
        return made;
    };
    struct Case {
        char const* name;
        TacticalOrder order;
        std::string expected;
    };
    // A path is tested step by step from the ship's own square: {12, 10} from 10, 10 skips one,
    // and a repeated square is no step. Leaving the map midway gives the path text, not the one
    // for a bad destination.
    std::vector<Case> const cases = {
        {"off the map", moveTo(ours, 72, 10), "That is off the map."},
        {"below the map", moveTo(ours, 5, -1), "That is off the map."},
        {"already there", moveTo(ours, 10, 10), "It is already there."},
        {"first step two away", along({{12, 10}}), "The path must go square by square."},
        {"standing still", along({{11, 11}, {11, 11}}), "The path must go square by square."},
        {"off the map on the way", along({{10, 9}, {72, 9}}), "The path must go square by square."},
        {"square by square", along({{11, 11}, {12, 11}}), ""},
        {"toward a square", moveTo(ours, 30, 30), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.order), c.expected);
    }
    at(ours).movementLeft = 0;
    EXPECT_EQ(check(moveTo(ours, 30, 30)), "No movement left this turn.");
}

TEST_F(TacticalOrdersTest, MoveAlongAPathTakesTheGroupAlong) {
    std::int32_t const leader = ship(kUs, {kPlate, kEngine}, 10, 10);
    std::int32_t const member = ship(kUs, {kPlate, kEngine}, 20, 20);
    at(leader).movementLeft = 3;
    at(member).movementLeft = 3;
    // The leader has to come first, because a group without one takes no members.
    battle().applyOrder(grouping(TacticalOrder::SetLeader, leader, 2, 0));
    battle().applyOrder(grouping(TacticalOrder::SetMember, member, 2, -1));
    ASSERT_EQ(battle().leaderOf(member), leader);

    TacticalOrder alone = moveTo(leader, -1, -1);
    alone.path = {{11, 10}};
    // The alone flag holds only for this one order; the group itself stays, and the next move
    // takes the member along.
    alone.alone = true;
    ASSERT_EQ(check(alone), "");
    battle().applyOrder(alone);
    EXPECT_EQ(at(leader).x, 11);
    EXPECT_EQ(at(member).x, 20);  // left behind

    TacticalOrder together = moveTo(leader, -1, -1);
    // The path starts from where the first move ended, 11, 10, so 12, 10 is one step.
    together.path = {{12, 10}};
    battle().applyOrder(together);
    EXPECT_EQ(at(leader).x, 12);
    // Only the departure from 20, 20 is checked; the square it reaches depends on the formation
    // and on its movement.
    EXPECT_NE(std::make_pair(at(member).x, at(member).y), std::make_pair(20, 20));  // followed
}

TEST_F(TacticalOrdersTest, FireChecks) {
    std::int32_t const ours = ship(kUs, {kPlate, kAimedGun}, 10, 10);
    std::int32_t const theirs = ship(kThem, {kPlate}, 11, 10);
    std::int32_t const friendOfOurs = ship(kUs, {kPlate}, 12, 12);
    std::int32_t const far = ship(kThem, {kPlate}, 60, 50);
    std::int32_t const gunOnly = ship(kUs, {kPlate, kGun}, 10, 20);  // ships and bases only
    // Next to gunOnly at 10, 20, so range cannot be the reason for the refusal.
    std::int32_t const sats = put(groupPiece(kSatellite, {kPlate}, 2, kThem), 11, 20);
    // An obstacle is a piece with a valid index, yet it must be answered like an index that does
    // not exist. The lambda is called on the spot to build it.
    std::int32_t const rock = put([] {
        combat::Piece made;
        made.kind = PieceKind::Obstacle;
        made.size = 4;
        return made;
    }(), 30, 30);
    struct Case {
        char const* name;
        TacticalOrder order;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {"no such weapon", fire(ours, 5, theirs), "No such weapon."},
        {"no such instance", fire(ours, 0, theirs, 1), "No such weapon."},
        {"no target", fire(ours, 0, 99), "No target there."},
        {"an obstacle", fire(ours, 0, rock), "No target there."},
        {"not an enemy", fire(ours, 0, friendOfOurs), "That is not an enemy."},
        {"cannot target satellites", fire(gunOnly, 0, sats), "The weapon cannot target that."},
        {"out of range", fire(ours, 0, far), "Out of range."},
        {"in range", fire(ours, 0, theirs), ""},
        {"the one instance", fire(ours, 0, theirs, 0), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.order), c.expected);
    }
    // Set after the table has run, since the same shot has to be accepted there first.
    at(ours).weapons[0].reload[0] = 2;
    EXPECT_EQ(check(fire(ours, 0, theirs)), "The weapon is reloading.");
}

TEST_F(TacticalOrdersTest, AllWeaponsFireOnlyWhatCanFire) {
    std::int32_t const ours = ship(kUs, {kPlate, kShort, kAimedGun}, 10, 10);
    // Six squares away: beyond the short weapon, within the aimed gun. The later checks aim at
    // this ship again after the volley, so it has to survive the hit; taking plates off it puts
    // that at risk.
    std::int32_t const theirs = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate}, 16, 10);
    // The plate is not a weapon and takes no number, so weapon 0 is the short one and weapon 1 the
    // aimed gun.
    ASSERT_EQ(at(ours).weapons.size(), 2u);
    EXPECT_EQ(check(fire(ours, 0, theirs)), "Out of range.");
    TacticalOrder const all = fire(ours, -1, theirs);
    ASSERT_EQ(check(all), "");
    battle().applyOrder(all);
    EXPECT_EQ(at(ours).weapons[0].reload[0], 0);  // out of range: held
    EXPECT_GT(at(ours).weapons[1].reload[0], 0);  // fired

    // Nothing enabled, then only the short one: its own refusal.
    TacticalOrder off = order(TacticalOrder::ToggleWeapon, ours);
    off.on = false;
    battle().applyOrder(off);
    EXPECT_EQ(check(all), "No weapon is selected.");
    TacticalOrder shortOn = off;
    shortOn.weapon = 0;
    shortOn.on = true;
    battle().applyOrder(shortOn);
    // The aimed gun has just fired but is switched off, so its reloading is not reported; the text
    // comes from the one enabled weapon.
    EXPECT_EQ(check(all), "Out of range.");
    TacticalOrder bad = off;
    // Two weapons are numbered 0 and 1, so 2 is the first invalid number.
    bad.weapon = 2;
    EXPECT_EQ(check(bad), "No such weapon.");
}

TEST_F(TacticalOrdersTest, InstancesReloadOneByOne) {
    std::int32_t const sats = put(groupPiece(kSatellite, {kAimedGun}, 2, kUs), 10, 10);
    std::int32_t const theirs = ship(kThem, {kPlate}, 11, 10);
    // Two satellites with one gun each make two mounts, and the reload list has one entry for
    // each.
    ASSERT_EQ(battle().usableMounts(sats, at(sats).weapons[0]), 2);
    // Instance 0 is ready and instance 1 is not. Firing any instance is accepted as long as one is
    // ready; with {1, 3} below none is, and the weapon as a whole is reloading.
    at(sats).weapons[0].reload = {0, 3};
    EXPECT_EQ(check(fire(sats, 0, theirs)), "");
    EXPECT_EQ(check(fire(sats, 0, theirs, 0)), "");
    EXPECT_EQ(check(fire(sats, 0, theirs, 1)), "The weapon is reloading.");
    EXPECT_EQ(check(fire(sats, 0, theirs, 2)), "No such weapon.");
    at(sats).weapons[0].reload = {1, 3};
    EXPECT_EQ(check(fire(sats, 0, theirs)), "The weapon is reloading.");
}

TEST_F(TacticalOrdersTest, TargetsBudget) {
    std::int32_t const ours = ship(kUs, {kPlate, kAimedGun, kScreen}, 10, 10);
    std::int32_t const first = ship(kThem, {kPlate}, 11, 10);
    std::int32_t const second = ship(kThem, {kPlate}, 11, 11);
    std::int32_t const third = ship(kThem, {kPlate}, 9, 9);
    at(ours).targetsPerRound = 2;
    // The budget counts different targets, not shots: with both places taken a third ship is
    // refused, while one already engaged may be fired at again. Weapon 1 is not bound by it.
    at(ours).engaged = {first, second};
    EXPECT_EQ(check(fire(ours, 0, third)), "It has engaged its 2 targets this turn.");
    EXPECT_EQ(check(fire(ours, 0, first)), "");
    EXPECT_EQ(check(fire(ours, 1, third)), "");  // point defense
    // A budget of one has its own wording, so the text is not just the number filled in.
    at(ours).targetsPerRound = 1;
    at(ours).engaged = {first};
    EXPECT_EQ(check(fire(ours, 0, third)), "It has engaged its one target this turn.");
}

TEST_F(TacticalOrdersTest, CloseCombatChecks) {
    std::int32_t const ours = ship(kUs, {kPlate, kEngine, kMarines}, 10, 10);
    std::int32_t const plain = ship(kUs, {kPlate, kEngine}, 30, 10);
    std::int32_t const theirs = ship(kThem, {kPlate}, 11, 10);
    std::int32_t const farShip = ship(kThem, {kPlate}, 40, 40);
    // Adjacent like the enemy, so that being ours, not distance, is what refuses the ram and the
    // boarding.
    std::int32_t const mate = ship(kUs, {kPlate}, 9, 10);
    struct Case {
        char const* name;
        TacticalOrder order;
        std::string expected;
    };
    // Ram and Capture with piece -1 answer with their own texts instead of "No such piece." The
    // ship without marines is far away here and is told about the distance, which is therefore
    // judged before boarding parties.
    std::vector<Case> const cases = {
        {"ram without a ship", order(TacticalOrder::Ram, -1, theirs), "No ship is selected to ram with."},
        {"ram nothing", order(TacticalOrder::Ram, ours, 99), "There is nothing there to ram."},
        {"ram far", order(TacticalOrder::Ram, ours, farShip), "The target must be adjacent."},
        {"ram a mate", order(TacticalOrder::Ram, ours, mate), "That piece is yours or a friend's: it cannot be rammed."},
        {"ram", order(TacticalOrder::Ram, ours, theirs), ""},
        {"board without a ship", order(TacticalOrder::Capture, -1, theirs), "No ship is selected to board with."},
        {"board nothing", order(TacticalOrder::Capture, ours, 99), "There is no ship there to board."},
        {"board a mate", order(TacticalOrder::Capture, ours, mate), "That ship is already yours."},
        {"board far", order(TacticalOrder::Capture, ours, farShip), "The target must be adjacent."},
        {"no marines", order(TacticalOrder::Capture, plain, theirs), "The target must be adjacent."},
        {"board", order(TacticalOrder::Capture, ours, theirs), ""},
        {"no troops", order(TacticalOrder::DropTroops, ours), "It carries no troops."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.order), c.expected);
    }
    // The same lack of marines, but now on a square next to the target, so the missing parties are
    // finally named.
    std::int32_t const beside = ship(kUs, {kPlate, kEngine}, 12, 10);
    EXPECT_EQ(check(order(TacticalOrder::Capture, beside, theirs)), "It has no boarding parties.");
    // A single point of shields is enough to prevent boarding.
    at(theirs).shields = 1;
    EXPECT_EQ(check(order(TacticalOrder::Capture, ours, theirs)), "Its shields must be down first.");
    at(theirs).shields = 0;
    // Shields are down again and the ships are adjacent, so only the treaty is left to refuse. It
    // stays in force for the rest of the test.
    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    EXPECT_EQ(check(order(TacticalOrder::Capture, ours, theirs)),
              "That ship belongs to a friendly empire: it cannot be boarded.");
    EXPECT_EQ(check(order(TacticalOrder::Ram, ours, theirs)), "That piece is yours or a friend's: it cannot be rammed.");
    // The target is still a friend's, yet the text is about movement: ramming looks at movement
    // before it looks at the treaty.
    at(ours).movementLeft = 0;
    EXPECT_EQ(check(order(TacticalOrder::Ram, ours, theirs)), "No movement left to ram with.");
}

TEST_F(TacticalOrdersTest, GroupsAndAuto) {
    std::int32_t const a = ship(kUs, {kPlate, kEngine}, 10, 10);
    std::int32_t const b = ship(kUs, {kPlate, kEngine}, 20, 10);
    std::int32_t const c = ship(kUs, {kPlate, kEngine}, 30, 10);
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, a, 10, 0)), "Groups are numbered 0 to 9.");
    EXPECT_EQ(check(grouping(TacticalOrder::SetMember, b, 3, -1)), "Group 3 has no leader.");
    // Both -1 and 1 are refused, while 0 is accepted below; a formation must be one that exists,
    // not merely be given.
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, a, 3, -1)), "Pick a formation for the group.");
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, a, 3, 1)), "Pick a formation for the group.");
    EXPECT_EQ(check(order(TacticalOrder::ClearGroup, a)), "It is in no group.");

    battle().applyOrder(grouping(TacticalOrder::SetLeader, a, 3, 0));
    // Naming the same ship leader of the same group again is accepted, although it already belongs
    // to a group; another number or another ship is refused.
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, a, 3, 0)), "");  // leads it already
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, a, 4, 0)), "It already belongs to a group.");
    EXPECT_EQ(check(grouping(TacticalOrder::SetLeader, b, 3, 0)), "Group 3 already has a leader.");
    battle().applyOrder(grouping(TacticalOrder::SetMember, b, 3, -1));
    battle().applyOrder(grouping(TacticalOrder::SetMember, c, 3, -1));
    // Slots are handed out in the order of joining and start at 1 for the first member.
    EXPECT_EQ(at(b).formationSlot, 1);
    EXPECT_EQ(at(c).formationSlot, 2);
    EXPECT_EQ(check(grouping(TacticalOrder::SetMember, c, 3, -1)), "It already belongs to a group.");

    battle().applyOrder(order(TacticalOrder::ClearGroup, b));
    EXPECT_EQ(at(b).group, -1);
    battle().applyOrder(order(TacticalOrder::ClearAllGroups));
    // Clearing resets the leader's mark and formation along with the group number; otherwise the
    // ship would still look like a leader.
    EXPECT_EQ(at(a).group, -1);
    EXPECT_EQ(at(a).isLeader, 0);
    EXPECT_EQ(at(a).formation, -1);
    EXPECT_EQ(at(c).group, -1);

    // A leader gone: its members have no leader to join.
    battle().applyOrder(grouping(TacticalOrder::SetLeader, a, 5, 0));
    // Only alive is changed, so the piece still carries group 5 and its leader mark. A leader
    // counts only while it is alive.
    at(a).alive = 0;
    EXPECT_EQ(check(grouping(TacticalOrder::SetMember, b, 5, -1)), "Group 5 has no leader.");

    EXPECT_EQ(check(order(TacticalOrder::Auto, b)), "");
    // Auto for one piece uses up its turn, so the same order is refused the second time.
    battle().applyOrder(order(TacticalOrder::Auto, b));
    EXPECT_EQ(check(order(TacticalOrder::Auto, b)), "It has already had its turn.");
}

TEST_F(TacticalOrdersTest, EndPhaseSpendsTheSide) {
    std::int32_t const ours = ship(kUs, {kPlate, kEngine}, 10, 10);
    std::int32_t const theirs = ship(kThem, {kPlate, kEngine}, 40, 10);
    // The constructor sets only phase and actor, so the turn order and a round already under way
    // are filled in here; EndPhase needs them to pass on to the next side.
    battle().sides = {kUs, kThem};
    battle().order = {kUs, kThem};
    battle().controlled = {kUs};
    battle().noneControlled = 0;
    battle().roundStarted = 1;
    std::int32_t const theirMovement = at(theirs).movementLeft;
    battle().applyOrder(order(TacticalOrder::EndPhase));
    EXPECT_EQ(at(ours).movementLeft, 0);
    // This test does not go through check, so the entry exists only if the calls above have sized
    // the list.
    EXPECT_EQ(battle().acted[static_cast<std::size_t>(ours)], 1);
    EXPECT_EQ(at(theirs).movementLeft, theirMovement);
    // Index 1 in the order is the other side: the turn has passed on and play runs, with its
    // movement untouched.
    EXPECT_EQ(battle().actorIndex, 1);
    EXPECT_EQ(battle().phase, BattlePhase::Running);
}

TEST_F(TacticalOrdersTest, AutoSwitchRestoresTheSavedWindowSides) {
    // Our side is under control before the switch, so there is something to save and bring back.
    battle().setControl({}, std::vector<EmpireId>{kUs});
    TacticalOrder on = order(TacticalOrder::Auto);
    battle().applyOrder(on);
    EXPECT_EQ(battle().autoPlay, 1);
    // Auto play takes over by emptying the list of controlled sides. Switching off must restore
    // the saved list, or nobody would be asked for orders again.
    EXPECT_TRUE(battle().controlled.empty());
    TacticalOrder off = on;
    off.on = false;
    battle().applyOrder(off);
    EXPECT_EQ(battle().autoPlay, 0);
    EXPECT_EQ(battle().controlled, std::vector<EmpireId>{kUs});
}

}  // namespace
}  // namespace vastrel::game::battletest
