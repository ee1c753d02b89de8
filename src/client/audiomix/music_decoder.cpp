/*
 * Turns a music file's bytes into a decoder behind the MusicDecoder interface. openMusic probes
 * the bytes first, and the kind found picks the reader; a template adapter then wraps either
 * reader, so that callers see one read and one rewind. An error from the probe or the reader is
 * passed on with its text unchanged.
 */
#include "client/audiomix/music_decoder.h"

#include "client/audiomix/mp3_reader.h"
#include "media/audio_info.h"

#include <utility>

namespace vastrel::client::audiomix {

namespace {

// VorbisStream and Mp3Reader read and rewind alike.
template <typename Reader>
class ReaderDecoder final : public MusicDecoder {
public:
    explicit ReaderDecoder(Reader reader) noexcept : reader_(std::move(reader)) {}

    std::size_t read(std::span<std::int16_t> buffer) override { return reader_.read(buffer); }
    bool rewind() override { return reader_.rewind(); }

private:
    Reader reader_;
};

template <typename Reader>
core::Result<OpenedMusic, std::string> opened(MusicInfo const& info, core::Result<Reader, std::string> reader) {
    using Result = core::Result<OpenedMusic, std::string>;
    if (!reader) return Result::failure(reader.error());
    return Result::success(OpenedMusic{info, std::make_unique<ReaderDecoder<Reader>>(std::move(reader).value())});
}

}  // namespace

core::Result<OpenedMusic, std::string> openMusic(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<OpenedMusic, std::string>;
    auto const probe = probeMusic(bytes);
    if (!probe) return Result::failure(probe.error());
    MusicInfo const& info = probe.value();
    if (info.kind == MusicKind::OggVorbis) return opened(info, openVorbisStream(bytes));
    // The probe's own MP3 reader is already destroyed; this one opens the bytes afresh and so
    // starts at the first frame.
    return opened(info, openMp3(bytes));
}

}  // namespace vastrel::client::audiomix
