#include "media/vorbis_comments.h"

#include "media/audio_info.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace vastrel::client::audiomix {

namespace {

constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::uint8_t kContinuedPacket = 1;
constexpr std::uint8_t kFirstPage = 2;
constexpr std::size_t kIdentificationBytes = 30;
// The decoder copies the vendor and every comment into its arena, each
// with a pointer to it: a packet longer than the arena cannot open.
constexpr std::size_t kMaxCommentPacketBytes = kOggArenaBytes + 64;

struct Page {
    std::uint8_t flags = 0;
    std::span<std::uint8_t const> lacing;
    std::size_t body = 0;  // offset of the first body byte
};

enum class PageRead { Ok, Ends, Bad };

// The page that starts at `offset` as the decoder reads one: the capture
// pattern, structure version 0, the lacing values.
PageRead readPage(std::span<std::uint8_t const> bytes, std::size_t offset, Page& page) {
    if (bytes.size() - offset < kPageHeaderBytes) return PageRead::Ends;
    std::uint8_t const* header = bytes.data() + offset;
    if (std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) return PageRead::Bad;
    std::size_t const segments = header[26];
    if (bytes.size() - offset - kPageHeaderBytes < segments) return PageRead::Ends;
    page.flags = header[5];
    page.lacing = bytes.subspan(offset + kPageHeaderBytes, segments);
    page.body = offset + kPageHeaderBytes + segments;
    return PageRead::Ok;
}

std::uint32_t littleEndian32(std::uint8_t const* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

int commentHeaderError(std::span<std::uint8_t const> bytes) noexcept {
    // The identification page, as the decoder accepts it: a first page of
    // one packet of 30 bytes, a Vorbis identification header. Anything else
    // it refuses before the comments.
    Page page;
    if (readPage(bytes, 0, page) != PageRead::Ok || (page.flags & kFirstPage) == 0) return 0;
    if (page.lacing.size() != 1 || page.lacing[0] != kIdentificationBytes) return 0;
    if (bytes.size() - page.body < kIdentificationBytes) return 0;
    if (bytes[page.body] != 1 || std::memcmp(bytes.data() + page.body + 1, "vorbis", 6) != 0) return 0;

    // The comment packet starts the next page: a page the decoder cannot
    // read there stops it, but one without lacing values sends it reading
    // lengths from whatever follows. Later pages must carry the packet on;
    // where they do not, the decoder reads on past its end.
    std::size_t offset = page.body + kIdentificationBytes;
    if (readPage(bytes, offset, page) != PageRead::Ok) return 0;
    if (page.lacing.empty()) return VORBIS_invalid_setup;
    std::vector<std::uint8_t> packet;
    for (bool first = true;; first = false) {
        if (!first) {
            PageRead const read = readPage(bytes, offset, page);
            if (read == PageRead::Ends) return VORBIS_unexpected_eof;
            if (read == PageRead::Bad || page.lacing.empty() || (page.flags & kContinuedPacket) == 0)
                return VORBIS_invalid_setup;
        }
        std::size_t at = page.body;
        bool ended = false;
        for (std::uint8_t const segment : page.lacing) {
            if (bytes.size() - at < segment) return VORBIS_unexpected_eof;
            packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + segment));
            at += segment;
            if (packet.size() > kMaxCommentPacketBytes) return VORBIS_outofmem;
            if (segment < 255) {
                ended = true;
                break;
            }
        }
        if (ended) break;
        offset = at;
    }

    // Another packet type leaves the decoder refusing it without reading
    // any length.
    if (packet.size() < 7 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0) return 0;
    std::size_t at = 7;
    auto const length = [&](std::uint32_t& value) {
        if (packet.size() - at < 4) return false;
        value = littleEndian32(packet.data() + at);
        at += 4;
        return true;
    };
    std::uint32_t vendor = 0;
    if (!length(vendor) || vendor > packet.size() - at) return VORBIS_invalid_setup;
    at += vendor;
    std::uint32_t comments = 0;
    if (!length(comments) || comments > (packet.size() - at) / 4) return VORBIS_invalid_setup;
    // The decoder asks for a pointer a comment; it reckons the size in an int.
    if (comments > kOggArenaBytes / sizeof(char*)) return VORBIS_outofmem;
    for (std::uint32_t i = 0; i < comments; ++i) {
        std::uint32_t size = 0;
        if (!length(size) || size > packet.size() - at) return VORBIS_invalid_setup;
        at += size;
    }
    return 0;
}

}  // namespace vastrel::client::audiomix
