// Whether a mover goes on into a sector of its system where its empire sees
// enemies. A human player's live move takes the answer the player gave with
// the turn, or the player's earlier EnterSector, and otherwise stops and
// lists the sector for the player to decide; a script player is asked, and
// its refusal holds for the rest of the run. Nobody else is asked.

#include "game/commands/dispatch/apply_command.h"
#include "game/movement/movement_context.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include <algorithm>

namespace vastrel::game::movement {
namespace {

// The empires hostile to `empire` whose vehicles or colonies it sees at the
// location, ascending, each once.
std::vector<EmpireId> enemiesSeen(Rules const& rules, GameState const& state, EmpireId empire, Location where) {
    std::vector<EmpireId> enemies;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive() || !(vehicle.location == where) || !state.hostile(empire, vehicle.owner)) continue;
        if (rules.detectsVehicle(state, empire, vehicle.id)) enemies.push_back(vehicle.owner);
    }
    for (ObjectId const planet : state.planetsAt(where)) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || !state.hostile(empire, colony->owner)) continue;
        if (rules.detectsPlanet(state, empire, planet)) enemies.push_back(colony->owner);
    }
    std::sort(enemies.begin(), enemies.end());
    enemies.erase(std::unique(enemies.begin(), enemies.end()), enemies.end());
    return enemies;
}

bool sameEntry(cmd::EnterSector const& a, cmd::EnterSector const& b) noexcept {
    return a.vehicle == b.vehicle && a.fleet == b.fleet && a.where == b.where && a.tagged == b.tagged;
}

EntryQuestion questionOf(cmd::EnterSector const& key) {
    return EntryQuestion{key.vehicle, key.fleet, key.where, key.tagged};
}

}  // namespace

bool MovementContext::mayEnterSector(Mover const& mover, Location where) {
    if (mover.isColony()) return true;
    // Drones go where they are sent, and cloaked ships pass unseen.
    bool notDrone = false;
    bool notCloaked = false;
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr || !member->isAlive()) continue;
        notDrone = notDrone || typeOf(*member) != VehicleType::Drone;
        notCloaked = notCloaked || member->status != kVehicleCloaked;
    }
    if (!notDrone || !notCloaked) return true;

    cmd::EnterSector key;
    key.where = where;
    key.enter = false;
    if (noticesFor(mover.empire)) {
        if (mover.group) {
            key.tagged = live->group;
        } else {
            key.vehicle = mover.fleet.isNone() ? mover.leader : VehicleId::none();
            key.fleet = mover.fleet;
        }
        if (live->decision && questionOf(key) == *live->decision) return true;
        if (enemiesSeen(rules, state, mover.empire, where).empty()) return true;
        if (live->ask && turn.mayAskBattleQuestions()) {
            BattleAnswer const* const answer = turn.takeBattleAnswer();
            if (answer == nullptr) {
                BattleQuestion question;
                question.kind = kBattleQuestionEnterSector;
                question.location = where;
                question.humanSides = {mover.empire};
                question.sides = {mover.empire};
                question.entry = questionOf(key);
                turn.raiseBattleQuestion(std::move(question));
            }
            if (answer->enter && !*answer->enter) {
                (void)applyCommand(rules, state, mover.empire, cmd::Command{key});
                places.forget();
                return false;
            }
            return true;
        }
        if (std::none_of(pendingEntries.begin(), pendingEntries.end(),
                         [&](cmd::EnterSector const& listed) { return sameEntry(listed, key); })) {
            pendingEntries.push_back(key);
        }
        return false;
    }

    if (!turn.scriptPlays(mover.empire)) return true;
    key.vehicle = mover.fleet.isNone() ? mover.leader : VehicleId::none();
    key.fleet = mover.fleet;
    if (std::any_of(entryRefusals.begin(), entryRefusals.end(),
                    [&](cmd::EnterSector const& refused) { return sameEntry(refused, key); })) {
        return false;
    }
    std::vector<EmpireId> const enemies = enemiesSeen(rules, state, mover.empire, where);
    if (enemies.empty()) return true;
    bool const enters = turn.players->enterSector(turn, mover.empire, mover.members, where, enemies);
    // The player was handed the turn.
    places.forget();
    if (!enters) {
        entryRefusals.push_back(key);
        return false;
    }
    return true;
}

}  // namespace vastrel::game::movement
