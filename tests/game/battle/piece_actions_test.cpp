// A side's turn: who acts first, what a piece does with its action (firing
// before or after its move, boxed in, landing, boarding, ramming), and the
// decisions behind it.

#include "field_fixture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::MovementStrategy;

// These numbers are compared with the kind of BattleRecord::Event in actorsOf and eventsBy, so
// they must stay equal to what the battle records; otherwise the tests would look at the wrong
// events.
constexpr std::uint8_t kMoveEvent = 0;
constexpr std::uint8_t kAttackEvent = 1;

// Adds one boarding part to the common field and puts three sides in it, each with its random
// streams and a strategy. The constructor runs once per test, so a test that drops battleHeld to
// run several cases has to set the sides, the order and the streams again itself.
struct PieceActionTest : FieldTest {
    PieceActionTest() : FieldTest({part("Boarders 5", 10, {ability("Boarding Attack", "5")})}) {
        battle().sides = {kUs, kThem, kOthers};
        battle().order = {kUs, kThem, kOthers};
        for (EmpireId const side : {kUs, kThem, kOthers}) {
            // Each side has two streams, told apart by the flag in the key. Fixed seeds make every
            // run fight alike; try_emplace would leave a stream already there as it is.
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(41));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(42));
            moveBy(side, MovementStrategy::OptimalWeaponsRange);
        }
    }

    // Tests keep the index of a piece and look it up again at each use, since a held reference
    // might not outlive a call that adds pieces.
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Unarmed ships are fair targets here.
    void moveBy(EmpireId side, MovementStrategy movement) {
        combat::CombatStrategy strategy;
        strategy.dontFireOn.fill(false);
        // Primary and secondary are the same, so the battle moves by the strategy under test
        // whichever of the two it picks.
        strategy.primaryMovement = movement;
        strategy.secondaryMovement = movement;
        useStrategy(side, strategy);
    }

    // The pieces of the events of a kind, in order, each once.
    std::vector<std::int32_t> actorsOf(std::uint8_t kind) const {
        // Keeps only the first appearance of a piece, which gives the order in which pieces began:
        // events by 7, 7, 8 and 3 give {7, 8, 3}.
        std::vector<std::int32_t> actors;
        for (BattleRecord::Event const& event : battleHeld->record.events)
            if (event.kind == kind && std::find(actors.begin(), actors.end(), event.piece) == actors.end())
                actors.push_back(event.piece);
        return actors;
    }
    // The kinds of the piece's own events, in order.
    std::vector<std::uint8_t> eventsBy(std::int32_t piece) const {
        // Repeats stay in, unlike in actorsOf, so front() is the first thing the piece did. The
        // list is empty if it did nothing.
        std::vector<std::uint8_t> kinds;
        for (BattleRecord::Event const& event : battleHeld->record.events)
            if (event.piece == piece) kinds.push_back(event.kind);
        return kinds;
    }
};

// The loose ship comes before the leader in the piece list, so acting by index alone would give 3,
// 7, 8. The expected order is 7, 8, 3: the leader, its member straight after it, then the loose
// ship.
TEST_F(PieceActionTest, LeadersActFirstAndTheirMembersFollowAtOnce) {
    moveBy(kUs, MovementStrategy::ShortWeaponsRange);
    std::vector<std::int32_t> const armed = {kAimedGun, kPlate, kEngine, kThrusters};
    for (int i = 0; i < 3; ++i) ship(kThem, {kPlate}, 60 + i * 2, 50);
    std::int32_t const loose = ship(kUs, armed, 20, 20);
    for (int i = 0; i < 3; ++i) ship(kThem, {kPlate}, 60 + i * 2, 56);
    std::int32_t const leader = ship(kUs, armed, 30, 30);
    std::int32_t const member = ship(kUs, armed, 25, 35);
    // The three targets take indexes 0 to 2 and the next three 4 to 6. If these indexes shifted,
    // the order expected below might prove nothing about leaders.
    ASSERT_EQ(loose, 3);
    ASSERT_EQ(leader, 7);
    at(leader).isLeader = 1;
    // Group 0 is a real group; a piece in no group has -1.
    at(leader).group = 0;
    at(leader).formation = 0;
    at(member).group = 0;
    at(member).formationSlot = 1;
    battle().beginRound();
    battle().actInOrder(kUs);
    EXPECT_EQ(actorsOf(kMoveEvent), (std::vector<std::int32_t>{leader, member, loose}));
    EXPECT_EQ(at(member).group, 0);
}

// The pick looks for leaders only among the pieces that were leaders when
// the side's turn began and those added since: no piece may turn leader
// during a turn, whatever the pieces do.
TEST_F(PieceActionTest, NoPieceTurnsLeaderDuringASidesTurn) {
    std::array<MovementStrategy, 5> const moves = {
        MovementStrategy::ShortWeaponsRange, MovementStrategy::BoardEnemyShips, MovementStrategy::Ram,
        MovementStrategy::DontGetHurt, MovementStrategy::PointBlank};
    std::array<std::int32_t, 5> const parts = {kAimedGun, kBoarders, kLauncher, kEngine, kThrusters};
    std::int32_t const fighters = addDesign(kFighter, {kGun});
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // The next battle() starts a new field, so each seed begins without pieces or streams from
        // the one before.
        battleHeld.reset();
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        Random dice = Random::fromSeed(seed);
        for (EmpireId const side : {kUs, kThem}) {
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(seed + 41));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(seed + 42));
            moveBy(side, moves[dice.below(moves.size())]);
        }
        // Counts up before use, so the first group is 1 and 0 means that there is no leader yet to
        // follow.
        std::int32_t group = 0;
        for (int n = 0; n < 12; ++n) {
            EmpireId const owner = n % 2 == 0 ? kUs : kThem;
            std::vector<std::int32_t> chosen = {kPlate, kBigBay};
            // The same part may be drawn more than once. The plate and the bay are in every ship,
            // so any of them can carry and launch.
            for (int k = 0; k < 3; ++k) chosen.push_back(parts[dice.below(parts.size())]);
            combat::Piece piece = vehiclePiece(kShip, chosen, owner);
            // About half the ships carry three fighters, so that pieces can also be added in the
            // middle of a turn.
            if (dice.below(2) == 0) piece.vehicle.cargo.units = {UnitStack{fighters, 3}};
            std::int32_t const index = put(std::move(piece), 10 + static_cast<std::int32_t>(dice.below(50)),
                                           10 + static_cast<std::int32_t>(dice.below(30)));
            if (dice.below(3) == 0) {
                at(index).isLeader = 1;
                at(index).group = ++group;
                at(index).formation = 0;
            } else if (group > 0 && dice.below(2) == 0) {
                // Joins the newest group, whichever side its leader is on.
                at(index).group = group;
                at(index).formationSlot = 1;
            }
        }
        for (int round = 0; round < 4; ++round) {
            battle().beginRound();
            for (EmpireId const side : {kUs, kThem}) {
                // The flags are copied before the turn, one per piece then present. Pieces added
                // during the turn lie past the end of this list and are not checked, and neither
                // is a leader that loses its rank: only a change from 0 counts.
                std::vector<std::uint8_t> before;
                for (combat::Piece const& piece : battle().pieces) before.push_back(piece.isLeader);
                battle().playSideTurn(side);
                for (std::size_t i = 0; i < before.size(); ++i) {
                    if (before[i] == 0) {
                        EXPECT_EQ(at(static_cast<std::int32_t>(i)).isLeader, 0) << i;
                    }
                }
            }
        }
    }
}

// The planet is put on the field first and has the lower index, yet the gunner must fire before
// it.
TEST_F(PieceActionTest, PlanetsFireAfterTheShipsOfTheirSide) {
    std::int32_t const platform = addDesign(kPlatform, {kAimedGun});
    combat::Piece planet = planetPiece({}, 100, kUs);
    // The platform in its cargo is what gives the planet a gun to fire.
    planet.vehicle.cargo.units = {{platform, 1}};
    std::int32_t const world = put(std::move(planet), 20, 20);
    std::int32_t const gunner = ship(kUs, {kAimedGun}, 26, 20, kBase);
    // Twenty plates let the target outlast the gunner's fire; if it died at once, the planet would
    // have nothing to shoot at and no attack event.
    ship(kThem, std::vector<std::int32_t>(20, kPlate), 30, 20);
    battle().beginRound();
    battle().actInOrder(kUs);
    EXPECT_EQ(actorsOf(kAttackEvent), (std::vector<std::int32_t>{gunner, world}));
    EXPECT_EQ(battle().acted[static_cast<std::size_t>(world)], 1);
}

TEST_F(PieceActionTest, ADroneGroupWhoseTargetDiedChoosesAgain) {
    std::int32_t const gone = ship(kThem, {kPlate}, 40, 40);
    std::int32_t const next = ship(kThem, {kPlate}, 50, 40);
    std::int32_t const drones = put(groupPiece(kDrone, {kBlast, kThrusters}, 2, kUs), 20, 20);
    at(drones).droneTarget = gone;
    // The piece keeps its index when destroyed, so the drones still point at it when their action
    // starts. The only enemy left is the one they must turn to.
    battle().destroyPiece(gone, -1);
    battle().beginRound();
    battle().actPiece(drones);
    EXPECT_EQ(at(drones).droneTarget, next);
}

// The same ship and target are used in both cases, so only the movement strategy can change which
// event comes first.
TEST_F(PieceActionTest, FireBeforeMovingAwayAndAfterClosingIn) {
    struct Case {
        MovementStrategy movement;
        std::uint8_t first;
    };
    for (Case const c : {Case{MovementStrategy::DontGetHurt, kAttackEvent}, Case{MovementStrategy::PointBlank, kMoveEvent}}) {
        battleHeld.reset();
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        // Only the shooter acts here, so its own side's stream is enough.
        battle().sideRandom.try_emplace({kUs, false}, Random::fromSeed(41));
        moveBy(kUs, c.movement);
        std::int32_t const target = ship(kThem, std::vector<std::int32_t>(20, kPlate), 36, 30);
        std::int32_t const shooter = ship(kUs, {kAimedGun, kEngine, kThrusters}, 30, 30);
        // From x 30 to x 36 is 6, near enough to fire before moving; the ship that keeps away must
        // do that, while the other closes in first.
        ASSERT_EQ(battle().cornerDistance(shooter, target), 6);
        ASSERT_GT(at(shooter).movementLeft, 1);
        battle().beginRound();
        battle().runPieceAction(shooter);
        std::vector<std::uint8_t> const kinds = eventsBy(shooter);

        ASSERT_FALSE(kinds.empty());
        EXPECT_EQ(kinds.front(), c.first) << static_cast<int>(c.movement);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kAttackEvent), kinds.end());
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kMoveEvent), kinds.end());
        // Firing first must not cost the ship its move, and whichever came first, the action uses
        // up the movement.
        EXPECT_EQ(at(shooter).movementLeft, 0);
    }
}

TEST_F(PieceActionTest, ABoxedInShipOnlyFires) {
    moveBy(kUs, MovementStrategy::PointBlank);
    std::int32_t const boxed = ship(kUs, {kAimedGun, kEngine, kThrusters}, 30, 30);
    // Fills the 3 by 3 block around (30, 30) except its centre, which makes eight ships and leaves
    // no free square next to the boxed one.
    for (std::int32_t x = 29; x <= 31; ++x)
        for (std::int32_t y = 29; y <= 31; ++y)
            if (x != 30 || y != 30) ship(kUs, {kPlate}, x, y);
    ship(kThem, std::vector<std::int32_t>(20, kPlate), 36, 30);
    battle().beginRound();
    battle().runPieceAction(boxed);
    // With this strategy and a free path the ship would move first, as the test above shows, so an
    // attack as the first event comes from the box.
    EXPECT_EQ(eventsBy(boxed).front(), kAttackEvent);
    std::vector<std::uint8_t> const kinds = eventsBy(boxed);
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), kMoveEvent), kinds.end());
    EXPECT_EQ(at(boxed).x, 30);
}

TEST_F(PieceActionTest, ABoxedInLeaderDissolvesItsFormation) {
    struct Case {
        bool boxed;
        bool groupKept;
    };
    for (Case const c : {Case{true, false}, Case{false, true}}) {
        battleHeld.reset();
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        battle().sideRandom.try_emplace({kUs, false}, Random::fromSeed(41));
        moveBy(kUs, MovementStrategy::PointBlank);
        std::int32_t const leader = ship(kUs, {kAimedGun, kEngine, kThrusters}, 30, 30);
        std::vector<std::int32_t> members;
        // The second case leaves (31, 30) open, towards the target: seven ships in the ring
        // instead of eight, and a leader that can still move.
        for (std::int32_t x = 29; x <= 31; ++x)
            for (std::int32_t y = 29; y <= 31; ++y)
                if ((x != 30 || y != 30) && (c.boxed || x != 31 || y != 30)) members.push_back(ship(kUs, {kPlate}, x, y));
        // It is no part of the ring, so it shows that dissolving reaches every member wherever it
        // stands.
        members.push_back(ship(kUs, {kPlate, kEngine}, 10, 10));  // in the group, far from its leader
        ship(kThem, std::vector<std::int32_t>(20, kPlate), 36, 30);
        at(leader).isLeader = 1;
        at(leader).group = 0;
        at(leader).formation = 0;
        // Slots count from 1: nine members in the boxed case get 1 to 9.
        for (std::size_t i = 0; i < members.size(); ++i) {
            at(members[i]).group = 0;
            at(members[i]).formationSlot = static_cast<std::int32_t>(i) + 1;
        }
        // Checked before the action, so that a failure further down is about what the leader does
        // and not about how the box is found.
        ASSERT_EQ(battle().isBoxedIn(leader), c.boxed);
        battle().beginRound();
        battle().runPieceAction(leader);

        EXPECT_EQ(at(leader).isLeader != 0, c.groupKept) << c.boxed;
        // A dissolved group leaves -1 on the leader and on all its members; one kept leaves their
        // 0 untouched.
        EXPECT_EQ(at(leader).group, c.groupKept ? 0 : -1) << c.boxed;
        for (std::int32_t const member : members) EXPECT_EQ(at(member).group, c.groupKept ? 0 : -1) << c.boxed;
        if (c.boxed) {
            EXPECT_EQ(at(leader).formation, -1);
            EXPECT_EQ(eventsBy(leader).front(), kAttackEvent);
            EXPECT_EQ(at(leader).x, 30);
        }
    }
}

TEST_F(PieceActionTest, RammingNeedsMovementLeftBoardingDoesNot) {
    std::int32_t const boarders = partNamed("Boarders 5");
    struct Case {
        MovementStrategy movement;
        std::int32_t movementLeft;
        bool attempted;
    };
    // The target is on the next square in all three cases, so the movement left is not needed to
    // reach it; it only decides whether the ram may be tried.
    std::vector<Case> const cases = {
        {MovementStrategy::Ram, 0, false},
        {MovementStrategy::Ram, 2, true},
        {MovementStrategy::BoardEnemyShips, 0, true},
    };
    for (Case const& c : cases) {
        battleHeld.reset();
        battle().sides = {kUs, kThem};
        battle().order = {kUs, kThem};
        battle().sideRandom.try_emplace({kUs, false}, Random::fromSeed(41));
        moveBy(kUs, c.movement);
        std::int32_t const attacker = ship(kUs, {boarders, kPlate, kPlate, kPlate}, 30, 30);
        ship(kThem, {kQuarters, kPlate}, 31, 30);  // defends boarders with 4
        battle().beginRound();
        // Set after beginRound, so that the start of the round cannot replace it.
        at(attacker).movementLeft = c.movementLeft;
        battle().runPieceAction(attacker);
        // A ram is known by the word in the battle's summary, so a change to that wording breaks
        // this test.
        std::vector<std::string> const& lines = battle().record.summary;
        bool const rammed = std::any_of(lines.begin(), lines.end(), [](std::string const& line) {
            return line.find("rammed") != std::string::npos;
        });
        // Event kind 9 marks the boarding, and the attacker must be the only piece to have one.
        // Whether the boarding succeeds is not asked.
        std::vector<std::int32_t> const boarded = actorsOf(9);
        bool const attempted = c.movement == MovementStrategy::Ram ? rammed : boarded == std::vector<std::int32_t>{attacker};
        EXPECT_EQ(attempted, c.attempted) << static_cast<int>(c.movement) << " " << c.movementLeft;
    }
}

TEST_F(PieceActionTest, HostilitiesEndWhenNoTwoSidesAtWarHavePieces) {
    std::int32_t const ours = ship(kUs, {kPlate}, 10, 10);
    std::int32_t const theirs = ship(kThem, {kPlate}, 20, 10);
    // The third side has no pieces and does not count; two sides at war with a piece each keep the
    // battle going.
    EXPECT_FALSE(battle().hostilitiesOver());
    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    EXPECT_TRUE(battle().hostilitiesOver());
    // Back at war, so that the next answer can only come from the loss of the last enemy piece.
    setTreaty(kUs, kThem, Treaty::None);
    battle().destroyPiece(theirs, -1);
    EXPECT_TRUE(battle().hostilitiesOver());
    static_cast<void>(ours);
}

}  // namespace
}  // namespace vastrel::game::battletest
