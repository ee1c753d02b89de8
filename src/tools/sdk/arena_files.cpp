/*
 * Turns a JSON file into a script value and picks typed fields out of such values. readJsonFile
 * hands trouble back as an error text, while the field readers share one lookup that finds nothing
 * in a value that is not a map, so a wrong shape ends in a default. textListValue goes the other
 * way, from texts to a list value.
 */
#include "tools/sdk/arena_files.h"

#include "core/files.h"
#include "core/text_encoding.h"
#include "script/json.h"

#include <fmt/format.h>

#include <string_view>
#include <system_error>

namespace vastrel::sdktool {

namespace fs = std::filesystem;

namespace {

// The arena's files are nested a few levels at most; the script values'
// own limit keeps the reader's stack small.
constexpr std::size_t kJsonDepthLimit = 100;

// The isMap test comes before find, so callers may pass a value of whatever kind and need only
// check for null.
script::Value const* field(script::Value const& value, std::string_view key) {
    return value.isMap() ? value.find(key) : nullptr;
}

}  // namespace

JsonFileResult readJsonFile(fs::path const& path) {
    std::string const name = core::pathToUtf8(path);
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    // With an error code passed in, status does not throw: it answers `none` when it could not
    // tell, and that is reported like an absent file.
    if (status.type() == fs::file_type::none || status.type() == fs::file_type::not_found) {
        return JsonFileResult::failure(fmt::format("{}: no such file", name));
    }
    std::string text;
    // A folder skips the read and reaches the parser as an empty text.
    if (status.type() != fs::file_type::directory) {
        auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
        if (!bytes) return JsonFileResult::failure(bytes.error());
        text.assign(bytes.value().begin(), bytes.value().end());
    }
    auto parsed = script::parseJson(text, kJsonDepthLimit);
    if (!parsed) return JsonFileResult::failure(fmt::format("{}: {}", name, parsed.error().text()));
    return JsonFileResult::success(std::move(parsed).value());
}

std::string textField(script::Value const& value, std::string_view key) {
    script::Value const* const entry = field(value, key);
    return entry && entry->isString() ? entry->asString() : std::string();
}

std::int64_t intField(script::Value const& value, std::string_view key, std::int64_t fallback) {
    script::Value const* const entry = field(value, key);
    return entry && entry->isInt() ? entry->asInt() : fallback;
}

bool boolField(script::Value const& value, std::string_view key) {
    script::Value const* const entry = field(value, key);
    return entry && entry->isBool() && entry->asBool();
}

std::vector<std::string> textListField(script::Value const& value, std::string_view key) {
    std::vector<std::string> texts;
    script::Value const* const entry = field(value, key);
    if (!entry || !entry->isList()) return texts;
    // Elements of other kinds drop out without an error: ["a", 3, "b"] gives "a" and "b".
    for (script::Value const& element : entry->list()) {
        if (element.isString()) texts.push_back(element.asString());
    }
    return texts;
}

script::Value textListValue(std::vector<std::string> const& texts) {
    script::Value::List list;
    for (std::string const& text : texts) list.emplace_back(text);
    return script::Value(std::move(list));
}

}  // namespace vastrel::sdktool
