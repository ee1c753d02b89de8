#pragma once
// Screenshots as PNG files.

#include "client/gfx/device.h"

#include <string>

namespace vastrel::gfx {

// Writes the capture as a PNG of four 8-bit channels. False, and no file,
// when the capture has no pixels to show (width or height not positive, or
// fewer pixels than its size); false also when the file cannot be written.
bool writeCapturePng(std::string const& path, Capture const& capture);

}  // namespace vastrel::gfx
