#pragma once
// The change counter of the session's mods, which grows whenever the
// enabled mods change; choices kept for later games (the quick start's) are
// stamped with it, so that none outlives a change of mods. It is the change
// count of the session's mods record (session_mods.h).

#include <cstdint>

namespace vastrel::client::classic {

[[nodiscard]] std::uint64_t sessionModsCounter() noexcept;

// Moves the counter on, as a change of the enabled mods does.
void noteSessionModsChanged() noexcept;

}  // namespace vastrel::client::classic
