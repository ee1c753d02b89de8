/*
 * Carries one request to the bot bound to a slot and serves the bot's calls until a response, a
 * failure or a deadline ends the exchange. The bot's lock is held from the send to the end, so
 * requests to one bot never interleave on its socket or its receive buffer. A broken connection or
 * a goodbye drops the bot. A timeout or an unusable message only fails the request, and the
 * request id then lets the next exchange skip lines that carry the old one.
 */
#include "sdk/bot/slot_bot.h"

#include "core/format.h"
#include "script/json.h"
#include "sdk/bot/bot_host_impl.h"
#include "sdk/bot/protocol_lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

namespace vastrel::sdk {
namespace {

constexpr std::size_t kReadBytes = 65'536;

// One line read, or why not: the peer closed, the connection failed (the
// text), or the deadline passed.
struct LineRead {
    enum class Kind { Line, Closed, Failed, TimedOut } kind = Kind::Line;
    std::string text;
};

// Takes the next non-blank line from the bot's buffer, receiving more as needed; bytes after the
// line feed stay buffered for the next call. `searched` marks how much of the buffer is known to
// hold no line feed, so a long line arriving in pieces is not rescanned from its start. The caller
// holds the bot's lock and keeps `searched` between calls.
LineRead readLine(ConnectedBot& bot, std::size_t& searched, BotClock::time_point deadline) {
    std::vector<std::uint8_t> chunk(kReadBytes);
    for (;;) {
        std::size_t const end = bot.pending.find('\n', searched);
        if (end != std::string::npos) {
            std::string line(withoutCarriageReturn(std::string_view(bot.pending).substr(0, end)));
            bot.pending.erase(0, end + 1);
            // The erase moved the remaining bytes to the front, so the search has to restart
            // there.
            searched = 0;
            if (isBlankLine(line)) {
                continue;
            }
            return LineRead{LineRead::Kind::Line, std::move(line)};
        }
        searched = bot.pending.size();
        // Reached only while no line feed is buffered, so this bounds an unfinished line, not
        // several short lines that arrived together.
        if (bot.pending.size() > bot.largestMessage) {
            return LineRead{LineRead::Kind::Failed, core::format("a message longer than {} bytes", bot.largestMessage)};
        }
        net::IoResult const got = bot.socket.receive(chunk);
        if (got.status == net::IoStatus::Done && got.count > 0) {
            bot.pending.append(reinterpret_cast<char const*>(chunk.data()), static_cast<std::size_t>(got.count));
            continue;
        }
        if (got.status == net::IoStatus::Closed || (got.status == net::IoStatus::Done && got.count == 0)) {
            return LineRead{LineRead::Kind::Closed, {}};
        }
        if (got.status == net::IoStatus::Failed) {
            return LineRead{LineRead::Kind::Failed, got.error};
        }
        // The clock is consulted only after a receive that brought nothing, so bytes already
        // waiting are still read once the deadline has passed.
        auto const now = BotClock::now();
        if (now >= deadline) {
            return LineRead{LineRead::Kind::TimedOut, {}};
        }
        // The cast rounds down, so one is added: with 0.4 ms left the poll waits 1 ms instead of
        // spinning on 0. Longer waits are cut to 1000 ms a turn. The poll's result can be ignored
        // because the next receive shows the socket's state.
        auto const leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        std::array<net::PollEntry, 1> entry{};
        entry[0].handle = bot.socket.handle();
        entry[0].wantRead = true;
        (void)net::pollSockets(entry, static_cast<int>(std::clamp<std::int64_t>(leftMs + 1, 1, 1000)));
    }
}

// Gives {"service_error": {"type": ..., "message": ...}, "id": ...}.
script::Value serviceErrorMessage(std::string const& type, std::string const& text, std::uint64_t id) {
    script::Value::Map body;
    body.push_back(script::Entry{"type", script::Value(type)});
    body.push_back(script::Entry{"message", script::Value(text)});
    return messageWithId("service_error", script::Value(std::move(body)), id);
}

}  // namespace

BotAnswer SlotBot::exchange(script::Value const& request, ServiceCall const& service) {
    std::shared_ptr<ConnectedBot> bot;
    {
        // The host lock covers the lookup alone. It must be released before the bot's lock is
        // taken, since the lock order is bot first. The shared pointer keeps the bot alive after
        // that.
        std::lock_guard guard(host_->lock);
        bot = host_->liveBot(slot_);
    }
    if (!bot) {
        return BotAnswer::failure(core::format("no bot is connected to external slot {}", slot_));
    }
    std::lock_guard botGuard(bot->lock);
    // Another exchange may have held the lock and dropped the bot while this one waited, so the
    // earlier lookup is no longer proof.
    if (bot->closed.load()) {
        return BotAnswer::failure(core::format("the bot of external slot {} has disconnected", slot_));
    }
    // Counted under the bot's lock and used up even when the request fails, so no two requests on
    // a connection share an id.
    std::uint64_t const id = bot->nextRequestId++;
    std::int64_t const timeoutMs = host_->answerTimeoutMs.load();
    auto const start = BotClock::now();
    // This deadline moves later with each service, while the whole deadline stays fixed. With a
    // timeout of 60,000 ms the whole exchange gets 600,000 ms.
    auto deadline = start + std::chrono::milliseconds(timeoutMs);
    // Services do not count against the answer time, but the whole exchange
    // and the number of services are bounded, so no bot holds a turn forever.
    auto const wholeLimitMs = timeoutMs * 10;
    auto const wholeDeadline = start + std::chrono::milliseconds(wholeLimitMs);
    std::uint64_t services = 0;

    // A failed send may have left half a line on the wire, after which the bot could no longer
    // tell where the next one starts, so the connection is given up.
    if (std::string const failed = BotHost::Impl::sendLine(bot->socket,
                                                           protocolLine(messageWithId("request", request, id)), deadline);
        !failed.empty()) {
        host_->dropBot(bot, failed);
        return BotAnswer::failure("the request could not be sent: " + failed);
    }
    // Starts at zero because the buffer may still hold bytes from an earlier exchange.
    std::size_t searched = 0;
    for (;;) {
        // Remembers which limit applies so that a timeout reports the right number. With 60,000
        // ms, the whole limit comes first once services have taken more than 540,000 ms.
        bool const wholeFirst = wholeDeadline < deadline;
        LineRead read = readLine(*bot, searched, std::min(deadline, wholeDeadline));
        switch (read.kind) {
        case LineRead::Kind::Line: break;
        case LineRead::Kind::Closed:
            host_->dropBot(bot, "it closed the connection");
            return BotAnswer::failure("the bot closed the connection during the request");
        case LineRead::Kind::Failed:
            host_->dropBot(bot, read.text);
            return BotAnswer::failure("the connection to the bot failed: " + read.text);
        case LineRead::Kind::TimedOut:
            return BotAnswer::failure(
                core::format("the bot gave no answer within {} ms", wholeFirst ? wholeLimitMs : timeoutMs));
        }
        auto parsed = script::parseJson(read.text, script::kMaxProtocolDepth);
        if (!parsed.ok()) {
            return BotAnswer::failure("the bot's message is not valid JSON: " + parsed.error().text());
        }
        script::Value const& message = parsed.value();
        if (!message.isMap() || message.map().empty()) {
            return BotAnswer::failure(std::string(R"(the bot's message is not a map naming its kind ({"response": ...}))"));
        }
        // A message without an id is taken as belonging to this request. An id that is negative,
        // not an integer or of another request marks the line as stale. The sign is tested before
        // the cast, which would turn -1 into a huge number.
        if (script::Value const* messageId = message.find("id");
            messageId != nullptr &&
            !(messageId->isInt() && messageId->asInt() >= 0 && static_cast<std::uint64_t>(messageId->asInt()) == id)) {
            continue;  // a stale line: skipped without moving the deadline
        }
        script::Value::Map const& entries = message.map();
        // The same rule as messageKind, but the index is needed to reach the value as well.
        std::size_t const at = entries[0].key == "id" && entries.size() > 1 ? 1 : 0;
        std::string const& kind = entries[at].key;
        script::Value const& value = entries[at].value;
        if (kind == "response") {
            return BotAnswer::success(value);
        }
        if (kind == "service") {
            // Tested before counting: with a limit of 10,000, the 10,001st call fails the request,
            // and a limit of 0 allows none.
            if (services == host_->options.maxServiceCalls) {
                return BotAnswer::failure(
                    core::format("the bot called more than {} services in one request", host_->options.maxServiceCalls));
            }
            ++services;
            auto const noted = BotClock::now();
            script::Value reply;
            script::Value const* name = value.isMap() ? value.find("name") : nullptr;
            // A call without a usable name gets an error reply and still counts, but the request
            // goes on.
            if (name == nullptr || !name->isString()) {
                reply = serviceErrorMessage("TypeError", R"(a service names itself: {"name": ...})", id);
            } else {
                script::Value const* args = value.find("args");
                script::Value const given = args != nullptr ? *args : script::Value(script::Value::Map{});
                BotAnswer answered = service(name->asString(), given);
                if (answered) {
                    reply = messageWithId("result", std::move(answered).value(), id);
                } else {
                    ServiceError const split = splitServiceError(answered.error());
                    reply = serviceErrorMessage(split.type, split.text, id);
                }
            }
            // Gives back the time the service took, before the reply is sent under the same
            // deadline. A service of 3 s moves it 3 s later. A running service is not interrupted
            // by the whole limit, which applies again from this send on.
            deadline += BotClock::now() - noted;
            if (std::string const failed = BotHost::Impl::sendLine(bot->socket, protocolLine(reply),
                                                                   std::min(deadline, wholeDeadline));
                !failed.empty()) {
                host_->dropBot(bot, failed);
                return BotAnswer::failure("the service's result could not be sent: " + failed);
            }
            continue;
        }
        if (kind == "bye") {
            script::Value const* reason = value.isMap() ? value.find("reason") : nullptr;
            host_->dropBot(bot, reason != nullptr && reason->isString() ? reason->asString()
                                                                        : std::string("it said goodbye"));
            return BotAnswer::failure(std::string("the bot left during the request"));
        }
        return BotAnswer::failure(
            core::format("the bot sent '{}' during a request (expected service or response)", kind));
    }
}

}  // namespace vastrel::sdk
