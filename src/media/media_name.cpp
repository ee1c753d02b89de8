/*
 * Rewrites a copy byte for byte, so the result keeps the input's length, which listModFiles and
 * readPathTxtModFolder rely on.
 */
#include "media/media_name.h"

namespace vastrel::client {

std::string normalizeMediaName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace vastrel::client
