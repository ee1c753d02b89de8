/*
 * Splits the text at its line ends and wraps each piece on its own. Both steps append to one
 * output string, and the column count starts over at each line end.
 */
#include "client/app/box_text.h"

namespace vastrel::client {
namespace {

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: a two-byte letter adds one.
    for (char const c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void wrapLine(std::string_view line, std::size_t columns, std::string& out) {
    std::size_t used = 0;
    std::size_t at = 0;
    bool first = true;
    while (at < line.size()) {
        std::size_t const start = line.find_first_not_of(' ', at);
        // Nothing is appended for a line of blanks only, so it comes out empty, and blanks at a
        // line's end are dropped.
        if (start == std::string_view::npos) break;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        std::string_view const word = line.substr(start, end - start);
        std::size_t const length = characters(word);
        if (first) {
            // The line's own indent stays.
            out.append(line.substr(0, start));
            used = start;
        } else if (used + 1 + length > columns) {
            // The 1 in the test is the joining blank: with 10 columns and 6 used, a word of 3
            // still fits and one of 4 moves down.
            out += '\n';
            used = 0;
        } else {
            out += ' ';
            ++used;
        }
        out.append(word);
        used += length;
        first = false;
        at = end;
    }
}

}  // namespace

std::string wrappedForBox(std::string_view text, std::size_t columns) {
    std::string out;
    // `columns` must be above 0, since the estimate divides by it.
    out.reserve(text.size() + text.size() / columns + 1);
    std::size_t at = 0;
    while (true) {
        std::size_t const end = text.find('\n', at);
        wrapLine(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), columns, out);
        if (end == std::string_view::npos) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace vastrel::client
