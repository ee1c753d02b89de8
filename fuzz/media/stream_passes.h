#pragma once
// Reads a decoder the music stream will read (Vorbis or MP3) as the stream
// does: blocks of one MPEG frame, then a rewind and the same again. Each
// pass stops after a few blocks, enough to reach the end of small inputs
// without making long ones slow. A read of more frames than the buffer
// holds stops the fuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

template <typename Decoder>
void readTwoPasses(Decoder& decoder, std::size_t channels) {
    std::vector<std::int16_t> buffer(channels * 1152);
    for (int pass = 0; pass < 2; ++pass) {
        for (int block = 0; block < 64; ++block) {
            std::size_t const frames = decoder.read(buffer);
            if (frames > buffer.size() / channels) std::abort();
            if (frames == 0) break;
        }
        if (!decoder.rewind()) break;
    }
}
