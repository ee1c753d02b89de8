/*
 * Turns script values into display text and finds the part of a value to display. valueText writes
 * the value through the recursive appendText and then sets the result into the format, while
 * valueAtPath follows a dotted path through maps and lists. Both answer for unfitting input
 * instead of failing: "-" for null, and null for a path that leads nowhere.
 */
#include "mods/value_text.h"

#include "script/json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vastrel::mods {

namespace {

void appendText(std::string& out, script::Value const& value) {
    switch (value.kind()) {
    case script::ValueKind::Null:
        out += '-';
        return;
    case script::ValueKind::Bool:
        out += value.asBool() ? "Yes" : "No";
        return;
    case script::ValueKind::Int:
        out += std::to_string(value.asInt());
        return;
    case script::ValueKind::String:
        out += value.asString();
        return;
    case script::ValueKind::List: {
        // Nested lists append to the same string, so the separator depends on whether this list
        // has written anything, not on whether the string is empty. [[1, 2], [3]] gives "1, 2, 3",
        // and ["", "a"] gives "a".
        std::size_t const start = out.size();
        for (script::Value const& item : value.list()) {
            if (out.size() > start) out += ", ";
            appendText(out, item);
        }
        return;
    }
    case script::ValueKind::Map: {
        auto const json = script::toJson(value, false);
        out += json ? std::string_view(json.value()) : std::string_view("{...}");
        return;
    }
    }
}

// The list position a path part names: decimal digits only.
bool readPosition(std::string_view part, std::uint64_t& position) noexcept {
    // all_of is true for an empty range, so the empty part needs its own test.
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // Digits too many for 64 bits give a range error, and so no position. Leading zeros are
    // accepted: "02" is 2.
    auto const [end, error] = std::from_chars(part.data(), part.data() + part.size(), position);
    return error == std::errc{} && end == part.data() + part.size();
}

}  // namespace

std::string valueText(script::Value const& value, std::string_view format) {
    std::string text;
    appendText(text, value);
    // Null skips the format, so a missing amount under "{} tons" shows "-" and not "- tons".
    if (format.empty() || value.isNull()) return text;
    std::size_t const slot = format.find("{}");
    if (slot == std::string_view::npos) return std::string(format);
    // Joined from pieces, so braces in the value or later in the format stay as they are: "{} /
    // {}" with 5 gives "5 / {}".
    std::string formatted(format.substr(0, slot));
    formatted += text;
    formatted += format.substr(slot + 2);
    return formatted;
}

script::Value valueAtPath(script::Value const& value, std::string_view path) {
    if (path.empty()) return value;
    // Moves by pointer inside the caller's value, one step for each part.
    script::Value const* at = &value;
    for (std::size_t begin = 0;;) {
        std::size_t const dot = path.find('.', begin);
        std::string_view const part = path.substr(begin, dot == std::string_view::npos ? dot : dot - begin);
        if (at->isMap()) {
            at = at->find(part);
            if (at == nullptr) return {};
        } else if (at->isList()) {
            std::uint64_t position = 0;
            if (!readPosition(part, position) || position >= at->list().size()) return {};
            at = &at->list()[position];
        } else {
            // A number, text or other plain value has no parts, so a path that goes on past it
            // gives null.
            return {};
        }
        // A last '.' ends the walk: the empty rest names nothing.
        if (dot == std::string_view::npos || dot + 1 == path.size()) break;
        begin = dot + 1;
    }
    return *at;
}

}  // namespace vastrel::mods
