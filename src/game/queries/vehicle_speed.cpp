#include "game/numbers/saturating.h"
#include "game/queries/detail/ability_lists.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/detail/ship_speed.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace vastrel::game {
namespace {

// A ship short of hands loses half its speed for each thing it lacks, but
// always crawls on.
std::int64_t halved(std::int64_t speed) noexcept { return std::max<std::int64_t>(speed / 2, 1); }

// What a ship's speed reads of its abilities, already combined.
struct SpeedReadings {
    std::int64_t engineTotal = 0;  // Standard Ship Movement, as sumAbilityValue gives it
    std::int64_t bonus = 0;        // the least Movement Bonus and the Extra Movement Generation
    bool reactor = false;
    bool master = false;
    bool bridge = false;  // a bridge or an auxiliary control
    bool crew = false;
    bool life = false;
};

std::int32_t speedFrom(Rules const& rules, GameState const& state, Vehicle const& vehicle, Hull const& hull,
                       SpeedReadings const& read) {
    // The whole engine total, as the design's speed takes it, so that a ship
    // always moves as fast as its design promises.
    std::int64_t const engines = read.engineTotal / hull.enginesPerMove;
    if (engines == 0) return 0;
    std::int64_t speed = engines;
    if (read.bonus < 100) {
        speed = saturatingAdd(engines, read.bonus);
        if (speed <= 0) return 0;
    }
    if (Empire const* const owner = state.findEmpire(vehicle.owner)) {
        speed = saturatingAdd(speed, rules.traitBonus(owner->race, "Vehicle Speed"));
        if (speed <= 0) return 0;
    }
    if (vehicle.supply <= 0 && !read.reactor) return 1;
    if (!read.master) {
        if (!read.bridge) speed = halved(speed);
        if (!read.crew) speed = halved(speed);
        if (!read.life) speed = halved(speed);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(speed, std::numeric_limits<std::int32_t>::max()));
}

// The readings gathered entry by entry over the lists a vehicle's abilities
// are copied from, combining each kind as the list totals do, so that no
// list is made. Only the first Extra Movement Generation of each id counts;
// a vehicle with more ids than the few kept here is left to the whole list.
class SpeedGathering {
public:
    void add(ParsedAbility const& entry) noexcept {
        switch (entry.type) {
        case AbilityType::StandardShipMovement: engines_ = saturatingAdd(engines_, entry.value1); break;
        case AbilityType::MovementBonus: leastBonus_ = std::min(leastBonus_, entry.value1); break;
        case AbilityType::ExtraMovementGeneration: addExtra(entry); break;
        case AbilityType::QuantumReactor: read_.reactor = true; break;
        case AbilityType::MasterComputer: read_.master = true; break;
        case AbilityType::ShipBridge:
        case AbilityType::ShipAuxiliaryControl: read_.bridge = true; break;
        case AbilityType::ShipCrewQuarters: read_.crew = true; break;
        case AbilityType::ShipLifeSupport: read_.life = true; break;
        default: break;
        }
    }

    [[nodiscard]] bool tooManyIds() const noexcept { return tooManyIds_; }

    [[nodiscard]] SpeedReadings readings() const noexcept {
        SpeedReadings read = read_;
        read.engineTotal = std::min(engines_, kAbilityTotalCap);
        read.bonus = saturatingAdd(leastBonus_ == kNoSmallest ? 0 : leastBonus_, extra_);
        return read;
    }

private:
    static constexpr std::int64_t kNoSmallest = 99'999;
    static constexpr std::size_t kFewIds = 16;

    void addExtra(ParsedAbility const& entry) noexcept {
        auto const id = static_cast<std::uint16_t>(static_cast<std::uint64_t>(entry.value2) & 0xFFFF);
        auto const end = ids_.begin() + static_cast<std::ptrdiff_t>(idCount_);
        if (std::find(ids_.begin(), end, id) != end) return;
        if (idCount_ == kFewIds) {
            tooManyIds_ = true;
            return;
        }
        ids_[idCount_++] = id;
        extra_ = saturatingAdd(extra_, entry.value1);
    }

    SpeedReadings read_;
    std::int64_t engines_ = 0;
    std::int64_t leastBonus_ = kNoSmallest;
    std::int64_t extra_ = 0;
    std::array<std::uint16_t, kFewIds> ids_{};
    std::size_t idCount_ = 0;
    bool tooManyIds_ = false;
};

}  // namespace

std::int32_t Rules::vehicleSpeed(GameState const& state, Vehicle const& vehicle) const {
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = detail::designAt(state, vehicle.design);
    switch (vehicleType(state, vehicle)) {
    case VehicleType::Ship: break;
    case VehicleType::Fighter:
    case VehicleType::Drone: {
        // A group keeps to the pace of its slowest design.
        auto speedOf = [&](Design const* of) {
            return of == nullptr ? 0 : designSpeed(static_cast<std::uint32_t>(of->hull), of->entries);
        };
        std::int32_t slowest = speedOf(design);
        for (UnitStack const& stack : vehicle.stacks) {
            slowest = std::min(slowest, speedOf(detail::designAt(state, stack.design)));
        }
        return slowest != 0 && vehicle.supply <= 0 ? 1 : slowest;
    }
    default: return 0;
    }

    if (design == nullptr) return 0;
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design->hull));
    if (hull == nullptr || hull->enginesPerMove <= 0) return 0;
    SpeedGathering gathering;
    detail::visitAbilityLists(*this, state, vehicle, [&](AbilityList list) {
        for (ParsedAbility const& entry : list) gathering.add(entry);
        return gathering.tooManyIds();
    });
    if (gathering.tooManyIds()) return detail::shipSpeedWith(*this, state, vehicle, vehicleAbilities(state, vehicle));
    return speedFrom(*this, state, vehicle, *hull, gathering.readings());
}

std::int32_t detail::shipSpeedWith(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                   AbilityList abilities) {
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = detail::designAt(state, vehicle.design);
    Hull const* const hull = design == nullptr ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
    if (hull == nullptr || hull->enginesPerMove <= 0) return 0;
    SpeedReadings read;
    read.engineTotal = sumAbilityValue(abilities, AbilityType::StandardShipMovement, 0);
    read.bonus = saturatingAdd(minAbility(abilities, AbilityType::MovementBonus),
                               firstPerIdTotal(abilities, AbilityType::ExtraMovementGeneration));
    read.reactor = hasAbility(abilities, AbilityType::QuantumReactor);
    read.master = hasAbility(abilities, AbilityType::MasterComputer);
    read.bridge = hasAbility(abilities, AbilityType::ShipBridge) ||
                  hasAbility(abilities, AbilityType::ShipAuxiliaryControl);
    read.crew = hasAbility(abilities, AbilityType::ShipCrewQuarters);
    read.life = hasAbility(abilities, AbilityType::ShipLifeSupport);
    return speedFrom(rules, state, vehicle, *hull, read);
}

}  // namespace vastrel::game
