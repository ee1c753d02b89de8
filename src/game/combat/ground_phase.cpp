// The end of a colony owner's turn for the troops landed on its planets:
// an enemy's fight the garrison and the people, a friend's join the
// garrison. A human side of a turn-based game sees each fight as a battle
// question before the turn goes on.

#include "game/combat/ground_combat.h"
#include "game/combat/troop_landing.h"
#include "game/model/game_state.h"
#include "game/names/subject_keys.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace vastrel::game {
namespace {

// Walks the colonies of one empire and settles what becomes of the troops landed on each. The
// first holder of the landing decides the branch: a hostile one fights, after which the planet is
// captured, the landing is cleared or, in a stalemate, both stay for a later call; another
// holder's troops are added to the garrison in the cargo. The fights of one call share settings
// and a random stream. Where a human side is to be asked, the state is copied before the fight so
// that the question can carry it.
constexpr std::int32_t kCombatMessageKind = 5;

void dropEmptyStacks(UnitStacks& stacks) {
    erase_if(stacks, [](UnitStack const& stack) { return stack.count <= 0; });
}

// Puts the three landing fields back together to the state that groundCombatPhase takes as nothing
// to clear. The militia goes to -1 and not 0, because 0 is a valid count left over from a fight.
void clearLanding(Colony& colony) {
    colony.landed_troops.clear();
    colony.invader = EmpireId{};
    colony.militia = -1;
}

bool isHumanEmpire(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isHuman();
}

std::string empireName(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empire->name : std::string("an unknown empire");
}

// What every ground combat of one call shares, made at the first fight.
struct PhaseDice {
    combat::CombatSettings settings;
    RandomState random;
};

}  // namespace

void TurnContext::groundCombatPhase(EmpireId empire) {
    Empire const* const defender = state->findEmpire(empire);
    if (defender == nullptr) return;
    std::optional<PhaseDice> dice;
    for (std::optional<Colony>& slot : state->colonies) {
        if (!slot || slot->owner != empire) continue;
        Colony& colony = *slot;
        std::vector<EmpireId> const holders = landedTroopsHolder(*rules, *state, colony);
        if (holders.empty()) {
            // Without a holder, leftovers of an earlier landing are wiped, so that an old militia
            // count does not enter the next fight.
            if (colony.invader.isSome() || !colony.landed_troops.empty() || colony.militia >= 0) clearLanding(colony);
            continue;
        }
        EmpireId const invader = holders.front();
        Object const* const planet = state->findObject(colony.planet);
        std::string const planetName = planet != nullptr ? planet->name : std::string();
        Location const where = planet != nullptr ? Location{planet->system, planet->sector} : Location{};

        // The troops of a fallen empire's colonies stay as they are.
        if (!state->findEmpire(empire)->isAlive()) continue;
        if (invader != empire && state->hostile(empire, invader)) {
            if (!dice) {
                combat::CombatSettings settings = combat::combatSettings(*rules);
                // The seed is drawn from the game's random state at the first fight, so a call
                // without fights leaves that state untouched. Later fights continue the same
                // stream, which makes the order of the colonies part of the result.
                dice = PhaseDice{settings, RandomState::fromSeed(state->random_state.next())};
            }
            bool const question = battles != nullptr && battles->answers != nullptr &&
                                  !state->options.simultaneous &&
                                  (isHumanEmpire(*state, invader) || isHumanEmpire(*state, empire));
            bool const answered = question && battles->next < battles->answers->size();
            std::shared_ptr<GameState const> before;
            // The copy has to be made before resolveGroundCombat, which works on the colony's own
            // stacks and population. It is skipped when an answer is already waiting, since no
            // question is raised then.
            if (question && !answered) before = std::make_shared<GameState const>(*state);

            BattleRecord::GroundCombat entry;
            entry.value1 = where.system.value;
            entry.value2 = where.sector.x;
            entry.value3 = where.sector.y;
            entry.planet = colony.planet.value;
            // Population and facilities are noted before the fight, so the record shows what the
            // planet had at its start.
            entry.population = colony.totalPopulation();
            entry.facilities = colony.facilities;
            combat::GroundBattle fight;
            fight.attacker = invader;
            fight.defender = empire;
            fight.invaders = &colony.landed_troops;
            fight.cargo = &colony.cargo.units;
            fight.population = &colony.population;
            fight.militia = colony.militia;
            fight.groundDefensePercent =
                clampTo32(sumAbility(rules->planetAbilities(*state, colony), AbilityType::PlanetChangeGroundDefense));
            fight.record = &entry;
            combat::GroundCombatResult const result =
                combat::resolveGroundCombat(*rules, *state, dice->settings, fight, dice->random);
            // Stacks and population are handed over by pointer, but the militia is a plain number
            // in the fight and must be copied back, or the next round of a stalemate would start
            // with the old count.
            colony.militia = fight.militia;

            if (question) {
                // The fight is resolved in the same way whether or not an answer is waiting. An
                // answer only keeps the question from being raised again; its value is not read
                // here.
                if (!answered) {
                    BattleQuestion asked;
                    asked.kind = kBattleQuestionGround;
                    asked.location = where;
                    asked.sides = {empire, invader};
                    for (EmpireId const side : asked.sides)
                        if (isHumanEmpire(*state, side)) asked.humanSides.push_back(side);
                    asked.stateBefore = std::move(before);
                    asked.groundCombat = std::move(entry);
                    raiseBattleQuestion(std::move(asked));
                }
                (void)takeBattleAnswer();
            }
            // Stacks shot down to zero go before the outcome is applied, so that capture or a
            // continued landing does not work with empty entries.
            dropEmptyStacks(colony.cargo.units);
            dropEmptyStacks(colony.landed_troops);
            reportGroundCombat(colony.planet, invader, empire, result);
            // A stalemate takes neither branch: the landed troops, the invader and the militia
            // count stay on the colony and the fight goes on at a later call.
            if (result.planetTaken)
                capturePlanet(colony, invader);
            else if (result.invadersDefeated)
                clearLanding(colony);
            continue;
        }

        // Friendly troops serve the garrison from now on.
        addUnitStacks(colony.cargo.units, colony.landed_troops);
        // The landing is cleared after its stacks have been added to the cargo; the other way
        // round the troops would be lost.
        clearLanding(colony);
        std::string const title = fmt::format("Ground combat on {} ended", planetName);
        // Troops of the owner itself also come this way, and then one message is enough.
        if (invader != empire)
            postMessage(invader, kCombatMessageKind, title,
                        fmt::format("Our troops on {} now serve the {}.", planetName, empireName(*state, empire)),
                        where, planetSubject(colony.planet));
        postMessage(empire, kCombatMessageKind, title,
                    fmt::format("The troops landed on {} joined our garrison.", planetName), where,
                    planetSubject(colony.planet));
    }
}

}  // namespace vastrel::game
