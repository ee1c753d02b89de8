#pragma once
// Five levels of sight, one per SensorType in its order. The same record
// holds how well a source sees (sensor levels) and how well a thing hides
// (obscuration or cloak levels); combining two always takes the larger of
// each pair.

#include "game/names/model_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {

struct SensorLevels : std::array<std::int32_t, kSensorTypeCount> {
    // Some kind whose sensor level is at least 1 and reaches the thing's
    // obscuration in that kind: one kind is enough.
    [[nodiscard]] bool detects(SensorLevels const& obscuration) const noexcept {
        // Without branches: the knowledge update asks this for every pair
        // of empire and vehicle.
        unsigned seen = 0;
        for (std::size_t k = 0; k < kSensorTypeCount; ++k)
            seen |= static_cast<unsigned>((*this)[k] >= 1) & static_cast<unsigned>((*this)[k] >= obscuration[k]);
        return seen != 0;
    }
    // Some level above 0.
    [[nodiscard]] bool any() const noexcept {
        return std::any_of(begin(), end(), [](std::int32_t level) { return level > 0; });
    }
    void combine(SensorLevels const& other) noexcept {
        for (std::size_t k = 0; k < size(); ++k) (*this)[k] = std::max((*this)[k], other[k]);
    }
    void raiseAllTo(std::int32_t floor) noexcept {
        for (std::int32_t& level : *this) level = std::max(level, floor);
    }
    [[nodiscard]] std::int32_t& operator[](SensorType type) noexcept {
        return std::array<std::int32_t, kSensorTypeCount>::operator[](static_cast<std::size_t>(type));
    }
    [[nodiscard]] std::int32_t operator[](SensorType type) const noexcept {
        return std::array<std::int32_t, kSensorTypeCount>::operator[](static_cast<std::size_t>(type));
    }
    using std::array<std::int32_t, kSensorTypeCount>::operator[];
};

// One flag per empire, by empire id: the members of a sensor group.
using EmpireFlags = std::vector<bool>;

}  // namespace vastrel::game
