// Any bytes opened as OGG Vorbis give a decoder or a reason; decoded whole,
// a sound of whole frames within the length limit or a reason; as a stream,
// reads of whole frames that end, and a rewind that starts them again. The
// decoders never take memory beyond their arena.
#include "media/audio_info.h"
#include "stream_passes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::audiomix;
    std::span<std::uint8_t const> const bytes(data, size);
    auto const decoder = openVorbis(bytes);
    if (!decoder && decoder.error().empty()) std::abort();

    auto const sound = decodeVorbis(bytes);
    if (sound) {
        DecodedSound const& decoded = sound.value();
        if (decoded.channels <= 0 || decoded.sampleRate <= 0) std::abort();
        if (decoded.samples.empty() || decoded.samples.size() % static_cast<std::size_t>(decoded.channels) != 0)
            std::abort();
        if (decoded.samples.size() > kMaxDecodedSamples) std::abort();
    } else if (sound.error().empty()) {
        std::abort();
    }

    auto stream = openVorbisStream(bytes);
    if (!stream) {
        if (stream.error().empty()) std::abort();
        return 0;
    }
    VorbisStream& vorbis = stream.value();
    auto const channels = static_cast<std::size_t>(vorbis.info().channels);
    if (channels == 0 || vorbis.info().sampleRate <= 0) std::abort();
    readTwoPasses(vorbis, channels);
    return 0;
}
