#pragma once
// What the bot host keeps, shared with the exchanges of its slot bots. Lock
// order: a bot's lock before the host lock; the host lock is never held
// while a line is sent or read, but for a hello.

#include "net/socket.h"
#include "sdk/bot/bot_host.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::sdk {

class SlotBot;

using BotClock = std::chrono::steady_clock;

struct ConnectedBot {
    net::Socket socket;
    std::string pending;  // received, not consumed yet
    std::uint64_t largestMessage = 0;
    std::uint32_t slot = 0;
    std::string name;
    std::string peer;
    std::mutex lock;  // held for a whole exchange
    std::atomic<bool> closed{false};
    std::uint64_t nextRequestId = 1;

    [[nodiscard]] std::string label() const { return name.empty() ? std::string("a bot") : name; }
};

struct BotHost::Impl {
    struct PendingConnection {
        net::Socket socket;
        std::string bytes;
        std::string peer;
        BotClock::time_point deadline;
    };

    Options options;
    net::Socket listener;
    std::uint16_t port = 0;
    std::atomic<std::int64_t> answerTimeoutMs{60'000};
    std::atomic<bool> stop{false};
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::map<std::uint32_t, std::shared_ptr<ConnectedBot>> bots;
    std::map<std::uint32_t, std::unique_ptr<SlotBot>> slotBots;
    std::vector<PendingConnection> pending;  // the accept thread's alone
    std::thread acceptThread;

    ~Impl();

    void log(std::string const& line) const;
    [[nodiscard]] std::string slotToken(std::uint32_t slot) const;
    // Empty when the whole line went out before the deadline, else why not.
    [[nodiscard]] static std::string sendLine(net::Socket const& socket, std::string const& line,
                                              BotClock::time_point deadline);
    void dropBot(std::shared_ptr<ConnectedBot> const& bot, std::string const& reason);
    // The bot of the slot that is not closed, or null; under the host lock.
    [[nodiscard]] std::shared_ptr<ConnectedBot> liveBot(std::uint32_t slot) const;

    void acceptLoop();
    void acceptWaiting();
    void readPending();
    void handleHello(PendingConnection connection, std::string_view line, std::string rest);
    void refuse(net::Socket& socket, std::string const& peer, std::string const& text, BotClock::time_point deadline);
};

}  // namespace vastrel::sdk
