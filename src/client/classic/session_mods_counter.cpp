#include "client/classic/session_mods_counter.h"

namespace vastrel::client::classic {
namespace {

// Main thread only, as every front screen is.
std::uint64_t counter = 0;

}  // namespace

std::uint64_t sessionModsCounter() noexcept { return counter; }

void noteSessionModsChanged() noexcept { ++counter; }

}  // namespace vastrel::client::classic
