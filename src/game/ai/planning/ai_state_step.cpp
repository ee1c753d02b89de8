/*
 * Decides the next state of an empire's state machine and stores it with the attack memory.
 * Stepper works on its own copy of the memory: each transition reads the constant state and the
 * situation and edits just that copy, which advanceAiState then writes back to the empire.
 * attackGivesUp runs the same giving-up test on a step the caller already holds. The pause after
 * an attack is a counter in that memory, where 0 means no pause is running. applyRaceSettings is
 * separate and copies race settings straight into the empire.
 */
#include "game/ai/planning/ai_state_step.h"

#include "game/ai/planning/kept_situation.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vastrel::game::ai {

namespace {

// Targets chosen from Infrastructure.
constexpr std::size_t kMostTargets = 3;
// An attack whose target holds more than this many times the staging
// system's own strength is hopeless.
constexpr std::int64_t kHopelessFactor = 5;
// Turns an attack runs before it is weighed against the defenders nearby.
constexpr std::int32_t kTurnsBeforeWeighing = 5;
// Held systems need at least this much of their own to be left.
constexpr std::int64_t kLeastHoldingStrength = 100;

// A negative system id or one past the table counts as strength 0, so callers may pass an unset id
// or a short table without a check.
std::int64_t strengthAt(std::vector<std::int64_t> const& strengths, std::int32_t system) {
    if (system < 0 || static_cast<std::size_t>(system) >= strengths.size()) return 0;
    return strengths[static_cast<std::size_t>(system)];
}

// The working state of one step.
class Stepper {
public:
    Stepper(GameState const& state, Empire const& empire, EmpireSituation const& situation, RaceAiData const& aiData)
        : state_(state), empire_(empire), situation_(situation), aiData_(aiData) {
        // The transitions edit this copy and never the empire's own memory.
        step_.memory = empire.ai_memory;
    }

    // The timer is counted before the transition reads it, so a pause started at 1 in one step
    // reads 2 in the next. The list of systems to defend is rebuilt at the end whatever state was
    // chosen, so nothing from the last turn stays in it.
    AiStateStep run() {
        AiMemory& m = step_.memory;
        std::int32_t pause = 0;
        if (m.after_attack_timer != 0) {
            m.after_attack_timer = countOneMore(m.after_attack_timer);
            pause = m.after_attack_timer;
        }
        // In team mode a wait of 1 holds nothing back, because a timer started at 1 already reads
        // 2 when it is first compared.
        std::int32_t const wait = state_.options.team_mode ? 1 : aiData_.settings.turnsBetweenAttacks;
        step_.state = next(pause, wait);
        m.systems_to_defend.clear();
        for (std::int32_t const system : situation_.defendSystems) m.systems_to_defend.push_back(SystemId{system});
        return step_;
    }

    // No value means the attack goes on. The order matters: missing targets or staging system
    // first, then a threat at home, then the pruning of targets, and the weighing of strengths
    // last. Targets dropped here stay dropped in the step's memory even when the attack goes on. A
    // caller that gets no value back may rely on the target list not being empty.
    std::optional<AiState> givesUp(bool attacking) {
        AiMemory& m = step_.memory;
        if (m.attack_targets.empty() || m.staging_system.isNone()) return AiState::Infrastructure;
        if (threatened()) return AiState::DefendShortTerm;
        // With own strength 100 at the staging system the cap is 500: a target with 500 stays and
        // one with 501 is dropped. With own strength 0, any target that holds hostile strength
        // goes.
        std::int64_t const cap = saturatingMultiply(kHopelessFactor, own(m.staging_system));
        std::erase_if(m.attack_targets, [&](SystemId target) { return hostile(target) > cap; });
        if (m.attack_targets.empty()) {
            if (attacking) m.after_attack_timer = 1;
            return AiState::Infrastructure;
        }
        // At counts 0 to 4 the attack goes on without being weighed.
        if (empire_.turns_in_state < kTurnsBeforeWeighing) return std::nullopt;
        std::int64_t hostileSum = 0;
        std::int64_t ownNearby = 0;
        for (SystemId const target : m.attack_targets) {
            hostileSum = saturatingAdd(hostileSum, hostile(target));
            std::vector<std::int32_t> const jumps = warpJumpsFrom(state_, target.value);
            for (std::size_t y = 0; y < jumps.size(); ++y) {
                // The sum runs once for each target, so a system within two jumps of two targets
                // adds its strength twice.
                if (jumps[y] <= 2) ownNearby = saturatingAdd(ownNearby, own(SystemId{static_cast<std::int32_t>(y)}));
            }
        }
        // Own strength must be more than three times the hostile sum. Against 100 hostile, 300
        // nearby gives the attack up and 301 carries it on.
        if (saturatingMultiply(3, hostileSum) < ownNearby) return std::nullopt;
        return AiState::Infrastructure;
    }

    AiStateStep& step() { return step_; }

private:
    [[nodiscard]] bool threatened() const { return !situation_.hostilePresences.empty(); }
    [[nodiscard]] std::int64_t own(SystemId system) const { return strengthAt(situation_.ownStrength, system.value); }
    [[nodiscard]] std::int64_t hostile(SystemId system) const {
        return strengthAt(situation_.hostileStrength, system.value);
    }
    [[nodiscard]] bool hostileOwner(std::uint32_t owner) const {
        return empire_.regardsAsHostile(EmpireId{static_cast<std::int32_t>(owner)});
    }
    void reset() { step_.memory.after_attack_timer = 0; }
    // Ends any pause along with the move. Transitions that return a state without this leave the
    // timer running.
    AiState resetTo(AiState state) {
        reset();
        return state;
    }

    // The last three states have no transition of their own; an empire found in one goes back to
    // Infrastructure on its next step. Leaving NotConnected keeps the timer as it is, while
    // staying in it clears the timer.
    AiState next(std::int32_t pause, std::int32_t wait) {
        switch (empireAiState(empire_)) {
            case AiState::Exploration: return fromExploration();
            case AiState::Infrastructure: return fromInfrastructure(pause, wait);
            case AiState::PrepareForAttack: return fromPreparation();
            case AiState::Attack: return fromAttack();
            case AiState::SecureHoldings: return fromHoldings();
            case AiState::DefendShortTerm: return fromDefence();
            case AiState::NotConnected:
                return situation_.notConnected ? resetTo(AiState::NotConnected) : AiState::Infrastructure;
            case AiState::Incursion:
            case AiState::PrepareForDefense:
            case AiState::DefendLongTerm: break;
        }
        return AiState::Infrastructure;
    }

    // A threat outranks a lost connection, and both outrank exploring. Without contact the empire
    // goes on exploring even when hostile mines are known or nothing is left to explore; once in
    // contact, either of those sends it to Infrastructure.
    AiState fromExploration() {
        if (threatened()) return resetTo(AiState::DefendShortTerm);
        if (situation_.notConnected) return resetTo(AiState::NotConnected);
        if (!situation_.inContact || (situation_.hostileMines.empty() && situation_.canExplore)) {
            return resetTo(AiState::Exploration);
        }
        return AiState::Infrastructure;
    }

    AiState fromInfrastructure(std::int32_t pause, std::int32_t wait) {
        if (threatened()) return resetTo(AiState::DefendShortTerm);
        AiState const idle = situation_.notConnected ? AiState::NotConnected : AiState::Infrastructure;
        AiState n = idle;
        // With a wait of 3, an attack that ended with the timer at 1 is followed by steps reading
        // 2 and 3, which wait, and by one reading 4, which may choose targets again.
        bool const waiting = pause != 0 && wait >= pause;
        // chooseTargets writes the attack memory, so it must stay last in the condition: targets
        // are replaced only when an attack may really be prepared. An empire that is not connected
        // can also leave for an attack here.
        if (!waiting && !situation_.foreignColonies.empty() && chooseTargets()) n = AiState::PrepareForAttack;
        // Staying in Infrastructure must not clear the timer, or the pause would never run its
        // length.
        if (n != AiState::Infrastructure) reset();
        return n;
    }

    // givesUp comes first because it prunes the list and makes sure a first target and a staging
    // system exist, which the lines below read without checking.
    AiState fromPreparation() {
        if (std::optional<AiState> const decided = givesUp(false)) return afterGivingUp(*decided);
        if (!targetStillHeld()) return AiState::Infrastructure;
        AiMemory const& m = step_.memory;
        // Only the first target is compared with the staging system. Equal strengths are not
        // enough to attack.
        if (hostile(m.attack_targets.front()) < own(m.staging_system)) return resetTo(AiState::Attack);
        // The count is the one from before this step: at 20 the empire still prepares, at 21 it
        // stops.
        if (empire_.turns_in_state <= kLongestPreparation) return resetTo(AiState::PrepareForAttack);
        return AiState::Infrastructure;
    }

    // An attack can end in three ways after givesUp lets it go on: no hostile strength in any
    // target, which secures the first one; no hostile colony left in the targets; or too many
    // turns. Of these three only the last starts the pause.
    AiState fromAttack() {
        if (std::optional<AiState> const decided = givesUp(true)) return afterGivingUp(*decided);
        AiMemory& m = step_.memory;
        if (std::all_of(m.attack_targets.begin(), m.attack_targets.end(),
                        [&](SystemId target) { return hostile(target) == 0; })) {
            m.secured_system = m.attack_targets.front();
            return resetTo(AiState::SecureHoldings);
        }
        if (!targetStillHeld()) return AiState::Infrastructure;
        bool const tooLong = empire_.turns_in_state > kLongestPreparation;
        // 1 starts the pause, which run counts up from the next step on; 0 means none.
        m.after_attack_timer = tooLong ? 1 : 0;
        return tooLong ? AiState::Infrastructure : AiState::Attack;
    }

    // A held system with no hostile strength is kept until its own forces are strong enough to
    // leave. Hostile strength returning there turns the holding back into an attack.
    AiState fromHoldings() {
        if (threatened()) return resetTo(AiState::DefendShortTerm);
        AiMemory& m = step_.memory;
        SystemId const held = m.secured_system;
        bool const valid = held.isSome() && held.value >= 0 &&
                           static_cast<std::size_t>(held.value) < state_.galaxy.systems.size();
        if (!valid || hostile(held) <= 0) {
            // The bar is the larger of 100 and the strongest hostile force one jump away. With 120
            // next door, own strength 150 lets the empire move on; with 150 next door it stays,
            // since equality is not enough.
            std::int64_t highest = kLeastHoldingStrength;
            std::vector<std::int32_t> const jumps = warpJumpsFrom(state_, valid ? held.value : -1);
            for (std::size_t y = 0; y < jumps.size(); ++y) {
                if (jumps[y] == 1) highest = std::max(highest, hostile(SystemId{static_cast<std::int32_t>(y)}));
            }
            if (valid && own(held) > highest) {
                m.after_attack_timer = 1;
                return AiState::Infrastructure;
            }
            return resetTo(AiState::SecureHoldings);
        }
        // The held system is both target and staging system, so givesUp then compares the hostile
        // strength in it with five times the empire's own strength in the same place.
        m.attack_targets = {held};
        m.staging_system = held;
        return resetTo(AiState::Attack);
    }

    // Once no threat remains the empire returns to exploring if it still can and knows of no
    // hostile mines; otherwise it builds up.
    AiState fromDefence() {
        if (threatened()) return resetTo(AiState::DefendShortTerm);
        if (situation_.hostileMines.empty() && situation_.canExplore) return resetTo(AiState::Exploration);
        return AiState::Infrastructure;
    }

    // givesUp may just have started the pause while choosing Infrastructure, so the timer is
    // cleared for other states only.
    AiState afterGivingUp(AiState decided) {
        if (decided != AiState::Infrastructure) reset();
        return decided;
    }

    // Some hostile colony still stands in one of the targets.
    [[nodiscard]] bool targetStillHeld() const {
        AiMemory const& m = step_.memory;
        return std::any_of(situation_.foreignColonies.begin(), situation_.foreignColonies.end(),
                           [&](ForeignColony const& colony) {
                               SystemId const system{static_cast<std::int32_t>(colony.system)};
                               return hostileOwner(colony.owner) &&
                                      std::find(m.attack_targets.begin(), m.attack_targets.end(), system) !=
                                          m.attack_targets.end();
                           });
    }

    // Takes the first three distinct systems in the order the foreign colonies are listed, so that
    // order ranks the targets. Memory is written only when at least one target was found.
    bool chooseTargets() {
        std::vector<SystemId> targets;
        for (ForeignColony const& colony : situation_.foreignColonies) {
            if (targets.size() >= kMostTargets) break;
            if (!hostileOwner(colony.owner)) continue;
            SystemId const system{static_cast<std::int32_t>(colony.system)};
            if (std::find(targets.begin(), targets.end(), system) == targets.end()) targets.push_back(system);
        }
        if (targets.empty()) return false;
        AiMemory& m = step_.memory;
        m.attack_targets = targets;
        std::vector<std::int32_t> const jumps = warpJumpsFrom(state_, targets.front().value);
        // The staging system is the claimed one with the fewest jumps from the first target, the
        // target itself excluded. On equal jumps the lower id wins: jumps of 4, 2 and 2 pick the
        // second. With nothing suitable claimed it stays none, and givesUp ends the preparation at
        // the next step.
        m.staging_system = SystemId::none();
        std::int32_t fewest = 0;
        for (std::size_t x = 0; x < situation_.claimed.size() && x < jumps.size(); ++x) {
            SystemId const system{static_cast<std::int32_t>(x)};
            if (situation_.claimed[x] == 0 || system == targets.front()) continue;
            if (m.staging_system.isNone() || jumps[x] < fewest) {
                m.staging_system = system;
                fewest = jumps[x];
            }
        }
        return true;
    }

    GameState const& state_;
    Empire const& empire_;
    EmpireSituation const& situation_;
    RaceAiData const& aiData_;
    AiStateStep step_;
};

}  // namespace

AiStateStep stepAiState(GameState const& state, EmpireId empire, EmpireSituation const& situation,
                        RaceAiData const& aiData) {
    Empire const* const found = state.findEmpire(empire);
    // An unknown empire yields the default step: Exploration with a default memory.
    if (found == nullptr) return {};
    return Stepper(state, *found, situation, aiData).run();
}

std::optional<AiState> attackGivesUp(AiStateStep& step, GameState const& state, EmpireId empire,
                                     EmpireSituation const& situation, bool attacking) {
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return std::nullopt;
    // Stepper takes its memory from the empire it is given, so a copy of the empire carries the
    // step's memory in. The count of turns in the state still comes from the empire itself.
    Empire copy = *found;
    copy.ai_memory = step.memory;
    // Empty race data will do, because givesUp reads no race settings; only run does.
    RaceAiData const none;
    Stepper stepper(state, copy, situation, none);
    std::optional<AiState> const decided = stepper.givesUp(attacking);
    // Written back even when the attack goes on, since targets may have been dropped. The step's
    // state is left for the caller to set.
    step.memory = stepper.step().memory;
    return decided;
}

void advanceAiState(Rules const& rules, GameState& state, EmpireId empire) {
    Empire* const found = state.findEmpire(empire);
    if (found == nullptr) return;
    RaceAiData const& aiData = raceAiDataFor(rules, *found);
    bool const keeps = keepsSituationOf(empire);
    EmpireSituation const situation = [&] {
        // The step reads no colony target; the orders planning that takes
        // a kept reading does.
        if (keeps) return plannerSeams().analyseEmpire(rules, state, empire, aiData);
        // Stands only while this one reading is made.
        ColonyTargetsUnlisted const unlisted;
        return plannerSeams().analyseEmpire(rules, state, empire, aiData);
    }();
    if (keeps) keepSituation(empire, situation);
    AiStateStep step = stepAiState(state, empire, situation, aiData);
    Empire& record = *state.findEmpire(empire);
    record.ai_memory = std::move(step.memory);
    // The stored number must match as well as the state read from it. A number that differs but
    // reads as the same state is rewritten, and its count starts at 0.
    if (step.state == empireAiState(record) && record.ai_state == static_cast<std::int32_t>(step.state)) {
        record.turns_in_state = countOneMore(record.turns_in_state);
    } else {
        record.ai_state = static_cast<std::int32_t>(step.state);
        record.turns_in_state = 0;
    }
}

void applyRaceSettings(Rules const& rules, Empire& empire) {
    // Human empires are left alone whatever their ministers do; a computer empire also needs its
    // politics area active.
    if (!empire.isAlive() || empire.isHuman()) return;
    if (!ministerAreaActive(empire, static_cast<std::uint32_t>(Minister::Politics))) return;
    // The systems to avoid are replaced as a whole by this list in ascending order; repeated ids
    // are copied as they are.
    std::vector<std::int32_t> avoid = empire.ai_memory.systems_to_leave;
    std::sort(avoid.begin(), avoid.end());
    empire.systems_to_avoid.clear();
    for (std::int32_t const system : avoid) empire.systems_to_avoid.push_back(SystemId{system});
    AiSettings const& settings = raceAiDataFor(rules, empire).settings;
    empire.avoid_tagged_minefields = settings.avoidMinefields ? 1 : 0;
    empire.avoid_restricted_systems = settings.avoidRestrictedSystems ? 1 : 0;
    // Clearing for all wins over clearing for enemies: with both set the value is 2.
    empire.clear_orders_on_encounter = settings.clearOrdersOnAll ? 2 : settings.clearOrdersOnEnemy ? 1 : 0;
}

}  // namespace vastrel::game::ai
