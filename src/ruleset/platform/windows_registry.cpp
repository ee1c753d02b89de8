#include "ruleset/steam_registry.h"

#include "core/text_encoding.h"

#include <windows.h>

#include <array>

namespace vastrel::ruleset {
namespace {

std::optional<std::string> readRegistryString(RegistryHive hive, std::string_view key, std::string_view value) {
    HKEY const root = hive == RegistryHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    std::u16string const wideKey = core::widenUtf8(key);
    std::u16string const wideValue = core::widenUtf8(value);
    // 1024 units with the terminator: a longer value does not fit and counts
    // as absent rather than being cut to a wrong folder.
    std::array<wchar_t, 1024> buffer{};
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    LSTATUS const status =
        RegGetValueW(root, reinterpret_cast<wchar_t const*>(wideKey.c_str()),
                     reinterpret_cast<wchar_t const*>(wideValue.c_str()), RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (status != ERROR_SUCCESS) return std::nullopt;
    std::size_t units = bytes / sizeof(wchar_t);
    while (units > 0 && buffer[units - 1] == L'\0') --units;
    return core::narrowToUtf8(reinterpret_cast<char16_t const*>(buffer.data()), units);
}

}  // namespace

RegistryReader systemRegistryReader() { return readRegistryString; }

}  // namespace vastrel::ruleset
