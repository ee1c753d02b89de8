/*
 * Holds the reads kept out of line: texts that the header's short path hands over, byte blocks,
 * resource amounts, and the closing check of a whole payload.
 */
#include "game/codec/byte_reader.h"

#include "core/format.h"

namespace vastrel::game {

void ByteReader::readAnyString(std::string& text) {
    text.clear();
    std::uint32_t count = 0;
    if (!readInto(count)) return;
    if (count > remaining()) {
        fail(read_error::kLengthOutOfRange);
        return;
    }
    if (count > kMaxTextBytes) {
        fail(read_error::kStringTooLong);
        return;
    }
    // A short text lives inside the string itself.
    if (count > std::string{}.capacity() && !charge(std::size_t{count} + 1 + kAllocationOverhead)) return;
    // The text is empty here, so appending is assigning, by a shorter path.
    text.append(reinterpret_cast<char const*>(data_ + position_), count);
    position_ += count;
}

void ByteReader::readBytes(std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::optional<std::uint32_t> const count = readCount();
    // An empty block charges nothing; 100 bytes charge 116, and when that is over budget the
    // vector stays empty and the cursor stays just after the count.
    if (!count || (*count > 0 && !charge(*count + kAllocationOverhead))) return;
    bytes.assign(data_ + position_, data_ + position_ + *count);
    position_ += *count;
}

void ByteReader::readResources(Resources& amount) {
    amount.minerals = readI64();
    amount.organics = readI64();
    amount.radioactives = readI64();
}

core::Result<std::monostate, std::string> ByteReader::finish() {
    // Left-over bytes count as a failure only when nothing failed before, so the first error is
    // the one reported.
    if (!failed_ && position_ != size_) fail(read_error::kDataAfterEnd);
    if (!failed_) return core::Result<std::monostate, std::string>::success({});
    return core::Result<std::monostate, std::string>::failure(core::format("{} (at byte {})", error_, position_));
}

}  // namespace vastrel::game
