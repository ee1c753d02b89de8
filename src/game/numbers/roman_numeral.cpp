#include "game/numbers/roman_numeral.h"

#include <array>
#include <string_view>
#include <utility>

namespace vastrel::game {

std::string romanNumeral(std::int32_t n) {
    static constexpr std::array<std::pair<std::int32_t, std::string_view>, 13> symbols{{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},   {4, "IV"},  {1, "I"},
    }};
    std::string text;
    if (n <= 0) {
        return text;
    }
    // The thousands alone can be long (about two million letters for the
    // largest n), so they are written in one step.
    text.append(static_cast<std::size_t>(n / 1000), 'M');
    n %= 1000;
    for (auto const& [value, symbol] : symbols) {
        while (n >= value) {
            text += symbol;
            n -= value;
        }
    }
    return text;
}

}  // namespace vastrel::game
