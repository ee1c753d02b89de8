#pragma once
// The reading half of every binary payload. Payloads come from files and
// from the network, so nothing in them is trusted: every read checks the
// bytes left first, counts are compared with the bytes left before anything
// is sized from them, and the first problem is kept as the reader's error.
// From then on every read yields zero and moves nothing, so record readers
// read straight through and learn of a failure only from finish().
//
// A few bytes on the wire can stand for far more in memory (a one-byte
// empty slot for a whole record, a four-byte empty text for a string), so a
// reader also keeps a memory budget, a fixed multiple of its input's size:
// lists charge what they reserve and grow by, texts and blocks their bytes,
// and a decode that would need more fails instead of allocating it.

#include "core/result.h"
#include "game/codec/formats.h"
#include "game/model/ids.h"
#include "game/model/inline_list.h"
#include "game/model/resources.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::game {

// A list reserves at most this many elements before it has read any, so a
// count that passes the bytes-left test but lies costs little.
inline constexpr std::size_t kMaxListReserve = 4096;

// The lists a reader fills: std::vector, and the model's lists that keep a
// few elements inside themselves.
template <class L>
inline constexpr bool kIsRecordList = false;
template <class T, class A>
inline constexpr bool kIsRecordList<std::vector<T, A>> = true;
template <class T, std::size_t N>
inline constexpr bool kIsRecordList<InlineList<T, N>> = true;
template <class L>
concept RecordList = kIsRecordList<L>;

// The model's lists that keep a few elements inside themselves.
template <class L>
inline constexpr bool kIsInlineList = false;
template <class T, std::size_t N>
inline constexpr bool kIsInlineList<InlineList<T, N>> = true;

// The room a list has in a heap block of its own, which the budget has paid
// for: an inline list's elements inside it cost nothing more, yet are
// charged as a vector's would be, so that every decode fails or passes its
// budget where it always has.
template <class T, class A>
[[nodiscard]] std::size_t heapRoom(std::vector<T, A> const& list) noexcept {
    return list.capacity();
}
template <class T, std::size_t N>
[[nodiscard]] std::size_t heapRoom(InlineList<T, N> const& list) noexcept {
    return list.heapCapacity();
}

// The memory a reader lets its decode take: this many bytes per byte of
// input, plus the allowance, so that small payloads of large records read
// (a full order list of the smallest commands takes 15 MB). Game states
// take about three times their size.
inline constexpr std::size_t kMemoryPerInputByte = 8;
inline constexpr std::size_t kMemoryAllowance = std::size_t{16} << 20;
// What the allocator keeps beside each block, charged with it.
inline constexpr std::size_t kAllocationOverhead = 16;

[[nodiscard]] constexpr std::size_t memoryBudgetFor(std::size_t inputSize) noexcept {
    return kMemoryAllowance + kMemoryPerInputByte * inputSize;
}

// The error texts a reader sets itself.
namespace read_error {
inline constexpr std::string_view kEndOfData = "unexpected end of data";
inline constexpr std::string_view kInvalidBoolean = "invalid boolean";
inline constexpr std::string_view kEnumOutOfRange = "enum value out of range";
inline constexpr std::string_view kLengthOutOfRange = "length out of range";
inline constexpr std::string_view kStringTooLong = "string too long";
inline constexpr std::string_view kUnknownAlternative = "unknown variant alternative";
inline constexpr std::string_view kDataAfterEnd = "unexpected data after the end";
inline constexpr std::string_view kOverBudget = "the data would need too much memory";
}  // namespace read_error

// The little-endian U at `at`.
template <class U>
[[gnu::always_inline]] inline U loadLittleEndian(std::uint8_t const* at) noexcept {
    U value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, at, sizeof(U));
    } else {
        for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(at[i]) << (8 * i));
    }
    return value;
}

class ByteReader {
public:
    ByteReader(std::uint8_t const* data, std::size_t size, std::uint32_t version) noexcept
        : data_(data), size_(size), version_(version), readable_(size), budget_(memoryBudgetFor(size)) {}
    ByteReader(std::span<std::uint8_t const> bytes, std::uint32_t version) noexcept
        : ByteReader(bytes.data(), bytes.size(), version) {}

    [[nodiscard]] bool ok() const noexcept { return !failed_; }
    [[nodiscard]] std::string const& error() const noexcept { return error_; }
    [[nodiscard]] std::size_t position() const noexcept { return position_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] std::size_t remaining() const noexcept { return size_ - position_; }
    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }
    // The memory charged so far and the most that may be.
    [[nodiscard]] std::size_t memoryCharged() const noexcept { return charged_; }
    [[nodiscard]] std::size_t memoryBudget() const noexcept { return budget_; }
    void setMemoryBudget(std::size_t bytes) noexcept { budget_ = bytes; }

    // Takes `bytes` of the memory budget; fails the reader and answers
    // false when they are not left.
    bool charge(std::size_t bytes) {
        if (failed_) return false;
        if (bytes > budget_ - charged_) {
            fail(read_error::kOverBudget);
            return false;
        }
        charged_ += bytes;
        return true;
    }

    // Records the caller's problem unless one is recorded already.
    void fail(std::string_view text) {
        if (failed_) return;
        failed_ = true;
        // No read passes this from now on, so a read after a failure is
        // told by the one bounds test that every read makes anyway.
        readable_ = position_;
        error_ = text;
    }

    std::uint8_t readU8() { return take<std::uint8_t>(); }
    // Only 0 and 1 are booleans; any other byte is consumed and fails.
    bool readBool() {
        std::uint8_t const byte = take<std::uint8_t>();
        if (byte > 1) fail(read_error::kInvalidBoolean);
        return byte == 1;
    }
    // An index into an enumeration whose last member is `largest`; one above
    // it is consumed and fails. A failed index reads as 0.
    std::uint8_t readEnum(std::uint8_t largest) {
        std::uint8_t const index = take<std::uint8_t>();
        if (index > largest) {
            fail(read_error::kEnumOutOfRange);
            return 0;
        }
        return index;
    }
    std::uint16_t readU16() { return take<std::uint16_t>(); }
    std::int16_t readI16() { return static_cast<std::int16_t>(take<std::uint16_t>()); }
    std::uint32_t readU32() { return take<std::uint32_t>(); }
    std::int32_t readI32() { return static_cast<std::int32_t>(take<std::uint32_t>()); }
    std::uint64_t readU64() { return take<std::uint64_t>(); }
    std::int64_t readI64() { return static_cast<std::int64_t>(take<std::uint64_t>()); }
    // Any bit pattern, kept exactly.
    double readF64() { return std::bit_cast<double>(take<std::uint64_t>()); }

    // The next U into `value`, answering true; once the reader has failed,
    // now or before, false with `value` untouched.
    template <class U>
    [[gnu::always_inline]] bool readInto(U& value) {
        static_assert(std::is_unsigned_v<U>);
        if (readable_ - position_ < sizeof(U)) [[unlikely]] {
            fail(read_error::kEndOfData);
            return false;
        }
        value = load<U>();
        return true;
    }

    template <class Tag>
    Id<Tag> readId() {
        return Id<Tag>(readI32());
    }

    // The count of a list, text or block: a uint32 that may not exceed the
    // bytes left, since every element takes at least one byte. Nothing when
    // the reader has failed, now or before.
    [[gnu::always_inline]] std::optional<std::uint32_t> readCount() {
        std::uint32_t count = 0;
        if (!readInto(count)) return std::nullopt;
        if (count > remaining()) {
            fail(read_error::kLengthOutOfRange);
            return std::nullopt;
        }
        return count;
    }

    // Empty after any failure. Most texts are short enough to live inside
    // the string itself, so that they charge nothing: those are read here,
    // the rest, and every problem, by the reader's own path.
    [[gnu::always_inline]] void readString(std::string& text) {
        if (readable_ - position_ >= sizeof(std::uint32_t)) [[likely]] {
            std::size_t const count = loadLittleEndian<std::uint32_t>(data_ + position_);
            std::size_t const start = position_ + sizeof(std::uint32_t);
            if (count <= kShortText && count <= readable_ - start) [[likely]] {
                setShortText(text, reinterpret_cast<char const*>(data_ + start), count, readable_ - start);
                position_ = start + count;
                return;
            }
        }
        readAnyString(text);
    }
    // Consecutive texts, as readString reads each in turn, in one call
    // with every short text made in place: a call per text costs more
    // than the text. The short ones are read with the input's bounds and
    // the cursor in locals, since each text's characters stored may alias
    // the reader's fields; from the first other text on, each is read by
    // readString, the cursor stored first.
    template <class... Texts>
    [[gnu::flatten]] void readStrings(Texts&... texts) {
        std::uint8_t const* const data = data_;
        std::size_t const readable = readable_;
        std::size_t at = position_;
        bool inPlace = true;
        auto const one = [&](std::string& text) {
            if (inPlace) [[likely]] {
                if (readable - at >= sizeof(std::uint32_t)) [[likely]] {
                    std::size_t const count = loadLittleEndian<std::uint32_t>(data + at);
                    std::size_t const start = at + sizeof(std::uint32_t);
                    if (count <= kShortText && count <= readable - start) [[likely]] {
                        setShortText(text, reinterpret_cast<char const*>(data + start), count, readable - start);
                        at = start + count;
                        return;
                    }
                }
                inPlace = false;
                position_ = at;
            }
            readString(text);
        };
        (one(texts), ...);
        if (inPlace) position_ = at;
    }
    void readBytes(std::vector<std::uint8_t>& bytes);
    void readResources(Resources& amount);

    // Empties the list, then appends a default element, or a copy of
    // `fresh`, for each element and reads it in place with
    // readElement(element), stopping at the first failure (the elements read
    // so far stay).
    template <RecordList List, class ReadElement>
    void readList(List& list, ReadElement&& readElement) {
        readListFrom(list, std::numeric_limits<std::uint32_t>::max(), std::string_view{}, readElement,
                     static_cast<typename List::value_type const*>(nullptr));
    }
    template <RecordList List, class ReadElement>
    void readList(List& list, ReadElement&& readElement, typename List::value_type const& fresh) {
        readListFrom(list, std::numeric_limits<std::uint32_t>::max(), std::string_view{}, readElement, &fresh);
    }

    // The same for a list that may hold at most `most` elements: a count
    // above it fails with `tooMany` before anything is reserved.
    template <RecordList List, class ReadElement>
    void readListAtMost(List& list, std::size_t most, std::string_view tooMany, ReadElement&& readElement) {
        readListFrom(list, most, tooMany, readElement, static_cast<typename List::value_type const*>(nullptr));
    }
    template <RecordList List, class ReadElement>
    void readListAtMost(List& list, std::size_t most, std::string_view tooMany, ReadElement&& readElement,
                        typename List::value_type const& fresh) {
        readListFrom(list, most, tooMany, readElement, &fresh);
    }

    // A presence flag, then the value read in place into a default T.
    template <class T, class ReadValue>
    void readOptional(std::optional<T>& value, ReadValue&& readValue) {
        value.reset();
        if (!readBool() || failed_) return;
        value.emplace();
        readValue(*value);
    }

    // The alternative's index as one byte, then readAlternative(alternative)
    // on a default-constructed alternative.
    template <class... Ts, class ReadAlternative>
    void readVariant(std::variant<Ts...>& value, ReadAlternative&& readAlternative) {
        std::uint8_t const index = take<std::uint8_t>();
        if (failed_) return;
        if (index >= sizeof...(Ts)) {
            fail(read_error::kUnknownAlternative);
            return;
        }
        emplaceAlternative(value, index, std::index_sequence_for<Ts...>{});
        std::visit(readAlternative, value);
    }

    // The end of every decode of a whole payload: bytes left over fail, and a
    // failure is told with the byte where it happened.
    [[nodiscard]] core::Result<std::monostate, std::string> finish();

private:
    // The longest text that lives inside a string itself.
    static constexpr std::size_t kShortText = 15;
#if !defined(__clang__)
    // Clang cannot make a string in a constant expression; the fuzz builds
    // that use it share GCC's standard library, which this checks.
    static_assert(kShortText == std::string{}.capacity());
#endif

    // `text` becomes the `count` (at most kShortText) characters at
    // `chars`, of which `readable` may be read. Where a short string's
    // whole width can be read, the string is made anew from that many
    // characters, a copy of fixed width that needs no call, and then cut
    // to its length: the same text as appending the characters, which
    // costs a call for the append and another for its copy.
    [[gnu::always_inline]] static void setShortText(std::string& text, char const* chars, std::size_t count,
                                                    std::size_t readable) {
        if (readable >= kShortText) [[likely]] {
            copyShortText(text, chars, count);
        } else {
            appendShortText(text, chars, count);
        }
    }
    // Everything it calls is inlined, so that the copy's width is a
    // constant.
    [[gnu::flatten]] static void copyShortText(std::string& text, char const* chars, std::size_t count) {
        std::destroy_at(&text);
        std::construct_at(&text, chars, kShortText);
        text.erase(count);
    }
    [[gnu::noinline]] static void appendShortText(std::string& text, char const* chars, std::size_t count) {
        text.clear();
        text.append(chars, count);
    }

    // Any text, with every check and charge.
    void readAnyString(std::string& text);

    // Reads runs of fixed-width fields straight from the input (see
    // BasicReadIo::run), after canTake() and before stepOver().
    template <bool Runs>
    friend class BasicReadIo;
    [[gnu::always_inline]] bool canTake(std::size_t bytes) const noexcept { return readable_ - position_ >= bytes; }
    [[gnu::always_inline]] std::uint8_t const* at() const noexcept { return data_ + position_; }
    [[gnu::always_inline]] void stepOver(std::size_t bytes) noexcept { position_ += bytes; }

    // A list's reader that never takes the whole list at once.
    struct NeverAll {
        template <class List>
        bool operator()(List& /*list*/, std::uint32_t /*count*/) const noexcept {
            return false;
        }
    };

    // Without `fresh`, elements are made in place rather than copied from a
    // default one: the same values, without copying every field and list of
    // a large record.
    //
    // The budget is charged as if the list reserved at most kMaxListReserve
    // elements first and then doubled its room up to the count: that is what
    // a lying count may cost before its elements run out. A count of at most
    // twice that, whose whole room the budget can still pay for now, gets
    // all its room at once, so that a list of a few thousand wide records
    // (the vehicles of a large game) is not made twice and moved between.
    // The charges, and so every failure, stay where the doubling puts them.
    //
    // `readAll(list, count)` may take the whole list at once once its room
    // is paid for and reserved: it either makes and reads every element
    // and answers true, or leaves the list as it is and answers false.
    //
    // A decode reads most of its lists into lists just made, which a game
    // state holds by the ten thousand, nearly half of them empty: those, and
    // the others that the full path would give all their room at once, are
    // read here without a call. An empty list passes every test and charges
    // nothing on the full path too; the others pass its tests and take its
    // charge and room, and nothing is left for it to decide.
    template <RecordList List, class ReadElement, class ReadAll = NeverAll, class T = typename List::value_type>
    [[gnu::always_inline]] void readListFrom(List& list, std::size_t most, std::string_view tooMany,
                                             ReadElement& readElement, std::type_identity_t<T> const* fresh,
                                             ReadAll&& readAll = NeverAll{}) {
        if (readable_ - position_ >= sizeof(std::uint32_t)) [[likely]] {
            std::size_t const count = loadLittleEndian<std::uint32_t>(at());
            if (count == 0) {
                stepOver(sizeof(std::uint32_t));
                list.clear();
                return;
            }
            std::size_t const room = count * sizeof(T) + kAllocationOverhead;
            if (heapRoom(list) == 0 && count <= kMaxListReserve && count <= most &&
                count <= readable_ - position_ - sizeof(std::uint32_t) && room <= budget_ - charged_) {
                stepOver(sizeof(std::uint32_t));
                charged_ += room;
                list.clear();  // an inline list may hold elements without a block
                list.reserve(count);
                if (!readAll(list, static_cast<std::uint32_t>(count))) readElements(list, count, readElement, fresh);
                return;
            }
        }
        readAnyList(list, most, tooMany, readElement, fresh, readAll);
    }
    // An empty list, which a game state holds by the thousand, read where
    // its record is read: what readListFrom does first for one, without a
    // call into the list's reader. Answers false, having done nothing, for
    // any other count and when the count's bytes are not there.
    template <RecordList List>
    [[gnu::always_inline]] bool readEmptyList(List& list) {
        if (readable_ - position_ < sizeof(std::uint32_t) || loadLittleEndian<std::uint32_t>(at()) != 0) {
            return false;
        }
        stepOver(sizeof(std::uint32_t));
        list.clear();
        return true;
    }

    // The count of a list with no block of its own, of at most `most`
    // elements of `elementBytes` each, all of whose bytes are there:
    // stepped over, with the room charged that readListFrom charges for
    // it, so that its reader makes the elements where its record is read,
    // without a call. 0, having done nothing, for any other list and count.
    template <class T>
    [[gnu::always_inline]] std::size_t takeFreshListCount(std::size_t most, std::size_t elementBytes,
                                                          std::size_t heapRoomNow) {
        if (readable_ - position_ < sizeof(std::uint32_t)) return 0;
        std::size_t const count = loadLittleEndian<std::uint32_t>(at());
        std::size_t const room = count * sizeof(T) + kAllocationOverhead;
        if (count == 0 || count > most || heapRoomNow != 0 ||
            count * elementBytes > readable_ - position_ - sizeof(std::uint32_t) || room > budget_ - charged_) {
            return 0;
        }
        stepOver(sizeof(std::uint32_t));
        charged_ += room;
        return count;
    }

    // Makes all `count` (text, text) pairs of a list with room for them
    // straight from the bytes, when every text is short enough to live
    // inside its string and the bytes left hold them all: what reading
    // each text would give, in one pass. Otherwise leaves the list empty,
    // as it was, and the reader as it was.
    //
    // The input's bounds are held in locals: the texts' characters stored
    // may alias the reader's own fields, which would be loaded again after
    // every text. Where both texts' whole widths can be read, the pair is
    // made from them at once, as copyShortText makes a text, rather than
    // made empty and each text made anew.
    bool readShortTextPairs(std::vector<std::pair<std::string, std::string>>& list, std::uint32_t count) {
        std::uint8_t const* const data = data_;
        std::size_t const readable = readable_;
        std::size_t at = position_;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t starts[2];
            std::size_t lengths[2];
            for (std::size_t t = 0; t < 2; ++t) {
                if (readable - at < sizeof(std::uint32_t)) return dropPairs(list);
                lengths[t] = loadLittleEndian<std::uint32_t>(data + at);
                at += sizeof(std::uint32_t);
                if (lengths[t] > kShortText || lengths[t] > readable - at) return dropPairs(list);
                starts[t] = at;
                at += lengths[t];
            }
            char const* const first = reinterpret_cast<char const*>(data + starts[0]);
            char const* const second = reinterpret_cast<char const*>(data + starts[1]);
            // The second text starts after the first.
            if (readable - starts[1] >= kShortText) [[likely]] {
                std::pair<std::string, std::string>& pair =
                    list.emplace_back(std::piecewise_construct, std::forward_as_tuple(first, kShortText),
                                      std::forward_as_tuple(second, kShortText));
                pair.first.erase(lengths[0]);
                pair.second.erase(lengths[1]);
            } else {
                std::pair<std::string, std::string>& pair = list.emplace_back();
                setShortText(pair.first, first, lengths[0], readable - starts[0]);
                setShortText(pair.second, second, lengths[1], readable - starts[1]);
            }
        }
        position_ = at;
        return true;
    }
    static bool dropPairs(std::vector<std::pair<std::string, std::string>>& list) noexcept {
        list.clear();
        return false;
    }

    // `count` elements into a list with room for them all, stopping at the
    // first failure.
    template <RecordList List, class ReadElement, class T = typename List::value_type>
    [[gnu::always_inline]] void readElements(List& list, std::size_t count, ReadElement& readElement,
                                             std::type_identity_t<T> const* fresh) {
        for (std::size_t i = 0; i < count && !failed_; ++i) {
            if (fresh != nullptr) {
                list.push_back(*fresh);
            } else {
                list.emplace_back();
            }
            readElement(list.back());
        }
    }
    template <RecordList List, class ReadElement, class ReadAll, class T = typename List::value_type>
    void readAnyList(List& list, std::size_t most, std::string_view tooMany, ReadElement& readElement,
                     std::type_identity_t<T> const* fresh, ReadAll& readAll) {
        std::optional<std::uint32_t> const count = readCount();
        list.clear();
        if (!count) return;
        if (*count > most) {
            fail(tooMany);
            return;
        }
        std::size_t paid = heapRoom(list);
        std::size_t const first = std::min<std::size_t>(*count, kMaxListReserve);
        if (first > paid) {
            if (!charge((first - paid) * sizeof(T) + kAllocationOverhead)) return;
            paid = first;
            std::size_t room = first;
            if (*count > first && *count <= 2 * kMaxListReserve) [[unlikely]] {
                if (affords((*count - first) * sizeof(T) + kAllocationOverhead)) room = *count;
            }
            list.reserve(room);
        }
        if (paid >= *count && readAll(list, *count)) return;
        for (std::uint32_t i = 0; i < *count && !failed_; ++i) {
            if (list.size() == paid) {
                if (!chargeRoom<T>(paid, std::min<std::size_t>(std::max<std::size_t>(2 * paid, 1), *count))) return;
                list.reserve(paid);
            }
            if (fresh != nullptr) {
                list.push_back(*fresh);
            } else {
                list.emplace_back();
            }
            readElement(list.back());
        }
    }

    // Charges the growth of a list's paid room from `paid` to `elements`
    // elements, if it grows; fails as charge() does.
    template <class T>
    bool chargeRoom(std::size_t& paid, std::size_t elements) {
        if (elements <= paid) return true;
        if (!charge((elements - paid) * sizeof(T) + kAllocationOverhead)) return false;
        paid = elements;
        return true;
    }
    [[nodiscard]] bool affords(std::size_t bytes) const noexcept { return bytes <= budget_ - charged_; }

    // Every field of every record comes through here, so it is kept to one
    // bounds test (which also catches a failed reader, see fail()). The
    // payload's checksum is no business of the reader: a decode checks it
    // over the whole payload before reading.
    template <class U>
    [[gnu::always_inline]] U take() {
        if (readable_ - position_ < sizeof(U)) [[unlikely]] {
            fail(read_error::kEndOfData);
            return 0;
        }
        return load<U>();
    }

    // The U at the position, which the caller has checked, stepped over.
    template <class U>
    [[gnu::always_inline]] U load() noexcept {
        U const value = loadLittleEndian<U>(data_ + position_);
        position_ += sizeof(U);
        return value;
    }

    template <class... Ts, std::size_t... I>
    static void emplaceAlternative(std::variant<Ts...>& value, std::size_t index, std::index_sequence<I...>) {
        ((index == I ? (void)value.template emplace<I>() : (void)0), ...);
    }

    std::uint8_t const* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint32_t version_;
    // The end of what reads may take: the size, or where the first failure happened.
    std::size_t readable_;
    std::size_t budget_;
    std::size_t charged_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace vastrel::game
