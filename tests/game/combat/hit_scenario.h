/*
 * Plays a long random script of combat calls on the vehicles of a state and logs the figures after
 * every step. One generator writes the script, choosing the vehicle, the action and its arguments,
 * and a second one is handed to the rules for their own draws. The script thus does not shift when
 * the rules draw more or fewer numbers. Shields and carried damage are kept beside the state, one
 * slot per vehicle. The run changes the state it is given, so two runs can be compared only if
 * they start from equal states.
 */
#pragma once
// Seeded runs of the combat rules on many vehicles: hits of every damage
// type, shield refreshes, armor regeneration, the carrier queries, repairs,
// mothballing and, when asked, designs edited between hits. Each run logs
// every figure the rules hand back or leave in the vehicle, so that two runs
// of the same seed can be compared figure by figure.

#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combattest {

struct ScenarioOptions {
    std::uint64_t seed = 1;
    int steps = 2000;
    // Adds a twelfth action to the draw, so the same seed gives a different script with and
    // without it.
    bool editDesigns = false;
};

class HitScenario {
public:
    // The two seeds are derived from one: seed 1 gives 1 for the script and 10 for the rules. The
    // slots for shields and carry are counted here, so no vehicle may be added to the state
    // afterwards.
    HitScenario(Rules const& rules, GameState& state, ScenarioOptions options)
        : rules_(rules), state_(state), options_(options), script_(RandomState::fromSeed(options.seed)),
          random_(RandomState::fromSeed(options.seed * 7 + 3)), shields_(state.vehicles.size()),
          carries_(state.vehicles.size(), 0) {}

    // The log of the whole run.
    std::vector<std::int64_t> run() {
        // With no vehicles the draw of an index would have the range 0 to -1.
        if (state_.vehicles.empty()) return log_;
        for (int step = 0; step < options_.steps; ++step) play();
        return log_;
    }

    // Hits whose report of a written damage list was not whether the list
    // changed (0 in a good run), and the hits that changed it.
    [[nodiscard]] int misreportedWrites() const noexcept { return misreportedWrites_; }
    // Lets a test see that the run really changed damage lists; without such hits, 0 misreported
    // writes would prove little.
    [[nodiscard]] int listsChanged() const noexcept { return listsChanged_; }

private:
    std::int64_t draw(std::int64_t low, std::int64_t high) { return script_.uniform(low, high); }

    void play() {
        auto const v = static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(state_.vehicles.size()) - 1));
        Vehicle& vehicle = state_.vehicles[v];
        combat::ShieldState& shields = shields_[v];
        std::int64_t& carry = carries_[v];
        auto const type = static_cast<combat::DamageType>(draw(0, combat::kDamageTypeCount - 1));
        // Four of the eleven values lead to a hit, so damage builds up faster than the other
        // actions undo it or reset it. Value 11 is drawn only when designs may be edited, and it
        // falls to the default case.
        switch (draw(0, options_.editDesigns ? 11 : 10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            // A copy from before the hit, to compare the list itself with what the hit says it
            // wrote.
            ComponentDamage const listBefore = vehicle.component_damage;
            combat::VehicleHit const hit =
                rules_.damageVehicle(state_, vehicle, shields, carry, draw(-5, 220), type, random_);
            log(hit.shieldDamage, hit.componentDamage, hit.destroyed);
            bool const changed = vehicle.component_damage != listBefore;
            listsChanged_ += changed ? 1 : 0;
            // Counts both mistakes: a write reported for an unchanged list, and a change that was
            // not reported.
            misreportedWrites_ += hit.entriesWritten != changed ? 1 : 0;
            break;
        }
        case 4: log(rules_.destroyComponents(state_, vehicle, draw(-2, 150), type, random_)); break;
        case 5:
            log(rules_.refreshShields(state_, vehicle, static_cast<std::int32_t>(draw(-5, 20)),
                                      static_cast<std::int32_t>(draw(-5, 20)), shields, draw(0, 1) == 1));
            break;
        case 6:
            // Asks about every damage type on the same vehicle and shields, not just the type
            // drawn for this step.
            for (int t = 0; t < combat::kDamageTypeCount; ++t)
                log(rules_.damageTypeAffects(state_, vehicle, shields, static_cast<combat::DamageType>(t)));
            break;
        case 7: queries(vehicle); break;
        case 8:
            // The question is logged before the regeneration, which may change the damage that the
            // answer depends on.
            log(rules_.canRegenerateArmor(state_, vehicle));
            log(rules_.regenerateArmor(state_, vehicle, draw(0, 120)));
            break;
        case 9:
            // A fresh vehicle, a mothballed one, or one out of supply.
            switch (draw(0, 3)) {
            case 0: vehicle.component_damage.clear(); break;
            case 1: vehicle.status = vehicle.status == kVehicleMothballed ? kVehicleNormal : kVehicleMothballed; break;
            // Half of these draws empty the supply completely, a case that a plain draw up to 5000
            // would hardly ever reach.
            case 2: vehicle.supply = draw(0, 1) == 0 ? 0 : draw(1, 5000); break;
            default: carry = draw(0, 40); break;
            }
            break;
        case 10: log(rules_.workingStructure(state_, vehicle), rules_.allComponentsDestroyed(state_, vehicle)); break;
        default: editDesign(); break;
        }
        // Logged after every action, queries included, so a call that changes the vehicle without
        // saying so shows up at the step where it happened.
        logVehicle(vehicle);
        log(shields.current, shields.maximum, shields.kind, carry);
        // A part of the generator's state: if two runs draw differently inside the rules, this can
        // show it even where all the other figures agree.
        log(static_cast<std::int64_t>(random_.s0));
    }

    // Reads the vehicle through many questions in one step, so answers about abilities, power,
    // supply and categories are compared at the same state of damage.
    void queries(Vehicle const& vehicle) {
        for (AbilityType const kind :
             {AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration, AbilityType::MineSweeping,
              AbilityType::QuantumReactor, AbilityType::Armor, AbilityType::EmissiveArmor,
              AbilityType::StandardShipMovement, AbilityType::SupplyStorage, AbilityType::MasterComputer}) {
            log(rules_.vehicleAbilitySum(state_, vehicle, kind), rules_.vehicleAbilityMax(state_, vehicle, kind),
                rules_.vehicleHasAbility(state_, vehicle, kind));
        }
        log(rules_.hasWorkingWeapon(state_, vehicle), rules_.isPowered(state_, vehicle),
            rules_.hasOwnPower(state_, vehicle), rules_.dependsOnSupply(state_, vehicle));
        for (int c = 0; c <= 6; ++c)
            log(rules_.hasWorkingInCategory(state_, vehicle, static_cast<combat::ComponentCategory>(c)));
    }

    // Another component in one entry, an entry more or one fewer.
    void editDesign() {
        if (state_.designs.empty()) return;
        // The vehicles' damage lists are not adjusted here, so after an edit a list can be longer
        // or shorter than the entries of its design, and the rules have to cope with that.
        Design& design = state_.designs.edit()[static_cast<std::size_t>(
            draw(0, static_cast<std::int64_t>(state_.designs.size()) - 1))];
        auto const components = static_cast<std::int64_t>(rules_.components.size());
        auto const mounts = static_cast<std::int64_t>(rules_.mounts.size());
        // The braces fix the order of the draws, component first. The mount is drawn one time in
        // three and is -1 otherwise.
        DesignEntry const made{static_cast<std::int32_t>(draw(0, components - 1)),
                               static_cast<std::int32_t>(draw(0, 2) == 0 ? draw(-1, mounts - 1) : -1)};
        std::int64_t const how = draw(0, 3);
        // A design without entries always gets one, because the branches below would remove or
        // replace an entry that isn't there.
        if (how == 0 || design.entries.empty()) {
            design.entries.push_back(made);
        } else if (how == 1) {
            design.entries.pop_back();
        } else if (how == 2) {
            design.hull = static_cast<std::int32_t>(draw(0, static_cast<std::int64_t>(rules_.vehicleSizes.size()) - 1));
        } else {
            design.entries[static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(design.entries.size()) - 1))] =
                made;
        }
        log(static_cast<std::int64_t>(design.entries.size()));
    }

    void logVehicle(Vehicle const& vehicle) {
        // The length goes first, so that lists of different size differ at once and not only where
        // their figures stop matching.
        log(static_cast<std::int64_t>(vehicle.component_damage.size()));
        for (std::int32_t const damage : vehicle.component_damage) log(damage);
        log(vehicle.supply, vehicle.movement, vehicle.count, vehicle.status);
        log(static_cast<std::int64_t>(vehicle.cargo.population.size()),
            static_cast<std::int64_t>(vehicle.cargo.units.size()));
    }

    // Takes flags, enums and numbers alike and appends each as a 64-bit figure, from left to
    // right.
    template <typename... Values>
    void log(Values... values) {
        (log_.push_back(static_cast<std::int64_t>(values)), ...);
    }

    Rules const& rules_;
    GameState& state_;
    ScenarioOptions options_;
    RandomState script_;
    RandomState random_;
    std::vector<combat::ShieldState> shields_;
    std::vector<std::int64_t> carries_;
    std::vector<std::int64_t> log_;
    int misreportedWrites_ = 0;
    int listsChanged_ = 0;
};

}  // namespace vastrel::game::combattest
