// Any JSON text a script or bot could answer with: the response check names
// a problem or passes it, never a crash; a response that passes compared
// with itself shows no difference.
#include "script/json.h"
#include "sdk/runtime/script_response.h"
#include "sdk/views/view_difference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vastrel::script::Value;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    auto value = vastrel::script::parseJson(text);
    if (!value) return 0;
    bool const planning = size % 2 == 0;
    std::string const problem = vastrel::sdk::validateResponse(value.value(), planning);
    if (!problem.empty()) return 0;
    if (!value.value().isMap()) std::abort();
    Value const difference = vastrel::sdk::diffViews(value.value(), value.value());
    Value const nothing(Value::Map{{"changed", Value(Value::Map{})}, {"removed", Value(Value::Map{})}});
    if (!(difference == nothing)) std::abort();
    return 0;
}
