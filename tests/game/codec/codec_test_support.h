#pragma once
// Helpers of the codec tests: bytes written from hex, records encoded at a
// version and decoded again through the whole-payload rules.

#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "game/codec/record_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::test {

using Bytes = std::vector<std::uint8_t>;

// "03 00 00 00 61" -> the bytes; blanks and commas are ignored.
inline Bytes hexBytes(std::string_view hex) {
    Bytes bytes;
    int high = -1;
    for (char c : hex) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

template <class T>
Bytes encodeAt(T const& value, std::uint32_t version) {
    Bytes bytes;
    ByteWriter writer(bytes, version);
    writeRecord(writer, value);
    return bytes;
}

// Empty on success, else the reader's text with its position.
template <class T>
std::string decodeAt(Bytes const& bytes, std::uint32_t version, T& value) {
    ByteReader reader(bytes, version);
    readRecord(reader, value);
    auto const result = reader.finish();
    return result.ok() ? std::string() : result.error();
}

// Written at `version` and read back into a default record.
template <class T>
T roundTrip(T const& value, std::uint32_t version) {
    T read{};
    std::string const error = decodeAt(encodeAt(value, version), version, read);
    EXPECT_EQ(error, "");
    return read;
}

}  // namespace vastrel::game::test
