#pragma once
// Archives made byte by byte, for the cases no zip writer makes: stated
// sizes that lie, claims of more entries than the directory holds, packing
// methods, encryption flags and file types set at will.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods::testing {

inline constexpr std::uint8_t kUnixSystem = 3;
inline constexpr std::uint32_t kRegularFile = 0100644U << 16;
inline constexpr std::uint32_t kSymbolicLink = 0120777U << 16;

struct CraftedEntry {
    std::string name;
    std::vector<std::uint8_t> data;           // the bytes as stored (packed ones for deflate)
    std::uint16_t method = 0;                 // 0 stored, 8 deflate, 12 bzip2
    std::uint16_t flags = 0;                  // bit 0: encrypted
    std::optional<std::uint64_t> statedSize;  // the data's size unless set
    std::optional<std::uint32_t> crc;         // the data's CRC-32 unless set
    std::uint8_t system = kUnixSystem;
    std::uint32_t attributes = kRegularFile;
};

struct CraftedTail {
    bool zip64 = false;                           // forced when there are more than 65534 entries
    std::optional<std::uint64_t> claimedEntries;  // what the end records say in place of the count
};

[[nodiscard]] std::vector<std::uint8_t> craftZip(std::span<CraftedEntry const> entries, CraftedTail tail = {});

[[nodiscard]] std::uint32_t crc32(std::span<std::uint8_t const> bytes) noexcept;
[[nodiscard]] std::vector<std::uint8_t> bytesOf(std::string_view text);

// A stored entry holding `text`.
[[nodiscard]] CraftedEntry storedEntry(std::string name, std::string_view text = {});

}  // namespace vastrel::mods::testing
