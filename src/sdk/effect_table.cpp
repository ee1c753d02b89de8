#include "sdk/effects.h"

#include <array>

namespace vastrel::sdk::detail {
namespace {

// By name, compared exactly. The effects on empires, colonies and vehicles
// and those on the galaxy, treaties, events and the game join here.
constexpr std::array<EffectEntry, 0> kEffects{};

}  // namespace

std::span<EffectEntry const> effectTable() noexcept { return kEffects; }

}  // namespace vastrel::sdk::detail
