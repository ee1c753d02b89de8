// Sound headers: WAV by its RIFF marks, OGG Vorbis through the decoder's
// header read within its fixed arena.
#include "media/audio_info.h"

#include <gtest/gtest.h>

namespace vastrel::client::audiomix {
namespace {

std::span<std::uint8_t const> bytesOf(std::string const& text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

TEST(AudioInfo, WavMarks) {
    EXPECT_TRUE(isWav(bytesOf(std::string("RIFF\x04\x00\x00\x00WAVE", 12))));
    EXPECT_FALSE(isWav(bytesOf("RIFF\x04\x00\x00\x00WAV")));
    EXPECT_FALSE(isWav(bytesOf("")));
    EXPECT_FALSE(isWav(bytesOf(std::string("RIFX\x04\x00\x00\x00WAVE", 12))));
}

TEST(AudioInfo, OggRefusals) {
    struct Case {
        char const* what;
        std::string bytes;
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
    std::vector<Case> const cases = {
        {"empty", "", "it is not an OGG file"},
        {"wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12), "it is not an OGG file"},
        {"only the mark", "OggS", "it is not an OGG Vorbis stream (another codec, or damaged)"},
        {"another codec", page, "it is not an OGG Vorbis stream (another codec, or damaged)"},
    };
    for (Case const& c : cases) {
        auto const info = readOggInfo(bytesOf(c.bytes));
        ASSERT_FALSE(info) << c.what;
        EXPECT_EQ(info.error(), c.error) << c.what;
    }
}

}  // namespace
}  // namespace vastrel::client::audiomix
