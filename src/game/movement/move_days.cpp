#include "game/movement/move_days.h"

#include "game/movement/actor_step.h"
#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

namespace vastrel::game::movement {

namespace {

Extended dividedIntoDays(std::int32_t movement) {
    return Extended::fromInteger(movement) / Extended::fromInteger(kMovementDays);
}

// The day loop adds an increment for every vehicle every day: the common
// ones are divided out once.
constexpr std::int32_t kKeptIncrements = 256;

// The bits of a 64-bit significand that a double does not hold.
constexpr std::uint64_t kBelowDouble = (std::uint64_t{1} << 11) - 1;

}  // namespace

Extended dayIncrement(std::int32_t movement) {
    static std::array<Extended, kKeptIncrements> const kept = [] {
        std::array<Extended, kKeptIncrements> made{};
        for (std::int32_t m = 0; m < kKeptIncrements; ++m) made[static_cast<std::size_t>(m)] = dividedIntoDays(m);
        return made;
    }();
    if (movement >= 0 && movement < kKeptIncrements) return kept[static_cast<std::size_t>(movement)];
    return dividedIntoDays(movement);
}

DayAccumulator addDay(DayAccumulator accumulator, std::int32_t movement) {
    return roundToDouble(accumulator + dayIncrement(movement));
}

DayAccumulator takeStepFrom(DayAccumulator accumulator) {
    // Every vehicle that moves takes a step a day or so: from an accumulator
    // of 1 up to below 2^63 the difference is worked out in place. It is
    // exact, since 1 is a whole number of the accumulator's units there, so
    // the only rounding left is to 53 bits, and a significand that already
    // has no more bits than that needs none.
    if (!accumulator.negative && accumulator.significand != 0 && accumulator.exponent >= -63 &&
        accumulator.exponent < 0) {
        std::uint64_t const rest = accumulator.significand - (std::uint64_t{1} << -accumulator.exponent);
        if (rest == 0) return Extended{};
        int const shift = std::countl_zero(rest);
        Extended const difference{false, accumulator.exponent - shift, rest << shift};
        return (difference.significand & kBelowDouble) == 0 ? difference : roundToDouble(difference);
    }
    return roundToDouble(accumulator - Extended::fromInteger(1));
}

void addPoints(DayAccumulator& accumulator, std::int32_t points) {
    accumulator = roundToDouble(accumulator + Extended::fromInteger(points));
}

std::vector<std::int32_t> moveDays(std::int32_t movement, bool extended) {
    std::vector<std::int32_t> days;
    if (extended) {
        DayAccumulator accumulator;
        for (std::int32_t day = 1; day <= kMovementDays; ++day) {
            accumulator = addDay(accumulator, movement);
            if (canStep(accumulator)) {
                accumulator = takeStepFrom(accumulator);
                days.push_back(day);
            }
        }
        return days;
    }
    std::int64_t sum = 0;
    for (std::int32_t day = 1; day <= kMovementDays; ++day) {
        sum += movement;
        if (sum >= kMovementDays) {
            sum -= kMovementDays;
            days.push_back(day);
        }
    }
    return days;
}

std::int32_t movesPerTurn(GameState const& state, std::int32_t movement) {
    if (movement <= 0) {
        return 0;
    }
    if (!state.options.simultaneous) {
        return movement;
    }
    return static_cast<std::int32_t>(moveDays(std::min(movement, 31), true).size());
}

namespace {

// The entry of the id in the list sorted by id, made with 0 when missing.
std::int32_t& pointsOf(MovementPoints& points, VehicleId id) {
    auto const at = std::lower_bound(points.begin(), points.end(), id,
                                     [](auto const& entry, VehicleId key) { return entry.first < key; });
    if (at != points.end() && at->first == id) return at->second;
    return points.insert(at, {id, 0})->second;
}

}  // namespace

MovementPoints turnMovementPoints(Rules const& rules, GameState const& state, std::optional<EmpireId> empire) {
    // A list sorted by id stands for a map from id: the vehicles mostly come
    // in id order already, and where they do not, the list is sorted once,
    // the last entry of an id kept, as a map assigned in turn would keep it.
    MovementPoints points;
    points.reserve(state.vehicles.size());
    bool sorted = true;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive() || (empire && vehicle.owner != *empire)) {
            continue;
        }
        sorted = sorted && (points.empty() || points.back().first < vehicle.id);
        points.emplace_back(vehicle.id, currentSpeed(rules, state, vehicle));
    }
    if (!sorted) {
        auto const byId = [](auto const& a, auto const& b) { return a.first < b.first; };
        std::stable_sort(points.begin(), points.end(), byId);
        // Of each run of one id, the last.
        auto kept = points.begin();
        for (auto at = points.begin(); at != points.end(); ++at) {
            if (std::next(at) != points.end() && std::next(at)->first == at->first) continue;
            *kept++ = *at;
        }
        points.erase(kept, points.end());
    }
    std::vector<VehicleId> members;
    for (Fleet const& fleet : state.fleets) {
        if (empire && fleet.owner != *empire) {
            continue;
        }
        listPresentFleetMembers(state, fleet, members);
        if (members.empty()) {
            continue;
        }
        std::int32_t slowest = 0;
        bool first = true;
        for (VehicleId const id : members) {
            std::int32_t const value = pointsOf(points, id);  // a missing member counts as 0
            slowest = first ? value : std::min(slowest, value);
            first = false;
        }
        for (VehicleId const id : members) {
            pointsOf(points, id) = slowest;
        }
    }
    return points;
}

MovementPoints empireMovementPoints(Rules const& rules, GameState const& state, EmpireId empire) {
    return turnMovementPoints(rules, state, empire);
}

void applyMovementPoints(GameState& state, MovementPoints const& points) {
    for (auto const& [id, value] : points) {
        if (Vehicle* const vehicle = state.findVehicle(id)) {
            vehicle->movement = value;
        }
    }
}

}  // namespace vastrel::game::movement
