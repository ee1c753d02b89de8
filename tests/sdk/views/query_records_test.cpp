// The records queries and the view share: abilities, design figures, the
// economy, turn figures, races, requirements, formation positions and the
// construction queue with its forecast.
#include "game/numbers/resource_turns.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "sdk/views/query_records.h"
#include "sdk/views/queue_forecast.h"

#include "game/newgame/sample_new_game.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// The two ends of the 64-bit range serve twice below: as the limits of ability text that still
// reads as a number, and as the bounds that net income is held at.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Keys come back in the order the map holds them, so comparing with a vector pins the order of the
// written fields as well as their names. Adding, dropping or moving a field fails the test that
// lists them.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

TEST(QueryRecords, AbilityValues) {
    struct Case {
        char const* text;
        Value value;
    };
    // Blank text counts as 0, and spaces around a whole number are ignored. Anything else stays
    // text exactly as given, outer spaces included, as " EM Active " shows. A tab is not ignored,
    // a leading plus or a fraction is not a number, and neither is a value one past either limit's
    // reach: 9223372036854775807 is a number, 9223372036854775808 is text.
    Case const cases[] = {
        {"", Value(0)},
        {"   ", Value(0)},
        {" 12 ", Value(12)},
        {"-7", Value(-7)},
        {"+7", Value("+7")},
        {"1.5", Value("1.5")},
        {"99999999999999999999", Value("99999999999999999999")},
        {"9223372036854775807", Value(kMax)},
        {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
        {"9223372036854775808", Value("9223372036854775808")},
        {" EM Active ", Value(" EM Active ")},
        {"-", Value("-")},
        {"1 2", Value("1 2")},
        {"\t5", Value("\t5")},
    };
    // The quotes in the failure message make leading and trailing spaces visible.
    for (Case const& c : cases) EXPECT_EQ(abilityValue(c.text), c.value) << "'" << c.text << "'";
    game::Ability const ability{"Supply Storage", "Holds supply", " 500", "x"};
    // Each value is converted on its own, so " 500" becomes the number 500 while "x" stays text in
    // the same record. Comparing the text also fixes the key order, with the description last
    // although the struct holds it second.
    EXPECT_EQ(jsonText(encodeAbility(ability)),
              R"({"name":"Supply Storage","value1":500,"value2":"x","description":"Holds supply"})");
    std::vector<game::Ability> const two{ability, ability};
    EXPECT_EQ(encodeAbilities(two).list().size(), 2u);
}

class Aggregates : public ::testing::Test {
protected:
    Aggregates() {
        ruleset::Ruleset ruleset = game::testing::sampleRuleset();
        // The declaration has to be in place before the ruleset is moved into makeRules. It gives
        // "Warp Charge" a combining rule of its own, which the made-up "Mystery" names lack.
        ruleset.modAbilities = {{"Warp Charge", game::kModCombineMin, "drive"}};
        rules = game::testing::makeRules(std::move(ruleset));
    }
    // Goes through the game's own parser, so the tests aggregate the same form the rules work on.
    // The description is left empty because no aggregate shows it.
    static game::ParsedAbility parsed(std::string name, std::string value1, std::string value2 = "0") {
        return game::parseAbility(game::Ability{std::move(name), {}, std::move(value1), std::move(value2)});
    }
    std::shared_ptr<game::Rules const> rules;
};

TEST_F(Aggregates, GroupsByNameWithTheirTotals) {
    EXPECT_EQ(aggregateAbilities(*rules, {}), Value(Value::List{}));
    // The names are interleaved on purpose: groups must appear in the order their names are first
    // met, not where their last member stands. The totals are 100 + 50 = 150, 2 + 4 = 6, and 3.
    std::vector<game::ParsedAbility> const abilities{
        parsed("Supply Storage", "100"), parsed("Mystery One", "2"), parsed("Supply Storage", "50"),
        parsed("Mystery Two", "3"),      parsed("Mystery One", "4"),
    };
    // Names without a known combining rule are still added up, but are marked "unspecified" so
    // that a reader can tell the total from a declared sum.
    EXPECT_EQ(jsonText(aggregateAbilities(*rules, abilities)),
              R"([{"name":"Supply Storage","aggregation":"sum","value":150,"per_sight_type":null},)"
              R"({"name":"Mystery One","aggregation":"unspecified","value":6,"per_sight_type":null},)"
              R"({"name":"Mystery Two","aggregation":"unspecified","value":3,"per_sight_type":null}])");
}

TEST_F(Aggregates, DeclaredModAbilitiesAndSightTypes) {
    // With the smallest value winning, 7 and 3 give 3; falling back to adding would give 10.
    std::vector<game::ParsedAbility> const declared{parsed("Warp Charge", "7"), parsed("Warp Charge", "3")};
    Value const charge = aggregateAbilities(*rules, declared).list().at(0);
    EXPECT_EQ(*charge.find("aggregation"), Value("smallest"));
    EXPECT_EQ(*charge.find("value"), Value(3));
    // An empty Value is null: the key is present even when the ability is not split by sight type.
    EXPECT_EQ(*charge.find("per_sight_type"), Value());
    // For this ability the first value names the sight type and the second holds the level. The
    // two "EM Active" entries, 2 and 3, give 3 and not their sum of 5, and sight types without an
    // entry are written as 0.
    std::vector<game::ParsedAbility> const sensors{parsed("Sensor Level", "EM Active", "2"),
                                                   parsed("Sensor Level", "Psychic", "4"),
                                                   parsed("Sensor Level", "EM Active", "3")};
    Value const sight = aggregateAbilities(*rules, sensors).list().at(0);
    EXPECT_EQ(*sight.find("aggregation"), Value("per_sight_type"));
    EXPECT_EQ(jsonText(*sight.find("per_sight_type")),
              R"({"em_active":3,"em_passive":0,"psychic":4,"gravitic":0,"temporal":0})");
    EXPECT_EQ(abilityName(parsed("Sensor Level", "EM Active")), "Sensor Level");
    EXPECT_EQ(abilityName(parsed("Mystery One", "1")), "Mystery One");
}

TEST(QueryRecords, DesignFigures) {
    game::Rules const& rules = game::testing::sampleInstallation();
    // The player's starting designs, made by the computer designer.
    game::NewGameExtras extras;
    // Asks for designs for empire 0, which the loop below depends on.
    extras.designEmpires = {0};
    game::GameState const state = game::testing::madeGame(game::testing::fourEmpires(), extras);
    // Without this check an empty list would skip the loop, and its comparisons would pass without
    // running.
    ASSERT_FALSE(state.designs.empty());
    // Indexed by the numeric value of the vehicle type, so the order here must follow that
    // enumeration.
    char const* const vehicleTypes[] = {"ship", "base", "fighter", "satellite", "mine", "troop", "drone",
                                        "weapon_platform"};
    std::size_t armed = 0;
    for (game::Design const& design : state.designs) {
        // The encoder is given these same stats, so the comparisons below test how figures are
        // written and not how the game works them out.
        game::DesignStats const stats = game::designStats(rules, nullptr, design.hull, design.entries);
        Value const figures =
            encodeDesignFigures(rules, state, stats, static_cast<std::uint32_t>(design.hull), design.entries, &design);
        EXPECT_EQ(keysOf(figures),
                  (std::vector<std::string>{"vehicle_type", "tonnage_used", "tonnage_max", "cost", "maintenance",
                                            "structure", "movement", "supply", "cargo", "shields", "phased_shields",
                                            "engines", "weapons", "max_weapon_range", "weapon_damage",
                                            "offense_bonus", "defense_bonus", "space_yard", "colonize", "valid",
                                            "problems"}));
        EXPECT_EQ(*figures.find("tonnage_used"), Value(stats.tonnageUsed));
        EXPECT_EQ(*figures.find("tonnage_max"), Value(stats.hullSize));
        EXPECT_EQ(*figures.find("structure"), Value(stats.structure));
        EXPECT_EQ(*figures.find("movement"), Value(stats.speed));
        EXPECT_EQ(*figures.find("supply"), Value(stats.supplyStorage));
        EXPECT_EQ(*figures.find("cargo"), Value(stats.cargoSpace));
        EXPECT_EQ(*figures.find("shields"), Value(stats.shields));
        EXPECT_EQ(*figures.find("engines"), Value(stats.engines));
        EXPECT_EQ(*figures.find("weapons"), Value(stats.weapons));
        EXPECT_EQ(*figures.find("max_weapon_range"), Value(stats.maxRange));
        EXPECT_EQ(*figures.find("space_yard"), Value(stats.hasSpaceYard));
        EXPECT_EQ(*figures.find("cost"), json(jsonText(Value(Value::Map{
                                             {"minerals", Value(stats.cost.minerals)},
                                             {"organics", Value(stats.cost.organics)},
                                             {"radioactives", Value(stats.cost.radioactives)}}))));
        // Maintenance is not part of the stats. It comes from the rules for this game state and
        // this design, which is why the encoder takes both.
        game::Resources const upkeep = rules.designMaintenance(state, design);
        EXPECT_EQ(*figures.find("maintenance")->find("minerals"), Value(upkeep.minerals));
        EXPECT_EQ(*figures.find("valid"), Value(stats.problems.empty()));
        EXPECT_EQ(figures.find("problems")->list().size(), stats.problems.size());
        auto const type = static_cast<std::size_t>(stats.vehicleType);
        // Stops the test before the name table is read past its end, should a vehicle type be
        // added without a name here.
        ASSERT_LT(type, std::size(vehicleTypes));
        EXPECT_EQ(*figures.find("vehicle_type"), Value(vehicleTypes[type]));
        EXPECT_EQ(*figures.find("phased_shields"), Value(stats.phasedShields));
        // Surfaces are listed in a fixed order, Rock, Ice, then Gas Giant, and a design that can
        // colonize nothing gets an empty list, not null.
        Value::List colonize;
        if (stats.colonizeRock) colonize.emplace_back("Rock");
        if (stats.colonizeIce) colonize.emplace_back("Ice");
        if (stats.colonizeGas) colonize.emplace_back("Gas Giant");
        EXPECT_EQ(*figures.find("colonize"), Value(colonize));
        // The damage at range 1 of every entry that is a weapon of the rules.
        std::int64_t damage = 0;
        for (game::DesignEntry const& entry : design.entries) {
            // The lookup can give null, and components that are not weapons carry the type None;
            // neither adds to the damage.
            game::Component const* component = rules.component(static_cast<std::uint32_t>(entry.component));
            if (component != nullptr && component->weapon.type != game::WeaponType::None)
                damage += rules.weaponDamage(entry, 1);
        }
        // Counted so that the check after the loop can prove the damage sum was compared with
        // something other than 0 at least once.
        if (damage > 0) ++armed;
        EXPECT_EQ(*figures.find("weapon_damage"), Value(damage));
        game::ToHitModifiers const bonuses = rules.designToHit(static_cast<std::uint32_t>(design.hull), design.entries);
        EXPECT_EQ(*figures.find("offense_bonus"), Value(bonuses.offense));
        EXPECT_EQ(*figures.find("defense_bonus"), Value(bonuses.defense));
        // The same hull and entries without a design behind them have no upkeep to ask for, so
        // maintenance is written as null rather than 0.
        Value const unowned = encodeDesignFigures(rules, state, stats, static_cast<std::uint32_t>(design.hull),
                                                  design.entries, nullptr);
        EXPECT_EQ(*unowned.find("maintenance"), Value());
    }
    // The starting designs include warships, so the weapon figures are met.
    EXPECT_GT(armed, 0u);
    // Hull 99 makes the stats report a problem instead of failing, and the encoder must cope with
    // the same hull number and no entries.
    game::DesignStats broken = game::designStats(rules, nullptr, 99, {});
    ASSERT_FALSE(broken.problems.empty());
    Value const bad = encodeDesignFigures(rules, state, broken, 99, {}, nullptr);
    EXPECT_EQ(*bad.find("valid"), Value(false));
    game::DesignStats gas;
    gas.colonizeGas = true;
    EXPECT_EQ(*encodeDesignFigures(rules, state, gas, 0, {}, nullptr).find("colonize"), json(R"(["Gas Giant"])"));
    EXPECT_EQ(*encodeDesignFigures(rules, state, game::DesignStats{}, 0, {}, nullptr).find("colonize"), json("[]"));
    // Validity rests on the problem list alone: default stats describe nothing buildable, yet
    // count as valid because no problem is recorded.
    EXPECT_EQ(*encodeDesignFigures(rules, state, game::DesignStats{}, 0, {}, nullptr).find("valid"), Value(true));
}

TEST(QueryRecords, EconomyNetIsHeldAtTheLimits) {
    game::EconomyReport economy;
    economy.colonies = {10, 20, 30};
    economy.maintenance = {15, 5, 40};
    economy.construction = {5, 0, 0};
    // Storage losses are reported but take no part in the net. Minerals come to 10 - 15 - 5 = -10,
    // organics to 20 - 5 = 15 and radioactives to 30 - 40 = -10; counting the 99 would change all
    // three.
    economy.lost_to_storage = {99, 99, 99};
    Value const written = encodeEconomy(economy);
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"colonies", "remote_mining", "other_income", "trade",
                                                         "tariffs_in", "tariffs_out", "maintenance", "construction",
                                                         "lost_to_storage", "undelivered", "storage_capacity",
                                                         "research", "intelligence", "net"}));
    EXPECT_EQ(*written.find("net"), json(R"({"minerals": -10, "organics": 15, "radioactives": -10})"));
    // Minerals add the maximum twice and stop at the upper limit; organics subtract it twice and
    // stop at the lower. Radioactives are 1 + max - max = 1, whereas a sum cut off after each step
    // would lose the 1 and give 0.
    game::EconomyReport extreme;
    extreme.colonies = {kMax, 0, 1};
    extreme.trade = {kMax, 0, 0};
    extreme.tariffs_out = {0, kMax, 0};
    extreme.maintenance = {0, kMax, 0};
    extreme.construction = {0, 0, kMax};
    extreme.other_income = {0, 0, kMax};
    game::Resources const net = extreme.netIncome();
    // Exact wherever the true net fits, the limit where it does not.
    EXPECT_EQ(net.minerals, kMax);
    EXPECT_EQ(net.organics, kMin);
    EXPECT_EQ(net.radioactives, 1);
    EXPECT_EQ(*encodeEconomy(extreme).find("net"),
              json(R"({"minerals": 9223372036854775807, "organics": -9223372036854775808, "radioactives": 1})"));
    // Terms past the limits that cancel out give the plain net.
    game::EconomyReport cancelling;
    // Minerals are 3 max - 2 max - (max - 2) = 2, organics are 2 min - 2 min - 1 = -1, and
    // radioactives are max + 5 - max = 5. Subtracting the minimum matters too, since its negation
    // does not fit in 64 bits.
    cancelling.colonies = {kMax, kMin, kMax};
    cancelling.trade = {kMax, 0, 5};
    cancelling.tariffs_in = {kMax, kMin, 0};
    cancelling.maintenance = {kMax, kMin, kMax};
    cancelling.construction = {kMax, kMin, 0};
    cancelling.tariffs_out = {kMax - 2, 1, 0};
    EXPECT_EQ(cancelling.netIncome(), (game::Resources{2, -1, 5}));
}

TEST(QueryRecords, StatsRaceRequirementsAndPositions) {
    game::EmpireStats stats;
    stats.turn = 7;
    stats.score = -3;
    stats.production = {1, 2, 3};
    stats.bases = 9;
    // Fields left unset are written as 0 rather than left out, and a negative score keeps its
    // sign.
    EXPECT_EQ(jsonText(encodeEmpireStats(stats)),
              R"({"turn":7,"score":-3,"production":{"minerals":1,"organics":2,"radioactives":3},"research":0,)"
              R"("intelligence":0,"tech_levels":0,"systems":0,"planets":0,"population":0,"units":0,"ships":0,"bases":9})");
    game::Race race;
    race.name = "Orrin";
    race.traits = {3, -1};
    // Index 14 is the last of the 15 characteristics, so finding 130 under its key below shows
    // that names and positions line up to the end.
    race.characteristics[14] = 130;
    Value const written = encodeRace(race);
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"name", "style", "biology", "society", "history",
                                                         "characteristics", "traits", "culture", "happiness_model",
                                                         "native_surface", "atmosphere", "demeanor"}));
    EXPECT_EQ(*written.find("traits"), json("[3, -1]"));
    Value const& characteristics = *written.find("characteristics");
    ASSERT_EQ(characteristics.map().size(), 15u);
    EXPECT_EQ(characteristics.map().front().key, "physical_strength");
    EXPECT_EQ(*characteristics.find("maintenance_aptitude"), Value(130));

    EXPECT_EQ(encodeRequirements({}), Value(Value::List{}));
    // An area of 0xFFFFFFFF is written as null, while its level is kept.
    std::vector<game::TechRequirement> const needs{{2, 3}, {0xFFFFFFFFu, 1}};
    EXPECT_EQ(encodeRequirements(needs), json(R"([{"area": 2, "level": 3}, {"area": null, "level": 1}])"));
    // Negative coordinates and an empty design type pass through unchanged, in list order.
    std::vector<game::FormationPosition> const positions{{1, -2, "Escort"}, {0, 0, ""}};
    EXPECT_EQ(encodeList(std::span<game::FormationPosition const>(positions), encodePosition),
              json(R"([{"x": 1, "y": -2, "design_type": "Escort"}, {"x": 0, "y": 0, "design_type": ""}])"));
}

// Items whose remaining amounts are chosen: what is spent is set from the
// rules' own cost, so that remaining is exactly `left`.
class Forecasts : public ::testing::Test {
protected:
    game::Rules const& rules = game::testing::sampleInstallation();
    game::GameState state;

    // Remaining is cost less spent, so spent is set to cost less `left`. When `left` exceeds the
    // cost, spent goes negative: a cost of 50 with 200 left gives -150.
    game::QueueItem itemLeaving(game::Resources left) const {
        game::QueueItem item;
        item.kind = game::kQueueItemFacility;
        item.facility = 0;
        // The kind and facility must be set first, because the cost is looked up from the item.
        game::Resources const cost = rules.queueItemCost(state, item);
        item.spent = {cost.minerals - left.minerals, cost.organics - left.organics,
                      cost.radioactives - left.radioactives};
        return item;
    }

    // Each pair holds an item's own building time, then the turn it is finished counted from now,
    // in queue order.
    std::vector<std::pair<std::int32_t, std::int32_t>> turnsAndDone(game::ConstructionQueue const& queue,
                                                                     game::Resources rate) const {
        std::vector<std::pair<std::int32_t, std::int32_t>> result;
        for (QueueItemForecast const& forecast : forecastQueueItems(rules, state, queue, rate))
            result.emplace_back(forecast.turns, forecast.done_in);
        return result;
    }

    using Turns = std::vector<std::pair<std::int32_t, std::int32_t>>;
};

TEST_F(Forecasts, RunningSums) {
    game::Resources const rate{100, 100, 100};
    game::ConstructionQueue queue;
    // The slowest resource decides an item's time: 400 and 50 at 100 a turn take 4 turns. Items
    // are built one after another, so the ends are 2, 2 + 3 = 5 and 5 + 4 = 9.
    queue.items = {itemLeaving({200, 0, 0}), itemLeaving({0, 300, 0}), itemLeaving({400, 0, 50})};
    EXPECT_EQ(turnsAndDone(queue, rate), (Turns{{2, 2}, {3, 5}, {4, 9}}));
    // A held queue still tells how long each item would take, but no item has a finishing turn,
    // which -1 stands for.
    queue.on_hold = 1;
    EXPECT_EQ(turnsAndDone(queue, rate), (Turns{{2, -1}, {3, -1}, {4, -1}}));
    game::ConstructionQueue paid;
    // An item with nothing left to pay still takes one turn, which pushes the next one to turn 2.
    paid.items = {itemLeaving({0, 0, 0}), itemLeaving({100, 0, 0})};
    EXPECT_EQ(turnsAndDone(paid, rate), (Turns{{1, 1}, {1, 2}}));
    game::ConstructionQueue starved;
    // The second item needs a resource that arrives at 0 a turn, so it never ends. The third could
    // be built in 1 turn but waits behind it, so its finish is -1 as well.
    starved.items = {itemLeaving({100, 0, 0}), itemLeaving({0, 0, 50}), itemLeaving({100, 0, 0})};
    EXPECT_EQ(turnsAndDone(starved, {100, 100, 0}), (Turns{{1, 1}, {-1, -1}, {1, -1}}));
}

TEST_F(Forecasts, LongQueuesDoNotWrap) {
    // 2 to the power 40 turns do not fit in 32 bits, so the expected time is taken from the game's
    // own function. The 64-bit one is needed for the shift itself.
    std::int32_t const most = game::turnsAt({std::int64_t{1} << 40, 0, 0}, {1, 1, 1});
    game::ConstructionQueue queue;
    for (int i = 0; i < 3; ++i) queue.items.push_back(itemLeaving({std::int64_t{1} << 40, 0, 0}));
    std::vector<QueueItemForecast> const forecasts = forecastQueueItems(rules, state, queue, {1, 1, 1});
    ASSERT_EQ(forecasts.size(), 3u);
    for (QueueItemForecast const& forecast : forecasts) {
        EXPECT_EQ(forecast.turns, most);
        // A running sum that wrapped round would drop below the item's own time.
        EXPECT_GE(forecast.done_in, forecast.turns);
    }
    // The third finish is held at the largest 32-bit value.
    EXPECT_EQ(forecasts[2].done_in, std::numeric_limits<std::int32_t>::max());
}

TEST_F(Forecasts, TheQueueValue) {
    game::ConstructionQueue queue;
    queue.emergency = 1;
    queue.auto_waypoint = 3;
    game::QueueItem vehicle;  // the model's vehicle item: facility -1
    queue.items = {vehicle, itemLeaving({0, 0, 0})};
    Value const written =
        encodeConstructionQueue(rules, state, game::EmpireId{0}, game::QueueTarget{game::ObjectId{0}, {}}, queue);
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"on_hold", "repeat", "emergency", "emergency_turns",
                                                         "slow_turns", "auto_waypoint", "rate", "items"}));
    EXPECT_EQ(*written.find("emergency"), Value(true));
    EXPECT_EQ(*written.find("rate"), json(R"({"minerals": 0, "organics": 0, "radioactives": 0})"));
    Value::List const& items = written.find("items")->list();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(keysOf(items[0]), (std::vector<std::string>{"kind", "design", "facility", "count", "spent", "cost",
                                                          "remaining", "turns", "done_in"}));
    // The facility of -1 is written as its unsigned 32-bit form, 4294967295, and not as null or
    // -1.
    EXPECT_EQ(*items[0].find("facility"), Value(std::int64_t{4294967295}));
    EXPECT_EQ(*items[1].find("kind"), Value("facility"));
    // The rate is zero here, yet an item with nothing left to pay still takes 1 turn, not the -1
    // of an item that can never be finished.
    EXPECT_EQ(*items[1].find("turns"), Value(1));
}

}  // namespace
}  // namespace vastrel::sdk::test
