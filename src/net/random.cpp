#include "net/random.h"

#include "core/format.h"
#include "net/platform/random_source.h"
#include "net/sodium_setup.h"

#include <sodium.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vastrel::net {

namespace {

long systemSource(void* buffer, std::size_t length, unsigned flags) {
    return platform::systemRandom(buffer, length, flags);
}

std::atomic<detail::SystemRandomCall> systemCall{&systemSource};

// The system may hand out fewer bytes than asked (large requests, signals),
// so it is asked again for the rest.
void fill(void* buffer, std::size_t length) noexcept {
    auto* at = static_cast<std::uint8_t*>(buffer);
    while (length > 0) {
        long const got = systemCall.load()(at, length, 0);
        if (got < 0 && errno == EINTR) continue;
        // A call that gives nothing would be asked again for ever.
        if (got <= 0 || static_cast<std::size_t>(got) > length) randomSourceFailed(platform::systemRandomName());
        at += got;
        length -= static_cast<std::size_t>(got);
    }
}

char const* sourceName() { return "vastrel-system"; }

std::uint32_t sourceRandom() {
    std::uint32_t value = 0;
    fill(&value, sizeof value);
    return value;
}

void sourceBuffer(void* const buffer, std::size_t const length) { fill(buffer, length); }

// libsodium keeps a pointer to this for the life of the process.
randombytes_implementation sodiumSource = {
    &sourceName, &sourceRandom, nullptr, nullptr, &sourceBuffer, nullptr,
};

}  // namespace

void detail::ensureSodium() noexcept {
    static bool const ready = [] {
        // Before sodium_init: it draws its own canaries through the source.
        randombytes_set_implementation(&sodiumSource);
        if (sodium_init() < 0) {
            std::fputs("Vastrel: the cryptography library could not start; stopping.\n", stderr);
            std::fflush(stderr);
            std::abort();
        }
        return true;
    }();
    (void)ready;
}

// Installed before main, so that no draw of libsodium's in this process, ours
// or anyone's, can go to another source.
[[maybe_unused]] bool const installedAtStart = (detail::ensureSodium(), true);

void randomBytes(MutableBytes out) noexcept {
    detail::ensureSodium();
    if (out.empty()) return;
    fill(out.data(), out.size());
}

std::uint64_t randomU64() noexcept {
    std::uint64_t value = 0;
    while (value == 0) {
        std::uint8_t bytes[8];
        randomBytes(bytes);
        for (std::size_t i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

std::uint64_t freshGameId() noexcept { return randomU64(); }

std::string randomPassword() {
    std::string password;
    password.reserve(12);  // no reallocation leaves a copy behind
    for (int i = 0; i < 6; ++i) password += core::format("{}", randomU64() % 89 + 11);
    return password;
}

void randomSourceFailed(std::string_view call) noexcept {
    std::string line;
    try {
        line = core::format(
            "Vastrel: the system's random number source failed ({}); stopping rather than making weak keys.\n", call);
    } catch (...) {
        line = "Vastrel: the system's random number source failed; stopping rather than making weak keys.\n";
    }
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

detail::SystemRandomCall detail::replaceSystemRandomCall(SystemRandomCall call) noexcept {
    return systemCall.exchange(call);
}

}  // namespace vastrel::net
