#pragma once
// The TCP listener external bots connect to. Its own thread takes the
// connections and their hellos and binds each bot to an external slot; the
// sessions ask a slot's bot through the host's SlotBot of that slot. Every
// bot proves itself with its slot's token (or, when the host lists no slots,
// the host token); tokens are never logged.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "script/value.h"
#include "sdk/sessions/player_setup.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vastrel::sdk {

inline constexpr std::uint32_t kLargestBotSlot = 1'000'000;

class BotHost {
public:
    struct Options {
        std::string bindAddress = "127.0.0.1";
        std::uint16_t port = 0;  // 0: the system chooses
        std::string token;       // empty: start makes one
        std::string game;        // "game" of every welcome
        std::int64_t answerTimeoutMs = 60'000;
        std::int64_t helloTimeoutMs = 10'000;
        std::int64_t sendTimeoutMs = 2'000;  // hello answers and goodbyes
        std::uint64_t largestMessage = 64ULL * 1024ULL * 1024ULL;
        std::uint64_t maxServiceCalls = 10'000;  // in one request
        std::vector<std::uint32_t> externalSlots;  // empty: any slot 0 to 1,000,000
        // A listed slot's own token, used instead of the one derived from the
        // host token: a program that started the host can hand its bot the
        // token it already holds. Empty ones are dropped, as are tokens of
        // slots not listed.
        std::map<std::uint32_t, std::string> slotTokens;
        bool allowRemote = false;  // the user chose a bind address beyond loopback
        std::function<void(std::string const&)> log;  // empty: the info log
    };

    // The running host, or "bots cannot connect at {}:{}: {}".
    using Started = core::Result<std::unique_ptr<BotHost>, std::string>;
    [[nodiscard]] static Started start(Options options);
    ~BotHost();
    BotHost(BotHost const&) = delete;
    BotHost& operator=(BotHost const&) = delete;

    [[nodiscard]] std::uint16_t port() const noexcept;
    [[nodiscard]] std::string const& token() const noexcept;
    // The token a bot of `slot` says hello with.
    [[nodiscard]] std::string slotToken(std::uint32_t slot) const;
    // Where bots dial: the bind address (127.0.0.1 for none or 0.0.0.0) and port.
    [[nodiscard]] std::string address() const;
    [[nodiscard]] bool connected(std::uint32_t slot) const;
    [[nodiscard]] std::vector<std::uint32_t> connectedSlots() const;
    // Whether every slot has a bot before the time is up.
    [[nodiscard]] bool waitFor(std::span<std::uint32_t const> slots, std::chrono::milliseconds wait) const;
    void setTimeout(std::int64_t milliseconds) noexcept;
    [[nodiscard]] std::int64_t timeout() const noexcept;
    // Says goodbye to every bot: {"bye": value} for a map, else {"bye": {}}.
    void bye(script::Value const& value);
    // The setup with an externalBot that reaches this host's slot bots. The
    // host outlives every game of the setup.
    [[nodiscard]] PlayerSetup playerSetup(PlayerSetup setup);

    struct Impl;
    [[nodiscard]] Impl& impl() noexcept { return *impl_; }

private:
    explicit BotHost(std::unique_ptr<Impl> impl) noexcept;
    std::unique_ptr<Impl> impl_;
};

// The slots of the setups' external bots, ascending, each once.
[[nodiscard]] std::vector<std::uint32_t> externalSlots(std::span<game::EmpireSetup const> empires);

}  // namespace vastrel::sdk
