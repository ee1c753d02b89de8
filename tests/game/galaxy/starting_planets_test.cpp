// The homes of a new game's empires: what the placement is told, the
// homeworlds put into the state, the further starting planets (linked
// systems, existing planets, new ones), and the colonies on every starting
// planet with their values, people and facilities.

#include "game/galaxy/starting_planets.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include "home_fixture.h"
#include "map_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::HandGalaxy;
using testing::start;

// Facility numbers of the data set below.
enum : std::int32_t { kPort, kYard, kDepot, kMine, kRefinery, kFarm, kLab, kBetterMine };

using Facilities = std::vector<std::int32_t>;

// The home data set with one tech area ("Basics", levels 1 to 5), a
// facility for each ability a starting colony asks for (a better mine
// needing level 3), and the trait "No Spaceports".
ruleset::Ruleset facilityRuleset() {
    // Each setting a test relies on is laid over the shared home data here. Tests that need other
    // values edit the fixture's copy, or assign a new result of this function to it.
    ruleset::Ruleset set = testing::homeRuleset();
    set.techAreas = {testing::techArea("Basics")};
    set.techAreas[0].maximumLevel = 5;
    // Each facility asks for a level in area 0, the only area. The default of 1 is what addEmpire
    // grants, so a fresh empire can build everything but the Better Mine, which needs level 3.
    auto const made = [](std::string name, std::string ability, std::int32_t level = 1) {
        return testing::facility(std::move(name), 0, 1, {TechRequirement{0, level}},
                                 {testing::ability(std::move(ability), "10")});
    };
    // The order must match the enumerators kPort to kBetterMine, because the expected lists
    // compare positions in this vector. A facility put in the middle shifts every number after it.
    set.facilities = {made("Port", "Spaceport"),
                      made("Yard", "Space Yard"),
                      made("Depot", "Supply Generation"),
                      made("Mine", "Resource Generation - Minerals"),
                      made("Refinery", "Resource Generation - Radioactives"),
                      made("Farm", "Resource Generation - Organics"),
                      made("Lab", "Point Generation - Research"),
                      made("Better Mine", "Resource Generation - Minerals", 3)};
    // It is the only trait in the list, so a race holds it by listing index 0.
    set.racialTraits = {testing::trait("Groundbound", "No Spaceports", {})};
    return set;
}

// Tests draw a map in hand, add empires to state, adjust set if needed and then call settle. The
// rules are built from set on first use, so changes to set have to come before that or be followed
// by a reset of madeRules.
class StartingPlanets : public ::testing::Test {
protected:
    Rules const& rules() {
        // The built rules are kept for later calls. An edit to set after the first call has no
        // effect until madeRules is reset, which is why the loops over settings reset it in every
        // round.
        if (!madeRules) madeRules = testing::makeRules(set);
        return *madeRules;
    }

    EmpireId addEmpire(std::uint8_t kind = kEmpireHuman) {
        Empire empire;
        // The id is the empire's position in state.empires, which explored and the tests use as an
        // index. The first empire added is 0 and the second is 1.
        empire.id = EmpireId{static_cast<std::int32_t>(state.empires.size())};
        empire.name = "Empire " + std::to_string(empire.id.value);
        empire.kind = kind;
        // One level for the one tech area of the data set. Level 1 meets the requirement of every
        // facility except the Better Mine.
        empire.research.tech_levels = {1};
        state.empires.push_back(empire);
        return empire.id;
    }

    // The hand galaxy becomes the state's, then the empires settle.
    void settle(std::vector<ObjectId> const& homeworlds) {
        // The galaxy is copied, so planets added while settling show up in state.galaxy and not in
        // hand.galaxy. Tests compare the two sizes to see whether a planet was added.
        state.galaxy = hand.galaxy;
        // The colony list has one entry per object, indexed by object id. Resizing keeps entries a
        // test has filled in beforehand, such as a colony of another empire.
        state.colonies.resize(state.galaxy.objects.size());
        settleStartingPlanets(rules(), state, homeworlds);
    }

    [[nodiscard]] Colony const* colony(ObjectId planet) const { return state.findColony(planet); }
    // Reads the settled copy in state, not the hand galaxy, so the values set by settling are
    // visible. The id must belong to an object of the state's galaxy, since it is used directly as
    // an index.
    [[nodiscard]] Object const& object(ObjectId planet) const {
        return state.galaxy.objects[static_cast<std::size_t>(planet.value)];
    }
    [[nodiscard]] std::vector<ObjectId> coloniesOf(EmpireId empire) const { return state.empireColonies(empire); }
    [[nodiscard]] bool explored(EmpireId empire, SystemId system) const {
        return state.empires[static_cast<std::size_t>(empire.value)].knowledge.hasExplored(system);
    }

    // Three draws below 10 for the percent values of one planet.
    static void drawValues(Random& random) {
        // The results are thrown away because only the position of the random stream matters.
        // Comparing the advanced copy with the state's generator then shows that exactly this many
        // draws were made.
        for (int i = 0; i < 3; ++i) (void)random.below(10);
    }

    ruleset::Ruleset set = facilityRuleset();
    std::shared_ptr<Rules const> madeRules;
    HandGalaxy hand;
    GameState state;
};

// --- What the placement is told and what it leaves in the state. ---

TEST_F(StartingPlanets, TheOptionsComeFromTheGameAndTheMap) {
    GameOptions options;
    options.evenly_distributed = false;
    options.same_system_allowed = true;
    options.finite_resources = true;
    options.all_planets_same_size = false;
    GalaxyMap map;
    // The first number of a point is its system and the last its empire. With two systems only 0
    // and 1 name one, so the points with -1 and 5 are the ones the filtered list has to lose.
    map.starts = {start(0, 1, 1, -1), start(-1, 2, 2, 0), start(5, 3, 3, 1), start(1, 4, 4, 2)};
    struct Case {
        std::int32_t value;
        std::int32_t normal;
        char const* level;
    };
    // Values outside 0 to 2 fall back to 1 and are not moved to the nearest end: 9 gives Medium,
    // not High, and -3 gives Medium, not Low.
    for (Case const c : {Case{0, 0, "Low"}, Case{1, 1, "Medium"}, Case{2, 2, "High"}, Case{-3, 1, "Medium"},
                         Case{9, 1, "Medium"}}) {
        options.home_planet_value = c.value;
        // Without a map the list of starting points stays empty, whatever the other options say.
        HomeworldOptions const told = homeworldOptions(options, nullptr, false, 2);
        EXPECT_EQ(told.homePlanetValue, c.normal);
        EXPECT_EQ(homePlanetValueLevel(c.value), c.level);
        EXPECT_FALSE(told.evenlyDistributed);
        EXPECT_TRUE(told.sameSystemAllowed);
        EXPECT_TRUE(told.finiteResources);
        EXPECT_FALSE(told.allPlanetsSameSize);
        EXPECT_TRUE(told.startingPoints.empty());
    }
    // Every point of the map; with the mods' hooks only those naming a system.
    EXPECT_EQ(homeworldOptions(options, &map, false, 2).startingPoints, map.starts);
    // The 2 is the number of systems the filter checks against. The surviving points keep their
    // order and their empire numbers, even where the number is -1.
    EXPECT_EQ(homeworldOptions(options, &map, true, 2).startingPoints,
              (std::vector<StartingPoint>{start(0, 1, 1, -1), start(1, 4, 4, 2)}));
}

TEST_F(StartingPlanets, TheHomeworldsGiveTheEmpiresTheirHomes) {
    SystemId const alpha = hand.system("Alpha");
    SystemId const beta = hand.system("Beta");
    ObjectId const first = hand.planet(alpha, 3, 4);
    ObjectId const second = hand.planet(beta, 8, 2);
    addEmpire();
    addEmpire();
    state.galaxy = hand.galaxy;
    HomeworldOptions options;
    options.allPlanetsSameSize = true;
    // The first point belongs to empire 1 and the second, with -1, to the common pool. The third
    // names empire 7, which does not exist here. Empire 0 has no point of its own, so it draws (3,
    // 4) from the pool, and that point alone leaves the list.
    options.startingPoints = {start(1, 8, 2, 1), start(0, 3, 4, -1), start(0, 5, 5, 7)};
    std::vector<HomeRequest> const requests(2, HomeRequest{"", "Rock", "Oxygen"});

    auto const placed = placeGameHomeworlds(rules(), state, requests, options);
    ASSERT_TRUE(placed.ok()) << placed.error();
    // The result is in empire order, not in the order of the points: Alpha's planet comes first
    // although empire 1's point leads the list.
    EXPECT_EQ(placed.value(), (std::vector<ObjectId>{first, second}));
    EXPECT_EQ(state.empires[0].home_system, alpha);
    EXPECT_EQ(state.empires[0].home_sector, (Sector{3, 4}));
    EXPECT_EQ(state.empires[1].home_system, beta);
    EXPECT_EQ(state.empires[1].home_sector, (Sector{8, 2}));
    // Placement also sizes the lists that are indexed by object id, the colonies and what each
    // empire knows, so later code can look up any object of the galaxy.
    EXPECT_EQ(state.colonies.size(), state.galaxy.objects.size());
    EXPECT_EQ(state.empires[1].knowledge.objects_known.size(), state.galaxy.objects.size());
    // The points no empire drew from the pool stay with the game.
    EXPECT_EQ(state.starting_points, (std::vector<StartingPoint>{start(1, 8, 2, 1), start(0, 5, 5, 7)}));

    // With no systems there is nowhere to place anyone. The failure comes back as an error text in
    // the result.
    state.galaxy = Galaxy{};
    auto const refused = placeGameHomeworlds(rules(), state, requests, options);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "The quadrant has no systems.");
}

// --- The colonies. ---

TEST_F(StartingPlanets, OneStartingPlanetLooksNowhereElseAndDrawsOnlyTheValues) {
    // The count includes the homeworld, so 1 means that no further planet is wanted.
    state.options.starting_planets = 1;
    SystemId const home = hand.system("Home");
    SystemId const next = hand.system("Next");
    hand.link(home, next);
    ObjectId const homeworld = hand.planet(home, 6, 6);
    // A second planet just like the homeworld, one link away. It would qualify as a further
    // planet, so leaving it alone shows that the search did not run.
    hand.planet(next, 6, 6);
    EmpireId const empire = addEmpire();
    // The generator is copied before settling and moved on by hand. Equal states afterwards prove
    // both the number of draws and that none was spent on a search.
    Random expected = state.random_state;
    drawValues(expected);
    settle({homeworld});
    EXPECT_EQ(state.random_state, expected);
    EXPECT_EQ(coloniesOf(empire), (std::vector<ObjectId>{homeworld}));
    EXPECT_TRUE(explored(empire, home));
    // A linked system becomes explored only when the search for further planets looks into it, and
    // here it does not.
    EXPECT_FALSE(explored(empire, next));
}

TEST_F(StartingPlanets, ANeutralEmpireGetsOnlyItsHomeworld) {
    // Three planets are asked for and a matching one lies in the home system. The neutral kind
    // alone keeps the empire to its homeworld, and the three draws are those for that one planet's
    // values.
    state.options.starting_planets = 3;
    SystemId const home = hand.system("Home");
    ObjectId const homeworld = hand.planet(home, 6, 6);
    hand.planet(home, 2, 2);
    EmpireId const neutral = addEmpire(kEmpireNeutral);
    Random expected = state.random_state;
    drawValues(expected);
    settle({homeworld});
    EXPECT_EQ(coloniesOf(neutral), (std::vector<ObjectId>{homeworld}));
    EXPECT_EQ(state.random_state, expected);
}

TEST_F(StartingPlanets, AHomeworldColonyHoldsTheRacesPeopleAndIsClaimed) {
    SystemId const home = hand.system("Home");
    hand.system("Other");
    ObjectId const homeworld = hand.planet(home, 6, 6);
    // No size record is called Weird. The planet still becomes a colony, which exercises the path
    // where population and facility limits cannot be looked up.
    ObjectId const sizeless = hand.planet(SystemId{1}, 6, 6, "Rock", "Oxygen", "Weird");
    EmpireId const empire = addEmpire();
    EmpireId const other = addEmpire();
    // The claim on system 1 exists before settling. The home system, number 0, has to be added in
    // front of it and the old claim has to survive.
    state.empires[0].claimed_systems = {SystemId{1}};
    // The list has to reach the homeworld's id before the entry below is written. The resize in
    // settle then leaves that entry in place.
    state.colonies.resize(hand.galaxy.objects.size());
    // The homeworld's slot already holds another empire's mining colony. Settling must replace the
    // whole entry, or the old owner and colony type would show through in the checks below.
    Colony stale;
    stale.owner = other;
    stale.colony_type = "Mining";
    state.colonies[static_cast<std::size_t>(homeworld.value)] = stale;
    settle({homeworld, sizeless});

    Colony const* settled = colony(homeworld);
    ASSERT_NE(settled, nullptr);
    EXPECT_EQ(settled->planet, homeworld);
    EXPECT_EQ(settled->owner, empire);
    EXPECT_EQ(settled->colony_type, "Homeworld");
    EXPECT_EQ(settled->homeworld, 1);
    EXPECT_EQ(settled->population, (PopulationGroups{{empire, 3000}}));  // a medium planet's
    EXPECT_EQ(state.empires[0].claimed_systems, (std::vector<SystemId>{home, SystemId{1}}));

    // A planet without a size record: nobody lives there, nothing is built.
    Colony const* bare = colony(sizeless);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->owner, other);
    // The owner's group is present with a count of 0, so the list itself is not empty.
    EXPECT_EQ(bare->population, (PopulationGroups{{other, 0}}));
    EXPECT_TRUE(bare->facilities.empty());
}

// With finite resources a planet gets an amount, not a percentage. The home planet value picks the
// Low, Medium or High setting, and all three resources receive the same number.
TEST_F(StartingPlanets, FiniteValuesAreTheSettingsAmountWithoutADraw) {
    struct Case {
        std::int32_t homeValue;
        std::vector<std::pair<char const*, char const*>> settings;
        std::int32_t value;
    };
    // In order: the default amount; a setting taken as it is; 35000 held down to a maximum of
    // 30000; a negative amount raised to 0; and an amount beyond 32 bits, which ends at 2147483647
    // even though the configured maximum is higher.
    Case const cases[] = {
        {1, {}, 20000},
        {2, {{"Plr Planet Value High Resources", "35000"}}, 35000},
        {0, {{"Plr Planet Value Low Resources", "35000"}, {"Maximum Planet Resource Value", "30000"}}, 30000},
        {0, {{"Plr Planet Value Low Resources", "-10"}}, 0},
        {1, {{"Plr Planet Value Medium Resources", "99999999999"}, {"Maximum Planet Resource Value", "99999999999"}},
         std::numeric_limits<std::int32_t>::max()},
    };
    for (Case const& c : cases) {
        // Every round starts from fresh data, rules, state and map. Otherwise a setting from an
        // earlier case, such as the lower maximum, would still apply in the next one.
        set = facilityRuleset();
        madeRules.reset();
        for (auto const& [key, value] : c.settings) set.settings.set(key, value);
        state = GameState{};
        hand = HandGalaxy{};
        state.options.finite_resources = true;
        state.options.home_planet_value = c.homeValue;
        ObjectId const homeworld = hand.planet(hand.system("Home"), 6, 6);
        addEmpire();
        Random const before = state.random_state;
        settle({homeworld});
        Object const& planet = object(homeworld);
        EXPECT_EQ(planet.minerals, c.value) << c.homeValue;
        EXPECT_EQ(planet.organics, c.value);
        EXPECT_EQ(planet.radioactives, c.value);
        // Unlike the percent values, finite amounts leave the random stream untouched, so
        // everything drawn afterwards depends on this option.
        EXPECT_EQ(state.random_state, before);
    }
}

// Each value is the setting plus a draw from 0 to 9 minus 4, so it lies between 4 below and 5
// above. The default 100 gives 96 to 105.
TEST_F(StartingPlanets, PercentValuesAreTheSettingGiveOrTakeAFewOneDrawEach) {
    struct Case {
        char const* base;     // "Plr Planet Value Medium Percent"; null: the default 100
        char const* maximum;  // "Maximum Planet Percent Value"; null: the default 250
    };
    constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
    // Base 248 can reach 253 and is cut to 250, and base 2 can fall to -2 and is raised to 0. Base
    // 2147483647 can reach 2147483652 under its huge maximum and must stop at 2147483647, while
    // the lowest base ends at 0.
    Case const cases[] = {{nullptr, nullptr}, {"248", nullptr}, {"2", nullptr},
                          // Beyond 32 bits the sum must neither wrap nor go negative.
                          {"2147483647", "9000000000"}, {"-2147483648", nullptr}};
    for (Case const& c : cases) {
        set = facilityRuleset();
        madeRules.reset();
        if (c.base != nullptr) set.settings.set("Plr Planet Value Medium Percent", c.base);
        if (c.maximum != nullptr) set.settings.set("Maximum Planet Percent Value", c.maximum);
        std::int64_t const base = c.base != nullptr ? std::stoll(c.base) : 100;
        std::int64_t const maximum = c.maximum != nullptr ? std::stoll(c.maximum) : 250;
        state = GameState{};
        hand = HandGalaxy{};
        ObjectId const homeworld = hand.planet(hand.system("Home"), 6, 6);
        addEmpire();
        // Copied before settling, because settling advances the state's own generator.
        Random expected = state.random_state;
        std::vector<std::int64_t> wanted;
        for (int i = 0; i < 3; ++i) {
            // The sum is formed in 64 bits so that the expectation itself cannot overflow at the
            // extreme bases.
            std::int64_t const value = base + static_cast<std::int64_t>(expected.below(10)) - 4;
            // There are two limits: first 0 to the configured maximum, then the largest 32-bit
            // number, which matters when the maximum is set higher than that, as with 9000000000.
            wanted.push_back(std::min(std::clamp<std::int64_t>(value, 0, maximum), kMax32));
        }
        settle({homeworld});
        Object const& planet = object(homeworld);
        // The draws are used in a fixed order: minerals, organics, radioactives. Swapping two of
        // them would change the galaxy that a given seed produces.
        EXPECT_EQ(planet.minerals, wanted[0]) << (c.base != nullptr ? c.base : "default");
        EXPECT_EQ(planet.organics, wanted[1]);
        EXPECT_EQ(planet.radioactives, wanted[2]);
        EXPECT_EQ(state.random_state, expected);
    }
}

TEST_F(StartingPlanets, AncientRuinsAreRemovedAndTheOtherAbilitiesKeepTheirOrder) {
    ObjectId const homeworld = hand.planet(hand.system("Home"), 6, 6);
    // Ruins stand first and third among the four, so removing them has to close a gap in the
    // middle. The lower case name shows that ability names are compared without regard to case.
    hand.at(homeworld).abilities = {testing::ability("Ancient Ruins", "1"), testing::ability("Sector - Damage", "5"),
                                    testing::ability("ancient ruins unique", "2"),
                                    testing::ability("Supply Generation", "3")};
    addEmpire();
    settle({homeworld});
    std::vector<Ability> const& left = object(homeworld).abilities;
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(left[0].name, "Sector - Damage");
    EXPECT_EQ(left[1].name, "Supply Generation");
}

// --- Facilities. ---

TEST_F(StartingPlanets, FacilitiesComeInTheirOrderAndSpareSlotsAlternate) {
    struct Case {
        char const* what;
        char const* size;  // of the planet: 4, 6 or 10 facilities
        bool noSpaceports;
        std::int32_t level;  // 5: research complete
        Facilities facilities;
    };
    // Small has 3 slots here; without a spaceport the yard moves up to the first. Huge has 10: six
    // go to the fixed list from port to farm, and the other four alternate between lab and mine,
    // starting with the lab. With research complete the spare slots take mines only, and the best
    // mine available, the Better Mine, stands wherever a mine is due.
    Case const cases[] = {
        {"three slots, no spaceports", "Small", true, 1, {kYard, kDepot, kMine}},
        {"six slots", "Medium", false, 1, {kPort, kYard, kDepot, kMine, kRefinery, kFarm}},
        {"ten slots", "Huge", false, 1, {kPort, kYard, kDepot, kMine, kRefinery, kFarm, kLab, kMine, kLab, kMine}},
        {"research complete", "Huge", false, 5,
         {kPort, kYard, kDepot, kBetterMine, kRefinery, kFarm, kBetterMine, kBetterMine, kBetterMine, kBetterMine}},
    };
    for (Case const& c : cases) {
        set = facilityRuleset();
        set.planetSizes[1].maxFacilities = 3;  // Small
        madeRules.reset();
        state = GameState{};
        hand = HandGalaxy{};
        ObjectId const homeworld = hand.planet(hand.system("Home"), 6, 6, "Rock", "Oxygen", c.size);
        EmpireId const empire = addEmpire();
        // Level 5 is the maximum of the only tech area, so it is what makes research complete. It
        // also opens the Better Mine, which level 1 does not.
        state.empires[0].research.tech_levels = {c.level};
        if (c.noSpaceports) state.empires[0].race.traits = {0};
        // Checks the premise of the case before settling. Were the level and the data set to drift
        // apart, the facility list would be tested under the wrong condition.
        ASSERT_EQ(rules().researchComplete(state, state.empires[0]), c.level == 5) << c.what;
        settle({homeworld});
        Colony const* settled = colony(homeworld);
        ASSERT_NE(settled, nullptr) << c.what;
        EXPECT_EQ(settled->owner, empire);
        EXPECT_EQ(settled->facilities, c.facilities) << c.what;
    }
}

TEST_F(StartingPlanets, WithoutMinesOrLabsTheSpareSlotsStayEmpty) {
    // The enumerator serves as a count: kMine is 3, so entries 0 to 2 remain and keep their
    // numbers. Of the ten slots of a Huge planet seven then stay empty, as ports, yards and depots
    // are not repeated to fill them.
    set.facilities.resize(kMine);  // port, yard and depot only
    ObjectId const homeworld = hand.planet(hand.system("Home"), 6, 6, "Rock", "Oxygen", "Huge");
    addEmpire();
    settle({homeworld});
    ASSERT_NE(colony(homeworld), nullptr);
    EXPECT_EQ(colony(homeworld)->facilities, (Facilities{kPort, kYard, kDepot}));
}

// --- Further starting planets. ---

TEST_F(StartingPlanets, ExistingPlanetsAreTakenInGridOrder) {
    struct Case {
        bool sameSize;
        std::int32_t wanted;  // starting planets
        std::vector<std::int32_t> further;  // planets of the list below, in the order taken
    };
    SystemId const home = hand.system("Home");
    ObjectId const homeworld = hand.planet(home, 6, 6);
    std::vector<ObjectId> const planets{
        hand.planet(home, 2, 0),                     // 0: someone lives there
        hand.planet(home, 3, 0, "Rock", "Methane"),  // 1: unbreathable
        hand.planet(home, 5, 0, "Rock", "Oxygen", "Small"),  // 2: not the home size
        hand.planet(home, 5, 1),                     // 3
        hand.planet(home, 1, 2, "rock", "oxygen"),   // 4: names match without case
    };
    Galaxy const galaxy = hand.galaxy;
    // The wanted number includes the homeworld, so 2 asks for one more planet. When any size will
    // do, planet 2 at (5, 0) comes ahead of planet 3, and planet 4 is no longer reached.
    Case const cases[] = {{true, 2, {3}}, {true, 3, {3, 4}}, {false, 3, {2, 3}}};
    for (Case const& c : cases) {
        state = GameState{};
        hand.galaxy = galaxy;
        state.options.all_planets_same_size = c.sameSize;
        state.options.starting_planets = c.wanted;
        EmpireId const empire = addEmpire();
        EmpireId const other = addEmpire(kEmpireComputer);
        state.colonies.resize(galaxy.objects.size());
        Colony settled;
        settled.planet = planets[0];
        settled.owner = other;
        state.colonies[static_cast<std::size_t>(planets[0].value)] = settled;
        Random expected = state.random_state;
        // The bound is inclusive to count the homeworld as well. With two further planets that
        // makes nine draws, all for values: choosing among existing planets draws nothing.
        for (std::size_t i = 0; i <= c.further.size(); ++i) drawValues(expected);
        // One homeworld is passed for two empires, so only the first is settled.
        settle({homeworld});  // the other empire only holds the colony

        std::vector<ObjectId> taken;
        for (std::int32_t const index : c.further) taken.push_back(planets[static_cast<std::size_t>(index)]);
        std::vector<ObjectId> own = coloniesOf(empire);
        std::erase(own, homeworld);
        // Colonies are listed by object id, not in the order they were taken, so the expectation
        // is sorted the same way. The order of taking shows only in which planets were chosen.
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(own, taken) << c.wanted << (c.sameSize ? " same size" : " any size");
        EXPECT_EQ(state.galaxy.objects.size(), galaxy.objects.size());  // none added
        EXPECT_EQ(state.random_state, expected);
        for (ObjectId const planet : taken) EXPECT_EQ(colony(planet)->colony_type, "Homeworld");
    }
}

// Normally the search covers the home system and the systems linked to it. In a crowded quadrant
// it goes one link further.
TEST_F(StartingPlanets, ACrowdedQuadrantLooksTwoLinksAway) {
    SystemId const home = hand.system("Home");
    SystemId const near = hand.system("Near");
    SystemId const far = hand.system("Far");
    SystemId const barren = hand.system("Barren", testing::kBarrenType);
    hand.chain(home, far);
    hand.link(home, barren);
    ObjectId const homeworld = hand.planet(home, 6, 6);
    ObjectId const beyond = hand.planet(far, 4, 4);
    // This planet would fit and is only one link from home, but its system type rules it out. The
    // search must neither take it nor mark its system explored.
    hand.planet(barren, 4, 4);
    Galaxy const galaxy = hand.galaxy;
    struct Case {
        char const* maxSystems;  // 4 systems are crowded above 6 tenths of it
        bool farSearched;
    };
    // Six tenths of 100, 7 and 6 are 60, 4.2 and 3.6. Four systems exceed only the last, so 7 and
    // 6 lie on either side of the limit.
    for (Case const c : {Case{"100", false}, Case{"7", false}, Case{"6", true}}) {
        set.settings.set("Maximum Number Of Systems", c.maxSystems);
        madeRules.reset();
        state = GameState{};
        hand.galaxy = galaxy;
        state.options.starting_planets = 2;
        EmpireId const empire = addEmpire();
        settle({homeworld});
        std::vector<ObjectId> const own = coloniesOf(empire);
        ASSERT_EQ(own.size(), 2U) << c.maxSystems;
        EXPECT_EQ(own[1] == beyond, c.farSearched) << c.maxSystems;
        EXPECT_TRUE(explored(empire, near));
        EXPECT_EQ(explored(empire, far), c.farSearched);
        EXPECT_FALSE(explored(empire, barren));  // empires may not start there
        // Neither the home system nor Near has a planet to spare, so a new one is made. It is
        // appended to the objects, which gives it the old object count as its id, and it copies
        // the homeworld's size and surface.
        if (!c.farSearched) {
            Object const& added = object(own[1]);
            EXPECT_EQ(own[1].value, static_cast<std::int32_t>(galaxy.objects.size()));
            EXPECT_TRUE(added.system == home || added.system == near);
            EXPECT_EQ(added.size, "Medium");
            EXPECT_EQ(added.surface, "Rock");
            // The colony list has to grow with the objects, or the new planet's id would point
            // past its end.
            EXPECT_EQ(state.colonies.size(), state.galaxy.objects.size());
        }
    }
}

// Inner sectors run from 1 to 11 on both axes. With one of them free the planet goes there; with
// none free it shares a drawn sector with whatever already stands in it.
TEST_F(StartingPlanets, ANewPlanetTakesAFreeInnerSectorOrADrawnOne) {
    for (bool const oneFree : {false, true}) {
        state = GameState{};
        hand = HandGalaxy{};
        SystemId const home = hand.system("Home");
        // On the outer ring the homeworld takes up no inner sector, so the storms alone decide
        // what is free.
        ObjectId const homeworld = hand.planet(home, 0, 6);  // on the outer ring
        for (int y = 1; y <= 11; ++y) {
            for (int x = 1; x <= 11; ++x) {
                if (!(oneFree && x == 4 && y == 9)) hand.object(home, kObjectStorm, x, y);
            }
        }
        state.options.starting_planets = 2;
        EmpireId const empire = addEmpire();
        Random expected = state.random_state;
        Sector wanted{4, 9};
        if (!oneFree) {
            // The x is drawn before the y, and both are the first draws of all. The new planet's
            // place is therefore settled before any planet's percent values, the homeworld's
            // included, and moving either step would change every value after it.
            wanted.x = static_cast<std::uint8_t>(expected.below(11) + 1);
            wanted.y = static_cast<std::uint8_t>(expected.below(11) + 1);
        }
        settle({homeworld});
        std::vector<ObjectId> const own = coloniesOf(empire);
        ASSERT_EQ(own.size(), 2U);
        EXPECT_EQ(object(own[1]).sector, wanted) << oneFree;
    }
}

TEST_F(StartingPlanets, NoFurtherPlanetBesideAnotherEmpireUnlessSharingIsAllowed) {
    SystemId const home = hand.system("Home");
    SystemId const theirs = hand.system("Theirs");
    SystemId const away = hand.system("Away");
    hand.link(home, theirs);
    ObjectId const homeworld = hand.planet(home, 6, 6);
    ObjectId const homeThere = hand.planet(theirs, 6, 6);
    ObjectId const free = hand.planet(theirs, 2, 2);
    ObjectId const homeAway = hand.planet(away, 6, 6);
    // Its surface and air do not suit the empire, so it can never be the planet taken. It only
    // serves to give the other empire a colony in the system.
    ObjectId const settledThere = hand.planet(theirs, 9, 9, "Ice", "Methane");
    Galaxy const galaxy = hand.galaxy;
    struct Case {
        bool homeworldThere;  // else only a colony of the other empire is there
        bool sharing;
    };
    // Both kinds of presence, a homeworld and an ordinary colony, are tried with sharing off and
    // on. Either one closes the system unless sharing is allowed.
    for (Case const c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        state = GameState{};
        hand.galaxy = galaxy;
        state.options.starting_planets = 2;
        state.options.same_system_allowed = c.sharing;
        EmpireId const empire = addEmpire();
        EmpireId const other = addEmpire(kEmpireNeutral);
        state.colonies.resize(galaxy.objects.size());
        if (!c.homeworldThere) {
            Colony settled;
            settled.planet = settledThere;
            settled.owner = other;
            state.colonies[static_cast<std::size_t>(settledThere.value)] = settled;
        }
        // The other empire comes second in the list, yet its homeworld must already count when the
        // first empire looks for its further planet. When only the colony should count, its
        // homeworld lies in Away, which has no link to home.
        settle({homeworld, c.homeworldThere ? homeThere : homeAway});
        std::vector<ObjectId> const own = coloniesOf(empire);
        // Holds in every case: where the linked system is closed, the empire still gets its second
        // planet, a new one.
        ASSERT_EQ(own.size(), 2U);
        EXPECT_EQ(own[1] == free, c.sharing) << c.homeworldThere << c.sharing;
        // A closed system is not even explored, as it is left out of the search altogether.
        EXPECT_EQ(explored(empire, theirs), c.sharing);
    }
}

}  // namespace
}  // namespace vastrel::game
