/*
 * Escapes control characters in text before it is shown, either as a whole or line by line so that
 * line feeds survive as real breaks.
 */
#include "tools/sdk/test_tally.h"

#include "core/control_characters.h"

#include <cstdio>
#include <string>

namespace vastrel::sdktool {

std::string shownText(std::string_view text) { return core::escapeControlCharacters(text); }

std::string shownLines(std::string_view text) {
    std::string shown;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        core::appendEscapingControlCharacters(shown, text.substr(start, end - start));
        // A last piece without a line feed gets none added: "a\nb" keeps its one break, and "a\n"
        // keeps its final one.
        if (end < text.size()) shown += '\n';
        start = end + 1;
    }
    return shown;
}

void printIndented(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string const line = shownText(text.substr(start, end - start));
        std::printf("        %s\n", line.c_str());
        start = end + 1;
    }
}

}  // namespace vastrel::sdktool
