// An order-list payload from anywhere (a network peer, an orders file) is
// either refused with a message or read into orders that, written again in
// format 11, read back the same and write the very same bytes.
//
// Input: one byte choosing the format (7 + the byte modulo 6), then the
// order-list payload (empire, turn, commands). The seeds in
// fuzz/corpus/orders/ are order lists with every command in every format,
// made by tests/game/codec/order_seeds_test.cpp.

#include "game/codec/command_codec.h"
#include "game/codec/formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::game;
    if (size == 0) return 0;
    std::uint32_t const format = kOldestFormat + data[0] % (kCurrentFormat - kOldestFormat + 1);
    std::span<std::uint8_t const> const payload(data + 1, size - 1);

    EmpireOrders first;
    std::string error;
    if (!decodeOrderListPayload(payload, format, first, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> encoded;
    ByteWriter writer(encoded, kCurrentFormat);
    writeEmpireOrders(writer, first);
    EmpireOrders second;
    if (!decodeOrderListPayload(encoded, kCurrentFormat, second, error)) std::abort();
    if (!(second == first)) std::abort();
    std::vector<std::uint8_t> again;
    ByteWriter againWriter(again, kCurrentFormat);
    writeEmpireOrders(againWriter, second);
    if (again != encoded) std::abort();
    return 0;
}
