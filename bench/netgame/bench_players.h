#pragma once
// Players of a hosted game for the host benchmarks. Each logs in for real
// over loopback (greeting, handshake, signed login; the benchmarks set the
// least password work) while the host is pumped; then one thread of their own reads and
// drops whatever the host sends as fast as the sockets give it, so that the
// host's sending is measured and the players' reading is not.

#include "net/connection.h"
#include "net/password_work.h"
#include "netgame/host/host_session.h"
#include "netgame/raw_login.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::net::bench {

inline PasswordWork leastWork() { return PasswordWork{PasswordWork::kMinKib, PasswordWork::kMinPasses}; }

struct BenchLogin {
    std::string name;
    std::string password;
};

class BenchPlayers {
public:
    BenchPlayers() = default;
    BenchPlayers(BenchPlayers const&) = delete;
    BenchPlayers& operator=(BenchPlayers const&) = delete;
    ~BenchPlayers() { stopDraining(); }

    // Logs every player in, in order; the first failure's text, else empty.
    std::string join(HostSession& host, std::vector<BenchLogin> const& logins) {
        for (std::size_t i = 0; i < logins.size(); ++i) {
            if (std::string failure = joinOne(host, logins[i], i + 1); !failure.empty()) return failure;
        }
        return {};
    }

    void startDraining() {
        stop_ = false;
        drain_ = std::thread([this] {
            std::vector<std::uint8_t> buffer(1 << 20);
            std::vector<PollEntry> entries;
            while (!stop_) {
                entries.clear();
                for (auto const& connection : connections_) {
                    entries.push_back(PollEntry{connection->socket().handle(), true, false});
                }
                pollSockets(entries, 5);
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (!entries[i].canRead) continue;
                    while (connections_[i]->socket().receive(buffer).status == IoStatus::Done) {
                    }
                }
            }
        });
    }

    void stopDraining() {
        stop_ = true;
        if (drain_.joinable()) drain_.join();
    }

    [[nodiscard]] std::size_t size() const noexcept { return connections_.size(); }

private:
    std::string joinOne(HostSession& host, BenchLogin const& login, std::uint64_t token) {
        auto logged = test::logInOverLoopback(host, test::RawLogin{login.name, login.password, {}, token});
        if (!logged.ok()) return logged.error();
        connections_.push_back(std::move(logged).value());
        return {};
    }

    std::vector<std::unique_ptr<Connection>> connections_;
    std::thread drain_;
    std::atomic<bool> stop_{false};
};

}  // namespace vastrel::net::bench
