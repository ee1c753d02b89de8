// A music stream's thread over decoders of the test's own: what it writes
// into the ring and when, its loops, its failures, and how it stops.
#include "client/audiomix/music_stream.h"

#include "client/audiomix/sound_file.h"
#include "support/test_files.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vastrel::client::audiomix {
namespace {

using test::waitFor;

using namespace std::chrono_literals;

// Runs MusicStream against a FakeDecoder whose samples are computed from the frame number, so a
// test can tell which frame it pulled out of the ring. fake() wraps a Track in the opener that the
// stream takes, the stream's thread reads the decoder and fills the ring, and pull() plays the
// audio thread's part. The shared Seen counts reads and rewinds, and can hold a read at its gate.
// stalled() waits until the thread has filled the ring and gone quiet, which the tests about room
// and stopping need before they compare counts.
constexpr std::int32_t kMixRate = 48000;

// What the decoder was asked, and a gate that holds its reads.
struct Seen {
    std::atomic<int> reads{0};
    std::atomic<int> rewinds{0};
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;

    // Sets the flag under the mutex and notifies after letting it go, so a decoder thread between
    // its check and its sleep in passGate() cannot miss the change.
    void hold(bool on) {
        {
            std::lock_guard const lock(mutex);
            held = on;
        }
        changed.notify_all();
    }
    // Blocks the decoding thread while held is set. The predicate is checked first, so an open
    // gate costs no wait and a spurious wake-up does not let a read through.
    void passGate() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !held; });
    }
};

struct Track {
    std::int32_t rate = kMixRate;
    std::int32_t channels = 2;
    std::size_t frames = 0;  // a pass; 0 yields nothing
    bool endless = false;
};

// Frame k of a pass: left (k % 1000 + 1) x 16, right its negative; further
// channels as the left.
std::int16_t sampleOf(std::uint64_t frame, int channel) {
    // Frame 0 gives 16, frame 999 gives 16000 and frame 1000 gives 16 again, so the value fits 16
    // bits and is never zero: silence cannot pass for a frame.
    auto const value = static_cast<std::int16_t>((frame % 1000 + 1) * 16);
    return channel == 1 ? static_cast<std::int16_t>(-value) : value;
}

// Dividing by 32768 is exact in a float (16 becomes 0.00048828125), which lets the tests compare
// with != and no tolerance.
float floatOf(std::uint64_t frame, int channel) { return float(sampleOf(frame, channel)) / 32768.0f; }

class FakeDecoder final : public MusicDecoder {
public:
    FakeDecoder(Track track, std::shared_ptr<Seen> seen) : track_(track), seen_(std::move(seen)) {}

    std::size_t read(std::span<std::int16_t> buffer) override {
        // Counted before the gate, so a test can see that a read has begun while it is still held
        // there.
        seen_->reads.fetch_add(1);
        seen_->passGate();
        auto const channels = static_cast<std::size_t>(track_.channels);
        // The span counts samples, not frames, and channels must not be 0 here: 2304 samples in
        // stereo are 1152 frames.
        std::size_t count = buffer.size() / channels;
        // The rest of the pass caps the count. At its end this is 0, which marks the end of the
        // file until rewind() sets position_ back.
        if (!track_.endless) count = std::min<std::size_t>(count, track_.frames - position_);
        for (std::size_t i = 0; i < count; ++i, ++position_)
            for (std::size_t c = 0; c < channels; ++c) buffer[i * channels + c] = sampleOf(position_, int(c));
        return count;
    }

    bool rewind() override {
        seen_->rewinds.fetch_add(1);
        position_ = 0;
        return true;
    }

private:
    Track track_;
    std::shared_ptr<Seen> seen_;
    std::uint64_t position_ = 0;
};

// The default Seen is made anew at each call of fake(), so tests that pass none share no counts.
// The opener holds a copy of the track and a share of seen, and so can outlive the caller's own.
MusicOpener fake(Track track, std::shared_ptr<Seen> seen = std::make_shared<Seen>()) {
    return [track, seen] {
        return core::Result<OpenedMusic, std::string>::success(
            OpenedMusic{MusicInfo{track.rate, track.channels, 1.0, MusicKind::OggVorbis},
                        std::make_unique<FakeDecoder>(track, seen)});
    };
}

// The next `frames` frames out of the ring as the audio thread takes them,
// a block at a time as they come.
std::vector<float> pull(FrameRing& ring, std::size_t frames) {
    std::vector<float> out(frames * 2);
    std::size_t done = 0;
    // A read may give fewer frames than asked, so done adds up what came and the next read starts
    // behind it. If the wait runs out, the test is marked as failed and the rest of out stays
    // zero.
    bool const came = waitFor([&] {
        done += static_cast<std::size_t>(
            ring.read(std::span(out).subspan(done * 2, std::min<std::size_t>(frames - done, 700) * 2)));
        return done == frames;
    });
    EXPECT_TRUE(came) << done << " of " << frames << " frames";
    return out;
}

// Waits until the thread waits for room: the ring has less than a chunk
// free and no read has come for a while.
bool stalled(MusicStream const& stream, Seen const& seen, std::uint64_t chunk) {
    return waitFor([&] {
        if (stream.ring()->freeFrames() >= chunk) return false;
        int const reads = seen.reads.load();
        // Little room alone does not prove that the thread rests, as it may be inside a step; an
        // unchanged count across the pause is the sign that it waits.
        std::this_thread::sleep_for(30ms);
        return seen.reads.load() == reads;
    });
}

TEST(MusicStream, ChunkFrames) {
    struct Case {
        std::int32_t mixRate, fileRate;
        std::uint64_t frames;
    };
    // Each expected value is 1152 x mixRate / fileRate rounded down, plus 64: 1152 x 48000 / 44100
    // is 1253.9, so 1253 + 64 = 1317.
    Case const cases[] = {
        {48000, 44100, 1317}, {48000, 48000, 1216}, {44100, 44100, 1216},
        {48000, 22050, 2571}, {48000, 8000, 6976},  {44100, 48000, 1122},
    };
    for (Case const& c : cases)
        EXPECT_EQ(musicChunkFrames(c.mixRate, c.fileRate), c.frames) << c.mixRate << " " << c.fileRate;
}

TEST(MusicStream, AShortTrackLoopsSeamlesslyAndCountsItsPasses) {
    MusicStream stream(fake(Track{.frames = 100}), kMixRate, 0.2);
    std::vector<float> const out = pull(*stream.ring(), 10000);
    std::size_t wrong = 0;
    for (std::size_t j = 0; j < 10000; ++j)
        if (out[2 * j] != floatOf(j % 100, 0) || out[2 * j + 1] != floatOf(j % 100, 1)) ++wrong;
    EXPECT_EQ(wrong, 0u);
    // 10000 frames are 100 passes of 100. The last pass can be in the ring before its rewind is
    // counted, so only 99 are certain.
    EXPECT_GE(stream.loopCount(), 99u);
    EXPECT_EQ(stream.state(), MusicState::Playing);
    EXPECT_EQ(stream.info().sampleRate, kMixRate);
    EXPECT_EQ(stream.info().channels, 2);
}

TEST(MusicStream, EveryFrameArrivesInOrderHoweverSlowlyItIsTaken) {
    MusicStream stream(fake(Track{.endless = true}), kMixRate, 0.2);
    std::size_t wrong = 0;
    // Runs on across the blocks, so a frame lost or doubled anywhere shifts all that follow. 40
    // blocks of 997 are 39880 frames, about 0.83 s through a ring asked to hold 0.2 s.
    std::uint64_t frame = 0;
    for (int block = 0; block < 40; ++block) {
        std::vector<float> const out = pull(*stream.ring(), 997);
        for (std::size_t i = 0; i < 997; ++i, ++frame)
            if (out[2 * i] != floatOf(frame, 0) || out[2 * i + 1] != floatOf(frame, 1)) ++wrong;
        if (block % 8 == 0) std::this_thread::sleep_for(15ms);
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(MusicStream, WritesOnlyWhenTheRingHasRoomForAChunk) {
    auto const seen = std::make_shared<Seen>();
    MusicStream stream(fake(Track{.rate = 44100, .endless = true}, seen), kMixRate, 0.1);
    FrameRing& ring = *stream.ring();
    EXPECT_EQ(ring.capacity(), 9600u);  // 0.2 s at least
    constexpr std::uint64_t kChunk = 1317;
    ASSERT_TRUE(stalled(stream, *seen, kChunk));
    // The thread stopped because less than a chunk was free, so more than 9600 - 1317 = 8283
    // frames must be waiting.
    EXPECT_GT(ring.available(), ring.capacity() - kChunk);

    // A frame short of a chunk's room: nothing more comes.
    std::uint64_t const missing = kChunk - 1 - ring.freeFrames();
    (void)pull(ring, missing);
    // Now 1316 frames are free and 8284 held. With 500 free after the stall, for example, missing
    // was 816. stalled() saw fewer than 1317 free, so the subtraction cannot wrap.
    std::uint64_t const held = ring.available();
    int const reads = seen->reads.load();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ring.available(), held);
    EXPECT_EQ(seen->reads.load(), reads);

    (void)pull(ring, 1);
    // The one frame taken makes room for exactly 1317, and the level can only get back to held if
    // the thread writes again.
    EXPECT_TRUE(waitFor([&] { return ring.available() >= held; }));
    EXPECT_GT(seen->reads.load(), reads);
}

TEST(MusicStream, AFileThatYieldsNothingFailsAfterTwoRewinds) {
    auto const seen = std::make_shared<Seen>();
    MusicStream stream(fake(Track{}, seen), kMixRate, 1.0);
    ASSERT_TRUE(waitFor([&] { return stream.state() == MusicState::Failed; }));
    EXPECT_EQ(stream.error(), "decoding stopped: the file looks damaged");
    EXPECT_EQ(stream.loopCount(), 2u);
    // Three empty reads with a rewind between them; the third ends the stream instead of rewinding
    // again.
    EXPECT_EQ(seen->reads.load(), 3);
    EXPECT_EQ(seen->rewinds.load(), 2);
    EXPECT_EQ(stream.ring()->available(), 0u);
}

TEST(MusicStream, FailuresBeforeItPlays) {
    test::TempFolder const folder;
    std::filesystem::path const missing = folder.path() / "Music" / "missing.mp3";
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 4 + 4 + 4 = 12.
    std::string const wav("RIFF\x04\x00\x00\x00WAVE", 12);
    auto const refusing = [] { return core::Result<OpenedMusic, std::string>::failure("it is not an OGG file"); };
    struct Case {
        char const* what;
        std::function<std::unique_ptr<MusicStream>()> make;
        std::string error;
    };
    // The streams are made in the loop, one at a time, from lambdas that refer to the locals
    // above. For the 1000 Hz case a chunk is 1152 x 48 + 64 = 55360 frames, against 48000 in a
    // second.
    std::vector<Case> const cases = {
        {"a missing file", [&] { return std::make_unique<MusicStream>(missing, kMixRate, 1.0); },
         "cannot read the file: " + readSoundFile(missing).error()},
        {"no bytes", [] { return std::make_unique<MusicStream>(std::vector<std::uint8_t>{}, kMixRate, 1.0); },
         "no MP3 or OGG Vorbis audio found in it"},
        {"a WAV file",
         [&] {
             return std::make_unique<MusicStream>(std::vector<std::uint8_t>(wav.begin(), wav.end()), kMixRate, 1.0);
         },
         "no MP3 or OGG Vorbis audio found in it"},
        {"a decoder refused", [&] { return std::make_unique<MusicStream>(MusicOpener(refusing), kMixRate, 1.0); },
         "it is not an OGG file"},
        // A step at 1,000 Hz is more than the second of ring.
        {"a rate too low",
         [] { return std::make_unique<MusicStream>(fake(Track{.rate = 1000, .endless = true}), kMixRate, 1.0); },
         "cannot convert 1000 Hz, 2 channels to 48000 Hz stereo (its rate is too low)"},
    };
    for (Case const& c : cases) {
        std::unique_ptr<MusicStream> const stream = c.make();
        ASSERT_TRUE(waitFor([&] { return stream->state() == MusicState::Failed; })) << c.what;
        EXPECT_EQ(stream->error(), c.error) << c.what;
        EXPECT_EQ(stream->ring()->available(), 0u) << c.what;
    }
    // SDL's own reason in the brackets.
    MusicStream const channels(fake(Track{.channels = 0, .endless = true}), kMixRate, 1.0);
    ASSERT_TRUE(waitFor([&] { return channels.state() == MusicState::Failed; }));
    // rfind with position 0 looks only at the start, so this checks the prefix and leaves the
    // reason after the bracket open.
    EXPECT_EQ(channels.error().rfind("cannot convert 48000 Hz, 0 channels to 48000 Hz stereo (", 0), 0u)
        << channels.error();
}

TEST(MusicStream, DestroyedWhileItWaitsForRoom) {
    auto const seen = std::make_shared<Seen>();
    auto stream = std::make_unique<MusicStream>(fake(Track{.endless = true}, seen), kMixRate, 0.2);
    // A share of its own, taken before the stream goes, keeps the ring alive for the checks after
    // reset().
    std::shared_ptr<FrameRing> const ring = stream->ring();
    ASSERT_TRUE(stalled(*stream, *seen, musicChunkFrames(kMixRate, kMixRate)));
    int const reads = seen->reads.load();
    std::uint64_t const held = ring->available();
    stream.reset();
    EXPECT_EQ(seen->reads.load(), reads);
    // The ring stays with whoever holds it, frames and all.
    EXPECT_EQ(ring->available(), held);
    // Nothing was taken before, so the oldest frame in the ring is still frame 0.
    EXPECT_EQ(pull(*ring, 1)[0], floatOf(0, 0));
}

TEST(MusicStream, DestroyedWhileItDecodesWaitsForTheStep) {
    auto const seen = std::make_shared<Seen>();
    // The gate closes before the stream exists, so its first read cannot slip through.
    seen->hold(true);
    auto stream = std::make_unique<MusicStream>(fake(Track{.endless = true}, seen), kMixRate, 1.0);
    ASSERT_TRUE(waitFor([&] { return seen->reads.load() == 1; }));
    std::atomic<bool> destroyed{false};
    // The destructor waits for the held read, and this test's own thread is the one that opens the
    // gate, so destroying the stream here would block for good.
    std::thread destroyer([&] {
        stream.reset();
        destroyed = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(destroyed.load());
    seen->hold(false);
    destroyer.join();
    EXPECT_TRUE(destroyed.load());
    // The step it was in, and none after.
    EXPECT_EQ(seen->reads.load(), 1);
}

}  // namespace
}  // namespace vastrel::client::audiomix
