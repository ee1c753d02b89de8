#pragma once
// Captured frames held against pictures stored under tests/data/client/gfx/.
// Software drivers differ a little at antialiased edges, so a few pixels
// may be a little off.

#include "client/gfx/device.h"

#include <string>

namespace vastrel::gfx::test {

// Writes the capture as `name` in the test's folder, reads it back, and
// compares it with the stored picture of that name: at most one pixel in a
// hundred off by more than 8 in a channel, none by more than 64.
void expectMatchesStoredPicture(Capture const& capture, std::string const& name);

}  // namespace vastrel::gfx::test
