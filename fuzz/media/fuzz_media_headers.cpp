// Any bytes read as a picture header give a kind and a size inside the
// limits, or a reason; as OGG Vorbis, a stream's figures or a reason. No
// input makes the readers decode pixels or allocate what a header claims.
#include "media/audio_info.h"
#include "media/picture_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client;
    std::span<std::uint8_t const> const bytes(data, size);
    PictureKind const kind = pictureKindOf(bytes);
    auto const picture = readPictureInfo(bytes);
    if (picture) {
        PictureInfo const& info = picture.value();
        if (info.kind != kind || kind == PictureKind::Unknown) std::abort();
        if (info.width <= 0 || info.height <= 0) std::abort();
        if (std::uint64_t(info.width) * std::uint64_t(info.height) > kMaxPicturePixels) std::abort();
        if (info.alpha && info.kind != PictureKind::Png) std::abort();
    } else if (picture.error().empty()) {
        std::abort();
    }
    (void)audiomix::isWav(bytes);
    auto const sound = audiomix::readOggInfo(bytes);
    if (sound) {
        if (sound.value().channels <= 0 || sound.value().sampleRate <= 0) std::abort();
    } else if (sound.error().empty()) {
        std::abort();
    }
    return 0;
}
