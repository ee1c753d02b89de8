#pragma once
// Turns Python source into tokens one at a time, with CPython 3.11's rules
// for indentation (a tab moves to the next multiple of 8, and a line whose
// indentation compares differently with tabs taken as one column is a
// TabError), implicit joining inside brackets, backslash continuation and
// comments. Strings and numbers come out whole; the parser decodes them.

#include "script/py/syntax/syntax_error.h"
#include "script/py/syntax/token.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::script::py {

class Lexer {
public:
    // Nesting of brackets beyond this is refused.
    static constexpr std::size_t kMaxBrackets = 200;
    // Levels of indentation beyond this are refused, as CPython does.
    static constexpr std::size_t kMaxIndents = 100;

    explicit Lexer(std::string_view source) noexcept;
    // A lexer over source[start, end) that lies inside a larger text at
    // `line`, whose line begins at `lineStart`: the expressions of f-strings,
    // where line ends do not end statements.
    Lexer(std::string_view source, std::size_t start, std::size_t end, std::uint32_t line,
          std::size_t lineStart) noexcept;

    // The next token; false when the source is refused, with the reason in
    // issue(). After EndMarker it keeps giving EndMarker.
    [[nodiscard]] bool next(Token& token);
    [[nodiscard]] SyntaxIssue const& issue() const noexcept { return issue_; }
    [[nodiscard]] std::string_view source() const noexcept { return src_; }
    // Sets a refusal at a byte position (line from 1, byte column from 0).
    void fail(SyntaxErrorKind kind, std::string message, std::uint32_t line, std::uint32_t byteCol);
    [[nodiscard]] std::uint32_t lineCount() const noexcept;

private:
    struct Bracket {
        char open;
        std::uint32_t line, col;
    };

    [[nodiscard]] bool startLine(Token& token, bool& produced);
    [[nodiscard]] bool lexName(Token& token);
    [[nodiscard]] bool lexNumber(Token& token);
    [[nodiscard]] bool lexString(Token& token, std::size_t prefixLength);
    [[nodiscard]] bool lexOp(Token& token);
    void begin(Token& token, Tok kind) const noexcept;
    void finish(Token& token) const noexcept;
    void newLine(std::size_t at) noexcept;  // `at`: offset just past the '\n'
    [[nodiscard]] std::uint32_t colAt(std::size_t at) const noexcept {
        return static_cast<std::uint32_t>(at - lineStart_);
    }

    std::string_view src_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    std::uint32_t line_ = 1;
    bool atLineStart_ = true;
    bool anyTokenOnLine_ = false;  // a logical line is open, so EOF needs a NEWLINE
    bool done_ = false;
    bool nested_ = false;
    std::size_t pendingDedents_ = 0;
    std::vector<std::uint32_t> indents_{0};
    std::vector<std::uint32_t> altIndents_{0};
    std::vector<Bracket> brackets_;
    SyntaxIssue issue_;
};

// The offset of the first byte of `line` (from 1), taking "\r\n", "\r"
// and "\n" as line ends as the lexer does; npos when the text has fewer lines.
[[nodiscard]] std::size_t lineStartOffset(std::string_view source, std::uint32_t line) noexcept;

// The column of `byteCol` in code points, as CPython counts SyntaxError
// offsets (from 0).
[[nodiscard]] std::uint32_t codePointColumn(std::string_view source, std::uint32_t line, std::uint32_t byteCol) noexcept;

}  // namespace vastrel::script::py
