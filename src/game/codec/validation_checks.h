#pragma once
// The steps of validateGameState, shared by its source files. Each step
// returns its problem text, or an empty text when it found none; the steps
// run in a fixed order and later steps rely on what earlier ones proved.

#include "game/codec/validation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vastrel::game::validation {

// Ids and data-set indexes compare as the unsigned numbers the formats
// store, so none (-1) is beyond every list.
[[nodiscard]] constexpr bool isBelow(std::int32_t value, std::size_t count) noexcept {
    return value != -1 && static_cast<std::uint32_t>(value) < count;
}

template <typename Tag>
[[nodiscard]] constexpr bool isBelow(Id<Tag> id, std::size_t count) noexcept {
    return isBelow(id.value, count);
}

[[nodiscard]] constexpr bool isNoneOrBelow(std::int32_t value, std::size_t count) noexcept {
    return value == -1 || isBelow(value, count);
}

template <typename Tag>
[[nodiscard]] constexpr bool isNoneOrBelow(Id<Tag> id, std::size_t count) noexcept {
    return isNoneOrBelow(id.value, count);
}

// Problem texts show ids as the formats store them: none is 4294967295.
[[nodiscard]] constexpr std::uint32_t shown(std::int32_t value) noexcept {
    return static_cast<std::uint32_t>(value);
}

template <typename Tag>
[[nodiscard]] constexpr std::uint32_t shown(Id<Tag> id) noexcept {
    return shown(id.value);
}

[[nodiscard]] constexpr bool isValidSector(Sector sector) noexcept {
    return sector.x <= kSectorMax && sector.y <= kSectorMax;
}

// A place in the galaxy: an existing system and a sector inside it.
[[nodiscard]] inline bool isInGalaxy(Location const& location, GameState const& state) noexcept {
    return isBelow(location.system, state.galaxy.systems.size()) && isValidSector(location.sector);
}

// What a queue item names exists: a vehicle item a design of the state; any
// other item a facility, which can only be judged against a data set.
[[nodiscard]] inline bool queueItemsExist(std::vector<QueueItem> const& items, GameState const& state,
                                          DataSetSizes const* dataSet) noexcept {
    for (QueueItem const& item : items) {
        if (item.kind == kQueueItemVehicle) {
            if (!isBelow(item.design, state.designs.size())) return false;
        } else if (dataSet != nullptr && !isBelow(item.facility, dataSet->facilities)) {
            // Facilities, upgrades and kinds this build does not know all
            // name a facility, so the construction rules may look any of
            // them up.
            return false;
        }
    }
    return true;
}

[[nodiscard]] std::string checkGalaxy(GameState const& state, DataSetSizes const* dataSet);
[[nodiscard]] std::string checkColonies(GameState const& state, DataSetSizes const* dataSet);
[[nodiscard]] std::string checkLeftFacilities(GameState const& state, DataSetSizes const* dataSet);
[[nodiscard]] std::string checkEmpires(GameState const& state, DataSetSizes const* dataSet);
[[nodiscard]] std::string checkDesigns(GameState const& state, DataSetSizes const* dataSet);
// With a screen of every vehicle, only what the screen left is checked
// when it passed them; the answer is the same.
[[nodiscard]] std::string checkVehicles(GameState const& state, DataSetSizes const* dataSet,
                                        VehicleScreen const* screen = nullptr);
[[nodiscard]] std::string checkSlots(GameState const& state);
[[nodiscard]] std::string checkFleets(GameState const& state);
// A state's names hold at most this many bytes: room for the names commands
// give (game::kCleanNameMaxBytes) and for those made of them ("{system}
// VIII", a design's "{name} 2") or read from maps, none that costs a list.
inline constexpr std::size_t kStateNameMaxBytes = 1024;

// Names of at most kStateNameMaxBytes bytes: empires', waypoints', systems',
// objects', designs', fleets' and vehicles'.
// With a screen of every vehicle, the vehicles are walked only when the
// screen saw a name too long.
[[nodiscard]] std::string checkNames(GameState const& state, VehicleScreen const* screen = nullptr);
[[nodiscard]] std::string checkMessages(GameState const& state, DataSetSizes const* dataSet);

}  // namespace vastrel::game::validation
