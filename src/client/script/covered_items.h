#pragma once
// The flag of a recorded item that another window covered as its frame
// ended: a click at its middle would reach that window, not the item.
// Beside ui_items.h, which nearly every window includes, so that the few
// who read the flag are the only ones built against it.

#include <cstdint>

namespace vastrel::client::script {

inline constexpr std::uint32_t kUiItemCovered = 2;

}  // namespace vastrel::client::script
