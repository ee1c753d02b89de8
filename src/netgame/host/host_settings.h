#pragma once
// What a host is started with. The owners fill it from their forms, standard
// input or environment variables (never a command-line argument, which other
// users of the computer can read) and hand it to the session, which keeps the
// password texts only until it has made the keys and verifiers of them.

#include "game/galaxy/game_setup.h"
#include "net/box_key.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::net {

inline constexpr std::uint16_t kDefaultHostPort = 6720;

// The person at the host, when it plays too.
struct HostPlayer {
    std::string name;
    std::string password;  // the session makes its verifier at start
    game::EmpireSetup empire;
};

struct HostSettings {
    std::string gameName = "Vastrel game";
    std::string bindAddress;  // empty: every IPv4 interface
    std::uint16_t port = kDefaultHostPort;
    std::int32_t playerSlots = 2;
    std::optional<HostPlayer> hostPlayer;
    game::GameSetup setup;
    bool randomComputers = false;
    bool randomNeutrals = false;
    std::int32_t randomLevel = 1;
    std::string joinPassword;       // every joining player must know it; empty: none
    std::string masterPassword;     // makes a player an administrator
    std::string masterVerifier;     // a ready verifier of it, used unchanged
    std::uint64_t gameId = 0;       // 0: drawn at start
    std::string dataSetIdentity;    // empty: the rules' own
    std::optional<BoxKey> hostKey;  // none: a fresh pair for this session
    bool passwordMigration = true;
    bool autoStart = false;
    std::int32_t turnTimeout = 0;  // seconds; 0 or less: no limit
    // Forwarding the port over UPnP opens it to the Internet; the owners show
    // that it is on and how to turn it off.
    bool upnp = true;
    std::string upnpDescription = "Vastrel";
    std::uint32_t upnpLeaseSeconds = 3600;
    std::uint32_t upnpSearchMilliseconds = 2000;
    std::uint32_t upnpPortAttempts = 8;
    bool lanDiscovery = true;
    std::uint16_t discoveryPort = 6716;
    std::uint64_t maxMessageBytes = 16'777'216;  // from a joined player
    std::uint64_t maxConnections = 64;
    std::uint32_t greetingTimeout = 10;  // seconds to join in
    std::uint32_t pingInterval = 5;
    std::uint32_t silenceTimeout = 60;
    bool explainFailedOrders = false;
};

}  // namespace vastrel::net
