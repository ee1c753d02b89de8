#pragma once
// The router talk of UPnP port forwarding, behind an interface so that the
// worker never calls the UPnP library itself and tests script a gateway of
// their own: no test searches a real network (the search is multicast).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vastrel::net {

// What the gateway choice found, in the worker's numbering.
enum class GatewayKind : std::uint8_t {
    None = 0,            // no gateway among the devices
    Connected = 1,       // a gateway connected to the Internet
    PrivateAddress = 2,  // a gateway whose own address is private (told by the worker)
    NotConnected = 3,    // a gateway that reports no connection
    NotAGateway = 4,     // a UPnP device that is no Internet gateway
};

// One existing mapping as the router reports it.
struct PortMappingEntry {
    std::string internalClient;
    std::string internalPort;
};

// One search of the network and the gateway chosen from it. Every action
// answers 0 for success, else the router's or the library's error code.
class UpnpGateway {
public:
    virtual ~UpnpGateway() = default;

    // Waits up to `milliseconds` for devices; true when any answered.
    virtual bool discover(std::uint32_t milliseconds) = 0;
    // Picks a valid gateway among the devices found and frees the list;
    // fills this computer's address as the gateway sees it.
    virtual GatewayKind chooseGateway(std::string& localAddress) = 0;
    virtual int externalAddress(std::string& address) = 0;
    virtual int addPortMapping(std::uint16_t externalPort, std::uint16_t internalPort,
                               std::string const& internalClient, std::string const& description,
                               std::string const& leaseSeconds) = 0;
    virtual int portMapping(std::uint16_t externalPort, PortMappingEntry& entry) = 0;
    virtual int deletePortMapping(std::uint16_t externalPort) = 0;
};

using UpnpGatewayFactory = std::function<std::unique_ptr<UpnpGateway>()>;

// The gateway of the UPnP library (miniupnpc).
[[nodiscard]] std::unique_ptr<UpnpGateway> makeLibraryGateway();

// Whether this build can forward ports over UPnP.
[[nodiscard]] bool upnpAvailable() noexcept;

// "{description} ({code})" when the library knows the code, else "error {}".
[[nodiscard]] std::string upnpErrorText(int code);

}  // namespace vastrel::net
