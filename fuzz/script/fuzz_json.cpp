// Any text the JSON reader takes must write back and read again as the same
// value, compact and indented, and its errors must point inside the text.
#include "script/json.h"
#include "script/preview.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using vastrel::script::kMaxValueDepth;
using vastrel::script::parseJson;
using vastrel::script::toJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto read = parseJson(text, kMaxValueDepth);
    if (!read) {
        auto const& error = read.error();
        if (error.offset > size || error.line < 1 || error.column < 1 || error.message.empty()) std::abort();
        return 0;
    }
    (void)vastrel::script::preview(read.value(), 80);
    for (bool indent : {false, true}) {
        auto written = toJson(read.value(), indent);
        if (!written) std::abort();  // every text the reader accepts is valid UTF-8
        auto again = parseJson(written.value(), kMaxValueDepth);
        if (!again || !(again.value() == read.value())) std::abort();
    }
    return 0;
}
