/*
 * Lets external bots connect over TCP and binds each one to a player slot. BotHost::start opens
 * the listener and runs acceptLoop on its own thread, where a connection waits in `pending` until
 * its first full line arrives; handleHello then checks that line and enters the bot in `bots`. The
 * game side reaches a slot through the callback that playerSetup installs. The host lock guards
 * `bots` and `slotBots`, and each bot's own lock covers the use of its socket. Where both are
 * needed, the bot's lock is taken first, and a thread holding the host lock must not wait for a
 * bot's lock.
 */
#include "sdk/bot/bot_host.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/thread_start.h"
#include "net/hasher.h"
#include "net/hex.h"
#include "net/random.h"
#include "net/secrets.h"
#include "script/json.h"
#include "sdk/bot/bot_host_impl.h"
#include "sdk/bot/protocol_lines.h"
#include "sdk/bot/slot_bot.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>

namespace vastrel::sdk {
namespace {

// Connections that may wait for their hello at one time; acceptWaiting closes any beyond this
// number.
constexpr std::size_t kMostPending = 16;
// Reading stops once a connection has sent more than this without a line end, and the connection
// is then closed. The test comes before each read, so the buffer can pass the limit by up to one
// chunk.
constexpr std::size_t kHelloBytes = 65'536;
constexpr std::size_t kReadChunk = 4'096;
// Bounds how long acceptLoop sleeps, and with it how late it notices `stop` or an expired hello
// deadline.
constexpr int kPollMs = 100;

net::ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// Looks at the text alone and resolves no names. An empty address is not loopback here, so start
// refuses it unless allowRemote is set.
bool isLoopback(std::string_view address) {
    return address == "localhost" || address == "::1" || address == "[::1]" || address.starts_with("127.");
}

std::string joinSlots(std::vector<std::uint32_t> const& slots) {
    std::string joined;
    for (std::uint32_t const slot : slots) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += std::to_string(slot);
    }
    return joined;
}

script::Value emptyMap() { return script::Value(script::Value::Map{}); }

}  // namespace

// --- Impl ---

BotHost::Impl::~Impl() = default;

// May run on the accept thread, and handleHello calls it at times while holding the host lock. An
// options.log callback must therefore not call BotHost methods that take that lock, such as
// connected.
void BotHost::Impl::log(std::string const& line) const {
    if (options.log) {
        options.log(core::escapeControlCharacters(line));
    } else {
        core::logLine(core::LogLevel::Info, line);
    }
}

// A token given for the slot wins. Otherwise the token is derived from the host token and the slot
// number alone, so the same pair gives the same token each time and nothing has to be stored. The
// first 16 bytes of the digest become 32 hex digits.
std::string BotHost::Impl::slotToken(std::uint32_t slot) const {
    if (auto const given = options.slotTokens.find(slot); given != options.slotTokens.end()) return given->second;
    // The host token keys the hash through its digest: a key is cut at 64
    // bytes, and a user may give a longer token.
    net::Bytes32 const key = net::Hasher(32).add(std::string_view(options.token)).finish32();
    net::Bytes32 const digest =
        net::Hasher(net::ByteView(key), 32).add(std::string_view("vastrel bot slot")).addU64(slot).finish32();
    return net::toHex(net::ByteView(digest.data(), 16));
}

// Sends the whole line, however many partial sends that takes, and returns an empty string on
// success or the reason for failure. After a failure part of the line may already have gone out,
// so the connection can't be used for further lines.
std::string BotHost::Impl::sendLine(net::Socket const& socket, std::string const& line,
                                    BotClock::time_point deadline) {
    std::string_view left = line;
    while (!left.empty()) {
        net::IoResult const sent = socket.send(bytesOf(left));
        if (sent.status == net::IoStatus::Done && sent.count > 0) {
            left.remove_prefix(static_cast<std::size_t>(sent.count));
            continue;
        }
        if (sent.status == net::IoStatus::Failed || sent.status == net::IoStatus::Closed) {
            return sent.error.empty() ? std::string("the connection was closed") : sent.error;
        }
        // Reached when the socket took nothing for now. The deadline is tested only here, so a
        // line that the socket accepts at once goes out even when the deadline has passed.
        auto const now = BotClock::now();
        if (now >= deadline) {
            return "the bot did not take the message in time";
        }
        // The cast rounds down, so with 0.4 ms left it gives 0; adding 1 makes the poll wait 1 ms
        // instead of spinning. The clamp limits a single wait to one second, after which the loop
        // sends and checks again.
        auto const leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        std::array<net::PollEntry, 1> entry{};
        entry[0].handle = socket.handle();
        entry[0].wantWrite = true;
        (void)net::pollSockets(entry, static_cast<int>(std::clamp<std::int64_t>(leftMs + 1, 1, 1000)));
    }
    return {};
}

// Reads `bots`, so the caller must hold the host lock. A bot that is marked closed but still in
// the map counts as absent.
std::shared_ptr<ConnectedBot> BotHost::Impl::liveBot(std::uint32_t slot) const {
    auto const found = bots.find(slot);
    if (found == bots.end() || found->second->closed.load()) {
        return nullptr;
    }
    return found->second;
}

// Takes the host lock itself, so the caller must not hold it; holding the bot's own lock is fine
// and matches the lock order.
void BotHost::Impl::dropBot(std::shared_ptr<ConnectedBot> const& bot, std::string const& reason) {
    {
        std::lock_guard guard(lock);
        auto const found = bots.find(bot->slot);
        // The slot may already belong to a newer connection. Comparing the pointers makes sure
        // that the late failure of an old bot does not remove its replacement.
        if (found != bots.end() && found->second == bot) {
            bots.erase(found);
        }
    }
    // The exchange lets one caller win, so the socket is closed and the line logged once even when
    // the bot is dropped from two places.
    if (!bot->closed.exchange(true)) {
        bot->socket.close();
        log(core::format("Bots: {} (slot {}) disconnected: {}", bot->label(), bot->slot, reason));
    }
    changed.notify_all();
}

// Only this thread touches `pending` while it runs, which is why that list needs no lock; the
// destructor clears it after joining the thread.
void BotHost::Impl::acceptLoop() {
    while (!stop.load()) {
        // Built anew each round because `pending` changes: entry 0 is the listener, and entry i +
        // 1 belongs to pending[i].
        std::vector<net::PollEntry> entries(pending.size() + 1);
        entries[0].handle = listener.handle();
        entries[0].wantRead = true;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            entries[i + 1].handle = pending[i].socket.handle();
            entries[i + 1].wantRead = true;
        }
        (void)net::pollSockets(entries, kPollMs);
        if (stop.load()) {
            break;
        }
        // Accepting comes first, so a hello that arrived together with its connection is read in
        // the same round. readPending tries every connection whatever the poll reported, since
        // deadlines must be checked on silent ones too.
        acceptWaiting();
        readPending();
    }
}

void BotHost::Impl::acceptWaiting() {
    for (;;) {
        net::Socket accepted = listener.accept();
        if (!accepted.isOpen()) {
            return;
        }
        // Surplus connections are accepted and closed rather than left in the queue, where they
        // would wake the poll again and again.
        if (pending.size() >= kMostPending) {
            accepted.close();
            continue;
        }
        PendingConnection connection;
        connection.peer = accepted.peerAddress();
        connection.socket = std::move(accepted);
        // Counted from the accept; bytes that arrive later do not extend it, so a peer can't hold
        // its place by sending slowly.
        connection.deadline = BotClock::now() + std::chrono::milliseconds(options.helloTimeoutMs);
        pending.push_back(std::move(connection));
    }
}

// Takes the whole list, deals with each connection, and puts back only those still waiting for a
// line end within their deadline.
void BotHost::Impl::readPending() {
    std::vector<PendingConnection> waiting;
    std::vector<PendingConnection> taken = std::move(pending);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    pending.clear();
    for (PendingConnection& connection : taken) {
        bool noData = false;
        bool ended = false;
        std::array<std::uint8_t, kReadChunk> chunk{};
        while (connection.bytes.size() <= kHelloBytes && connection.bytes.find('\n') == std::string::npos) {
            net::IoResult const got = connection.socket.receive(chunk);
            if (got.status == net::IoStatus::Done && got.count > 0) {
                connection.bytes.append(reinterpret_cast<char const*>(chunk.data()),
                                        static_cast<std::size_t>(got.count));
                continue;
            }
            // Anything but WouldBlock ends the wait, including a Done with zero bytes.
            noData = got.status == net::IoStatus::WouldBlock;
            ended = !noData;
            break;
        }
        std::size_t const end = connection.bytes.find('\n');
        if (end != std::string::npos) {
            std::string line = connection.bytes.substr(0, end);
            // What follows the line end belongs to the bot's next message. It is copied out before
            // the connection is moved, and handleHello keeps it in the bot's `pending` so that it
            // isn't lost.
            std::string rest = connection.bytes.substr(end + 1);
            handleHello(std::move(connection), withoutCarriageReturn(line), std::move(rest));
            continue;
        }
        if (noData && !ended) {
            // Tested only when no full line has come, so a hello that is complete by now is
            // handled even if its deadline has just passed.
            if (BotClock::now() <= connection.deadline) {
                waiting.push_back(std::move(connection));
                continue;
            }
            log(core::format("Bots: {} said no hello{}", connection.peer, " in time"));
        } else {
            log(core::format("Bots: {} said no hello{}", connection.peer, " before closing"));
        }
        connection.socket.close();
    }
    pending = std::move(waiting);
}

// Tells the peer why, logs the same text and closes the socket. A failed send is ignored because
// the connection ends either way. Takes no lock, since handleHello also calls it while holding the
// host lock.
void BotHost::Impl::refuse(net::Socket& socket, std::string const& peer, std::string const& text,
                           BotClock::time_point deadline) {
    script::Value::Map body;
    body.push_back(script::Entry{"message", script::Value(text)});
    (void)sendLine(socket, protocolLine(message("refused", script::Value(std::move(body)))), deadline);
    socket.shutdown();
    log(core::format("Bots: refused {}: {}", peer, text));
    socket.close();
}

// Checks the hello in the order form, api, token, slot, and refuses at the first failure; then it
// binds the bot to a slot and sends the welcome. Runs on the accept thread, so no other connection
// is served meanwhile. One deadline covers the refusal, the goodbye to a replaced bot and the
// welcome together.
void BotHost::Impl::handleHello(PendingConnection connection, std::string_view line, std::string rest) {
    auto const deadline = BotClock::now() + std::chrono::milliseconds(options.sendTimeoutMs);
    auto refuseWith = [&](std::string const& text) { refuse(connection.socket, connection.peer, text, deadline); };

    auto parsed = script::parseJson(line, script::kMaxProtocolDepth);
    // The pointers found from here on point into `parsed`, which must live as long as they are
    // used.
    script::Value const* hello = parsed.ok() && parsed.value().isMap() ? parsed.value().find("hello") : nullptr;
    if (hello == nullptr || !hello->isMap()) {
        refuseWith(R"(the first message must be {"hello": {"api", "token", "slot", "name"}})");
        return;
    }
    script::Value const* api = hello->find("api");
    if (api == nullptr || !api->isInt() || api->asInt() != kBotApi) {
        refuseWith(core::format("this game speaks api {}", kBotApi));
        return;
    }
    script::Value const* slotValue = hello->find("slot");
    bool const anySlot = slotValue == nullptr || slotValue->isNull();
    // The range test has to come before the cast below: -1 would turn into slot 4294967295. A bad
    // slot is only noted here and reported after the token check, so a peer without a valid token
    // hears about the token first.
    bool const slotValid =
        anySlot || (slotValue->isInt() && slotValue->asInt() >= 0 && slotValue->asInt() <= kLargestBotSlot);
    std::optional<std::uint32_t> asked;
    if (!anySlot && slotValid) {
        asked = static_cast<std::uint32_t>(slotValue->asInt());
    }

    // Which slots the token may bind to: its own slot's, or with no listed
    // slots the host token any.
    script::Value const* tokenValue = hello->find("token");
    std::string_view const token = tokenValue != nullptr && tokenValue->isString() ? std::string_view(tokenValue->asString()) : std::string_view{};
    bool tokenOk = false;
    bool const listed = !options.externalSlots.empty();
    if (tokenValue != nullptr && tokenValue->isString()) {
        if (!listed && net::sameTextConstantTime(token, options.token)) {
            tokenOk = true;
        } else if (asked) {
            tokenOk = net::sameTextConstantTime(token, slotToken(*asked));
        } else if (anySlot && listed) {
            // With no slot asked for, the token itself tells which slot is meant. With external
            // slots 1 and 3 and the token of slot 3, `asked` becomes 3. The loop runs to the end,
            // so if two slots share a token the later one is taken.
            for (std::uint32_t const slot : options.externalSlots) {
                if (net::sameTextConstantTime(token, slotToken(slot))) {
                    asked = slot;
                    tokenOk = true;
                }
            }
        }
    }
    if (!tokenOk) {
        refuseWith("wrong token");
        return;
    }
    script::Value const* nameValue = hello->find("name");
    std::string const name = nameValue != nullptr && nameValue->isString() ? nameValue->asString() : std::string{};
    if (!slotValid) {
        refuseWith("'slot' must be a slot number, or null for any free one");
        return;
    }

    auto bot = std::make_shared<ConnectedBot>();
    // Held from before the bot enters the map until the welcome has been sent, so whoever finds
    // the bot there and takes its lock waits until then. Declared after `bot`, the guard also lets
    // go before this reference to the mutex's owner ends.
    std::unique_lock botGuard(bot->lock);
    {
        std::unique_lock hostGuard(lock);
        std::uint32_t slot = 0;
        if (asked) {
            slot = *asked;
            if (listed && std::find(options.externalSlots.begin(), options.externalSlots.end(), slot) ==
                              options.externalSlots.end()) {
                std::string const text =
                    core::format("the game has no external slot {} (it has {})", slot, joinSlots(options.externalSlots));
                refuseWith(text);
                return;
            }
        } else if (!listed) {
            // Without listed slots the lowest number that has no live bot is taken: with bots on 0
            // and 1 the newcomer gets 2.
            while (liveBot(slot) != nullptr) {
                ++slot;
            }
        } else {
            auto const free = std::find_if(options.externalSlots.begin(), options.externalSlots.end(),
                                           [&](std::uint32_t s) { return liveBot(s) == nullptr; });
            if (free == options.externalSlots.end()) {
                refuseWith("every external slot already has a bot");
                return;
            }
            slot = *free;
        }
        if (std::shared_ptr<ConnectedBot> const old = liveBot(slot)) {
            // Waiting here could deadlock: the holder of the old bot's lock may be in dropBot,
            // waiting for the host lock held here. So the lock is only tried, and a newcomer is
            // refused while the old bot is in use.
            std::unique_lock oldGuard(old->lock, std::try_to_lock);
            if (!oldGuard.owns_lock()) {
                refuseWith(core::format("slot {} is busy with another bot", slot));
                return;
            }
            script::Value::Map reason;
            reason.push_back(script::Entry{"reason", script::Value(std::string("another bot connected to this slot"))});
            (void)sendLine(old->socket, protocolLine(message("bye", script::Value(std::move(reason)))), deadline);
            // Marking the old bot closed before its socket goes makes a later dropBot for it
            // neither close nor log again.
            old->closed.store(true);
            old->socket.close();
            log(core::format("Bots: {} (slot {}) replaced by a new connection", old->label(), old->slot));
        }
        bot->slot = slot;
        bot->name = name;
        bot->peer = connection.peer;
        // From here on the socket belongs to the bot, so refuseWith, which writes to the
        // connection's socket, must not be called any more.
        bot->socket = std::move(connection.socket);
        bot->pending = std::move(rest);
        bot->largestMessage = options.largestMessage;
        bots[slot] = bot;
    }
    // The host lock has been released by now, so a slow peer does not hold up connected or
    // waitFor, and dropBot below can take that lock.
    script::Value::Map welcome;
    welcome.push_back(script::Entry{"api", script::Value(kBotApi)});
    welcome.push_back(script::Entry{"slot", script::Value(static_cast<std::int64_t>(bot->slot))});
    welcome.push_back(script::Entry{"game", script::Value(options.game)});
    welcome.push_back(script::Entry{"timeout_ms", script::Value(answerTimeoutMs.load())});
    std::string const failed =
        sendLine(bot->socket, protocolLine(message("welcome", script::Value(std::move(welcome)))), deadline);
    if (!failed.empty()) {
        dropBot(bot, failed);  // still under the bot's lock, so no exchange sees the socket go
        return;
    }
    log(core::format("Bots: {} connected to slot {} from {}", bot->label(), bot->slot, bot->peer));
    // Unlocked before the waiters are woken, so that one of them can use the bot right away.
    botGuard.unlock();
    changed.notify_all();
}

// --- BotHost ---

BotHost::BotHost(std::unique_ptr<Impl> impl) noexcept : impl_(std::move(impl)) {}

// Prepares the options, opens the listener and starts the accept thread last, once everything that
// thread reads is in place. Any failure returns before a thread exists.
BotHost::Started BotHost::start(Options options) {
    if (options.token.empty()) {
        std::array<std::uint8_t, 16> random{};
        net::randomBytes(random);
        options.token = net::toHex(random);
    }
    // Drops empty tokens and those for slots that are not listed, so slotToken derives a token for
    // them instead. With external slots 1 and 2, a token given for slot 5 is removed; with no
    // listed slots all of them are.
    std::erase_if(options.slotTokens, [&](auto const& entry) {
        return entry.second.empty() || std::find(options.externalSlots.begin(), options.externalSlots.end(),
                                                 entry.first) == options.externalSlots.end();
    });
    // Refers to `options`, so it can serve only until they are moved into the Impl.
    auto failure = [&](std::string_view why) {
        return Started::failure(core::format("bots cannot connect at {}:{}: {}", options.bindAddress, options.port, why));
    };
    if (!options.allowRemote && !isLoopback(options.bindAddress)) {
        return failure("only this computer's loopback addresses are allowed unless the bind address is given");
    }
    auto listening = net::listenTcp(options.bindAddress, options.port);
    if (!listening.ok()) {
        return failure(listening.error());
    }
    auto impl = std::make_unique<Impl>();
    impl->listener = std::move(listening).value();
    // Asked of the listener rather than copied from the options, because with port 0 the system
    // picks the number.
    impl->port = impl->listener.localPort();
    impl->answerTimeoutMs.store(std::max<std::int64_t>(options.answerTimeoutMs, 1));
    impl->options = std::move(options);
    if (!isLoopback(impl->options.bindAddress)) {
        impl->log("Bots: bot traffic, the token included, is not encrypted beyond this computer");
    }
    // The thread holds the Impl and not the BotHost: the Impl keeps its address when its owner
    // moves into the BotHost, and the destructor joins the thread before freeing it.
    Impl* const raw = impl.get();
    impl->acceptThread = std::thread([raw] {
        core::threadStarted();
        raw->acceptLoop();
    });
    return Started::success(std::unique_ptr<BotHost>(new BotHost(std::move(impl))));
}

// The thread is joined first, because it uses the listener, `pending` and `bots` that are torn
// down below. Bots get no goodbye here, just a closed connection, unless bye ran before. The
// ExternalBot pointers handed out through playerSetup end here too, so the game must be done with
// them.
BotHost::~BotHost() {
    impl_->stop.store(true);
    if (impl_->acceptThread.joinable()) {
        impl_->acceptThread.join();
    }
    std::lock_guard guard(impl_->lock);
    for (auto& [slot, bot] : impl_->bots) {
        bot->closed.store(true);
        bot->socket.close();
    }
    impl_->bots.clear();
    impl_->pending.clear();
    impl_->listener.close();
    impl_->slotBots.clear();
}

std::uint16_t BotHost::port() const noexcept { return impl_->port; }
std::string const& BotHost::token() const noexcept { return impl_->options.token; }
std::string BotHost::slotToken(std::uint32_t slot) const { return impl_->slotToken(slot); }

std::string BotHost::address() const {
    std::string const& bind = impl_->options.bindAddress;
    return core::format("{}:{}", bind.empty() || bind == "0.0.0.0" ? std::string("127.0.0.1") : bind, impl_->port);
}

bool BotHost::connected(std::uint32_t slot) const {
    std::lock_guard guard(impl_->lock);
    return impl_->liveBot(slot) != nullptr;
}

std::vector<std::uint32_t> BotHost::connectedSlots() const {
    std::lock_guard guard(impl_->lock);
    std::vector<std::uint32_t> slots;
    for (auto const& [slot, bot] : impl_->bots) {
        if (!bot->closed.load()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

// Returns true as soon as every given slot has a live bot, at once for an empty list, and false
// when the time runs out first. The condition runs with the host lock held, as liveBot needs.
bool BotHost::waitFor(std::span<std::uint32_t const> slots, std::chrono::milliseconds wait) const {
    std::unique_lock guard(impl_->lock);
    auto const all = [&] {
        return std::all_of(slots.begin(), slots.end(), [&](std::uint32_t s) { return impl_->liveBot(s) != nullptr; });
    };
    return impl_->changed.wait_for(guard, wait, all);
}

// Zero and negative values become 1 ms. The value is atomic, so it can change while the accept
// thread reads it for a welcome.
void BotHost::setTimeout(std::int64_t milliseconds) noexcept {
    impl_->answerTimeoutMs.store(std::max<std::int64_t>(milliseconds, 1));
}

std::int64_t BotHost::timeout() const noexcept { return impl_->answerTimeoutMs.load(); }

// Says goodbye to all bots and closes them, but the host keeps listening, so new ones can still
// connect.
void BotHost::bye(script::Value const& value) {
    std::map<std::uint32_t, std::shared_ptr<ConnectedBot>> leaving;
    {
        std::lock_guard guard(impl_->lock);
        // Taking the whole map out lets the host lock go before any bot's lock is waited for,
        // which keeps the lock order. The slots count as free from this moment.
        leaving.swap(impl_->bots);
    }
    std::string const line = protocolLine(message("bye", value.isMap() ? value : emptyMap()));
    for (auto& [slot, bot] : leaving) {
        // Waits for whoever is using the bot to finish. Each bot gets a full send timeout of its
        // own, so several slow ones add up.
        std::lock_guard botGuard(bot->lock);
        if (!bot->closed.exchange(true)) {
            (void)Impl::sendLine(bot->socket, line,
                                 BotClock::now() + std::chrono::milliseconds(impl_->options.sendTimeoutMs));
            bot->socket.shutdown();
            bot->socket.close();
        }
    }
    impl_->changed.notify_all();
}

// The callback keeps a plain pointer to the Impl, so the returned setup must not be used after
// this BotHost is gone. It gives null for a slot without a live bot at the time of the call.
PlayerSetup BotHost::playerSetup(PlayerSetup setup) {
    Impl* const host = impl_.get();
    setup.externalBot = [host](std::uint32_t slot) -> ExternalBot* {
        std::lock_guard guard(host->lock);
        if (host->liveBot(slot) == nullptr) {
            return nullptr;
        }
        // One SlotBot is made per slot and kept, so a bot that reconnects is reached through the
        // same object and earlier pointers stay valid.
        std::unique_ptr<SlotBot>& made = host->slotBots[slot];
        if (!made) {
            made = std::make_unique<SlotBot>(*host, slot);
        }
        return made.get();
    };
    return setup;
}

std::vector<std::uint32_t> externalSlots(std::span<game::EmpireSetup const> empires) {
    std::vector<std::uint32_t> slots;
    for (game::EmpireSetup const& empire : empires) {
        if (empire.computerPlayer.kind == game::ComputerPlayerKind::External) {
            slots.push_back(empire.computerPlayer.slot);
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first: slots 3, 1, 3
    // become 1, 3.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return slots;
}

}  // namespace vastrel::sdk
