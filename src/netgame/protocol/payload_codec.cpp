#include "netgame/protocol/payload_codec.h"

namespace vastrel::net {

void readFixedBytes(game::ByteReader& in, std::span<std::uint8_t> out) {
    // Checked as a whole first, so a short payload fails where the field begins.
    if (in.ok() && in.remaining() < out.size()) {
        in.fail(game::read_error::kEndOfData);
    }
    for (std::uint8_t& byte : out) byte = in.readU8();
}

void writeFixedBytes(game::ByteWriter& out, ByteView bytes) {
    for (std::uint8_t const byte : bytes) out.writeU8(byte);
}

void readU64List(game::ByteReader& in, std::vector<std::uint64_t>& numbers) {
    in.readList(numbers, [&](std::uint64_t& number) { number = in.readU64(); });
}

void writeU64List(game::ByteWriter& out, std::vector<std::uint64_t> const& numbers) {
    out.writeList(numbers, [&](std::uint64_t number) { out.writeU64(number); });
}

}  // namespace vastrel::net
