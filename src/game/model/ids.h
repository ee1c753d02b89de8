#pragma once
// Typed ids of game-state records. Records refer to one another by id only,
// never by pointer, so that a game state copies as a plain value; the tag keeps
// an empire id from being passed where a vehicle id is wanted.

#include <compare>
#include <cstdint>
#include <functional>

namespace vastrel {

template <typename Tag>
class Id {
public:
    // All bits set: the value the binary formats write for "none".
    static constexpr std::int32_t noneValue = -1;

    constexpr Id() noexcept = default;
    constexpr explicit Id(std::int32_t number) noexcept : value(number) {}

    [[nodiscard]] static constexpr Id none() noexcept { return Id{}; }
    [[nodiscard]] constexpr bool isNone() const noexcept { return value == noneValue; }
    [[nodiscard]] constexpr bool isSome() const noexcept { return value != noneValue; }

    friend constexpr bool operator==(Id, Id) noexcept = default;
    // Ordered as the unsigned numbers the formats store, so that none sorts
    // after every real id, as it does in every list the codec and the
    // tie-breaks of the game state compare.
    friend constexpr std::strong_ordering operator<=>(Id a, Id b) noexcept {
        return static_cast<std::uint32_t>(a.value) <=> static_cast<std::uint32_t>(b.value);
    }

    std::int32_t value = noneValue;
};

namespace game {

struct EmpireTag {};
struct SystemTag {};
struct ObjectTag {};
struct VehicleTag {};
struct FleetTag {};

using EmpireId = Id<EmpireTag>;
using SystemId = Id<SystemTag>;
using ObjectId = Id<ObjectTag>;
using VehicleId = Id<VehicleTag>;
using FleetId = Id<FleetTag>;

}  // namespace game
}  // namespace vastrel

template <typename Tag>
struct std::hash<vastrel::Id<Tag>> {
    std::size_t operator()(vastrel::Id<Tag> id) const noexcept { return std::hash<std::int32_t>{}(id.value); }
};
