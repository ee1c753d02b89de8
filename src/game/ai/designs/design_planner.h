#pragma once
// The Design minister of the built-in computer player: for each design
// template of the race it decides whether a new design is due, has it built,
// names it and creates it, then marks the designs of the same type that it
// replaces obsolete. Everything goes out as commands of the context.

#include "game/ai/data/ai_plans.h"
#include "game/ai/data/ai_rules.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

struct AiContext;

// The minister itself (the planDesigns seam): on a planning turn that is a
// multiple of 10, after a research report of the previous turn, or while the
// empire has no design at all.
void createDesigns(AiContext& context);

// The hulls, in table order, that a design of the template may use now: its
// vehicle type, researched, within its size window, with room for its
// minimum speed in engines, demanding bays, modules or cargo exactly when
// the template's main part is one, and within the race's early size limits.
[[nodiscard]] std::vector<std::uint32_t> candidateHulls(Rules const& rules, std::uint32_t planTurn,
                                                        Empire const& empire, DesignTemplate const& wanted,
                                                        AiSettings const& settings);

// The design the template gives now: the largest candidate hull (the
// earlier on equal tonnage) filled by the design builder; owner set, not
// named, not issued. Nothing when no hull qualifies or the filling fails.
[[nodiscard]] std::optional<Design> designFromTemplate(Rules const& rules, Empire const& empire,
                                                       DesignTemplate const& wanted, std::uint32_t planTurn,
                                                       AiSettings const& settings);
[[nodiscard]] std::optional<Design> designFromTemplate(AiContext& context, DesignTemplate const& wanted);

// The name of the empire's next computer design: from its race's design-name
// list, each name first as it is and then with the numerals II to XV, from
// the position of its count of computer designs on, the first that no
// empire's design bears; "Design {}" with that count plus one when none is
// left.
[[nodiscard]] std::string computerDesignName(Rules const& rules, GameState const& state, Empire const& empire);

}  // namespace vastrel::game::ai
