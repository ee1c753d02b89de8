/*
 * Passes each request straight to getrandom, so short counts and errno reach the caller unchanged.
 */
#include "net/platform/random_source.h"

#include <sys/random.h>

namespace vastrel::net::platform {

long systemRandom(void* buffer, std::size_t length, unsigned flags) noexcept {
    return static_cast<long>(::getrandom(buffer, length, flags));
}

char const* systemRandomName() noexcept { return "getrandom"; }

}  // namespace vastrel::net::platform
