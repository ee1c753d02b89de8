#pragma once
// The small records with which the rule queries on designs and vehicles
// answer.

#include "game/model/resources.h"

#include <cstdint>

namespace vastrel::game {

// One design entry's figures with its mount applied. Without a mount, or
// with a mount that does not take the component, these are the component's
// own figures and `mounted` is false.
struct MountedComponent {
    std::int32_t tonnage = 0;
    std::int32_t structure = 0;
    Resources cost;
    std::int32_t supply = 0;
    std::int32_t damagePercent = 100;
    std::int32_t rangeModifier = 0;
    std::int32_t toHitModifier = 0;
    std::int32_t shieldPercent = 100;
    bool mounted = false;

    friend bool operator==(MountedComponent const&, MountedComponent const&) = default;
};

// Combat to-hit modifiers: plus totals less minus totals.
struct ToHitModifiers {
    std::int64_t offense = 0;
    std::int64_t defense = 0;

    friend bool operator==(ToHitModifiers const&, ToHitModifiers const&) = default;
};

}  // namespace vastrel::game
