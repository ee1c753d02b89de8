#pragma once
// The named values of the data set's "Settings.txt". Every part of the
// engine reads them by name, each with the fallback it needs, so a data set
// may leave any setting out; names match in any letter case and spacing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vastrel::ruleset {

struct Settings {
    // nameKey of the setting's name -> its value as written (trimmed).
    std::unordered_map<std::string, std::string> values;

    // The stored value; empty when the data set has no such setting.
    [[nodiscard]] std::optional<std::string> text(std::string_view name) const;
    // The value as a whole number (one leading '+' allowed), else `fallback`.
    [[nodiscard]] std::int64_t integer(std::string_view name, std::int64_t fallback) const;
    // The value as true/false (or exactly 1/0), else `fallback`.
    [[nodiscard]] bool flag(std::string_view name, bool fallback) const;
    [[nodiscard]] bool has(std::string_view name) const;
    // Stores the value, replacing an earlier value of the same name.
    void set(std::string_view name, std::string value);

private:
    [[nodiscard]] std::string const* find(std::string_view name) const;
};

}  // namespace vastrel::ruleset
