// Music files probed for rate, channels and length: OGG Vorbis by its mark,
// MP3 otherwise, with the encoder's delay and padding off the MP3 length
// where its information frame gives them.
#include "client/audiomix/music_probe.h"

#include "client/audiomix/mp3_reader.h"
#include "support/audio_fixtures.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;
using Bytes = std::vector<std::uint8_t>;

// Sample frames in one MPEG-1 Layer III frame, the unit in which a decoder gives out MP3 audio.
constexpr std::uint64_t kMpegFrame = 1152;

// The delay and the padding are judged one after the other, and each comes off only if at least
// that many frames are left. The count can therefore not wrap below zero.
TEST(MusicProbe, EncoderGapsComeOffOnlyWhenThereIsRoom) {
    struct Case {
        std::uint64_t counted, delay, padding, frames;
    };
    // Traced: 1152 - 529 = 623, and 46080 - 576 - 1404 = 44100, one second at 44,100 Hz. With 500
    // counted, a padding of 500 fits and leaves 0, while 501 does not fit and leaves 500.
    Case const cases[] = {
        {1152, 529, 0, 623},
        {500, 529, 0, 500},    // the delay is not taken ...
        {500, 529, 400, 100},  // ... and the padding is, from what is left
        {500, 529, 500, 0},
        {500, 529, 501, 500},
        {0, 0, 0, 0},
        {46080, 576, 1404, 44100},
    };
    for (Case const& c : cases)
        EXPECT_EQ(framesAfterEncoderGaps(c.counted, c.delay, c.padding), c.frames)
            << c.counted << " " << c.delay << " " << c.padding;
}

TEST(MusicProbe, OggVorbis) {
    for (auto const& [name, tone] : {std::pair{audio::kStereoOgg, audio::kStereoTone},
                                     std::pair{audio::kMonoOgg, audio::kMonoTone}}) {
        auto const info = probeMusic(audio::readFixture(name));
        ASSERT_TRUE(info) << name << ": " << info.error();
        EXPECT_EQ(info.value().kind, MusicKind::OggVorbis);
        EXPECT_EQ(info.value().sampleRate, tone.sampleRate);
        EXPECT_EQ(info.value().channels, tone.channels);
        // The length comes to exactly the tone's frame count over its rate, with no encoder gap
        // left in it.
        EXPECT_DOUBLE_EQ(info.value().seconds, double(tone.frames) / tone.sampleRate);
    }
}

TEST(MusicProbe, Mp3LengthWithAndWithoutItsInformationFrame) {
    auto const tagged = probeMusic(audio::readFixture(audio::kStereoMp3));
    ASSERT_TRUE(tagged) << tagged.error();
    EXPECT_EQ(tagged.value().kind, MusicKind::Mp3);
    EXPECT_EQ(tagged.value().sampleRate, 44100);
    EXPECT_EQ(tagged.value().channels, 2);
    // The delay and padding the encoder wrote down come off exactly.
    EXPECT_DOUBLE_EQ(tagged.value().seconds, double(audio::kStereoTone.frames) / 44100.0);

    auto const bare = probeMusic(audio::readFixture(audio::kStereoMp3NoInfo));
    ASSERT_TRUE(bare) << bare.error();
    EXPECT_EQ(bare.value().kind, MusicKind::Mp3);
    EXPECT_EQ(bare.value().sampleRate, 44100);
    EXPECT_EQ(bare.value().channels, 2);
    // Without it the length is every decoded frame, delay and padding
    // included: whole MPEG frames, within two of the tone.
    auto const frames = std::uint64_t(bare.value().seconds * 44100.0 + 0.5);
    // The seconds were turned back into frames with 0.5 added, so that a tiny rounding error in
    // the double does not lose a frame before this division.
    EXPECT_EQ(frames % kMpegFrame, 0u) << frames;
    EXPECT_GE(frames, std::uint64_t(audio::kStereoTone.frames));
    // Two MPEG frames are 2304 sample frames, the room left for delay and padding together.
    EXPECT_LT(frames, std::uint64_t(audio::kStereoTone.frames) + 2 * kMpegFrame);
}

TEST(MusicProbe, Refusals) {
    struct Case {
        char const* what;
        Bytes bytes;
        std::string error;
    };
    auto const text = [](std::string const& s) { return Bytes(s.begin(), s.end()); };
    std::string const notVorbis =
        test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "media" / "not-vorbis.ogg");
    // The mark decides which error is given. A file without the full four bytes "OggS" is searched
    // for MP3 and gets the general message, so "Ogg" alone does too; a file with the mark gets the
    // reason from the Vorbis side.
    std::vector<Case> const cases = {
        {"nothing", {}, "no MP3 or OGG Vorbis audio found in it"},
        {"a WAV file", audio::readFixture(audio::kMonoWav), "no MP3 or OGG Vorbis audio found in it"},
        {"three bytes of the OGG mark", text("Ogg"), "no MP3 or OGG Vorbis audio found in it"},
        {"another codec in OGG", text(notVorbis), "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"an OGG cut in its headers", audio::readFixture(audio::kOggCutInHeaders), "the file ends too soon"},
    };
    for (Case const& c : cases) {
        auto const info = probeMusic(c.bytes);
        ASSERT_FALSE(info) << c.what;
        EXPECT_EQ(info.error(), c.error) << c.what;
    }
}

TEST(Mp3Reader, DecodesTheToneAndStartsAgain) {
    Bytes const bytes = audio::readFixture(audio::kStereoMp3);
    auto mp3 = openMp3(bytes);
    ASSERT_TRUE(mp3) << mp3.error();
    Mp3Reader reader = std::move(mp3).value();
    ASSERT_EQ(reader.channels(), 2);
    EXPECT_EQ(reader.sampleRate(), 44100);

    // Room for one MPEG frame of two interleaved channels, 2304 samples.
    std::vector<std::int16_t> block(2 * kMpegFrame);
    std::vector<std::int16_t> all;
    // read() returns frames, not samples, so twice that number is copied. Zero marks the end of
    // the audio.
    for (std::size_t got; (got = reader.read(block)) > 0;)
        all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(got * 2));
    // Every frame decoded, the encoder's delay and padding with them.
    EXPECT_EQ(all.size() / 2 % kMpegFrame, 0u);
    EXPECT_GE(all.size() / 2, std::size_t(audio::kStereoTone.frames));
    for (int channel = 0; channel < 2; ++channel) {
        double const wanted = audio::toneLevel(audio::kStereoTone, channel);
        // The first two MPEG frames are left out, as the encoder's lead-in would pull the level
        // down. MP3 is lossy, hence the margin of 15 percent.
        EXPECT_NEAR(audio::channelLevel(std::span<std::int16_t const>(all), 2, channel, 2 * kMpegFrame), wanted,
                    0.15 * wanted)
            << channel;
    }
    // Reading on after the end keeps giving zero until the reader is rewound.
    EXPECT_EQ(reader.read(block), 0u);

    ASSERT_TRUE(reader.rewind());
    ASSERT_EQ(reader.read(block), kMpegFrame);
    // The same samples as on the first pass, so rewind() must also clear what the decoder carries
    // over from one frame to the next, not just the position in the file.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), all.begin()));
}

TEST(Mp3Reader, NoAudio) {
    std::string const text = "RIFF\x04\x00\x00\x00WAVE and no frames at all";
    auto const mp3 = openMp3(std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
    ASSERT_FALSE(mp3);
    // The reader's own message names MP3 alone; probeMusic(), which tries both kinds, words its
    // message for both.
    EXPECT_EQ(mp3.error(), "no MP3 audio found in it");
}

}  // namespace
}  // namespace vastrel::client::audiomix
