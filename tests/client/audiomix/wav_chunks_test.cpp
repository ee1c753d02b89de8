// WAV chunk lengths cut to the bytes there are before SDL's loader, which
// would allocate what they claim.
#include "client/audiomix/wav_chunks.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::audiomix {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string le32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += char(value >> (8 * i));
    return out;
}

Bytes bytesOf(std::string const& text) { return Bytes(text.begin(), text.end()); }

TEST(WavChunks, LengthsPastTheEndAreCut) {
    std::string const head = "RIFF" + le32(100) + "WAVE";
    std::string const fmt = "fmt " + le32(2) + "ab";
    struct Case {
        char const* what;
        std::string bytes;
        std::string fitted;  // empty: the bytes serve as they are
    };
    std::vector<Case> const cases = {
        {"every length fits", head + fmt + "data" + le32(4) + "wxyz", ""},
        {"odd length, pad byte missing at the end", head + fmt + "data" + le32(3) + "xyz", ""},
        {"data claims 2.5 GB", head + fmt + "data" + le32(0x96000000u) + "x", head + fmt + "data" + le32(1) + "x"},
        {"the first chunk claims it all", head + "fmt " + le32(0xFFFFFFFFu) + "ab",
         head + "fmt " + le32(2) + "ab"},
        {"an odd chunk's pad byte skipped", head + "LIST" + le32(1) + "q" + "_" + "data" + le32(9) + "xy",
         head + "LIST" + le32(1) + "q" + "_" + "data" + le32(2) + "xy"},
        {"a chunk header cut short", head + fmt + "dat", ""},
        {"not even a RIFF header", "RIFF", ""},
        // The loader takes a file that opens with "WAVE" as one whose RIFF
        // header is missing.
        {"no RIFF header", "WAVE" + fmt + "data" + le32(0x96000000u) + "x", "WAVE" + fmt + "data" + le32(1) + "x"},
        {"neither mark", "RIFX" + le32(100) + "WAVE" + fmt + "data" + le32(0x96000000u) + "x", ""},
    };
    for (Case const& c : cases) EXPECT_EQ(wavWithFittingChunks(bytesOf(c.bytes)), bytesOf(c.fitted)) << c.what;
}

}  // namespace
}  // namespace vastrel::client::audiomix
