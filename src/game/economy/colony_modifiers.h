#pragma once
// The bounds of a colony's anger. The colony queries themselves (mood name,
// storing anger, growth, the best system-wide ability) are members of Rules
// (rules.h), defined in colony_modifiers.cpp.

#include <cstdint>
#include <string_view>

namespace vastrel::game {

// The anger of every colony of an emotionless race, whatever happens.
inline constexpr std::int32_t kEmotionlessAnger = 35;
// The most anger a homeworld holds, and any other colony.
inline constexpr std::int32_t kHomeworldAngerCap = 80;
inline constexpr std::int32_t kAngerCap = 100;

// The racial trait of races without moods.
inline constexpr std::string_view kEmotionlessTrait = "Population Emotionless";

}  // namespace vastrel::game
