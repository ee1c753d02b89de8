#pragma once
// Decoded music on its way from a music stream's thread to the audio
// thread: stereo float frames in a ring that one thread writes and one
// reads, without a lock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::client::audiomix {

// The counts are totals that never wrap back; a frame's place is its count
// modulo the capacity. The writer publishes frames by its count (release)
// after copying them, the reader frees room by its own after copying out,
// and each side reads the other's count with acquire, so neither sees a
// frame half-copied.
class FrameRing {
public:
    // Zero-filled, at least one frame.
    explicit FrameRing(std::uint64_t capacity);

    FrameRing(FrameRing const&) = delete;
    FrameRing& operator=(FrameRing const&) = delete;

    [[nodiscard]] std::uint64_t capacity() const noexcept { return capacity_; }

    // Frames written and not yet read. The reader may count on them (more
    // may have come since); to anyone else it is a snapshot.
    [[nodiscard]] std::uint64_t available() const noexcept;

    // Room for frames. The writer may count on it (more may have been freed
    // since); to anyone else it is a snapshot.
    [[nodiscard]] std::uint64_t freeFrames() const noexcept { return capacity_ - available(); }

    // The writer's side: copies the whole frames of `frames` (left, right,
    // left ...) that there is room for and gives how many that was.
    std::uint64_t write(std::span<float const> frames) noexcept;

    // The reader's side: copies out as many frames as `destination` holds
    // whole, or as are available, and gives how many that was.
    std::uint64_t read(std::span<float> destination) noexcept;

private:
    std::uint64_t capacity_;
    std::vector<float> buffer_;
    // Apart, so that the two threads do not share a cache line for them.
    alignas(64) std::atomic<std::uint64_t> readCount_{0};
    alignas(64) std::atomic<std::uint64_t> writeCount_{0};
};

}  // namespace vastrel::client::audiomix
