// Any bytes decoded as a picture, keyed and not, give an image of the size
// its header declares within the 64-megapixel bound, or a reason; black
// is transparent in a keyed picture unless the data is PNG. Small images
// then go through the operations textures are sized with.
#include "media/image.h"
#include "media/picture_decode.h"
#include "media/picture_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace vastrel::client;

void checkImage(Image const& image, PictureInfo const& info, bool keyed) {
    if (image.width != info.width || image.height != info.height) std::abort();
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) std::abort();
    if (!keyed || info.kind == PictureKind::Png) return;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        if ((image.pixels[at] | image.pixels[at + 1] | image.pixels[at + 2]) == 0 && image.pixels[at + 3] != 0) {
            std::abort();
        }
    }
}

void checkOperations(Image const& image) {
    if (image.width > 256 || image.height > 256) return;
    Image const half = resampleImage(image, image.width / 2 + 1, image.height / 3 + 1);
    if (half.pixels.size() != std::size_t(half.width) * std::size_t(half.height) * 4) std::abort();
    // What is transparent lends no colour.
    if (isFullyTransparent(image)) {
        for (std::uint8_t byte : half.pixels) {
            if (byte != 0) std::abort();
        }
    }
    Image const corner = cropImage(image, image.width / 2, -1, image.width, 3);
    if (corner.pixels.size() != std::size_t(corner.width) * 3 * 4) std::abort();
    Image const turned = rotateImage(image, 135, true);
    if (turned.width != image.width || turned.pixels.size() != image.pixels.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<std::uint8_t const> const bytes(data, size);
    auto const info = readPictureInfo(bytes);
    for (bool const keyed : {true, false}) {
        std::string error;
        std::optional<Image> const image = decodePicture(bytes, keyed, &error);
        if (!image) {
            if (error.empty()) std::abort();
            continue;
        }
        // Nothing decodes that the header check refused.
        if (!info) std::abort();
        checkImage(*image, info.value(), keyed);
        if (keyed) checkOperations(*image);
    }
    return 0;
}
