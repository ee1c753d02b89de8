#pragma once
// The Argon2id work a password key costs: its bounds, its text as people read
// it, the process-wide default, and the error thrown when a key cannot be made.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vastrel::net {

struct PasswordWork {
    std::uint32_t kib = 131072;  // memory, in blocks of 1 KiB
    std::uint32_t passes = 3;

    static constexpr std::uint32_t kMinKib = 8;
    static constexpr std::uint32_t kMaxKib = 1048576;
    static constexpr std::uint32_t kMinPasses = 1;
    static constexpr std::uint32_t kMaxPasses = 16;

    // 8 KiB to 1024 MiB and 1 to 16 passes: the only work ever run.
    [[nodiscard]] static constexpr bool inBounds(PasswordWork const& work) noexcept {
        return work.kib >= kMinKib && work.kib <= kMaxKib && work.passes >= kMinPasses && work.passes <= kMaxPasses;
    }

    friend bool operator==(PasswordWork const&, PasswordWork const&) = default;
};

// Thrown when a password key cannot be made (work out of bounds or above what
// this program accepts from a verifier, or no memory for the work). The text
// names the work, never the password, and is shown to the user as it stands.
class PasswordWorkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "128 MiB, 3 passes", "1000 KiB, 1 pass": whole MiB where the memory is a
// multiple of 1024, else KiB.
[[nodiscard]] std::string describeWork(PasswordWork const& work);

// The work new verifiers, new password keys and join keys are made with;
// 128 MiB and 3 passes unless replaced. Safe from any thread.
[[nodiscard]] PasswordWork defaultPasswordWork();
void setDefaultPasswordWork(PasswordWork const& work);

}  // namespace vastrel::net
