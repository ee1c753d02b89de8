// Sound data: WAV and OGG by their marks; OGG Vorbis opened, read for its
// figures, decoded whole and as a stream, each within its fixed arena, on
// the tones the build writes and on damaged or foreign files.
#include "media/audio_info.h"

#include "support/audio_fixtures.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;
using Bytes = std::vector<std::uint8_t>;

std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

Bytes fixture(char const* name) {
    Bytes bytes = audio::readFixture(name);
    EXPECT_FALSE(bytes.empty()) << name << " was not made by the build";
    return bytes;
}

Bytes sampleFile(char const* name) {
    std::string const text = test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "media" / name);
    EXPECT_FALSE(text.empty()) << name;
    return Bytes(text.begin(), text.end());
}

TEST(AudioInfo, WavMarks) {
    EXPECT_TRUE(isWav(bytesOf(std::string("RIFF\x04\x00\x00\x00WAVE", 12))));
    EXPECT_FALSE(isWav(bytesOf("RIFF\x04\x00\x00\x00WAV")));
    EXPECT_FALSE(isWav(bytesOf("")));
    EXPECT_FALSE(isWav(bytesOf(std::string("RIFX\x04\x00\x00\x00WAVE", 12))));
}

TEST(AudioInfo, OggMarks) {
    EXPECT_TRUE(isOggData(bytesOf("OggS")));
    EXPECT_TRUE(isOggData(bytesOf("OggS and more")));
    EXPECT_FALSE(isOggData(bytesOf("Ogg")));
    EXPECT_FALSE(isOggData(bytesOf("")));
    EXPECT_FALSE(isOggData(bytesOf("oggS")));
}

// Every way in gives the same reason for data it cannot open.
std::vector<std::pair<char const*, std::function<std::string(std::span<std::uint8_t const>)>>> const kReaders = {
    {"openVorbis", [](auto bytes) { auto r = openVorbis(bytes); return r ? std::string() : r.error(); }},
    {"readOggInfo", [](auto bytes) { auto r = readOggInfo(bytes); return r ? std::string() : r.error(); }},
    {"decodeVorbis", [](auto bytes) { auto r = decodeVorbis(bytes); return r ? std::string() : r.error(); }},
    {"openVorbisStream", [](auto bytes) { auto r = openVorbisStream(bytes); return r ? std::string() : r.error(); }},
};

TEST(AudioInfo, OggRefusals) {
    struct Case {
        char const* what;
        Bytes bytes;
        std::string error;
    };
    // A first page whose one packet is no Vorbis identification header.
    std::string page("OggS\x00\x02", 6);
    page.append(8, '\0');
    page += std::string("\x01\x00\x00\x00", 4);
    page += std::string("\x00\x00\x00\x00", 4);
    page += std::string("\x00\x00\x00\x00", 4);
    page += std::string("\x01\x1E", 2);
    page += std::string("\x01" "opus", 5);
    page.append(25, 'x');
    auto const text = [](std::string const& s) { return Bytes(s.begin(), s.end()); };
    std::vector<Case> const cases = {
        {"empty", {}, "it is not an OGG file"},
        {"three bytes", text("Ogg"), "it is not an OGG file"},
        {"wav header", text(std::string("RIFF\x04\x00\x00\x00WAVE", 12)), "it is not an OGG file"},
        {"wav file", fixture(audio::kMonoWav), "it is not an OGG file"},
        {"only the mark", text("OggS"), "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"the mark and rubbish", text("OggS" + std::string(200, '\x5A')),
         "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"another codec", text(page), "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"another codec's file", sampleFile("not-vorbis.ogg"),
         "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"cut in its headers", fixture(audio::kOggCutInHeaders), "the file ends too soon"},
    };
    for (Case const& c : cases) {
        for (auto const& [name, reader] : kReaders) EXPECT_EQ(reader(c.bytes), c.error) << c.what << ", " << name;
    }
}

TEST(AudioInfo, OggFigures) {
    for (auto const& [name, tone] : {std::pair{audio::kStereoOgg, audio::kStereoTone},
                                     std::pair{audio::kMonoOgg, audio::kMonoTone}}) {
        auto const info = readOggInfo(fixture(name));
        ASSERT_TRUE(info) << name << ": " << info.error();
        EXPECT_EQ(info.value().channels, tone.channels) << name;
        EXPECT_EQ(info.value().sampleRate, tone.sampleRate) << name;
        EXPECT_EQ(info.value().samples, std::uint64_t(tone.frames)) << name;
    }
}

TEST(AudioInfo, OggDecodedWhole) {
    for (auto const& [name, tone] : {std::pair{audio::kStereoOgg, audio::kStereoTone},
                                     std::pair{audio::kMonoOgg, audio::kMonoTone}}) {
        auto const sound = decodeVorbis(fixture(name));
        ASSERT_TRUE(sound) << name << ": " << sound.error();
        DecodedSound const& decoded = sound.value();
        EXPECT_EQ(decoded.sampleRate, tone.sampleRate) << name;
        EXPECT_EQ(decoded.channels, tone.channels) << name;
        ASSERT_EQ(decoded.samples.size(), std::size_t(tone.frames) * std::size_t(tone.channels)) << name;
        // Left first, then right: the two tones differ fourfold in level.
        for (int channel = 0; channel < tone.channels; ++channel) {
            double const level = audio::channelLevel(std::span<std::int16_t const>(decoded.samples), tone.channels, channel);
            EXPECT_NEAR(level, audio::toneLevel(tone, channel), 0.1 * audio::toneLevel(tone, channel))
                << name << ", channel " << channel;
        }
    }
}

TEST(AudioInfo, OggCutInItsAudio) {
    Bytes const bytes = fixture(audio::kOggCutInAudio);
    // It opens, and decodes as far as its pages go.
    auto const info = readOggInfo(bytes);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info.value().channels, 2);
    auto const sound = decodeVorbis(bytes);
    ASSERT_TRUE(sound) << sound.error();
    std::size_t const frames = sound.value().samples.size() / 2;
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, std::size_t(audio::kStereoTone.frames));
}

TEST(AudioInfo, OggStreamEndsAndRewinds) {
    Bytes const bytes = fixture(audio::kStereoOgg);
    auto stream = openVorbisStream(bytes);
    ASSERT_TRUE(stream) << stream.error();
    VorbisStream& vorbis = stream.value();
    EXPECT_EQ(vorbis.info().channels, 2);
    EXPECT_EQ(vorbis.info().sampleRate, 44100);
    EXPECT_EQ(vorbis.info().samples, std::uint64_t(audio::kStereoTone.frames));

    // An odd block size: reads stop at whole frames, never past the buffer.
    std::vector<std::int16_t> block(2 * 1000 + 1);
    std::vector<std::int16_t> first;
    std::size_t total = 0;
    for (std::size_t got; (got = vorbis.read(block)) > 0;) {
        ASSERT_LE(got, 1000u);
        if (first.empty()) first.assign(block.begin(), block.begin() + std::ptrdiff_t(got * 2));
        total += got;
    }
    EXPECT_EQ(total, std::size_t(audio::kStereoTone.frames));
    EXPECT_EQ(vorbis.read(block), 0u);

    ASSERT_TRUE(vorbis.rewind());
    std::vector<std::int16_t> again(first.size());
    std::size_t const got = vorbis.read(again);
    EXPECT_EQ(got * 2, first.size());
    EXPECT_EQ(again, first);

    // A buffer without room for one frame reads nothing.
    std::vector<std::int16_t> tooSmall(1);
    EXPECT_EQ(vorbis.read(tooSmall), 0u);
}

TEST(AudioInfo, OggStreamMoves) {
    Bytes const bytes = fixture(audio::kMonoOgg);
    auto stream = openVorbisStream(bytes);
    ASSERT_TRUE(stream) << stream.error();
    VorbisStream moved = std::move(stream).value();
    std::vector<std::int16_t> block(4096);
    std::size_t total = 0;
    for (std::size_t got; (got = moved.read(block)) > 0;) total += got;
    EXPECT_EQ(total, std::size_t(audio::kMonoTone.frames));
}

}  // namespace
}  // namespace vastrel::client::audiomix
