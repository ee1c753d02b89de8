#pragma once
// What a picture file is and how large, read from its header only: a mod's
// file never makes these readers decode pixels or allocate what its header
// claims.

#include "core/result.h"
#include "media/media_files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client {

enum class PictureKind : std::uint8_t { Unknown = 0, Bmp = 1, Png = 2, Jpeg = 3 };

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(PictureSize const&, PictureSize const&) = default;
};

struct PictureInfo {
    PictureKind kind = PictureKind::Unknown;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool alpha = false;  // a PNG with an alpha channel
};

using PictureInfoResult = core::Result<PictureInfo, std::string>;

// A picture larger than this is refused whatever its header says.
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;
// Files of this size or more are refused unread.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{2} << 30;
// How much of a file readPictureSize looks at.
inline constexpr std::uint64_t kPictureHeadBytes = std::uint64_t{64} << 10;
// What readPictureInfo reads of a larger file.
inline constexpr std::uint64_t kPictureInfoHeadBytes = std::uint64_t{1} << 20;

// By the first bytes: the PNG signature, "BM", or FF D8 FF.
[[nodiscard]] PictureKind pictureKindOf(std::span<std::uint8_t const> bytes) noexcept;

// "BMP", "PNG", "JPEG"; "unknown" for anything else.
[[nodiscard]] std::string_view pictureKindName(PictureKind kind) noexcept;

// The kind, size and alpha of a whole picture file's bytes; failures "it is
// not a BMP, PNG or JPEG picture", "the file is too large", "it cannot be
// read: {reason}" (a header the reader refuses, a size beyond
// kMaxPicturePixels, a BMP whose pixels would run past the file's end).
[[nodiscard]] PictureInfoResult readPictureInfo(std::span<std::uint8_t const> bytes);
// The same for a file, from its first kPictureInfoHeadBytes (a JPEG whose
// frame header lies beyond them is read whole), with the media_files.h
// reasons when it cannot be read.
[[nodiscard]] PictureInfoResult readPictureInfo(std::filesystem::path const& path);

// A picture file whole: "the file is too large" at kMaxPictureFileBytes or
// more (before anything is read), else the media_files.h reasons.
[[nodiscard]] BytesResult readPictureBytes(std::filesystem::path const& path);

// Width and height from at most the first kPictureHeadBytes of the file;
// none when it cannot be read or its header is no picture's.
[[nodiscard]] std::optional<PictureSize> readPictureSize(std::filesystem::path const& path);

// The size at which the game draws the picture of that game-relative name
// ("Pictures/Races/X/X_Mini_Y.bmp"), or none.
[[nodiscard]] std::optional<PictureSize> expectedPictureSize(std::string_view name);

}  // namespace vastrel::client
