#pragma once
// UTF-8 and the system's UTF-16 in the Windows halves of the platform files.
// Lenient: these carry messages, names and values, not paths (paths go
// through text_encoding.h's strict conversions).

#include "core/text_encoding.h"

#include <string>
#include <string_view>

namespace vastrel::core::platform {

inline std::wstring wideText(std::string_view text) {
    std::u16string const wide = widenUtf8(text);
    return std::wstring(wide.begin(), wide.end());
}

inline std::string utf8Text(wchar_t const* units, std::size_t count) {
    return narrowToUtf8(reinterpret_cast<char16_t const*>(units), count);
}

inline std::string utf8Text(std::wstring_view units) { return utf8Text(units.data(), units.size()); }

}  // namespace vastrel::core::platform
