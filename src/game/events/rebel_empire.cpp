// A colony that breaks away and founds an empire of its own, run by the
// computer: a copy of its old owner's record with a name, leader and race
// style of its own, no relations, knowledge or finances, the colony as its
// homeworld and four turns of that colony's output to begin with.

#include "game/events/rebel_empire.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// How many names of the data set's list are tried before giving up on it.
constexpr int kNamePicks = 1000;
constexpr std::int64_t kStartingTurnsOfOutput = 4;
constexpr std::int32_t kRebelAnger = 25;

bool nameTaken(GameState const& state, std::string const& name) {
    return std::any_of(state.empires.begin(), state.empires.end(),
                       [&](Empire const& empire) { return empire.name == name; });
}

// The system's name, or names from the data set's list while that one is
// empty or taken; "Rebels" when neither gives a name.
std::string rebelName(Rules const& rules, GameState const& state, std::string name, Random& random) {
    int picks = 0;
    while (name.empty() || nameTaken(state, name)) {
        if (rules.empireNames.empty() || picks == kNamePicks) {
            if (name.empty()) name = "Rebels";
            break;
        }
        name = rules.empireNames[static_cast<std::size_t>(random.below(rules.empireNames.size()))];
        ++picks;
    }
    // A name still taken gets the first free number from 2 on.
    for (std::int64_t n = 2; nameTaken(state, name); ++n) {
        std::string numbered = core::format("{} {}", name, n);
        if (!nameTaken(state, numbered)) name = std::move(numbered);
    }
    return name;
}

bool usesPreset(Empire const& empire, RacePreset const& preset) {
    if (datafile::sameName(empire.race.style, preset.folder)) return true;
    return !preset.name.empty() && datafile::sameName(empire.race.name, preset.name);
}

// A neutral race's style, one no empire plays when there is such; the
// parent's style stays when the data set has no neutral race.
void pickNeutralStyle(Rules const& rules, GameState const& state, Race& race, Random& random) {
    std::vector<RacePreset const*> neutral;
    std::vector<RacePreset const*> unused;
    for (RacePreset const& preset : rules.racePresets) {
        if (!preset.neutral) continue;
        neutral.push_back(&preset);
        bool const used = std::any_of(state.empires.begin(), state.empires.end(),
                                      [&](Empire const& empire) { return usesPreset(empire, preset); });
        if (!used) unused.push_back(&preset);
    }
    std::vector<RacePreset const*> const& from = unused.empty() ? neutral : unused;
    if (from.empty()) return;
    race.style = from[static_cast<std::size_t>(random.below(from.size()))]->folder;
}

// What a relation starts as, but for the mood and memory of the parent.
Relation freshRelation(Relation const& parent) {
    Relation fresh;
    fresh.anger = parent.anger;
    fresh.turns_since_war = parent.turns_since_war;
    return fresh;
}

EmpireKnowledge freshKnowledge(GameState const& state, SystemId home) {
    std::uint8_t const seen = state.options.all_systems_seen ? 1 : 0;
    std::size_t const systems = state.galaxy.systems.size();
    EmpireKnowledge knowledge;
    knowledge.systems_explored.assign(systems, seen);
    knowledge.systems_present.assign(systems, 0);
    knowledge.last_seen.assign(systems, 0);
    knowledge.notes = std::vector<std::string>(systems);
    knowledge.objects_known.assign(state.galaxy.objects.size(), seen);
    knowledge.markExplored(home, systems);
    return knowledge;
}

}  // namespace

std::int64_t rebelStartingStore(std::int64_t turnOutput) noexcept {
    return std::min(std::max<std::int64_t>(saturatingMultiply(turnOutput, kStartingTurnsOfOutput), 0), kAmountCap);
}

EmpireId TurnContext::createRebelEmpire(ObjectId planet) {
    GameState& game = *state;
    auto const slot = static_cast<std::uint32_t>(planet.value);
    if (slot >= game.colonies.size() || !game.colonies[slot].has_value()) return EmpireId::none();
    Colony const& colony = *game.colonies[slot];
    Empire const* const parent = game.findEmpire(colony.owner);
    if (parent == nullptr || game.empires.size() >= kMaxEmpires || !parent->isAlive()) return EmpireId::none();
    EmpireId const parentId = colony.owner;

    std::int64_t total = 0;
    for (PopulationGroup const& group : colony.population) total = saturatingAdd(total, group.amount);
    Object const* const object = game.findObject(planet);
    Location const place = object != nullptr ? object->location() : Location{};
    std::int32_t const difficulty = game.computerDifficulty();

    // One step of the game's generator seeds everything the founding draws.
    Random random = RandomState::fromSeed(game.random_state.next());

    EmpireId const id{static_cast<std::int32_t>(game.empires.size())};
    Empire rebel = *parent;
    rebel.id = id;
    rebel.alive = 1;
    System const* const system = game.findSystem(place.system);
    rebel.name = rebelName(*rules, game, system != nullptr ? system->name : std::string{}, random);
    if (!rules->emperorNames.empty()) {
        rebel.leader_name = rules->emperorNames[static_cast<std::size_t>(random.below(rules->emperorNames.size()))];
    }
    pickNeutralStyle(*rules, game, rebel.race, random);
    if (object != nullptr && !object->surface.empty()) rebel.race.native_surface = object->surface;
    if (object != nullptr && !object->atmosphere.empty()) rebel.race.atmosphere = object->atmosphere;

    rebel.color = empireColor(static_cast<std::uint64_t>(id.value));
    rebel.kind = kEmpireComputer;
    rebel.password_check.clear();
    rebel.email.clear();
    rebel.ministers_on = 1;
    rebel.ai_minimal_changes = 0;
    rebel.ai_difficulty = difficulty;
    // The engine's own player runs the rebels. A script or bot that plays
    // the parent was admitted for the parent alone: carried over, it would
    // take a second empire and read the rebels' secrets, so the player is
    // reset to the built-in one, and that script's private memory and its
    // failure record (whose error text comes from the parent's script) go
    // with it.
    rebel.computer_player = ComputerPlayer{};
    rebel.script_memory.clear();
    rebel.script_player_failures = ScriptPlayerFailures{};
    rebel.script_notes.clear();
    // The computer player's working state starts empty: the parent's is
    // about the parent's wars (targets and staging systems that may be the
    // rebels' own home, designs the rebels do not have, news already seen).
    rebel.ai_memory = AiMemory{};
    rebel.ai_state = 0;
    rebel.turns_in_state = 0;
    rebel.last_player_turn = LastPlayerTurn{};

    rebel.designs.clear();
    rebel.stored = Resources{};
    rebel.economy = EmpireEconomy{};
    rebel.research.points = 0;
    rebel.intelligence.points = 0;
    for (Relation& relation : rebel.relations) relation = freshRelation(relation);
    rebel.turn_log.clear();
    rebel.history.clear();
    rebel.statistics.clear();

    rebel.claimed_systems = {place.system};
    rebel.home_system = place.system;
    rebel.home_sector = place.sector;
    rebel.colony_type_choices.clear();
    rebel.systems_to_avoid.clear();
    rebel.tagged_minefields.clear();
    rebel.waypoints.fill(Waypoint{});
    rebel.knowledge = freshKnowledge(game, place.system);

    game.empires.push_back(std::move(rebel));
    for (Empire& empire : game.empires) {
        if (empire.relations.size() < game.empires.size()) empire.relations.resize(game.empires.size());
    }

    // The parent's people were moved by this turn's events; so were the rebels.
    std::size_t const raised = happinessEvents.size();
    for (std::size_t i = 0; i < raised; ++i) {
        if (happinessEvents[i].empire != parentId) continue;
        HappinessEvent copy = happinessEvents[i];
        copy.empire = id;
        happinessEvents.push_back(std::move(copy));
    }

    game.transferColony(planet, id);
    Colony& taken = *game.colonies[slot];
    taken.population.clear();
    if (total > 0) taken.population.push_back(PopulationGroup{id, total});
    taken.homeworld = 1;
    taken.anger = kRebelAnger;

    IncomeFigures const output = rules->empireOutput(game, id);
    Empire& founded = game.empires.back();
    founded.stored = Resources{rebelStartingStore(output.resources.minerals), rebelStartingStore(output.resources.organics),
                               rebelStartingStore(output.resources.radioactives)};
    founded.research.points = rebelStartingStore(output.research);
    founded.intelligence.points = rebelStartingStore(output.intelligence);
    return id;
}

}  // namespace vastrel::game
