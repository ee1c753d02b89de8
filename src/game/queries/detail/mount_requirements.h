#pragma once
// A mount's "Weapon Type Requirement" read once when the rules are made, so
// that the question whether a mount takes a component, asked for every
// entry of every hit in battle, compares no names.

#include "ruleset/tables/mount.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game::detail {

inline constexpr std::uint8_t kMountTakesAll = 0;         // no requirement
inline constexpr std::uint8_t kMountTakesNonWeapons = 1;  // "None"
inline constexpr std::uint8_t kMountTakesWeapons = 2;     // "Any"
inline constexpr std::uint8_t kMountTakesNothing = 3;     // a name of no weapon type
// kMountTakesKind + the WeaponType it names.
inline constexpr std::uint8_t kMountTakesKind = 16;

[[nodiscard]] std::vector<std::uint8_t> readMountRequirements(std::span<Mount const> mounts);

}  // namespace vastrel::game::detail
