#include "client/classic/main_window/query_words.h"

#include <charconv>
#include <cstddef>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Calls `piece` with each part of the text between the separators, the
// empty ones included; stops at the first that it refuses.
template <typename Piece>
bool eachPiece(std::string_view text, char separator, Piece const& piece) {
    for (std::size_t start = 0;;) {
        std::size_t const end = text.find(separator, start);
        std::size_t const length = end == std::string_view::npos ? text.size() - start : end - start;
        std::string_view const part = text.substr(start, length);
        if (!piece(part)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

bool parseNumberList(std::string_view text, std::vector<std::int32_t>& numbers) {
    return eachPiece(text, ',', [&numbers](std::string_view part) {
        // from_chars takes no plus sign and no blanks, as the list wants.
        std::int32_t value = 0;
        char const* const end = part.data() + part.size();
        auto const [stop, problem] = std::from_chars(part.data(), end, value);
        if (part.empty() || problem != std::errc() || stop != end) return false;
        numbers.push_back(value);
        return true;
    });
}

bool parseQueryWords(std::string_view text, std::vector<QueryWord>& words) {
    bool const whole = eachPiece(text, '+', [&words](std::string_view part) {
        QueryWord word;
        if (part.starts_with('!')) {
            word.negated = true;
            part.remove_prefix(1);
        }
        if (part.empty()) return false;
        word.text = std::string(part);
        words.push_back(std::move(word));
        return true;
    });
    return whole && !words.empty();
}

}  // namespace vastrel::client::classic
