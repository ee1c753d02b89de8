// One computer player's planning on a large game: 255 warp-linked systems,
// 20 empires, 10,000 vehicles. Setting up the context copies the state and
// works out the run's figures once, so it is the floor of every planning
// call; the analysis runs once per context; the whole plan is what the turn
// flow asks of each computer player every turn (goal: 20 of them in 1 s).

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_entries.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/designs/design_planner.h"
#include "game/ai/diplomacy/anger_update.h"
#include "game/ai/diplomacy/diplomacy_planner.h"
#include "game/ai/fleets/exploration_orders.h"
#include "game/ai/planning/ai_economy.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/construction/ship_construction.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/score/score_memo.h"
#include "game/turn/turn_context.h"
#include "game/visibility/plausible_states.h"

#include "game/ai/designer_data.h"
#include "large_plausible_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace vastrel::game;

using LargeGame = vastrel::bench::LargePlausibleGame;

LargeGame const& largeGame() { return vastrel::bench::largePlausibleGame(10'000); }

void setUpContextLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    for (auto _ : run) {
        ai::AiContext context;
        ai::setUpContext(context, *game.rules, game.state, EmpireId{3}, false, 2, std::nullopt);
        benchmark::DoNotOptimize(context.scores.data());
    }
    run.counters["vehicles"] = static_cast<double>(game.state.vehicles.size());
    run.counters["systems"] = static_cast<double>(game.state.galaxy.systems.size());
}
BENCHMARK(setUpContextLargeGame)->Unit(benchmark::kMillisecond);

// Every empire of the game in turn, one per iteration.
void analyseEmpireLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    auto const empires = static_cast<std::int32_t>(game.state.empires.size());
    std::int32_t next = 0;
    for (auto _ : run) {
        EmpireId const empire{next};
        next = (next + 1) % empires;
        ai::RaceAiData const& data =
            ai::raceAiDataFor(*game.rules, game.state.empires[static_cast<std::size_t>(empire.value)]);
        ai::EmpireSituation const situation = ai::analyseEmpire(*game.rules, game.state, empire, data);
        benchmark::DoNotOptimize(situation.colonyTargets.data());
    }
}
BENCHMARK(analyseEmpireLargeGame)->Unit(benchmark::kMillisecond);

// The turn flow's calls for one computer player, step by step (the range
// picks the step) and whole (range 4).
void computerPlayerPlanLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    EmpireId const empire{3};
    std::int64_t const step = run.range(0);
    auto const snapshot = ai::takeTurnStartSnapshot(*game.rules, game.state, empire);
    for (auto _ : run) {
        std::size_t made = 0;
        if (step == 0 || step == 4)
            benchmark::DoNotOptimize(ai::takeTurnStartSnapshot(*game.rules, game.state, empire));
        if (step == 1 || step == 4)
            made += ai::builtinPolitics(*game.rules, game.state, empire, ai::kAllAreas).size();
        ai::TargetIds targets;
        if (step == 2 || step == 4)
            made += ai::planOrders(*game.rules, game.state, empire, std::nullopt, &targets, snapshot, ai::kAllAreas)
                        .size();
        if (step == 3 || step == 4)
            made += ai::planEconomy(*game.rules, game.state, empire, 0, targets, snapshot, ai::kAllAreas).size();
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(computerPlayerPlanLargeGame)
    ->ArgName("step")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond);

// Every design a population transport, so that each idle vehicle goes
// through the transport planner's whole road.
class EveryDesignATransport : public ai::PlannerSeams {
public:
    std::string designTypeOf(Rules const&, GameState const&, std::int32_t) override { return "Population Transport"; }
};

constexpr std::size_t kIdleVehicles = 500;

// Empire 3's context with 500 of its vehicles idle and out of their fleets.
ai::AiContext const& idleContext() {
    static ai::AiContext const context = [] {
        LargeGame const& game = largeGame();
        ai::AiContext made;
        ai::setUpContext(made, *game.rules, game.state, EmpireId{3}, false, 2, std::nullopt);
        std::size_t idle = 0;
        for (Vehicle& vehicle : made.state.vehicles) {
            if (vehicle.owner != made.empire || vehicle.count <= 0 || idle == kIdleVehicles) continue;
            vehicle.orders.clear();
            vehicle.fleet = FleetId{};
            ++idle;
        }
        return made;
    }();
    return context;
}

// The planners' withdrawal of every idle vehicle, through one call's shared
// route cache, and the transport planner over the same vehicles.
void transportsAndWithdrawalsLargeGame(benchmark::State& run) {
    EveryDesignATransport seams;
    ai::ScopedPlannerSeams installed(seams);
    std::size_t ordered = 0;
    std::size_t idle = 0;
    std::size_t moves = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = idleContext();
        run.ResumeTiming();
        ai::Withdrawal withdrawal(context);
        idle = 0;
        moves = 0;
        for (Vehicle const& vehicle : context.state.vehicles) {
            if (vehicle.owner != context.empire || !vehicle.orders.empty() || !vehicle.fleet.isNone()) continue;
            ++idle;
            moves += withdrawal.ordersFrom(vehicle.location).size();
        }
        context.planPopulationTransports();
        ordered = context.orderedVehicles.size();
        benchmark::DoNotOptimize(moves);
    }
    run.counters["ordered"] = static_cast<double>(ordered);
    run.counters["idle"] = static_cast<double>(idle);
    run.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(transportsAndWithdrawalsLargeGame)->Unit(benchmark::kMillisecond);
// The fleet planner, the loaders and the single combat vehicles for one
// empire given 2,000 crewed and armed ships besides its own, 400 of them in
// 40 fleets of ten, with a race that wants all forty fleets filled; it is at
// war with its neighbours and faces their threats. The rules are the large
// game's with a bridge and a gun besides, so that the ships are fit for
// fleets (goal: under 20 ms).
struct FleetGame {
    std::shared_ptr<Rules const> rules;
    ai::AiContext context;
};

constexpr std::size_t kFleetShips = 2'000;
constexpr std::size_t kFleets = 40;
constexpr std::size_t kShipsPerFleet = 10;

FleetGame const& fleetGame() {
    static FleetGame const game = [] {
        LargeGame const& large = largeGame();
        vastrel::ruleset::Ruleset ruleset = *large.rules;
        auto const bridge = static_cast<std::int32_t>(ruleset.components.size());
        Component crew;
        crew.name = "Bridge";
        crew.structure = 10;
        crew.abilities = {sight::ability("Ship Bridge", "1"), sight::ability("Ship Crew Quarters", "1"),
                          sight::ability("Ship Life Support", "1"), sight::ability("Standard Ship Movement", "3")};
        ruleset.components.push_back(crew);
        Component gun;
        gun.name = "Gun";
        gun.structure = 10;
        gun.weapon.type = WeaponType::DirectFire;
        gun.weapon.damageAtRange = {10};
        ruleset.components.push_back(gun);
        FleetGame made;
        made.rules = std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
        GameState state = large.state;
        EmpireId const empire{3};
        Design warship;
        warship.owner = empire;
        warship.name = "Warship";
        warship.hull = sight::kShipHull;
        warship.entries = {DesignEntry{bridge, -1}, DesignEntry{bridge + 1, -1}};
        std::int32_t const design = state.addDesign(std::move(warship));
        state.fleets.clear();
        std::size_t taken = 0;
        for (Vehicle& vehicle : state.vehicles) {
            vehicle.fleet = FleetId{};
            if (taken == kFleetShips || vehicle.count <= 0 ||
                made.rules->vehicleType(state, vehicle) != VehicleType::Ship)
                continue;
            vehicle.owner = empire;
            vehicle.design = design;
            vehicle.orders.clear();
            vehicle.component_damage.clear();
            vehicle.status = kVehicleNormal;
            ++taken;
        }
        std::vector<VehicleId> ours;
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner == empire && vehicle.design == design) ours.push_back(vehicle.id);
        }
        for (std::size_t f = 0; f < kFleets && (f + 1) * kShipsPerFleet <= ours.size(); ++f) {
            Fleet fleet;
            fleet.owner = empire;
            fleet.location = state.findVehicle(ours[f * kShipsPerFleet])->location;
            for (std::size_t k = 0; k < kShipsPerFleet; ++k) {
                Vehicle& member = *state.findVehicle(ours[f * kShipsPerFleet + k]);
                member.location = fleet.location;
                fleet.members.push_back(member.id);
            }
            FleetId const id = state.addFleet(std::move(fleet)).id;
            for (VehicleId const member : state.fleet(id)->members) state.findVehicle(member)->fleet = id;
        }
        Empire& own = state.empires[static_cast<std::size_t>(empire.value)];
        for (Relation& relation : own.relations) relation.treaty = static_cast<std::uint8_t>(Treaty::War);
        // What the empire sees of its neighbours from where its ships now are.
        made.rules->updateKnowledge(state);
        // Claims where it lives, so that it sees threats there.
        ai::setUpContext(made.context, *made.rules, state, empire, false, 2, ai::territoryOf(state, empire));
        // A race that wants all forty fleets.
        static ai::RaceAiData data = *made.context.aiData;
        data.fleets.divisions = {{1'000'000, 0, static_cast<std::int32_t>(kFleets)}};
        data.fleets.dontUseForTurns = 0;
        made.context.aiData = &data;
        return made;
    }();
    return game;
}

// The range picks the AI state: 3 attacks, 7 defends.
void fleetsAndCombatVehiclesLargeGame(benchmark::State& run) {
    FleetGame const& game = fleetGame();
    std::size_t commands = 0;
    std::size_t fleets = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = game.context;
        context.aiState = static_cast<std::uint8_t>(run.range(0));
        run.ResumeTiming();
        context.planTroopLoading();
        context.planCarrierLoading();
        context.planFleets();
        context.planDefense();
        context.planAttack();
        context.planPatrol();
        commands = context.commands.size();
        fleets = context.state.fleets.size();
        benchmark::DoNotOptimize(commands);
    }
    std::size_t ships = 0;
    for (Vehicle const& vehicle : game.context.state.vehicles) ships += vehicle.owner == game.context.empire ? 1 : 0;
    run.counters["ships"] = static_cast<double>(ships);
    run.counters["fleets_before"] = static_cast<double>(game.context.state.fleets.size());
    run.counters["fleets_after"] = static_cast<double>(fleets);
    run.counters["commands"] = static_cast<double>(commands);
    run.counters["threats"] = static_cast<double>(game.context.situation.threats.size());
    run.counters["foreign"] = static_cast<double>(game.context.situation.foreignColonies.size());
}
BENCHMARK(fleetsAndCombatVehiclesLargeGame)
    ->ArgName("state")
    ->Arg(static_cast<std::int64_t>(ai::AiState::Attack))
    ->Arg(static_cast<std::int64_t>(ai::AiState::DefendShortTerm))
    ->Unit(benchmark::kMillisecond);

// The turn start of all 20 computer players as a simultaneous turn runs it:
// the AI state step with its analysis, the anger update, the claims, then
// the settling of every empire. The state is copied outside the timing.
// `inTurn`: as inside the simultaneous turn, which keeps one set of weapon
// damages and vehicle strengths for every empire's analysis, and a memo of
// the scores.
void turnStartOfEveryEmpire(benchmark::State& run, bool inTurn) {
    LargeGame const& game = largeGame();
    for (auto _ : run) {
        run.PauseTiming();
        GameState state = game.state;
        run.ResumeTiming();
        std::optional<ai::SharedWeaponDamages> strengths;
        if (inTurn) strengths.emplace(*game.rules);
        // And the turn's one memo of the scores, which every anger update asks.
        std::optional<ScoreMemoScope> scores;
        if (inTurn) scores.emplace();
        TurnContext context(*game.rules, state);
        for (Empire const& empire : game.state.empires) {
            context.updateAiState(empire.id, true);
            context.updateAngerOf(empire.id, simultaneousAngerWindow(state, empire.id));
            state.markMessagesSeen(empire.id);
            context.claimTerritory(empire.id);
        }
        context.settleComputerEmpires();
        benchmark::DoNotOptimize(state.empires.data());
    }
    run.counters["empires"] = static_cast<double>(game.state.empires.size());
}

void turnStartAndAngerLargeGame(benchmark::State& run) { turnStartOfEveryEmpire(run, false); }
BENCHMARK(turnStartAndAngerLargeGame)->Unit(benchmark::kMillisecond);

void turnStartAndAngerInTurnLargeGame(benchmark::State& run) { turnStartOfEveryEmpire(run, true); }
BENCHMARK(turnStartAndAngerInTurnLargeGame)->Unit(benchmark::kMillisecond);

// The anger update alone, for all 20 empires: without the state step's
// analysis, which the analysis case above measures.
void angerUpdateLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    for (auto _ : run) {
        run.PauseTiming();
        GameState state = game.state;
        run.ResumeTiming();
        TurnContext context(*game.rules, state);
        for (Empire const& empire : game.state.empires) {
            context.updateAngerOf(empire.id, simultaneousAngerWindow(state, empire.id));
        }
        benchmark::DoNotOptimize(state.empires.data());
    }
}
BENCHMARK(angerUpdateLargeGame)->Unit(benchmark::kMillisecond);

// The diplomacy planner of all 20 empires, everyone in contact with
// everyone, over 200 pending messages of every kind that asks for an answer:
// proposals, trades and demands with open items, gifts and tributes, demands
// and requests, news. The contexts are set up once and copied outside the
// timing, so the figure is the planner's own (goal: under 20 ms for all 20).
std::vector<ai::AiContext> const& politicsContexts() {
    static std::vector<ai::AiContext> const contexts = [] {
        LargeGame const& game = largeGame();
        GameState state = game.state;
        for (Empire& empire : state.empires) {
            for (Relation& relation : empire.relations) relation.contact = 1;
        }
        constexpr std::array<std::uint8_t, 16> kTypes{
            kMessageProposeTreaty, kMessageProposeTrade,  kMessageGift,        kMessageTribute,
            kMessageDemandGift,    kMessageDemandTribute, kMessageDemandSurrender, kMessageDemandRemoveShips,
            kMessageRequestMakePeace, kMessageDemandStopEspionage, kMessageCounterTreaty, kMessageDeclareWar,
            kMessageAcceptGift,    kMessageCounterTrade,  kMessageBreakTreaty, kMessageGeneral,
        };
        auto const empires = static_cast<std::int32_t>(state.empires.size());
        for (std::int32_t i = 0; i < 200; ++i) {
            Message message;
            message.id = state.next_message_id++;
            message.from_empire = EmpireId{i % empires};
            message.to_empire = EmpireId{(i % empires + 1 + (i / empires) % (empires - 1)) % empires};
            message.type = kTypes[static_cast<std::size_t>(i) % kTypes.size()];
            message.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
            MessageItem money;
            money.amount = Resources{50'000, 20'000, 0};
            MessageItem anyTech;
            anyTech.kind = kItemTechnology;
            MessageItem anyPlanet;
            anyPlanet.kind = kItemPlanet;
            message.offer = {money};
            message.request = {anyTech, anyPlanet, money};
            message.delivered = 1;
            message.dated = state.options.simultaneous ? state.turn - 1 : state.turn;
            state.messages.push_back(std::move(message));
        }
        std::vector<ai::AiContext> made(state.empires.size());
        for (std::size_t e = 0; e < made.size(); ++e) {
            ai::setUpContext(made[e], *game.rules, state, EmpireId{static_cast<std::int32_t>(e)}, false,
                             ai::kSaltPolitics, std::nullopt);
        }
        return made;
    }();
    return contexts;
}

void diplomacyPlannerLargeGame(benchmark::State& run) {
    std::vector<ai::AiContext> const& prepared = politicsContexts();
    std::size_t commands = 0;
    std::vector<ai::AiContext> contexts;
    for (auto _ : run) {
        // The copies of the last round go while the clock is stopped.
        run.PauseTiming();
        contexts = prepared;
        run.ResumeTiming();
        commands = 0;
        for (ai::AiContext& context : contexts) {
            ai::planDiplomacy(context);
            commands += context.commands.size();
        }
        benchmark::DoNotOptimize(commands);
    }
    run.counters["empires"] = static_cast<double>(prepared.size());
    run.counters["messages"] = static_cast<double>(prepared.front().state.messages.size());
    run.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(diplomacyPlannerLargeGame)->Unit(benchmark::kMillisecond);
// The Design minister of one computer empire with the built-in templates on
// the large game, whose data set gets the designer's hulls and parts
// appended so that every template has what it needs, on planning turn 0:
// every template designed, named and created. The context is copied
// outside the timing (goal: under 10 ms).
struct DesignGame {
    std::shared_ptr<Rules const> rules;
    ai::AiContext context;
};

DesignGame const& designGame() {
    static DesignGame const game = [] {
        LargeGame const& large = largeGame();
        vastrel::ruleset::Ruleset ruleset = static_cast<vastrel::ruleset::Ruleset const&>(*large.rules);
        vastrel::game::testing::appendDesignerData(ruleset);
        DesignGame made;
        made.rules = std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
        ai::setUpContext(made.context, *made.rules, large.state, EmpireId{3}, false, ai::kSaltEconomy, std::nullopt);
        made.context.planTurn = 0;
        return made;
    }();
    return game;
}

void designPlannerLargeGame(benchmark::State& run) {
    DesignGame const& game = designGame();
    std::size_t designs = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = game.context;
        run.ResumeTiming();
        ai::createDesigns(context);
        designs = 0;
        for (cmd::Command const& command : context.commands)
            designs += std::holds_alternative<cmd::CreateDesign>(command) ? 1 : 0;
        benchmark::DoNotOptimize(context.commands.data());
    }
    run.counters["designs"] = static_cast<double>(designs);
    run.counters["templates"] = static_cast<double>(game.context.aiData->designTemplates.size());
}
BENCHMARK(designPlannerLargeGame)->Unit(benchmark::kMillisecond);

// The economy ministers of one computer empire holding 100 colonies of the
// large game: research and intelligence, then the facility minister's call
// before ship construction and its call after it on a fifth turn, which
// upgrades as well. The rules are the large game's with tech areas, three
// levels of each producing family and the facilities every colony-type list
// of the built-in race asks for; a third of the colonies have no type yet
// and a quarter have work queued (goal: under 5 ms).
struct EconomyGame {
    std::shared_ptr<Rules const> rules;
    ai::AiContext context;
};

constexpr std::size_t kEconomyColonies = 100;
constexpr std::int32_t kEconomyAreas = 12;

EconomyGame const& economyGame() {
    static EconomyGame const game = [] {
        LargeGame const& large = largeGame();
        vastrel::ruleset::Ruleset ruleset = *large.rules;
        for (std::int32_t i = 0; i < kEconomyAreas; ++i) {
            TechArea area;
            area.name = "Area " + std::to_string(i);
            area.maximumLevel = 10;
            area.levelCost = 1000;
            ruleset.techAreas.push_back(std::move(area));
        }
        auto const firstFacility = static_cast<std::int32_t>(ruleset.facilities.size());
        auto const family = [&](std::string const& name, std::string const& abilityName, std::int32_t levels,
                                std::uint32_t area) {
            auto const number = static_cast<std::int32_t>(ruleset.facilities.size()) + 100;
            for (std::int32_t level = 1; level <= levels; ++level) {
                Facility made;
                made.name = name + " " + std::to_string(level);
                made.family = number;
                made.romanNumeral = level;
                made.costMinerals = 500 * level;
                made.costOrganics = 100 * level;
                if (level > 1) made.requirements = {TechRequirement{area, level - 1}};
                made.abilities = {sight::ability(abilityName, std::to_string(400 * level))};
                ruleset.facilities.push_back(std::move(made));
            }
        };
        family("Mine", "Resource Generation - Minerals", 3, 0);
        family("Farm", "Resource Generation - Organics", 3, 1);
        family("Refinery", "Resource Generation - Radioactives", 3, 2);
        family("Lab", "Point Generation - Research", 3, 3);
        family("Listening Post", "Point Generation - Intelligence", 2, 4);
        family("Mineral Silo", "Resource Storage - Mineral", 2, 5);
        family("Granary", "Resource Storage - Organics", 2, 5);
        family("Isotope Vault", "Resource Storage - Radioactives", 2, 5);
        family("Spaceport", "Spaceport", 1, 6);
        family("Yard", "Space Yard", 2, 6);
        family("Depot", "Supply Generation", 2, 7);
        family("Repair Bay", "Component Repair", 2, 7);
        family("Shield Dome", "Planet - Shield Generation", 2, 8);
        family("Scanner", "Sensor Level", 2, 8);
        for (std::int32_t i = 0; i < 6; ++i) {
            IntelProject project;
            project.name = i == 0 ? "Intelligence Defense" : "Project " + std::to_string(i);
            project.cost = 200 + 100 * i;
            ruleset.intelProjects.push_back(std::move(project));
        }
        PlanetSize medium;
        medium.name = "Medium";
        medium.physicalType = "Planet";
        medium.stellarSize = "Medium";
        medium.maxFacilities = medium.maxFacilitiesDomed = 12;
        medium.maxPopulation = medium.maxPopulationDomed = 1'000'000;
        ruleset.planetSizes.push_back(medium);
        PlanetSize field = medium;
        field.name = "Medium Field";
        field.physicalType = "Asteroids";
        ruleset.planetSizes.push_back(field);
        ruleset.buildNameIndexes();

        EconomyGame made;
        made.rules = std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
        GameState state = large.state;
        EmpireId const empire{3};
        Empire& own = state.empires[static_cast<std::size_t>(empire.value)];
        own.research.tech_levels.assign(kEconomyAreas, 1);
        own.research.tech_levels[0] = 2;
        own.research.tech_levels[11] = 10;
        own.research.queue = {ResearchItem{11, 0}, ResearchItem{0, 50}};
        own.research.points = 5'000;
        own.economy.research = 2'000;
        own.economy.intelligence = 3'000;
        own.stored = Resources{500'000, 500'000, 500'000};
        state.options.allow_intel = true;
        for (std::size_t other = 0; other < own.relations.size(); ++other) {
            own.relations[other].contact = 1;
            own.relations[other].anger = static_cast<std::int32_t>(20 + other % 7 * 10);
        }
        // The first 100 planets of the galaxy become the empire's colonies,
        // and only they.
        for (std::optional<Colony>& colony : state.colonies) {
            if (colony && colony->owner == empire) colony->owner = EmpireId{empire.value + 1};
        }
        std::size_t given = 0;
        for (Object& object : state.galaxy.objects.edit()) {
            if (given == kEconomyColonies) break;
            if (object.kind != kObjectPlanet && object.kind != kObjectAsteroidField) continue;
            object.size = object.kind == kObjectPlanet ? "Medium" : "Medium Field";
            object.minerals = 40 + static_cast<std::int32_t>(given * 37 % 100);
            object.organics = 40 + static_cast<std::int32_t>(given * 53 % 100);
            object.radioactives = 40 + static_cast<std::int32_t>(given * 71 % 100);
            Colony colony;
            colony.planet = object.id;
            colony.owner = empire;
            colony.population.push_back(PopulationGroup{empire, 500});
            std::int32_t const mine = firstFacility;
            colony.facilities = {mine, mine, mine + 3};
            if (given % 3 == 1) colony.colony_type = "Mining Colony";
            if (given % 3 == 2) colony.colony_type = "Farming Colony";
            if (given % 4 == 0) colony.queue.items.push_back(QueueItem{kQueueItemFacility, -1, mine, 1, {}});
            state.colonies[static_cast<std::size_t>(object.id.value)] = std::move(colony);
            ++given;
        }
        ai::setUpContext(made.context, *made.rules, state, empire, false, ai::kSaltEconomy, std::nullopt);
        made.context.planTurn = 100;
        made.context.turnStartNet = Resources{400'000, 400'000, 400'000};
        return made;
    }();
    return game;
}

void economyMinistersLargeGame(benchmark::State& run) {
    EconomyGame const& game = economyGame();
    std::size_t commands = 0;
    std::size_t refused = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = game.context;
        run.ResumeTiming();
        context.planResearch();
        context.planIntelligence();
        context.planFacilities(true);
        context.planFacilities(false);
        commands = context.commands.size();
        refused = context.log.size();
        benchmark::DoNotOptimize(commands);
    }
    std::size_t colonies = 0;
    for (std::optional<Colony> const& colony : game.context.state.colonies)
        colonies += colony && colony->owner == game.context.empire ? 1 : 0;
    run.counters["colonies"] = static_cast<double>(colonies);
    run.counters["commands"] = static_cast<double>(commands);
    run.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(economyMinistersLargeGame)->Unit(benchmark::kMillisecond);

// The Exploration minister of one empire of the large game with 200 scouts
// (its ships made Attack Ships, free and in no fleet) and 50 unvisited warp
// points spread over the galaxy, every link known to it: one route search
// to all targets left for each scout. Its other warships count as Attack
// Ships too, so some targets are given out twice and some are left at the
// end: every scout searches, and most find no target within reach. The
// context is copied outside the timing (goal: under 10 ms).
constexpr std::size_t kScouts = 200;
constexpr std::size_t kExplorationTargets = 50;

class ScoutDesign : public ai::PlannerSeams {
public:
    std::int32_t design = -1;
    std::string designTypeOf(Rules const& rules, GameState const& state, std::int32_t id) override {
        return id == design ? std::string{"Attack Ship"} : PlannerSeams::designTypeOf(rules, state, id);
    }
};

struct ExplorationGame {
    ScoutDesign seams;
    ai::AiContext context;
};

ExplorationGame& explorationGame() {
    static ExplorationGame game = [] {
        LargeGame const& large = largeGame();
        GameState state = large.state;
        EmpireId const empire{3};
        Design scout;
        scout.owner = empire;
        scout.name = "Scout";
        scout.hull = sight::kShipHull;
        ExplorationGame made;
        made.seams.design = state.addDesign(std::move(scout));
        state.fleets.clear();
        std::size_t scouts = 0;
        for (Vehicle& vehicle : state.vehicles) {
            vehicle.fleet = FleetId{};
            if (vehicle.owner != empire || scouts == kScouts || vehicle.count <= 0 ||
                large.rules->vehicleType(state, vehicle) != VehicleType::Ship)
                continue;
            vehicle.design = made.seams.design;
            vehicle.orders.clear();
            vehicle.component_damage.clear();
            vehicle.status = kVehicleNormal;
            vehicle.supply = 1000;
            ++scouts;
        }
        Empire& own = state.empires[static_cast<std::size_t>(empire.value)];
        own.knowledge.objects_known.assign(state.galaxy.objects.size(), 1);
        std::vector<std::uint32_t> targets;
        std::size_t const systems = state.galaxy.systems.size();
        for (std::size_t system = 0; system < systems && targets.size() < kExplorationTargets;
             system += systems / kExplorationTargets) {
            std::vector<ObjectId> const points = state.galaxy.warpPointsIn(SystemId{static_cast<std::int32_t>(system)});
            if (!points.empty()) targets.push_back(static_cast<std::uint32_t>(points.front().value));
        }
        ai::ScopedPlannerSeams installed(made.seams);
        ai::setUpContext(made.context, *large.rules, state, empire, false, ai::kSaltOrders, std::nullopt);
        made.context.situation.unvisitedWarpPoints = targets;
        made.context.situation.unexploredWarpPoints = targets;
        return made;
    }();
    return game;
}

void explorationLargeGame(benchmark::State& run) {
    ExplorationGame& game = explorationGame();
    ai::ScopedPlannerSeams installed(game.seams);
    std::size_t ordered = 0;
    std::size_t left = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = game.context;
        run.ResumeTiming();
        ai::orderExplorers(context);
        ordered = context.commands.size();
        left = context.situation.unvisitedWarpPoints.size();
        benchmark::DoNotOptimize(context.commands.data());
    }
    std::size_t scouts = 0;
    for (Vehicle const& vehicle : game.context.state.vehicles) scouts += vehicle.design == game.seams.design ? 1 : 0;
    run.counters["scouts"] = static_cast<double>(scouts);
    run.counters["targets"] = static_cast<double>(game.context.situation.unvisitedWarpPoints.size());
    run.counters["ordered"] = static_cast<double>(ordered);
    run.counters["targets_left"] = static_cast<double>(left);
}
BENCHMARK(explorationLargeGame)->Unit(benchmark::kMillisecond);

// The Ship Construction minister of one computer empire on a large game of
// 255 systems, 20 empires, 10,000 vehicles and 2,000 colonies, 100 of them
// each empire's and so 100 builders each, three in five with works that
// build 1,000 of each resource a turn and a hangar, the rest with a base
// rate; a quarter have work queued. The empire has a design of every type
// its race's Infrastructure list names, money for every item it wants and
// upkeep within its limit, so that the list queues until the queues are
// full (goal: under 5 ms). The build check's share and that of choosing
// among the candidates are reported in percent of the run.
struct ShipGame {
    std::shared_ptr<Rules const> rules;
    ai::AiContext context;
    ai::RaceAiData data;
};

constexpr std::size_t kShipColonies = 2'000;

ShipGame const& shipGame() {
    static ShipGame const game = [] {
        vastrel::ruleset::Ruleset ruleset = *sight::makeSightRules();
        auto const works = static_cast<std::int32_t>(ruleset.facilities.size());
        Facility yard;
        yard.name = "Works";
        yard.abilities = {sight::ability("Space Yard", "1", "1000"), sight::ability("Space Yard", "2", "1000"),
                          sight::ability("Space Yard", "3", "1000")};
        ruleset.facilities.push_back(yard);
        Facility hangar;
        hangar.name = "Hangar";
        hangar.abilities = {sight::ability("Cargo Storage", "200")};
        ruleset.facilities.push_back(hangar);
        auto const troopHull = static_cast<std::int32_t>(ruleset.vehicleSizes.size());
        ruleset.vehicleSizes.resize(ruleset.vehicleSizes.size() + 2);
        ruleset.vehicleSizes[static_cast<std::size_t>(troopHull)].vehicleType = VehicleType::Troop;
        ruleset.vehicleSizes[static_cast<std::size_t>(troopHull) + 1].vehicleType = VehicleType::WeaponPlatform;
        for (Hull& hull : ruleset.vehicleSizes) {
            bool const unit = hull.vehicleType != VehicleType::Ship && hull.vehicleType != VehicleType::Base;
            hull.tonnage = unit ? 10 : 200;
            hull.costMinerals = hull.costOrganics = hull.costRadioactives = unit ? 150 : 400;
        }
        for (Component& part : ruleset.components) part.vehicleTypes = 0xFF;
        ruleset.buildNameIndexes();
        ShipGame made;
        made.rules = std::make_shared<Rules const>(std::move(ruleset), std::filesystem::path{});
        sight::PlausibleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 8;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        GameState state = sight::PlausibleStateBuilder(4711).build(*made.rules, sizes);
        for (Empire& empire : state.empires) empire.kind = kEmpireComputer;
        for (std::optional<Colony>& colony : state.colonies) colony.reset();
        std::size_t given = 0;
        for (Object& object : state.galaxy.objects.edit()) {
            if (given == kShipColonies) break;
            if (object.kind != kObjectPlanet && object.kind != kObjectAsteroidField) continue;
            Colony colony;
            colony.planet = object.id;
            colony.owner = EmpireId{static_cast<std::int32_t>(given % 20)};
            colony.population.push_back(PopulationGroup{colony.owner, 1000});
            colony.anger = 35;
            colony.colony_type = "Mining Colony";
            if (given / 20 % 5 < 3) colony.facilities = {works, works + 1};
            if (given / 20 % 4 == 0) colony.queue.items.push_back(QueueItem{kQueueItemVehicle, colony.owner.value * 10, -1, 1, {}});
            state.colonies[static_cast<std::size_t>(object.id.value)] = std::move(colony);
            ++given;
        }
        EmpireId const empire{3};
        auto const add = [&](std::string type, std::int32_t hull) {
            Design made;
            made.owner = empire;
            made.name = type;
            made.hull = hull;
            made.entries = {DesignEntry{sight::kArmour, -1}};
            made.design_type = std::move(type);
            made.created_turn = state.turn;
            state.addDesign(std::move(made));
        };
        for (char const* type : {"Colony (Rock)", "Colony (Ice)", "Colony (Gas)", "Attack Ship", "Population Transport"})
            add(type, sight::kShipHull);
        add("Defense Base", sight::kBaseHull);
        add("Weapon Platform", troopHull + 1);
        made.rules->updateEconomySummaries(state);
        ai::setUpContext(made.context, *made.rules, state, empire, false, ai::kSaltEconomy, std::nullopt);
        made.data = *made.context.aiData;
        made.data.settings.maxMaintenancePercent = 1'000'000;
        made.context.aiState = static_cast<std::uint8_t>(ai::AiState::Infrastructure);
        made.context.planTurn = 100;
        made.context.turnStartNet = Resources{10'000'000, 10'000'000, 10'000'000};
        made.context.shipUpkeep = ai::shipUpkeepOf(*made.rules, state, empire);
        return made;
    }();
    return game;
}

void shipConstructionLargeGame(benchmark::State& run) {
    ShipGame const& game = shipGame();
    ai::VehiclePlannerClock clock;
    std::chrono::nanoseconds whole{};
    std::size_t commands = 0;
    std::size_t refused = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ai::AiContext context = game.context;
        context.aiData = &game.data;
        run.ResumeTiming();
        auto const start = std::chrono::steady_clock::now();
        ai::VehiclePlanner(context, &clock).run();
        whole += std::chrono::steady_clock::now() - start;
        commands = context.commands.size();
        refused = context.log.size();
        benchmark::DoNotOptimize(commands);
    }
    auto const percentOf = [&](std::chrono::nanoseconds part) {
        return 100.0 * static_cast<double>(part.count()) / static_cast<double>(std::max<std::int64_t>(whole.count(), 1));
    };
    std::size_t builders = 0;
    for (std::optional<Colony> const& colony : game.context.state.colonies)
        builders += colony && colony->owner == game.context.empire ? 1 : 0;
    run.counters["builders"] = static_cast<double>(builders);
    run.counters["commands"] = static_cast<double>(commands);
    run.counters["refused"] = static_cast<double>(refused);
    run.counters["check_build_pct"] = percentOf(clock.checkBuild);
    run.counters["candidate_sort_pct"] = percentOf(clock.candidateChoice);
    run.counters["check_builds"] = static_cast<double>(clock.checkBuilds) / static_cast<double>(run.iterations());
    run.counters["candidate_sorts"] =
        static_cast<double>(clock.candidateChoices) / static_cast<double>(run.iterations());
}
BENCHMARK(shipConstructionLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace

// The whole computer-player turn the project aims at: the politics, orders
// and economy plans of all 20 computer empires on the large game, one after
// the other on one core (goal: at most 1 s). Every planner and the analysis
// go through seams that time them; each one's share of the turn is reported
// as a percentage, and "other" is the rest (state copies, figures, command
// checks outside the planners).
namespace whole_turn {

enum Part : std::size_t {
    kAnalysis, kDiplomacy, kTroops, kTransports, kColonisation, kSpaceYards, kCarriers, kMines, kFleets,
    kDefense, kAttack, kExploration, kPatrol, kResupply, kRepair, kScrap, kRetrofit, kStellar, kDesigns,
    kResearch, kIntelligence, kFacilities, kShips, kPartCount,
};

constexpr std::array<char const*, kPartCount> kPartNames{
    "analysis", "diplomacy", "troops", "transports", "colonisation", "space_yards", "carriers", "mines",
    "fleets", "defense", "attack", "exploration", "patrol", "resupply", "repair", "scrap", "retrofit",
    "stellar", "designs", "research", "intelligence", "facilities", "ships",
};

// The default planners, each timed.
class TimedSeams : public ai::PlannerSeams {
public:
    std::array<std::chrono::nanoseconds, kPartCount> spent{};

    template <typename Work>
    auto timed(Part part, Work&& work) {
        struct Clock {
            std::chrono::nanoseconds& total;
            std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
            ~Clock() { total += std::chrono::steady_clock::now() - start; }
        } clock{spent[part]};
        return work();
    }

    ai::EmpireSituation analyseEmpire(Rules const& rules, GameState const& state, EmpireId empire,
                                      ai::RaceAiData const& data) override {
        return timed(kAnalysis, [&] { return PlannerSeams::analyseEmpire(rules, state, empire, data); });
    }
    void planDiplomacy(ai::AiContext& c) override { timed(kDiplomacy, [&] { PlannerSeams::planDiplomacy(c); }); }
    void planTroopLoading(ai::AiContext& c) override {
        timed(kTroops, [&] { PlannerSeams::planTroopLoading(c); });
    }
    void planPopulationTransports(ai::AiContext& c) override {
        timed(kTransports, [&] { PlannerSeams::planPopulationTransports(c); });
    }
    void planColonisation(ai::AiContext& c) override {
        timed(kColonisation, [&] { PlannerSeams::planColonisation(c); });
    }
    void planSpaceYardShips(ai::AiContext& c) override {
        timed(kSpaceYards, [&] { PlannerSeams::planSpaceYardShips(c); });
    }
    void planCarrierLoading(ai::AiContext& c) override {
        timed(kCarriers, [&] { PlannerSeams::planCarrierLoading(c); });
    }
    void planMinesSatellitesDrones(ai::AiContext& c) override {
        timed(kMines, [&] { PlannerSeams::planMinesSatellitesDrones(c); });
    }
    void planFleets(ai::AiContext& c) override { timed(kFleets, [&] { PlannerSeams::planFleets(c); }); }
    void planDefense(ai::AiContext& c) override { timed(kDefense, [&] { PlannerSeams::planDefense(c); }); }
    void planAttack(ai::AiContext& c) override { timed(kAttack, [&] { PlannerSeams::planAttack(c); }); }
    void planExploration(ai::AiContext& c) override {
        timed(kExploration, [&] { PlannerSeams::planExploration(c); });
    }
    void planPatrol(ai::AiContext& c) override { timed(kPatrol, [&] { PlannerSeams::planPatrol(c); }); }
    void planResupplyOrRepair(ai::AiContext& c, bool repair) override {
        timed(repair ? kRepair : kResupply, [&] { PlannerSeams::planResupplyOrRepair(c, repair); });
    }
    void planScrap(ai::AiContext& c) override { timed(kScrap, [&] { PlannerSeams::planScrap(c); }); }
    void planRetrofits(ai::AiContext& c) override { timed(kRetrofit, [&] { PlannerSeams::planRetrofits(c); }); }
    void planStellarManipulation(ai::AiContext& c) override {
        timed(kStellar, [&] { PlannerSeams::planStellarManipulation(c); });
    }
    void planDesigns(ai::AiContext& c) override { timed(kDesigns, [&] { PlannerSeams::planDesigns(c); }); }
    void planResearch(ai::AiContext& c) override { timed(kResearch, [&] { PlannerSeams::planResearch(c); }); }
    void planIntelligence(ai::AiContext& c) override {
        timed(kIntelligence, [&] { PlannerSeams::planIntelligence(c); });
    }
    void planFacilityConstruction(ai::AiContext& c, bool firstPass) override {
        timed(kFacilities, [&] { PlannerSeams::planFacilityConstruction(c, firstPass); });
    }
    void planShipConstruction(ai::AiContext& c) override {
        timed(kShips, [&] { PlannerSeams::planShipConstruction(c); });
    }
};

void computerTurnOfAllEmpiresLargeGame(benchmark::State& run) {
    LargeGame const& game = largeGame();
    TimedSeams seams;
    ai::ScopedPlannerSeams installed(seams);
    std::vector<ai::TurnStartSnapshot> snapshots;
    for (Empire const& empire : game.state.empires)
        snapshots.push_back(ai::takeTurnStartSnapshot(*game.rules, game.state, empire.id));
    std::chrono::nanoseconds whole{};
    std::size_t commands = 0;
    for (auto _ : run) {
        auto const start = std::chrono::steady_clock::now();
        commands = 0;
        for (Empire const& empire : game.state.empires) {
            ai::TurnStartSnapshot const& snapshot = snapshots[static_cast<std::size_t>(empire.id.value)];
            commands += ai::builtinPolitics(*game.rules, game.state, empire.id, ai::kAllAreas).size();
            ai::TargetIds targets;
            commands += ai::planOrders(*game.rules, game.state, empire.id, std::nullopt, &targets, snapshot,
                                       ai::kAllAreas)
                            .size();
            commands += ai::planEconomy(*game.rules, game.state, empire.id, 0, targets, snapshot, ai::kAllAreas)
                            .size();
        }
        whole += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(commands);
    }
    std::chrono::nanoseconds timedParts{};
    for (std::size_t part = 0; part < kPartCount; ++part) {
        timedParts += seams.spent[part];
        run.counters[kPartNames[part]] = 100.0 * static_cast<double>(seams.spent[part].count()) /
                                         static_cast<double>(std::max<std::int64_t>(whole.count(), 1));
    }
    run.counters["other"] = 100.0 * static_cast<double>((whole - timedParts).count()) /
                            static_cast<double>(std::max<std::int64_t>(whole.count(), 1));
    run.counters["empires"] = static_cast<double>(game.state.empires.size());
    run.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(computerTurnOfAllEmpiresLargeGame)->Unit(benchmark::kMillisecond);

}  // namespace whole_turn
