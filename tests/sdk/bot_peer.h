#pragma once
// A bot's end of a connection, driven by a test over loopback: it sends the
// exact bytes a test gives and reads lines with a time limit.

#include "net/socket.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::sdk::testing {

class BotPeer {
public:
    explicit BotPeer(std::uint16_t port) {
        auto made = net::connectTcp("127.0.0.1", port);
        if (made.ok()) {
            socket_ = std::move(made).value();
            std::array<net::PollEntry, 1> entry{};
            entry[0].handle = socket_.handle();
            entry[0].wantWrite = true;
            (void)net::pollSockets(entry, 2000);
        }
    }

    [[nodiscard]] bool open() const noexcept { return socket_.isOpen(); }

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            net::IoResult const sent =
                socket_.send({reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()});
            if (sent.status == net::IoStatus::Done) {
                bytes.remove_prefix(static_cast<std::size_t>(sent.count));
            } else if (sent.status == net::IoStatus::WouldBlock) {
                wait(false, 100);
            } else {
                return;
            }
        }
    }

    // The next line without its line feed; nothing on time-out or close.
    std::optional<std::string> readLine(int timeoutMs = 3000) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::size_t const end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            if (!fill(until)) {
                return std::nullopt;
            }
        }
    }

    // True when the host closes the connection before the time is up.
    bool closedWithin(int timeoutMs) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (fill(until)) {
        }
        return closed_;
    }

    void close() { socket_.close(); }

private:
    void wait(bool read, int ms) const {
        std::array<net::PollEntry, 1> entry{};
        entry[0].handle = socket_.handle();
        entry[0].wantRead = read;
        entry[0].wantWrite = !read;
        (void)net::pollSockets(entry, ms);
    }

    // Reads what comes before the time is up; false once it is up or closed.
    bool fill(std::chrono::steady_clock::time_point until) {
        std::array<std::uint8_t, 4096> chunk{};
        for (;;) {
            net::IoResult const got = socket_.receive(chunk);
            if (got.status == net::IoStatus::Done && got.count > 0) {
                buffer_.append(reinterpret_cast<char const*>(chunk.data()), static_cast<std::size_t>(got.count));
                return true;
            }
            if (got.status != net::IoStatus::WouldBlock) {
                closed_ = true;
                return false;
            }
            auto const now = std::chrono::steady_clock::now();
            if (now >= until) {
                return false;
            }
            wait(true, static_cast<int>(
                           std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1));
        }
    }

    net::Socket socket_;
    std::string buffer_;
    bool closed_ = false;
};

}  // namespace vastrel::sdk::testing
