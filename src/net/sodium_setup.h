#pragma once
// Private to this library: libsodium starts once per process, with the
// system random source installed before it draws anything.

namespace vastrel::net::detail {

// Safe to call from any thread, as often as wanted; every entry point that
// reaches libsodium calls it first.
void ensureSodium() noexcept;

}  // namespace vastrel::net::detail
