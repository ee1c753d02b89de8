#pragma once
// The reading half of every binary payload. Payloads come from files and
// from the network, so nothing in them is trusted: every read checks the
// bytes left first, counts are compared with the bytes left before anything
// is sized from them, and the first problem is kept as the reader's error.
// From then on every read yields zero and moves nothing, so record readers
// read straight through and learn of a failure only from finish().

#include "core/result.h"
#include "game/codec/formats.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::game {

// A list reserves at most this many elements before it has read any, so a
// count that passes the bytes-left test but lies costs little.
inline constexpr std::size_t kMaxListReserve = 4096;

// The error texts a reader sets itself.
namespace read_error {
inline constexpr std::string_view kEndOfData = "unexpected end of data";
inline constexpr std::string_view kInvalidBoolean = "invalid boolean";
inline constexpr std::string_view kEnumOutOfRange = "enum value out of range";
inline constexpr std::string_view kLengthOutOfRange = "length out of range";
inline constexpr std::string_view kStringTooLong = "string too long";
inline constexpr std::string_view kUnknownAlternative = "unknown variant alternative";
inline constexpr std::string_view kDataAfterEnd = "unexpected data after the end";
}  // namespace read_error

class ByteReader {
public:
    ByteReader(std::uint8_t const* data, std::size_t size, std::uint32_t version) noexcept
        : data_(data), size_(size), version_(version) {}
    ByteReader(std::span<std::uint8_t const> bytes, std::uint32_t version) noexcept
        : ByteReader(bytes.data(), bytes.size(), version) {}

    [[nodiscard]] bool ok() const noexcept { return !failed_; }
    [[nodiscard]] std::string const& error() const noexcept { return error_; }
    [[nodiscard]] std::size_t position() const noexcept { return position_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] std::size_t remaining() const noexcept { return size_ - position_; }
    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }

    // Records the caller's problem unless one is recorded already.
    void fail(std::string_view text) {
        if (failed_) return;
        failed_ = true;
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

    template <class Tag>
    Id<Tag> readId() {
        return Id<Tag>(readI32());
    }

    // The count of a list, text or block: a uint32 that may not exceed the
    // bytes left, since every element takes at least one byte. Nothing when
    // the reader has failed, now or before.
    std::optional<std::uint32_t> readCount() {
        std::uint32_t const count = take<std::uint32_t>();
        if (failed_) return std::nullopt;
        if (count > remaining()) {
            fail(read_error::kLengthOutOfRange);
            return std::nullopt;
        }
        return count;
    }

    // Empty after any failure.
    void readString(std::string& text);
    void readBytes(std::vector<std::uint8_t>& bytes);
    void readResources(Resources& amount);

    // Empties the list, then appends a copy of `fresh` for each element and
    // reads it in place with readElement(element), stopping at the first
    // failure (the elements read so far stay).
    template <class T, class ReadElement>
    void readList(std::vector<T>& list, ReadElement&& readElement, T const& fresh = T{}) {
        std::optional<std::uint32_t> const count = readCount();
        list.clear();
        if (!count) return;
        list.reserve(std::min<std::size_t>(*count, kMaxListReserve));
        for (std::uint32_t i = 0; i < *count && !failed_; ++i) {
            list.push_back(fresh);
            readElement(list.back());
        }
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
    template <class U>
    U take() {
        if (failed_) return 0;
        if (size_ - position_ < sizeof(U)) {
            fail(read_error::kEndOfData);
            return 0;
        }
        U value = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) {
            value |= static_cast<U>(static_cast<U>(data_[position_ + i]) << (8 * i));
        }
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
    bool failed_ = false;
    std::string error_;
};

}  // namespace vastrel::game
