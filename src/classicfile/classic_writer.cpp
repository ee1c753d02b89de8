/*
 * Builds the bytes of a classic file in the order of the calls, mixing most values with keys asked
 * of the streams by exclusive or. Numbers, booleans and text each ask for their own kind of key,
 * while type tags, the key header and reals go in without one. Failures do not stop the writing;
 * the first is kept with the path of contexts open at that moment.
 */
#include "classicfile/classic_writer.h"

#include "classicfile/classic_text.h"
#include "classicfile/classic_version.h"
#include "classicfile/format_tags.h"

namespace vastrel::classicfile {

namespace {

constexpr std::size_t kShortTextLimit = 256;

}  // namespace

ClassicWriter::ClassicWriter(ClassicKeyHeader const& header, std::string version)
    : header_(header), streams_(header), version_(std::move(version)) {}

void ClassicWriter::writeKeyHeader() {
    for (std::int32_t value : header_.values) {
        int width = 4;
        std::uint8_t tagByte = tag::kInteger4;
        if (value >= -128 && value <= 127) {
            width = 1;
            tagByte = tag::kInteger1;
        } else if (value >= -32768 && value <= 32767) {
            width = 2;
            tagByte = tag::kInteger2;
        }
        bytes_.push_back(tagByte);
        // Going through unsigned keeps the two's complement bits, written low byte first: 300
        // needs two bytes and gives 0x2C, then 0x01.
        auto const bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void ClassicWriter::writeByte(std::uint8_t value) { bytes_.push_back(value ^ streams_.numberKey()); }

void ClassicWriter::writeWord(std::uint32_t value) {
    // Low byte first; the separate statements fix which byte gets the first key.
    bytes_.push_back(static_cast<std::uint8_t>(value) ^ streams_.numberKey());
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8) ^ streams_.numberKey());
}

void ClassicWriter::writeInteger(std::int32_t value) {
    auto const bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)) ^ streams_.numberKey());
}

void ClassicWriter::writeBoolean(bool flag) {
    // A key bit of 1 swaps the two tags, so true is then written as kFalse.
    bytes_.push_back(static_cast<std::uint8_t>(tag::kFalse + ((flag ? 1U : 0U) ^ streams_.booleanBit())));
}

void ClassicWriter::writeText(std::string_view text) { appendText(classicBytes(text)); }

void ClassicWriter::appendText(std::string_view singleBytes) {
    std::size_t const length = singleBytes.size();
    // A length up to 255 fits in one byte; 256 and more take the long tag and four length bytes.
    if (length < kShortTextLimit) {
        bytes_.push_back(tag::kShortText);
        bytes_.push_back(static_cast<std::uint8_t>(length) ^ streams_.textKey());
    } else {
        bytes_.push_back(tag::kLongText);
        auto const bits = static_cast<std::uint32_t>(length);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)) ^ streams_.textKey());
    }
    for (char const c : singleBytes) bytes_.push_back(static_cast<std::uint8_t>(c) ^ streams_.textKey());
}

void ClassicWriter::writeReal(ClassicReal const& real) {
    bytes_.push_back(tag::kReal);
    bytes_.insert(bytes_.end(), real.bytes.begin(), real.bytes.end());
}

void ClassicWriter::pushContext(std::string label) { context_.push_back(std::move(label)); }

void ClassicWriter::popContext() {
    if (!context_.empty()) context_.pop_back();
}

void ClassicWriter::fail(std::string_view message) {
    if (failed()) return;
    failure_ = message;
    // With the contexts "empire" and "ship" open, "bad value" becomes "bad value, in empire >
    // ship".
    if (!context_.empty()) {
        failure_ += ", in ";
        for (std::size_t i = 0; i < context_.size(); ++i) {
            if (i > 0) failure_ += " > ";
            failure_ += context_[i];
        }
    }
    // An empty message still marks the write as failed.
    if (failure_.empty()) failure_ = "the write failed";
}

bool ClassicWriter::versionAtLeast(std::string_view gate) const noexcept {
    // The qualified name is needed because the member hides the free function.
    return classicfile::versionAtLeast(version_, gate);
}

}  // namespace vastrel::classicfile
