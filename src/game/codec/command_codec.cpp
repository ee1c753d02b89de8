/*
 * Runs the command layouts against a byte writer or reader, so both directions follow one
 * description. decodeOrderListPayload adds the handling of a whole payload, turning the reader's
 * collected problem into a result.
 */
#include "game/codec/command_codec.h"

#include "game/codec/command_layouts.h"
#include "game/codec/record_io.h"

#include <utility>

namespace vastrel::game {

void encodeCommands(ByteWriter& out, std::vector<cmd::Command> const& commands) {
    writeWith(out, commands, [](auto& io, std::vector<cmd::Command>& list) { commandList(io, list); });
}

void readCommands(ByteReader& in, std::vector<cmd::Command>& commands) {
    readWith(in, commands, [](auto& io, std::vector<cmd::Command>& list) { commandList(io, list); });
}

void writeEmpireOrders(ByteWriter& out, EmpireOrders const& orders) { writeRecord(out, orders); }

void readEmpireOrders(ByteReader& in, EmpireOrders& orders) { readRecord(in, orders); }

bool decodeOrderListPayload(std::span<std::uint8_t const> payload, std::uint32_t format, EmpireOrders& out,
                            std::string& error) {
    // readEmpireOrders returns nothing, so a problem met on the way only shows when finish() is
    // asked. Until then the orders stay in a local, which keeps a half-read list out of `out`.
    ByteReader reader(payload, format);
    EmpireOrders orders;
    readEmpireOrders(reader, orders);
    auto const finished = reader.finish();
    if (!finished.ok()) {
        error = finished.error();
        return false;
    }
    out = std::move(orders);
    return true;
}

}  // namespace vastrel::game
