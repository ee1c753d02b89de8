#pragma once
// Reading the .zip archives in which mods travel. Archives come from other
// people, so an archive is vetted as a whole from its central directory
// before anything is unpacked: its size, its number of entries, the sizes
// it states, how its entries are packed and every name in it. The zip format
// itself is libzip's; only the end records are read here by hand, to bound
// the entry count before libzip builds its table of entries.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct zip;  // libzip's archive, kept out of this header

namespace vastrel::mods {

// The limits, all inclusive.
inline constexpr std::uint64_t kMaxZipFileBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxZipEntries = 100000;
inline constexpr std::uint64_t kMaxZipUnpackedBytes = std::uint64_t{1} << 31;
inline constexpr std::size_t kMaxZipNameBytes = 400;
// What the deflated entries may unpack to: this many times the bytes they
// take packed, and this much besides. A mod's pictures, data and scripts
// come nowhere near it; an archive of a few packed bytes that would fill a
// disk does.
inline constexpr std::uint64_t kMaxZipRatio = 200;
inline constexpr std::uint64_t kZipRatioAllowance = std::uint64_t{32} << 20;

// An archive open for reading: its bytes and libzip's reader over them. The
// reader points into the bytes, so the two move together and are never
// copied.
class ZipArchive {
public:
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&& other) noexcept;
    ZipArchive(ZipArchive const&) = delete;
    ZipArchive& operator=(ZipArchive const&) = delete;
    ~ZipArchive();

    [[nodiscard]] zip* reader() const noexcept { return reader_; }

private:
    friend core::Result<ZipArchive, std::string> openZipBytes(std::vector<std::uint8_t> bytes, std::string_view label);
    explicit ZipArchive(std::vector<std::uint8_t> bytes) noexcept;

    std::vector<std::uint8_t> bytes_;
    zip* reader_ = nullptr;
};

// One entry of a vetted listing, in the archive's own entry order.
struct ZipEntry {
    std::string name;        // as stored, UTF-8, '/' between folders, no trailing '/'
    std::uint64_t size = 0;  // the uncompressed size the archive states
    bool isDirectory = false;

    friend bool operator==(ZipEntry const&, ZipEntry const&) = default;
};

// 1 to 400 bytes, not starting with '/', no backslash, no ':' as the second
// byte, no control character below 32, and no empty, "." or ".." segment
// (one '/' at the very end is allowed, for a folder).
[[nodiscard]] bool isSafeZipName(std::string_view name) noexcept;

// Takes the file's size, refuses more than 1 GiB, reads it whole and opens
// it; messages begin with the path.
[[nodiscard]] core::Result<ZipArchive, std::string> openZipArchive(std::filesystem::path const& path);

// The same over bytes already read; `label` stands for the archive in
// messages.
[[nodiscard]] core::Result<ZipArchive, std::string> openZipBytes(std::vector<std::uint8_t> bytes,
                                                                 std::string_view label);

// Every entry, vetted: readable, stored or deflated without encryption, a
// safe UTF-8 name, a regular file or a folder (no link, no device), within
// the size and count limits, and no name both a file and a folder; then the
// deflated entries within kMaxZipRatio of their packed size (with the
// allowance). The first entry that fails refuses the archive. `label` serves only the messages.
[[nodiscard]] core::Result<std::vector<ZipEntry>, std::string> listZipEntries(std::string_view label,
                                                                              ZipArchive const& archive);

// openZipArchive, then listZipEntries: the read-only look at an archive.
[[nodiscard]] core::Result<std::vector<ZipEntry>, std::string> readZipListing(std::filesystem::path const& path);

}  // namespace vastrel::mods
