/*
 * Turns one 32-byte secret into a host's three key pairs, and writes and reads the text form of
 * that secret. hostKeyFileText puts the secret on the last line, below comment lines, and
 * readHostKeyFile finds it there and runs fromSecret on it. The file thus holds no derived secret,
 * and the pairs are worked out anew at each read.
 */
#include "net/host_key.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "net/hasher.h"
#include "net/hex.h"
#include "net/key_labels.h"
#include "net/secrets.h"

#include <optional>
#include <vector>

namespace vastrel::net {

namespace {

// The secret is the hash's key and the label its message, so each label gives a seed of its own
// from the same secret.
Bytes32 derive(Bytes32 const& secret, std::string_view label) {
    return Hasher(secret, 32).add(label).finish32();
}

}  // namespace

HostKey::~HostKey() {
    wipe(handshake.secret);
    wipe(pbemBox.secret);
}

HostKey HostKey::fromSecret(Bytes32 const& secret) {
    Bytes32 handshakeSeed = derive(secret, labels::kHostHandshake);
    Bytes32 boxSeed = derive(secret, labels::kHostBox);
    Bytes32 signingSeed = derive(secret, labels::kHostSigning);
    HostKey key;
    key.handshake = BoxKey::fromSecret(handshakeSeed);
    key.pbemBox = BoxKey::fromSecret(boxSeed);
    key.pbemSigning = SigningKey::fromSeed(signingSeed);
    wipe(handshakeSeed);
    wipe(boxSeed);
    wipe(signingSeed);
    return key;
}

std::string keyFingerprint(Bytes32 const& publicKey) {
    Bytes32 const hash = Hasher(32).add(labels::kFingerprint).add(publicKey).finish32();
    // 16 bytes make 32 digits, cut into 8 groups of 4; with 7 blanks that is the 39 characters
    // reserved below.
    std::string const digits = toHex(ByteView(hash).first(16));
    std::string text;
    text.reserve(39);
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        if (i > 0) text += ' ';
        text.append(digits, i, 4);
    }
    return text;
}

std::string hostKeyFileText(Bytes32 const& secret, HostKey const& key) {
    std::string text = core::format(
        "# Vastrel host key: the secret of this machine's identity in network and play-by-e-mail games. "
        "Keep it private.\n"
        "# Network fingerprint: {}\n"
        "# Play-by-e-mail fingerprint: {}\n",
        keyFingerprint(key.handshake.publicKey), keyFingerprint(key.pbemSigning.publicKey));
    std::string digits = toHex(secret);
    // Grows the text while it holds no secret yet, so that appending the digits does not
    // reallocate and leave a copy in freed memory.
    text.reserve(text.size() + digits.size() + 1);
    text += digits;
    text += '\n';
    wipe(std::span<char>(digits));
    return text;
}

core::Result<HostKey, std::string> readHostKeyFile(std::filesystem::path const& path) {
    using Outcome = core::Result<HostKey, std::string>;
    std::string const name = core::pathToUtf8(path);
    // Far beyond any host-key file a person edits, and small enough to read whole.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 20;
    auto read = core::readFileBytes(path, kLimit);
    if (!read.ok()) return Outcome::failure(core::format("{}: cannot read the host key", name));
    std::vector<std::uint8_t>& bytes = read.value();

    std::string line;
    std::optional<Bytes32> secret;
    bool found = false;
    std::size_t start = 0;
    while (start < bytes.size() && !found) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        line.clear();
        // Room for the whole line up front: growing while the digits go in would leave parts of
        // the secret in freed memory.
        line.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) {
            if (bytes[i] != '\r') line += static_cast<char>(bytes[i]);
        }
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        // Set before parsing, so a malformed first line ends the search with the error below and
        // no later line is tried.
        found = true;
        secret = parseHexKey(line);
        wipe(std::span<char>(line));
    }
    line.resize(line.capacity());  // zero-fills what the key line left behind
    wipe(std::span<char>(line));
    wipe(bytes);
    if (!secret) return Outcome::failure(core::format("{}: not a host key file (expected 64 hex digits)", name));
    HostKey key = HostKey::fromSecret(*secret);
    wipe(*secret);
    // HostKey declares copying but no move, so the key is copied here and the local's destructor
    // then wipes its own box secrets.
    return Outcome::success(std::move(key));
}

std::filesystem::path defaultHostKeyPath() { return core::userFolder() / kHostKeyFileName; }

}  // namespace vastrel::net
