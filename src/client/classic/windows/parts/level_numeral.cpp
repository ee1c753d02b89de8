/*
 * Hands levels from 1 to 39 to game::romanNumeral and answers others with empty text.
 */
#include "client/classic/windows/parts/level_numeral.h"

#include "game/numbers/roman_numeral.h"

namespace vastrel::client::classic {

std::string levelNumeral(std::int32_t level) {
    if (level < 1 || level > 39) return {};
    return game::romanNumeral(level);
}

}  // namespace vastrel::client::classic
