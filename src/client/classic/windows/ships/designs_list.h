#pragma once
// What the Designs window lists on each of its tabs: the designs in the
// order the empire made or saw them, their groups (design type or owner)
// in the window's case-blind stable order, the designs sorted by name, and
// the number of a design's units in service. Worked out afresh every frame
// from the rules and the state.

#include "client/classic/windows/parts/colony_queues.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

enum class DesignsTab : std::uint8_t { Ships = 0, Units = 1, EnemyShips = 2, EnemyUnits = 3 };

[[nodiscard]] constexpr bool isEnemyTab(DesignsTab tab) noexcept {
    return tab == DesignsTab::EnemyShips || tab == DesignsTab::EnemyUnits;
}
[[nodiscard]] constexpr bool isUnitTab(DesignsTab tab) noexcept {
    return tab == DesignsTab::Units || tab == DesignsTab::EnemyUnits;
}

// The ids the tab lists, in the empire's order: its own designs of the
// tab's kind (obsolete ones only when they are not hidden), or the seen
// designs of others whose owner is unknown, no empire or still alive.
// Ids past the state's designs are left out.
[[nodiscard]] std::vector<std::int32_t> designsOfTab(game::Rules const& rules, game::GameState const& state,
                                                     game::EmpireId empire, DesignsTab tab, bool hideObsolete);

// The design's group on the tab: its design type ("No Type" when empty) on
// the own tabs, its owner's name ("Unknown" for no empire) on the others.
[[nodiscard]] std::string designGroup(game::GameState const& state, game::Design const& design, DesignsTab tab);

// Byte by byte with ASCII letters folded; a text that begins a longer one
// comes first.
[[nodiscard]] bool lessIgnoringCase(std::string_view a, std::string_view b) noexcept;

// One group and the ids of its designs, sorted by name.
struct DesignGroup {
    std::string name;
    std::vector<std::int32_t> designs;
};

// The distinct groups of the listed designs, compared exactly, in the
// case-blind stable order (texts equal but for case in the order first
// met); in each, its designs by name, equal names in the listed order.
[[nodiscard]] std::vector<DesignGroup> groupDesigns(game::GameState const& state, std::vector<std::int32_t> const& ids,
                                                    DesignsTab tab);

// The design's units over every vehicle (its own units, or its stacks, and
// the first stack of the design in its cargo) and every colony's cargo
// (the first stack of the design), whoever owns them.
[[nodiscard]] std::int64_t designsInService(game::GameState const& state, std::int32_t design);

// A design's shields as the design windows write them: the number, or
// "{} + {} phased" with phased shields.
[[nodiscard]] std::string shieldsText(game::DesignStats const& stats);

}  // namespace vastrel::client::classic
