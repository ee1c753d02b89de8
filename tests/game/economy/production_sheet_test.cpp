// The production and statistics of empires worked out in one pass equal,
// figure for figure, each colony's full output summed up and what the rules
// give one empire at a time, and a colony's yield is its output but for its
// delivery and growth: on
// sample states with the cases the pass shortcuts (planets with their own
// bonuses, blockades by cloaked ships, rioting and empty colonies, races
// without spaceports, finite resources), and at every point of whole turns,
// where each step has changed the state since the last.

#include "../support/sample_states.h"
#include "game/diplomacy/trade_and_tribute.h"
#include "game/economy/colony_output.h"
#include "game/economy/empire_income.h"
#include "game/economy/empire_maintenance.h"
#include "game/economy/production_sheet.h"
#include "game/numbers/extended.h"
#include "game/model/slot_order.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/score/statistics_sheet.h"
#include "game/turn/process_turn.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Every empire of the state, one it lacks and none.
std::vector<EmpireId> everyEmpireAndStrangers(GameState const& state) {
    std::vector<EmpireId> ids;
    // The ids run from the last empire to the first, so a sheet that answered in the state's order
    // instead of the asked order would not match. With 3 empires the list is 2, 1, 0, 6 and none.
    // The test before the decrement keeps the unsigned index from wrapping, also when there are no
    // empires.
    for (std::size_t i = state.empires.size(); i-- > 0;) ids.push_back(EmpireId{static_cast<std::int32_t>(i)});
    ids.push_back(EmpireId{static_cast<std::int32_t>(state.empires.size()) + 3});
    ids.push_back(EmpireId::none());
    return ids;
}

// An empire's production from each colony's full output, summed by system
// with the system bonuses and delivered through spaceports: the plain form
// of the figures that the pass must give to the last unit.
EmpireProduction plainProduction(Rules const& rules, GameState const& state, EmpireId empire,
                                 std::vector<Depletion>* depletions) {
    // The order is that of Totals: minerals, organics, radioactives, research, intelligence. The
    // index i picks both the bonus and the figure it applies to, so the two must be reordered
    // together.
    constexpr std::array<AbilityType, 5> kSystemBonus = {
        AbilityType::ResourceGenModifierSystemMinerals,     AbilityType::ResourceGenModifierSystemOrganics,
        AbilityType::ResourceGenModifierSystemRadioactives, AbilityType::SystemPointGenerationModifierResearch,
        AbilityType::SystemPointGenerationModifierIntelligence,
    };
    using Totals = std::array<std::int64_t, 5>;
    EmpireProduction production;
    // Colonies are summed by system before a percentage is taken, so rounding happens once for a
    // system and not once for each colony. Three colonies yielding 5 minerals under a bonus of 10
    // are worked out as 110 percent of 15, not three times 110 percent of 5.
    std::map<SystemId, Totals> bySystem;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        ColonyOutput const output = rules.colonyProduction(state, *colony);
        Object const* const planet = state.findObject(colony->planet);
        // A colony whose planet is not found still counts: it is gathered under the system none.
        // The first colony of a system starts its totals at zero, since try_emplace without
        // arguments value-initialises the array.
        Totals& totals = bySystem.try_emplace(planet != nullptr ? planet->system : SystemId::none()).first->second;
        Totals const added = {output.production.minerals, output.production.organics, output.production.radioactives,
                              output.research, output.intelligence};
        for (std::size_t i = 0; i < totals.size(); ++i) totals[i] = saturatingAdd(totals[i], added[i]);
        production.depleted = saturatingAdd(production.depleted, output.depletion);
        // Entries follow the state's colony order and leave out colonies that deplete nothing. The
        // callers compare whole lists, so both the order and the omission are part of what the
        // rules must give.
        if (depletions != nullptr && output.depletion != Resources{})
            depletions->push_back(Depletion{colony->planet, output.depletion});
    }
    SystemId const home = state.homeSystem(empire);
    // The setting defaults to 25 and is held between 0 and 100, so what is delivered without a
    // spaceport can neither be negative nor exceed what was made.
    std::int64_t const share =
        std::clamp<std::int64_t>(rules.settings.integer("Home System Percentage Value With No Spaceport", 25), 0, 100);
    for (auto& [system, totals] : bySystem) {
        for (std::size_t i = 0; i < totals.size(); ++i) {
            std::int64_t const best = rules.bestSystemAbility(state, empire, system, kSystemBonus[i], true);
            // The bonus comes on top of the full 100 percent: a best ability of 20 turns 200 into
            // 240. A value below 1 leaves the total alone, so a negative ability takes nothing
            // away here.
            if (best >= 1) totals[i] = percentOfRounded(totals[i], saturatingAdd(100, best));
        }
        // The copy is taken after the bonus, so what stays behind includes the bonus too. A home
        // system with 240 minerals, no spaceport and a share of 25 delivers 60 and leaves 180
        // undelivered; any other system without a spaceport delivers 0 and leaves 240.
        Totals delivered = totals;
        if (!rules.hasSpaceport(state, empire, system)) {
            // The test for a home that exists matters because colonies without a known planet are
            // gathered under none: an empire without a home system would otherwise match that
            // group and be given the home share for it.
            std::int64_t const percent = home.isSome() && system == home ? share : 0;
            for (std::int64_t& figure : delivered) figure = percentOf(figure, percent);
        }
        Resources const all{totals[0], totals[1], totals[2]};
        Resources const reaching{delivered[0], delivered[1], delivered[2]};
        production.delivered = saturatingAdd(production.delivered, reaching);
        production.research = saturatingAdd(production.research, delivered[3]);
        production.intelligence = saturatingAdd(production.intelligence, delivered[4]);
        // Only the three resources are recorded as undelivered. Research and intelligence that
        // fail to arrive show up nowhere in the production.
        production.undelivered = saturatingAdd(production.undelivered, saturatingSubtract(all, reaching));
    }
    return production;
}

// The pass against the plain form and the statistics against the rules,
// one empire at a time.
void expectSheetsMatch(Rules const& rules, GameState const& state, std::string const& where) {
    SCOPED_TRACE(where);
    std::vector<EmpireId> const ids = everyEmpireAndStrangers(state);
    // The index describes the vehicles as they stand at this call, so it is built anew here each
    // time and not handed in by callers that change the state between calls.
    SystemVehicles const vehicles(state);
    std::vector<EmpireProduction> const sheet = productionOfEmpires(rules, state, ids);
    std::vector<EmpireProduction> const indexed = productionOfEmpires(rules, state, ids, &vehicles);
    std::vector<EmpireStats> const stats = statisticsOfEmpires(rules, state, ids);
    // The loop below indexes both sheets by the position of the id, so a wrong length has to end
    // the check here. The assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(sheet.size(), ids.size());
    ASSERT_EQ(stats.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "empire " << ids[i].value);
        std::vector<Depletion> expectedDepletions;
        EmpireProduction const plain = plainProduction(rules, state, ids[i], &expectedDepletions);
        EXPECT_EQ(sheet[i], plain);
        EXPECT_EQ(indexed[i], plain);
        std::vector<Depletion> depletions;
        // The rules are asked with a list for depletions, once with the index and once without,
        // because the list is a second result that must match the plain form entry by entry.
        EXPECT_EQ(rules.empireProduction(state, ids[i], &depletions, &vehicles), plain);
        EXPECT_EQ(depletions, expectedDepletions);
        // Without an index the pass reads the kept index of places, which the
        // callers below ask again after the rare cases move vehicles about on
        // the same state.
        std::vector<Depletion> gathered;
        EXPECT_EQ(rules.empireProduction(state, ids[i], &gathered, nullptr), plain);
        EXPECT_EQ(gathered, expectedDepletions);
        // This holds for the two strangers as well: an id that no empire has must get the same
        // statistics from the sheet as from the rules.
        EXPECT_EQ(stats[i], rules.empireStatistics(state, ids[i]));
    }
    // What a colony makes is its whole output but for where that goes and
    // how it grows.
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony) continue;
        // The expected yield is the full output with three fields blanked. The remaining fields
        // are compared as they are, so a new field of the output must either be filled by the
        // yield too or be blanked here.
        ColonyOutput expected = rules.colonyProduction(state, *colony, &vehicles);
        expected.connected = false;
        expected.delivery_percent = 0;
        expected.reproduction_percent = 0;
        EXPECT_EQ(rules.colonyYield(state, *colony, &vehicles), expected) << "planet " << colony->planet.value;
        EXPECT_EQ(rules.colonyYield(state, *colony), expected) << "planet " << colony->planet.value;
    }
}

// The turns' states seldom hold what the pass treats apart; put it there.
void addRareCases(Rules const& rules, GameState& state, std::uint64_t seed) {
    // The stream follows from the seed alone, so a failing seed brings back the same cases. Adding
    // or removing a draw shifts all the draws after it and so changes the cases of each seed.
    RandomState random = RandomState::fromSeed(seed ^ 0xB10CADEULL);
    // An empty range gives 0 without a draw, which is not a valid index into an empty list.
    // Callers that index with the result must know that the list has entries; the vehicle loops
    // do, as a quarter or a tenth of none is no round at all.
    auto const below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.below(n)); };
    for (std::optional<Colony>& colony : state.colonies) {
        if (!colony) continue;
        // Each of the three cases falls to about one colony in twelve; draws of 3 to 11 leave the
        // colony as it was.
        switch (below(12)) {
        case 0: colony->anger = 1000; break;  // rioting
        case 1: colony->population.clear(); break;
        case 2: {
            // The planet's id serves directly as its position in the object list, which holds only
            // while objects stand in the list in the order of their ids.
            Object& planet = state.galaxy.objects.edit()[static_cast<std::size_t>(colony->planet.value)];
            planet.abilities.push_back(Ability{"Resource Gen Modifier Planet - Minerals", "", "35", ""});
            planet.abilities.push_back(Ability{"Planet Point Generation Modifier - Research", "", "20", ""});
            break;
        }
        default: break;
        }
    }
    // Ships parked on colonies, some cloaked, some seen through their cloak.
    for (std::size_t n = 0; n < state.vehicles.size() / 4; ++n) {
        // Draws are made with repetition, so one vehicle can be moved several times and ends where
        // its last draw put it, while a cloak given by an earlier draw stays.
        Vehicle& vehicle = state.vehicles[below(state.vehicles.size())];
        std::vector<ObjectId> planets;
        // Only colonies of other owners are candidates, so each ship moved here ends over a colony
        // foreign to it.
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony && colony->owner != vehicle.owner) planets.push_back(colony->planet);
        if (planets.empty()) break;
        Object const& planet = state.galaxy.objects[static_cast<std::size_t>(planets[below(planets.size())].value)];
        vehicle.location = planet.location();
        // About a third of the draws cloak the ship, and half of those also make it known to the
        // colony's owner. Both kinds are needed, since whether the owner sees a cloaked ship is
        // one of the things the figures may depend on.
        if (below(3) == 0) {
            vehicle.status = kVehicleCloaked;
            if (below(2) == 0)
                if (Empire* const watcher = state.findEmpire(state.findColony(planet.id)->owner)) {
                    std::vector<std::int32_t>& seen = watcher->knowledge.seen_vehicles;
                    // The list is kept sorted and without duplicates, which the binary search
                    // itself relies on. With 3 and 9 seen, vehicle 5 goes in before 9, and vehicle
                    // 9 is not added again.
                    auto const at = std::lower_bound(seen.begin(), seen.end(), vehicle.id.value);
                    if (at == seen.end() || *at != vehicle.id.value) seen.insert(at, vehicle.id.value);
                }
        }
    }
    // Parked ships that cannot blockade, and ships outside the galaxy.
    for (std::size_t n = 0; n < state.vehicles.size() / 10; ++n) {
        // The draw is over the whole list, so it can also hit a ship just parked over a colony and
        // take it out of the blockade again.
        Vehicle& vehicle = state.vehicles[below(state.vehicles.size())];
        switch (below(4)) {
        case 0: vehicle.count = 0; break;
        case 1: vehicle.status = kVehicleMothballed; break;
        // The places outside the galaxy lie on both sides of the valid indices: -1 or -2 here, and
        // below the number of systems itself, one past the last index.
        case 2: vehicle.location.system = SystemId{-1 - static_cast<std::int32_t>(below(2))}; break;
        default: vehicle.location.system = SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())}; break;
        }
    }
    state.options.finite_resources = below(2) == 0;
    // A race stores its traits as positions in the rules' trait list, so the position is what gets
    // added. For each matching trait one empire drawn at random receives it.
    for (std::size_t i = 0; i < rules.racialTraits.size(); ++i)
        if (rules.racialTraits[i].traitType == "No Spaceports" && !state.empires.empty())
            state.empires[below(state.empires.size())].race.traits.push_back(static_cast<std::int32_t>(i));
}

// The summaries share one pass over the state for every empire's income,
// trade and tariffs; each empire's forecast and the tribute rules work
// their own out.
void expectSummariesMatchForecasts(Rules const& rules, GameState state) {
    // The state is a copy of the caller's, as the update further down writes into it. The ledger
    // is asked before that update, so its answers and the rules' are drawn from the same unchanged
    // state.
    TradeLedger ledger(rules, state);
    for (Empire const& empire : state.empires) {
        SCOPED_TRACE(empire.name);
        EXPECT_EQ(ledger.tributeResources(empire.id), rules.tributeResources(state, empire.id));
        EXPECT_EQ(ledger.tributeReceived(empire.id), rules.tributeReceived(state, empire.id));
    }
    rules.updateEconomySummaries(state);
    for (Empire const& empire : state.empires) {
        SCOPED_TRACE(empire.name);
        EconomyReport const forecast = rules.incomeForecast(state, empire.id);
        // The report is what the update stored in the empire. The figures are compared one by one
        // so that a failure names the figure as well as the empire.
        EconomyReport const& report = empire.economy;
        EXPECT_EQ(report.colonies, forecast.colonies);
        EXPECT_EQ(report.remote_mining, forecast.remote_mining);
        EXPECT_EQ(report.other_income, forecast.other_income);
        EXPECT_EQ(report.tariffs_out, forecast.tariffs_out);
        EXPECT_EQ(report.tariffs_in, forecast.tariffs_in);
        EXPECT_EQ(report.undelivered, forecast.undelivered);
        EXPECT_EQ(report.trade, forecast.trade);
        EXPECT_EQ(report.research, forecast.research);
        EXPECT_EQ(report.intelligence, forecast.intelligence);
        EXPECT_EQ(report.exchanges, forecast.exchanges);
    }
}

// The pass skips the percent steps of a figure of 0, and of what a system
// without a spaceport delivers at 0 percent: each gives 0 whatever the other
// number is.
TEST(ProductionSheet, APercentWithAZeroIsZero) {
    // The ends of the 64-bit range are included because there the product with anything but a
    // small factor overflows; the skipped step must still agree with the function at those
    // numbers.
    for (std::int64_t const any : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1000}, std::int64_t{-1},
                                   std::int64_t{0}, std::int64_t{1}, std::int64_t{25}, std::int64_t{100},
                                   std::int64_t{1000}, std::int64_t{1001}, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(any);
        EXPECT_EQ(percentOf(0, any), 0);
        // The rounded form is checked only for a figure of 0. In the production steps it applies
        // the system bonus, where the percentage is at least 101, so a percentage of 0 does not
        // come up there.
        EXPECT_EQ(percentOfRounded(0, any), 0);
        EXPECT_EQ(percentOf(any, 0), 0);
    }
}

// Each seed gives its own mix of sizes: seed 7 makes 18 systems and 3 empires. The same state
// object is checked, changed in place and checked again, so anything kept from the first check
// that no longer fits would show in the second.
TEST(ProductionSheet, MatchesEachEmpireOnSampleStates) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SampleSizes sizes;
        sizes.systems = 10 + static_cast<std::int32_t>(seed % 5) * 4;
        sizes.empires = 2 + static_cast<std::int32_t>(seed % 6);
        sizes.vehicles = 150;
        sizes.colonyPercent = 60;
        GameState state = buildTurnSample(*rules, sizes, seed);
        expectSheetsMatch(*rules, state, "seed " + std::to_string(seed));
        addRareCases(*rules, state, seed);
        expectSheetsMatch(*rules, state, "seed " + std::to_string(seed) + " with the rare cases");
        expectSummariesMatchForecasts(*rules, state);
    }
}

// An empire's generated points and remote mining worked out the plain way:
// each colony's sums over its whole ability list, and every working vehicle
// of the empire asked for its mining components.
struct PlainIncome {
    // The figures stand in the order minerals, organics, radioactives, research, intelligence. The
    // test reads the first three as resources and adds the last two to the production's points.
    std::array<std::int64_t, 5> generated{};
    Resources mined;
    // One entry for each object and resource mined, in the order the miners are served. The test
    // compares the list as a whole, so that order counts as well as the amounts.
    std::vector<RemoteMining> mining;
};

// Works in three stages: points from colonies, then points and mining rates from vehicles, and
// last the mining itself. The last stage must wait until all miners are known, because their order
// decides who mines a shared place.
PlainIncome plainIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    constexpr std::array<AbilityType, 5> kGenerated = {
        AbilityType::GeneratePointsMinerals, AbilityType::GeneratePointsOrganics,
        AbilityType::GeneratePointsRadioactives, AbilityType::GeneratePointsResearch,
        AbilityType::GeneratePointsIntelligence};
    constexpr std::array<AbilityType, 3> kMining = {AbilityType::RemoteResourceGenerationMinerals,
                                                    AbilityType::RemoteResourceGenerationOrganics,
                                                    AbilityType::RemoteResourceGenerationRadioactives};
    PlainIncome plain;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        std::vector<ParsedAbility> const abilities = rules.planetAbilities(state, *colony);
        for (std::size_t k = 0; k < kGenerated.size(); ++k)
            plain.generated[k] = saturatingAdd(plain.generated[k], sumAbility(abilities, kGenerated[k]));
    }
    std::vector<std::pair<Vehicle const*, std::array<std::int64_t, 3>>> miners;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.status == kVehicleMothballed) continue;
        // Points are summed before the design is looked at, so a vehicle whose design index is out
        // of range is still asked for its points and only left out of the mining.
        for (std::size_t k = 0; k < kGenerated.size(); ++k)
            plain.generated[k] =
                saturatingAdd(plain.generated[k], rules.vehicleAbilityTotal(state, vehicle, kGenerated[k], 0));
        if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) continue;
        Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
        // An empty value means that no working mining part was found. It is kept apart from rates
        // of 0: a vehicle with a working mining part is a miner, and takes its place, even when
        // the part's rates add up to nothing.
        std::optional<std::array<std::int64_t, 3>> rates;
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            AbilityList const own = rules.abilitiesOfComponent(static_cast<std::uint32_t>(design.entries[i].component));
            bool const mines = std::any_of(kMining.begin(), kMining.end(),
                                           [&](AbilityType kind) { return hasAbility(own, kind); });
            // Whether a part works is asked by its position in the design, not by its component
            // number, since a design can carry the same component more than once.
            if (!mines || !rules.componentWorks(state, vehicle, i)) continue;
            if (!rates) rates.emplace();
            for (std::size_t k = 0; k < kMining.size(); ++k)
                (*rates)[k] = saturatingAdd((*rates)[k], sumAbility(own, kMining[k]));
        }
        if (rates) miners.emplace_back(&vehicle, *rates);
    }
    // Sorting by slot and then id, rather than taking the vehicles as listed, settles which of
    // several miners at one place is served first.
    std::sort(miners.begin(), miners.end(),
              [](auto const& a, auto const& b) { return lowerSlotThenId(*a.first, *b.first); });
    std::vector<Location> mined;
    std::array<std::int64_t, 3> total{};
    for (auto const& [vehicle, rates] : miners) {
        // Only the first miner at a place digs there. If miners with rates of 10 and 30 share a
        // place and the 10 comes first in the order, the 30 is never used, and rates are not added
        // together.
        if (std::find(mined.begin(), mined.end(), vehicle->location) != mined.end()) continue;
        mined.push_back(vehicle->location);
        for (ObjectId const object : state.planetsAt(vehicle->location)) {
            // Colonised planets are left out, so only objects without a colony at the vehicle's
            // place are mined.
            if (state.findColony(object) != nullptr) continue;
            Object const& found = *state.findObject(object);
            std::array<std::int64_t, 3> const values{found.minerals, found.organics, found.radioactives};
            for (std::size_t k = 0; k < values.size(); ++k) {
                if (rates[k] <= 0) continue;
                std::int64_t const value = std::max<std::int64_t>(values[k], 0);
                // With finite resources the value is a stock that caps the rate: a rate of 40 on a
                // value of 25 takes 25. Otherwise the value is a percentage of the rate, and the
                // same numbers give 10. A negative value counts as 0 in both.
                std::int64_t const amount = state.options.finite_resources ? std::min(rates[k], value)
                                                                           : percentOfRounded(rates[k], value);
                // Amounts below 1 get no entry, so an exhausted planet does not appear in the list
                // at all.
                if (amount < 1) continue;
                plain.mining.push_back(RemoteMining{static_cast<std::uint32_t>(object.value),
                                                    static_cast<std::int64_t>(k), amount});
                total[k] = saturatingAdd(total[k], amount);
            }
        }
    }
    plain.mined = Resources{total[0], total[1], total[2]};
    return plain;
}

// Income passes over the facilities and designs that generate or mine
// nothing: the figures equal the walk over every list. The sample generates
// no points, so planets get their own generating abilities, and some ship
// designs a mining part, parked by uncolonised planets.
TEST(IncomeOverSamples, GeneratedPointsAndMiningEqualTheWalkOverEveryList) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    // Stays at -1 when no component can mine. The assertion after the loop then stops the test
    // before the number is put into any design.
    std::int32_t miningPart = -1;
    for (std::size_t c = 0; c < rules->components.size() && miningPart < 0; ++c)
        if (hasAbility(rules->abilitiesOfComponent(static_cast<std::uint32_t>(c)),
                       AbilityType::RemoteResourceGenerationMinerals))
            miningPart = static_cast<std::int32_t>(c);
    ASSERT_GE(miningPart, 0) << "the sample has a mining part";
    std::size_t generating = 0;
    std::size_t mining = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.systems = 12 + static_cast<std::int32_t>(seed % 3) * 4;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 4);
        sizes.vehicles = 200;
        sizes.colonyPercent = 50;
        GameState state = buildTurnSample(*rules, sizes, seed);
        addRareCases(*rules, state, seed);
        // A stream of its own, so the number of draws made for the rare cases does not shift the
        // choices made here.
        RandomState random = RandomState::fromSeed(seed ^ 0x1C0AEULL);
        auto const below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.below(n)); };
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony || below(3) != 0) continue;
            Object& planet = state.galaxy.objects.edit()[static_cast<std::size_t>(colony->planet.value)];
            // About a third of the colonised planets generate 10 to 49 research, and half of those
            // also 25 minerals, so points and resources are both covered.
            planet.abilities.push_back(Ability{"Generate Points Research", "", std::to_string(10 + below(40)), ""});
            if (below(2) == 0) planet.abilities.push_back(Ability{"Generate Points Minerals", "", "25", ""});
        }
        // The part is added to the design, so all vehicles of about a third of the designs carry
        // it, wherever they are.
        for (Design& design : state.designs.edit())
            if (below(3) == 0) design.entries.push_back(DesignEntry{miningPart, -1});
        std::vector<Location> open;
        for (Object const& object : state.galaxy.objects)
            if ((object.kind == kObjectPlanet || object.kind == kObjectAsteroidField) &&
                state.findColony(object.id) == nullptr)
                open.push_back(object.location());
        // Places are drawn with repetition, so several miners can share one, which is the case
        // where the order of the miners decides the result.
        for (std::size_t n = 0; n < state.vehicles.size() / 3 && !open.empty(); ++n)
            state.vehicles[below(state.vehicles.size())].location = open[below(open.size())];
        for (Empire const& empire : state.empires) {
            SCOPED_TRACE(empire.name);
            EmpireIncome const income = rules->empireIncome(state, empire.id);
            PlainIncome const plain = plainIncome(*rules, state, empire.id);
            EXPECT_EQ(income.generated, (Resources{plain.generated[0], plain.generated[1], plain.generated[2]}));
            // The totals must be the production with the generated points on top. Comparing them
            // against the plain points also shows that the points are neither lost nor counted
            // twice.
            EXPECT_EQ(income.totals.research, saturatingAdd(income.production.research, plain.generated[3]));
            EXPECT_EQ(income.totals.intelligence, saturatingAdd(income.production.intelligence, plain.generated[4]));
            EXPECT_EQ(income.remote_mining, plain.mined);
            EXPECT_EQ(income.mining, plain.mining);
            if (plain.generated[3] > 0) ++generating;
            if (!plain.mining.empty()) ++mining;
        }
    }
    // Counts one for each empire and seed. The six seeds make 27 empires in all, of which more
    // than 10 must generate research and more than 5 must mine; otherwise the equalities above
    // could hold over nothing but zeros.
    EXPECT_GT(generating, 10U);
    EXPECT_GT(mining, 5U);
}

// The places a pass lists for each empire are those of its vehicles in list
// order, and the upkeep walked over them is the rules' walk over the whole
// list; its colonies are its own in the state's order, whether another
// empire's production was asked first or not; an id that is no empire's
// index gets none of either.
TEST(ProductionPass, EachEmpiresVehiclesAndColoniesAreItsOwnInListOrder) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::size_t paying = 0;
    std::size_t colonies = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.systems = 12;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 250;
        GameState state = buildTurnSample(*rules, sizes, seed);
        addRareCases(*rules, state, seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x0F1EE7ULL);
        for (Vehicle& vehicle : state.vehicles) {
            // A single roll decides, so a vehicle gets at most one of the changes: no owner, an
            // owner past the last empire, or mothballed. Vehicles of the first two kinds must not
            // turn up in any empire's list.
            std::uint64_t const roll = random.below(10);
            if (roll == 0) vehicle.owner = EmpireId::none();
            if (roll == 1) vehicle.owner = EmpireId{static_cast<std::int32_t>(state.empires.size()) + 2};
            if (roll == 2) vehicle.status = kVehicleMothballed;
        }
        // Built only after the owners and states of the vehicles are changed, since the pass is
        // compared with lists gathered from the state as it now is.
        ProductionPass pass(*rules, state);
        // On odd seeds the pass has already worked out one empire before the lists are asked for,
        // on even seeds it has not. The lists must come out the same either way.
        if (seed % 2 == 1) static_cast<void>(pass.empire(state.empires.back().id));
        SystemVehicles const index(state, SystemVehicles::PlacesOnly{});
        for (Empire const& empire : state.empires) {
            SCOPED_TRACE(empire.name);
            std::vector<std::uint32_t> plain;
            // The list holds positions in the vehicle list, not vehicle ids, so it is of use only
            // while no vehicle is added, removed or moved within that list.
            for (std::size_t at = 0; at < state.vehicles.size(); ++at)
                if (state.vehicles[at].owner == empire.id) plain.push_back(static_cast<std::uint32_t>(at));
            std::optional<std::span<std::uint32_t const>> const owned = pass.vehiclesOf(empire.id);
            // An empire of the state must get a list even if it owns nothing; an empty list is a
            // different answer from no list, which is kept for ids outside the state.
            ASSERT_TRUE(owned.has_value());
            EXPECT_EQ(std::vector<std::uint32_t>(owned->begin(), owned->end()), plain);
            Resources const upkeep = rules->empireMaintenance(state, empire.id, &index);
            EXPECT_EQ(empireMaintenanceOver(*rules, state, empire.id, &index, *owned), upkeep);
            if (upkeep != Resources{}) ++paying;
            std::vector<Colony const*> own;
            for (std::optional<Colony> const& colony : state.colonies)
                if (colony && colony->owner == empire.id) own.push_back(&*colony);
            std::optional<std::span<Colony const* const>> const listed = pass.coloniesOf(empire.id);
            ASSERT_TRUE(listed.has_value());
            // Pointers are compared, so the pass must point at the state's own colonies and not at
            // copies. They hold only as long as the state's colony list stays in place.
            EXPECT_EQ(std::vector<Colony const*>(listed->begin(), listed->end()), own);
            colonies += own.size();
        }
        EXPECT_FALSE(pass.vehiclesOf(EmpireId::none()).has_value());
        // The number of empires is the first index past the last one, the value that a bounds test
        // off by one would let through.
        EXPECT_FALSE(pass.vehiclesOf(EmpireId{static_cast<std::int32_t>(state.empires.size())}).has_value());
        EXPECT_FALSE(pass.coloniesOf(EmpireId::none()).has_value());
        EXPECT_FALSE(pass.coloniesOf(EmpireId{static_cast<std::int32_t>(state.empires.size())}).has_value());
    }
    EXPECT_GT(paying, 8U);
    EXPECT_GT(colonies, 10U);
}

// An empire asked of one pass again, with or without its depletions and in
// any order, gets what the rules give it alone.
TEST(ProductionPass, AnEmpireAskedAgainAnswersAsAFreshPass) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::size_t depleting = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.systems = 12;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 200;
        GameState state = buildTurnSample(*rules, sizes, seed);
        addRareCases(*rules, state, seed);
        // Overrides the random choice made with the rare cases, so that seeds 2, 4 and 6 are
        // certain to run with finite resources and the others without.
        state.options.finite_resources = seed % 2 == 0;
        std::vector<EmpireId> const ids = everyEmpireAndStrangers(state);
        RandomState random = RandomState::fromSeed(seed ^ 0xA5CED1ULL);
        ProductionPass pass(*rules, state);
        // Three rounds for each id guarantee repeats: with 4 empires and the two strangers there
        // are 18 draws from 6 ids, so some id must come up at least three times.
        for (int round = 0; round < 3 * static_cast<int>(ids.size()); ++round) {
            EmpireId const id = ids[static_cast<std::size_t>(random.below(ids.size()))];
            SCOPED_TRACE(::testing::Message() << "empire " << id.value << " round " << round);
            // Both lists start with the same foreign entry. If either side cleared the list or
            // wrote over its start instead of appending, the two would differ.
            std::vector<Depletion> expected{Depletion{ObjectId{-7}, Resources{4, 5, 6}}};
            EmpireProduction const fresh = rules->empireProduction(state, id, &expected);
            // Asks with and without depletions are mixed at random on one pass, so an empire first
            // asked for its figures alone must still yield its full depletions later.
            if (random.below(2) == 0) {
                EXPECT_EQ(pass.empire(id), fresh);
                continue;
            }
            // Onto what the list holds already.
            std::vector<Depletion> taken{Depletion{ObjectId{-7}, Resources{4, 5, 6}}};
            EXPECT_EQ(pass.empire(id, &taken), fresh);
            EXPECT_EQ(taken, expected);
            // One entry is the marker put in beforehand, so only a longer list shows that the
            // empire depleted anything.
            if (expected.size() > 1) ++depleting;
        }
    }
    EXPECT_GT(depleting, 5U);
}

// Checks the pass before every step of the turn that may read it or change
// what it reads, then runs the step.
class CheckingSeams : public TurnSeams {
public:
    // Counts the checks made, so the test can tell that the turns really went through these
    // overrides.
    int checks = 0;

    void check(Rules const& rules, GameState const& state, char const* step, EmpireId empire) {
        ++checks;
        expectSheetsMatch(rules, state, std::string(step) + " of empire " + std::to_string(empire.value));
    }

// Defines an override that checks the state first and then runs the base step, so the turn itself
// proceeds as usual. The member's name is turned into text for the trace of a failure.
#define CHECKED(member)                                                                                        \
    void member(TurnContext& context, EmpireId empire) override {                                             \
        check(*context.rules, *context.state, #member, empire);                                                \
        TurnSeams::member(context, empire);                                                                    \
    }
    // Nine steps run for one empire at a time. A step missing from this list still runs, through
    // the base class, but without a check before it.
    CHECKED(recordTurnStats)
    CHECKED(collectIncome)
    CHECKED(shareStarCharts)
    CHECKED(payMaintenance)
    CHECKED(growPopulation)
    CHECKED(updateHappiness)
    CHECKED(runConstruction)
    CHECKED(supplyVehicles)
    CHECKED(runGroundCombat)
#undef CHECKED
    void updateEconomySummaries(Rules const& rules, GameState& state) override {
        // This step is for the whole state, so the trace carries the id none instead of an
        // empire's.
        check(rules, state, "updateEconomySummaries", EmpireId::none());
        TurnSeams::updateEconomySummaries(rules, state);
    }
};

// Runs up to four whole turns on each of two seeds, with the checking seams installed. Any figure
// the pass keeps from one step to the next has to be right again after each change, as the state
// is one object throughout.
TEST(ProductionSheet, MatchesAtEveryPointOfWholeTurns) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    for (std::uint64_t const seed : {3ULL, 8ULL}) {
        SampleSizes sizes;
        sizes.systems = 16;
        sizes.empires = 5;
        sizes.vehicles = 250;
        sizes.colonyPercent = 50;
        GameState state = buildTurnSample(*rules, sizes, seed);
        state.options.simultaneous = true;
        for (Empire& empire : state.empires) empire.kind = kEmpireHuman;
        addRareCases(*rules, state, seed);
        CheckingSeams seams;
        // Declared after the seams it refers to, so it is destroyed before them and nothing
        // installed outlives its object.
        ScopedTurnSeams const installed(seams);
        // Stops at the first turn with a failure, as a mismatch would otherwise be reported again
        // at the checks that follow, and when the game is over.
        for (int turn = 0; turn < 4 && state.game_over == 0 && !::testing::Test::HasFailure(); ++turn)
            (void)processTurn(*rules, state, {}, TurnOptions{});
        // Guards against turns that pass through too few of the steps. With five empires, nine
        // checked steps for each would make 45 checks in a single turn.
        EXPECT_GT(seams.checks, 40);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
