// Any JSON text a script or bot could send as a turn submission or a
// tactical order: decoded or refused with a message, never a crash; what
// decodes encodes to a value that decodes to the same record again.
#include "script/json.h"
#include "sdk/codec/command_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <typename Decode, typename Encode>
void roundTrip(vastrel::script::Value const& value, Decode decode, Encode encode) {
    auto read = decode(value);
    if (!read) {
        if (read.error().message.empty()) std::abort();
        return;
    }
    auto again = decode(encode(read.value()));
    if (!again || !(again.value() == read.value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto value = vastrel::script::parseJson(text);
    if (!value) return 0;
    roundTrip(value.value(), vastrel::sdk::empireOrdersFromValue, vastrel::sdk::empireOrdersToValue);
    roundTrip(value.value(), vastrel::sdk::tacticalOrderFromValue, vastrel::sdk::tacticalOrderToValue);
    return 0;
}
