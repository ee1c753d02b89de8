#include "datafile/numbers.h"

#include "datafile/names.h"

#include <charconv>

namespace vastrel::datafile {

std::optional<std::int64_t> parseInteger(std::string_view text) noexcept {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // from_chars alone would accept a bare "-" prefix of nothing as a failure
    // and stop at the first non-digit: demand the whole text, digits present.
    std::size_t const digitsAt = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digitsAt) return std::nullopt;
    if (text[digitsAt] < '0' || text[digitsAt] > '9') return std::nullopt;
    std::int64_t value = 0;
    auto const [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) noexcept {
    if (text == "1" || sameName(text, "true")) return true;
    if (text == "0" || sameName(text, "false")) return false;
    return std::nullopt;
}

}  // namespace vastrel::datafile
