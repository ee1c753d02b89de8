/*
 * Writes zip archives field by field, so that tests can state sizes, counts and checksums that do
 * not fit the data. craftZip puts down the entries with their local headers, then the central
 * directory, then the end records. This order is fixed, because each later part holds offsets and
 * sizes noted while the earlier ones were written. Nothing checks the values against the format: a
 * number too wide for its field loses its upper bytes.
 */
#include "zip_crafting.h"

#include <array>

namespace vastrel::mods::testing {

namespace {

// Collects the archive's bytes. Its size() is also the offset of the next byte written, which is
// how craftZip finds the positions it stores.
class Out {
public:
    void u16(std::uint64_t value) { put(value, 2); }
    void u32(std::uint64_t value) { put(value, 4); }
    void u64(std::uint64_t value) { put(value, 8); }
    void bytes(std::span<std::uint8_t const> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void text(std::string_view data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    [[nodiscard]] std::uint64_t size() const { return bytes_.size(); }
    // Moves the bytes out, so it has to be the last call.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void put(std::uint64_t value, int width) {
        // Lowest byte first, as zip wants it: 0x04034b50 becomes 50 4B 03 04. Bytes above the
        // width are dropped.
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::uint32_t crc32(std::span<std::uint8_t const> bytes) noexcept {
    // Built once, at the first call. Each slot holds the effect of eight shifts on one byte value,
    // so the loop below takes a whole byte per step.
    static std::array<std::uint32_t, 256> const table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::uint8_t const b : bytes) crc = table[(crc ^ b) & 0xFFU] ^ (crc >> 8);
    // Inverts the result, as the start value was all ones; empty input therefore gives 0.
    return crc ^ 0xFFFFFFFFU;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

CraftedEntry storedEntry(std::string name, std::string_view text) {
    CraftedEntry entry;
    entry.name = std::move(name);
    entry.data = bytesOf(text);
    // A trailing slash makes the entry a folder: Unix mode in the upper half, the DOS folder bit
    // 0x10 in the lower. The check for an empty name comes first because back() needs a character.
    if (!entry.name.empty() && entry.name.back() == '/') entry.attributes = (0040755U << 16) | 0x10;
    return entry;
}

std::vector<std::uint8_t> craftZip(std::span<CraftedEntry const> entries, CraftedTail tail) {
    constexpr std::uint16_t kTime = 0;
    // Month 1 in the bits from 5 up and day 1 below, since zero is valid for neither.
    constexpr std::uint16_t kDate = (1 << 5) | 1;
    Out out;
    std::vector<std::uint64_t> offsets;
    for (CraftedEntry const& entry : entries) {
        offsets.push_back(out.size());
        out.u32(0x04034b50);
        out.u16(20);
        out.u16(entry.flags);
        out.u16(entry.method);
        out.u16(kTime);
        out.u16(kDate);
        out.u32(entry.crc.value_or(crc32(entry.data)));
        out.u32(entry.data.size());
        // The stated size can be made up, but the packed size above is always the real one, so a
        // reader still finds the next entry.
        out.u32(entry.statedSize.value_or(entry.data.size()));
        out.u16(entry.name.size());
        out.u16(0);
        out.text(entry.name);
        out.bytes(entry.data);
    }
    std::uint64_t const directoryStart = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CraftedEntry const& entry = entries[i];
        out.u32(0x02014b50);
        // The high byte names the system, which decides how the attributes are to be read.
        out.u16((std::uint16_t{entry.system} << 8) | 20);
        out.u16(20);
        out.u16(entry.flags);
        out.u16(entry.method);
        out.u16(kTime);
        out.u16(kDate);
        out.u32(entry.crc.value_or(crc32(entry.data)));
        out.u32(entry.data.size());
        out.u32(entry.statedSize.value_or(entry.data.size()));
        out.u16(entry.name.size());
        out.u16(0);
        out.u16(0);
        out.u16(0);
        out.u16(0);
        out.u32(entry.attributes);
        // Offsets have 32 bits here, even with zip64, so a crafted archive must stay below 4 GiB.
        out.u32(offsets[i]);
        out.text(entry.name);
    }
    std::uint64_t const directorySize = out.size() - directoryStart;
    std::uint64_t const count = tail.claimedEntries.value_or(entries.size());
    // 0xFFFF in the short count means "see the zip64 record", so exactly 65535 entries need that
    // record already.
    bool const zip64 = tail.zip64 || entries.size() >= 0xFFFF;
    if (zip64) {
        std::uint64_t const recordStart = out.size();
        out.u32(0x06064b50);
        // The bytes that follow this field in the record: 2 + 2 + 4 + 4 and four times 8.
        out.u64(44);
        out.u16(45);
        out.u16(45);
        out.u32(0);
        out.u32(0);
        out.u64(count);
        out.u64(count);
        out.u64(directorySize);
        out.u64(directoryStart);
        out.u32(0x07064b50);
        out.u32(0);
        // The locator tells where the zip64 record starts; a reader comes to it from the end
        // record behind it.
        out.u64(recordStart);
        out.u32(1);
    }
    // Without zip64 a claim keeps its lower 16 bits: 70000 would be written as 4464.
    std::uint64_t const shortCount = zip64 ? 0xFFFF : count & 0xFFFF;
    out.u32(0x06054b50);
    out.u16(0);
    out.u16(0);
    out.u16(shortCount);
    out.u16(shortCount);
    out.u32(directorySize);
    out.u32(directoryStart);
    out.u16(0);
    return out.take();
}

}  // namespace vastrel::mods::testing
