#pragma once
// The console programs' standard streams made alike on every system.

namespace vastrel::core {

// Called first thing in main: on Windows the streams carry bytes as
// written (no "\r" put before each "\n", none taken away on reading) and a
// console shows UTF-8; nothing to do on POSIX systems.
void prepareStandardStreams() noexcept;

}  // namespace vastrel::core
