// The UPnP worker over a scripted gateway: no test searches a real network.
// Renewals pass through a wait that returns at once, so leases of minutes
// take no time; every wait of the tests has a deadline.

#include "netgame/lan/upnp_worker.h"

#include "net/socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::net {
namespace {

constexpr char const* kLocal = "192.168.1.20";

// What the gateway was asked, shared between the worker's thread (which
// calls the gateway) and the test (which reads it after joining).
struct Script {
    // Held by the fake around its use of the plain fields below, except blockUntilStopped, which
    // discover reads without it. Tests therefore set fields before start() and read the records
    // after stop(), or through deletedNow() while a thread runs.
    std::mutex mutex;
    bool answers = true;
    GatewayKind kind = GatewayKind::Connected;
    std::string external = "203.0.113.5";
    // Results of the mapping calls in turn; 0 once they run out.
    std::deque<int> addResults;
    PortMappingEntry existing;
    int lookupResult = 0;
    // Filled before the result is chosen, so refused attempts are listed too.
    std::vector<std::pair<std::uint16_t, std::string>> added;  // port, lease
    std::vector<std::uint16_t> deleted;
    // Set: discover blocks until the worker is told to stop.
    UpnpWorker* blockUntilStopped = nullptr;
    // Set: discover waits until the test clears it.
    std::atomic<bool> holdSearch{false};
    // Set on entry to discover and not reset, so false proves that the gateway was not searched.
    std::atomic<bool> searching{false};

    std::vector<std::uint16_t> deletedNow() {
        std::lock_guard lock(mutex);
        return deleted;
    }
};

class FakeGateway final : public UpnpGateway {
public:
    explicit FakeGateway(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    // Polls without holding the mutex, so the test can still use the script during a long search.
    // The argument is ignored; a search that nobody releases ends after five seconds.
    bool discover(std::uint32_t) override {
        script_->searching = true;
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Evaluated anew at each poll. With blockUntilStopped set, the search lasts until
        // stopRequested() turns true, which lets a stop arrive in the middle of it.
        auto held = [&] {
            UpnpWorker* const worker = script_->blockUntilStopped;
            return script_->holdSearch || (worker != nullptr && !worker->stopRequested());
        };
        while (held() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(script_->mutex);
        return script_->answers;
    }
    GatewayKind chooseGateway(std::string& localAddress) override {
        std::lock_guard lock(script_->mutex);
        localAddress = kLocal;
        return script_->kind;
    }
    int externalAddress(std::string& address) override {
        std::lock_guard lock(script_->mutex);
        address = script_->external;
        return 0;
    }
    // Each call uses up one scripted result: with {718}, the first call is refused and the second
    // returns 0.
    int addPortMapping(std::uint16_t externalPort, std::uint16_t, std::string const&, std::string const&,
                       std::string const& lease) override {
        std::lock_guard lock(script_->mutex);
        script_->added.emplace_back(externalPort, lease);
        if (script_->addResults.empty()) return 0;
        int const result = script_->addResults.front();
        script_->addResults.pop_front();
        return result;
    }
    int portMapping(std::uint16_t, PortMappingEntry& entry) override {
        std::lock_guard lock(script_->mutex);
        entry = script_->existing;
        return script_->lookupResult;
    }
    int deletePortMapping(std::uint16_t externalPort) override {
        std::lock_guard lock(script_->mutex);
        script_->deleted.push_back(externalPort);
        return 0;
    }

private:
    std::shared_ptr<Script> script_;
};

// A worker over the script whose renewal waits are recorded and answered at
// once: `renewals` waits go on, the next one cancels.
struct Harness {
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::vector<std::chrono::seconds> waits;  // written by the worker's thread only
    // The status at the start of each wait, taken on the worker's thread. Later states replace it
    // in the worker, so a test finds Forwarded here after the run has ended in Removed.
    std::vector<UpnpStatus> seenAtWaits;
    int renewals = 0;
    // Declared last and so destroyed first, while the vectors that the wait callback writes to
    // still exist.
    std::unique_ptr<UpnpWorker> worker;

    // With realWait, the wait is handed over default-constructed and nothing is recorded, so such
    // a test ends its run with stop().
    explicit Harness(int renewalsBeforeCancel = 0, bool realWait = false) : renewals(renewalsBeforeCancel) {
        UpnpWorker::RenewalWait wait;
        if (!realWait) {
            wait = [this](std::chrono::seconds interval) {
                waits.push_back(interval);
                seenAtWaits.push_back(worker->status());
                // The size already counts the current wait. With renewals 0 the first wait cancels
                // (1 > 0); with 2, two go on and the third cancels, so a run records renewals + 1
                // waits.
                return static_cast<int>(waits.size()) > renewals;
            };
        }
        worker =
            std::make_unique<UpnpWorker>([s = script] { return std::make_unique<FakeGateway>(s); }, std::move(wait));
    }

    static UpnpRequest request(std::uint16_t port = 6720, std::uint32_t lease = 3600) {
        UpnpRequest made;
        made.port = port;
        made.leaseSeconds = lease;
        return made;
    }

    // Waits until the worker posts a state of the list (or the deadline).
    UpnpStatus waitFor(std::initializer_list<UpnpState> states) {
        // Past the deadline the latest status is returned all the same, so a caller must check the
        // state it got.
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            UpnpStatus const now = worker->status();
            for (UpnpState const state : states) {
                if (now.state == state) return now;
            }
            if (std::chrono::steady_clock::now() >= end) return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Lets the thread run until it posts its last state, then joins it.
    UpnpStatus finish(UpnpState last = UpnpState::Removed) {
        (void)waitFor({last});
        // Stopping only after the last state lets the scripted renewals run; an earlier stop could
        // cut them short. After the join, the script and the vectors can be read without the lock.
        worker->stop();
        return worker->status();
    }
};

std::string hint(std::uint16_t port = 6720) { return forwardingHint(port, kLocal); }

TEST(UpnpWorker, OffPostsTheHintNamingTheLocalAddressAtOnce) {
    Harness h;
    UpnpRequest request = Harness::request();
    request.upnp = false;
    h.worker->start(request);
    std::optional<UpnpStatus> const status = h.worker->takeStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->state, UpnpState::Off);
    // No gateway is asked here, so the expected text uses the real address of the machine running
    // the test and not kLocal.
    std::string const local = localAddress();
    EXPECT_EQ(status->message, "UPnP port mapping is off. " + forwardingHint(6720, local));
    EXPECT_FALSE(h.worker->takeStatus()) << "a status is taken once";
    EXPECT_FALSE(h.script->searching);
}

TEST(UpnpWorker, TheHintNamesTheAddressOrThisComputer) {
    EXPECT_EQ(forwardingHint(6720, "10.0.0.2"),
              "Players on your local network can join at 10.0.0.2:6720. For Internet play, forward TCP port 6720 on "
              "your router to 10.0.0.2 (see docs/MULTIPLAYER.md).");
    EXPECT_EQ(forwardingHint(6720, ""),
              "Players on your local network can join at this computer's address:6720. For Internet play, forward "
              "TCP port 6720 on your router to this computer (see docs/MULTIPLAYER.md).");
}

TEST(UpnpWorker, ForwardsAndSaysWhereAndRemovesWhenCancelled) {
    Harness h;
    // Set before start(), or the thread could pass the search and replace Looking before
    // takeStatus() reads it.
    h.script->holdSearch = true;
    h.worker->start(Harness::request());
    UpnpStatus const first = *h.worker->takeStatus();
    EXPECT_EQ(first.state, UpnpState::Looking);
    EXPECT_EQ(first.message, "Looking for a UPnP router to forward TCP port 6720...");
    h.script->holdSearch = false;
    UpnpStatus const last = h.finish();
    ASSERT_EQ(h.seenAtWaits.size(), 1u);
    UpnpStatus const forwarded = h.seenAtWaits[0];
    EXPECT_EQ(forwarded.state, UpnpState::Forwarded);
    EXPECT_EQ(forwarded.externalPort, 6720);
    EXPECT_EQ(forwarded.externalAddress, "203.0.113.5");
    EXPECT_EQ(forwarded.localAddress, kLocal);
    EXPECT_EQ(forwarded.message,
              "UPnP: the router forwards 203.0.113.5:6720 to this computer (192.168.1.20:6720). Players join at "
              "203.0.113.5:6720.");
    EXPECT_EQ(last.state, UpnpState::Removed);
    EXPECT_EQ(last.message, "UPnP: removed the forwarding of port 6720.");
    EXPECT_EQ(h.script->deleted, std::vector<std::uint16_t>{6720});
    EXPECT_EQ(h.script->added, (std::vector<std::pair<std::uint16_t, std::string>>{{6720, "3600"}}));
}

TEST(UpnpWorker, NoRouterOrNoGatewayIsSaidWithTheHint) {
    {
        Harness h;
        h.script->answers = false;
        h.worker->start(Harness::request());
        UpnpStatus const status = h.waitFor({UpnpState::NoRouter});
        EXPECT_EQ(status.state, UpnpState::NoRouter);
        // The search failed before chooseGateway could supply an address, so the hint uses
        // localAddress(). In the loop below a gateway was examined, and the hint names kLocal.
        EXPECT_EQ(status.message, "No UPnP router answered. " + forwardingHint(6720, localAddress()));
    }
    for (GatewayKind const kind : {GatewayKind::None, GatewayKind::NotAGateway}) {
        Harness h;
        h.script->kind = kind;
        h.worker->start(Harness::request());
        UpnpStatus const status = h.waitFor({UpnpState::NoRouter});
        EXPECT_EQ(status.message, "No UPnP Internet gateway was found (UPnP may be off on the router). " + hint());
    }
}

TEST(UpnpWorker, WarnsOfAPrivateRouterAddressAndOfNoConnection) {
    struct Case {
        GatewayKind kind;
        std::string external;
        std::string warning;
    };
    std::string const privateWarning =
        " Warning: the router's own address is private (double NAT or carrier-grade NAT), so players outside may "
        "still not reach you.";
    for (Case const& c :
         {Case{GatewayKind::Connected, "100.64.1.1", privateWarning},
          Case{GatewayKind::Connected, "172.20.0.1", privateWarning}, Case{GatewayKind::Connected, "172.32.0.1", ""},
          Case{GatewayKind::NotConnected, "203.0.113.5",
               " Warning: the router reports that it is not connected to the Internet."}}) {
        SCOPED_TRACE(c.external);
        Harness h;
        h.script->kind = c.kind;
        h.script->external = c.external;
        h.worker->start(Harness::request());
        h.finish();
        ASSERT_EQ(h.seenAtWaits.size(), 1u);
        std::string const message = h.seenAtWaits[0].message;
        EXPECT_EQ(message.substr(message.size() - c.warning.size()), c.warning);
        if (c.warning.empty()) {
            EXPECT_EQ(message.back(), '.');
        }
    }
}

TEST(UpnpWorker, APortNearTheTopTriesOnlyUpTo65535) {
    Harness h;
    // Ten refusals for six possible ports, so the top of the port range ends the tries and not the
    // script running out. One more step would wrap a 16-bit port to 0.
    h.script->addResults.assign(10, 718);
    h.script->existing = PortMappingEntry{"192.168.1.99", "65530"};
    h.worker->start(Harness::request(65530));
    // Nothing was mapped, so no Removed follows; Refused is the state to wait for.
    UpnpStatus const status = h.finish(UpnpState::Refused);
    std::vector<std::uint16_t> tried;
    for (auto const& [port, lease] : h.script->added) tried.push_back(port);
    EXPECT_EQ(tried, (std::vector<std::uint16_t>{65530, 65531, 65532, 65533, 65534, 65535}));
    EXPECT_EQ(status.state, UpnpState::Refused);
    EXPECT_EQ(status.message,
              "The router refused to forward TCP port 65530 (port 65535 is already forwarded to "
              "another computer). " +
                  hint(65530));
}

TEST(UpnpWorker, AForeignMappingMovesToTheNextPort) {
    Harness h;
    h.script->addResults = {718};
    h.script->existing = PortMappingEntry{"192.168.1.99", "6720"};
    h.worker->start(Harness::request());
    h.finish();
    ASSERT_EQ(h.seenAtWaits.size(), 1u);
    EXPECT_EQ(h.seenAtWaits[0].externalPort, 6721);
    EXPECT_EQ(h.seenAtWaits[0].message.substr(h.seenAtWaits[0].message.find("Players join")),
              "Players join at 203.0.113.5:6721.");
    // Port 6720 must not appear, as deleting it would take away the other computer's forwarding.
    EXPECT_TRUE(h.script->deleted == std::vector<std::uint16_t>{6721}) << "only the removal at the end";
}

TEST(UpnpWorker, OurOwnOldMappingIsDeletedAndMappedAgain) {
    Harness h;
    h.script->addResults = {718};
    h.script->existing = PortMappingEntry{kLocal, "6720"};
    h.worker->start(Harness::request());
    h.finish();
    ASSERT_EQ(h.seenAtWaits.size(), 1u);
    EXPECT_EQ(h.seenAtWaits[0].externalPort, 6720);
    // The first deletion clears the old entry after the 718, the second is the removal at the end.
    // Between them 6720 is asked for again, which makes two calls in added.
    EXPECT_EQ(h.script->deleted, (std::vector<std::uint16_t>{6720, 6720}));
    EXPECT_EQ(h.script->added.size(), 2u);
}

TEST(UpnpWorker, AnotherErrorStopsTheTries) {
    Harness h;
    // Unlike 718, this code brings no second attempt, although the script would have let one
    // succeed.
    h.script->addResults = {606};
    h.worker->start(Harness::request());
    UpnpStatus const status = h.finish(UpnpState::Refused);
    EXPECT_EQ(h.script->added.size(), 1u);
    EXPECT_EQ(status.message, "The router refused to forward TCP port 6720 (" + upnpErrorText(606) + "). " + hint());
}

TEST(UpnpWorker, OnlyPermanentLeasesAreAskedOnceMoreAndNeverRenewed) {
    Harness h(3);
    h.script->addResults = {725};
    h.worker->start(Harness::request());
    h.finish();
    // The second request repeats the port with lease "0", a permanent mapping. Three waits go on
    // afterwards without adding a call, so nothing is renewed.
    EXPECT_EQ(h.script->added, (std::vector<std::pair<std::uint16_t, std::string>>{{6720, "3600"}, {6720, "0"}}));
    // Three waits that go on and one that cancels. A renewable lease of 3600 would be waited on
    // for half its time, 1800.
    EXPECT_EQ(h.waits, (std::vector<std::chrono::seconds>(4, std::chrono::seconds(3600))));
    EXPECT_EQ(h.worker->status().state, UpnpState::Removed);
}

TEST(UpnpWorker, LeasesRenewAtTheirIntervals) {
    struct Case {
        std::uint32_t lease;
        std::chrono::seconds interval;
    };
    // The interval is half the lease, rounded down, but at least 30 seconds: 40 gives 20 and is
    // raised to 30, 61 gives 30, 62 gives 31. A lease of 0x80000000 is not renewed, and its waits
    // last 3600.
    for (Case const c :
         {Case{40, std::chrono::seconds(30)}, Case{100, std::chrono::seconds(50)}, Case{61, std::chrono::seconds(30)},
          Case{62, std::chrono::seconds(31)}, Case{0x80000000u, std::chrono::seconds(3600)}}) {
        SCOPED_TRACE(c.lease);
        Harness h(2);
        h.worker->start(Harness::request(6720, c.lease));
        h.finish();
        EXPECT_EQ(h.waits, (std::vector<std::chrono::seconds>(3, c.interval)));
        // The first mapping is one call; two of the three waits go on and bring a renewal each.
        std::size_t const renewals = c.lease >= 0x80000000u ? 0 : 2;
        EXPECT_EQ(h.script->added.size(), 1 + renewals);
    }
}

TEST(UpnpWorker, AFailedRenewalIsSaidAndTriedAgain) {
    Harness h(2);
    // The first mapping succeeds, the first renewal fails with 501 and the second succeeds, so the
    // snapshot at index 1 shows the failure.
    h.script->addResults = {0, 501, 0};
    h.worker->start(Harness::request(6720, 100));
    // Waits for Removed, because Refused appears in mid-run here and the worker carries on after
    // it.
    h.finish();
    ASSERT_EQ(h.seenAtWaits.size(), 3u);
    EXPECT_EQ(h.seenAtWaits[1].state, UpnpState::Refused);
    EXPECT_EQ(h.seenAtWaits[1].message,
              "UPnP: renewing the forwarding of port 6720 failed (" + upnpErrorText(501) + "). " + hint());
    EXPECT_EQ(h.script->added.size(), 3u) << "the next interval tries again";
}

TEST(UpnpWorker, StopWhileForwardingRemovesTheMapping) {
    Harness h(0, true);
    h.worker->start(Harness::request());
    UpnpStatus const forwarded = h.waitFor({UpnpState::Forwarded});
    ASSERT_EQ(forwarded.state, UpnpState::Forwarded);
    // A lease of 3600 seconds is waited on for 1800, so returning within two shows that stop()
    // interrupts the wait.
    auto const start = std::chrono::steady_clock::now();
    h.worker->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "stop wakes the wait";
    // Looking and Forwarded were never taken, yet Removed is handed out: a new status replaces an
    // untaken one and does not queue behind it.
    UpnpStatus const removed = *h.worker->takeStatus();
    EXPECT_EQ(removed.state, UpnpState::Removed);
    EXPECT_EQ(removed.message, "UPnP: removed the forwarding of port 6720.");
    EXPECT_EQ(h.script->deleted, std::vector<std::uint16_t>{6720});
}

TEST(UpnpWorker, StopDuringTheSearchCancels) {
    Harness h(0, true);
    h.script->blockUntilStopped = h.worker.get();
    h.worker->start(Harness::request());
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A stop before discover is entered would not test a cancel in mid-search.
    while (!h.script->searching && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.worker->stop();
    UpnpStatus const status = h.worker->status();
    // The state is Removed even though no port was mapped; the message tells the two endings
    // apart. The gateway did answer, so the empty list of calls shows that a stop is noticed after
    // the search.
    EXPECT_EQ(status.state, UpnpState::Removed);
    EXPECT_EQ(status.message, "UPnP: cancelled.");
    EXPECT_TRUE(h.script->added.empty());
}

TEST(UpnpWorker, StartingAgainStopsTheOldThreadFirst) {
    Harness h(0, true);
    h.worker->start(Harness::request());
    ASSERT_EQ(h.waitFor({UpnpState::Forwarded}).state, UpnpState::Forwarded);
    h.worker->start(Harness::request(6730));
    // The second thread may already be calling the gateway, hence the locked copy. The removal of
    // 6720 has to be complete when start() returns.
    EXPECT_EQ(h.script->deletedNow(), std::vector<std::uint16_t>{6720}) << "the old forwarding went first";
    // The first run's Forwarded cannot satisfy this wait, since its removal has already replaced
    // it.
    ASSERT_EQ(h.waitFor({UpnpState::Forwarded}).externalPort, 6730);
    h.worker->stop();
    // A second stop() must do nothing: the list below holds one deletion per run.
    h.worker->stop();
    EXPECT_EQ(h.script->deleted, (std::vector<std::uint16_t>{6720, 6730}));
}

TEST(UpnpWorker, ErrorTextsNameTheCode) {
    EXPECT_EQ(upnpErrorText(718).substr(upnpErrorText(718).size() - 6), " (718)");
    EXPECT_TRUE(upnpAvailable());
}

}  // namespace
}  // namespace vastrel::net
