// Renaming, scrapping vehicles and facilities, mothballing, retrofits and
// minister control.

#include "game/actions/order_kind.h"

#include "vehicle_command_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::actiontest {
namespace {

// Covers renaming of vehicles, fleets, designs and planets. Every test starts with one ship of
// empire 0 on the design "Frigate" and a star "Sol" beside the objects the base fixture supplies,
// so that there are object names to collide with.
class RenameTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    RenameTest() {
        Object star;
        star.name = "Sol";
        star.kind = kObjectStar;
        state.addObject(star, SystemId{0});
    }

    // Members are initialised in the order they are declared, so the design exists before the ship
    // that is built from it; the constructor body adds the star only after both. Swapping these
    // two lines would pass an unset design index to vehicle().
    std::int32_t hullDesign = design(kShipHull, {kArmor}, 0, "Frigate");
    VehicleId ship = vehicle(hullDesign);

    static cmd::Rename vehicleNamed(VehicleId id, std::string name) {
        cmd::Rename command;
        command.vehicle = id;
        command.name = std::move(name);
        return command;
    }
};

// Control characters are dropped and the ends trimmed before the length counts. "  \t\x01 "
// therefore ends up empty and is refused, while "  Star\x07 Runner " is stored as "Star Runner"
// with its inner space kept. 64 bytes pass and 65 do not.
TEST_F(RenameTest, NamesAreOneToSixtyFourBytesAsShown) {
    expectRefused(vehicleNamed(ship, std::string(65, 'n')), "Invalid name");
    expectRefused(vehicleNamed(ship, ""), "Invalid name");
    expectRefused(vehicleNamed(ship, "  \t\x01 "), "Invalid name");
    EXPECT_EQ(apply(vehicleNamed(ship, std::string(64, 'n'))), CommandResult::success());
    EXPECT_EQ(get(ship).name, std::string(64, 'n'));
    EXPECT_EQ(apply(vehicleNamed(ship, "  Star\x07 Runner ")), CommandResult::success());
    EXPECT_EQ(get(ship).name, "Star Runner");
}

TEST_F(RenameTest, AVehicleNameMustBeFreeAmongTheLivingAndTheObjects) {
    VehicleId const other = vehicle(hullDesign);
    get(other).name = "Hawk";
    // A vehicle with a count of 0 no longer holds its name, which is why "Ghost" can be taken
    // further down while "Hawk", borne by a living vehicle, cannot.
    VehicleId const wreck = vehicle(hullDesign);
    get(wreck).name = "Ghost";
    get(wreck).count = 0;
    expectRefused(vehicleNamed(ship, "Sol"), "That name is already in use.");
    expectRefused(vehicleNamed(ship, "Terra"), "That name is already in use.");
    expectRefused(vehicleNamed(ship, "Hawk"), "That name is already in use.");
    EXPECT_EQ(apply(vehicleNamed(ship, "hawk")), CommandResult::success());  // case counts
    EXPECT_EQ(apply(vehicleNamed(ship, "Ghost")), CommandResult::success());
    EXPECT_EQ(apply(vehicleNamed(ship, "Ghost")), CommandResult::success());  // its own name again
    EXPECT_EQ(get(ship).name, "Ghost");
}

// The check for a fleet looks at vehicles and objects but not at other fleets: "Hawk" fails
// because of the player's own ship, and "Raiders" passes although empire 1 has a fleet of that
// name.
TEST_F(RenameTest, FleetsTakeAnyNameNoVehicleOrObjectBears) {
    Fleet made;
    made.owner = EmpireId{0};
    made.name = "Home Guard";
    made.location = kPlanetSector;
    FleetId const fleet = state.addFleet(made).id;
    made.owner = EmpireId{1};
    made.name = "Raiders";
    FleetId const foreign = state.addFleet(made).id;
    get(ship).name = "Hawk";
    cmd::Rename command;
    command.fleet = fleet;
    command.name = "Hawk";
    expectRefused(command, "That name is already in use.");
    command.name = "Raiders";  // another fleet's name does not count
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet)->name, "Raiders");
    command.fleet = foreign;
    command.name = "Mine Now";
    expectRefused(command, "Not your fleet");
}

// The name check spans the designs of both empires but leaves out the design being renamed, so
// "Frigate" may be given to itself again. "Corsair" belongs to empire 1 and still blocks empire 0.
TEST_F(RenameTest, DesignNamesAreUniqueAcrossEmpires) {
    design(kShipHull, {kArmor}, 1, "Corsair");
    cmd::Rename command;
    command.design = static_cast<std::uint32_t>(hullDesign);
    command.name = "Frigate";
    EXPECT_EQ(apply(command), CommandResult::success());
    command.name = "Corsair";
    expectRefused(command, "A design with that name exists");
    command.name = "Cutter";
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.designs[static_cast<std::size_t>(hullDesign)].name, "Cutter");
    command.design = 1;  // empire 1's
    expectRefused(command, "Not your design");
    // An index past the end of the design list gets the same refusal as another empire's design.
    command.design = 99;
    expectRefused(command, "Not your design");
}

// The right to rename comes from the colony on the planet, not from the planet object: with no
// colony, or with one of empire 1, the command is refused. The new name is written to the object
// itself.
TEST_F(RenameTest, PlanetsAreRenamedThroughTheirColony) {
    cmd::Rename command;
    command.planet = planet;
    command.name = "New Terra";
    expectRefused(command, "Not your planet");  // no colony yet
    colony({}, 1);
    expectRefused(command, "Not your planet");
    colony({});
    // The planet already bears this name; like a vehicle or a design, it does not collide with
    // itself.
    command.name = "Terra";
    EXPECT_EQ(apply(command), CommandResult::success());
    command.name = "Gate";
    expectRefused(command, "That name is already in use.");
    command.name = "New Terra";
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findObject(planet)->name, "New Terra");
    // No object has this id, and the answer is the same as for a planet without a colony.
    command.planet = ObjectId{77};
    expectRefused(command, "Not your planet");
}

// With vehicle, design and planet all filled in, only the vehicle changes; the design and the
// planet keep their names.
TEST_F(RenameTest, TheFirstTargetGivenIsRenamed) {
    colony({});
    cmd::Rename command;
    command.vehicle = ship;
    command.design = static_cast<std::uint32_t>(hullDesign);
    command.planet = planet;
    command.name = "First";
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(get(ship).name, "First");
    EXPECT_EQ(state.designs[static_cast<std::size_t>(hullDesign)].name, "Frigate");
    EXPECT_EQ(state.findObject(planet)->name, "Terra");
    VehicleId const foreign = vehicle(hullDesign, kPlanetSector, 1);
    // The design and planet in the command are still valid targets of empire 0, yet the refusal
    // stands: a vehicle that fails its check does not make the command fall through to the next
    // target.
    command.vehicle = foreign;
    expectRefused(command, "Not your vehicle");
    expectRefused(cmd::Rename{{}, {}, cmd::kNoIndex, {}, "Nobody"}, "Nothing to rename");
}

// Covers scrapping a facility by planet and slot. The slot is a position in the colony's facility
// list, and the entries behind a scrapped one move up, so repeated commands for slot 0 take the
// facilities in turn.
class FacilityScrapTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    static cmd::Scrap facilityAt(ObjectId where, std::int32_t slot, bool typeWide = false) {
        cmd::Scrap command;
        command.facility_planet = where;
        command.facility_slot = slot;
        command.type_wide = typeWide;
        return command;
    }
};

// Slot 1 is the mill. The stores rise by 30 and 2, and the neighbours on both sides of the slot
// stay in their order.
TEST_F(FacilityScrapTest, ThirtyPercentOfTheCostReturnsRoundedHalfToEven) {
    colony({kDepot, kMill, kConverter});
    EXPECT_EQ(apply(facilityAt(planet, 1)), CommandResult::success());
    EXPECT_EQ(stored(), (Resources{1030, 1000, 1002}));
    EXPECT_EQ(state.findColony(planet)->facilities, (std::vector<std::int32_t>{kDepot, kConverter}));
}

// With two facilities the valid slots are 0 and 1, so 2 is the first one refused. The planet is
// checked too: a warp point, no object at all or a colony of empire 1 gives "Not your planet" even
// for slot 0.
TEST_F(FacilityScrapTest, TheLastSlotCanBeScrappedButNoneBeyondIt) {
    colony({kDepot, kMill});
    expectRefused(facilityAt(planet, 2), "No such facility");
    expectRefused(facilityAt(planet, -1), "No such facility");
    expectRefused(facilityAt(warpPoint, 0), "Not your planet");
    expectRefused(facilityAt(ObjectId::none(), 0), "Not your planet");
    EXPECT_EQ(apply(facilityAt(planet, 1)), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->facilities, (std::vector<std::int32_t>{kDepot}));
    colony({kMill}, 1);
    expectRefused(facilityAt(planet, 0), "Not your planet");
}

// The type-wide flag changes the refund rate and not the number scrapped: of two mills the first
// command takes one at the plain rate, 30 and 2, although the reclaimer is present. The second
// command, without the flag, finds the other mill and gets the higher rate.
TEST_F(FacilityScrapTest, ReclamationRaisesTheRefundUnlessWholeTypesAreScrapped) {
    colony({kMill, kMill});
    vehicle(design(kShipHull, {kReclaimer}));
    EXPECT_EQ(apply(facilityAt(planet, 0, true)), CommandResult::success());
    EXPECT_EQ(stored(), (Resources{1030, 1000, 1002}));
    EXPECT_EQ(apply(facilityAt(planet, 0)), CommandResult::success());
    EXPECT_EQ(stored(), (Resources{1030 + 50, 1000, 1002 + 4}));  // 50.5 and 3.5 to even
}

// Queued ships and bases depend on a yard, while fighters and facilities do not. The queue is
// therefore filtered only when the last yard goes, and the entries left keep their order.
TEST_F(FacilityScrapTest, LosingTheOnlyYardDropsTheQueuedShipsAndBases) {
    std::int32_t const ship = design(kShipHull, {kArmor});
    std::int32_t const base = design(kBaseHull, {kArmor});
    std::int32_t const fighter = design(kFighterHull, {kGun});
    Colony& world = colony({kYardFacility, kDepot});
    auto const item = [](std::uint8_t kind, std::int32_t designIndex, std::int32_t facility = -1) {
        QueueItem made;
        made.kind = kind;
        made.design = designIndex;
        made.facility = facility;
        return made;
    };
    world.queue.items = {item(kQueueItemVehicle, ship), item(kQueueItemVehicle, fighter),
                         item(kQueueItemFacility, -1, kMill), item(kQueueItemVehicle, base)};
    std::vector<QueueItem> const kept = {item(kQueueItemVehicle, fighter), item(kQueueItemFacility, -1, kMill)};

    // A second yard keeps the ships in the queue.
    world.facilities.push_back(kYardFacility);
    // The list is yard, depot, yard. Each command takes slot 0, so the first yard goes, then the
    // depot, then the second yard, and only the third command may touch the queue.
    EXPECT_EQ(apply(facilityAt(planet, 0)), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->queue.items.size(), 4U);
    EXPECT_EQ(apply(facilityAt(planet, 0)), CommandResult::success());  // the depot
    EXPECT_EQ(state.findColony(planet)->queue.items.size(), 4U);
    EXPECT_EQ(apply(facilityAt(planet, 0)), CommandResult::success());  // the last yard
    EXPECT_EQ(state.findColony(planet)->queue.items, kept);
}

// Covers scrapping and mothballing vehicles. A command without a move_first place acts at once,
// and one with a place only writes orders to be carried out later. The retrofit tests below build
// on this fixture.
class VehicleScrapTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    std::int32_t mover = design(kShipHull, {kEngine});
    Location const elsewhere = sector(9, 9);

    // A default Location means that no yard was named to move to.
    static cmd::Scrap scrapOf(VehicleId id, Location moveFirst = Location{}) {
        cmd::Scrap command;
        command.vehicle = id;
        command.move_first = moveFirst;
        return command;
    }

    // Builds the order a test expects to find, so that whole order lists can be compared instead
    // of single fields.
    static Order order(OrderKind kind, Location where, std::int32_t designIndex = -1) {
        Order made;
        made.kind = orderKindValue(kind);
        made.location = where;
        made.design = designIndex;
        return made;
    }
};

// Without a place to move to, the yard must already be in the vehicle's sector. Success removes
// the vehicle from the state at once, so findVehicle gives null and get() must not be used on it
// afterwards.
TEST_F(VehicleScrapTest, WithoutAYardToMoveToTheVehicleActionDecides) {
    VehicleId const ship = vehicle(mover);
    expectRefused(scrapOf(ship), "Scrapping needs a space yard in the sector");
    yard();
    EXPECT_EQ(apply(scrapOf(ship)), CommandResult::success());
    EXPECT_EQ(state.findVehicle(ship), nullptr);
}

// The two new orders replace the list, so the earlier Sentry order is gone, and the repeat switch
// and position are cleared with it. No yard is built in this test: the presence of one is not
// checked when the orders are given.
TEST_F(VehicleScrapTest, AVehicleThatCanMoveGoesToTheYardFirst) {
    VehicleId const ship = vehicle(mover);
    get(ship).orders = {order(OrderKind::Sentry, kPlanetSector)};
    get(ship).repeat_orders = 1;
    get(ship).repeat_position = 1;
    EXPECT_EQ(apply(scrapOf(ship, elsewhere)), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{order(OrderKind::MoveTo, elsewhere),
                                           order(OrderKind::ScrapAnalyzeMothball, elsewhere)}));
    EXPECT_EQ(get(ship).repeat_orders, 0);
    EXPECT_EQ(get(ship).repeat_position, 0);
}

// Three cases lead to a single scrap order without a move: the place named is where the vehicle
// already is, the vehicle is mothballed, or its design has no engine. In the last two the order
// carries the vehicle's own sector, not the place asked for.
TEST_F(VehicleScrapTest, AVehicleThatStaysIsScrappedWhereItStands) {
    VehicleId const here = vehicle(mover);
    VehicleId const mothballed = vehicle(mover);
    get(mothballed).status = kVehicleMothballed;
    VehicleId const engineless = vehicle(design(kShipHull, {kArmor}));
    for (auto const& [id, target] : {std::pair{here, kPlanetSector}, std::pair{mothballed, elsewhere},
                                     std::pair{engineless, elsewhere}}) {
        EXPECT_EQ(apply(scrapOf(id, target)), CommandResult::success());
        EXPECT_EQ(get(id).orders, (OrderList{order(OrderKind::ScrapAnalyzeMothball, kPlanetSector)}));
    }
}

// A foreign vehicle, one with a count of 0 and an unknown id all get the same refusal.
TEST_F(VehicleScrapTest, MovingFirstNeedsALivingVehicleAndARealPlace) {
    VehicleId const ship = vehicle(mover);
    VehicleId const foreign = vehicle(mover, kPlanetSector, 1);
    VehicleId const dead = vehicle(mover);
    get(dead).count = 0;
    expectRefused(scrapOf(foreign, elsewhere), "Not your vehicle");
    expectRefused(scrapOf(dead, elsewhere), "Not your vehicle");
    expectRefused(scrapOf(VehicleId{99}, elsewhere), "Not your vehicle");
    // The three places fail for different reasons: the first coordinate is too large, then the
    // second, then the system index. 13 lies just past the edge; the retrofit tests refuse it as
    // the second coordinate as well.
    expectRefused(scrapOf(ship, sector(13, 0)), "Invalid destination");
    expectRefused(scrapOf(ship, sector(0, 200)), "Invalid destination");
    expectRefused(scrapOf(ship, sector(1, 1, 5)), "Invalid destination");
}

// The flag states the condition wanted and is not a toggle, so asking for the state the vehicle is
// already in is refused in both directions.
TEST_F(VehicleScrapTest, MothballGoesBothWays) {
    yard();
    VehicleId const ship = vehicle(mover);
    EXPECT_EQ(apply(cmd::Mothball{ship, true}), CommandResult::success());
    EXPECT_EQ(get(ship).status, kVehicleMothballed);
    expectRefused(cmd::Mothball{ship, true}, "Already mothballed");
    EXPECT_EQ(apply(cmd::Mothball{ship, false}), CommandResult::success());
    EXPECT_EQ(get(ship).status, kVehicleNormal);
    expectRefused(cmd::Mothball{ship, false}, "Not mothballed");
}

// Covers retrofits. The refit design is the original plus one more armor, so the price of a refit
// is that of a single component. The ship is declared after its design because it is built from
// it.
class RetrofitCommandTest : public VehicleScrapTest {
protected:
    std::int32_t original = design(kShipHull, {kEngine, kArmor});
    std::int32_t refit = design(kShipHull, {kEngine, kArmor, kArmor});
    VehicleId ship = vehicle(original);

    static cmd::Retrofit retrofitOf(VehicleId id, std::uint32_t designIndex, Location moveFirst = Location{}) {
        return cmd::Retrofit{id, designIndex, moveFirst};
    }
};

// Naming the ship's own sector as the place skips the orders even in a simultaneous game: the
// design changes at once and no order is left behind. The price of 12 minerals is 120 % of 10.
TEST_F(RetrofitCommandTest, AtTheYardTheRefitHappensAtOnceInEitherTurnStyle) {
    yard();
    state.options.simultaneous = true;
    EXPECT_EQ(apply(retrofitOf(ship, static_cast<std::uint32_t>(refit), kPlanetSector)), CommandResult::success());
    EXPECT_EQ(get(ship).design, refit);
    EXPECT_TRUE(get(ship).orders.empty());
    EXPECT_EQ(stored().minerals, 1000 - 12);  // 120 % of the added armor
}

// Being at the named place does not replace the usual checks: without a yard the refit fails, and
// with one a refit to the ship's present design still does.
TEST_F(RetrofitCommandTest, AtTheYardTheRetrofitCheckDecides) {
    expectRefused(retrofitOf(ship, static_cast<std::uint32_t>(refit), kPlanetSector),
                  "Retrofit needs a space yard in the sector");
    yard();
    expectRefused(retrofitOf(ship, static_cast<std::uint32_t>(original), kPlanetSector), "The designs are the same");
}

// The index of the new design travels in the Retrofit order. Until that order is carried out the
// ship keeps its old design, and no yard is needed for the command to be accepted.
TEST_F(RetrofitCommandTest, ElsewhereTheVehicleIsSentToTheYard) {
    EXPECT_EQ(apply(retrofitOf(ship, static_cast<std::uint32_t>(refit), elsewhere)), CommandResult::success());
    EXPECT_EQ(get(ship).orders, (OrderList{order(OrderKind::MoveTo, elsewhere),
                                           order(OrderKind::Retrofit, elsewhere, refit)}));
    EXPECT_EQ(get(ship).design, original);
}

// With no place named, a simultaneous game writes a Retrofit order instead of changing the ship at
// once, but the sector must have a yard already when the command is given.
TEST_F(RetrofitCommandTest, WithoutAYardToMoveToTheVehicleActionDecides) {
    state.options.simultaneous = true;
    expectRefused(retrofitOf(ship, static_cast<std::uint32_t>(refit)), "Retrofit needs a space yard in the sector");
    yard();
    EXPECT_EQ(apply(retrofitOf(ship, static_cast<std::uint32_t>(refit))), CommandResult::success());
    EXPECT_EQ(get(ship).orders.front().kind, orderKindValue(OrderKind::Retrofit));
    expectRefused(retrofitOf(ship, cmd::kNoIndex), "Not your design");
    // The command holds the index unsigned while the state uses std::int32_t. This value has only
    // the top bit set and would turn negative in a signed index, so it must be refused before it
    // is used as one.
    expectRefused(retrofitOf(ship, 0x80000000U), "Not your design");
}

// The place is valid in the design cases and the design is valid in the others, so each refusal
// has one cause. 4000 is past the end of the design list.
TEST_F(RetrofitCommandTest, Refusals) {
    std::int32_t const foreignDesign = design(kShipHull, {kArmor}, 1);
    VehicleId const foreign = vehicle(original, kPlanetSector, 1);
    auto const target = static_cast<std::uint32_t>(refit);
    expectRefused(retrofitOf(foreign, target, elsewhere), "Not your vehicle");
    expectRefused(retrofitOf(ship, target, sector(6, 13)), "Invalid destination");
    expectRefused(retrofitOf(ship, static_cast<std::uint32_t>(foreignDesign), elsewhere), "Not your design");
    expectRefused(retrofitOf(ship, 4000, elsewhere), "Not your design");
    expectRefused(retrofitOf(ship, cmd::kNoIndex, elsewhere), "Not your design");
}

class MinisterCommandTest : public ::testing::Test, protected VehicleCommandFixture {};

// One command is reused, and clearing a target lets the next one take effect: first the fleet,
// then the vehicle, then the planet. The switch is on unless set otherwise, as the first command
// shows by leaving it alone.
TEST_F(MinisterCommandTest, EachHolderAndTheWholeEmpire) {
    std::int32_t const plain = design(kShipHull, {kArmor});
    VehicleId const lone = vehicle(plain);
    VehicleId const leader = vehicle(plain);
    VehicleId const member = vehicle(plain);
    VehicleId const away = vehicle(plain, sector(8, 8));
    Fleet made;
    made.owner = EmpireId{0};
    made.location = kPlanetSector;
    FleetId const fleet = state.addFleet(made).id;
    state.fleet(fleet)->add(get(leader));
    state.fleet(fleet)->add(get(member));
    // Being on the fleet's list is not enough: this vehicle is in another sector, so its own
    // switch stays at 0 while the members at the fleet's place follow the fleet.
    state.fleet(fleet)->add(get(away));  // listed, but not at the fleet's place
    colony({});

    cmd::SetMinister command;
    command.fleet = fleet;
    command.vehicle = lone;  // the fleet wins
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet)->minister, 1);
    EXPECT_EQ(get(leader).minister, 1);
    EXPECT_EQ(get(member).minister, 1);
    EXPECT_EQ(get(away).minister, 0);
    EXPECT_EQ(get(lone).minister, 0);

    command.fleet = FleetId::none();
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(get(lone).minister, 1);

    command.vehicle = VehicleId::none();
    command.planet = planet;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->minister, 1);
    command.on = false;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->minister, 0);

    command.empire_wide = true;
    command.on = true;
    // No object 99 is set up here, so success also shows that the planet is not looked at when the
    // empire-wide flag is set.
    command.planet = ObjectId{99};  // the empire-wide switch wins
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(empire(0).ministers_on, 1);
}

// A foreign fleet and an unknown one get the same refusal.
TEST_F(MinisterCommandTest, Refusals) {
    VehicleId const foreign = vehicle(design(kShipHull, {kArmor}, 1), kPlanetSector, 1);
    Fleet made;
    made.owner = EmpireId{1};
    FleetId const fleet = state.addFleet(made).id;
    colony({}, 1);
    cmd::SetMinister command;
    command.fleet = fleet;
    expectRefused(command, "Not your fleet");
    command.fleet = FleetId{50};
    expectRefused(command, "Not your fleet");
    command.fleet = FleetId::none();
    command.vehicle = foreign;
    expectRefused(command, "Not your vehicle");
    command.vehicle = VehicleId::none();
    command.planet = planet;
    expectRefused(command, "Not your planet");
    // With every target empty the planet check is the last one left, so a command without any
    // target answers "Not your planet".
    command.planet = ObjectId::none();
    expectRefused(command, "Not your planet");
}

}  // namespace
}  // namespace vastrel::game::actiontest
