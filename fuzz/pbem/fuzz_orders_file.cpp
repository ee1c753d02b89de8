// Any bytes read as an orders file by a host of a fixed key give a clear
// error or a record that seals and opens again to the same record.
#include "net/host_key.h"
#include "net/hex.h"
#include "pbem/orders_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    // The seeds are sealed to this key, so the fuzzer reaches the record too.
    static net::HostKey const host = net::HostKey::fromSecret(*net::parseHexKey(std::string(64, '7')));
    std::span<std::uint8_t const> const bytes(data, size);
    auto const decoded = net::decodeOrdersFile(bytes, host.pbemBox);
    if (!decoded.ok()) {
        if (decoded.error().empty()) std::abort();
        return 0;
    }
    (void)net::ordersDigest(decoded.value());
    auto const again = net::encodeOrdersFile(decoded.value(), host.pbemBox.publicKey);
    if (!again.ok()) std::abort();
    auto const reread = net::decodeOrdersFile(again.value(), host.pbemBox);
    if (!reread.ok() || !(reread.value() == decoded.value())) std::abort();
    return 0;
}
