#pragma once
// Opening a turn file for its player: the host's signature, the host key
// against the one this computer trusts for the game (trust on first use),
// the empire's password (moving a password of release 0.6 to a new one),
// and the view. The signature comes first, so a changed file costs no
// password work.

#include "core/result.h"
#include "net/password_key.h"
#include "pbem/turn_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {

struct OpenTurnOptions {
    bool trustChangedHostKey = false;  // the player accepts another signing key for the game
    bool revealOldPassword = false;    // this turn's orders file shows the host the old password's form
};

inline constexpr int kHostUnknown = 0;
inline constexpr int kHostTrusted = 1;
inline constexpr int kHostChanged = 2;

struct HostTrust {
    int outcome = kHostUnknown;       // kHostUnknown, kHostTrusted or kHostChanged
    std::string fingerprint;          // of the file's signing key
    std::string trustedFingerprint;   // of the trusted key, for kHostChanged only

    friend bool operator==(HostTrust const&, HostTrust const&) = default;
};

struct OpenedTurn {
    std::optional<PasswordKey> passwordKey;  // signs the orders; none without a password
    // While a legacy password moves; else empty. It logs in as the old
    // password would, so it is wiped as the keys are.
    std::string oldPasswordHash;
    std::uint64_t viewDigest = 0;
    std::vector<std::uint8_t> viewState;     // the "VSTLSTAT" container of the view
    int hostTrust = kHostUnknown;

    OpenedTurn() = default;
    OpenedTurn(OpenedTurn const&) = default;
    OpenedTurn(OpenedTurn&&) noexcept = default;
    OpenedTurn& operator=(OpenedTurn const& other);
    OpenedTurn& operator=(OpenedTurn&& other) noexcept;
    ~OpenedTurn();
};

// How the file's signing key stands with the trusted-keys file. Reads only.
[[nodiscard]] HostTrust checkTurnFileHost(TurnFile const& file, std::filesystem::path const& knownHosts);

// The opened turn, or the text to show the player. An empty password or new
// password means none was given. Saves the host key as trusted for the game
// when it was not (first use, or a change the player accepted); a file that
// fails at any step leaves the trusted keys as they were.
[[nodiscard]] core::Result<OpenedTurn, std::string> openTurnFileForPlayer(TurnFile const& file,
                                                                          std::filesystem::path const& knownHosts,
                                                                          std::string_view password,
                                                                          std::string_view newPassword,
                                                                          OpenTurnOptions const& options);

}  // namespace vastrel::net
