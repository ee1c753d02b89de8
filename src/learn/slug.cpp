/*
 * Makes a slug in one pass, holding back each "-" until another letter or digit follows.
 */
#include "learn/slug.h"

namespace vastrel::learn {

std::string slug(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool separatorPending = false;
    for (char const c : text) {
        bool const lower = c >= 'a' && c <= 'z';
        bool const upper = c >= 'A' && c <= 'Z';
        bool const digit = c >= '0' && c <= '9';
        if (!lower && !upper && !digit) {
            // Leading bytes leave nothing pending while the result is empty: " Ice, Rock!" gives
            // "ice-rock".
            separatorPending = !result.empty();
            continue;
        }
        if (separatorPending) result.push_back('-');
        separatorPending = false;
        result.push_back(upper ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return result;
}

}  // namespace vastrel::learn
