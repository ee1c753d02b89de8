/*
 * Runs one forwarding attempt on a background thread and publishes its progress as a status that
 * callers poll. start() sets a first status and launches run(), which searches, chooses a gateway,
 * maps a port and then stays in a renewal loop until stop() sets the flag. run() fills its own
 * UpnpStatus and hands copies to post(), so the threads meet only in status_, fresh_ and stop_,
 * all guarded by mutex_, and in wake_. start() and stop() handle thread_ without the mutex, so
 * they must not run at the same time.
 */
#include "netgame/lan/upnp_worker.h"

#include "netgame/lan/lan_address.h"

#include "core/format.h"
#include "core/thread_start.h"
#include "net/socket.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace vastrel::net {

namespace {

// Router errors that run() answers with another attempt: 718 leads to a look at the existing
// entry, 725 to a retry with lease 0.
constexpr int kAlreadyMapped = 718;
constexpr int kOnlyPermanentLeases = 725;

// Half the lease from 62 seconds up, 30 seconds below that, an hour for a
// permanent mapping.
std::chrono::seconds renewalInterval(std::int32_t lease) {
    // Zero must be caught first, or a permanent mapping would fall through to the 30 seconds at
    // the end. A lease of 3600 renews after 1800 seconds, 62 after 31 and 61 after 30.
    if (lease == 0) return std::chrono::seconds(3600);
    if (lease >= 62) return std::chrono::seconds(lease / 2);
    return std::chrono::seconds(30);
}

}  // namespace

std::string forwardingHint(std::uint16_t port, std::string const& localAddress) {
    std::string const where = localAddress.empty() ? std::string("this computer's address") : localAddress;
    std::string const to = localAddress.empty() ? std::string("this computer") : localAddress;
    return core::format(
        "Players on your local network can join at {}:{}. For Internet play, forward TCP port {} on your router to {} "
        "(see docs/MULTIPLAYER.md).",
        where, port, port, to);
}

UpnpWorker::UpnpWorker(UpnpGatewayFactory gateways, RenewalWait renewalWait)
    : gateways_(std::move(gateways)), renewalWait_(std::move(renewalWait)) {}

UpnpWorker::~UpnpWorker() { stop(); }

void UpnpWorker::start(UpnpRequest request) {
    // Assigning to a std::thread that is still joinable ends the program, so the old thread has to
    // be joined before a new one is stored.
    stop();
    std::unique_lock lock(mutex_);
    request_ = request;
    UpnpStatus status;
    status.port = request.port;
    if (request.upnp && upnpAvailable() && gateways_) {
        status.state = UpnpState::Looking;
        status.message = core::format("Looking for a UPnP router to forward TCP port {}...", request.port);
        status_ = std::move(status);
        fresh_ = true;
        // The stop() above sets the flag even when no thread was running. Left set, it would make
        // the new run cancel itself right after its search.
        stop_ = false;
        lock.unlock();
        thread_ = std::thread([this, request] {
            core::threadStarted();
            run(request);
        });
        return;
    }
    // post() locks the same non-recursive mutex, so still holding it there would deadlock.
    lock.unlock();
    std::string const local = localAddress();
    status.state = UpnpState::Off;
    status.localAddress = local;
    std::string_view const why = request.upnp ? "This build has no UPnP support." : "UPnP port mapping is off.";
    status.message = core::format("{} {}", why, forwardingHint(request.port, local));
    post(std::move(status));
}

void UpnpWorker::stop() {
    {
        // Setting the flag under the mutex closes the gap between the check in waitRenewal and its
        // sleep. Otherwise the notification could be lost and the join would last a whole renewal
        // interval.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, because run() still needs it to post its last status. A stop
    // during the search waits until discover returns.
    if (thread_.joinable()) thread_.join();
}

UpnpStatus UpnpWorker::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::optional<UpnpStatus> UpnpWorker::takeStatus() {
    std::lock_guard lock(mutex_);
    // Only the latest status is kept: when Looking and Forwarded are both posted between two
    // polls, the caller gets just Forwarded.
    if (!fresh_) return std::nullopt;
    fresh_ = false;
    return status_;
}

bool UpnpWorker::stopRequested() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

void UpnpWorker::post(UpnpStatus status) {
    std::lock_guard lock(mutex_);
    status_ = std::move(status);
    fresh_ = true;
}

void UpnpWorker::reportFailure(UpnpStatus& status, std::string const& text) {
    if (status.localAddress.empty()) status.localAddress = localAddress();
    status.state = UpnpState::NoRouter;
    status.message = core::format("{} {}", text, forwardingHint(status.port, status.localAddress));
    post(status);
}

bool UpnpWorker::waitRenewal(std::chrono::seconds interval) {
    // An injected wait does not watch stop_, so the flag is read after it. Without that, one that
    // keeps returning false would hold run() in its loop and stop() in its join.
    if (renewalWait_) return renewalWait_(interval) || stopRequested();
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, interval, [this] { return stop_; });
}

void UpnpWorker::run(UpnpRequest request) {
    UpnpStatus status;
    status.port = request.port;
    std::unique_ptr<UpnpGateway> const gateway = gateways_();
    bool const answered = gateway->discover(request.searchMilliseconds);
    // Tested before the search result, so a cancelled search is reported as Removed and not as a
    // missing router. Nothing is mapped yet, so there is nothing to delete.
    if (stopRequested()) {
        status.state = UpnpState::Removed;
        status.message = "UPnP: cancelled.";
        post(status);
        return;
    }
    if (!answered) {
        reportFailure(status, "No UPnP router answered.");
        return;
    }
    GatewayKind kind = gateway->chooseGateway(status.localAddress);
    if (kind == GatewayKind::None || kind == GatewayKind::NotAGateway) {
        reportFailure(status, "No UPnP Internet gateway was found (UPnP may be off on the router).");
        return;
    }
    std::string external;
    if (gateway->externalAddress(external) == 0 && !external.empty()) status.externalAddress = external;
    if (kind == GatewayKind::Connected && isPrivateAddress(status.externalAddress)) kind = GatewayKind::PrivateAddress;
    if (status.localAddress.empty()) status.localAddress = localAddress();

    // Values from 2^31 up count as a permanent lease.
    std::int32_t lease = static_cast<std::int32_t>(request.leaseSeconds);
    if (lease < 0) lease = 0;
    // lease is captured by reference, so a drop to 0 after error 725 lasts: later ports ask for a
    // permanent mapping straight away, and the renewal loop sees 0 too.
    auto tryMapping = [&](std::uint16_t external) {
        int result = gateway->addPortMapping(external, request.port, status.localAddress, request.description,
                                             std::to_string(lease));
        if (result == kOnlyPermanentLeases && lease != 0) {
            lease = 0;
            result = gateway->addPortMapping(external, request.port, status.localAddress, request.description, "0");
        }
        return result;
    };

    std::uint16_t forwarded = 0;
    std::string lastError;
    // i = 0 is the host's own port, so 8 attempts mean up to 9 ports. The sum is 32 bits wide and
    // cannot wrap: port 65530 tries 65530 to 65535 and then stops.
    for (std::uint32_t i = 0; i <= request.portAttempts && std::uint32_t{request.port} + i < 65536; ++i) {
        auto const external = static_cast<std::uint16_t>(request.port + i);
        int const result = tryMapping(external);
        if (result == 0) {
            forwarded = external;
            break;
        }
        if (result == kAlreadyMapped) {
            PortMappingEntry entry;
            // The entry counts as this host's own only when both client and internal port match;
            // the port is compared as text because the router reports it so. Only then is it
            // deleted and mapped again, which leaves other computers' entries alone.
            bool const ownOldMapping = gateway->portMapping(external, entry) == 0 &&
                                       entry.internalClient == status.localAddress &&
                                       entry.internalPort == std::to_string(request.port);
            if (ownOldMapping) {
                (void)gateway->deletePortMapping(external);
                if (tryMapping(external) == 0) {
                    forwarded = external;
                    break;
                }
            }
            lastError = core::format("port {} is already forwarded to another computer", external);
            continue;
        }
        lastError = upnpErrorText(result);
        break;
    }
    if (forwarded == 0) {
        status.state = UpnpState::Refused;
        status.message = core::format("The router refused to forward TCP port {} ({}). {}", request.port, lastError,
                                      forwardingHint(request.port, status.localAddress));
        post(status);
        return;
    }

    status.state = UpnpState::Forwarded;
    status.externalPort = forwarded;
    status.message = core::format("UPnP: the router forwards {}:{} to this computer ({}:{}). Players join at {}:{}.",
                                  status.externalAddress, forwarded, status.localAddress, request.port,
                                  status.externalAddress, forwarded);
    if (kind == GatewayKind::PrivateAddress) {
        status.message +=
            " Warning: the router's own address is private (double NAT or carrier-grade NAT), so players outside may "
            "still not reach you.";
    } else if (kind == GatewayKind::NotConnected) {
        status.message += " Warning: the router reports that it is not connected to the Internet.";
    }
    post(status);

    for (;;) {
        if (waitRenewal(renewalInterval(lease))) break;
        // A permanent mapping does not expire, so the loop merely wakes each hour and goes on
        // waiting for the stop.
        if (lease == 0) continue;
        // Renewing is the same add request again. A failure does not leave the loop, so the next
        // interval brings another try, and the mapping is still deleted at the end.
        int const result = tryMapping(forwarded);
        if (result != 0) {
            status.state = UpnpState::Refused;
            status.message = core::format("UPnP: renewing the forwarding of port {} failed ({}). {}", forwarded,
                                          upnpErrorText(result), forwardingHint(request.port, status.localAddress));
            post(status);
        }
    }
    (void)gateway->deletePortMapping(forwarded);
    status.state = UpnpState::Removed;
    status.message = core::format("UPnP: removed the forwarding of port {}.", forwarded);
    post(status);
}

}  // namespace vastrel::net
