// The designs and ships a new game's empires start with: setup designs that
// fit the data set, the built-in computer player's designs for the empires
// asked for, and starting ships by design type.

#include "game/galaxy/starting_designs.h"

#include "core/format.h"
#include "game/codec/state_digest.h"
#include "game/queries/design_stats.h"

#include "../ai/designer_fixture.h"
#include "sample_new_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// The fixture builds on the state and rules of DesignerFixture and adds what the two calls under
// test take. Tests of addSetupDesigns fill setup.empires, where slot 0 becomes kUs and slot 1
// kEnemy. Tests of addStartingShips first put designs into the state with ours() and then pass
// type lists along with homeworlds. Both kinds then read the results back from state.designs,
// state.empires and state.vehicles.
class StartingDesigns : public DesignerFixture {
protected:
    StartingDesigns() {
        setup.empires.resize(2);
        home = planet(kHome);
        // Entries go by empire index, like the ship lists. Only ours has a real planet; the other
        // two hold no object.
        homeworlds = {home, ObjectId::none(), ObjectId::none()};
    }

    // Makes a design that addSetupDesigns accepts as it stands, so a test can spoil one property
    // and know that this alone caused a rejection.
    static Design crewed(std::string name, std::string type = "Scout") {
        Design made;
        made.name = std::move(name);
        made.design_type = std::move(type);
        made.hull = kWarship;
        // Each entry is a component and a mount, with -1 for no mount. The bridge must stay first:
        // the "no bridge" case removes it by erasing the first entry.
        made.entries = {{kBridge, -1}, {kLifeSupport, -1}, {kQuarters, -1}, {kSupplyPod, -1}};
        return made;
    }

    // An empire's list holds indices into state.designs, so the names come out in the order of
    // that list, not of the whole table.
    std::vector<std::string> namesOf(EmpireId empire) {
        std::vector<std::string> names;
        for (std::int32_t const id : state.empires[static_cast<std::size_t>(empire.value)].designs)
            names.push_back(state.designs[static_cast<std::size_t>(id)].name);
        return names;
    }

    // A design of ours made earlier in the game.
    std::int32_t ours(std::string type, std::int32_t createdTurn, std::uint8_t obsolete = 0) {
        Design made = crewed(core::format("{} {}", type, state.designs.size()), std::move(type));
        made.owner = kUs;
        made.created_turn = createdTurn;
        made.obsolete = obsolete;
        // The returned id is also the index in state.designs, and it is the value a ship's design
        // field is compared with.
        return state.addDesign(std::move(made));
    }

    GameSetup setup;
    ObjectId home;
    std::vector<ObjectId> homeworlds;
};

// Names are kept distinct across empires, not just within one. The first setup keeps "Arrow", the
// second one's becomes "Arrow II", and "Bolt" clashes with nothing and stays.
TEST_F(StartingDesigns, EqualNamesInTwoSetupsBothStay) {
    setup.empires[0].designs = {crewed("Arrow")};
    setup.empires[1].designs = {crewed("Arrow"), crewed("Bolt")};
    addSetupDesigns(*rules, state, setup);
    EXPECT_EQ(namesOf(kUs), std::vector<std::string>{"Arrow"});
    EXPECT_EQ(namesOf(kEnemy), (std::vector<std::string>{"Arrow II", "Bolt"}));
    // The pointer difference is the design's position in the table, so this checks that ids and
    // positions agree after designs of several empires are added.
    for (Design const& design : state.designs) EXPECT_EQ(design.id, &design - state.designs.data());
}

// The spoilt design stands ahead of a good one. The good one must still get id 0, which shows that
// a refused design takes up neither a table slot nor an entry in the empire's list.
TEST_F(StartingDesigns, DesignsThatDoNotFitTheDataSetLeaveNoTrace) {
    struct Case {
        char const* what;
        std::function<void(Design&)> spoil;
    };
    std::vector<Case> const cases{
        {"a hull past the table", [](Design& d) { d.hull = kDesignerHulls; }},
        {"a negative hull", [](Design& d) { d.hull = -1; }},
        {"a component past the table", [](Design& d) { d.entries.push_back({kDesignerParts, -1}); }},
        {"a negative component", [](Design& d) { d.entries.push_back({-1, -1}); }},
        {"a mount past the table", [](Design& d) { d.entries.front().mount = 0; }},
        {"a mount below none", [](Design& d) { d.entries.front().mount = -2; }},
        {"no name", [](Design& d) { d.name.clear(); }},
        {"no bridge", [](Design& d) { d.entries.erase(d.entries.begin()); }},
    };
    for (Case const& c : cases) {
        Design spoilt = crewed("Spoilt");
        c.spoil(spoilt);
        setup.empires[0].designs = {spoilt, crewed("Sound")};
        // Each case works on its own copy, so designs added by one case don't count towards the
        // size checked in the next.
        GameState fresh = state;
        addSetupDesigns(*rules, fresh, setup);
        ASSERT_EQ(fresh.designs.size(), 1U) << c.what;
        EXPECT_EQ(fresh.designs.front().name, "Sound") << c.what;
        EXPECT_EQ(fresh.empires[0].designs, std::vector<std::int32_t>{0}) << c.what;
    }
}

TEST_F(StartingDesigns, ASetupDesignKeepsItsContentsAndStartsAfresh) {
    // Two strategies make index 1 valid and index 3 invalid, which the two designs below rely on.
    us().strategies.edit().resize(2);
    Design wanted = crewed("Arrow", "Attack Ship");
    wanted.created_turn = 7;
    wanted.strategy = 1;
    wanted.obsolete = 1;
    wanted.built = 5;
    wanted.ever_built = 1;
    wanted.template_name = "Attack Ship";
    wanted.picture = "arrow";
    // The owner given in the design is ignored: the slot in setup.empires decides, so slot 0
    // yields kUs.
    wanted.owner = kEnemy;
    Design outOfRange = crewed("Bolt");
    outOfRange.strategy = 3;
    setup.empires[0].designs = {wanted, outOfRange};
    addSetupDesigns(*rules, state, setup);
    ASSERT_EQ(state.designs.size(), 2U);
    Design const& kept = state.designs[0];
    EXPECT_EQ(kept.owner, kUs);
    EXPECT_EQ(kept.design_type, "Attack Ship");
    EXPECT_EQ(kept.hull, static_cast<std::int32_t>(kWarship));
    EXPECT_EQ(kept.entries, wanted.entries);
    EXPECT_EQ(kept.created_turn, 7);
    EXPECT_EQ(kept.strategy, 1);
    EXPECT_EQ(kept.obsolete, 0);
    EXPECT_EQ(kept.built, 0);
    EXPECT_EQ(kept.ever_built, 0);
    EXPECT_TRUE(kept.template_name.empty());
    EXPECT_TRUE(kept.picture.empty());
    // Strategy 3 of an empire with two.
    EXPECT_EQ(state.designs[1].strategy, 0);
}

TEST_F(StartingDesigns, AColonyShipOfTheRacesSurface) {
    struct Case {
        char const* surface;
        char const* type;
    };
    // The surface is matched without regard to case, as "ice" shows, and one without a colony type
    // of its own, such as "Crystal", falls back to gas.
    for (Case const c : {Case{"Gas Giant", "Colony (Gas)"}, Case{"ice", "Colony (Ice)"}, Case{"Rock", "Colony (Rock)"},
                         Case{"Crystal", "Colony (Gas)"}}) {
        EXPECT_EQ(startingShipType("colony", c.surface), c.type) << c.surface;
    }
    EXPECT_EQ(startingShipType("Attack Ship", "Ice"), "Attack Ship");

    race(kUs).native_surface = "Gas Giant";
    // The pick is the latest non-obsolete design of the wanted type, and on equal turns the one
    // added first. Turn 1 loses to turn 3, the second turn 3 loses the tie, turn 5 is obsolete and
    // turn 9 is of the rock type.
    ours("Colony (Gas)", 1);
    std::int32_t const newest = ours("Colony (Gas)", 3);
    ours("Colony (Gas)", 3);
    ours("Colony (Gas)", 5, 1);
    ours("Colony (Rock)", 9);
    addStartingShips(*rules, state, {{"Colony"}}, homeworlds);
    ASSERT_EQ(state.vehicles.size(), 1U);
    EXPECT_EQ(state.vehicles.front().design, newest);
}

TEST_F(StartingDesigns, ShipsStartAtHomeUndamagedWithFullSupplyAndSerialNames) {
    state.turn = 0;
    std::int32_t const attack = ours("Attack Ship", 0);
    // Three requests give two ships: no design of type "Mine Layer" exists, so that request is
    // skipped, while "attack ship" matches despite its case.
    addStartingShips(*rules, state, {{"Attack Ship", "Mine Layer", "attack ship"}}, homeworlds);
    ASSERT_EQ(state.vehicles.size(), 2U);
    Design const& design = state.designs[static_cast<std::size_t>(attack)];
    std::int64_t const supply = designStats(*rules, nullptr, design.hull, design.entries).supplyStorage;
    // With a capacity of zero, the supply check below would also pass for a ship that was never
    // filled.
    ASSERT_GT(supply, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        Vehicle const& ship = state.vehicles[i];
        EXPECT_EQ(ship.owner, kUs);
        EXPECT_EQ(ship.design, attack);
        // The serial counts ships of the design from one, padded to four digits, so the two names
        // end in 0001 and 0002.
        EXPECT_EQ(ship.name, core::format("{} {:04d}", design.name, i + 1));
        EXPECT_EQ(ship.location, placeOf(home));
        EXPECT_EQ(ship.count, 1);
        // One zero per design entry, four for a crewed() design.
        EXPECT_EQ(ship.component_damage, ComponentDamage(design.entries.size(), 0));
        EXPECT_EQ(ship.supply, supply);
        EXPECT_EQ(ship.built_turn, 0);
        EXPECT_TRUE(ship.orders.empty());
    }
    EXPECT_EQ(design.built, 2);
}

TEST_F(StartingDesigns, ListsPastTheEmpiresBuildNothing) {
    ours("Attack Ship", 0);
    // Five lists outnumber the three homeworlds too, so the last indices have no matching entry
    // there.
    std::vector<std::vector<std::string>> lists(5, std::vector<std::string>{"Attack Ship"});
    // Our empire has a fitting design and would get a ship, so its list is emptied to leave only
    // the others' requests.
    lists[0].clear();
    addStartingShips(*rules, state, lists, homeworlds);
    EXPECT_TRUE(state.vehicles.empty());  // the others have no designs
}

// The player's designs on the sample data set, one line per design.
std::vector<std::string> designLines(GameState const& state, EmpireId empire) {
    std::vector<std::string> lines;
    for (std::int32_t const id : state.empires[static_cast<std::size_t>(empire.value)].designs) {
        Design const& design = state.designs[static_cast<std::size_t>(id)];
        Hull const* const hull = sampleInstallation().vehicleSize(static_cast<std::uint32_t>(design.hull));
        lines.push_back(core::format("{} | {} | {} | {} entries | {}", design.name, design.design_type,
                                     hull == nullptr ? "?" : hull->name, design.entries.size(),
                                     design.template_name));
    }
    return lines;
}

TEST(NewGameStartingDesigns, ThePlayersDesignsOnTheSampleDataSetAreFrozen) {
    NewGameExtras extras;
    // Only empire 0 gets computer-made designs. The ships asked for below need them, since
    // fourEmpires() supplies no designs of its own.
    extras.designEmpires = {0};
    extras.startingShips = {{"Colony", "Population Transport", "Attack Ship"}};
    GameState const state = madeGame(fourEmpires(), extras);
    ASSERT_EQ(state.empires.size(), 4U);
    // Every template the start technology allows, in the templates' order,
    // named from the race's list of five and then with numerals; carriers,
    // fighters, satellite layers and sweepers wait for research.
    std::vector<std::string> const expected{
        "Iron Fang | Attack Ship | Corvette | 9 entries | Attack Ship",
        "Skull Breaker | Defense Ship | Corvette | 9 entries | Defense Ship",
        "Red Horn | Defense Base | Outpost Base | 26 entries | Defense Base",
        "Spear of Vale | Colony (Rock) | Colony Barge | 8 entries | Colony (Rock)",
        "Last Charge | Population Transport | Freighter | 11 entries | Population Transport",
        "Iron Fang II | Troop Transport | Freighter | 11 entries | Troop Transport",
        "Skull Breaker II | Mine Layer | Corvette | 8 entries | Mine Layer",
        "Red Horn II | Base Space Yard | Outpost Base | 4 entries | Base Space Yard",
        "Spear of Vale II | Space Yard Ship | Corvette | 7 entries | Space Yard Ship",
        "Last Charge II | Weapon Platform | Ground Battery | 6 entries | Weapon Platform",
        "Iron Fang III | Satellite | Watch Satellite | 3 entries | Satellite",
        "Skull Breaker III | Mine | Pocket Mine | 1 entries | Mine",
        "Red Horn III | Troop | Infantry Troop | 2 entries | Troop"};
    EXPECT_EQ(designLines(state, EmpireId{0}), expected);
    for (Empire const& empire : state.empires) {
        if (empire.id.value != 0) {
            EXPECT_TRUE(empire.designs.empty()) << empire.id.value;
        }
    }
    // One ship of each type asked for, in the order asked.
    std::vector<std::string> ships;
    for (Vehicle const& vehicle : state.vehicles) ships.push_back(vehicle.name);
    // Each ship is named after its design. "Colony" resolves to the "Colony (Rock)" design, "Spear
    // of Vale", and every design starts its own count at 0001.
    EXPECT_EQ(ships, (std::vector<std::string>{"Spear of Vale 0001", "Last Charge 0001", "Iron Fang 0001"}));
}

TEST(NewGameStartingDesigns, AnEmpireBeyondTheLastIsPassedOver) {
    NewGameExtras extras;
    // Four empires have ids 0 to 3, so 7 names none of them; likewise the only non-empty ship list
    // below sits at index 4.
    extras.designEmpires = {7};
    extras.startingShips = {{}, {}, {}, {}, {"Colony"}};
    // Comparing digests with a game made without extras catches side effects anywhere the digest
    // covers, not just in designs and ships.
    EXPECT_EQ(stateDigest(madeGame(fourEmpires(), extras)), stateDigest(madeGame(fourEmpires())));
}

}  // namespace
}  // namespace vastrel::game::testing
