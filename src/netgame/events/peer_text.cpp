/*
 * Applies the text and name rules to single bytes, without decoding characters.
 */
#include "netgame/events/peer_text.h"

#include <algorithm>

namespace vastrel::net {

std::string cleanText(std::string_view text, std::size_t limit) {
    std::string clean(text.substr(0, std::min(limit, text.size())));
    for (char& c : clean) {
        // Where char is signed, bytes from 128 up are negative; without the cast they would pass
        // as control bytes and be blanked.
        auto const byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte == 127) c = ' ';
    }
    return clean;
}

bool isValidPlayerName(std::string_view name) noexcept {
    if (name.empty() || name.size() > kMaxPlayerNameBytes) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        auto const byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

}  // namespace vastrel::net
