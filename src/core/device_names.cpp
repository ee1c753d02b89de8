/*
 * Matches a name against a fixed table of Windows device names, raising its ASCII letters to upper
 * case as it compares.
 */
#include "core/device_names.h"

#include <array>
#include <cstddef>

namespace vastrel::core {
namespace {

char upperAscii(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool isDeviceName(std::string_view name) noexcept {
    static constexpr std::array<std::string_view, 22> kDevices = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    for (std::string_view const device : kDevices) {
        // The whole name must match, so "nul" is found but "nul.txt" is not; equal sizes also keep
        // device[i] in range.
        if (device.size() != name.size()) continue;
        std::size_t i = 0;
        while (i < name.size() && upperAscii(name[i]) == device[i]) ++i;
        if (i == name.size()) return true;
    }
    return false;
}

}  // namespace vastrel::core
