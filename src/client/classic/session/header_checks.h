#pragma once
// Whether a saved game's header fits the data set in use, and the player's
// text when it does not, shared by every way a game file is opened.

#include "game/codec/saved_game_header.h"

#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The header's own rule: an empty identity fits, otherwise the parts after
// the last '#' (a text without one counts whole) must be this data set's.
[[nodiscard]] bool headerMatchesRules(game::SavedGameHeader const& header, game::Rules const& rules);

// This data set's identity as the header's is compared with: the full
// identity from format 9 on, the base identity that older files carry.
[[nodiscard]] std::string comparedDataSetIdentity(game::SavedGameHeader const& header, game::Rules const& rules);

// "The game was created with data set {}, but this data set is {}." with the
// header's identity and comparedDataSetIdentity.
[[nodiscard]] std::string dataSetMismatchText(game::SavedGameHeader const& header, game::Rules const& rules);

}  // namespace vastrel::client::classic
