#pragma once
// A combat strategy as the Strategies window edits it: its (setting, value)
// texts looked up by their exact names, the choices each control offers,
// the target type order the engine makes of the priorities, and which
// settings no page of their own shows.

#include "game/combat/strategies.h"
#include "game/model/empire.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// The value of the first setting named exactly `name`; a missing one is
// appended with the fallback first, so showing a control completes the
// copy (which is only given when something changed). The reference lasts
// until the next setting is appended.
[[nodiscard]] std::string& settingValue(game::Strategy& strategy, std::string_view name, std::string_view fallback);
// The setting's value in a new strategy; empty for a name it lacks.
[[nodiscard]] std::string const& defaultSettingValue(std::string_view name);

// "1", "yes" and "true" in any case.
[[nodiscard]] bool flagTicked(std::string_view value) noexcept;
[[nodiscard]] char const* flagText(bool ticked) noexcept;
// The whole number after leading blanks; 0 when the text does not start
// with one.
[[nodiscard]] std::int32_t leadingNumber(std::string_view value) noexcept;

struct MovementChoice {
    char const* name;
    char const* description;
};
[[nodiscard]] std::array<MovementChoice, 8> const& movementChoices() noexcept;
[[nodiscard]] std::array<char const*, 12> const& targetingChoices() noexcept;
[[nodiscard]] std::array<char const*, 4> const& damageKinds() noexcept;
[[nodiscard]] std::array<std::int32_t, 8> const& fighterGroupSizes() noexcept;
[[nodiscard]] std::array<std::int32_t, 8> const& dronesPerTargetChoices() noexcept;
// The target kinds in the order the window lists them.
[[nodiscard]] std::array<game::combat::TargetKind, game::combat::kTargetKindCount> const& targetKindsShown() noexcept;

// The kinds ranked 1 to 14 by the engine's reading of the strategy, by rank
// and then in the shown order; kinds ranked outside 1 to 14 are left out.
[[nodiscard]] std::vector<std::string> targetTypeOrder(game::Strategy const& strategy);
// The popup's arrangement (`arrangement[i]` the name at place i) written as
// the ranks "Type Priority {name}", 1 first, up to the first place that
// names no kind of `names`.
void applyTargetOrder(game::Strategy& strategy, std::vector<std::string> const& names,
                      std::vector<std::size_t> const& arrangement);

// A setting none of the five pages has a control for.
[[nodiscard]] bool isOtherSetting(std::string_view name) noexcept;

}  // namespace vastrel::client::classic
