#include "client/audiomix/frame_ring.h"

#include <algorithm>
#include <cstring>

namespace vastrel::client::audiomix {

namespace {

// Copies `frames` stereo frames between the ring's buffer at frame `start`
// (already modulo the capacity) and `outside`, in two pieces when they run
// past the end of the buffer.
template <typename Copy>
void wrapped(std::uint64_t start, std::uint64_t frames, std::uint64_t capacity, Copy copy) {
    std::uint64_t const first = std::min(frames, capacity - start);
    copy(start, 0, first);
    if (first < frames) copy(0, first, frames - first);
}

}  // namespace

FrameRing::FrameRing(std::uint64_t capacity)
    : capacity_(std::max<std::uint64_t>(capacity, 1)), buffer_(static_cast<std::size_t>(capacity_) * 2, 0.0f) {}

std::uint64_t FrameRing::available() const noexcept {
    // The read count first: the write count loaded after it is at least as
    // new, so the difference never goes below 0. A thread that is neither
    // side may see the writer run ahead in between, hence the cap.
    std::uint64_t const read = readCount_.load(std::memory_order_acquire);
    return std::min(writeCount_.load(std::memory_order_acquire) - read, capacity_);
}

std::uint64_t FrameRing::write(std::span<float const> frames) noexcept {
    std::uint64_t const written = writeCount_.load(std::memory_order_relaxed);
    std::uint64_t const room = capacity_ - (written - readCount_.load(std::memory_order_acquire));
    std::uint64_t const count = std::min<std::uint64_t>(frames.size() / 2, room);
    wrapped(written % capacity_, count, capacity_, [&](std::uint64_t at, std::uint64_t from, std::uint64_t n) {
        std::memcpy(buffer_.data() + at * 2, frames.data() + from * 2, n * 2 * sizeof(float));
    });
    writeCount_.store(written + count, std::memory_order_release);
    return count;
}

std::uint64_t FrameRing::read(std::span<float> destination) noexcept {
    std::uint64_t const done = readCount_.load(std::memory_order_relaxed);
    std::uint64_t const ready = writeCount_.load(std::memory_order_acquire) - done;
    std::uint64_t const count = std::min<std::uint64_t>(destination.size() / 2, ready);
    wrapped(done % capacity_, count, capacity_, [&](std::uint64_t at, std::uint64_t to, std::uint64_t n) {
        std::memcpy(destination.data() + to * 2, buffer_.data() + at * 2, n * 2 * sizeof(float));
    });
    readCount_.store(done + count, std::memory_order_release);
    return count;
}

}  // namespace vastrel::client::audiomix
