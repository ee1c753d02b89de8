/*
 * Finds the largest number of entries that the end of an archive claims, without libzip. It scans
 * backward over every place where an end record could start, and for each signature found also
 * follows a zip64 locator just in front of it. Nothing is decided here: the maximum goes back to
 * the caller, which compares it with its limit.
 */
#include "mods/zip_end_records.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::mods::detail {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;

// Goes from the highest byte down, so 50 4b 05 06 gives 0x06054b50. The caller must have checked
// that `at + width` lies within the bytes; a width above 8 would lose the top bytes.
std::uint64_t littleEndian(std::span<std::uint8_t const> bytes, std::size_t at, std::size_t width) noexcept {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[at + i];
    return value;
}

bool signatureAt(std::span<std::uint8_t const> bytes, std::size_t at, std::uint32_t signature) noexcept {
    return at + 4 <= bytes.size() && littleEndian(bytes, at, 4) == signature;
}

// Both counts of a zip64 end record (this disk's and the total).
std::uint64_t zip64Claim(std::span<std::uint8_t const> bytes, std::uint64_t at) noexcept {
    // `at` may be any 64-bit number taken from the archive. Subtracting from the size instead of
    // adding to `at` keeps a huge offset from wrapping past the check, and makes the cast below
    // lossless.
    if (at > bytes.size() || bytes.size() - at < kZip64EndSize) return 0;
    std::size_t const start = static_cast<std::size_t>(at);
    if (!signatureAt(bytes, start, kZip64EndSignature)) return 0;
    return std::max(littleEndian(bytes, start + 24, 8), littleEndian(bytes, start + 32, 8));
}

}  // namespace

std::uint64_t claimedEntryCount(std::span<std::uint8_t const> bytes) noexcept {
    if (bytes.size() < kEndSize) return 0;
    std::size_t const last = bytes.size() - kEndSize;
    // A comment of up to 65535 bytes may follow the record. For 100000 bytes, `last` is 99978 and
    // `first` is 34443; smaller archives are scanned from their start.
    std::size_t const first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    std::uint64_t claim = 0;
    // The test compares before it decrements, so the body sees `last` down to `first` inclusive,
    // and the unsigned index ends properly even when `first` is 0.
    for (std::size_t at = last + 1; at-- > first;) {
        if (!signatureAt(bytes, at, kEndSignature)) continue;
        claim = std::max({claim, littleEndian(bytes, at + 8, 2), littleEndian(bytes, at + 10, 2)});
        if (at < kZip64LocatorSize) continue;
        std::size_t const locator = at - kZip64LocatorSize;
        if (!signatureAt(bytes, locator, kZip64LocatorSignature)) continue;
        claim = std::max(claim, zip64Claim(bytes, littleEndian(bytes, locator + 8, 8)));
        // The record is also looked for directly before the locator, since the offset stated there
        // may lead elsewhere.
        if (locator >= kZip64EndSize) claim = std::max(claim, zip64Claim(bytes, locator - kZip64EndSize));
    }
    return claim;
}

}  // namespace vastrel::mods::detail
