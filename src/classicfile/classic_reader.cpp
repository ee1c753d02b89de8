/*
 * Decodes a classic file value by value, undoing the key on numbers, flags and texts, while reals
 * are taken as stored. readKeyHeader has to succeed before any keyed read, since it creates the
 * streams they draw from, and reads must follow the file's order. Each read asks have() first, and
 * fail() sets the error that makes have() refuse from then on. Texts and lists draw on one shared
 * memory budget, which is never given back.
 */
#include "classicfile/classic_reader.h"

#include "classicfile/classic_text.h"
#include "classicfile/classic_version.h"
#include "classicfile/format_tags.h"

namespace vastrel::classicfile {

namespace {

// A text's UTF-8 form takes at most two bytes per stored byte.
constexpr std::size_t kUtf8Growth = 2;

}  // namespace

// Keeps a pointer to the bytes and no copy, so they must outlive the reader.
ClassicReader::ClassicReader(std::span<std::uint8_t const> bytes) noexcept
    : data_(bytes.data()), size_(bytes.size()), budget_(game::memoryBudgetFor(bytes.size())) {}

// Once an error is set this returns false, so reads give their defaults without moving position_.
// It also keeps keyed reads away from streams_, which is still empty after a refused header.
bool ClassicReader::have(std::size_t bytes) {
    if (!ok()) return false;
    if (bytes > remaining()) {
        fail(core::format("the file ends early, at byte {}", size_));
        return false;
    }
    return true;
}

ClassicKeyHeader ClassicReader::readKeyHeader() {
    ClassicKeyHeader header;
    for (std::int32_t& value : header.values) {
        if (!have(1)) return header;
        std::uint8_t const tagByte = data_[position_];
        std::size_t const width = tagByte == tag::kInteger1 ? 1 : tagByte == tag::kInteger2 ? 2 : tagByte == tag::kInteger4 ? 4 : 0;
        if (width == 0) {
            fail("the file does not begin with a key header");
            return header;
        }
        if (!have(1 + width)) return header;
        ++position_;
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < width; ++i) bits |= static_cast<std::uint32_t>(data_[position_++]) << (8 * i);
        // Extends the sign of a short value: the single byte 0xFE has its top bit set, so the
        // upper 24 bits are filled and it reads as -2. Width 4 is left out because a shift by 32
        // would be undefined.
        if (width < 4 && (bits >> (8 * width - 1)) != 0) bits |= ~std::uint32_t{0} << (8 * width);
        value = static_cast<std::int32_t>(bits);
    }
    if (!isWellFormedKeyHeader(header)) {
        fail("the key header is damaged");
        return header;
    }
    streams_.emplace(header);
    return header;
}

bool ClassicReader::versionAtLeast(std::string_view gate) const noexcept { return classicfile::versionAtLeast(version_, gate); }

std::uint8_t ClassicReader::readByte() {
    if (!have(1)) return 0;
    return numberByte();
}

std::uint16_t ClassicReader::readWord() {
    if (!have(2)) return 0;
    // Two statements fix the order. Within one expression the two calls could run either way round
    // and swap the bytes.
    std::uint16_t const low = numberByte();
    std::uint16_t const high = numberByte();
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::int32_t ClassicReader::readInteger() {
    if (!have(4)) return 0;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(numberByte()) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

bool ClassicReader::readBoolean() {
    if (!have(1)) return false;
    std::uint8_t const tagByte = data_[position_];
    std::uint8_t const bit = streams_->booleanBit();
    if (tagByte != tag::kFalse && tagByte != tag::kFalse + 1) {
        fail(core::format("byte {} is not a flag", position_));
        return false;
    }
    ++position_;
    // The key bit flips the stored flag: kFalse + 1 with a key bit of 1 gives 1 ^ 1, which is
    // false.
    return ((tagByte - tag::kFalse) ^ bit) != 0;
}

std::string ClassicReader::readText() {
    if (!have(1)) return {};
    std::uint8_t const tagByte = data_[position_];
    std::size_t lengthBytes = 0;
    if (tagByte == tag::kShortText) {
        lengthBytes = 1;
    } else if (tagByte == tag::kLongText) {
        lengthBytes = 4;
    } else {
        fail(core::format("byte {} does not start a text", position_));
        return {};
    }
    if (!have(1 + lengthBytes)) return {};
    ++position_;
    std::size_t length = 0;
    for (std::size_t i = 0; i < lengthBytes; ++i) {
        // The length bytes take keys from the same stream as the characters, so they must be
        // decoded first.
        length |= static_cast<std::size_t>(data_[position_++] ^ streams_->textKey()) << (8 * i);
    }
    if (length > remaining()) {
        fail(core::format("a text of {} runs past the end of the file", core::counted(length, "byte", "bytes")));
        return {};
    }
    // Charges the worst case before allocating. The length is already known to fit the bytes left,
    // so doubling it cannot wrap.
    if (!charge(length * kUtf8Growth)) return {};
    std::string single(length, '\0');
    for (std::size_t i = 0; i < length; ++i) single[i] = static_cast<char>(data_[position_++] ^ streams_->textKey());
    return textFromClassicBytes(single);
}

ClassicReal ClassicReader::readReal() {
    ClassicReal real;
    if (!have(1)) return real;
    if (data_[position_] != tag::kReal) {
        fail(core::format("byte {} does not start a number", position_));
        return real;
    }
    if (!have(1 + real.bytes.size())) return real;
    ++position_;
    for (std::uint8_t& b : real.bytes) b = data_[position_++];
    return real;
}

// The path is written out at this moment, so the ReadContext scopes that describe the place must
// still be open.
void ClassicReader::fail(std::string_view message) {
    if (!ok()) return;
    error_ = message;
    if (!context_.empty()) {
        error_ += ", in ";
        for (std::size_t i = 0; i < context_.size(); ++i) {
            if (i > 0) error_ += " > ";
            error_ += context_[i].label;
            if (context_[i].number != 0) core::formatTo(error_, " {}", context_[i].number);
        }
    }
    // ok() tests for an empty error, so a failure with no message and no context needs some text
    // to count as one.
    if (error_.empty()) error_ = "the file is damaged";
}

bool ClassicReader::charge(std::size_t bytes) {
    if (!ok()) return false;
    // charged_ never exceeds budget_, so the subtraction cannot wrap, whereas charged_ + bytes
    // could.
    if (bytes > budget_ - charged_) {
        fail("the file would need too much memory");
        return false;
    }
    charged_ += bytes;
    return true;
}

bool ClassicReader::acceptCount(std::size_t count, std::size_t leastBytes, std::size_t itemMemory, std::string_view label) {
    if (!ok()) return false;
    if (count == 0) return true;
    // Dividing avoids an overflowing product. With 10 bytes left and items of at least 4, the
    // limit is 2, so a count of 3 is refused.
    if (leastBytes != 0 && count > remaining() / leastBytes) {
        fail(core::format("{} counts {} items, more than the {} bytes left can hold", label, count, remaining()));
        return false;
    }
    if (itemMemory != 0 && count > (budget_ - charged_) / itemMemory) {
        fail("the file would need too much memory");
        return false;
    }
    charged_ += count * itemMemory;
    return true;
}

void ClassicReader::finish() {
    if (ok() && remaining() != 0) {
        std::size_t const left = remaining();
        fail(core::format("{} {} the end of the file's records", core::counted(left, "byte", "bytes"),
                          left == 1 ? "follows" : "follow"));
    }
}

}  // namespace vastrel::classicfile
