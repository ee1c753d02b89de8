#pragma once
// The short ids by which conditions name game things: the empire's on/off
// settings, vehicle order kinds, vehicle types, player commands, tactical
// battle orders and treaties. Every lookup is exact and case-sensitive.

#include "game/model/empire.h"
#include "game/names/model_names.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::learn {

inline constexpr std::size_t kOptionToggleCount = 39;

// "research-evenly" ... "designs-stats-view".
[[nodiscard]] std::span<std::string_view const> optionToggleNames() noexcept;
[[nodiscard]] bool isOptionToggle(std::string_view text) noexcept;
// Nothing when the text is no toggle; else whether that setting is on.
[[nodiscard]] std::optional<bool> optionToggleValue(game::Empire const& empire, std::string_view text) noexcept;

// The slug of vehicle order kind 0 to 29 ("move-to" ... "abandon-planet");
// empty for any other number.
[[nodiscard]] std::string_view orderKindSlug(int kind) noexcept;
[[nodiscard]] std::optional<std::uint8_t> findOrderKind(std::string_view text) noexcept;

// The slug of vehicle type 0 to 7 ("ship" ... "weapon-platform"); empty for
// any other number.
[[nodiscard]] std::string_view vehicleTypeSlug(int type) noexcept;
[[nodiscard]] std::span<std::string_view const> vehicleTypeSlugs() noexcept;

// The engine's names of the 59 player commands, "SetOrders" ... "SetQueueTypes",
// in the order of the command's alternatives.
[[nodiscard]] std::span<std::string_view const> commandNames();
[[nodiscard]] bool isCommandName(std::string_view text);

// The orders a player gives in a tactical battle, numbered as the tactical
// windows number them: "move" ... "recover".
[[nodiscard]] std::span<std::string_view const> tacticalOrderNames() noexcept;
// Empty for a kind outside 0 to 16.
[[nodiscard]] std::string_view tacticalOrderName(int kind) noexcept;
[[nodiscard]] bool isTacticalOrder(std::string_view text) noexcept;

// Every treaty but None has an id ("war", "non-intercourse", "non-aggression"
// ... "partnership"); lists that must offer None add "none" themselves.
[[nodiscard]] std::vector<std::string_view> treatyIds();
[[nodiscard]] std::optional<game::Treaty> findTreaty(std::string_view text) noexcept;

}  // namespace vastrel::learn
