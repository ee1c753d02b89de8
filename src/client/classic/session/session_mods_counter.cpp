/*
 * Reads and advances the change count inside the shared mods record, keeping no separate counter.
 */
#include "client/classic/session/session_mods_counter.h"

#include "client/classic/session/session_mods.h"

namespace vastrel::client::classic {

std::uint64_t sessionModsCounter() noexcept { return sessionMods().changeCount; }

void noteSessionModsChanged() noexcept { ++sessionMods().changeCount; }

}  // namespace vastrel::client::classic
