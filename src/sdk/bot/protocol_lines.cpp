/*
 * Turns script values into protocol lines and back into kinds and error parts. Outgoing messages
 * are built as maps whose first key names the kind, then written with a closing line feed. The
 * last two helpers tidy a received line before it is parsed. Nothing here keeps state.
 */
#include "sdk/bot/protocol_lines.h"

#include "script/json.h"

namespace vastrel::sdk {

std::string protocolLine(script::Value const& message) {
    auto written = script::toJson(message, false);
    std::string line = written.ok() ? std::move(written).value() : std::string("{}");
    line.push_back('\n');
    return line;
}

script::Value message(std::string key, script::Value value) {
    script::Value::Map entries;
    entries.push_back(script::Entry{std::move(key), std::move(value)});
    return script::Value(std::move(entries));
}

script::Value messageWithId(std::string key, script::Value value, std::uint64_t id) {
    script::Value::Map entries;
    entries.push_back(script::Entry{std::move(key), std::move(value)});
    // The id goes in second, so the kind stays the first key.
    entries.push_back(script::Entry{"id", script::Value(static_cast<std::int64_t>(id))});
    return script::Value(std::move(entries));
}

std::string_view messageKind(script::Value const& message) noexcept {
    if (!message.isMap()) {
        return {};
    }
    script::Value::Map const& entries = message.map();
    if (entries.empty()) {
        return {};
    }
    // {"id": 3, "response": 1} gives "response", while {"id": 3} alone gives "id". The view points
    // into the message, which must outlive it.
    if (entries[0].key == "id" && entries.size() > 1) {
        return entries[1].key;
    }
    return entries[0].key;
}

namespace {

bool exceptionName(std::string_view name) noexcept {
    if (name.empty() || name.size() > 39 || name[0] < 'A' || name[0] > 'Z') {
        return false;
    }
    for (char const c : name) {
        bool const word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!word) {
            return false;
        }
    }
    return true;
}

}  // namespace

ServiceError splitServiceError(std::string_view error) {
    // Only the first ": " splits: "KeyError: no planet: Vega" becomes "KeyError" and "no planet:
    // Vega".
    std::size_t const split = error.find(": ");
    if (split != std::string_view::npos && exceptionName(error.substr(0, split))) {
        return ServiceError{std::string(error.substr(0, split)), std::string(error.substr(split + 2))};
    }
    return ServiceError{"RuntimeError", std::string(error)};
}

std::string_view withoutCarriageReturn(std::string_view line) noexcept {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

bool isBlankLine(std::string_view line) noexcept {
    // An empty line counts as blank too.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace vastrel::sdk
