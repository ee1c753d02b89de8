// The UPnP library's gateway. The API of miniupnpc 2.2 (API 17): its gateway
// choice answers 0 none, 1 connected, 2 not connected, 3 not a gateway.

#include "core/format.h"
#include "netgame/lan/upnp_gateway.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <array>
#include <string>

namespace vastrel::net {

namespace {

// A router identifies a mapping by remote host, external port and protocol, so adding, looking up
// and deleting must all name the same protocol to reach the same entry.
constexpr char const* kProtocol = "TCP";

// The calls have an order: discover fills devices_, chooseGateway turns that list into urls_ and
// data_, and the port calls take their control URL and service type from those two.
class LibraryGateway final : public UpnpGateway {
public:
    ~LibraryGateway() override {
        // Still set only when no chooseGateway call followed the search, since that method frees
        // the list and nulls the pointer.
        if (devices_ != nullptr) freeUPNPDevlist(devices_);
        if (haveUrls_) FreeUPNPUrls(&urls_);
    }

    bool discover(std::uint32_t milliseconds) override {
        int error = 0;
        // No multicast interface, no MiniSSDPd socket, any local port, IPv4,
        // a multicast TTL of 2.
        devices_ = upnpDiscover(static_cast<int>(milliseconds), nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
        return devices_ != nullptr;
    }

    GatewayKind chooseGateway(std::string& localAddress) override {
        std::array<char, 64> local{};
        int const result = UPNP_GetValidIGD(devices_, &urls_, &data_, local.data(), static_cast<int>(local.size()));
        // Once urls_ and data_ are filled the list is no longer needed. Nulling the pointer keeps
        // the destructor from freeing it a second time.
        freeUPNPDevlist(devices_);
        devices_ = nullptr;
        haveUrls_ = result != 0;
        localAddress = local.data();
        // The two numberings differ, so a plain cast would be wrong: the library's 2 means not
        // connected, while 2 in GatewayKind is PrivateAddress. Results outside 1 to 3 count as no
        // gateway.
        switch (result) {
            case 1:
                return GatewayKind::Connected;
            case 2:
                return GatewayKind::NotConnected;
            case 3:
                return GatewayKind::NotAGateway;
            default:
                return GatewayKind::None;
        }
    }

    int externalAddress(std::string& address) override {
        std::array<char, 64> text{};
        // The call takes no buffer length, so the array must have room for whatever the library
        // writes. A dotted IPv4 address needs at most 16 characters with its terminator.
        int const result = UPNP_GetExternalIPAddress(urls_.controlURL, data_.first.servicetype, text.data());
        address = result == 0 ? std::string(text.data()) : std::string();
        return result;
    }

    int addPortMapping(std::uint16_t externalPort, std::uint16_t internalPort, std::string const& internalClient,
                       std::string const& description, std::string const& leaseSeconds) override {
        std::string const external = std::to_string(externalPort);
        std::string const internal = std::to_string(internalPort);
        // The null remote host lets the mapping accept connections from any outside address.
        return UPNP_AddPortMapping(urls_.controlURL, data_.first.servicetype, external.c_str(), internal.c_str(),
                                   internalClient.c_str(), description.c_str(), kProtocol, nullptr,
                                   leaseSeconds.c_str());
    }

    int portMapping(std::uint16_t externalPort, PortMappingEntry& entry) override {
        std::string const external = std::to_string(externalPort);
        // Zeroed buffers read as empty strings when the call fails before writing to them, so the
        // entry can be filled without testing the result first.
        std::array<char, 64> client{};
        std::array<char, 16> port{};
        std::array<char, 96> description{};
        std::array<char, 16> enabled{};
        std::array<char, 32> lease{};
        int const result = UPNP_GetSpecificPortMappingEntry(urls_.controlURL, data_.first.servicetype, external.c_str(),
                                                            kProtocol, nullptr, client.data(), port.data(),
                                                            description.data(), enabled.data(), lease.data());
        entry.internalClient = client.data();
        entry.internalPort = port.data();
        return result;
    }

    int deletePortMapping(std::uint16_t externalPort) override {
        std::string const external = std::to_string(externalPort);
        return UPNP_DeletePortMapping(urls_.controlURL, data_.first.servicetype, external.c_str(), kProtocol, nullptr);
    }

private:
    UPNPDev* devices_ = nullptr;
    UPNPUrls urls_{};
    IGDdatas data_{};
    bool haveUrls_ = false;
};

}  // namespace

std::unique_ptr<UpnpGateway> makeLibraryGateway() { return std::make_unique<LibraryGateway>(); }

bool upnpAvailable() noexcept { return true; }

std::string upnpErrorText(int code) {
    char const* const description = strupnperror(code);
    // A null pointer cannot be formatted as text, so such a code is shown by its number alone.
    if (description == nullptr) return core::format("error {}", code);
    return core::format("{} ({})", description, code);
}

}  // namespace vastrel::net
