#pragma once
// What the "colonizable" query word asks of an empty planet: whether the
// viewer could settle it. One check serves a whole query, so the viewer's
// colony modules are read once, on the first planet asked about. For now
// it is the engine's planet-type and surface check; the colonisation
// windows' own check takes its place here.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/queries/design_stats.h"

#include <optional>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class ColonizableCheck {
public:
    ColonizableCheck(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer) noexcept
        : rules_(&rules), state_(&state), viewer_(viewer) {}

    [[nodiscard]] bool allows(game::ObjectId planet);

private:
    game::Rules const* rules_;
    game::GameState const* state_;
    game::EmpireId viewer_;
    std::optional<game::DesignStats> modules_;
};

}  // namespace vastrel::client::classic
