#pragma once
// The names Windows opens as devices whatever folder or extension follows
// them, which no file the system writes may take as its name.

#include <string_view>

namespace vastrel::core {

// True when `name` is CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9,
// ignoring ASCII case; nothing is trimmed.
[[nodiscard]] bool isDeviceName(std::string_view name) noexcept;

}  // namespace vastrel::core
