#pragma once
// One music track played on a thread of its own: the file decoded piece by
// piece, converted to float stereo at the mix rate and written into a ring
// that the mix engine reads on the audio thread. The track starts again at
// its end until the stream is destroyed.

#include "client/audiomix/frame_ring.h"
#include "client/audiomix/music_decoder.h"
#include "core/result.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_AudioStream;

namespace vastrel::client::audiomix {

enum class MusicState : std::int32_t {
    Starting = 0,  // reading, probing, opening
    Playing = 1,   // decoding into the ring
    Failed = 2,    // stopped for good; error() says why
};

// The frames a ring of `seconds` holds at `mixRate`: at least 0.2 seconds,
// fraction dropped, at least 1.
[[nodiscard]] std::uint64_t musicRingFrames(std::int32_t mixRate, double seconds) noexcept;

// The room the ring must have before the thread decodes a step of 1,152
// frames at `fileRate`: what such a step becomes at `mixRate`, and 64 frames
// for what the converter held back.
[[nodiscard]] std::uint64_t musicChunkFrames(std::int32_t mixRate, std::int32_t fileRate) noexcept;

// Stands in for reading and opening a file, on the stream's thread.
using MusicOpener = std::function<core::Result<OpenedMusic, std::string>()>;

class MusicStream {
public:
    // The thread starts at once; when it cannot, the system's error is
    // thrown and there is no stream.
    MusicStream(std::filesystem::path path, std::int32_t mixRate, double ringSeconds);
    // The files that may stand for one track, in the media index's order:
    // one that cannot be read, opened or converted is logged as "Music:
    // cannot play {path}: {reason}" and the next is tried, so that a broken
    // ".ogg" twin leaves the track to the file beside it. The last one's
    // failure is the stream's error(). No files fail as empty bytes do.
    MusicStream(std::vector<std::filesystem::path> paths, std::int32_t mixRate, double ringSeconds);
    MusicStream(std::vector<std::uint8_t> bytes, std::int32_t mixRate, double ringSeconds);
    MusicStream(MusicOpener open, std::int32_t mixRate, double ringSeconds);

    // Stops the thread and waits for it: at once when it waits for room in
    // the ring, else after the step it is decoding. The ring lives on with
    // whoever else holds it.
    ~MusicStream();

    MusicStream(MusicStream const&) = delete;
    MusicStream& operator=(MusicStream const&) = delete;

    [[nodiscard]] MusicState state() const noexcept { return state_.load(std::memory_order_acquire); }

    // The times the thread went back to the start of the file.
    [[nodiscard]] std::uint64_t loopCount() const noexcept { return loops_.load(std::memory_order_relaxed); }

    // Once state() has shown Playing (or Failed, when the file was opened).
    [[nodiscard]] MusicInfo const& info() const noexcept { return info_; }

    // Once state() has shown Failed.
    [[nodiscard]] std::string const& error() const noexcept { return error_; }

    [[nodiscard]] std::shared_ptr<FrameRing> const& ring() const noexcept { return ring_; }

private:
    MusicStream(std::vector<std::filesystem::path> paths, std::vector<std::uint8_t> bytes, MusicOpener open,
                std::int32_t mixRate, double ringSeconds);

    void run();
    // Nothing once the file has played (or failed while playing), else why
    // it could not start.
    [[nodiscard]] std::optional<std::string> start(std::size_t file);
    [[nodiscard]] core::Result<OpenedMusic, std::string> open(std::size_t file);
    void play(MusicDecoder& decoder, SDL_AudioStream* converter);
    void fail(std::string error);

    std::vector<std::filesystem::path> paths_;  // empty for bytes or an opener
    std::vector<std::uint8_t> bytes_;  // what the file decoders read in place
    MusicOpener opener_;
    std::int32_t mixRate_;
    std::shared_ptr<FrameRing> ring_;

    std::atomic<MusicState> state_{MusicState::Starting};
    MusicInfo info_;
    std::string error_;
    std::atomic<std::uint64_t> loops_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // with mutex_ held

    std::thread thread_;  // last: started once everything above is made
};

}  // namespace vastrel::client::audiomix
