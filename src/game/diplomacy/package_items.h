#pragma once
// The items of a trade, gift, tribute or demand: which field each kind
// uses, when an item is still unspecified ("Any"), and the line a delivered
// message shows for it. What an item does when a package is carried out is
// the gift and trade code's.

#include "game/model/game_state.h"
#include "game/model/message.h"
#include "ruleset/tables/tech_area.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {

// A PackageItem's `kind`. A number above System names no usable item.
enum class PackageItemKind : std::uint8_t {
    Resources = 0,    // `amount`
    Technology = 1,   // `tech`
    Planet = 2,       // `planet`
    Vehicle = 3,      // `vehicle`
    StarChart = 4,    // `system`
    Treaty = 5,       // `treaty`, and `empire` for who is master
    CommChannel = 6,  // `empire`
    System = 7,       // `system`
};
inline constexpr int kPackageItemKindCount = 8;

inline constexpr std::uint8_t kItemResources = static_cast<std::uint8_t>(PackageItemKind::Resources);
inline constexpr std::uint8_t kItemTechnology = static_cast<std::uint8_t>(PackageItemKind::Technology);
inline constexpr std::uint8_t kItemPlanet = static_cast<std::uint8_t>(PackageItemKind::Planet);
inline constexpr std::uint8_t kItemVehicle = static_cast<std::uint8_t>(PackageItemKind::Vehicle);
inline constexpr std::uint8_t kItemStarChart = static_cast<std::uint8_t>(PackageItemKind::StarChart);
inline constexpr std::uint8_t kItemTreaty = static_cast<std::uint8_t>(PackageItemKind::Treaty);
inline constexpr std::uint8_t kItemCommChannel = static_cast<std::uint8_t>(PackageItemKind::CommChannel);
inline constexpr std::uint8_t kItemSystem = static_cast<std::uint8_t>(PackageItemKind::System);

// "resources", "technology", "planet", "vehicle", "star_chart", "treaty",
// "comm_channel", "system" (the names scripts use); "?" for any other kind.
[[nodiscard]] std::string_view packageItemKindName(std::uint8_t kind) noexcept;

// An item that leaves the choice to the other side: a kind that names no
// usable item, or a kind whose field is none. Resources and treaties never
// are.
[[nodiscard]] bool isAnyItem(PackageItem const& item) noexcept;
[[nodiscard]] bool hasAnyItem(std::span<PackageItem const> items) noexcept;

// The item's line in a message notice, from the sender's point of view. An
// item whose field is none or names nothing that exists reads as the Any
// item of its kind; an unusable kind reads "?".
[[nodiscard]] std::string packageItemText(GameState const& state, std::span<TechArea const> techAreas,
                                          PackageItem const& item);

}  // namespace vastrel::game
