/*
 * Decodes the bytes of a sound file, WAV or Ogg Vorbis, into a clip of stereo float samples at the
 * mixer's rate. Both formats end in the same conversion step, which checks size and length before
 * SDL allocates the output. Failures come back as text for the caller, and buffers made by SDL are
 * freed on every path by their owner object.
 */
#include "client/audiomix/decode_clip.h"

#include "client/audiomix/wav_chunks.h"
#include "core/format.h"

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace vastrel::client::audiomix {

namespace {

using ClipResult = core::Result<Clip, std::string>;

struct SdlFree {
    void operator()(Uint8* data) const noexcept { SDL_free(data); }
};
using SdlBuffer = std::unique_ptr<Uint8, SdlFree>;

ClipResult convert(SDL_AudioSpec const& source, Uint8 const* data, std::size_t bytes, std::int32_t mixRate) {
    // SDL takes the length as an int, so this bound keeps the cast further down from overflowing.
    if (bytes > INT_MAX) return ClipResult::failure("its format cannot be converted (it is too large)");
    int const frameBytes = SDL_AUDIO_FRAMESIZE(source);
    // SDL refuses an empty source as a bad parameter; this says what it is.
    if (data == nullptr || bytes < static_cast<std::size_t>(std::max(frameBytes, 1)))
        return ClipResult::failure("it holds no sound");
    // Checked before SDL makes the output, which a low source rate can make
    // many times larger than the input.
    if (frameBytes > 0 && source.freq > 0 && mixRate > 0) {
        std::uint64_t const frames = bytes / static_cast<std::uint64_t>(frameBytes);
        // Multiplied before dividing to keep precision; 64 bits hold the product, as both factors
        // stay below 2^31. For example, 8000 frames at 8000 Hz become 48000 frames at a mix rate
        // of 48000.
        std::uint64_t const converted =
            frames * static_cast<std::uint64_t>(mixRate) / static_cast<std::uint64_t>(source.freq);
        if (converted > kMaxClipFrames) return ClipResult::failure("it is too long for a sound effect");
    }
    SDL_AudioSpec const target{SDL_AUDIO_F32, 2, mixRate};
    Uint8* out = nullptr;
    int outBytes = 0;
    if (!SDL_ConvertAudioSamples(&source, data, static_cast<int>(bytes), &target, &out, &outBytes))
        return ClipResult::failure(core::format("its format cannot be converted ({})", SDL_GetError()));
    // Owned from here on, so the early return below and a throwing resize both free the buffer.
    SdlBuffer const owned(out);
    // An output frame is two floats, 8 bytes: 4096 bytes make 512 frames. Very short input can
    // convert to none, which counts as no sound.
    std::size_t const frames = outBytes > 0 ? static_cast<std::size_t>(outBytes) / (2 * sizeof(float)) : 0;
    if (frames == 0) return ClipResult::failure("it holds no sound");
    Clip clip;
    clip.samples.resize(frames * 2);
    SDL_memcpy(clip.samples.data(), out, frames * 2 * sizeof(float));
    return ClipResult::success(std::move(clip));
}

}  // namespace

ClipResult decodeClip(std::span<std::uint8_t const> bytes, std::int32_t mixRate) {
    // Data that is neither format falls through to the WAV loader, whose error message then
    // describes it.
    if (!isWav(bytes) && isOggData(bytes)) {
        auto const sound = decodeVorbis(bytes);
        if (!sound) return ClipResult::failure(sound.error());
        DecodedSound const& decoded = sound.value();
        SDL_AudioSpec const source{SDL_AUDIO_S16, decoded.channels, decoded.sampleRate};
        // The converter counts bytes, not samples, hence the multiplication by the sample size.
        return convert(source, reinterpret_cast<Uint8 const*>(decoded.samples.data()),
                       decoded.samples.size() * sizeof(std::int16_t), mixRate);
    }
    // An empty result means that the original bytes are used as they are. The vector must outlive
    // the loading below, because the stream reads this memory in place without copying it.
    std::vector<std::uint8_t> const fitted = wavWithFittingChunks(bytes);
    std::span<std::uint8_t const> const wav = fitted.empty() ? bytes : std::span<std::uint8_t const>(fitted);
    SDL_IOStream* const stream = SDL_IOFromConstMem(wav.data(), wav.size());
    if (stream == nullptr) return ClipResult::failure(SDL_GetError());
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The loader closes the stream, whatever it finds.
    if (!SDL_LoadWAV_IO(stream, true, &source, &data, &length))
        return ClipResult::failure(core::format("not a WAV file SDL can read ({})", SDL_GetError()));
    SdlBuffer const owned(data);
    return convert(source, data, length, mixRate);
}

}  // namespace vastrel::client::audiomix
