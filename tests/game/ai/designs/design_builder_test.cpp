/*
 * Checks how a design template and a hull become a list of parts, first through single steps of
 * the builder and then through whole builds. The fixture holds the template `wanted`, which a test
 * alters before it builds, and rules made of the designer's data set plus a few odd hulls and
 * parts. Expected counts follow from tonnage, so a change to a hull's or part's weight in that
 * data set changes them too. The last tests cover the choice of a strategy and run every built-in
 * template through the planner.
 */
#include "../designer_fixture.h"

#include "game/ai/data/builtin_templates.h"
#include "game/ai/designs/design_builder.h"
#include "game/ai/designs/design_planner.h"
#include "game/queries/design_stats.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using Parts = std::vector<std::int32_t>;

class DesignBuilding : public DesignerFixture {
protected:
    // Ship 100 kT with neither crew nor engines, half of it fighter bays.
    static constexpr std::uint32_t kBayDeck = kDesignerHulls;
    // Ship 100 kT with four engine places that takes no engine.
    static constexpr std::uint32_t kGlider = kDesignerHulls + 1;
    // Ship 5000 kT taking 200 engines.
    static constexpr std::uint32_t kHauler = kDesignerHulls + 2;
    // Both positions hold only while addTestRecords puts its parts straight after the designer's,
    // in this order.
    static constexpr std::uint32_t kFeather = kDesignerParts;  // 0 kT
    static constexpr std::uint32_t kRare = kDesignerParts + 1;  // two per vehicle

    DesignBuilding() {
        useDesignerRules([](ruleset::Ruleset& ruleset) { addTestRecords(ruleset); });
    }

    // Kept apart from the constructor because useDesignerRules empties both tables: a test that
    // sets its own rules loses these records unless it adds them again.
    static void addTestRecords(ruleset::Ruleset& ruleset) {
        Hull deck;
        deck.name = "Bay Deck";
        deck.tonnage = 100;
        deck.pctFighterBays = 50;
        ruleset.vehicleSizes.push_back(deck);
        Hull glider;
        glider.name = "Glider";
        glider.tonnage = 100;
        // Engine places alone are not enough: usesEngines is left unset here, and that is what
        // makes the builder refuse engines.
        glider.maxEngines = 4;
        ruleset.vehicleSizes.push_back(glider);
        Hull hauler;
        hauler.name = "Hauler";
        hauler.tonnage = 5000;
        hauler.usesEngines = true;
        hauler.maxEngines = 200;
        ruleset.vehicleSizes.push_back(hauler);
        // No tonnage is given, so room never stops this part and only the limit on entries can.
        Component feather;
        feather.name = "Feather";
        feather.vehicleTypes = kShipBit;
        ruleset.components.push_back(feather);
        Component rare;
        rare.name = "Rare";
        rare.vehicleTypes = kShipBit;
        rare.tonnage = 10;
        rare.perVehicleLimit = 2;
        ruleset.components.push_back(rare);
    }

    ai::DesignBuilder builder(std::uint32_t hull) { return ai::DesignBuilder(*rules, us(), wanted, hull); }

    // Changes last for the whole test, also across the rounds of a loop, but each test starts with
    // a fresh fixture and so a fresh template.
    ai::DesignTemplate wanted = plainTemplate("Warship");
};

// A refused add returns false and changes nothing: after the third warhead the mine still holds 10
// kT. A missing part and a position outside the table are refused in the same way.
TEST_F(DesignBuilding, AnAddNeedsRoomAndStaysWithinTheLimits) {
    ai::DesignBuilder mine = builder(kMineHull);
    EXPECT_FALSE(mine.addComponent(std::nullopt));
    EXPECT_FALSE(mine.addComponent(9999));
    EXPECT_TRUE(mine.addComponent(kWarhead));
    EXPECT_TRUE(mine.addComponent(kWarhead));
    EXPECT_FALSE(mine.addComponent(kWarhead));  // 15 kT of 10
    EXPECT_EQ(mine.tonnageUsed(), 10);

    ai::DesignBuilder ship = builder(kWarship);
    for (int n = 0; n < 500; ++n) ASSERT_TRUE(ship.addComponent(kFeather)) << n;
    // A design holds at most 500 entries. The engine is refused as well, though all 200 kT and its
    // four places are still free.
    EXPECT_FALSE(ship.addComponent(kFeather));
    EXPECT_FALSE(ship.addComponent(kEngine));

    // Two rare parts and four engines weigh 60 of 200 kT, so the refusals here come from the
    // part's own limit and the hull's engine limit, not from room.
    ai::DesignBuilder limited = builder(kWarship);
    EXPECT_TRUE(limited.addComponent(kRare));
    EXPECT_TRUE(limited.addComponent(kRare));
    EXPECT_FALSE(limited.addComponent(kRare));
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(limited.addComponent(kEngine)) << n;
    EXPECT_FALSE(limited.addComponent(kEngine));  // the hull's four
    // Entries keep the order in which they were added; -1 means no mount.
    EXPECT_EQ(limited.design().entries, (std::vector<DesignEntry>{{kRare, -1}, {kRare, -1}, {kEngine, -1},
                                                                  {kEngine, -1}, {kEngine, -1}, {kEngine, -1}}));
    EXPECT_FALSE(builder(kGlider).addComponent(kEngine));
}

TEST_F(DesignBuilding, EnginesUpToTheTargetTheLimitOrAHundred) {
    ai::DesignBuilder ship = builder(kWarship);
    ship.addEngines(3, false);
    EXPECT_EQ(countOf(ship.design(), kEngine), 3);
    ship.addEngines(10, true);
    EXPECT_EQ(countOf(ship.design(), kEngine), 4);
    ship.addEngines(10, false);
    EXPECT_EQ(countOf(ship.design(), kEngine), 4);

    // The hull would take 200 engines and has room for 500 of 10 kT, so the stop at 100 is the
    // builder's own.
    ai::DesignBuilder hauler = builder(kHauler);
    hauler.addEngines(1000, false);
    EXPECT_EQ(countOf(hauler.design(), kEngine), 100);
}

TEST_F(DesignBuilding, PerSpaceAddsOnePerShareOfTheHull) {
    struct Case {
        std::int32_t kTPerOne;
        std::int64_t count;
    };
    // The share is rounded down but gives at least one: 200 / 30 is 6, and 1000 still gives 1.
    // Zero and negative shares give none. A share of 5 asks for 40, but only 20 parts of 10 kT
    // fit.
    for (Case const c : {Case{30, 6}, Case{200, 1}, Case{1000, 1}, Case{0, 0}, Case{-5, 0}, Case{5, 20}}) {
        ai::DesignBuilder ship = builder(kWarship);
        ship.addPerSpace(kArmour, c.kTPerOne);
        EXPECT_EQ(countOf(ship.design(), kArmour), c.count) << c.kTPerOne;
    }
    ai::DesignBuilder ship = builder(kWarship);
    ship.addPerSpace(std::nullopt, 10);
    EXPECT_TRUE(ship.design().entries.empty());
}

TEST_F(DesignBuilding, WeaponsAndAbilitiesHeld) {
    ai::DesignBuilder ship = builder(kWarship);
    EXPECT_FALSE(ship.hasAbility("Weapon"));
    ship.addComponent(kLaser);
    ship.addComponent(kArmour);
    // "Weapon" is no ability of the laser but is answered from its being a weapon, in singular or
    // plural; other abilities match in any case.
    for (char const* held : {"Weapon", "weapons", "Armor", "armor"}) EXPECT_TRUE(ship.hasAbility(held)) << held;
    for (char const* missing : {"Shield Generation", "", "none", "AI Tag - Laser"})
        EXPECT_FALSE(ship.hasAbility(missing)) << missing;
}

TEST_F(DesignBuilding, FighterBaysOneMoreThanTheirShare) {
    wanted.majorityCompAbility = "Launch/Recover Fighters";
    std::optional<Design> const made = build(wanted, kBayDeck);
    // Ten bays would fit the deck, so the six comes from the rule and not from a lack of room.
    ASSERT_TRUE(made);
    // Half of 100 kT in 10 kT bays is five; the builder takes six.
    EXPECT_EQ(countOf(*made, kFighterBay), 6);
}

// The crew parts weigh 30 kT and the armour share of 20 gives ten plates, 100 kT, which leaves 70
// kT for seven shields from the fill. With a shield share of 100, two shields come before the
// armour and the fill adds five more, again 200 kT in all.
TEST_F(DesignBuilding, ShieldsComeOnlyFromTheFillWithoutAShare) {
    struct Case {
        std::int32_t shieldsSpacesPerOne;
        Parts parts;
    };
    Parts const crew{kBridge, kLifeSupport, kQuarters};
    // Lists the crew parts, then each part as often as its count says, in the order the builder is
    // to add them.
    auto const parts = [&](std::vector<std::pair<std::int32_t, int>> runs) {
        Parts list = crew;
        for (auto const& [part, count] : runs) list.insert(list.end(), static_cast<std::size_t>(count), part);
        return list;
    };
    for (Case const& c : {Case{0, parts({{kArmour, 10}, {kShield, 7}})}, Case{-1, parts({{kArmour, 10}, {kShield, 7}})},
                          Case{100, parts({{kShield, 2}, {kArmour, 10}, {kShield, 5}})}}) {
        wanted.shieldsSpacesPerOne = c.shieldsSpacesPerOne;
        wanted.armorSpacesPerOne = 20;
        std::optional<Design> const made = build(wanted, kWarship);
        ASSERT_TRUE(made) << c.shieldsSpacesPerOne;
        EXPECT_EQ(partsOf(*made), c.parts) << c.shieldsSpacesPerOne;
    }
}

// The glider still gives a design: a must-have ability that the hull cannot take is left out and
// does not make the build fail.
TEST_F(DesignBuilding, AHullWithoutEnginesGetsNoneNotEvenAsAMustHave) {
    wanted.mustHaveAbilities = {"Standard Ship Movement"};
    wanted.minimumSpeed = 2;
    wanted.desiredSpeed = 4;
    std::optional<Design> const glider = build(wanted, kGlider);
    ASSERT_TRUE(glider);
    EXPECT_EQ(countOf(*glider, kEngine), 0);
    std::optional<Design> const warship = build(wanted, kWarship);
    ASSERT_TRUE(warship);
    // Four is the hull's limit and, at one engine per move, also the desired speed; the must-have
    // engine does not come on top.
    EXPECT_EQ(countOf(*warship, kEngine), 4);
}

TEST_F(DesignBuilding, ASpaceYardNamedTwiceIsFittedOnce) {
    // The design check allows one space yard per design.
    wanted = plainTemplate("Base Space Yard", VehicleType::Base);
    // The yard is asked for four times: as a must-have, as the majority part and twice among the
    // extras. The station has 500 kT and a yard weighs 50, so room would not stop a second one.
    wanted.mustHaveAbilities = {"Space Yard"};
    wanted.majorityCompAbility = "Space Yard";
    wanted.majorityCompSpacesPerOne = 10000;
    wanted.miscAbilities = {{"Space Yard", 100}, {"Space Yard", 100}};
    std::optional<Design> const made = build(wanted, kStation);
    ASSERT_TRUE(made);
    EXPECT_EQ(countOf(*made, kYard), 1);
}

TEST_F(DesignBuilding, AMasterComputerStandsInForTheCrew) {
    // Two places after the designer's parts, because addTestRecords appends Feather and Rare
    // before the Brain.
    std::uint32_t const brain = kDesignerParts + 2;
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        addTestRecords(ruleset);
        Component computer;
        computer.name = "Brain";
        computer.vehicleTypes = kShipBit;
        computer.tonnage = 10;
        computer.abilities = {ability("Master Computer", "1")};
        ruleset.components.push_back(computer);
    });
    std::optional<Design> const made = build(wanted, kWarship);
    ASSERT_TRUE(made);
    // The computer goes in first, where the bridge would otherwise stand, and the hull's demands
    // for bridge, life support and crew then add no parts.
    EXPECT_EQ(made->entries.front().component, static_cast<std::int32_t>(brain));
    EXPECT_EQ(countOf(*made, brain), 1);
    for (std::uint32_t const crew : {kBridge, kLifeSupport, kQuarters}) EXPECT_EQ(countOf(*made, crew), 0) << crew;
}

// The hull demands a bridge and the only one now needs Command 1, so the same build fails before
// that level and succeeds with it. A hull position outside the table also gives nothing.
TEST_F(DesignBuilding, ADesignWithProblemsGivesNothing) {
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        ruleset.techAreas = {techArea("Command")};
        ruleset.components[kBridge].requirements = {TechRequirement{0, 1}};
    });
    EXPECT_FALSE(build(wanted, kWarship));  // no bridge researched
    us().research.tech_levels = {1};
    EXPECT_TRUE(build(wanted, kWarship));
    EXPECT_FALSE(build(wanted, 9999));
}

TEST_F(DesignBuilding, PlatingFillsWhatTheFillLeaves) {
    std::uint32_t const mixed = kDesignerParts;
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        // No vehicle can carry the shield now. Otherwise the fill would take shields and the
        // armour would not be put to the test.
        ruleset.components[kShield].vehicleTypes = 0;
        Component armour;
        armour.name = "Mixed Armour";
        armour.vehicleTypes = kShipBit;
        armour.tonnage = 16;
        // The second ability keeps this part from counting as plain armour, so the plating passes
        // over it even though it stands last in the table.
        armour.abilities = {ability("Armor", "5"), ability("Supply Storage", "10")};
        ruleset.components.push_back(armour);
    });
    std::optional<Design> const made = build(wanted, kWarship);
    ASSERT_TRUE(made);
    // The fill takes the best armour, the plating the last plain armour.
    Parts expected{kBridge, kLifeSupport, kQuarters};
    // After 30 kT of crew parts 170 kT remain: ten plates of 16 kT take 160, an eleventh does not
    // fit, and the plain armour of 10 kT fills the rest exactly.
    expected.insert(expected.end(), 10, static_cast<std::int32_t>(mixed));
    expected.push_back(kArmour);
    EXPECT_EQ(partsOf(*made), expected);
}

TEST_F(DesignBuilding, MountsFromTheLastThatIsResearchedFitsAndLeavesRoom) {
    useDesignerRules([](ruleset::Ruleset& ruleset) {
        ruleset.techAreas = {techArea("Mounts")};
        auto const mount = [&](std::string name, std::int32_t tonnagePercent, std::int32_t level) {
            Mount made;
            made.longName = std::move(name);
            made.tonnagePercent = tonnagePercent;
            made.weaponTypeRequirement = "Any";
            if (level > 0) made.requirements = {TechRequirement{0, level}};
            ruleset.mounts.push_back(made);
        };
        // The order sets the mount numbers checked below. A laser of 20 kT weighs 10 kT with mount
        // 0, 60 kT with mount 1 and 10 kT with mount 2.
        mount("Compact", 50, 0);
        mount("Heavy", 300, 0);
        mount("Advanced", 50, 5);
    });
    wanted = plainTemplate("Attack Ship");
    wanted.mustHaveAbilities = {"Weapon"};
    wanted.majorityCompAbility = "Weapon";
    wanted.majorityCompSpacesPerOne = 50;
    wanted.majorityWeaponFamilies = {200, 0, 0, 0, 0};
    // Gathers the mounts of the lasers in design order and checks on the way that no other part
    // was given one.
    auto const laserMounts = [](Design const& design) {
        std::vector<std::int32_t> mounts;
        for (DesignEntry const& entry : design.entries) {
            if (entry.component == kLaser) {
                mounts.push_back(entry.mount);
            } else {
                EXPECT_EQ(entry.mount, -1) << entry.component;
            }
        }
        return mounts;
    };
    std::optional<Design> made = build(wanted, kWarship);
    ASSERT_TRUE(made);
    // The heavy mount fits only once four compact ones have made room.
    EXPECT_EQ(laserMounts(*made), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0, 0, 0}));
    us().research.tech_levels = {5};
    made = build(wanted, kWarship);
    ASSERT_TRUE(made);
    // Once researched, the last mount is tried first and fits each time, so the others are not
    // reached. The round brackets matter: they make eight entries of 2, while braces would make
    // the two entries 8 and 2.
    EXPECT_EQ(laserMounts(*made), std::vector<std::int32_t>(8, 2));
}

TEST_F(DesignBuilding, TheStrategyByNameOrByTheMovementTheTypeWishesFor) {
    auto const strategy = [](std::string name, std::string movement) {
        Strategy made;
        made.name = std::move(name);
        // A strategy with no movement, such as Kamikaze here, can be reached by its name alone.
        if (!movement.empty()) made.settings.push_back({"Primary Movement Strategy", std::move(movement)});
        return made;
    };
    // The cases expect positions in this list. Default and Blitz share a movement, and an attack
    // ship with no name given gets the earlier one, 0.
    us().strategies = {strategy("Default", "Optimal Weapons Range"), strategy("Careful", "Don't Get Hurt"),
                       strategy("Rammer", "Ram Enemy"),           strategy("Kamikaze", ""),
                       strategy("Troopers", "Drop Troops Near"),  strategy("Boarders", "Board Enemy Ships"),
                       strategy("Blitz", "Optimal Weapons Range")};
    struct Case {
        char const* designType;
        char const* defaultStrategy;
        std::int32_t strategy;
    };
    // A default strategy is looked up by name first, in any case, so "blitz" gives 6. "Ram" gives
    // Kamikaze at 3 and not Rammer at 2, though that name begins with it. A name that leads
    // nowhere falls back to the movement for the design type: 0 for the attack ship, 1 for the
    // mine layer.
    for (Case const c :
         {Case{"Attack Ship", "", 0}, Case{"Drone Carrier", "", 1}, Case{"Anti-Ship Drone", "", 2},
          Case{"Troop Transport", "", 4}, Case{"Troop", "", 4}, Case{"Boarding Ship", "", 5},
          Case{"Colony (Rock)", "", 1}, Case{"Mine Layer", "", 1}, Case{"Attack Ship", "blitz", 6},
          Case{"Attack Ship", "Ram", 3}, Case{"Attack Ship", "Nothing Like It", 0},
          Case{"Mine Layer", "Nothing Like It", 1}}) {
        ai::DesignTemplate typed = plainTemplate(c.designType);
        typed.defaultStrategy = c.defaultStrategy;
        EXPECT_EQ(ai::strategyForDesign(us(), typed), c.strategy) << c.designType << " / " << c.defaultStrategy;
    }
    wanted = plainTemplate("Drone Carrier");
    std::optional<Design> const made = build(wanted, kWarship);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->strategy, 1);
    us().strategies.clear();
    // Without any strategies the answer is still 0, so a caller cannot take it as proof that an
    // entry exists.
    EXPECT_EQ(ai::strategyForDesign(us(), wanted), 0);
}

// The planner is given no hull and finds one itself, so the data set must hold a fitting hull and
// parts for every template. A new built-in template that asks for more fails here until the data
// set has it too.
TEST_F(DesignBuilding, EveryBuiltInTemplateGivesADesignThatPassesTheCheck) {
    ai::AiSettings const settings;
    for (ai::DesignTemplate const& template_ : ai::builtInDesignTemplates()) {
        std::optional<Design> const made = ai::designFromTemplate(*rules, us(), template_, 0, settings);
        // Ends the test at the first template without a design, so the templates after it are not
        // tried in that run.
        ASSERT_TRUE(made) << template_.name;
        EXPECT_EQ(made->owner, kUs);
        EXPECT_EQ(made->design_type, template_.designType);
        EXPECT_TRUE(designStats(*rules, &us(), made->hull, made->entries).problems.empty()) << template_.name;
    }
}

}  // namespace
}  // namespace vastrel::game::testing
