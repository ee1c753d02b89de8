#pragma once
// The kinds of effect that random events and intelligence projects share,
// by their place in the data set's list of event types.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

// 0 to 44; a larger number, read from a damaged file, names no kind.
using EffectKind = std::uint8_t;
inline constexpr int kEffectKindCount = 45;

// The kind's name as the data set writes it; "?" for a number beyond them.
[[nodiscard]] std::string_view eventEffectName(EffectKind kind) noexcept;
// The first kind whose name is the same data-set name; none when none is.
[[nodiscard]] std::optional<EffectKind> eventEffectId(std::string_view name) noexcept;
// The kind acts for an empire against another (spying, theft, politics), so
// its target must be chosen against a source empire.
[[nodiscard]] bool effectNeedsSource(EffectKind kind) noexcept;

}  // namespace vastrel::game
