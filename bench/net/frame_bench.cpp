// Frame throughput of the network connection, plain and sealed: once in
// memory (queue, cut, seal, open, no socket) and once through a loopback
// socket pair on one thread.

#include "net/connection.h"
#include "net/socket.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::net {
namespace {

// Measures how fast two Connection objects pass frames to each other. Both benchmarks send a batch
// of equal messages, take them out at the other end and count what arrives, with or without keys
// set. One hands the bytes over directly in memory, the other moves them through a TCP pair from
// loopbackPair.
constexpr std::uint64_t kLimit = 1 << 20;
constexpr int kBatch = 64;

// Fills the key with rising bytes, so different seeds give different keys: keyOf(1) is 1, 2, 3 and
// so on, keyOf(2) starts at 2.
Bytes32 keyOf(std::uint8_t seed) {
    Bytes32 key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i);
    return key;
}

void report(benchmark::State& state, std::size_t payload) {
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Payload bytes only, without what framing and sealing add: 64 frames of 4,096 bytes make
    // 262,144 per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBatch * payload));
}

void framesInMemory(benchmark::State& state) {
    std::size_t const payloadBytes = static_cast<std::size_t>(state.range(0));
    bool const sealed = state.range(1) != 0;
    Connection sender(Socket(), kLimit);
    Connection receiver(Socket(), kLimit);
    if (sealed) {
        // The two ends take the same keys in opposite order, so the key one end sends with is the
        // one the other receives with.
        sender.setKeys(keyOf(1), keyOf(2));
        receiver.setKeys(keyOf(2), keyOf(1));
    }
    std::vector<std::uint8_t> const payload(payloadBytes, 0x5a);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) sender.send(35, payload);
        // Stands in for the socket: the queued bytes are taken from the sender and given to the
        // receiver in one piece.
        std::vector<std::uint8_t> const wire = sender.takeUnsent();
        receiver.acceptBytes(wire);
        for (int i = 0; i < kBatch; ++i) {
            std::optional<Message> message = receiver.nextMessage();
            if (!message) state.SkipWithError("a frame did not arrive");
            benchmark::DoNotOptimize(message);
        }
    }
    report(state, payloadBytes);
}
BENCHMARK(framesInMemory)->ArgsProduct({{64, 4096, 65536}, {0, 1}})->ArgNames({"payload", "sealed"});

struct LoopbackPair {
    Socket listener;
    Socket client;
    Socket server;
};

// On failure the pair comes back with its server socket not open, and that is what the caller
// tests. Port 0 lets the system choose a free port, which localPort then reports for the
// connection.
LoopbackPair loopbackPair() {
    LoopbackPair pair;
    SocketResult listening = listenTcp("127.0.0.1", 0);
    if (!listening) return pair;
    pair.listener = std::move(listening).value();
    SocketResult connecting = connectTcp("127.0.0.1", pair.listener.localPort());
    if (!connecting) return pair;
    pair.client = std::move(connecting).value();
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The connection may not be ready to accept at once, so this polls and tries again until a
    // socket arrives or five seconds have passed.
    while (!pair.server.isOpen() && std::chrono::steady_clock::now() < deadline) {
        PollEntry entry{pair.listener.handle(), true, false};
        pollSockets({&entry, 1}, 10);
        pair.server = pair.listener.accept();
    }
    return pair;
}

void framesOverLoopback(benchmark::State& state) {
    std::size_t const payloadBytes = static_cast<std::size_t>(state.range(0));
    bool const sealed = state.range(1) != 0;
    LoopbackPair pair = loopbackPair();
    if (!pair.server.isOpen()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    Connection sender(std::move(pair.client), kLimit);
    Connection receiver(std::move(pair.server), kLimit);
    if (sealed) {
        sender.setKeys(keyOf(1), keyOf(2));
        receiver.setKeys(keyOf(2), keyOf(1));
    }
    std::vector<std::uint8_t> const payload(payloadBytes, 0x5a);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) sender.send(35, payload);
        int received = 0;
        // Bounded: a batch that has not crossed in this many rounds is a fault.
        for (int round = 0; round < 1000000 && received < kBatch; ++round) {
            // Both ends run on one thread, so writing and reading must take turns. A batch of 64 x
            // 65,536 bytes is 4 MiB, which can be more than the socket buffers hold; the sender
            // can then go on only after the receiver has read.
            sender.flush();
            receiver.receive();
            while (std::optional<Message> message = receiver.nextMessage()) {
                benchmark::DoNotOptimize(message);
                ++received;
            }
            // An error on either end leaves the loop at once instead of using up the remaining
            // rounds.
            if (!sender.error().empty() || !receiver.error().empty()) break;
        }
        if (received < kBatch) {
            state.SkipWithError("the frames did not cross");
            break;
        }
    }
    report(state, payloadBytes);
}
BENCHMARK(framesOverLoopback)->ArgsProduct({{64, 4096, 65536}, {0, 1}})->ArgNames({"payload", "sealed"});

}  // namespace
}  // namespace vastrel::net
