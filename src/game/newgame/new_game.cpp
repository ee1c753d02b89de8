// A new game from its setup, step by step: the checks, the seeding, the
// rules hooks, the galaxy, then the empires and their homes through the
// new-game seams, and the final settling of knowledge, contacts, stores and
// economy figures.

#include "game/newgame/new_game.h"

#include "game/galaxy/galaxy_generation.h"
#include "game/newgame/galaxy_seed.h"
#include "game/newgame/new_game_seams.h"
#include "game/rules/rules.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/rules_session.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace vastrel::game {
namespace {

using Outcome = core::Result<GameState, std::string>;

// Names no empire, system, object, vehicle or fleet.
void runHook(TurnContext& context, RulesHook hook, GameSetup const* setup) {
    RulesHookArgs args;
    args.setup = setup;
    context.runRulesHook(hook, args);
}

// The map's quadrant, copied; its quadrant type, when it names one, becomes
// the game's.
void takeMapGalaxy(GameState& state, Galaxy const& map) {
    state.galaxy.width = map.width;
    state.galaxy.height = map.height;
    state.galaxy.quadrant_type = map.quadrant_type;
    state.galaxy.systems = map.systems;
    state.galaxy.objects = map.objects;
    if (!map.quadrant_type.empty()) {
        state.options.quadrant_type = map.quadrant_type;
    }
}

void takeGeneratedGalaxy(GameState& state, Galaxy&& generated) {
    state.galaxy.width = generated.width;
    state.galaxy.height = generated.height;
    state.galaxy.quadrant_type = std::move(generated.quadrant_type);
    state.galaxy.systems = std::move(generated.systems);
    state.galaxy.objects = std::move(generated.objects);
}

// Empires that start within sight of each other meet, system by system.
void checkFirstContacts(Rules const& rules, GameState& state) {
    TurnContext context(rules, state);
    for (std::size_t i = 0; i < state.galaxy.systems.size(); ++i) {
        context.checkContacts(SystemId{static_cast<std::int32_t>(i)}, EmpireId::none());
    }
}

}  // namespace

Outcome newGame(Rules const& rules, GameSetup const& setup, NewGameExtras const& extras) {
    if (setup.empires.empty()) {
        return Outcome::failure(kNoEmpiresRefusal);
    }

    GameState state;
    state.seed = setup.seed;
    state.options = setup.options;
    state.random_state = newGameRandom(setup.seed);
    state.mods = rules.mods;
    state.scenario_mod = setup.scenario.mod;
    state.scenario = setup.scenario.name;
    state.reached_objectives.clear();

    TurnContext context(rules, state);
    RulesSessionScope session;
    session.attach(context);
    bool const hooksActive = session.hooksActive();
    if (hooksActive) {
        runHook(context, RulesHook::NewGame, &setup);
        context.deliverRulesEvents();
    }

    // Read after the hook: a mod may have changed the options.
    GalaxySettings const settings = galaxySettings(state.options);
    // Drawn also for a map, so that what follows draws the same either way.
    Random galaxyDraws = galaxyRandom(state.random_state);

    if (setup.map.has_value()) {
        if (setup.map->galaxy.systems.empty()) {
            return Outcome::failure(kEmptyMapRefusal);
        }
        takeMapGalaxy(state, setup.map->galaxy);
    } else {
        auto generated = generateGalaxy(rules, settings, galaxyDraws);
        if (!generated.ok()) {
            return Outcome::failure(generated.error());
        }
        takeGeneratedGalaxy(state, std::move(std::move(generated).value().galaxy));
    }
    state.colonies.resize(state.galaxy.objects.size());

    if (hooksActive) {
        runHook(context, RulesHook::GenerateGalaxy, nullptr);
        context.deliverRulesEvents();
        if (state.galaxy.systems.empty()) {
            return Outcome::failure(kHookEmptiedQuadrantRefusal);
        }
        state.colonies.resize(state.galaxy.objects.size());
    }

    NewGameSeams& steps = newGameSeams();
    NewGameWork work{rules, setup, extras, state, hooksActive, {}, {}};
    if (std::optional<std::string> refusal = steps.buildEmpires(work)) {
        return Outcome::failure(std::move(*refusal));
    }
    if (std::optional<std::string> refusal = steps.placeHomeworlds(work)) {
        return Outcome::failure(std::move(*refusal));
    }
    steps.settleStartingPlanets(work);
    steps.addStartingDesigns(work);

    TurnSeams& seams = turnSeams();
    seams.updateKnowledge(rules, state);
    checkFirstContacts(rules, state);
    // The starting stores, and with them the research pool that lets the
    // first research phase spend the starting amount as well.
    rules.initEmpireStores(state);

    if (hooksActive) {
        runHook(context, RulesHook::AfterGalaxy, nullptr);
        session.finish();  // delivers what the hook raised
        state.removeDestroyedVehicles();
        seams.updateKnowledge(rules, state);
    }
    seams.updateEconomySummaries(rules, state);
    return Outcome::success(std::move(state));
}

}  // namespace vastrel::game
