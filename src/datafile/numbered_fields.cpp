#include "datafile/numbered_fields.h"

#include "datafile/name_key_into.h"
#include "datafile/names.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace vastrel::datafile {
namespace {

// The keys that a numbered field's nameKey begins and ends with: the number
// never holds a blank, so the key of "Ability 12 Type" is the key of the
// text before the number, the digits, then the key of the text after it.
struct NumberedPattern {
    std::string keyPrefix;
    std::string keySuffix;

    explicit NumberedPattern(std::string_view pattern) {
        std::size_t const hole = pattern.find("{}");
        std::string_view const before = hole == std::string_view::npos ? pattern : pattern.substr(0, hole);
        std::string_view const after = hole == std::string_view::npos ? std::string_view() : pattern.substr(hole + 2);
        std::string withDigit(before);
        withDigit.push_back('0');
        keyPrefix = nameKey(withDigit);
        keyPrefix.pop_back();
        withDigit.assign(1, '0');
        withDigit.append(after);
        keySuffix = nameKey(withDigit);
        keySuffix.erase(0, 1);
    }

    // The number the key stands for, or 0 when it is no name of the pattern.
    [[nodiscard]] std::int64_t numberIn(std::string_view key) const noexcept {
        if (key.size() <= keyPrefix.size() + keySuffix.size()) return 0;
        if (key.substr(0, keyPrefix.size()) != keyPrefix) return 0;
        if (key.substr(key.size() - keySuffix.size()) != keySuffix) return 0;
        std::string_view const digits =
            key.substr(keyPrefix.size(), key.size() - keyPrefix.size() - keySuffix.size());
        // Numbers are written without leading zeros, so "03" names nothing.
        if (digits.front() < '1' || digits.front() > '9') return 0;
        std::int64_t n = 0;
        auto const [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
        return n;
    }
};

}  // namespace

std::vector<std::int64_t> numberedFieldsPresent(Record const& record, std::initializer_list<std::string_view> patterns,
                                                std::int64_t limit) {
    std::vector<NumberedPattern> parsed;
    parsed.reserve(patterns.size());
    for (std::string_view pattern : patterns) parsed.emplace_back(pattern);
    // A name whose key cannot begin as one of the patterns' keys is passed
    // over without making its key.
    auto const lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto const mayMatch = [&](std::string_view name) {
        name = trimmed(name);
        if (name.empty()) return false;
        return std::any_of(parsed.begin(), parsed.end(), [&](NumberedPattern const& pattern) {
            return pattern.keyPrefix.empty() || pattern.keyPrefix.front() == lower(name.front());
        });
    };
    std::vector<std::int64_t> numbers;
    std::string key;
    for (Field const& field : record.fields) {
        if (!mayMatch(field.name())) continue;
        assignNameKey(key, field.name());
        for (NumberedPattern const& pattern : parsed) {
            std::int64_t const n = pattern.numberIn(key);
            if (n > 0 && n <= limit) numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::int64_t highestNumberedField(Record const& record, std::initializer_list<std::string_view> patterns) {
    std::vector<std::int64_t> const numbers =
        numberedFieldsPresent(record, patterns, std::numeric_limits<std::int64_t>::max());
    return numbers.empty() ? 0 : numbers.back();
}

std::int64_t boundedEntryCount(Record const& record, std::int64_t count,
                               std::initializer_list<std::string_view> patterns) {
    if (count <= 0) return 0;
    // One entry is always within reach, so the common single entry needs no
    // search of the record.
    if (count == 1) return 1;
    auto const fields = static_cast<std::int64_t>(record.fields.size());
    std::int64_t const highest = highestNumberedField(record, patterns);
    // Written so that a field numbered 2^63 - 1 does not overflow.
    std::int64_t const bound = highest < fields ? highest + 1 : fields + 1;
    return std::min(count, bound);
}

}  // namespace vastrel::datafile
