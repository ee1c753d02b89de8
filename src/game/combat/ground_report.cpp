// The turn-log reports of one ground combat to both empires.

#include "game/combat/ground_combat.h"
#include "game/names/subject_keys.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

namespace vastrel::game {
namespace {

// Turns the result of one ground combat into a log message for each side that is still alive. Both
// messages share the title, the loss summary and the outcome, and differ in whose troops they
// speak of and which opponent they name.
constexpr std::int32_t kCombatMessageKind = 5;

// Gives null for an unknown empire and for a fallen one, so the caller can use a single test
// before it posts.
Empire const* livingEmpire(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->alive != 0 ? empire : nullptr;
}

// Unlike livingEmpire, this does not ask whether the empire is alive: a fallen opponent is still
// named in the survivor's report.
std::string nameOr(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empire->name : std::string("unknown");
}

}  // namespace

void TurnContext::reportGroundCombat(ObjectId planet, EmpireId attacker, EmpireId defender,
                                     combat::GroundCombatResult const& result) {
    Object const* const object = state->findObject(planet);
    // Name and place of the planet go into both messages, so without the object neither side gets
    // one.
    if (object == nullptr) return;
    System const* const system = state->findSystem(object->system);
    // A taken planet is tested first and wins if both flags are set; with neither set, the fight
    // is reported as undecided.
    std::string const outcome = result.planetTaken        ? "The planet was taken."
                                : result.invadersDefeated ? "The invaders were defeated."
                                                          : "It is still a stalemate.";
    std::string const summary =
        fmt::format("{} rounds: the invaders lost {} of {} troops, the defenders {} units and {} militia.",
                    result.rounds, result.invaderTroopsLost, result.invaderTroopsAtStart, result.defenderUnitsLost,
                    result.militiaLost);
    std::string const title = fmt::format("Ground combat at {}", system != nullptr ? system->name : std::string());
    Location const where{object->system, object->sector};
    if (livingEmpire(*state, attacker) != nullptr)
        postMessage(attacker, kCombatMessageKind, title,
                    fmt::format("Our troops fought the {} on {}. {} {}", nameOr(*state, defender), object->name,
                                summary, outcome),
                    where, planetSubject(planet));
    if (livingEmpire(*state, defender) != nullptr)
        postMessage(defender, kCombatMessageKind, title,
                    fmt::format("Troops of the {} fought our defenders on {}. {} {}", nameOr(*state, attacker),
                                object->name, summary, outcome),
                    where, planetSubject(planet));
}

}  // namespace vastrel::game
