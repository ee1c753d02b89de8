#pragma once
// What the happiness phase makes of a trigger name: where its events count
// (the whole empire, one system or one sector) and the cause the Planetary
// Minister reports it under.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

enum class TriggerScope : std::uint8_t { Empire, System, Local };

// The causes of mood reports, each completing the minister's sentence.
inline constexpr std::size_t kMoodCauseCount = 31;

[[nodiscard]] TriggerScope happinessTriggerScope(std::string_view trigger);
// Empty for a cause outside 0..30.
[[nodiscard]] std::string_view moodCauseText(std::size_t cause) noexcept;
// The cause of one of the known triggers (data-set name matching); none for
// any other name.
[[nodiscard]] std::optional<std::size_t> triggerCause(std::string_view trigger) noexcept;

}  // namespace vastrel::game
