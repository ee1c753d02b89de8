#pragma once
// The names of "Settings.txt" that the engine reads, each with a fallback
// of its own (see settings.h): a data set may leave any of them out, and a
// mod may still set it.

#include <span>
#include <string_view>

namespace vastrel::ruleset {

// As the engine writes them, in byte order.
[[nodiscard]] std::span<std::string_view const> settingsNamesRead() noexcept;

}  // namespace vastrel::ruleset
