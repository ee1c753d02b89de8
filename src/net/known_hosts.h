#pragma once
// The host keys this computer has accepted, kept in "known_hosts.txt" in the
// user folder: for each network host (address and port) the handshake key
// it showed, for each play-by-e-mail game (game id) the key its turn files
// are signed with. The first key seen is remembered; the callers refuse a
// different one until the player trusts it.

#include "core/result.h"
#include "net/bytes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::net {

inline constexpr char kKnownHostsFileName[] = "known_hosts.txt";

struct KnownHost {
    std::string name;  // "address:port" or "pbem-game:<16 hex digits>"
    Bytes32 key{};

    friend bool operator==(KnownHost const&, KnownHost const&) = default;
};

// The address as given with A to Z made lower case, ":" and the port.
[[nodiscard]] std::string hostEntryName(std::string_view address, std::uint16_t port);

// "pbem-game:" and the game id in 16 lower-case hex digits.
[[nodiscard]] std::string pbemEntryName(std::uint64_t gameId);

// The entries in file order, names lower case. Lines that do not parse are
// skipped; a file that is missing or cannot be read trusts nothing.
[[nodiscard]] std::vector<KnownHost> readKnownHosts(std::filesystem::path const& path);

// The key of the first entry of exactly that name.
[[nodiscard]] std::optional<Bytes32> findKnownHost(std::filesystem::path const& path, std::string_view name);
[[nodiscard]] std::optional<Bytes32> knownHostKey(std::filesystem::path const& path, std::string_view address,
                                                  std::uint16_t port);
[[nodiscard]] std::optional<Bytes32> knownPbemHostKey(std::filesystem::path const& path, std::uint64_t gameId);

// Rewrites the file with the entry last and no other of its name. A file
// that exists but cannot be read is left alone ("{path}: cannot read"), so
// that a passing fault does not cost every other trusted key.
[[nodiscard]] core::Result<std::monostate, std::string> saveKnownHost(std::filesystem::path const& path,
                                                                      std::string_view name, Bytes32 const& key);
[[nodiscard]] core::Result<std::monostate, std::string> trustHost(std::filesystem::path const& path,
                                                                  std::string_view address, std::uint16_t port,
                                                                  Bytes32 const& key);
[[nodiscard]] core::Result<std::monostate, std::string> trustPbemHost(std::filesystem::path const& path,
                                                                      std::uint64_t gameId, Bytes32 const& key);

}  // namespace vastrel::net
