#include "core/text_encoding.h"

#include <string>

namespace vastrel::core {

// File names are UTF-16 here, and the standard library would read a narrow
// text in the ANSI code page: the conversions are made here, strictly, so a
// name that cannot be a file name is refused rather than turned into another.
std::filesystem::path pathFromUtf8(std::string_view text) {
    std::size_t const units = utf8ToWide(text, nullptr, 0);
    std::u16string wide(units, u'\0');
    if (units != 0) (void)utf8ToWide(text, wide.data(), wide.size());
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string pathToUtf8(std::filesystem::path const& path) {
    std::wstring const& native = path.native();
    std::u16string_view const wide(reinterpret_cast<char16_t const*>(native.data()), native.size());
    std::size_t const bytes = wideToUtf8(wide, nullptr, 0);
    std::string text(bytes, '\0');
    if (bytes != 0) (void)wideToUtf8(wide, text.data(), text.size());
    return text;
}

}  // namespace vastrel::core
