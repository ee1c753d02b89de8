#pragma once
// What CreateDesign and EditDesign both ask of a design's contents before it
// is stored: a name, a known hull, picture, components and mounts, and figures
// without a problem for the empire that owns it.

#include "game/model/design.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::game {

class Rules;

namespace detail {

// The contents as a player's text is stored: the name and design type
// cleaned (cleanName), and every negative mount written as the one "no
// mount" value, -1, that saved games know.
[[nodiscard]] Design tidyDesignContents(Design contents);

// Which of the design's texts, as sent, is too long to keep (name, design
// type, template name); nothing when all fit. Asked before the tidy-up, which
// would otherwise cut them.
[[nodiscard]] std::optional<std::string> designTextTooLong(Design const& given);

// Why the contents cannot make a design of the empire; nothing when they
// can. The name is looked at as given: callers clean it first.
[[nodiscard]] std::optional<std::string> checkDesignContents(Rules const& rules, GameState const& state,
                                                             EmpireId empire, Design const& contents);

}  // namespace detail
}  // namespace vastrel::game
