#pragma once
// The Launch \ Recover Units window: units launched from a carrier into
// space and unit groups taken aboard again, at one place, between turns, on
// the launch panel. It changes the game only through the session's launch,
// recovery and interface options commands.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/ships/ship_windows.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vastrel::client::classic {

// "1 unit", "3 units", "7 units of 2 designs": a group in space.
[[nodiscard]] std::string unitGroupSubtitle(std::int64_t count, std::size_t designs);

// The texts with an empty line between each two.
[[nodiscard]] std::string joinParagraphs(std::span<std::string const> texts);

}  // namespace vastrel::client::classic
