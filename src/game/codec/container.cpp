/*
 * Builds and checks the header that stands in front of a payload. On the way out, beginContainer
 * reserves zero bytes, the caller appends its payload, and finishContainer fills the header in
 * last, since it needs the final size and checksum. On the way in, openContainerUnchecked tests
 * magic, sizes, format and flags, and openContainer adds the checksum test. Writing and opening
 * must hash the same bytes from the same starting value, or good files would be refused.
 */
#include "game/codec/container.h"

#include "core/fnv1a_blocks.h"
#include "core/format.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/fnv1a.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vastrel::game {

namespace {

using OpenResult = core::Result<ContainerPayload, std::string>;

// A magic in this table has to be exactly eight characters: wrongMagic compares it with an
// eight-byte view, and a shorter or longer one would never be equal.
struct KnownKind {
    std::string_view magic;
    std::string_view kind;
};

// Every magic an opener can name when it finds it where another was expected.
constexpr std::array<KnownKind, 7> kKnownKinds{{
    {kStateMagic, kStateKind},
    {kOrdersMagic, kOrdersKind},
    {kSavedGameMagic, kSavedGameKind},
    {kOrdersFileMagic, kOrdersFileKind},
    {"VSTLPLRF", "orders file (.plr) of Vastrel 0.6"},
    {kTurnFileMagic, kTurnFileKind},
    {"VSTLTURN", "player turn file (.turn) of an earlier, unsigned form (ask the host for a new one)"},
}};

constexpr std::size_t kMagicSize = 8;

// Byte i receives bits 8i to 8i+7, whatever the byte order of the machine: 12 at width 4 becomes
// 12, 0, 0, 0. The width may be at most 8.
void putLittleEndian(std::uint8_t* out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t getLittleEndian(std::uint8_t const* in, std::size_t width) {
    std::uint64_t value = 0;
    // The widening cast comes before the shift because a byte would otherwise be promoted to int,
    // too narrow for the shifts of 32 and more that an eight-byte field needs.
    for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

std::string_view articleFor(std::string_view noun) {
    return !noun.empty() && std::strchr("aeiou", noun.front()) != nullptr ? "an" : "a";
}

// The message for bytes whose magic is not the expected one.
std::string wrongMagic(std::span<std::uint8_t const> bytes, std::string_view kind) {
    // Needs at least eight bytes; the caller has already turned shorter input away as truncated.
    std::string_view const found(reinterpret_cast<char const*>(bytes.data()), kMagicSize);
    for (KnownKind const& known : kKnownKinds) {
        if (known.magic == found) {
            return core::format("this is a Vastrel {}, not {} {}", known.kind, articleFor(kind), kind);
        }
    }
    if (classicfile::hasKeyHeader(bytes)) {
        return core::format(
            "this is a saved game of the original Farcourt Saga, not a Vastrel {}: open it with Load Game, or "
            "convert it with vastrel-convert",
            kind);
    }
    return core::format("not a Vastrel {}", kind);
}

}  // namespace

void beginContainer(std::vector<std::uint8_t>& bytes) {
    bytes.insert(bytes.end(), kContainerHeaderSize, std::uint8_t{0});
}

void finishContainer(std::vector<std::uint8_t>& bytes, std::string_view magic) {
    finishContainer(bytes, magic,
                    core::fnv1a64Blocks(kFnv1a64OffsetBasis,
                                        std::span<std::uint8_t const>(bytes).subspan(kContainerHeaderSize)));
}

void finishContainer(std::vector<std::uint8_t>& bytes, std::string_view magic, std::uint64_t checksum) {
    // The vector must already hold the 32 header bytes, or the length below would wrap around.
    // Bytes appended after this call would leave the stored length and checksum out of date.
    std::uint8_t* header = bytes.data();
    // Zeroing first pads a magic shorter than eight characters; the copy cuts off a longer one.
    std::fill(header, header + kMagicSize, std::uint8_t{0});
    std::memcpy(header, magic.data(), std::min(magic.size(), kMagicSize));
    putLittleEndian(header + 8, kCurrentFormat, 4);
    putLittleEndian(header + 12, 0, 4);
    putLittleEndian(header + 16, bytes.size() - kContainerHeaderSize, 8);
    putLittleEndian(header + 24, checksum, 8);
}

std::vector<std::uint8_t> makeContainer(std::string_view magic, std::span<std::uint8_t const> payload) {
    std::vector<std::uint8_t> bytes(kContainerHeaderSize + payload.size());
    // An empty payload may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!payload.empty()) std::memcpy(bytes.data() + kContainerHeaderSize, payload.data(), payload.size());
    finishContainer(bytes, magic);
    return bytes;
}

OpenResult openContainer(std::span<std::uint8_t const> bytes, std::string_view magic, std::string_view kind) {
    auto opened = openContainerUnchecked(bytes, magic, kind);
    if (!opened.ok()) return OpenResult::failure(opened.error());
    if (core::fnv1a64Blocks(kFnv1a64OffsetBasis, opened.value().opened.payload) != opened.value().checksum) {
        return OpenResult::failure(checksumMismatch(kind));
    }
    return OpenResult::success(opened.value().opened);
}

std::string checksumMismatch(std::string_view kind) {
    return core::format("the {} is corrupt (checksum mismatch)", kind);
}

core::Result<UncheckedPayload, std::string> openContainerUnchecked(std::span<std::uint8_t const> bytes,
                                                                   std::string_view magic, std::string_view kind) {
    using UncheckedResult = core::Result<UncheckedPayload, std::string>;
    std::size_t const n = bytes.size();
    // Only the bytes present are compared, so a file cut off inside its magic is called truncated,
    // not foreign. Empty input compares nothing, counts as a match and fails at the header size
    // test.
    std::size_t const compared = std::min(n, kMagicSize);
    bool const magicMatches = magic.size() >= compared &&
                              std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(compared),
                                         reinterpret_cast<std::uint8_t const*>(magic.data()));
    if (!magicMatches) {
        if (n < kMagicSize) return UncheckedResult::failure(core::format("the {} is truncated ({} bytes)", kind, n));
        return UncheckedResult::failure(wrongMagic(bytes, kind));
    }
    if (n < kContainerHeaderSize) {
        return UncheckedResult::failure(core::format("the {} is truncated ({} bytes)", kind, n));
    }

    auto const format = static_cast<std::uint32_t>(getLittleEndian(bytes.data() + 8, 4));
    auto const flags = static_cast<std::uint32_t>(getLittleEndian(bytes.data() + 12, 4));
    std::uint64_t const length = getLittleEndian(bytes.data() + 16, 8);
    std::uint64_t const checksum = getLittleEndian(bytes.data() + 24, 8);

    // The format is judged before flags and length, so a file from a newer version is reported as
    // such whatever its other fields hold.
    if (format > kCurrentFormat) {
        return UncheckedResult::failure(core::format(
            "the {} was written by a newer version of Vastrel (format {}; this build reads formats {} to {})", kind,
            format, kOldestFormat, kCurrentFormat));
    }
    if (format < kOldestFormat) {
        return UncheckedResult::failure(
            core::format("the {} uses an old format ({}) that this build no longer reads (formats {} to {})", kind,
                         format, kOldestFormat, kCurrentFormat));
    }
    if (flags != 0) {
        return UncheckedResult::failure(core::format("the {} uses unsupported features (flags {:#x})", kind, flags));
    }

    // Cannot wrap, as n is at least the header size here. Comparing the length with this
    // difference also avoids adding to a length read from the file, which could overflow. With 100
    // bytes, 68 are present: a length of 70 gives "68 of 70 bytes", a length of 60 gives 8
    // unexpected bytes.
    std::uint64_t const present = n - kContainerHeaderSize;
    if (present < length) {
        return UncheckedResult::failure(core::format("the {} is truncated ({} of {} bytes)", kind, present, length));
    }
    if (present > length) {
        return UncheckedResult::failure(
            core::format("the {} has {} unexpected bytes at the end", kind, present - length));
    }
    return UncheckedResult::success(
        UncheckedPayload{ContainerPayload{bytes.subspan(kContainerHeaderSize), format}, checksum});
}

}  // namespace vastrel::game
