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

// The span only views the string's bytes and does not own them. A temporary string passed in here
// lives until the end of the full expression, so the result must be used within it.
std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

// The check is EXPECT and not ASSERT because a fatal check needs a function that returns void. A
// sample that is missing or empty is thus recorded as a failure, and the caller goes on with no
// bytes.
Bytes sampleFile(char const* name) {
    std::string const text = test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "media" / name);
    EXPECT_FALSE(text.empty()) << name;
    return Bytes(text.begin(), text.end());
}

TEST(AudioInfo, WavMarks) {
    // The length 12 is given because the literal holds zero bytes; a string made from the pointer
    // alone would end at the first of them.
    EXPECT_TRUE(isWav(bytesOf(std::string("RIFF\x04\x00\x00\x00WAVE", 12))));
    EXPECT_FALSE(isWav(bytesOf("RIFF\x04\x00\x00\x00WAV")));
    EXPECT_FALSE(isWav(bytesOf("")));
    EXPECT_FALSE(isWav(bytesOf(std::string("RIFX\x04\x00\x00\x00WAVE", 12))));
}

// Four bytes decide, matched by case, and what follows them is not looked at. That is why data may
// pass here and still be refused by openVorbis.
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
    // The eight bytes of the page's granule position; the three fields of four bytes after it are
    // the stream's serial number, the page number and the checksum.
    page.append(8, '\0');
    page += std::string("\x01\x00\x00\x00", 4);
    page += std::string("\x00\x00\x00\x00", 4);
    page += std::string("\x00\x00\x00\x00", 4);
    // One segment, of 0x1E = 30 bytes: the five bytes of the mark below and 25 of filler.
    page += std::string("\x01\x1E", 2);
    page += std::string("\x01" "opus", 5);
    page.append(25, 'x');
    auto const text = [](std::string const& s) { return Bytes(s.begin(), s.end()); };
    // Data without the "OggS" mark gets the first text; data that has the mark but no Vorbis
    // header gets the second. A real Vorbis file that stops within its headers gets a third, so a
    // short file can be told from a foreign one.
    std::vector<Case> const cases = {
        {"empty", {}, "it is not an OGG file"},
        {"three bytes", text("Ogg"), "it is not an OGG file"},
        {"wav header", text(std::string("RIFF\x04\x00\x00\x00WAVE", 12)), "it is not an OGG file"},
        {"wav file", audio::readFixture(audio::kMonoWav), "it is not an OGG file"},
        {"only the mark", text("OggS"), "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"the mark and rubbish", text("OggS" + std::string(200, '\x5A')),
         "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"another codec", text(page), "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"another codec's file", sampleFile("not-vorbis.ogg"),
         "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"cut in its headers", audio::readFixture(audio::kOggCutInHeaders), "the file ends too soon"},
    };
    for (Case const& c : cases) {
        // A reader gives an empty text on success, so data that is opened by mistake also shows as
        // a mismatch. The message names both the case and the reader.
        for (auto const& [name, reader] : kReaders) EXPECT_EQ(reader(c.bytes), c.error) << c.what << ", " << name;
    }
}

// The decoder takes the comment header's lengths as they come: lengths
// that do not fit the packet are refused before it sees them.
TEST(AudioInfo, OggCommentHeaderChecked) {
    Bytes const good = audio::readFixture(audio::kStereoOgg);
    ASSERT_GT(good.size(), 200u);
    // The identification page is 58 bytes; the comment packet opens the
    // second page's body: its type, "vorbis", the vendor's length.
    std::size_t const page = 58;
    // An Ogg page header has 27 fixed bytes, the last of which, at offset 26, counts the lacing
    // values. The body starts after that many more bytes, so the position is read from the page
    // and not assumed.
    std::size_t const body = page + 27 + good[page + 26];
    // Type 3 marks the comment header. If the fixture were laid out otherwise, the patches below
    // would hit the wrong bytes, so the test stops here.
    ASSERT_EQ(good[body], 3);
    // One byte of type and the six letters of "vorbis" come before the vendor's length.
    std::size_t const vendorAt = body + 7;
    // The two low bytes of the little-endian length, enough for a vendor text shorter than 65536
    // bytes.
    std::uint32_t const vendor = good[vendorAt] | good[vendorAt + 1] << 8;
    // Past the length's own four bytes and the vendor text stands the number of comments; the
    // first comment's length follows it at countAt + 4.
    std::size_t const countAt = vendorAt + 4 + vendor;
    auto const patched = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = good;
        // Writes the low byte first: 4000, which is 0x0FA0, is stored as A0 0F 00 00.
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
        return bytes;
    };
    Bytes noLacing = good;
    // A page that claims no segments has no body, so there is no comment packet to find on it.
    noLacing[page + 26] = 0;
    struct Case {
        char const* what;
        Bytes bytes;
        std::string error;
    };
    std::string const damaged = "it is not an OGG Vorbis stream (another codec, or damaged)";
    // The lengths 2^32 - 1 and 2^31 - 1 are -1 and the largest value when read as signed 32-bit
    // numbers, so a check done in signed arithmetic or with a sum that wraps would let one
    // through. 4000 is a plain number that is merely too long. The cut file ends just before the
    // comment count, and so counts as short, not damaged.
    std::vector<Case> const cases = {
        {"vendor length 2^32 - 1", patched(vendorAt, 0xFFFFFFFFu), damaged},
        {"vendor length 2^31 - 1", patched(vendorAt, 0x7FFFFFFFu), damaged},
        {"vendor longer than the packet", patched(vendorAt, 4000), damaged},
        {"2^30 comments", patched(countAt, 0x40000000u), damaged},
        {"a comment longer than the packet", patched(countAt + 4, 0x80000000u), damaged},
        {"no lacing values on the comment page", noLacing, damaged},
        {"cut inside the comment packet", Bytes(good.begin(), good.begin() + std::ptrdiff_t(countAt)),
         "the file ends too soon"},
    };
    for (Case const& c : cases) {
        for (auto const& [name, reader] : kReaders) EXPECT_EQ(reader(c.bytes), c.error) << c.what << ", " << name;
    }
    EXPECT_TRUE(readOggInfo(patched(countAt, 0))) << "no comments at all is fine";
}

TEST(AudioInfo, OggFigures) {
    for (auto const& [name, tone] : {std::pair{audio::kStereoOgg, audio::kStereoTone},
                                     std::pair{audio::kMonoOgg, audio::kMonoTone}}) {
        // The file's bytes are a temporary that is gone after this statement, so the result has to
        // hold its own figures.
        auto const info = readOggInfo(audio::readFixture(name));
        ASSERT_TRUE(info) << name << ": " << info.error();
        EXPECT_EQ(info.value().channels, tone.channels) << name;
        EXPECT_EQ(info.value().sampleRate, tone.sampleRate) << name;
        // The samples figure counts frames, the same for one channel or two; the decoded buffer in
        // the next test holds frames times channels.
        EXPECT_EQ(info.value().samples, std::uint64_t(tone.frames)) << name;
    }
}

TEST(AudioInfo, OggDecodedWhole) {
    for (auto const& [name, tone] : {std::pair{audio::kStereoOgg, audio::kStereoTone},
                                     std::pair{audio::kMonoOgg, audio::kMonoTone}}) {
        auto const sound = decodeVorbis(audio::readFixture(name));
        ASSERT_TRUE(sound) << name << ": " << sound.error();
        DecodedSound const& decoded = sound.value();
        EXPECT_EQ(decoded.sampleRate, tone.sampleRate) << name;
        EXPECT_EQ(decoded.channels, tone.channels) << name;
        ASSERT_EQ(decoded.samples.size(), std::size_t(tone.frames) * std::size_t(tone.channels)) << name;
        // Left first, then right: the two tones differ fourfold in level.
        for (int channel = 0; channel < tone.channels; ++channel) {
            // Vorbis is lossy, so the level is compared within a tenth and not sample by sample.
            // Swapped channels would be off by a factor of four, far outside that margin.
            double const level =
                audio::channelLevel(std::span<std::int16_t const>(decoded.samples), tone.channels, channel);
            EXPECT_NEAR(level, audio::toneLevel(tone, channel), 0.1 * audio::toneLevel(tone, channel))
                << name << ", channel " << channel;
        }
    }
}

TEST(AudioInfo, OggCutInItsAudio) {
    Bytes const bytes = audio::readFixture(audio::kOggCutInAudio);
    // It opens, and decodes as far as its pages go.
    auto const info = readOggInfo(bytes);
    // The headers are whole, so opening succeeds; losing the end of the audio is not an error,
    // unlike a cut inside the headers.
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info.value().channels, 2);
    auto const sound = decodeVorbis(bytes);
    ASSERT_TRUE(sound) << sound.error();
    // The fixture is stereo, so two values make one frame. The count must be above zero and below
    // the full tone, which proves that decoding went on up to the cut.
    std::size_t const frames = sound.value().samples.size() / 2;
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, std::size_t(audio::kStereoTone.frames));
}

TEST(AudioInfo, OggStreamEndsAndRewinds) {
    // Declared before the stream and so destroyed after it: the bytes stay valid for as long as
    // the stream is used.
    Bytes const bytes = audio::readFixture(audio::kStereoOgg);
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
    // read() returns frames, not values, and 0 at the end. The block of 2001 values has room for
    // 1000 stereo frames and one value that is left over.
    for (std::size_t got; (got = vorbis.read(block)) > 0;) {
        ASSERT_LE(got, 1000u);
        // Keeps the first block for the comparison after the rewind; got frames are got * 2
        // values.
        if (first.empty()) first.assign(block.begin(), block.begin() + std::ptrdiff_t(got * 2));
        total += got;
    }
    EXPECT_EQ(total, std::size_t(audio::kStereoTone.frames));
    // A finished stream goes on answering 0 and does not start over by itself.
    EXPECT_EQ(vorbis.read(block), 0u);

    ASSERT_TRUE(vorbis.rewind());
    std::vector<std::int16_t> again(first.size());
    // The buffer is just as large as the first block, so both the count and the samples must come
    // out the same if the rewind went back to the very start.
    std::size_t const got = vorbis.read(again);
    EXPECT_EQ(got * 2, first.size());
    EXPECT_EQ(again, first);

    // A buffer without room for one frame reads nothing.
    std::vector<std::int16_t> tooSmall(1);
    EXPECT_EQ(vorbis.read(tooSmall), 0u);
}

TEST(AudioInfo, OggStreamMoves) {
    Bytes const bytes = audio::readFixture(audio::kMonoOgg);
    auto stream = openVorbisStream(bytes);
    ASSERT_TRUE(stream) << stream.error();
    // value() on the moved result gives an rvalue, so the stream is moved out of it. From here on
    // all reading goes through the new object, which must not depend on the address of the old
    // one.
    VorbisStream moved = std::move(stream).value();
    std::vector<std::int16_t> block(4096);
    std::size_t total = 0;
    // Mono, so the 4096 values have room for 4096 frames and the sum of the counts is the tone's
    // length.
    for (std::size_t got; (got = moved.read(block)) > 0;) total += got;
    EXPECT_EQ(total, std::size_t(audio::kMonoTone.frames));
}

}  // namespace
}  // namespace vastrel::client::audiomix
