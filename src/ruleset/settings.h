#pragma once
// The named values of the data set's "Settings.txt". Every part of the
// engine reads them by name, each with the fallback it needs, so a data set
// may leave any setting out; names match in any letter case and spacing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vastrel::ruleset {

class Settings {
public:
    // nameKey of the setting's name -> its value as written (trimmed).
    using Values = std::unordered_map<std::string, std::string>;

    Settings() noexcept;
    Settings(Settings const& other);
    Settings(Settings&& other) noexcept;
    Settings& operator=(Settings const& other);
    Settings& operator=(Settings&& other) noexcept;
    ~Settings() = default;

    // The stored value; empty when the data set has no such setting.
    [[nodiscard]] std::optional<std::string> text(std::string_view name) const;
    // The value as a whole number (one leading '+' allowed), else `fallback`.
    [[nodiscard]] std::int64_t integer(std::string_view name, std::int64_t fallback) const;
    // The value as true/false (or exactly 1/0), else `fallback`.
    [[nodiscard]] bool flag(std::string_view name, bool fallback) const;
    [[nodiscard]] bool has(std::string_view name) const;
    // Stores the value, replacing an earlier value of the same name.
    void set(std::string_view name, std::string value);
    // Takes the setting out; nothing when there is none of that name.
    void erase(std::string_view name);

    [[nodiscard]] std::size_t size() const noexcept { return values_.size(); }
    [[nodiscard]] bool empty() const noexcept { return values_.empty(); }
    // Every setting by its name's key, for a walk over them all.
    [[nodiscard]] Values const& values() const noexcept { return values_; }

private:
    // What a name asked for was found to be: its value, or none, and its
    // whole number once read.
    struct Found {
        std::uint64_t stamp = 0;  // of the settings it was found in, as they stood
        std::string const* value = nullptr;
        bool numberRead = false;
        std::optional<std::int64_t> number;
    };

    [[nodiscard]] Found& find(std::string_view name) const;

    Values values_;
    // Names every state of every Settings object: taken anew at each write,
    // so a lookup kept under it is never of other values.
    std::uint64_t stamp_;
};

}  // namespace vastrel::ruleset
