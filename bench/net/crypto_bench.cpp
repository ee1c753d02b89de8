// Signatures of the 32-byte digests the play-by-e-mail files sign, and the
// sealing of a large network frame.

#include "net/frame.h"
#include "net/random.h"
#include "net/signing_key.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace vastrel::net {
namespace {

// Times signing a digest, checking a signature and sealing a frame. Keys and digests are drawn at
// random before each timed loop, so their contents differ between runs while their sizes stay the
// same.
SigningKey benchKey() {
    Bytes32 seed;
    randomBytes(seed);
    return SigningKey::fromSeed(seed);
}

void signDigest(benchmark::State& state) {
    SigningKey const key = benchKey();
    Bytes32 digest;
    randomBytes(digest);
    for (auto _ : state) {
        Signature const signature = sign(key.secret, digest);
        benchmark::DoNotOptimize(signature);
    }
}
BENCHMARK(signDigest);

void checkDigestSignature(benchmark::State& state) {
    SigningKey const key = benchKey();
    Bytes32 digest;
    randomBytes(digest);
    // Signed once, outside the loop, with the matching key and digest, so the loop times the check
    // alone.
    Signature const signature = sign(key.secret, digest);
    for (auto _ : state) {
        bool const valid = checkSignature(signature, key.publicKey, digest);
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(checkDigestSignature);

void sealLargeFrame(benchmark::State& state) {
    Bytes32 key;
    randomBytes(key);
    std::vector<std::uint8_t> text(static_cast<std::size_t>(state.range(0)), 0x5A);
    std::uint8_t const header[5] = {240, 0, 0, 1, 0};
    FrameTag tag{};
    std::uint64_t counter = 0;
    for (auto _ : state) {
        // The counter rises with each frame, so no value is used twice under this key.
        sealFrame(key, counter++, header, text, tag);
        benchmark::DoNotOptimize(tag);
    }
    // Counts the text only, 65,536 bytes per iteration, without header and tag.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(sealLargeFrame)->Arg(64 * 1024);

}  // namespace
}  // namespace vastrel::net
