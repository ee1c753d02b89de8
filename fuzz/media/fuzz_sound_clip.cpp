// Any bytes decoded as a sound effect give a clip of whole float stereo
// frames within the length limit, or a reason.
#include "client/audiomix/decode_clip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::audiomix;
    auto const clip = decodeClip(std::span<std::uint8_t const>(data, size), 48000);
    if (!clip) {
        if (clip.error().empty()) std::abort();
        return 0;
    }
    std::vector<float> const& samples = clip.value().samples;
    if (samples.size() < 2 || samples.size() % 2 != 0) std::abort();
    if (clip.value().frames() > kMaxClipFrames) std::abort();
    return 0;
}
