/*
 * Tells what kind of picture a file holds and how large it is, and turns away those that should
 * not reach a decoder. Both readPictureInfo overloads end in infoOf, which checks in turn the
 * first bytes, the file size, stb_image's reading of the header, the pixel count and, for a BMP,
 * its own header against the file's length. The path overload tries the head of a large file first
 * and otherwise goes through readPictureBytes. readPictureSize stands apart: it asks stb_image
 * alone and applies none of those limits.
 */
#include "media/picture_info.h"

#include "core/files.h"
#include "core/format.h"

#include <stb_image.h>

#include <climits>
#include <system_error>

namespace vastrel::client {

namespace {

// Reads four bytes from `at` without a check, so the caller must have tested the length. Each byte
// is widened before its shift, which keeps a top byte of 0x80 or more out of a signed int's sign
// bit.
std::uint32_t little32(std::span<std::uint8_t const> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t little16(std::span<std::uint8_t const> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The sizes are held in 64 bits so that bmpPixelsFit can multiply them without wrapping.
struct BmpHeader {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t offset = 0;
};

// The figures of a BMP's own header, for checking what the info read found.
std::optional<BmpHeader> bmpHeader(std::span<std::uint8_t const> bytes) {
    // 26 bytes reach the end of the last field the 12-byte header needs, the bit count at 24.
    if (bytes.size() < 26) return std::nullopt;
    BmpHeader header;
    header.offset = little32(bytes, 10);
    std::uint32_t const size = little32(bytes, 14);
    // This short header has 16-bit sizes and no compression field, so compression stays 0 and the
    // rows are checked as uncompressed ones.
    if (size == 12) {
        header.width = little16(bytes, 18);
        header.height = little16(bytes, 20);
        header.bits = little16(bytes, 24);
        return header;
    }
    // 34 bytes reach the end of the compression field at 30. Any other size below 40 is refused,
    // because the reads that follow use the field places of the 40-byte header.
    if (size < 40 || bytes.size() < 34) return std::nullopt;
    auto const width = static_cast<std::int32_t>(little32(bytes, 18));
    auto const height = static_cast<std::int32_t>(little32(bytes, 22));
    // A negative width becomes 0, which can never equal the positive width infoOf compares it
    // with, so such a picture is refused as damaged.
    header.width = width < 0 ? 0 : std::uint64_t(width);
    // A negative height is a picture stored top row first.
    header.height = height < 0 ? std::uint64_t(-std::int64_t{height}) : std::uint64_t(height);
    header.bits = little16(bytes, 28);
    header.compression = little32(bytes, 30);
    return header;
}

// Whether an uncompressed BMP's rows fit in the file; the info read alone
// never looks past the header. Compressed pictures are left to the reader
// that draws them.
bool bmpPixelsFit(BmpHeader const& header, std::size_t fileSize) {
    // 0 means plain rows and 3 plain rows with channel masks; for these the byte length follows
    // from the size and bit count.
    if (header.compression != 0 && header.compression != 3) return true;
    // The width and height are bounded by kMaxPicturePixels checked before.
    std::uint64_t const row = (header.bits * header.width + 31) / 32 * 4;
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4
    // gives 32 bytes. Ten such rows from offset 54 need a file of at least 374 bytes.
    return header.offset + row * header.height <= fileSize;
}

}  // namespace

PictureKind pictureKindOf(std::span<std::uint8_t const> bytes) noexcept {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Each test looks at the length before it touches a byte, so an empty or very short span ends
    // as Unknown.
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return PictureKind::Png;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureKind::Bmp;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureKind::Jpeg;
    return PictureKind::Unknown;
}

std::string_view pictureKindName(PictureKind kind) noexcept {
    switch (kind) {
        case PictureKind::Bmp: return "BMP";
        case PictureKind::Png: return "PNG";
        case PictureKind::Jpeg: return "JPEG";
        case PictureKind::Unknown: break;
    }
    return "unknown";
}

namespace {

// The info from the first bytes of a file of `fileSize` bytes; the header
// is all it reads, and the size serves the checks against the file's end.
PictureInfoResult infoOf(std::span<std::uint8_t const> bytes, std::uint64_t fileSize) {
    PictureInfo info;
    info.kind = pictureKindOf(bytes);
    if (info.kind == PictureKind::Unknown) return PictureInfoResult::failure("it is not a BMP, PNG or JPEG picture");
    // stb_image takes the length as an int, so a longer span must be stopped before the cast
    // below. fileSize is tested separately because `bytes` may be just the head of a larger file.
    if (fileSize >= kMaxPictureFileBytes || bytes.size() > INT_MAX) {
        return PictureInfoResult::failure("the file is too large");
    }
    int width = 0;
    int height = 0;
    int components = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &components) == 0) {
        char const* const reason = stbi_failure_reason();
        return PictureInfoResult::failure(
            core::format("it cannot be read: {}", reason != nullptr ? reason : "its header is damaged"));
    }
    if (width <= 0 || height <= 0) return PictureInfoResult::failure("it cannot be read: it has no pixels");
    // Multiplied in 64 bits, since the product of two ints could overflow. 8192x8192 is exactly
    // the limit and passes; 8193x8192 does not.
    std::uint64_t const pixels = std::uint64_t(width) * std::uint64_t(height);
    if (pixels > kMaxPicturePixels) {
        return PictureInfoResult::failure(
            core::format("it cannot be read: at {}x{} it is larger than 64 megapixels", width, height));
    }
    if (info.kind == PictureKind::Bmp) {
        std::optional<BmpHeader> const header = bmpHeader(bytes);
        if (!header || header->width != std::uint64_t(width) || header->height != std::uint64_t(height)) {
            return PictureInfoResult::failure("it cannot be read: its BMP header is damaged");
        }
        // Measured against the whole file, not `bytes`: with only the head in hand, a larger BMP
        // would seem to end too soon.
        if (!bmpPixelsFit(*header, static_cast<std::size_t>(fileSize))) {
            return PictureInfoResult::failure("it cannot be read: the file ends before its pixels do");
        }
    }
    info.width = width;
    info.height = height;
    // Two components are grey with alpha, four are colour with alpha.
    info.alpha = info.kind == PictureKind::Png && (components == 2 || components == 4);
    return PictureInfoResult::success(info);
}

}  // namespace

PictureInfoResult readPictureInfo(std::span<std::uint8_t const> bytes) { return infoOf(bytes, bytes.size()); }

PictureInfoResult readPictureInfo(std::filesystem::path const& path) {
    // The head alone holds what the info needs, so a picture of any size
    // costs a mebibyte; a JPEG whose frame header lies further in, after
    // long metadata, is read whole.
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    // A file whose size cannot be had, a small one and one at the limit or above all skip the head
    // read; readPictureBytes below reads them or gives the reason.
    if (!error && size > kPictureInfoHeadBytes && size < kMaxPictureFileBytes) {
        if (auto const head = core::readFileHead(path, kPictureInfoHeadBytes); head && head.value().size() < size) {
            PictureInfoResult info = infoOf(head.value(), size);
            // A success is final, and so is a failed BMP or PNG. A failed JPEG goes on to the
            // whole read whatever its failure was.
            if (info || pictureKindOf(head.value()) != PictureKind::Jpeg) return info;
        }
    }
    BytesResult const bytes = readPictureBytes(path);
    if (!bytes) return PictureInfoResult::failure(bytes.error());
    return readPictureInfo(std::span<std::uint8_t const>(bytes.value()));
}

BytesResult readPictureBytes(std::filesystem::path const& path) {
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error) return BytesResult::failure("it cannot be opened");
    if (size >= kMaxPictureFileBytes) return BytesResult::failure("the file is too large");
    // The size was taken before the read, so the limit goes along with the read as well. It is
    // less one because kMaxPictureFileBytes itself is already refused.
    return readFileBytes(path, kMaxPictureFileBytes - 1);
}

std::optional<PictureSize> readPictureSize(std::filesystem::path const& path) {
    auto head = core::readFileHead(path, kPictureHeadBytes);
    if (!head || head.value().empty()) return std::nullopt;
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<std::uint8_t> const& bytes = head.value();
    // The head is at most 64 KiB, so the cast to int cannot lose anything. A picture whose size
    // lies further in gives none.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &components) == 0) {
        return std::nullopt;
    }
    return PictureSize{width, height};
}

}  // namespace vastrel::client
