#pragma once
// The speech texts a race talks with when it has no speech file of its own,
// and the one way a key enters a speech map.

#include "game/ai/data/race_ai_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// Stores the key in nameKey form; a key set again loses its earlier texts.
void setSpeech(SpeechTexts& speech, std::string_view key, std::vector<std::string> texts);

// 120 keys, one text each: sending every message type, the Mega Evil Empire
// declarations, and the friend and enemy answers.
[[nodiscard]] SpeechTexts builtInSpeechTexts();

}  // namespace vastrel::game::ai
