#include "ruleset/settings.h"

#include "datafile/name_key_into.h"
#include "datafile/names.h"
#include "datafile/numbers.h"

namespace vastrel::ruleset {

std::string const* Settings::find(std::string_view name) const {
    // Settings are read in the turn's inner loops: the key is built in a
    // string kept for the thread rather than a new one each time.
    thread_local std::string key;
    datafile::assignNameKey(key, name);
    auto const it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

std::optional<std::string> Settings::text(std::string_view name) const {
    if (std::string const* value = find(name)) return *value;
    return std::nullopt;
}

std::int64_t Settings::integer(std::string_view name, std::int64_t fallback) const {
    std::string const* value = find(name);
    if (value == nullptr) return fallback;
    return datafile::parseInteger(*value).value_or(fallback);
}

bool Settings::flag(std::string_view name, bool fallback) const {
    std::string const* value = find(name);
    if (value == nullptr) return fallback;
    return datafile::parseBool(*value).value_or(fallback);
}

bool Settings::has(std::string_view name) const { return find(name) != nullptr; }

void Settings::set(std::string_view name, std::string value) {
    values.insert_or_assign(datafile::nameKey(name), std::move(value));
}

}  // namespace vastrel::ruleset
