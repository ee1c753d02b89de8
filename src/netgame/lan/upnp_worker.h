#pragma once
// UPnP forwarding of the host's port. A worker thread finds the router, asks
// it to forward an external port to this computer, renews the lease and
// removes the forwarding when hosting stops. The thread never touches the
// host session: it posts its status under the worker's mutex, and the
// session takes each new status on its poll. Every failure ends with plain
// advice on forwarding the port by hand.

#include "netgame/lan/upnp_gateway.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vastrel::net {

// What the worker is started with: the host's port and its UPnP settings.
struct UpnpRequest {
    std::uint16_t port = 0;
    bool upnp = true;
    std::string description = "Vastrel";
    std::uint32_t leaseSeconds = 3600;  // 0 asks for a permanent mapping
    std::uint32_t searchMilliseconds = 2000;
    std::uint32_t portAttempts = 8;  // further external ports after the host's own
};

enum class UpnpState : std::uint8_t {
    Off = 0,
    Looking = 1,
    Forwarded = 2,
    NoRouter = 3,
    Refused = 4,  // the router refused, or a renewal failed
    Removed = 5,  // cancelled or removed
};

struct UpnpStatus {
    UpnpState state = UpnpState::Off;
    std::uint16_t port = 0;
    std::uint16_t externalPort = 0;  // 0 until forwarded
    std::string externalAddress;
    std::string localAddress;
    std::string message;

    friend bool operator==(UpnpStatus const&, UpnpStatus const&) = default;
};

// "Players on your local network can join at ... (see docs/MULTIPLAYER.md)."
[[nodiscard]] std::string forwardingHint(std::uint16_t port, std::string const& localAddress);

class UpnpWorker {
public:
    // Waits out one renewal interval; true when the wait was cancelled. Tests
    // give one that returns at once, so renewals pass without sleeping; the
    // default waits on the worker's condition variable for the stop flag.
    using RenewalWait = std::function<bool(std::chrono::seconds interval)>;

    explicit UpnpWorker(UpnpGatewayFactory gateways = makeLibraryGateway, RenewalWait renewalWait = {});
    // Stops and joins the thread.
    ~UpnpWorker();
    UpnpWorker(UpnpWorker const&) = delete;
    UpnpWorker& operator=(UpnpWorker const&) = delete;

    // Stops a running thread first; then with UPnP on posts "looking" and
    // starts the thread, with it off posts the off status at once.
    void start(UpnpRequest request);
    // Sets the stop flag, wakes and joins the thread, which removes the
    // forwarding and posts that last.
    void stop();

    [[nodiscard]] UpnpStatus status() const;
    // The status once when a new one was posted since the last call.
    [[nodiscard]] std::optional<UpnpStatus> takeStatus();
    [[nodiscard]] bool stopRequested() const;

private:
    void run(UpnpRequest request);
    void post(UpnpStatus status);
    // Posts state 3 with the text and the hint.
    void reportFailure(UpnpStatus& status, std::string const& text);
    bool waitRenewal(std::chrono::seconds interval);

    UpnpGatewayFactory gateways_;
    RenewalWait renewalWait_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    UpnpStatus status_;
    bool fresh_ = false;
    bool stop_ = false;
    UpnpRequest request_;
    std::thread thread_;
};

}  // namespace vastrel::net
