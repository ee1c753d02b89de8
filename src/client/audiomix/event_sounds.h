#pragma once
// The classic sound effects of a turn's event lines and of the storms of a
// system view.

#include <string_view>

namespace vastrel::client::audiomix {

// The sound of an event line by how it begins (letter case counts); empty
// for a line without one.
[[nodiscard]] std::string_view eventSound(std::string_view line) noexcept;

// "crtestrm" when the system's storms grew in number, else "deststrm".
[[nodiscard]] std::string_view stormSound(bool grew) noexcept;

}  // namespace vastrel::client::audiomix
