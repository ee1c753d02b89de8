/*
 * Turns one empire's orders into container bytes and back, writing at kCurrentFormat but reading
 * at whatever format the opened container reports, and returning failures as text rather than
 * partial results.
 */
#include "game/codec/order_list.h"

#include "core/format.h"
#include "game/codec/byte_writer.h"
#include "game/codec/command_codec.h"
#include "game/codec/command_layouts.h"
#include "game/codec/container.h"

#include <utility>

namespace vastrel::game {

core::Result<std::vector<std::uint8_t>, std::string> encodeOrders(EmpireOrders const& orders) {
    using Encoded = core::Result<std::vector<std::uint8_t>, std::string>;
    // Tested before any byte is written; a list of exactly kMaxCommandsPerList commands still
    // passes.
    if (orders.commands.size() > kMaxCommandsPerList) {
        return Encoded::failure(core::format("the {} cannot be written: it holds {} commands, at most {} are read back",
                                             kOrdersKind, orders.commands.size(), kMaxCommandsPerList));
    }
    std::vector<std::uint8_t> bytes;
    beginContainer(bytes);
    ByteWriter writer(bytes, kCurrentFormat);
    writeEmpireOrders(writer, orders);
    // Asked once after all commands are written, so the message cannot name the command at fault,
    // and the bytes so far are dropped.
    if (writer.limitExceeded()) {
        return Encoded::failure(core::format(
            "the {} cannot be written: a command holds a text longer than {} bytes or a list too long to count",
            kOrdersKind, kMaxTextBytes));
    }
    finishContainer(bytes, kOrdersMagic);
    return Encoded::success(std::move(bytes));
}

core::Result<EmpireOrders, std::string> decodeOrders(std::span<std::uint8_t const> bytes) {
    using Decoded = core::Result<EmpireOrders, std::string>;
    auto const opened = openContainer(bytes, kOrdersMagic, kOrdersKind);
    if (!opened.ok()) return Decoded::failure(opened.error());
    EmpireOrders orders;
    std::string error;
    // On failure the local orders, perhaps partly filled, are dropped and only the error text is
    // returned.
    if (!decodeOrderListPayload(opened.value().payload, opened.value().format, orders, error)) {
        return Decoded::failure(core::format("the {} is corrupt: {}", kOrdersKind, error));
    }
    return Decoded::success(std::move(orders));
}

}  // namespace vastrel::game
