#include "game/codec/game_state_codec.h"

#include "core/format.h"
#include "game/codec/container.h"
#include "game/codec/fnv1a.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vastrel::game {

namespace {

using DecodeResult = core::Result<GameState, std::string>;

// Counts the bytes a payload takes without keeping them. Sizing a large
// state first costs a small fraction of writing it and saves the vector's
// repeated growth, which otherwise costs more than the writing itself.
class ByteCounter final : public ByteOutput<ByteCounter> {
public:
    explicit ByteCounter(std::uint32_t version) noexcept : ByteOutput(version) {}
    void append(std::uint8_t const* /*data*/, std::size_t size) noexcept { count_ += size; }
    [[nodiscard]] std::size_t count() const noexcept { return count_; }

private:
    std::size_t count_ = 0;
};

// Writes a payload into room made for it beforehand: each field is a copy
// of a few bytes, where appending each to a vector would cost more than the
// writing itself. Writes nothing beyond the room and says so.
//
// It also hashes the bytes as they are written. The checksum's chain of
// multiplications, a few cycles for every byte, is the slowest part of an
// encode; hashed as the writing goes it runs beside the walk over the state
// instead of after it, in a pass of its own over the finished payload. It
// hashes whole blocks of a fixed size (steps without a loop, the hash
// through memory once a block rather than once a field), and only blocks
// written a block ago: a block loaded straight after its last field was
// stored waits for those small stores to reach the cache.
class RoomWriter final : public ByteOutput<RoomWriter> {
public:
    RoomWriter(std::uint8_t* begin, std::uint8_t* end, std::uint32_t version) noexcept
        : ByteOutput(version), next_(begin), end_(end), hashed_(begin) {}

    [[gnu::always_inline]] void append(std::uint8_t const* data, std::size_t size) noexcept {
        if (size == 0) return;  // an empty block may have no bytes at all
        if (size > static_cast<std::size_t>(end_ - next_)) [[unlikely]] {
            overflowed_ = true;
            return;
        }
        std::memcpy(next_, data, size);
        next_ += size;
        while (next_ - hashed_ >= 2 * kHashBlock) {
            hash_ = fnv1a64Bytes(hash_, hashed_, kHashBlock);
            hashed_ += kHashBlock;
        }
    }

    // Every byte of the room was written, and no more.
    [[nodiscard]] bool filled() const noexcept { return !overflowed_ && next_ == end_; }
    // fnv1a64 of what was written.
    [[nodiscard]] std::uint64_t checksum() const noexcept { return fnv1a64Bytes(hash_, hashed_, next_ - hashed_); }

private:
    std::uint8_t* next_;
    std::uint8_t* end_;
    static constexpr std::ptrdiff_t kHashBlock = 16;
    std::uint8_t const* hashed_;
    bool overflowed_ = false;
    std::uint64_t hash_ = kFnv1a64OffsetBasis;
};

DecodeResult decode(std::span<std::uint8_t const> bytes, DataSetSizes const* dataSet) {
    auto opened = openContainerUnchecked(bytes, kStateMagic, kStateKind);
    if (!opened.ok()) {
        return DecodeResult::failure(opened.error());
    }
    // The checksum is worked out as the payload is read: its chain of
    // multiplications then runs beside the reading instead of in a pass of
    // its own before it. A read that stopped early hashed only part of the
    // payload, so the whole is hashed again to tell a damaged file as such
    // before what its reading found.
    std::span<std::uint8_t const> const payload = opened.value().opened.payload;
    GameState state;
    ByteReader reader(payload, opened.value().opened.format);
    reader.hashWhileReading();
    VehicleScreen screen;
    ReadIo io(reader);
    io.screenVehiclesWith(&screen);
    describe(io, state);
    auto const finished = reader.finish();
    if ((finished.ok() ? reader.checksumRead() : fnv1a64(payload)) != opened.value().checksum) {
        return DecodeResult::failure(checksumMismatch(kStateKind));
    }
    if (!finished.ok()) {
        return DecodeResult::failure(core::format("the {} is corrupt: {}", kStateKind, finished.error()));
    }
    std::string const problem = validateGameState(state, dataSet, screen);
    if (!problem.empty()) {
        return DecodeResult::failure(core::format("the game state is inconsistent: {}", problem));
    }
    return DecodeResult::success(std::move(state));
}

}  // namespace

void deriveFleetCounters(GameState& state) {
    for (Empire& empire : state.empires) {
        empire.fleets_created = 0;
    }
    for (Fleet const& fleet : state.fleets) {
        if (Empire* owner = state.findEmpire(fleet.owner)) {
            ++owner->fleets_created;
        }
    }
}

void writeGameState(ByteWriter& out, GameState const& state) { writeRecord(out, state); }

void readGameState(ByteReader& in, GameState& state) {
    state = GameState{};
    readRecord(in, state);
}

core::Result<std::vector<std::uint8_t>, std::string> encodeGameState(GameState const& state) {
    using Encoded = core::Result<std::vector<std::uint8_t>, std::string>;
    ByteCounter counter(kCurrentFormat);
    writeRecord(counter, state);
    if (counter.limitExceeded()) {
        return Encoded::failure(
            core::format("the {} cannot be written: it holds a text longer than {} bytes or a list too long to count",
                         kStateKind, kMaxTextBytes));
    }
    std::vector<std::uint8_t> bytes;
    beginContainer(bytes);
    bytes.resize(kContainerHeaderSize + counter.count());
    RoomWriter writer(bytes.data() + kContainerHeaderSize, bytes.data() + bytes.size(), kCurrentFormat);
    writeRecord(writer, state);
    if (writer.filled()) {
        finishContainer(bytes, kStateMagic, writer.checksum());
    } else {
        // The state's description wrote differently twice over; write it the
        // plain way rather than trust either count.
        bytes.resize(kContainerHeaderSize);
        ByteWriter plain(bytes, kCurrentFormat);
        writeGameState(plain, state);
        finishContainer(bytes, kStateMagic);
    }
    return Encoded::success(std::move(bytes));
}

core::Result<GameState, std::string> decodeGameState(std::span<std::uint8_t const> bytes) {
    return decode(bytes, nullptr);
}

core::Result<GameState, std::string> decodeGameState(std::span<std::uint8_t const> bytes,
                                                     DataSetSizes const& dataSet) {
    return decode(bytes, &dataSet);
}

}  // namespace vastrel::game
