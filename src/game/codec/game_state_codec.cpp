#include "game/codec/game_state_codec.h"

#include "core/fnv1a_blocks.h"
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
// writing itself. Writes nothing beyond the room and says so. The checksum
// is worked out afterwards over the whole payload, in blocks side by side
// (core/fnv1a_blocks.h), which is faster than a chain of multiplications
// beside the writing.
class RoomWriter final : public ByteOutput<RoomWriter> {
public:
    RoomWriter(std::uint8_t* begin, std::uint8_t* end, std::uint32_t version) noexcept
        : ByteOutput(version), begin_(begin), next_(begin), end_(end) {}

    [[gnu::always_inline]] void append(std::uint8_t const* data, std::size_t size) noexcept {
        if (size == 0) return;  // an empty block may have no bytes at all
        if (size > static_cast<std::size_t>(end_ - next_)) [[unlikely]] {
            overflowed_ = true;
            return;
        }
        std::memcpy(next_, data, size);
        next_ += size;
    }

    // Every byte of the room was written, and no more.
    [[nodiscard]] bool filled() const noexcept { return !overflowed_ && next_ == end_; }
    // fnv1a64 of what was written.
    [[nodiscard]] std::uint64_t checksum() const noexcept {
        return core::fnv1a64Blocks(kFnv1a64OffsetBasis, begin_, static_cast<std::size_t>(next_ - begin_));
    }

private:
    std::uint8_t* begin_;
    std::uint8_t* next_;
    std::uint8_t* end_;
    bool overflowed_ = false;
};

DecodeResult decode(std::span<std::uint8_t const> bytes, DataSetSizes const* dataSet) {
    auto opened = openContainerUnchecked(bytes, kStateMagic, kStateKind);
    if (!opened.ok()) {
        return DecodeResult::failure(opened.error());
    }
    // The checksum is worked out over the whole payload in blocks side by
    // side (core/fnv1a_blocks.h) before the reading, which then brings a
    // payload already in cache. A damaged file is told as such before what
    // its reading would find.
    std::span<std::uint8_t const> const payload = opened.value().opened.payload;
    if (core::fnv1a64Blocks(kFnv1a64OffsetBasis, payload) != opened.value().checksum) {
        return DecodeResult::failure(checksumMismatch(kStateKind));
    }
    GameState state;
    ByteReader reader(payload, opened.value().opened.format);
    VehicleScreen screen;
    ReadIo io(reader);
    io.screenVehiclesWith(&screen);
    describe(io, state);
    auto const finished = reader.finish();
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
