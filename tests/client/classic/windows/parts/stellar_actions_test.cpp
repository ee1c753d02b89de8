// The stellar manipulation actions over small games of the sample data set,
// with three components of our own for the abilities it has none of: what
// the window says of each action is the engine's own check of the trial
// order, with a full stop of its own; the worlds a vehicle can build, the
// objects an action is aimed at, and the order and command that are given.

#include "client/classic/windows/parts/stellar_actions.h"
#include "client/classic/windows/ships_fixture.h"

#include "game/abilities/ability.h"
#include "game/model/fleet.h"
#include "game/stellar/manipulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Makes a component with a single ability, whose first value is the one the tests vary. Its
// structure of 50 is what a damage figure has to reach before the part stops working.
game::Component manipulator(std::string name, std::int32_t family, std::string ability, std::string value) {
    game::Component made;
    made.name = std::move(name);
    made.tonnage = 100;
    made.structure = 50;
    made.vehicleTypes = 1;
    made.family = family;
    made.abilities.push_back(game::Ability{std::move(ability), {}, std::move(value), "0"});
    return made;
}

// The sample data set with a working Create Star, a Create Planet Size of
// value 0 and a Create Constructed Planet whose value no world answers.
std::shared_ptr<game::Rules const> const& stellarRules() {
    // Built on the first call and then shared by the tests that ask for it. The rules are const,
    // so one test cannot change them for the next; what differs between tests belongs in the game
    // state.
    static std::shared_ptr<game::Rules const> const rules = shipstest::changedSampleRules([](ruleset::Ruleset& set) {
        set.components.push_back(manipulator("Star Kindler", 901, "Create Star", "1"));
        set.components.push_back(manipulator("Hollow Shaper", 902, "Create Planet Size", "0"));
        set.components.push_back(manipulator("Odd Forge", 903, "Create Constructed Planet", "7"));
    });
    return rules;
}

// Public, so that the table's set-ups can reach the game they change.
class Stellar : public shipstest::ShipsFixture {
public:
    // The reference stays good for the whole test because the static pointer in stellarRules()
    // keeps the rules alive.
    game::Rules const& changed = *stellarRules();

    // A ship of the human's of the hull and parts, at home.
    game::VehicleId shipWith(std::vector<std::string_view> const& parts) {
        game::Design design;
        design.owner = human;
        design.name = "Shaper";
        design.design_type = "Test";
        design.hull = hull("Cruiser");
        for (std::string_view const part : parts)
            design.entries.push_back(game::DesignEntry{shipstest::indexOf(changed.components, part, "component"), -1});
        std::int32_t const made = state.addDesign(std::move(design));
        game::Vehicle& ship = changed.createVehicle(state, human, made, homePlace(), -1);
        // A ship with 0 movement is refused by the check, as the row without a drive shows, so the
        // other rows need this to get as far as their own reason.
        ship.movement = 3;  // at the start of a turn, not built in it
        return ship.id;
    }
    // The first star of the home system.
    [[nodiscard]] game::Object const& homeStar() const {
        // Takes the first object of kind star in the system's own list. A destroyed star is
        // another kind and is passed over. Without a star the throw fails the test at its cause.
        for (game::ObjectId const id : state.findSystem(homePlace().system)->objects) {
            game::Object const* const object = state.findObject(id);
            if (object->kind == game::kObjectStar) return *object;
        }
        throw std::runtime_error("the home system has no star");
    }
    // Passes the changed rules along with the fixture's state, so that a ship is judged by the
    // same components it was built from.
    [[nodiscard]] StellarCheck check(game::VehicleId id, std::int32_t action) {
        return checkStellarAction(changed, state, vehicle(id), action);
    }
};

TEST(StellarActionTable, EachRowIsTheEnginesKindWithThePartsAbilityLabelAndPicture) {
    struct Row {
        game::AbilityType ability;
        std::string_view name;
        std::string_view picture;
        std::int32_t frames;
        std::int32_t mode;
    };
    using A = game::AbilityType;
    // A row's position is the action's number, the engine's kind and the amount an order carries,
    // so the sequence must not change. Open Warp Point at position 4 is the one row with mode 1,
    // since it is aimed at a system picked elsewhere.
    std::array<Row, 13> const rows{{
        {A::CreatePlanetSize, "Create Planet", "PlanetCreate", 20, 0},
        {A::DestroyPlanetSize, "Destroy Planet", "PlanetDestroy", 20, 2},
        {A::CreateStar, "Create Star", "StarCreate", 20, 0},
        {A::DestroyStar, "Destroy Star", "StarDestroy", 20, 2},
        {A::OpenWarpPointDistance, "Open Warp Point", "WPOpen", 20, 1},
        {A::CloseWarpPoint, "Close Warp Point", "WpClose", 20, 2},
        {A::CreateStorm, "Create Storm", "StormCreate", 20, 0},
        {A::DestroyStorm, "Destroy Storm", "StormDestroy", 20, 2},
        {A::CreateNebulae, "Create Nebulae", "NebulaeCreate", 20, 2},
        {A::DestroyNebulae, "Destroy Nebulae", "NebulaeDestroy", 20, 0},
        {A::CreateBlackHole, "Create Black Hole", "BlackHoleCreate", 20, 2},
        {A::DestroyBlackHole, "Destroy Black Hole", "BlackHoleDestroy", 20, 0},
        {A::CreateConstructedPlanet, "Construct", "Ring", 16, 2},
    }};
    // The rows are indexed by n, so kStellarActionCount may not exceed the 13 entries above.
    for (std::int32_t n = 0; n < kStellarActionCount; ++n) {
        SCOPED_TRACE(n);
        StellarAction const& action = stellarAction(n);
        Row const& row = rows[static_cast<std::size_t>(n)];
        EXPECT_EQ(action.kind, static_cast<game::ManipulationKind>(n));
        // Checked against the engine's mapping and then against the row, so that a change on
        // either side shows.
        EXPECT_EQ(action.ability(), game::manipulationAbility(action.kind));
        EXPECT_EQ(action.ability(), row.ability);
        EXPECT_EQ(action.name, row.name);
        EXPECT_EQ(action.picture, row.picture);
        EXPECT_EQ(action.frames, row.frames);
        EXPECT_EQ(stellarTargetMode(n), row.mode);
    }
    EXPECT_EQ(stellarPicturePath(5), "Pictures/Stellar/WpClose.bmp");
    // Numbers just past the end and below 0 fall back to the first row, so a stray number still
    // gives a usable action.
    EXPECT_EQ(stellarAction(13).name, "Create Planet");
    EXPECT_EQ(stellarAction(-1).name, "Create Planet");
    EXPECT_EQ(stellarTargetMode(13), kStellarAimObject);
    EXPECT_EQ(stellarTargetWord(5), "warp point");
    EXPECT_EQ(stellarTargetWord(0), "star");
    // Create Nebulae is aimed at a star. Destroy Nebulae has no object as its target, which is
    // told by -1.
    EXPECT_EQ(stellarTargetKind(8), game::kObjectStar);
    EXPECT_EQ(stellarTargetKind(9), -1);
}

TEST_F(Stellar, TheWindowsTextsAreTheAbilitiesTheEnginesCheckAndTheOutcomes) {
    // A row builds a ship of the parts, lets setUp change it and compares the whole answer. The
    // first three flags build on one another: a working component, a value that can be used, and
    // the engine's consent. The text belongs to the first that fails, or else tells the outcome.
    // The last two mark the loss of the ship and a destination still to be picked.
    struct Case {
        char const* what;
        std::vector<std::string_view> parts;
        std::int32_t action;
        std::function<void(Stellar&, game::VehicleId)> setUp;
        StellarCheck expected;
    };
    // Ships are built at home, while actions on a star need the ship in the star's own sector.
    auto const atStar = [](Stellar& test, game::VehicleId id) {
        test.vehicle(id).location = test.homeStar().location();
    };
    auto const none = [](Stellar&, game::VehicleId) {};
    // In the first row the damage list {0, 0, 1000} hits the third part, Star Kindler, far beyond
    // its structure of 50, so the ability counts as missing. A value of 0 fails one step later,
    // with the component found. A warp point without a destination is allowed all the same,
    // because the system is chosen afterwards.
    std::vector<Case> const cases{
        {"a destroyed Create Star component",
         {"Command Deck", "Ion Drive I", "Star Kindler"},
         2,
         [](Stellar& test, game::VehicleId id) { test.vehicle(id).component_damage = {0, 0, 1000}; },
         {false, false, false, "This vehicle has no working component with Create Star.", false, false}},
        {"a Create Planet Size of value 0",
         {"Command Deck", "Ion Drive I", "Hollow Shaper"},
         0,
         none,
         {true, false, false, "Its Create Planet Size has no value above 0.", false, false}},
        {"a refusal that ends with a full stop keeps one",
         {"Command Deck", "Star Lance"},
         3,
         [](Stellar& test, game::VehicleId id) {
             // The ship is put at the star first, so that the missing movement is the one thing
             // left to refuse.
             test.vehicle(id).location = test.homeStar().location();
             test.vehicle(id).movement = 0;  // no drive
         },
         {true, true, false, "It has no movement left for stellar manipulation.", false, false}},
        {"no component for the action",
         {"Command Deck", "Ion Drive I", "Star Lance"},
         9,
         none,
         {false, false, false, "This vehicle has no working component with Destroy Nebulae.", false, false}},
        {"a refusal without a full stop gets one",
         {"Command Deck", "Ion Drive I", "Star Lance"},
         3,
         [](Stellar& test, game::VehicleId id) {
             // Keeps the star's system but changes the column: x = 0 becomes 1, and any other x
             // becomes 0. The ship is then sure to be in a sector other than the star's.
             game::Location place = test.homeStar().location();
             place.sector.x = place.sector.x == 0 ? 1 : 0;
             test.vehicle(id).location = place;
         },
         {true, true, false, "No star here.", false, false}},
        {"a star destroyed with the ship",
         {"Command Deck", "Ion Drive I", "Star Lance"},
         3,
         atStar,
         {true, true, true, std::string(stellarOutcomeText(3)), true, false}},
        {"a warp point opened without a destination",
         {"Command Deck", "Ion Drive I", "Warp Cleaver"},
         4,
         none,
         {true, true, true, "Pick the destination system on the Galaxy Map.", false, true}},
        {"a world constructed around the star",
         {"Command Deck", "Starforge Core"},
         12,
         atStar,
         {true, true, true, "A world is built around the star.", false, false}},
        {"a constructed world the value names none of",
         {"Command Deck", "Odd Forge"},
         12,
         atStar,
         {true, true, false, "It does not have the component that manipulation needs.", false, false}},
        {"a mothballed vehicle has no abilities",
         {"Command Deck", "Ion Drive I", "Warp Cleaver"},
         4,
         [](Stellar& test, game::VehicleId id) { test.vehicle(id).status = game::kVehicleMothballed; },
         {false, false, false, "This vehicle has no working component with Open Warp Point Distance.", false,
          false}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        // The ships of earlier rows stay in the game. That does no harm, as a set-up changes just
        // the ship whose id it is given.
        game::VehicleId const id = shipWith(each.parts);
        each.setUp(*this, id);
        EXPECT_EQ(check(id, each.action), each.expected);
    }
}

TEST_F(Stellar, TheWorldsAVehicleBuildsAreThePlanetSizesItsValueNames) {
    std::vector<ConstructibleWorld> const worlds =
        constructPlanetSizes(changed, state, vehicle(shipWith({"Command Deck", "Starforge Core"})));
    ASSERT_EQ(worlds.size(), 1U);
    // Sizes count from 1, so the table entry is at size - 1, and a size of 0 would make at()
    // throw. The entry's special ability id is what the component's value is matched with.
    EXPECT_EQ(changed.planetSizes.at(static_cast<std::size_t>(worlds[0].size - 1)).specialAbilityId, 1);
    EXPECT_EQ(worlds[0].name, "Shell World");
    // Odd Forge has the ability, but its value 7 fits no planet size; Star Lance lacks the
    // ability. Both give an empty list and not an error.
    EXPECT_TRUE(constructPlanetSizes(changed, state, vehicle(shipWith({"Command Deck", "Odd Forge"}))).empty());
    EXPECT_TRUE(constructPlanetSizes(changed, state, vehicle(shipWith({"Command Deck", "Star Lance"}))).empty());
}

TEST_F(Stellar, ADestroyedStarIsAimedAtAsAStarIs) {
    game::VehicleId const id = shipWith({"Command Deck", "Ion Drive I", "Star Lance"});
    // A copy, because the loop below edits the galaxy's objects and then still needs the star's
    // id.
    game::Object const star = homeStar();
    vehicle(id).location = star.location();
    std::vector<game::ObjectId> const justTheStar{star.id};
    for (bool const destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        // Objects are stored at the index of their id. The kind is written in both rounds, so the
        // second one differs from the first in nothing else.
        state.galaxy.objects.edit()[static_cast<std::size_t>(star.id.value)].kind =
            destroyed ? game::kObjectDestroyedStar : game::kObjectStar;
        // These four actions are aimed at a star, and the same object must be offered before and
        // after its destruction.
        for (std::int32_t const action : {3, 8, 10, 12})
            EXPECT_EQ(stellarCandidates(state.galaxy, vehicle(id), action), justTheStar) << action;
        // These give no candidates here, either because the action takes no object or because the
        // sector holds none of the kind. Number 40 is no action at all and must give an empty list
        // too.
        for (std::int32_t const action : {0, 2, 4, 5, 7, 9, 11, 40})
            EXPECT_TRUE(stellarCandidates(state.galaxy, vehicle(id), action).empty()) << action;
    }
    // A ship that is in no system has no sector to search, so even an action that had a target a
    // moment ago finds none.
    vehicle(id).location.system = game::SystemId::none();
    EXPECT_TRUE(stellarCandidates(state.galaxy, vehicle(id), 3).empty());
}

TEST_F(Stellar, TheOrderHoldsThePlanetSizeInAByteAndTheWarpPointsPickedSystem) {
    game::Vehicle const& ship = vehicle(shipWith({"Command Deck", "Ion Drive I", "Warp Cleaver"}));
    // The planet size is held in a byte and is clamped, not wrapped: 300 becomes 255, where
    // wrapping would give 44, and -4 becomes 0.
    game::Order const big = stellarOrder(ship, 12, game::ObjectId{3}, 300, game::SystemId::none());
    EXPECT_EQ(big.kind, 16);
    EXPECT_EQ(big.location, ship.location);
    EXPECT_EQ(big.object, 3);
    // Fields this order has no use for stay at -1, so they cannot be taken for vehicle 0 or design
    // 0.
    EXPECT_EQ(big.vehicle, -1);
    EXPECT_EQ(big.design, -1);
    EXPECT_EQ(big.amount, 12);
    EXPECT_EQ(big.planet_size, 255);
    EXPECT_EQ(stellarOrder(ship, 12, game::ObjectId::none(), -4, game::SystemId::none()).planet_size, 0);
    EXPECT_EQ(stellarOrder(ship, 12, game::ObjectId::none(), -4, game::SystemId::none()).object, -1);

    EXPECT_TRUE(checkStellarAction(changed, state, ship, 4).allowed);
    // Picks a system other than the ship's: 1 if the ship is in 0, and otherwise 0. Were it the
    // same system, the check below could not tell the picked one from the ship's own.
    game::SystemId const picked{ship.location.system.value == 0 ? 1 : 0};
    game::Order const opened = stellarOrder(ship, 4, game::ObjectId::none(), 0, picked);
    // The order's place is the picked system with sector 6, 6, whatever sector the ship is in.
    EXPECT_EQ(opened.location, (game::Location{picked, game::Sector{6, 6}}));
    // Only Open Warp Point goes elsewhere.
    EXPECT_EQ(stellarOrder(ship, 6, game::ObjectId::none(), 0, picked).location, ship.location);
}

TEST_F(Stellar, TheCommandAddsTheOrderToTheVehiclesOwnListInsideAFleet) {
    game::VehicleId const id = shipWith({"Command Deck", "Ion Drive I", "Warp Cleaver"});
    game::Fleet made;
    made.owner = human;
    made.name = "Shapers";
    made.location = vehicle(id).location;
    // The ship joins a fleet first, since the command must still be addressed to the ship and not
    // to its fleet.
    state.addFleet(made).add(vehicle(id));
    game::Order kept;
    kept.kind = 7;
    // An order is already waiting and the list repeats, so the test can see that both survive: the
    // new order goes behind the old one, and the repeat flag is carried over.
    vehicle(id).orders = {kept};
    vehicle(id).repeat_orders = 1;
    game::Order const order = stellarOrder(vehicle(id), 6, game::ObjectId::none(), 0, game::SystemId::none());

    // The command holds the complete new list, not just the added order, so it has to be built
    // from the vehicle's present orders.
    game::cmd::SetOrders const command = stellarOrdersCommand(vehicle(id), order);
    EXPECT_EQ(command.vehicle, id);
    EXPECT_TRUE(command.fleet.isNone());
    EXPECT_TRUE(command.planet.isNone());
    EXPECT_EQ(command.orders, (game::OrderList{kept, order}));
    EXPECT_TRUE(command.repeat);
    // Marks the list as the vehicle's own, which matters here because the vehicle is in a fleet.
    EXPECT_TRUE(command.own_list);
    EXPECT_FALSE(command.hold);
}

}  // namespace
}  // namespace vastrel::client::classic
