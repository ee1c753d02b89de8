#include "net/platform/random_source.h"

#include <windows.h>
#include <bcrypt.h>

namespace vastrel::net::platform {

long systemRandom(void* buffer, std::size_t length, unsigned) noexcept {
    // One call takes at most a ULONG's worth; the caller asks again for the rest.
    constexpr std::size_t kMostPerCall = std::size_t{1} << 30;
    ULONG const count = static_cast<ULONG>(length < kMostPerCall ? length : kMostPerCall);
    NTSTATUS const status =
        BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer), count, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return status >= 0 ? static_cast<long>(count) : -1;
}

char const* systemRandomName() noexcept { return "BCryptGenRandom"; }

}  // namespace vastrel::net::platform
