#include "media/picture_decode.h"

#include "core/log.h"
#include "core/text_encoding.h"
#include "media/picture_info.h"

#include <stb_image.h>

#include <memory>

namespace vastrel::client {

namespace {

std::optional<Image> refuse(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<Image> decodePicture(std::span<std::uint8_t const> bytes, bool keyed, std::string* error) {
    if (bytes.size() >= kMaxPictureFileBytes) return refuse(error, "the file is too large");
    PictureInfoResult const info = readPictureInfo(bytes);
    if (!info) return refuse(error, info.error());
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> const decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!decoded) {
        // The reason may be empty: an unknown chunk's is built of its type,
        // which a damaged file may start with a zero byte.
        char const* const reason = stbi_failure_reason();
        return refuse(error, reason != nullptr && *reason != '\0' ? reason : "it cannot be read");
    }
    // The header read and the decoder read the same bytes; a disagreement
    // would be a damaged file that one of them takes differently.
    if (width != info.value().width || height != info.value().height) {
        return refuse(error, "it cannot be read: its header is damaged");
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded.get(), decoded.get() + std::size_t{4} * std::size_t(width) * std::size_t(height));
    if (keyed && info.value().kind != PictureKind::Png) {
        for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
            if ((image.pixels[at] | image.pixels[at + 1] | image.pixels[at + 2]) == 0) image.pixels[at + 3] = 0;
        }
    }
    return image;
}

std::optional<Image> loadPicture(std::filesystem::path const& path, bool keyed) {
    std::string error;
    std::optional<Image> image;
    BytesResult const bytes = readPictureBytes(path);
    if (bytes) {
        image = decodePicture(std::span<std::uint8_t const>(bytes.value()), keyed, &error);
    } else {
        error = bytes.error();
    }
    if (!image) core::logWarn("Cannot load image {}: {}", core::pathToUtf8(path), error);
    return image;
}

}  // namespace vastrel::client
