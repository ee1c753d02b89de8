/*
 * Recognises sound data by its leading bytes, opens an OGG Vorbis decoder over it and reads the
 * stream's figures. openVorbis makes its own checks before it allocates the arena and hands the
 * bytes to stb_vorbis. The VorbisDecoder it returns owns arena and handle as a pair, and the
 * handle must be closed while the arena still exists. Both readOggInfo overloads end in the one
 * that takes an open decoder.
 */
#include "media/audio_info.h"

#include "core/format.h"
#include "media/vorbis_comments.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace vastrel::client::audiomix {

// The length test comes first, so neither comparison reads past a short or empty span. Bytes 4 to
// 7, the RIFF size field, are not looked at.
bool isWav(std::span<std::uint8_t const> bytes) noexcept {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool isOggData(std::span<std::uint8_t const> bytes) noexcept {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

namespace {

std::string decoderFailure(int error) {
    switch (error) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_feature_not_supported: return "it uses a feature of Vorbis that cannot be decoded";
        case VORBIS_unexpected_eof: return "the file ends too soon";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream:
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_stream_structure_version:
        case VORBIS_continued_packet_flag_invalid:
        case VORBIS_incorrect_stream_serial_number:
        case VORBIS_invalid_first_page:
        case VORBIS_bad_packet_type:
        case VORBIS_ogg_skeleton_not_supported: return "it is not an OGG Vorbis stream (another codec, or damaged)";
        default: break;
    }
    return core::format("it cannot be decoded (error {})", error);
}

}  // namespace

VorbisDecoder::VorbisDecoder(std::unique_ptr<char[]> arena, stb_vorbis* vorbis) noexcept
    : arena_(std::move(arena)), vorbis_(vorbis) {}

// Nulling the source's handle keeps its destructor from closing a decoder that now belongs here.
VorbisDecoder::VorbisDecoder(VorbisDecoder&& other) noexcept
    : arena_(std::move(other.arena_)), vorbis_(std::exchange(other.vorbis_, nullptr)) {}

VorbisDecoder& VorbisDecoder::operator=(VorbisDecoder&& other) noexcept {
    if (this != &other) {
        // Closing uses decoder state inside the old arena, so it must come before arena_ is
        // replaced, which frees that memory.
        if (vorbis_ != nullptr) stb_vorbis_close(vorbis_);
        // The decoder lives in the arena: it moves with it, in place.
        vorbis_ = std::exchange(other.vorbis_, nullptr);
        arena_ = std::move(other.arena_);
    }
    return *this;
}

// The body runs before the members are destroyed, so the arena is still there for the close.
VorbisDecoder::~VorbisDecoder() {
    if (vorbis_ != nullptr) stb_vorbis_close(vorbis_);
}

core::Result<VorbisDecoder, std::string> openVorbis(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<VorbisDecoder, std::string>;
    if (!isOggData(bytes)) return Result::failure("it is not an OGG file");
    // stb_vorbis takes the length as an int; this keeps the cast below from overflowing.
    if (bytes.size() > INT_MAX) return Result::failure("the file is too large");
    if (int const error = commentHeaderError(bytes); error != 0) return Result::failure(decoderFailure(error));
    // Every allocation of the decoder comes from this arena, never from the
    // sizes the stream's headers give.
    auto arena = std::make_unique_for_overwrite<char[]>(kOggArenaBytes);
    stb_vorbis_alloc alloc{arena.get(), static_cast<int>(kOggArenaBytes)};
    int error = 0;
    stb_vorbis* const vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (vorbis == nullptr) return Result::failure(decoderFailure(error));
    return Result::success(VorbisDecoder(std::move(arena), vorbis));
}

core::Result<OggInfo, std::string> readOggInfo(VorbisDecoder const& decoder) {
    using Result = core::Result<OggInfo, std::string>;
    stb_vorbis_info const info = stb_vorbis_get_info(decoder.get());
    OggInfo out;
    out.channels = info.channels;
    // The rate is unsigned in stb_vorbis: 0x80000000 would turn negative here and be refused by
    // the next check.
    out.sampleRate = static_cast<std::int32_t>(info.sample_rate);
    if (out.channels <= 0 || out.sampleRate <= 0) return Result::failure("it holds no sound");
    out.samples = stb_vorbis_stream_length_in_samples(decoder.get());
    return Result::success(out);
}

// The temporary decoder and its arena go on return; the result holds plain numbers and does not
// depend on them.
core::Result<OggInfo, std::string> readOggInfo(std::span<std::uint8_t const> bytes) {
    auto const decoder = openVorbis(bytes);
    if (!decoder) return core::Result<OggInfo, std::string>::failure(decoder.error());
    return readOggInfo(decoder.value());
}

}  // namespace vastrel::client::audiomix
