#pragma once
// The pieces every message's codec is made of: a decode that reads a whole
// payload through the state codec's reader and tells the first problem with
// the byte where it happened, fixed-size byte fields, and 64-bit lists.

#include "game/codec/byte_reader.h"
#include "game/codec/byte_writer.h"
#include "net/bytes.h"
#include "netgame/protocol/message_type.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::net {

// Reads the payload with `readFields(reader)`; true when it was read whole.
// Otherwise `error` is the reader's text and " (at byte N)".
template <class ReadFields>
bool decodePayload(ByteView payload, std::string& error, ReadFields&& readFields) {
    game::ByteReader in(payload, kMessageFormat);
    readFields(in);
    auto const finished = in.finish();
    if (finished) {
        error.clear();
        return true;
    }
    error = finished.error();
    return false;
}

// Exactly as many bytes as the span holds, without a count.
void readFixedBytes(game::ByteReader& in, std::span<std::uint8_t> out);
void writeFixedBytes(game::ByteWriter& out, ByteView bytes);

// A list of 64-bit numbers: the section digests of orders and live commands.
void readU64List(game::ByteReader& in, std::vector<std::uint64_t>& numbers);
void writeU64List(game::ByteWriter& out, std::vector<std::uint64_t> const& numbers);

}  // namespace vastrel::net
