#pragma once
// The reader of one classic file. Files come from outside, so nothing in
// them is trusted: every value checks the bytes left first, a count is
// checked against the least its items can take in the bytes left before a
// list is sized from it, a text's length against the bytes left before it
// is allocated, and the whole read is charged to the engine's memory budget
// for its input size. The first problem is kept as the error; from then on
// every read yields zero and lists read no further items, so a damaged file
// fails at its first damage and costs no more.

#include "classicfile/classic_real.h"
#include "classicfile/key_header.h"
#include "classicfile/key_streams.h"

#include "core/format.h"
#include "game/codec/byte_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::classicfile {

class ClassicReader {
public:
    explicit ClassicReader(std::span<std::uint8_t const> bytes) noexcept;

    // The six tagged values and the keyed streams they set up; a header that
    // makeKeyHeader cannot have made is refused.
    ClassicKeyHeader readKeyHeader();

    void setVersion(std::string version) { version_ = std::move(version); }
    [[nodiscard]] std::string const& version() const noexcept { return version_; }
    [[nodiscard]] bool versionAtLeast(std::string_view gate) const noexcept;

    std::uint8_t readByte();
    std::uint16_t readWord();
    std::int32_t readInteger();
    bool readBoolean();
    // The classic single bytes as UTF-8.
    std::string readText();
    ClassicReal readReal();

    [[nodiscard]] bool ok() const noexcept { return error_.empty(); }
    [[nodiscard]] std::string const& error() const noexcept { return error_; }
    [[nodiscard]] std::size_t position() const noexcept { return position_; }
    [[nodiscard]] std::size_t remaining() const noexcept { return size_ - position_; }

    // Keeps the first problem only, with the context path.
    void fail(std::string_view message);

    // Takes `bytes` of the memory budget, or fails.
    bool charge(std::size_t bytes);

    // Accepts `count` items of at least `leastBytes` each when the bytes left
    // can hold them and the budget their memory; otherwise fails naming the
    // list.
    bool acceptCount(std::size_t count, std::size_t leastBytes, std::size_t itemMemory, std::string_view label);

    // The context path of failure messages: labels are literals; a number of
    // 0 shows the label alone.
    void pushContext(std::string_view label, std::size_t number = 0) { context_.push_back({label, number}); }
    void popContext() noexcept {
        if (!context_.empty()) context_.pop_back();
    }

    // Fails when bytes are left after the file's last record.
    void finish();

private:
    struct Context {
        std::string_view label;
        std::size_t number;
    };

    bool have(std::size_t bytes);
    std::uint8_t numberByte() { return data_[position_++] ^ streams_->numberKey(); }

    std::uint8_t const* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::size_t budget_;
    std::size_t charged_ = 0;
    std::optional<KeyStreams> streams_;
    std::string version_;
    std::vector<Context> context_;
    std::string error_;
};

// Pushes a reader context for the length of a scope.
class ReadContext {
public:
    ReadContext(ClassicReader& reader, std::string_view label, std::size_t number = 0) : reader_(reader) {
        reader_.pushContext(label, number);
    }
    ~ReadContext() { reader_.popContext(); }
    ReadContext(ReadContext const&) = delete;
    ReadContext& operator=(ReadContext const&) = delete;

private:
    ClassicReader& reader_;
};

// A list of `count` items, each made with its defaults and then read in
// place, first to last, in the context "{label} {n}". At most
// game::kMaxListReserve items are reserved before any is read.
template <typename T, typename ReadItem>
void readItems(ClassicReader& reader, std::vector<T>& list, std::size_t count, std::size_t leastBytes, std::string_view label,
               ReadItem&& readItem) {
    list.clear();
    if (!reader.acceptCount(count, leastBytes, sizeof(T), label)) return;
    list.reserve(std::min(count, game::kMaxListReserve));
    for (std::size_t n = 1; n <= count; ++n) {
        if (!reader.ok()) return;
        if (list.size() == list.capacity()) list.reserve(count);
        T& item = list.emplace_back();
        ReadContext scope(reader, label, n);
        readItem(item);
    }
}

enum class ReadCount : std::uint8_t { byte, word };

// A count of the given width, then the items.
template <typename T, typename ReadItem>
void readCountedList(ClassicReader& reader, std::vector<T>& list, ReadCount width, std::size_t leastBytes, std::string_view label,
                     ReadItem&& readItem) {
    std::size_t const count = width == ReadCount::byte ? reader.readByte() : reader.readWord();
    readItems(reader, list, count, leastBytes, label, std::forward<ReadItem>(readItem));
}

}  // namespace vastrel::classicfile
