// The views of a battle's pieces: one per piece in piece order, the fields of
// each kind with their defaults, pieces out of play, and the formation a
// group member keeps from its last view.

#include "field_fixture.h"

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;
using combat::PieceView;

// The list of views lives as long as the test and is handed to buildViews again each time, which
// matters where a new view takes something from the old one.
struct PieceViewsTest : FieldTest {
    std::vector<PieceView> views;

    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
    // The reference points into views, so it should be read before the next build. at() throws
    // when the piece got no view, which fails the test instead of reading past the end.
    PieceView const& rebuilt(std::int32_t index) {
        battle().buildViews(views);
        return views.at(static_cast<std::size_t>(index));
    }
};

TEST_F(PieceViewsTest, NoPiecesNoViews) {
    // Three stale views are there beforehand: the build must drop them, not just add none.
    views.resize(3);
    battle().buildViews(views);
    EXPECT_TRUE(views.empty());
}

TEST_F(PieceViewsTest, AShipShowsItsFiguresWeaponsAndComponents) {
    std::int32_t const fighters = addDesign(kFighter, {kGun});
    combat::Piece carrier = vehiclePiece(kShip, {kGun, kPointGun, kMarines, kBigBay, kEngine}, kUs);
    // The second stack is empty and must not appear in the view's cargo.
    carrier.vehicle.cargo.units = {{fighters, 6}, {fighters, 0}};
    carrier.name = "Lancer";
    std::int32_t const ship = put(std::move(carrier), 12, 14);
    std::int32_t const enemy = this->ship(kThem, {kPlate}, 40, 40);
    // One entry per component, in the order of the design. The 10 points on the fifth, the engine,
    // put it out of work, so the last flag in view.components is false.
    at(ship).vehicle.component_damage = {0, 0, 0, 0, 10};
    at(ship).engaged = {enemy};

    PieceView const& view = rebuilt(ship);
    ASSERT_EQ(views.size(), 2U);
    EXPECT_EQ(view.kind, static_cast<std::uint8_t>(PieceKind::Vehicle));
    EXPECT_EQ(view.owner, 0);
    EXPECT_EQ(view.start_owner, 0);
    EXPECT_EQ(view.vehicle, at(ship).vehicleId.value);
    EXPECT_EQ(view.design, at(ship).vehicle.design);
    EXPECT_EQ(view.name, "Lancer");
    EXPECT_EQ(view.type, static_cast<std::uint8_t>(VehicleType::Ship));
    EXPECT_EQ(view.x, 12);
    EXPECT_EQ(view.y, 14);
    EXPECT_TRUE(view.alive);
    // What the damaged ship has left is worked out from the vehicle, the full figure below from
    // its design, so the two may differ.
    EXPECT_EQ(view.hit_points, rules.workingStructure(state, at(ship).vehicle));
    EXPECT_EQ(view.full_hit_points,
              rules.designStructure(state.designs[static_cast<std::size_t>(at(ship).vehicle.design)]));
    EXPECT_EQ(view.damage, battle().damagePercent(ship));
    EXPECT_EQ(view.speed, at(ship).combatSpeed);
    EXPECT_EQ(view.movement, at(ship).movementLeft);
    EXPECT_EQ(view.supply, 500);
    EXPECT_EQ(view.count, 1);
    EXPECT_TRUE(view.stacks.empty());
    // The piece holds a list of those it is engaged with; the view only gives their number.
    EXPECT_EQ(view.engaged, 1);
    EXPECT_EQ(view.boarding_attack, 7);
    EXPECT_FALSE(view.troops);
    EXPECT_EQ(view.cargo, (UnitStacks{{fighters, 6}}));
    // Six fighters are aboard but 12 may be launched: the figure follows the bays, not the cargo.
    EXPECT_EQ(view.launch_left, (combat::LaunchLeft{12, 0, 0, 0}));
    EXPECT_EQ(view.components, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(view.supply_storage, rules.supplyStorage(state, at(ship).vehicle));
    // In these fields -1 stands for none, since 0 is a valid empire or piece.
    EXPECT_EQ(view.invader, -1);
    EXPECT_EQ(view.drone_target, -1);
    EXPECT_EQ(view.seeker_value, -1);

    // Only the two guns among the five components get a weapon view, in the order of the design.
    ASSERT_EQ(view.weapons.size(), 2U);
    combat::WeaponView const& gun = view.weapons[0];
    EXPECT_EQ(gun.component, kGun);
    EXPECT_EQ(gun.kind, static_cast<std::uint8_t>(WeaponType::DirectFire));
    EXPECT_EQ(gun.instances, 1);
    EXPECT_EQ(gun.together, 1);
    EXPECT_EQ(gun.reload, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(gun.range, at(ship).weapons[0].maxRange);
    EXPECT_TRUE(gun.enabled);
    EXPECT_EQ(view.weapons[1].kind, static_cast<std::uint8_t>(WeaponType::PointDefense));
}

TEST_F(PieceViewsTest, APieceOutOfPlayKeepsItsViewWithNothingLeftToUse) {
    std::int32_t const fighters = addDesign(kFighter, {kGun});
    combat::Piece carrier = vehiclePiece(kShip, {kGun, kBigBay}, kUs);
    carrier.vehicle.cargo.units = {{fighters, 6}};
    std::int32_t const ship = put(std::move(carrier), 12, 14);
    // Taken out of play by hand, off the grid and then marked dead, while its entry in the piece
    // list stays.
    battle().clearFromGrid(ship);
    at(ship).alive = 0;

    PieceView const& view = rebuilt(ship);
    EXPECT_FALSE(view.alive);
    EXPECT_EQ(view.speed, 0);
    EXPECT_EQ(view.leader, -1);
    ASSERT_EQ(view.weapons.size(), 1U);
    // The weapon keeps its place in the list and only its count drops to 0, so positions in the
    // list still mean the same weapon.
    EXPECT_EQ(view.weapons[0].instances, 0);
    EXPECT_EQ(view.launch_left, combat::LaunchLeft{});
}

TEST_F(PieceViewsTest, UnitGroupsShowTheirStacksCarrierAndWindow) {
    combat::Piece drones = groupPiece(kDrone, {kBlast}, 3, kUs);
    // An empty stack again: the view must show one stack of 3.
    drones.stacks.push_back(UnitStack{drones.vehicle.design, 0});
    // There is no piece 4 on this field, so the number must be passed on as it is, without looking
    // the carrier up.
    drones.carrier = 4;
    drones.launchWindow = 7;
    std::int32_t const group = put(std::move(drones), 20, 20);
    std::int32_t const enemy = ship(kThem, {kPlate}, 40, 40);
    at(group).droneTarget = enemy;

    PieceView const& view = rebuilt(group);
    EXPECT_EQ(view.kind, static_cast<std::uint8_t>(PieceKind::UnitGroup));
    EXPECT_EQ(view.count, 3);
    EXPECT_EQ(view.stacks, (UnitStacks{{at(group).vehicle.design, 3}}));
    EXPECT_EQ(view.carrier, 4);
    EXPECT_EQ(view.launch_window, 7);
    EXPECT_EQ(view.drone_target, enemy);
    // A group has no single structure figure from its design; the full points are those of all its
    // units together.
    EXPECT_EQ(view.full_hit_points, battle().groupHitPoints(at(group)));
    EXPECT_TRUE(view.components.empty());
    EXPECT_EQ(view.boarding_attack, 0);
}

TEST_F(PieceViewsTest, SatellitesShowNoSupplyStorage) {
    std::int32_t const group = put(groupPiece(kSatellite, {kGun}, 2, kUs), 20, 20);
    PieceView const& view = rebuilt(group);
    EXPECT_EQ(view.type, static_cast<std::uint8_t>(VehicleType::Satellite));
    EXPECT_EQ(view.supply_storage, 0);
    EXPECT_FALSE(view.own_power);
}

TEST_F(PieceViewsTest, PlanetsShowPeoplePlagueAndLandedTroops) {
    std::int32_t const troopers = addDesign(kTroop, {kGun}, kThem);
    combat::Piece world = planetPiece({}, 40, kUs);
    // The population shown is the sum over all groups, whoever they belong to: 40 and 5 make 45.
    world.population.push_back(PopulationGroup{kThem, 5});
    world.plague = 2;
    world.landedTroops = {{troopers, 4}, {troopers, 0}};
    world.invader = kThem;
    std::int32_t const planet = put(std::move(world), 30, 30);

    PieceView const& view = rebuilt(planet);
    EXPECT_EQ(view.kind, static_cast<std::uint8_t>(PieceKind::Planet));
    EXPECT_EQ(view.design, -1);
    EXPECT_EQ(view.size, 4);
    EXPECT_EQ(view.population, 45);
    EXPECT_EQ(view.plague, 2);
    EXPECT_EQ(view.landed, (UnitStacks{{troopers, 4}}));
    // An empire is shown by its number, so 1 is kThem; the ship above, with no invader, has -1.
    EXPECT_EQ(view.invader, 1);
    // Nothing has hit this planet, so its present points are also its full ones.
    EXPECT_EQ(view.full_hit_points, at(planet).hitPoints);
    EXPECT_EQ(view.launch_left, (combat::LaunchLeft{100, 100, 100, 100}));
    EXPECT_TRUE(view.has_supply);
}

TEST_F(PieceViewsTest, SeekersShowTheirVolley) {
    std::int32_t const enemy = ship(kThem, {kPlate}, 40, 40);
    std::int32_t const salvo = seeker(kUs, enemy, 10, 10);
    // A seeker's one speed fills both the speed and the movement of its view.
    at(salvo).seekerSpeed = 6;
    at(salvo).seekerLauncher = enemy;

    PieceView const& view = rebuilt(salvo);
    EXPECT_EQ(view.count, 2);
    // The points shown for the volley may be above the full figure: 20 against 10 with two
    // seekers.
    EXPECT_EQ(view.hit_points, 20);
    EXPECT_EQ(view.full_hit_points, 10);
    EXPECT_EQ(view.speed, 6);
    EXPECT_EQ(view.movement, 6);
    EXPECT_EQ(view.seek_target, enemy);
    EXPECT_EQ(view.launcher, enemy);
    EXPECT_EQ(view.leader, -1);
    EXPECT_EQ(view.seeker_value, -1);
    at(salvo).seekerLauncherSerial = 3;
    // Built again, because a view does not follow later changes to its piece.
    EXPECT_EQ(rebuilt(salvo).seeker_value, 3);
}

TEST_F(PieceViewsTest, ObstaclesShowOnlyTheCommonFields) {
    combat::Piece rock;
    rock.kind = PieceKind::Obstacle;
    rock.size = 4;
    rock.name = "Comet";
    // An obstacle has no use for a design; it is set here to show that the view leaves it out.
    rock.vehicle.design = 3;
    rock.objectId = ObjectId{5};
    std::int32_t const obstacle = put(std::move(rock), 50, 10);

    PieceView const& view = rebuilt(obstacle);
    // Starts from the defaults and sets only the common fields, so the comparison of whole views
    // catches any other field that gets filled.
    PieceView expected;
    expected.kind = static_cast<std::uint8_t>(PieceKind::Obstacle);
    expected.planet = 5;
    expected.name = "Comet";
    expected.x = 50;
    expected.y = 10;
    expected.size = 4;
    // Copied from the view itself, which leaves this field out of the comparison.
    expected.acted = view.acted;
    EXPECT_EQ(view, expected);
}

TEST_F(PieceViewsTest, GroupMembersKeepTheFormationTheirViewHad) {
    std::int32_t const leader = ship(kUs, {kEngine}, 20, 20);
    std::int32_t const member = ship(kUs, {kEngine}, 22, 22);
    at(leader).isLeader = 1;
    at(leader).group = 1;
    at(leader).formation = 0;
    at(member).group = 1;

    battle().buildViews(views);
    EXPECT_EQ(views[static_cast<std::size_t>(leader)].formation, 0);
    EXPECT_TRUE(views[static_cast<std::size_t>(leader)].is_leader);
    // The member does not take the leader's 0: without an earlier formation it shows -1.
    EXPECT_EQ(views[static_cast<std::size_t>(member)].formation, -1);
    EXPECT_EQ(views[static_cast<std::size_t>(member)].leader, leader);
    EXPECT_EQ(views[static_cast<std::size_t>(member)].group, 1);

    // Written to the view alone, not to the piece, so the next build can only find it in the old
    // view and must read that before replacing it.
    views[static_cast<std::size_t>(member)].formation = 0;
    battle().buildViews(views);
    EXPECT_EQ(views[static_cast<std::size_t>(member)].formation, 0);

    // A piece added since the last build has no earlier view to keep from.
    std::int32_t const late = ship(kUs, {kEngine}, 30, 30);
    at(late).group = 1;
    battle().buildViews(views);
    // The late ship has index 2 while the old list held only views 0 and 1. It gets -1, although
    // its leader's formation is 0.
    EXPECT_EQ(views[static_cast<std::size_t>(late)].formation, -1);
}

}  // namespace
}  // namespace vastrel::game::battletest
