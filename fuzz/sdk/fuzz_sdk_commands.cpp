// Any JSON text a script or bot could send as its commands: decoded or
// refused with a message, never a crash; what decodes encodes to a value
// that decodes to the same commands again and encodes to the same value.
#include "script/json.h"
#include "sdk/codec/command_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto value = vastrel::script::parseJson(text);
    if (!value) return 0;
    auto commands = vastrel::sdk::commandsFromValue(value.value());
    if (!commands) {
        if (commands.error().message.empty()) std::abort();
        return 0;
    }
    vastrel::script::Value const written = vastrel::sdk::commandsToValue(commands.value());
    auto again = vastrel::sdk::commandsFromValue(written);
    if (!again || !(again.value() == commands.value())) std::abort();
    if (!(vastrel::sdk::commandsToValue(again.value()) == written)) std::abort();
    return 0;
}
