/*
 * Plays one music track on a thread that starts in the constructor and ends in the destructor.
 * That thread runs run(), which tries the candidate files in turn through start(); start() opens a
 * file, makes an SDL converter for it and hands both to play(). play() decodes, converts and
 * writes to the ring in steps until it is told to stop or the decoder gives nothing more even
 * after rewinding. Other threads see progress through state_, whose release store publishes info_
 * and error_, while stop_ is guarded by mutex_.
 */
#include "client/audiomix/music_stream.h"

#include "client/audiomix/sound_file.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "core/thread_start.h"

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_thread.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace vastrel::client::audiomix {

namespace {

// One MPEG audio frame: the step in which both decoders are read.
constexpr std::size_t kStepFrames = 1152;
constexpr std::uint64_t kConverterSlack = 64;
constexpr double kShortestRingSeconds = 0.2;
constexpr auto kRoomWait = std::chrono::milliseconds(10);
constexpr std::size_t kConvertedFrameBytes = 2 * sizeof(float);

}  // namespace

// For example, 44,100 Hz and 0.5 seconds give 22,050 frames, while 0.1 seconds counts as 0.2 and
// gives 8,820.
std::uint64_t musicRingFrames(std::int32_t mixRate, double seconds) noexcept {
    // Written so that seconds that are not a number count as the shortest.
    double const held = seconds > kShortestRingSeconds ? seconds : kShortestRingSeconds;
    double const frames = static_cast<double>(mixRate) * held;
    // The negated test also catches a product that is not a number, as a rate of 0 with infinite
    // seconds makes.
    if (!(frames >= 1.0)) return 1;
    // Beyond any memory; kept from overflowing the conversion.
    if (frames >= 0x1p53) return std::uint64_t{1} << 53;
    return static_cast<std::uint64_t>(frames);
}

std::uint64_t musicChunkFrames(std::int32_t mixRate, std::int32_t fileRate) noexcept {
    auto const mix = static_cast<std::uint64_t>(std::max(mixRate, 0));
    auto const file = static_cast<std::uint64_t>(std::max(fileRate, 1));
    // From 44,100 to 48,000 Hz a step becomes 48,000 * 1,152 / 44,100 = 1,253 frames, so the
    // result is 1,317. A file rate below 1 counts as 1, which keeps the division defined.
    return mix * kStepFrames / file + kConverterSlack;
}

MusicStream::MusicStream(std::filesystem::path path, std::int32_t mixRate, double ringSeconds)
    : MusicStream(std::vector<std::filesystem::path>{std::move(path)}, {}, {}, mixRate, ringSeconds) {}

MusicStream::MusicStream(std::vector<std::filesystem::path> paths, std::int32_t mixRate, double ringSeconds)
    : MusicStream(std::move(paths), {}, {}, mixRate, ringSeconds) {}

MusicStream::MusicStream(std::vector<std::uint8_t> bytes, std::int32_t mixRate, double ringSeconds)
    : MusicStream({}, std::move(bytes), {}, mixRate, ringSeconds) {}

MusicStream::MusicStream(MusicOpener open, std::int32_t mixRate, double ringSeconds)
    : MusicStream({}, {}, std::move(open), mixRate, ringSeconds) {}

MusicStream::MusicStream(std::vector<std::filesystem::path> paths, std::vector<std::uint8_t> bytes,
                         MusicOpener open, std::int32_t mixRate, double ringSeconds)
    : paths_(std::move(paths)),
      bytes_(std::move(bytes)),
      opener_(std::move(open)),
      mixRate_(mixRate),
      ring_(std::make_shared<FrameRing>(musicRingFrames(mixRate, ringSeconds))),
      thread_([this] {
          core::threadStarted();
          run();
          // SDL keeps its error text per thread, and frees that of a thread
          // it did not start only when asked.
          SDL_CleanupTLS();
      }) {}

MusicStream::~MusicStream() {
    {
        // Set with the mutex held, so the change cannot fall between play()'s test of stop_ and
        // its wait, where the notification would be lost.
        std::lock_guard const lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// The text goes in before the release store: a thread that reads Failed through state() then also
// sees the finished error_, which is not written again.
void MusicStream::fail(std::string error) {
    error_ = std::move(error);
    state_.store(MusicState::Failed, std::memory_order_release);
}

core::Result<OpenedMusic, std::string> MusicStream::open(std::size_t file) {
    if (opener_) return opener_();
    if (file < paths_.size()) {
        auto read = readSoundFile(paths_[file]);
        if (!read) return core::Result<OpenedMusic, std::string>::failure("cannot read the file: " + read.error());
        // Replaces the bytes of the file tried before. Decoders read bytes_ in place, so the
        // earlier one must be gone by now; it is, since start() owns it and has returned.
        bytes_ = std::move(read).value();
    }
    return openMusic(bytes_);
}

void MusicStream::run() {
    // Bytes and an opener come without paths but still need one pass, with file 0.
    std::size_t const files = std::max<std::size_t>(paths_.size(), 1);
    for (std::size_t file = 0; file < files; ++file) {
        std::optional<std::string> why = start(file);
        // Nothing returned means play() was entered, so later files are not tried even when
        // decoding failed halfway.
        if (!why) return;
        if (file + 1 == files) {
            fail(std::move(*why));
            return;
        }
        // Reached only when another file follows, so paths_ has an entry at this index.
        core::logWarn("Music: cannot play {}: {}", core::escapeControlCharacters(core::pathToUtf8(paths_[file])),
                      *why);
    }
}

std::optional<std::string> MusicStream::start(std::size_t file) {
    auto opened = open(file);
    if (!opened) return opened.error();
    OpenedMusic music = std::move(opened).value();
    // Written before any state that lets other threads read it: Playing in play(), or Failed in
    // run().
    info_ = music.info;
    SDL_AudioSpec const from{SDL_AUDIO_S16, info_.channels, info_.sampleRate};
    SDL_AudioSpec const to{SDL_AUDIO_F32, 2, mixRate_};
    auto const cannotConvert = [&](char const* why) {
        return core::format("cannot convert {} Hz, {} channels to {} Hz stereo ({})", info_.sampleRate,
                            info_.channels, mixRate_, why);
    };
    SDL_AudioStream* const converter = SDL_CreateAudioStream(&from, &to);
    if (converter == nullptr) return cannotConvert(SDL_GetError());
    // A step that never fits would leave the track silent for good while
    // it claims to play.
    std::optional<std::string> why;
    // For a ring of 9,600 frames at 48,000 Hz, a file at 5,000 Hz needs 11,059 + 64 = 11,123
    // frames and is refused.
    if (musicChunkFrames(mixRate_, info_.sampleRate) > ring_->capacity()) {
        why = cannotConvert("its rate is too low");
    } else {
        play(*music.decoder, converter);
    }
    SDL_DestroyAudioStream(converter);
    return why;
}

void MusicStream::play(MusicDecoder& decoder, SDL_AudioStream* converter) {
    auto const channels = static_cast<std::size_t>(info_.channels);
    std::uint64_t const chunk = musicChunkFrames(mixRate_, info_.sampleRate);
    std::vector<std::int16_t> decoded(kStepFrames * channels);
    std::vector<float> converted(static_cast<std::size_t>(chunk) * 2);
    // Counts reads in a row without frames. The first two each rewind, the third fails the stream,
    // so a file that yields nothing cannot spin here for ever.
    int emptyReads = 0;
    state_.store(MusicState::Playing, std::memory_order_release);

    // Held whenever stop_ is tested, and released for the decoding so that the destructor can set
    // stop_ meanwhile.
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The audio thread never signals: it must not take the mutex.
        if (ring_->freeFrames() < chunk) {
            // Room is looked for again after at most 10 ms; the destructor's notification ends the
            // wait sooner.
            wake_.wait_for(lock, kRoomWait);
            continue;
        }
        lock.unlock();
        std::size_t const frames = decoder.read(decoded);
        if (frames > 0) {
            (void)SDL_PutAudioStreamData(converter, decoded.data(),
                                         static_cast<int>(frames * channels * sizeof(std::int16_t)));
            // Never more than `converted` holds. Output beyond this stays in the converter and
            // comes out with a later step.
            std::uint64_t const room = std::min(chunk, ring_->freeFrames());
            int const got =
                SDL_GetAudioStreamData(converter, converted.data(), static_cast<int>(room * kConvertedFrameBytes));
            if (got > 0) {
                // A frame is two floats, 8 bytes, so 10,024 bytes are 1,253 frames and 2,506
                // samples.
                std::size_t const whole = static_cast<std::size_t>(got) / kConvertedFrameBytes;
                (void)ring_->write(std::span<float const>(converted.data(), whole * 2));
            }
            emptyReads = 0;
        } else if (emptyReads >= 2) {
            lock.lock();
            fail("decoding stopped: the file looks damaged");
            return;
        } else {
            // What the converter still holds is not flushed: the start of
            // the next pass follows it without a gap.
            (void)decoder.rewind();
            ++emptyReads;
            loops_.fetch_add(1, std::memory_order_relaxed);
        }
        lock.lock();
    }
}

}  // namespace vastrel::client::audiomix
