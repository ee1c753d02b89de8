#pragma once
// This computer's identity as a host of network and play-by-e-mail games:
// three key pairs derived from one 32-byte secret kept in "host_key.txt",
// and the fingerprints by which players compare public keys.

#include "core/result.h"
#include "net/box_key.h"
#include "net/bytes.h"
#include "net/signing_key.h"

#include <filesystem>
#include <string>

namespace vastrel::net {

// The file's name in the user folder.
inline constexpr char kHostKeyFileName[] = "host_key.txt";

struct HostKey {
    BoxKey handshake;         // the network handshake key clients pin
    BoxKey pbemBox;           // orders files are sealed to it
    SigningKey pbemSigning;   // turn files are signed with it

    HostKey() = default;
    HostKey(HostKey const&) = default;
    HostKey& operator=(HostKey const&) = default;
    // Wipes the two box secrets; the signing key wipes its own.
    ~HostKey();

    [[nodiscard]] static HostKey fromSecret(Bytes32 const& secret);
};

// Eight groups of four lower-case hex digits with one blank between: 39
// characters, from the first 16 bytes of a labelled hash of the key.
[[nodiscard]] std::string keyFingerprint(Bytes32 const& publicKey);

// The key of an existing file: comment lines ('#') and empty lines are
// skipped, carriage returns dropped, and the first other line must be
// exactly 64 hex digits. Errors "{}: cannot read the host key" and "{}: not a
// host key file (expected 64 hex digits)" with the path.
[[nodiscard]] core::Result<HostKey, std::string> readHostKeyFile(std::filesystem::path const& path);

// The key of the file, which is made (owner-only, with its folder) when it
// does not exist. A new file appears whole or not at all, so a second program
// starting at the same time reads the first one's key and never replaces
// it. Errors as readHostKeyFile, and "{}: cannot create the host key" and
// "{}: cannot write the host key".
[[nodiscard]] core::Result<HostKey, std::string> loadHostKey(std::filesystem::path const& path);

// "host_key.txt" in the user folder.
[[nodiscard]] std::filesystem::path defaultHostKeyPath();

// The four lines of a new file for the secret (the caller wipes the text).
[[nodiscard]] std::string hostKeyFileText(Bytes32 const& secret, HostKey const& key);

}  // namespace vastrel::net
