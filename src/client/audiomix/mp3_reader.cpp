/*
 * Decodes MP3 held in memory by giving libmpg123 read and seek callbacks over a byte span in place
 * of a file. openMp3 builds the handle, allows only 16-bit output, opens the stream and pins the
 * format it finds. The reader it returns measures, decodes and rewinds through that one handle, so
 * these calls share a single stream position.
 */
#include "client/audiomix/mp3_reader.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/types.h>

namespace vastrel::client::audiomix {

namespace {

constexpr char kNoAudio[] = "no MP3 audio found in it";

// The bytes as the decoder's file: a read position that never leaves them.
struct Memory {
    std::span<std::uint8_t const> bytes;
    // Stays within 0 to bytes.size(); both callbacks rely on this and keep it.
    std::size_t position = 0;
};

mpg123_ssize_t readMemory(void* handle, void* buffer, std::size_t count) {
    auto* const memory = static_cast<Memory*>(handle);
    // The subtraction cannot wrap, since position never passes the size. With 10 bytes, position 8
    // and count 4, n is 2; the next call gives 0, which libmpg123 takes as the end of the file.
    std::size_t const n = std::min(count, memory->bytes.size() - memory->position);
    if (n > 0) std::memcpy(buffer, memory->bytes.data() + memory->position, n);
    memory->position += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* const memory = static_cast<Memory*>(handle);
    auto const size = static_cast<off_t>(memory->bytes.size());
    off_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<off_t>(memory->position);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Tested before adding, so that base + offset cannot overflow. With 100 bytes, SEEK_END and
    // -100 lands on 0, while SEEK_END and 1 is refused and leaves the position alone. Landing
    // exactly on the end is allowed.
    if (offset < -base || offset > size - base) return -1;
    memory->position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { (void)mpg123_init(); });
}

}  // namespace

// Kept on the heap because libmpg123 holds the address of `memory`: moving an Mp3Reader moves only
// the pointer, and that address stays valid.
struct Mp3Reader::State {
    Memory memory;
    mpg123_handle* handle = nullptr;

    ~State() {
        if (handle != nullptr) mpg123_delete(handle);
    }
};

// The special members are defined here, where State is complete, because unique_ptr needs the full
// type to delete it.
Mp3Reader::Mp3Reader(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
Mp3Reader::Mp3Reader(Mp3Reader&&) noexcept = default;
Mp3Reader& Mp3Reader::operator=(Mp3Reader&&) noexcept = default;
Mp3Reader::~Mp3Reader() = default;

core::Result<Mp3Reader, std::string> openMp3(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<Mp3Reader, std::string>;
    initialiseOnce();
    // Owns the handle from its creation, so every failure return below frees it.
    auto state = std::make_unique<Mp3Reader::State>();
    state->memory.bytes = bytes;
    state->handle = mpg123_new(nullptr, nullptr);
    mpg123_handle* const handle = state->handle;
    if (handle == nullptr) return Result::failure(kNoAudio);
    // Gapless removal off: the information frame's counts are applied to
    // the length here, by the rule above. The end of the bytes is not
    // looked at, so that a stream without an information frame has no
    // length until it is scanned, rather than one guessed from its size.
    (void)mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_PEEK_END | MPG123_FORCE_SEEKABLE, 0.0);
    (void)mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    (void)mpg123_format_none(handle);
    // The format table was just emptied, so each rate the library knows is allowed again, in mono
    // and stereo but only as signed 16-bit.
    long const* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        (void)mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(handle, readMemory, seekMemory, nullptr) != MPG123_OK)
        return Result::failure(kNoAudio);
    if (mpg123_open_handle(handle, &state->memory) != MPG123_OK) return Result::failure(kNoAudio);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The rate limit keeps the later cast to 32 bits exact where long is wider. A positive channel
    // count is what read() divides by.
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || rate > INT_MAX ||
        channels <= 0)
        return Result::failure(kNoAudio);
    // The output keeps this format to the end, whatever later frames say.
    (void)mpg123_format_none(handle);
    (void)mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16);
    Mp3Reader reader(std::move(state));
    reader.sampleRate_ = static_cast<std::int32_t>(rate);
    reader.channels_ = channels;
    return Result::success(std::move(reader));
}

std::uint64_t Mp3Reader::frames() {
    mpg123_handle* const handle = state_->handle;
    // A negative length means no count is known yet, which leads to the scan below. A count of
    // 100,000 with delay 576 and padding 1,000 gives 98,424 frames.
    off_t const counted = mpg123_length(handle);
    if (counted >= 0) {
        long delay = -1;
        long padding = -1;
        double unused = 0.0;
        (void)mpg123_getstate(handle, MPG123_ENC_DELAY, &delay, &unused);
        (void)mpg123_getstate(handle, MPG123_ENC_PADDING, &padding, &unused);
        // Either is -1 when the frame does not give it.
        return framesAfterEncoderGaps(static_cast<std::uint64_t>(counted),
                                      static_cast<std::uint64_t>(std::max(delay, 0L)),
                                      static_cast<std::uint64_t>(std::max(padding, 0L)));
    }
    if (mpg123_scan(handle) != MPG123_OK) return 0;
    off_t const scanned = mpg123_length(handle);
    return scanned > 0 ? static_cast<std::uint64_t>(scanned) : 0;
}

std::size_t Mp3Reader::read(std::span<std::int16_t> buffer) {
    auto const channels = static_cast<std::size_t>(channels_);
    // Rounds down to whole frames: 7 samples in stereo make 3 frames, or 12 bytes.
    std::size_t const frames = buffer.size() / channels;
    std::size_t const bytes = frames * channels * sizeof(std::int16_t);
    std::size_t done = 0;
    int result = mpg123_read(state_->handle, buffer.data(), bytes, &done);
    // A change of format is announced once, with nothing decoded yet.
    if (result == MPG123_NEW_FORMAT && done == 0) result = mpg123_read(state_->handle, buffer.data(), bytes, &done);
    // `done` counts bytes and alone decides the answer, so frames decoded before an end or error
    // are still handed over.
    return done / (channels * sizeof(std::int16_t));
}

bool Mp3Reader::rewind() { return mpg123_seek(state_->handle, 0, SEEK_SET) >= 0; }

}  // namespace vastrel::client::audiomix
