#pragma once
// The planning phases in which a computer player is asked for commands.

#include <cstdint>
#include <string_view>

namespace vastrel::game {

enum class PlanCall : std::uint8_t {
    Politics = 0,
    Orders = 1,
    Economy = 2,
};

// "politics", "orders", "economy"; "?" for any other value.
[[nodiscard]] constexpr std::string_view planCallText(PlanCall call) noexcept {
    switch (call) {
    case PlanCall::Politics: return "politics";
    case PlanCall::Orders: return "orders";
    case PlanCall::Economy: return "economy";
    }
    return "?";
}

}  // namespace vastrel::game
