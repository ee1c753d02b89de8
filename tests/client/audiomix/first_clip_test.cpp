// A sound effect from the files the media index offers for its name: a
// broken OGG twin gives way to the good WAV beside it, and says so once.
#include "client/audiomix/first_clip.h"

#include "core/text_encoding.h"
#include "media/media_index.h"

#include "sdk/log_lines.h"
#include "support/audio_fixtures.h"
#include "support/test_files.h"
#include "support/wav_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kMixRate = 48000;

std::string_view asText(Bytes const& bytes) {
    return {reinterpret_cast<char const*>(bytes.data()), bytes.size()};
}

// A second of a quiet mono 16-bit square wave at 22050 Hz.
Bytes goodWav() {
    Bytes data;
    for (int i = 0; i < 22050; ++i) {
        std::uint8_t const high = (i / 50) % 2 == 0 ? 0x10 : 0xF0;
        data.insert(data.end(), {0x00, high});
    }
    return audio::wavFile(audio::kWavPcm, 1, 22050, 16, data);
}

// The OGG Vorbis tone cut short inside its headers.
Bytes truncatedOgg() {
    Bytes ogg = audio::readFixture(audio::kStereoOgg);
    ogg.resize(std::min<std::size_t>(ogg.size(), 60));
    return ogg;
}

TEST(FirstClip, ABrokenOggTwinGivesWayToTheWavBesideIt) {
    test::TempFolder const game;
    Bytes const wav = goodWav();
    std::filesystem::path const oggPath = game.write("Sounds/crteplnt.ogg", asText(truncatedOgg()));
    game.write("Sounds/crteplnt.wav", asText(wav));
    MediaFiles const media(game.path());
    std::vector<std::filesystem::path> const files = media.findSoundFiles("Sounds/crteplnt.wav");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], oggPath) << "the OGG twin is offered first";
    EXPECT_FALSE(decodeFirstClip(std::span(files).first(1), kMixRate)) << "the twin alone is silent";

    sdk::testing::LogSince log;
    std::optional<Clip> const clip = decodeFirstClip(files, kMixRate);
    ASSERT_TRUE(clip);
    auto const wanted = decodeClip(wav, kMixRate);
    ASSERT_TRUE(wanted) << wanted.error();
    EXPECT_EQ(clip->samples, wanted.value().samples) << "the WAV is played";
    std::vector<std::string> const lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The file as the system names it (on Windows with backslashes only).
    EXPECT_TRUE(lines[0].starts_with("Sound: cannot play " + core::pathToUtf8(std::filesystem::path(oggPath).make_preferred()) +
                                     ": "))
        << lines[0];
}

TEST(FirstClip, NothingWhenNoFileDecodes) {
    test::TempFolder const game;
    std::filesystem::path const ogg = game.write("Sounds/boom.ogg", asText(truncatedOgg()));
    std::filesystem::path const text = game.write("Sounds/boom.wav", "not a sound");
    std::vector<std::filesystem::path> const files = {ogg, text, game.path() / "Sounds" / "gone.wav"};
    sdk::testing::LogSince log;
    EXPECT_FALSE(decodeFirstClip(files, kMixRate));
    EXPECT_EQ(log.count("Sound: cannot play "), 3u) << "each file once";
    EXPECT_EQ(log.count("gone.wav: No such file or directory"), 1u);
    EXPECT_FALSE(decodeFirstClip({}, kMixRate));
}

}  // namespace
}  // namespace vastrel::client::audiomix
