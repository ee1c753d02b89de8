/*
 * Cuts the text of a script line into words and writes a word back in a form that can be read
 * again. splitKeyword gives views into the caller's line, which must outlive them, while
 * splitWords copies each word into a string of its own. Reading and quoting go by the same
 * isBlank, so a word that quoteWord leaves bare is not cut in two.
 */
#include "client/script/script_words.h"

namespace vastrel::client::script {
namespace {

bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trimBlanks(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

Keyword splitKeyword(std::string_view line) noexcept {
    line = trimBlanks(line);
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end])) ++end;
    return Keyword{line.substr(0, end), trimBlanks(line.substr(end))};
}

std::optional<std::vector<Word>> splitWords(std::string_view text, std::string& error) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at == text.size()) return words;
        // The word is added before its characters are read, so an empty pair of quotes still gives
        // one word, empty and marked as quoted.
        Word& word = words.emplace_back();
        // A quote opens a quoted text only as the first character of a word: ab"c is a bare word
        // that holds the quote.
        if (text[at] != '"') {
            while (at < text.size() && !isBlank(text[at])) word.text += text[at++];
            continue;
        }
        word.quoted = true;
        ++at;
        while (true) {
            if (at == text.size()) {
                error = "a quoted text is not closed";
                return std::nullopt;
            }
            char const c = text[at++];
            if (c == '"') break;
            if (c == '\\') {
                if (at == text.size() || (text[at] != '"' && text[at] != '\\')) {
                    error = "in quotes a backslash comes before a quote or a backslash only";
                    return std::nullopt;
                }
                word.text += text[at++];
                continue;
            }
            word.text += c;
        }
        if (at < text.size() && !isBlank(text[at])) {
            error = "a quoted text needs a blank after its closing quote";
            return std::nullopt;
        }
    }
}

std::string quoteWord(std::string_view text) {
    // An empty text cannot stay bare, as splitWords would find no word there; it is written as "".
    bool bare = !text.empty();
    for (char const c : text) {
        if (isBlank(c) || c == '"' || c == '\\') bare = false;
    }
    if (bare) return std::string(text);
    std::string quoted = "\"";
    for (char const c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace vastrel::client::script
