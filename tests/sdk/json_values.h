#pragma once
// Script values for the codec tests, written as JSON text.

#include "script/json.h"
#include "script/value.h"
#include "sdk/codec/codec_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vastrel::script {

// Failures show values as compact JSON text.
inline void PrintTo(Value const& value, std::ostream* out) {
    auto written = toJson(value, false);
    *out << (written ? written.value() : "<" + written.error() + ">");
}

}  // namespace vastrel::script

namespace vastrel::sdk::test {

using script::Value;

inline Value json(std::string_view text) {
    auto read = script::parseJson(text);
    if (!read) throw std::invalid_argument("bad test JSON: " + read.error().text());
    return read.value();
}

inline std::string jsonText(Value const& value) {
    auto written = script::toJson(value, false);
    return written ? written.value() : "<" + written.error() + ">";
}

// The refusal's text, or "ok" when the value decoded.
template <typename Result>
std::string refusal(Result const& result) {
    return result.ok() ? std::string("ok") : result.error().text();
}

}  // namespace vastrel::sdk::test
