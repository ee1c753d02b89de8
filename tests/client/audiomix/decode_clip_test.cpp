// Sound effects decoded into float stereo at the mix rate: WAV through SDL,
// OGG Vorbis through the media library's decoder, and the reasons for what
// neither takes.
#include "client/audiomix/decode_clip.h"

#include "support/audio_fixtures.h"
#include "support/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;
using Bytes = std::vector<std::uint8_t>;

Bytes textBytes(std::string const& text) { return Bytes(text.begin(), text.end()); }

double level(Clip const& clip, int channel) {
    // The first frames hold the resampler's run-in.
    return audio::channelLevel(std::span<float const>(clip.samples), 2, channel, 256);
}

// A mono 16-bit PCM WAV of `frames` samples at `rate`.
Bytes pcmWav(std::uint32_t rate, std::uint32_t frames) {
    Bytes data;
    for (std::uint32_t i = 0; i < frames; ++i) data.insert(data.end(), {0x00, 0x20});
    return audio::wavFile(audio::kWavPcm, 1, int(rate), 16, data);
}

// A 16-bit WAV whose data is one byte.
Bytes halfFrameWav() {
    Bytes wav = pcmWav(8000, 1);
    wav.pop_back();
    wav[4] -= 1;
    wav[40] = 1;
    return wav;
}

TEST(DecodeClip, MonoByteWavBecomesStereoAtTheMixRate) {
    auto const clip = decodeClip(audio::readFixture(audio::kMonoWav), 44100);
    ASSERT_TRUE(clip) << clip.error();
    Clip const& decoded = clip.value();
    ASSERT_EQ(decoded.samples.size() % 2, 0u);
    // Twice the file's 22,050 Hz frames, give or take the resampler's edges.
    double const expected = 2.0 * audio::kMonoTone.frames;
    EXPECT_NEAR(double(decoded.frames()), expected, 0.01 * expected);
    for (std::size_t i = 0; i < decoded.samples.size(); i += 2)
        ASSERT_EQ(decoded.samples[i], decoded.samples[i + 1]) << i;
    EXPECT_NEAR(level(decoded, 0), audio::toneLevel(audio::kMonoTone, 0), 0.05);
}

TEST(DecodeClip, OggKeepsItsChannelsApart) {
    auto const clip = decodeClip(audio::readFixture(audio::kStereoOgg), 48000);
    ASSERT_TRUE(clip) << clip.error();
    double const expected = 48000.0 * audio::kStereoTone.frames / audio::kStereoTone.sampleRate;
    EXPECT_NEAR(double(clip.value().frames()), expected, 0.01 * expected);
    for (int channel = 0; channel < 2; ++channel) {
        double const wanted = audio::toneLevel(audio::kStereoTone, channel);
        EXPECT_NEAR(level(clip.value(), channel), wanted, 0.1 * wanted) << channel;
    }

    auto const mono = decodeClip(audio::readFixture(audio::kMonoOgg), 44100);
    ASSERT_TRUE(mono) << mono.error();
    double const monoFrames = 2.0 * audio::kMonoTone.frames;
    EXPECT_NEAR(double(mono.value().frames()), monoFrames, 0.01 * monoFrames);
}

TEST(DecodeClip, Refusals) {
    struct Case {
        char const* what;
        Bytes bytes;
        std::int32_t mixRate;
        std::string error;  // a prefix when it ends in '('
    };
    std::vector<Case> const cases = {
        {"three bytes of the OGG mark", textBytes("Ogg"), 48000, "not a WAV file SDL can read ("},
        {"the OGG mark alone", textBytes("OggS"), 48000, "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"an OGG cut in its headers", audio::readFixture(audio::kOggCutInHeaders), 48000, "the file ends too soon"},
        {"an MP3", audio::readFixture(audio::kStereoMp3), 48000, "not a WAV file SDL can read ("},
        {"a WAV header alone", textBytes(std::string("RIFF\x04\x00\x00\x00WAVE", 12)), 48000,
         "not a WAV file SDL can read ("},
        {"no frame", pcmWav(48000, 0), 48000, "it holds no sound"},
        {"half a frame", halfFrameWav(), 48000, "it holds no sound"},
    };
    for (Case const& c : cases) {
        auto const clip = decodeClip(c.bytes, c.mixRate);
        ASSERT_FALSE(clip) << c.what;
        if (c.error.ends_with('(')) {
            EXPECT_TRUE(clip.error().starts_with(c.error)) << c.what << ": " << clip.error();
            EXPECT_TRUE(clip.error().ends_with(')')) << c.what << ": " << clip.error();
            EXPECT_GT(clip.error().size(), c.error.size() + 1) << c.what << ": SDL's reason is missing";
        } else {
            EXPECT_EQ(clip.error(), c.error) << c.what;
        }
    }
}

TEST(DecodeClip, OneFrameIsASound) {
    auto const clip = decodeClip(pcmWav(8000, 1), 8000);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ(clip.value().frames(), 1u);
    EXPECT_NEAR(clip.value().samples[0], 0.25f, 1e-6f);
    EXPECT_NEAR(clip.value().samples[1], 0.25f, 1e-6f);
    // Downsampled sixfold, one frame still makes one.
    auto const fewer = decodeClip(pcmWav(48000, 1), 8000);
    ASSERT_TRUE(fewer) << fewer.error();
    EXPECT_EQ(fewer.value().frames(), 1u);
}

TEST(DecodeClip, DataClaimingMoreThanTheFileHolds) {
    // What is there plays, as SDL plays a truncated file.
    Bytes wav = pcmWav(8000, 100);
    for (int i = 0; i < 4; ++i) wav[40 + std::size_t(i)] = std::uint8_t(0xF0000000u >> (8 * i));
    auto const clip = decodeClip(wav, 8000);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ(clip.value().frames(), 100u);
}

TEST(DecodeClip, TooLongForASoundEffect) {
    // A second at 48 kHz is far more than kMaxClipFrames when its header
    // says it was recorded at 1 Hz: refused before SDL makes the output.
    auto const clip = decodeClip(pcmWav(1, 48000), 48000);
    ASSERT_FALSE(clip);
    EXPECT_EQ(clip.error(), "it is too long for a sound effect");
}

}  // namespace
}  // namespace vastrel::client::audiomix
