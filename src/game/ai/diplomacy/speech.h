#pragma once
// Filling the placeholders of a computer player's speech text ("[%OurEmpireName]"
// and the rest) before its message is shown.

#include "game/model/game_state.h"
#include "game/names/model_names.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game::ai {

// Replaces every occurrence, searching on behind each inserted value, so a
// value is never searched again for the same placeholder.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value);

// The empires, system and planet are ids into the state's lists; -1 or an
// id beyond a list gives empty texts. Placeholders are replaced in a fixed
// order, so later ones are filled inside values inserted for earlier ones.
[[nodiscard]] std::string fillSpeech(GameState const& state, std::string text, std::int32_t ourEmpire,
                                     std::int32_t targetEmpire, std::int32_t otherEmpire, Treaty proposedTreaty,
                                     std::int32_t system, std::int32_t planet);

}  // namespace vastrel::game::ai
