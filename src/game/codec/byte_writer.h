#pragma once
// The writing half of every binary payload: fields are appended in a fixed
// order, little-endian, with no tags and no padding. The writer carries the
// format version it writes, and each record asks it whether a field of a
// later format belongs in the output.
//
// The encoding lives in ByteOutput so that anything that wants the bytes of
// a payload without keeping them (the state digest folds them into a hash)
// shares it: such a sink derives from ByteOutput<Sink> and gives append().

#include "game/codec/formats.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vastrel::game {

template <class Sink>
class ByteOutput {
public:
    explicit ByteOutput(std::uint32_t version) noexcept : version_(version) {}

    [[nodiscard]] std::uint32_t version() const noexcept { return version_; }

    // True once a text above kMaxTextBytes (which a reader refuses) or a count beyond 32 bits was
    // written: the output is complete but no reader would take it back, so a
    // caller that stores it for later should refuse to.
    [[nodiscard]] bool limitExceeded() const noexcept { return limitExceeded_; }

    [[gnu::always_inline]] void writeU8(std::uint8_t value) { sink().append(&value, 1); }
    [[gnu::always_inline]] void writeBool(bool value) { writeU8(value ? 1 : 0); }
    [[gnu::always_inline]] void writeEnum(std::uint8_t index) { writeU8(index); }
    [[gnu::always_inline]] void writeU16(std::uint16_t value) { put(value); }
    [[gnu::always_inline]] void writeI16(std::int16_t value) { put(static_cast<std::uint16_t>(value)); }
    [[gnu::always_inline]] void writeU32(std::uint32_t value) { put(value); }
    [[gnu::always_inline]] void writeI32(std::int32_t value) { put(static_cast<std::uint32_t>(value)); }
    [[gnu::always_inline]] void writeU64(std::uint64_t value) { put(value); }
    [[gnu::always_inline]] void writeI64(std::int64_t value) { put(static_cast<std::uint64_t>(value)); }
    [[gnu::always_inline]] void writeF64(double value) { put(std::bit_cast<std::uint64_t>(value)); }

    template <class Tag>
    [[gnu::always_inline]] void writeId(Id<Tag> id) {
        writeI32(id.value);
    }

    [[gnu::always_inline]] void writeCount(std::size_t count) {
        if (count > std::numeric_limits<std::uint32_t>::max()) [[unlikely]] limitExceeded_ = true;
        writeU32(static_cast<std::uint32_t>(count));
    }

    [[gnu::always_inline]] void writeString(std::string_view text) {
        if (text.size() > kMaxTextBytes) [[unlikely]] limitExceeded_ = true;
        writeCount(text.size());
        sink().append(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
    }

    // `Bytes` bytes already in wire form, such as a run of fixed-width
    // fields put together beforehand: handed to the sink at once.
    template <std::size_t Bytes>
    [[gnu::always_inline]] void writeRun(std::uint8_t const (&bytes)[Bytes]) {
        sink().append(bytes, Bytes);
    }

    void writeBytes(std::span<std::uint8_t const> bytes) {
        writeCount(bytes.size());
        sink().append(bytes.data(), bytes.size());
    }

    [[gnu::always_inline]] void writeResources(Resources const& amount) {
        writeI64(amount.minerals);
        writeI64(amount.organics);
        writeI64(amount.radioactives);
    }

    // The count, then each element through writeElement(element).
    template <class List, class WriteElement>
    void writeList(List const& list, WriteElement&& writeElement) {
        writeCount(list.size());
        for (auto const& element : list) writeElement(element);
    }

    template <class T, class WriteValue>
    void writeOptional(std::optional<T> const& value, WriteValue&& writeValue) {
        writeBool(value.has_value());
        if (value) writeValue(*value);
    }

    // The alternative's index as one byte, then writeAlternative(alternative).
    template <class... Ts, class WriteAlternative>
    void writeVariant(std::variant<Ts...> const& value, WriteAlternative&& writeAlternative) {
        static_assert(sizeof...(Ts) <= 256, "a variant's index is one byte");
        writeU8(static_cast<std::uint8_t>(value.index()));
        std::visit(writeAlternative, value);
    }

private:
    Sink& sink() noexcept { return static_cast<Sink&>(*this); }

    // Inlined, so that a sink that only stores (the state digest's, the
    // encoder's) makes each field one store where it is written.
    template <class U>
    [[gnu::always_inline]] void put(U value) {
        static_assert(std::is_unsigned_v<U>);
        std::uint8_t bytes[sizeof(U)];
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes, &value, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        sink().append(bytes, sizeof(U));
    }

    std::uint32_t version_;
    bool limitExceeded_ = false;
};

// Appends to a byte vector that the caller owns.
class ByteWriter final : public ByteOutput<ByteWriter> {
public:
    ByteWriter(std::vector<std::uint8_t>& target, std::uint32_t version) noexcept
        : ByteOutput(version), target_(&target) {}

    void append(std::uint8_t const* data, std::size_t size) { target_->insert(target_->end(), data, data + size); }

    [[nodiscard]] std::vector<std::uint8_t>& target() noexcept { return *target_; }

private:
    std::vector<std::uint8_t>* target_;
};

}  // namespace vastrel::game
