#pragma once
// The words of an input-script line: separated by blanks or tabs; a word
// that holds blanks, a quote or a backslash is written in double quotes,
// inside which \" stands for a quote and \\ for a backslash. A recording
// writes every text so that it reads back as the same word.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::script {

struct Word {
    std::string text;
    bool quoted = false;

    friend bool operator==(Word const&, Word const&) = default;
};

// Nothing, with `error` set, for an unclosed quote, an unknown escape or a
// closing quote with something right after it.
[[nodiscard]] std::optional<std::vector<Word>> splitWords(std::string_view text, std::string& error);

// The word as a line writes it: bare when that reads back as the same
// word, else quoted.
[[nodiscard]] std::string quoteWord(std::string_view text);

// The first word of a line, bare, and the text after it with the blanks
// around it taken off.
struct Keyword {
    std::string_view word;
    std::string_view rest;
};
[[nodiscard]] Keyword splitKeyword(std::string_view line) noexcept;

// The text without the blanks and tabs at its ends.
[[nodiscard]] std::string_view trimBlanks(std::string_view text) noexcept;

}  // namespace vastrel::client::script
