// The manipulation check: the acting vehicle, hostile presence and each
// kind's own refusals.

#include "stellar_fixture.h"

#include "game/abilities/ability_totals.h"
#include "game/stellar/manipulation.h"

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;
// The answer when no vehicle offers a working component for the kind. It also covers an empty list
// of vehicles, a destroyed component, and a planet size that the component present does not make.
constexpr char const* kMissing = "It does not have the component that manipulation needs.";
constexpr char const* kHostile = "A hostile presence in the sector prevents it";

// Walks the numbers from 0 up to the count, so a kind added at the end joins the tests that loop
// over this list. They expect it to need movement and to be stopped by an enemy unless they name
// it as an exception.
std::vector<K> allKinds() {
    std::vector<K> kinds;
    for (std::int32_t k = 0; k < kManipulationKindCount; ++k) kinds.push_back(static_cast<K>(k));
    return kinds;
}

using Kinds = StellarFixture;

TEST_F(Kinds, NumbersNamesAndAbilitiesAreFixed) {
    EXPECT_EQ(manipulationKindName(K::CreatePlanet), "Create Planet");
    EXPECT_EQ(manipulationKindName(K::ConstructPlanet), "Construct Planet");
    EXPECT_EQ(manipulationAbility(K::OpenWarpPoint), AbilityType::OpenWarpPointDistance);
    EXPECT_EQ(manipulationAbility(K::ConstructPlanet), AbilityType::CreateConstructedPlanet);
    // Valid numbers run from 0 to 12. The ones next to that range give an empty result, so a
    // caller must test it before using the kind.
    EXPECT_FALSE(manipulationKindOf(-1));
    EXPECT_FALSE(manipulationKindOf(13));
    EXPECT_EQ(manipulationKindOf(12), K::ConstructPlanet);

    auto const parsed = [](AbilityType type) {
        ParsedAbility made;
        made.type = type;
        made.value1 = 1;
        return made;
    };
    // Stopping a star destroyer concerns stars but is not itself a manipulation. One ability that
    // is, at whatever place in the list, is enough.
    std::vector<ParsedAbility> list = {parsed(AbilityType::StopStarDestroyer)};
    EXPECT_FALSE(hasManipulationAbility(list));
    list.push_back(parsed(AbilityType::DestroyBlackHole));
    EXPECT_TRUE(hasManipulationAbility(list));
}

TEST_F(Kinds, AKindBeyondTheListIsRefusedWithoutFailing) {
    VehicleId const actor = manipulator(K::CreateStorm);
    Order order = manipulationOrder(K::CreateStorm);
    // The order carries its kind as a plain number in amount, so a value outside the list can
    // reach the check and has to end in a refusal text.
    order.amount = 13;
    EXPECT_EQ(check({actor}, order), "Unknown stellar manipulation");
    order.amount = -7;
    EXPECT_EQ(check({actor}, order), "Unknown stellar manipulation");
}

using Location_ = StellarFixture;

TEST_F(Location_, WhereTheOrderIsCarriedOut) {
    ObjectId const planet = object(kObjectPlanet, at(1, 2, 3), "Vega I", "Medium");
    auto const [point, far] = link(at(0, 0, 0), at(1, 12, 12));
    Location const current = at(2, 4, 4);

    Order order = manipulationOrder(K::DestroyPlanet);
    order.object = planet.value;
    EXPECT_EQ(manipulationLocation(state, order, current), at(1, 2, 3));
    order.object = 999;
    EXPECT_EQ(manipulationLocation(state, order, current), std::nullopt);

    // The warp point opens where the vehicle stands, whatever the order names.
    Order open = manipulationOrder(K::OpenWarpPoint);
    open.location = at(1);
    EXPECT_EQ(manipulationLocation(state, open, current), current);

    // The id in the order now names a warp point that is gone. Closing falls back to the place
    // where the vehicle stands, while Destroy Star with the same id gets no location at all.
    state.closeWarpPoint(point);
    Order close = manipulationOrder(K::CloseWarpPoint);
    close.object = point.value;
    EXPECT_EQ(manipulationLocation(state, close, current), current);
    Order destroy = manipulationOrder(K::DestroyStar);
    destroy.object = point.value;
    EXPECT_EQ(manipulationLocation(state, destroy, current), std::nullopt);

    Order storm = manipulationOrder(K::CreateStorm);
    storm.location = at(1, 9, 9);
    EXPECT_EQ(manipulationLocation(state, storm, current), at(1, 9, 9));
    // Sector 13, 2 is off the map and system 7 does not exist. A storm order with such a place is
    // carried out where the vehicle stands. The unknown kind 40 further down has no place, even
    // though the vehicle does.
    storm.location = Location{SystemId{1}, Sector{13, 2}};
    EXPECT_EQ(manipulationLocation(state, storm, current), current);
    storm.location = Location{SystemId{7}, Sector{1, 1}};
    EXPECT_EQ(manipulationLocation(state, storm, current), current);
    storm.amount = 40;
    EXPECT_EQ(manipulationLocation(state, storm, current), std::nullopt);
}

using Acting = StellarFixture;

TEST_F(Acting, ConstructPlanetAloneNeedsNoMovement) {
    star();
    for (K const kind : allKinds()) {
        SCOPED_TRACE(std::string(manipulationKindName(kind)));
        VehicleId const still = manipulator(kind);
        get(still).movement = 0;
        // Two ways to be unable to move give the same refusal. Here no movement is left; in the
        // planning check below, movement is 5 but the vehicle is held still until the next turn,
        // so its speed is 0.
        std::string const moving = check({still}, manipulationOrder(kind));
        get(still).movement = 5;
        get(still).immobile_until = state.turn + 1;  // current speed 0
        std::string const planning = check({still}, manipulationOrder(kind), ManipulationMode::Planning);
        std::string const noMovement = "It has no movement left for stellar manipulation.";
        if (kind == K::ConstructPlanet) {
            // Construct Planet may still be refused for reasons of its own, so the test rules out
            // this one text instead of expecting a pass.
            EXPECT_NE(moving, noMovement);
            EXPECT_NE(planning, noMovement);
        } else {
            EXPECT_EQ(moving, noMovement);
            EXPECT_EQ(planning, noMovement);
        }
        state.vehicles.clear();
    }
}

TEST_F(Acting, TheFirstVehicleThatCanActActs) {
    VehicleId const plain = ship(0, {data.armour});
    VehicleId const able = manipulator(K::CreateStorm);
    // The check fills in the plan as it goes: acting vehicle, its empire, cost and place. The
    // first vehicle has nothing but armour, so it is passed over for the second.
    ManipulationPlan plan(rules, state, manipulationOrder(K::CreateStorm), ManipulationMode::Movement, nullptr);
    EXPECT_EQ(plan.check(std::vector<VehicleId>{plain, able}), "");
    EXPECT_EQ(plan.actingVehicle, able);
    EXPECT_EQ(plan.actingEntry, 1);
    EXPECT_EQ(plan.supplyCost, kSupplyUsed);
    EXPECT_EQ(plan.actingEmpire, EmpireId{0});
    EXPECT_EQ(plan.location, at(0));

    // Neither can act: the first one's reason is given.
    get(able).supply = kSupplyUsed - 1;
    // Supply is now one short of the cost. The two calls differ in the order of the vehicles alone
    // and give different texts, because the reason kept is that of the first vehicle looked at.
    EXPECT_EQ(check({plain, able}, manipulationOrder(K::CreateStorm)), kMissing);
    EXPECT_EQ(check({able, plain}, manipulationOrder(K::CreateStorm)), "Not enough supply for stellar manipulation");
    // Gone, dead and mothballed vehicles are passed over without a reason.
    VehicleId const dead = manipulator(K::CreateStorm);
    get(dead).count = 0;
    VehicleId const mothballed = manipulator(K::CreateStorm);
    get(mothballed).status = kVehicleMothballed;
    // The three vehicles ahead of the able one leave no reason behind, so its lack of supply is
    // what is reported. With no vehicles at all, the missing component is the default reason.
    EXPECT_EQ(check({VehicleId{999}, dead, mothballed, able}, manipulationOrder(K::CreateStorm)),
              "Not enough supply for stellar manipulation");
    EXPECT_EQ(check({}, manipulationOrder(K::CreateStorm)), kMissing);
}

TEST_F(Acting, SupplyEqualToTheCostPassesAndACloakRefuses) {
    VehicleId const actor = manipulator(K::CreateStorm);
    get(actor).supply = kSupplyUsed;
    EXPECT_EQ(check({actor}, manipulationOrder(K::CreateStorm)), "");
    get(actor).status = kVehicleCloaked;
    EXPECT_EQ(check({actor}, manipulationOrder(K::CreateStorm)), "A cloaked ship cannot manipulate stars");
}

TEST_F(Acting, ADestroyedComponentDoesNotCount) {
    VehicleId const actor = manipulator(K::CreateStorm);
    get(actor).component_damage = {0, kStructure};
    // Damage is kept by the component's position in the vehicle. Entry 1 has lost its full
    // structure, so the manipulation component no longer works and the vehicle is treated as if it
    // had none.
    EXPECT_EQ(check({actor}, manipulationOrder(K::CreateStorm)), kMissing);
}

using Hostile = StellarFixture;

TEST_F(Hostile, OnlyDestroyPlanetGoesAheadBesideADetectedEnemyWarship) {
    star();
    ObjectId const planet = object(kObjectPlanet, at(0), "Sol I", "Medium");
    ObjectId const field = object(kObjectAsteroidField, at(0), "Sol Belt", "Small");
    auto const [point, far] = link(at(0), at(1, 0, 0));
    object(kObjectStorm, at(0), "Storm");
    state.galaxy.systems.edit()[0].physical_type = "Nebulae";
    (void)planet, (void)field, (void)point, (void)far;
    // The system has a star and is a nebula, which would refuse some kinds anyway, Create Star
    // among them. Their getting the hostile text instead shows that presence in the sector is
    // looked at before a kind's own conditions.
    ship(1, {data.armour});
    for (K const kind : allKinds()) {
        SCOPED_TRACE(std::string(manipulationKindName(kind)));
        Order order = manipulationOrder(kind);
        order.location = at(1);
        std::string const refusal = check({manipulator(kind)}, order);
        if (kind == K::DestroyPlanet) {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_EQ(refusal, kHostile);
        }
    }
}

TEST_F(Hostile, WhoDoesNotCountAsAHostilePresence) {
    // With a star in place nothing else stands in the way of Destroy Star, so each result depends
    // on who is in the sector.
    star();
    struct Case {
        char const* name;
        std::function<void(StellarFixture&)> place;
        bool refuses;
    };
    std::vector<Case> const cases = {
        {"an enemy warship", [](StellarFixture& f) { f.ship(1, {f.data.armour}); }, true},
        {"an enemy colony", [](StellarFixture& f) {
             f.colonise(f.object(kObjectPlanet, at(0), "Sol I", "Medium"), 1);
         }, true},
        {"an enemy warship next door", [](StellarFixture& f) { f.ship(1, {f.data.armour}, at(0, 6, 7)); }, false},
        {"an undetected enemy", [](StellarFixture& f) {
             VehicleId const hidden = f.ship(1, {f.data.cloak});
             f.get(hidden).status = kVehicleCloaked;
         }, false},
        {"a friend in contact under Non-Aggression", [](StellarFixture& f) { f.ship(2, {f.data.armour}); }, false},
        {"a mothballed enemy", [](StellarFixture& f) {
             f.get(f.ship(1, {f.data.armour})).status = kVehicleMothballed;
         }, false},
        {"an enemy fighter group", [](StellarFixture& f) { f.ship(1, {}, at(0), f.data.fighterHull); }, false},
        {"a dead enemy", [](StellarFixture& f) { f.get(f.ship(1, {f.data.armour})).count = 0; }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GameState const before = state;
        c.place(*this);
        VehicleId const actor = manipulator(K::DestroyStar);
        EXPECT_EQ(check({actor}, manipulationOrder(K::DestroyStar)), c.refuses ? kHostile : "");
        state = before;
    }
}

TEST_F(Hostile, AnEmpireOnceMetButNotInContactIsHostileWhateverTheTreaty) {
    star();
    // Empire 2 has the treaty that makes its ship harmless in the test above. Without contact the
    // treaty does not count, and the same kind of ship now blocks the order.
    state.empires[0].relations[2].contact = 0;
    ship(2, {data.armour});
    EXPECT_EQ(check({manipulator(K::DestroyStar)}, manipulationOrder(K::DestroyStar)), kHostile);
}

using KindRefusals = StellarFixture;

TEST_F(KindRefusals, EachKindsOwnConditions) {
    struct Case {
        K kind;
        std::function<void(StellarFixture&)> place;
        std::string refusal;
    };
    auto const none = [](StellarFixture&) {};
    // Each row adds to the bare fixture what it needs to reach its own result; an empty text means
    // the manipulation goes ahead. Physical types are compared without regard to case: "nebulae"
    // and "NEBULAE" both count as a nebula.
    std::vector<Case> const cases = {
        {K::CreatePlanet, none, "No asteroid field without a colony here"},
        {K::CreatePlanet, [](StellarFixture& f) {
             f.colonise(f.object(kObjectAsteroidField, at(0), "Belt", "Small"), 0);
         }, "No asteroid field without a colony here"},
        {K::CreatePlanet, [](StellarFixture& f) { f.object(kObjectAsteroidField, at(0), "Belt", "Small"); },
         "A planet needs a star in the system"},
        {K::CreatePlanet, [](StellarFixture& f) {
             f.object(kObjectAsteroidField, at(0), "Belt", "Small");
             // A destroyed star counts as the star a new planet needs, and it may lie in another
             // sector of the system. The row above has none and is refused.
             f.object(kObjectDestroyedStar, at(0, 1, 1), "Cinder");
         }, ""},
        {K::DestroyPlanet, none, "No planet here"},
        {K::DestroyPlanet, [](StellarFixture& f) { f.object(kObjectPlanet, at(0), "Sol I", "Large"); },
         "The planet is too large"},
        {K::DestroyPlanet, [](StellarFixture& f) { f.object(kObjectPlanet, at(0), "Sol I", "Nameless"); }, ""},
        {K::DestroyPlanet, [](StellarFixture& f) {
             f.object(kObjectPlanet, at(0), "Sol I", "Medium");
             // The shield is on a ship of empire 1 in the planet's sector, not on the planet.
             // Destroy Planet is not stopped by an enemy's presence, so the protection is what
             // refuses it.
             f.ship(1, {f.data.planetShield}, at(0));
         }, "The planet is protected"},
        {K::CreateStar, [](StellarFixture& f) { f.state.galaxy.systems.edit()[0].physical_type = "nebulae"; },
         "Stars cannot be created in this system"},
        {K::CreateStar, [](StellarFixture& f) { f.state.galaxy.systems.edit()[0].physical_type = "Black Hole"; },
         "Stars cannot be created in this system"},
        {K::CreateStar, [](StellarFixture& f) { f.star(); }, "The system already has a star"},
        {K::CreateStar, [](StellarFixture& f) { f.object(kObjectPlanet, at(0, 2, 2), "Shell", "Shell World"); },
         "A constructed world blocks it"},
        {K::CreateStar, none, ""},
        {K::DestroyStar, [](StellarFixture& f) { f.star(); f.state.galaxy.systems.edit()[0].objects.clear(); },
         "No star here"},
        {K::DestroyStar, [](StellarFixture& f) { f.object(kObjectStar, at(0, 1, 1), "Elsewhere"); },
         "No star here"},
        {K::CloseWarpPoint, none, "No warp point here"},
        {K::CloseWarpPoint, [](StellarFixture& f) { f.link(at(0), at(1, 0, 0)); }, ""},
        {K::CloseWarpPoint, [](StellarFixture& f) {
             // The far end of the link is at sector 0, 0 of system 1 and the anchor at 3, 3, so
             // closing looks through the whole system on the other side and not just at the sector
             // the warp point leads to.
             f.link(at(0), at(1, 0, 0));
             f.ship(2, {f.data.warpAnchor}, at(1, 3, 3));  // anywhere in the far system
         }, "Warp point closure is blocked"},
        {K::DestroyStorm, none, "No storm here"},
        {K::DestroyStorm, [](StellarFixture& f) { f.object(kObjectStorm, at(0), "Storm"); }, ""},
        {K::CreateNebulae, none, "No star here"},
        {K::CreateBlackHole, [](StellarFixture& f) { f.star(); }, ""},
        {K::DestroyNebulae, none, "This system is not a nebula"},
        {K::DestroyNebulae, [](StellarFixture& f) { f.state.galaxy.systems.edit()[0].physical_type = "NEBULAE"; }, ""},
        {K::DestroyBlackHole, none, "This system is not a black hole"},
        {K::CreateStorm, none, ""},
        {K::ConstructPlanet, none, "No star here"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(manipulationKindName(c.kind)) + " -> " + c.refusal);
        GameState const before = state;
        c.place(*this);
        EXPECT_EQ(check({manipulator(c.kind)}, manipulationOrder(c.kind)), c.refusal);
        state = before;
    }
}

TEST_F(KindRefusals, TheOrdersObjectIsTakenWhenItFitsAndFoundOtherwise) {
    star();
    ObjectId const first = object(kObjectPlanet, at(0), "Sol I", "Medium");
    ObjectId const second = object(kObjectPlanet, at(0), "Sol II", "Small");
    ObjectId const away = object(kObjectPlanet, at(0, 1, 1), "Sol III", "Small");
    Order order = manipulationOrder(K::DestroyPlanet);
    ObjectId target;
    order.object = second.value;
    EXPECT_EQ(rules.checkManipulation(state, manipulator(K::DestroyPlanet), order, &target), "");
    EXPECT_EQ(target, second);
    order.object = away.value;
    // Sol III lies in another sector, so the order turns to the first planet found where the
    // vehicle is, without a refusal. The target handed back can therefore differ from the object
    // in the order, and is the one to go by.
    EXPECT_EQ(rules.checkManipulation(state, manipulator(K::DestroyPlanet), order, &target), "");
    EXPECT_EQ(target, first);
}

using WarpPoints = StellarFixture;

TEST_F(WarpPoints, OpeningReachesExactlyTheAbilitysDistance) {
    Order order = manipulationOrder(K::OpenWarpPoint);
    order.location = at(1);  // Vega, 5 squares away
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "");
    order.location = at(2);  // Rigel, 6
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "That system is out of range");
    order.location = at(0);
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "Choose another system to open a warp point to");
    order.location = Location{};
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "Choose another system to open a warp point to");
    // The system view asks before a system is chosen.
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order, ManipulationMode::Planning), "");
    // The link starts in a different sector from the vehicle's and still counts: one warp point
    // between the two systems, wherever it lies, refuses another.
    link(at(0, 1, 1), at(1, 1, 1));
    order.location = at(1);
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "A warp point already leads there");
}

TEST_F(WarpPoints, NineInEachSystemPassTenInEitherRefuse) {
    // These warp points are made as single objects, not as a linked pair. They raise the count in
    // both systems without connecting them, which would be refused with a different text.
    for (int n = 0; n < 9; ++n) {
        object(kObjectWarpPoint, at(0, 0, static_cast<std::uint8_t>(n)), "Warp Point");
        object(kObjectWarpPoint, at(1, 0, static_cast<std::uint8_t>(n)), "Warp Point");
    }
    Order order = manipulationOrder(K::OpenWarpPoint);
    order.location = at(1);
    EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "");
    for (std::int32_t system : {0, 1}) {
        SCOPED_TRACE(system);
        GameState const before = state;
        object(kObjectWarpPoint, at(system, 12, 12), "Warp Point");
        EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, order), "Too many warp points");
        // With no destination chosen, the vehicle's own system is the one that can be counted. A
        // full system 0 refuses, while a full system 1 goes unnoticed until an order names it.
        Order unchosen = manipulationOrder(K::OpenWarpPoint);
        EXPECT_EQ(check({manipulator(K::OpenWarpPoint)}, unchosen, ManipulationMode::Planning),
                  system == 0 ? "Too many warp points" : "");
        state = before;
    }
}

using Constructing = StellarFixture;

TEST_F(Constructing, ThePlanetSizeMustNameARecordMadeByTheComponent) {
    star();
    // The ship is of empire 2, whose ships are not a hostile presence. An enemy warship here would
    // bring that refusal before the planet size mattered.
    ship(2, {data.girder, data.girder}, at(0));  // materials of anyone count
    std::size_t const count = rules.planetSizes.size();
    // An order numbers the sizes from 1, so record i has the number i + 1 and 0 is free to mean
    // not found. The asserts below end the test if the data lacks either name.
    std::size_t shell = 0;
    std::size_t belt = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (rules.planetSizes[i].name == "Shell World") shell = i + 1;
        if (rules.planetSizes[i].name == "Forged Belt") belt = i + 1;
    }
    ASSERT_NE(shell, 0u);
    ASSERT_NE(belt, 0u);
    struct Case {
        std::size_t size;
        std::string refusal;
    };
    // 0 names no size and gives the missing-component text. One past the last record, and 255 as
    // the highest value a byte holds, name no record. Forged Belt does exist, but needs a
    // component with another value.
    std::vector<Case> const cases = {
        {0, kMissing},
        {count + 1, "No planet size of that number exists"},
        {255, "No planet size of that number exists"},
        {belt, kMissing},  // made by another value
        {shell, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.size);
        Order order = manipulationOrder(K::ConstructPlanet);
        order.planet_size = static_cast<std::uint8_t>(c.size);
        VehicleId const actor = manipulator(K::ConstructPlanet);
        get(actor).movement = 0;
        EXPECT_EQ(check({actor}, order), c.refusal);
    }
}

TEST_F(Constructing, EveryMaterialMustBePresentInTheSector) {
    star();
    Order order = manipulationOrder(K::ConstructPlanet);
    for (std::size_t i = 0; i < rules.planetSizes.size(); ++i)
        if (rules.planetSizes[i].name == "Shell World") order.planet_size = static_cast<std::uint8_t>(i + 1);
    ship(0, {data.girder}, at(0));
    // Neither this girder nor the mothballed one counts, which leaves one, short of the 100
    // required. The ship of empire 2 added at the end brings a second usable girder, and that is
    // enough.
    ship(1, {data.girder}, at(0, 5, 5));                          // elsewhere
    get(ship(2, {data.girder}, at(0))).status = kVehicleMothballed;  // stored away
    ManipulationPlan plan(rules, state, order, ManipulationMode::Movement, nullptr);
    EXPECT_EQ(plan.check(std::vector<VehicleId>{manipulator(K::ConstructPlanet)}),
              "The construction materials are not all here");
    // The plan lists the required material even though the check refused, so what is needed can be
    // read from it afterwards.
    ASSERT_EQ(plan.materials.size(), 1u);
    EXPECT_EQ(plan.materials[0], (MaterialRequirement{kMaterialGroup, 100}));
    ship(2, {data.girder}, at(0));
    EXPECT_EQ(check({manipulator(K::ConstructPlanet)}, order), "");
}

TEST_F(Constructing, ConstructedWorldsCountOnlyPlanetsOfConstructedSizes) {
    object(kObjectPlanet, at(0), "Shell", "Shell World");
    object(kObjectPlanet, at(0), "Plain", "Medium");
    // The belt has a constructed size but is an asteroid field, and the Medium planet has an
    // ordinary size. Just the Shell World meets both conditions, hence 1. System 9 does not exist
    // and gives 0.
    object(kObjectAsteroidField, at(0), "Belt", "Forged Belt");
    ManipulationPlan plan(rules, state, manipulationOrder(K::CreateStar), ManipulationMode::Planning, nullptr);
    EXPECT_EQ(plan.constructedWorlds(SystemId{0}), 1);
    EXPECT_EQ(plan.constructedWorlds(SystemId{1}), 0);
    EXPECT_EQ(plan.constructedWorlds(SystemId{9}), 0);
}

// Runs its tests on rule data that has no planet type for the size Small. The data is a
// function-local static: built on first use, shared by the tests of this type, and alive for as
// long as a fixture may refer to it.
struct NoSmallPlanets : StellarFixture {
    static StellarData const& without() {
        static StellarData const data = makeStellarData(true);
        return data;
    }
    NoSmallPlanets() : StellarFixture(without()) {}
};

TEST_F(NoSmallPlanets, CreatePlanetWithoutAPlanetTypeOfTheSizeIsRefused) {
    star();
    ObjectId const field = object(kObjectAsteroidField, at(0), "Belt", "Small");
    EXPECT_EQ(check({manipulator(K::CreatePlanet)}, manipulationOrder(K::CreatePlanet)),
              "No planet type of that size exists");
    // A field of a size that has planet types still gets them.
    state.galaxy.objects.edit()[static_cast<std::size_t>(field.value)].size = "Medium";
    // The field is Medium by now. The plan must hold the same sector types as the rules give for
    // that size, and the last line makes sure the two lists do not match merely by both being
    // empty.
    ManipulationPlan plan(rules, state, manipulationOrder(K::CreatePlanet), ManipulationMode::Movement, nullptr);
    EXPECT_EQ(plan.check(std::vector<VehicleId>{manipulator(K::CreatePlanet)}), "");
    EXPECT_EQ(plan.sectorTypes, rules.sectTypesFor(kObjectPlanet, 3, {}, {}));
    EXPECT_FALSE(plan.sectorTypes.empty());
}

}  // namespace
}  // namespace vastrel::game::stellartest
