#pragma once
// What an intelligence project acts on, for the Intelligence window: the kind
// of target each project takes, the projects an empire may start, the rows of
// the one or two lists that choose a target, and the name of a queued
// project's second target.

#include "game/model/research.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
struct IntelProject;
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

enum class IntelTargetKind : std::uint8_t { None, Empire, Planet, Ship, Technology, ThirdEmpire };

[[nodiscard]] std::string_view targetKindTag(IntelTargetKind kind) noexcept;
[[nodiscard]] std::string_view targetKindDescription(IntelTargetKind kind) noexcept;

// A type name no effect kind carries (a mod's own) acts on an empire alone.
[[nodiscard]] IntelTargetKind intelTargetKind(game::IntelProject const& project);

// In data-set order, the projects whose tech requirements the empire meets.
[[nodiscard]] std::vector<std::uint32_t> availableIntelProjects(game::Rules const& rules,
                                                                game::Empire const& empire);

struct TargetRow {
    std::string label;
    game::IntelProjectOrder entry;  // what choosing the row queues

    friend bool operator==(TargetRow const&, TargetRow const&) = default;
};

struct TargetChoices {
    std::string title;
    std::vector<TargetRow> rows;
    bool done = true;  // false when a second list follows

    friend bool operator==(TargetChoices const&, TargetChoices const&) = default;
};

// Step 0 chooses the target empire, step 1 the planet, ship, technology or
// third empire; `pending` carries the project, and after step 0 the empire.
[[nodiscard]] TargetChoices targetChoices(game::Rules const& rules, game::GameState const& state,
                                          std::int32_t viewer, game::IntelProjectOrder const& pending, int step);

// The second target of a queued entry; empty for kinds without one.
[[nodiscard]] std::string targetLabel(game::Rules const& rules, game::GameState const& state,
                                      game::IntelProjectOrder const& entry);

// A queued project as the grid's question and the reorder list name it: the
// project, and " vs " its target empire when it has one.
[[nodiscard]] std::string intelProjectLabel(game::Rules const& rules, game::GameState const& state,
                                            game::IntelProjectOrder const& entry);
// The same over the session's game; empty without one.
[[nodiscard]] std::string intelProjectLabel(UiContext const& ui, game::IntelProjectOrder const& entry);

// Sorted ignoring ASCII case, a prefix first, equal labels in their order.
void sortTargetRows(std::vector<TargetRow>& rows);

}  // namespace vastrel::client::classic
