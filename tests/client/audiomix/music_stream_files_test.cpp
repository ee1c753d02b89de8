// The generated OGG Vorbis and MP3 tones streamed as the mixer streams
// music: a second of the mix engine's output, pulled a block at a time as
// the audio thread pulls it, written as a WAV file and measured.
#include "client/audiomix/decode_clip.h"
#include "client/audiomix/mix_engine.h"
#include "client/audiomix/music_stream.h"
#include "client/audiomix/sound_file.h"
#include "core/text_encoding.h"
#include "media/media_index.h"

#include "sdk/log_lines.h"

#include "support/audio_fixtures.h"
#include "support/test_files.h"
#include "support/wait_for.h"
#include "support/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::audiomix {
namespace {

using test::waitFor;

namespace audio = test::audio;

constexpr std::int32_t kMixRate = 48000;
constexpr std::size_t kBlock = 1024;  // what the mixer's callback asks for at a time

// A second of the engine mixing the stream's music, a block at a time, each
// once the ring holds what the block takes (the prefill first), so that a
// busy machine makes the test slower rather than the music run dry.
std::vector<float> mixASecond(MusicStream const& stream) {
    MixEngine engine(kMixRate);
    engine.setMusicRing(stream.ring());
    FrameRing const& ring = *stream.ring();
    std::vector<float> out(std::size_t(kMixRate) * 2);
    for (std::size_t done = 0; done < std::size_t(kMixRate); done += kBlock) {
        std::uint64_t const needed = (done == 0 ? engine.lengths().prefill : 0) + kBlock + engine.lengths().margin;
        EXPECT_TRUE(waitFor([&] { return ring.available() >= needed; })) << done;
        std::size_t const frames = std::min(kBlock, std::size_t(kMixRate) - done);
        engine.mix(std::span(out).subspan(done * 2, frames * 2));
    }
    EXPECT_EQ(engine.underrunCount(), 0u);
    return out;
}

void expectTheTone(MusicStream const& stream, MusicKind kind, std::string const& wavName) {
    ASSERT_TRUE(waitFor([&] { return stream.state() != MusicState::Starting; }));
    ASSERT_EQ(stream.state(), MusicState::Playing) << stream.error();
    EXPECT_EQ(stream.info().kind, kind);
    EXPECT_EQ(stream.info().sampleRate, audio::kStereoTone.sampleRate);
    EXPECT_EQ(stream.info().channels, 2);
    EXPECT_NEAR(stream.info().seconds, 1.0, 0.06);

    std::vector<float> const mixed = mixASecond(stream);
    std::vector<std::uint8_t> const wav = audio::floatStereoWav(mixed, kMixRate);
    test::TempFolder const folder;
    std::filesystem::path const path =
        folder.write(wavName, std::string_view(reinterpret_cast<char const*>(wav.data()), wav.size()));

    // Read back as any WAV file is: the level of each channel after the
    // fade-in and the MP3 encoder's lead-in, and no peak near clipping.
    auto const bytes = readSoundFile(path);
    ASSERT_TRUE(bytes) << bytes.error();
    auto const clip = decodeClip(bytes.value(), kMixRate);
    ASSERT_TRUE(clip) << clip.error();
    std::vector<float> const& samples = clip.value().samples;
    ASSERT_EQ(samples.size(), mixed.size());
    for (int channel = 0; channel < 2; ++channel) {
        double const wanted = audio::toneLevel(audio::kStereoTone, channel);
        EXPECT_NEAR(audio::channelLevel(std::span<float const>(samples), 2, channel, 4800), wanted, 0.15 * wanted)
            << wavName << " " << channel;
    }
    float peak = 0.0f;
    for (float const sample : samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.4f) << wavName;
    EXPECT_LT(peak, 0.9f) << wavName;

    // The decoder ran ahead to the end of the file and started it again.
    EXPECT_TRUE(waitFor([&] { return stream.loopCount() >= 1; }));
    EXPECT_EQ(stream.state(), MusicState::Playing);
}

TEST(MusicStreamFiles, OggVorbisFromItsPath) {
    MusicStream const stream(std::filesystem::path(VASTREL_AUDIO_FIXTURES) / audio::kStereoOgg, kMixRate, 1.0);
    expectTheTone(stream, MusicKind::OggVorbis, "streamed-ogg.wav");
}

TEST(MusicStreamFiles, Mp3FromItsBytes) {
    MusicStream const stream(audio::readFixture(audio::kStereoMp3), kMixRate, 1.0);
    expectTheTone(stream, MusicKind::Mp3, "streamed-mp3.wav");
}

// The OGG Vorbis tone cut short inside its headers, as the track's twin
// beside its MP3.
std::vector<std::filesystem::path> brokenTwinAndMp3(test::TempFolder const& game) {
    std::vector<std::uint8_t> ogg = audio::readFixture(audio::kStereoOgg);
    ogg.resize(std::min<std::size_t>(ogg.size(), 60));
    auto text = [](std::vector<std::uint8_t> const& bytes) {
        return std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    };
    game.write("Music/theme.ogg", text(ogg));
    game.write("Music/theme.mp3", text(audio::readFixture(audio::kStereoMp3)));
    return MediaFiles(game.path()).findSoundFiles("Music/theme.mp3");
}

TEST(MusicStreamFiles, ABrokenOggTwinGivesWayToTheMp3BesideIt) {
    test::TempFolder const game;
    std::vector<std::filesystem::path> const files = brokenTwinAndMp3(game);
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(files[0].extension(), ".ogg") << "the OGG twin is offered first";
    {
        // The twin alone, the one file a lookup gives, leaves the track silent.
        MusicStream const twin(files[0], kMixRate, 1.0);
        ASSERT_TRUE(waitFor([&] { return twin.state() != MusicState::Starting; }));
        EXPECT_EQ(twin.state(), MusicState::Failed);
    }
    sdk::testing::LogSince log;
    MusicStream const stream(files, kMixRate, 1.0);
    expectTheTone(stream, MusicKind::Mp3, "streamed-after-twin.wav");
    std::vector<std::string> const lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Music: cannot play " + core::pathToUtf8(files[0]) + ": ")) << lines[0];
}

TEST(MusicStreamFiles, WhenNoFileOpensTheLastOnesReasonIsTheError) {
    test::TempFolder const game;
    std::vector<std::filesystem::path> const files = brokenTwinAndMp3(game);
    game.write("Music/theme.mp3", "no audio at all");
    sdk::testing::LogSince log;
    MusicStream const stream(files, kMixRate, 1.0);
    ASSERT_TRUE(waitFor([&] { return stream.state() != MusicState::Starting; }));
    EXPECT_EQ(stream.state(), MusicState::Failed);
    EXPECT_EQ(stream.error(), "no MP3 or OGG Vorbis audio found in it");
    EXPECT_EQ(log.count("Music: cannot play "), 1u) << "the last is the mixer's to report";
    EXPECT_EQ(log.count("theme.ogg"), 1u);

    MusicStream const none(std::vector<std::filesystem::path>{}, kMixRate, 1.0);
    ASSERT_TRUE(waitFor([&] { return none.state() != MusicState::Starting; }));
    EXPECT_EQ(none.state(), MusicState::Failed);
}

TEST(MusicStreamFiles, AnOggCutShortPlaysWhatItHasAndLoops) {
    MusicStream const stream(audio::readFixture(audio::kOggCutInAudio), kMixRate, 1.0);
    std::vector<float> taken(2 * kBlock);
    std::uint64_t frames = 0;
    ASSERT_TRUE(waitFor([&] {
        frames += stream.ring()->read(taken);
        return stream.loopCount() >= 3;
    }));
    EXPECT_EQ(stream.state(), MusicState::Playing) << stream.error();
    // Each pass gave the half of the tone that is there.
    EXPECT_GT(frames + stream.ring()->available(), std::uint64_t(kMixRate));
}

}  // namespace
}  // namespace vastrel::client::audiomix
