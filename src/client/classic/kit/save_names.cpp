/*
 * Checks and tidies the names typed for saved games, and turns a file time into the date text of
 * the lists. The name check works on the trimmed name, so spaces at either end never make a name
 * invalid.
 */
#include "client/classic/kit/saved_game_list.h"

#include "core/device_names.h"
#include "core/format.h"
#include "core/platform/system.h"

#include <chrono>
#include <ctime>

namespace vastrel::client::classic {
namespace {

bool refusedCharacter(char c) noexcept {
    auto const byte = static_cast<unsigned char>(c);
    // Control characters, DEL and every byte of a non-ASCII character are refused, so a name with
    // an accented letter fails.
    if (byte < 32 || byte > 126) return true;
    switch (c) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return true;
        default: return false;
    }
}

}  // namespace

std::string trimSpaces(std::string_view text) {
    std::size_t const first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t const last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool isValidSaveName(std::string_view text) {
    std::string const name = trimSpaces(text);
    // The dot is looked for after trimming, so "game. " is refused as well: Windows drops a dot at
    // the end of a file name.
    if (name.empty() || name.back() == '.') return false;
    for (char const c : name)
        if (refusedCharacter(c)) return false;
    // The base ends at the first dot, so "con.old.gam" is checked as "con". Without a dot find
    // gives npos and substr takes the whole name.
    std::string_view const base = std::string_view(name).substr(0, name.find('.'));
    // "CON .gam" still opens the device, while "COM1 .gam" is a file.
    std::string const trimmed = trimSpaces(base);
    if (trimmed.size() == 3 && core::isDeviceName(trimmed)) return false;
    if (base.size() == 4 && core::isDeviceName(base)) return false;
    return true;
}

std::string fileTimeText(std::filesystem::file_time_type time) {
    auto const system = std::chrono::file_clock::to_sys(time);
    auto const seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    auto const whole = static_cast<std::time_t>(seconds);
    std::optional<std::tm> const calendar = core::platform::localCalendarTime(whole);
    if (!calendar) return {};
    std::tm const& local = *calendar;
    // On a 12-hour clock both 0 and 12 are shown as 12, and 13 as 1.
    int const hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 give March 2024. The year is
    // widened before the addition so that it cannot overflow an int.
    return core::format("{}/{}/{} {}:{:02}:{:02} {}", local.tm_mon + 1, local.tm_mday,
                       static_cast<long long>(local.tm_year) + 1900, hour, local.tm_min, local.tm_sec,
                       local.tm_hour < 12 ? "AM" : "PM");
}

}  // namespace vastrel::client::classic
