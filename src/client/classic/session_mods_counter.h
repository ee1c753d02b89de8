#pragma once
// The change counter of the session's mods, which grows whenever the
// enabled mods change; choices kept for later games (the quick start's) are
// stamped with it, so that none outlives a change of mods. The record of
// the session's mods is not here yet: until it is, the counter stays where
// it is unless noteSessionModsChanged moves it.

#include <cstdint>

namespace vastrel::client::classic {

[[nodiscard]] std::uint64_t sessionModsCounter() noexcept;

// Moves the counter on, as a change of the enabled mods does.
void noteSessionModsChanged() noexcept;

}  // namespace vastrel::client::classic
