// Tokens from source text; see lexer.h.
#include "script/py/syntax/lexer.h"

#include "core/utf8.h"

#include <array>
#include <fmt/format.h>

namespace vastrel::script::py {
namespace {

// Turns source text into Python tokens, one for each call of Lexer::next. next first hands out
// dedents still owed, measures indentation through startLine at the start of a logical line, skips
// blanks, comments and joined lines, and then picks lexName, lexNumber, lexString or lexOp by the
// first character. These share the cursor pos_, the current line and the stacks of indents and
// open brackets; an open bracket switches off newline and indentation tokens. A false result means
// that fail has recorded an error in issue_.
constexpr bool isAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isNameStart(char c) noexcept { return isAsciiLetter(c) || c == '_'; }
constexpr bool isNameChar(char c) noexcept { return isNameStart(c) || isDigit(c); }
constexpr bool isHexDigit(char c) noexcept {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the name just read is a string prefix (r, u, b, f and the two-letter
// mixes, in any case).
bool isStringPrefix(std::string_view name) noexcept {
    if (name.size() > 2 || name.empty()) return false;
    bool r = false, b = false, f = false, u = false;
    for (char c : name) {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so one case serves both.
        switch (c | 0x20) {
        case 'r': if (r) return false; r = true; break;
        case 'b': if (b) return false; b = true; break;
        case 'f': if (f) return false; f = true; break;
        case 'u': if (u) return false; u = true; break;
        default: return false;
        }
    }
    if (u) return name.size() == 1;
    return !(b && f);
}

}  // namespace

// Compares whole words as integers: each keyword is packed into 64 bits at compile time, and so is
// the text. The words are case-sensitive, and names such as match, which Python reserves only in
// some places, are not among them.
bool isReservedWord(std::string_view text) noexcept {
    static constexpr std::array<std::string_view, 35> kWords{
        "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class", "continue", "def",
        "del", "elif", "else", "except", "finally", "for", "from", "global", "if", "import", "in", "is",
        "lambda", "nonlocal", "not", "or", "pass", "raise", "return", "try", "while", "with", "yield"};
    static constexpr auto kPacked = [] {
        std::array<std::uint64_t, 35> packed{};
        for (std::size_t i = 0; i < kWords.size(); ++i) packed[i] = packWord(kWords[i]);
        return packed;
    }();
    // Eight characters are what 64 bits can hold, and also the length of the longest keywords,
    // continue and nonlocal. Longer text must be turned away before it is packed.
    if (text.empty() || text.size() > 8) return false;
    std::uint64_t const word = packWord(text);
    for (std::uint64_t w : kPacked)
        if (w == word) return true;
    return false;
}

std::size_t lineStartOffset(std::string_view source, std::uint32_t line) noexcept {
    std::size_t start = 0;
    for (std::uint32_t l = 1; l < line; ++l) {
        std::size_t end = source.find_first_of("\r\n", start);
        if (end == std::string_view::npos) return std::string_view::npos;
        // A carriage return with a line feed after it is one break, so both bytes are skipped;
        // either of them alone also ends a line.
        start = end + (source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n' ? 2 : 1);
    }
    return start;
}

// Turns a byte column into a column in characters, both counted from 0. A line that does not exist
// returns the byte column unchanged.
std::uint32_t codePointColumn(std::string_view source, std::uint32_t line, std::uint32_t byteCol) noexcept {
    std::size_t const start = lineStartOffset(source, line);
    if (start == std::string_view::npos) return byteCol;
    std::uint32_t count = 0;
    for (std::size_t i = start; i < source.size() && i < start + byteCol; ++i)
        if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) ++count;
    // A column beyond the end of the text still counts, one for each byte past it.
    if (start + byteCol > source.size()) count += static_cast<std::uint32_t>(start + byteCol - source.size());
    return count;
}

Lexer::Lexer(std::string_view source) noexcept : src_(source) {}

// Reads only a part of a source, up to end. The text is cut at the end but not at the front, so
// offsets, lines and columns stay those of the whole source; line and lineStart must therefore
// describe the place where start lies. With atLineStart_ off, blanks before the first token are
// not taken as indentation, and nested_ keeps line breaks from producing Newline tokens.
Lexer::Lexer(std::string_view source, std::size_t start, std::size_t end, std::uint32_t line,
             std::size_t lineStart) noexcept
    : src_(source.substr(0, end)), pos_(start), lineStart_(lineStart), line_(line), atLineStart_(false),
      nested_(true) {}

// The line the cursor has reached, so it speaks for the whole source only once the input is used
// up. A final line break counts as starting another line: "a\n" ends at 2.
std::uint32_t Lexer::lineCount() const noexcept { return line_; }

// Records the error and leaves it to the caller to return false. Callers pass a byte column
// counted from 0; what is stored is a character column counted from 1.
void Lexer::fail(SyntaxErrorKind kind, std::string message, std::uint32_t line, std::uint32_t byteCol) {
    issue_.kind = kind;
    issue_.message = std::move(message);
    issue_.line = line;
    issue_.column = codePointColumn(src_, line, byteCol) + 1;
}

// Marks where a token starts and has to run before pos_ moves, since finish cuts the text from the
// offset set here.
void Lexer::begin(Token& token, Tok kind) const noexcept {
    token.kind = kind;
    token.line = line_;
    token.col = colAt(pos_);
    token.offset = static_cast<std::uint32_t>(pos_);
}

// Expects pos_ just past the token. A call right after begin gives a token with empty text, as
// used for Dedent and EndMarker.
void Lexer::finish(Token& token) const noexcept {
    token.endLine = line_;
    token.endCol = colAt(pos_);
    token.text = src_.substr(token.offset, pos_ - token.offset);
}

// Takes the offset of the first byte of the new line. Each consumed line break has to pass through
// here, or later line numbers and columns would be off.
void Lexer::newLine(std::size_t at) noexcept {
    ++line_;
    lineStart_ = at;
}

// Measures the indentation of the next line that holds code and compares it with the stack. False
// means an error; otherwise produced tells whether token now holds an Indent or a Dedent. A Dedent
// that closes several levels leaves the rest in pendingDedents_ for next.
bool Lexer::startLine(Token& token, bool& produced) {
    produced = false;
    for (;;) {
        // The width is measured twice, with tabs reaching to the next multiple of 8 and with tabs
        // as one column. If the two disagree on how lines compare, the indentation depends on the
        // tab size and is an error: a tab gives 8 and 1, eight spaces give 8 and 8.
        std::uint32_t col = 0, alt = 0;
        std::size_t p = pos_;
        while (p < src_.size()) {
            char c = src_[p];
            if (c == ' ') {
                ++col;
                ++alt;
            } else if (c == '\t') {
                // Rounds up to the next tab stop: from column 3 to 8, and from 8 to 16.
                col = (col / 8 + 1) * 8;
                ++alt;
            } else if (c == '\f') {
                // A form feed starts the count again, so only blanks after it matter.
                col = alt = 0;
            } else {
                break;
            }
            ++p;
        }
        pos_ = p;
        if (p >= src_.size()) return true;  // end of input: no indentation change
        char c = src_[p];
        if (c == '#' || c == '\n' || c == '\r') {
            // Blank lines and comment lines leave the indentation alone.
            while (pos_ < src_.size() && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
            if (pos_ >= src_.size()) return true;
            if (src_[pos_] == '\r' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            newLine(pos_);
            continue;
        }
        // next handles the backslash and, as no token has been seen yet, asks for the indentation
        // again on the line that follows.
        if (c == '\\') return true;  // a continuation: no indentation of its own
        atLineStart_ = false;
        if (col == indents_.back()) {
            if (alt != altIndents_.back()) {
                fail(SyntaxErrorKind::Tab, "inconsistent use of tabs and spaces in indentation", line_, 0);
                return false;
            }
        } else if (col > indents_.back()) {
            if (alt <= altIndents_.back()) {
                fail(SyntaxErrorKind::Tab, "inconsistent use of tabs and spaces in indentation", line_, 0);
                return false;
            }
            // The bottom entry of the stack is the base level and not an indent, hence the
            // comparison with > : exactly kMaxIndents levels can be open.
            if (indents_.size() > kMaxIndents) {
                fail(SyntaxErrorKind::Indentation, "too many levels of indentation", line_, colAt(pos_));
                return false;
            }
            indents_.push_back(col);
            altIndents_.push_back(alt);
            begin(token, Tok::Indent);
            // The Indent token covers the blanks themselves, so its start is moved back to the
            // beginning of the line before finish cuts the text.
            token.col = 0;
            token.offset = static_cast<std::uint32_t>(lineStart_);
            finish(token);
            produced = true;
        } else {
            std::size_t dedents = 0;
            // Closes levels until one is no wider than this line, and keeps the base entry at the
            // bottom.
            while (indents_.size() > 1 && col < indents_.back()) {
                indents_.pop_back();
                altIndents_.pop_back();
                ++dedents;
            }
            // The line falls between two levels: with 0 and 8 open, a width of 4 closes the 8 and
            // then matches nothing. The error is placed at the end of the line.
            if (col != indents_.back()) {
                std::size_t eol = src_.find_first_of("\r\n", pos_);
                if (eol == std::string_view::npos) eol = src_.size();
                fail(SyntaxErrorKind::Indentation, "unindent does not match any outer indentation level", line_,
                     colAt(eol));
                return false;
            }
            if (alt != altIndents_.back()) {
                fail(SyntaxErrorKind::Tab, "inconsistent use of tabs and spaces in indentation", line_, 0);
                return false;
            }
            // One Dedent is returned now and the rest by later calls: going from levels 0, 4, 8
            // back to 0 closes two and leaves one. This branch is entered only when col is below
            // the top level, so at least one was closed and the subtraction cannot wrap.
            pendingDedents_ = dedents - 1;
            begin(token, Tok::Dedent);
            finish(token);
            produced = true;
        }
        return true;
    }
}

// Fills token with the next token, or returns false after an error. At the end of the input the
// order is a Newline if the last line lacks one, then the open Dedents, then EndMarker.
bool Lexer::next(Token& token) {
    if (pendingDedents_ > 0) {
        --pendingDedents_;
        begin(token, Tok::Dedent);
        finish(token);
        return true;
    }
    // Once the end has been reached, each further call gives EndMarker again, so a caller may read
    // past it.
    if (done_) {
        begin(token, Tok::EndMarker);
        finish(token);
        return true;
    }
    for (;;) {
        // Inside brackets the leading blanks of a line mean nothing, so indentation is measured
        // only when none is open.
        if (atLineStart_ && brackets_.empty()) {
            bool produced = false;
            if (!startLine(token, produced)) return false;
            atLineStart_ = false;
            if (produced) {
                // startLine gives a token only when code follows on the line, so that line will
                // also need its Newline.
                anyTokenOnLine_ = true;
                return true;
            }
        }
        while (pos_ < src_.size() && (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\f')) ++pos_;
        if (pos_ >= src_.size()) {
            if (!brackets_.empty()) {
                // The innermost open bracket is the one reported, at the place where it was
                // opened.
                Bracket const& b = brackets_.back();
                fail(SyntaxErrorKind::Syntax, fmt::format("'{}' was never closed", b.open), b.line, b.col);
                return false;
            }
            // The last line may lack a line break; the parser still gets a Newline, here with
            // empty text. Clearing the flag lets the next call move on to the dedents.
            if (anyTokenOnLine_) {
                anyTokenOnLine_ = false;
                begin(token, Tok::Newline);
                finish(token);
                return true;
            }
            if (indents_.size() > 1) {
                // One Dedent goes out now, so besides it the base entry is left out of the count:
                // a stack of 0, 4, 8 has size 3 and leaves one pending.
                pendingDedents_ = indents_.size() - 2;
                indents_.resize(1);
                altIndents_.resize(1);
                begin(token, Tok::Dedent);
                finish(token);
                return true;
            }
            done_ = true;
            begin(token, Tok::EndMarker);
            finish(token);
            return true;
        }
        char c = src_[pos_];
        if (c == '#') {
            while (pos_ < src_.size() && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
            continue;
        }
        if (c == '\\') {
            std::size_t p = pos_ + 1;
            if (p < src_.size() && src_[p] == '\r') ++p;
            if (p >= src_.size()) {
                fail(SyntaxErrorKind::Syntax, "unexpected EOF while parsing", line_, colAt(pos_) + 1);
                return false;
            }
            if (src_[p] != '\n') {
                fail(SyntaxErrorKind::Syntax, "unexpected character after line continuation character", line_,
                     colAt(pos_) + 1);
                return false;
            }
            pos_ = p + 1;
            newLine(pos_);
            // Nothing has been read on this logical line yet, so the next physical line decides
            // its indentation.
            if (!anyTokenOnLine_ && brackets_.empty()) atLineStart_ = true;
            continue;
        }
        if (c == '\n' || c == '\r') {
            std::size_t p = pos_ + 1;
            if (c == '\r' && p < src_.size() && src_[p] == '\n') ++p;
            // Only a line that held a token ends in Newline; blank lines, comment lines and breaks
            // inside brackets are just passed over.
            if (brackets_.empty() && anyTokenOnLine_ && !nested_) {
                begin(token, Tok::Newline);
                pos_ = p;
                // The end is filled in by hand, because the break counts as one column even when
                // it is \r\n, and it has to happen before newLine so that the token stays on the
                // line it ends.
                token.endLine = line_;
                token.endCol = token.col + 1;
                token.text = src_.substr(token.offset, p - token.offset);
                newLine(p);
                atLineStart_ = true;
                anyTokenOnLine_ = false;
                return true;
            }
            pos_ = p;
            newLine(p);
            if (brackets_.empty() && !nested_) atLineStart_ = true;
            continue;
        }
        // Set before any token is read, so that the line break after it yields a Newline. Comments
        // are skipped above and do not set it.
        anyTokenOnLine_ = true;
        if (isNameStart(c)) return lexName(token);
        // A point starts a number only if a digit follows, as in .5; otherwise it is an operator.
        if (isDigit(c) || (c == '.' && pos_ + 1 < src_.size() && isDigit(src_[pos_ + 1]))) return lexNumber(token);
        if (c == '\'' || c == '"') return lexString(token, 0);
        // Beyond ASCII, characters are accepted only within strings and comments, whose loops take
        // them as plain bytes. Broken UTF-8 gets a message of its own because it has no character
        // to show.
        if (static_cast<unsigned char>(c) >= 0x80) {
            core::DecodedCodePoint d = core::decodeUtf8(src_, pos_);
            if (!d.valid) {
                fail(SyntaxErrorKind::Syntax, "the source is not valid UTF-8 text", line_, colAt(pos_));
                return false;
            }
            fail(SyntaxErrorKind::Syntax,
                 fmt::format("invalid character '{}' (U+{:04X})", src_.substr(pos_, d.length),
                             static_cast<std::uint32_t>(d.value)),
                 line_, colAt(pos_));
            return false;
        }
        return lexOp(token);
    }
}

// Reads a name or keyword; both come out as Tok::Name, and the packed word lets them be told
// apart. A name that is a string prefix directly before a quote is passed on to lexString.
bool Lexer::lexName(Token& token) {
    begin(token, Tok::Name);
    std::size_t p = pos_;
    while (p < src_.size() && isNameChar(src_[p])) ++p;
    if (p < src_.size() && (src_[p] == '\'' || src_[p] == '"') && isStringPrefix(src_.substr(pos_, p - pos_)))
        return lexString(token, p - pos_);
    // Without this check a name such as naïve would first give the token na, and the error would
    // come only on the next call.
    if (p < src_.size() && static_cast<unsigned char>(src_[p]) >= 0x80) {
        core::DecodedCodePoint d = core::decodeUtf8(src_, p);
        std::string_view shown = d.valid ? src_.substr(p, d.length) : std::string_view("?");
        fail(SyntaxErrorKind::Syntax,
             fmt::format("invalid character '{}' (U+{:04X}): names may hold only ASCII letters, digits and '_'",
                         shown, static_cast<std::uint32_t>(d.valid ? d.value : 0xFFFD)),
             line_, colAt(p));
        return false;
    }
    pos_ = p;
    finish(token);
    token.word = packWord(token.text);
    return true;
}

// Reads an integer or float and checks its spelling; the value is not computed here. p runs ahead,
// and pos_ moves only once the literal has been accepted. Errors point either at the offending
// character or at the start of the literal.
bool Lexer::lexNumber(Token& token) {
    begin(token, Tok::Number);
    std::size_t const start = pos_;
    std::size_t p = pos_;
    auto digitsWith = [&](auto isOk) -> int {
        // Reads digits with single underscores between them. Returns the
        // count, or -1 at a misplaced underscore (p then points at it).
        int n = 0;
        while (p < src_.size()) {
            if (isOk(src_[p])) {
                ++p;
                ++n;
            } else if (src_[p] == '_' && n > 0 && p + 1 < src_.size() && isOk(src_[p + 1])) {
                ++p;
            } else if (src_[p] == '_') {
                return -1;
            } else {
                break;
            }
        }
        return n;
    };
    auto bad = [&](std::string message, std::size_t at) {
        fail(SyntaxErrorKind::Syntax, std::move(message), line_, colAt(at));
        return false;
    };
    if (src_[p] == '0' && p + 1 < src_.size() && (src_[p + 1] | 0x20) >= 'b' && (src_[p + 1] | 0x20) <= 'x' &&
        ((src_[p + 1] | 0x20) == 'x' || (src_[p + 1] | 0x20) == 'o' || (src_[p + 1] | 0x20) == 'b')) {
        char const kind = static_cast<char>(src_[p + 1] | 0x20);
        p += 2;
        // One underscore may follow the prefix directly, as in 0x_ff. digitsWith would refuse it,
        // since it wants a digit before it.
        if (p < src_.size() && src_[p] == '_') ++p;
        char const* name = kind == 'x' ? "hexadecimal" : kind == 'o' ? "octal" : "binary";
        int n = 0;
        if (kind == 'x') n = digitsWith(isHexDigit);
        else if (kind == 'o') n = digitsWith([](char c) { return c >= '0' && c <= '7'; });
        else n = digitsWith([](char c) { return c == '0' || c == '1'; });
        if (n <= 0) {
            // A digit that is too large for the base is named in the message, as the 2 in 0b2.
            // Hexadecimal is left out because it accepts every digit.
            if (n == 0 && p < src_.size() && isDigit(src_[p]) && kind != 'x')
                return bad(fmt::format("invalid digit '{}' in {} literal", src_[p], name), p);
            return bad(fmt::format("invalid {} literal", name), n < 0 ? p : p - 1);
        }
        // The digits began well but ran into one outside the base: 0o18 stops at the 8. Without
        // this it would split into 0o1 and 8.
        if (p < src_.size() && isDigit(src_[p]))
            return bad(fmt::format("invalid digit '{}' in {} literal", src_[p], name), p);
        if (p < src_.size() && isNameChar(src_[p])) return bad(fmt::format("invalid {} literal", name), p);
        pos_ = p;
        finish(token);
        return true;
    }
    bool isFloat = false;
    // A literal such as .5 has no integer part and goes straight to the point.
    if (src_[p] != '.') {
        int n = digitsWith(isDigit);
        if (n < 0) return bad("invalid decimal literal", p);
    }
    std::size_t intEnd = p;
    if (p < src_.size() && src_[p] == '.') {
        isFloat = true;
        ++p;
        // Digits after the point are optional, so 1. is a float.
        if (p < src_.size() && isDigit(src_[p]))
            if (digitsWith(isDigit) < 0) return bad("invalid decimal literal", p);
    }
    if (p < src_.size() && (src_[p] | 0x20) == 'e') {
        // Looks ahead with q, so that p moves past the e and its sign only if a digit follows. An
        // e without digits makes the literal invalid.
        std::size_t q = p + 1;
        if (q < src_.size() && (src_[q] == '+' || src_[q] == '-')) ++q;
        if (q < src_.size() && isDigit(src_[q])) {
            isFloat = true;
            p = q;
            if (digitsWith(isDigit) < 0) return bad("invalid decimal literal", p);
        } else {
            return bad("invalid decimal literal", start);
        }
    }
    if (p < src_.size() && (src_[p] | 0x20) == 'j') {
        return bad("complex numbers such as 1j are not supported", start);
    }
    if (p < src_.size() && isNameChar(src_[p])) return bad("invalid decimal literal", start);
    // Only zeros may follow a leading zero in an integer: 000 and 0_0 pass, 007 does not. Floats
    // are exempt, so 01.5 is accepted.
    if (!isFloat && src_[start] == '0') {
        for (std::size_t i = start; i < intEnd; ++i)
            if (src_[i] != '0' && src_[i] != '_')
                return bad("leading zeros in decimal integer literals are not permitted; use an 0o prefix for octal "
                           "integers",
                           start);
    }
    pos_ = p;
    finish(token);
    return true;
}

// Reads a string from its prefix to the closing quote. Escapes are not decoded; the token's text
// keeps prefix, quotes and backslashes as written.
bool Lexer::lexString(Token& token, std::size_t prefixLength) {
    begin(token, Tok::String);
    // newLine changes line_ and lineStart_ within a triple-quoted string, so the start is kept for
    // the token and for error messages.
    std::uint32_t const startLine = line_;
    std::uint32_t const startCol = colAt(pos_);
    std::size_t p = pos_ + prefixLength;
    char const quote = src_[p];
    // Two quotes without a third are an empty string: the first opens it and the loop closes it at
    // the second.
    bool const triple = p + 2 < src_.size() && src_[p + 1] == quote && src_[p + 2] == quote;
    p += triple ? 3 : 1;
    for (;;) {
        if (p >= src_.size()) {
            std::uint32_t last = line_;
            // After a final line break line_ already counts an empty line beyond the text, so the
            // message names the one before it.
            if (!src_.empty() && src_.back() == '\n' && last > 1) --last;
            fail(SyntaxErrorKind::Syntax,
                 triple ? fmt::format("unterminated triple-quoted string literal (detected at line {})", last)
                        : fmt::format("unterminated string literal (detected at line {})", last),
                 startLine, startCol);
            return false;
        }
        char c = src_[p];
        // The character after a backslash is skipped whatever it is, so an escaped quote does not
        // end the string, raw strings included. An escaped line break also lets a single-quoted
        // string go on to the next line.
        if (c == '\\') {
            if (p + 1 < src_.size()) {
                char e = src_[p + 1];
                p += 2;
                if (e == '\r' && p < src_.size() && src_[p] == '\n') ++p;
                if (e == '\n' || e == '\r') newLine(p);
                continue;
            }
            // A backslash as the last byte; the loop then finds the end and reports the string as
            // unterminated.
            ++p;
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (!triple) {
                fail(SyntaxErrorKind::Syntax, fmt::format("unterminated string literal (detected at line {})", line_),
                     startLine, startCol);
                return false;
            }
            ++p;
            if (c == '\r' && p < src_.size() && src_[p] == '\n') ++p;
            newLine(p);
            continue;
        }
        if (c == quote) {
            if (!triple) {
                ++p;
                break;
            }
            // In a triple-quoted string one or two quotes are ordinary content; only three in a
            // row end it.
            if (p + 2 < src_.size() && src_[p + 1] == quote && src_[p + 2] == quote) {
                p += 3;
                break;
            }
        }
        ++p;
    }
    pos_ = p;
    finish(token);
    // The token starts where the prefix does, which may be on an earlier line
    // than the current one.
    token.line = startLine;
    token.col = startCol;
    return true;
}

// Reads the longest operator that fits and keeps the bracket stack, which next consults for line
// breaks and indentation.
bool Lexer::lexOp(Token& token) {
    begin(token, Tok::Op);
    char const c = src_[pos_];
    // The zero byte stands for the end of the text and matches none of the characters compared
    // below.
    char const c1 = pos_ + 1 < src_.size() ? src_[pos_ + 1] : '\0';
    char const c2 = pos_ + 2 < src_.size() ? src_[pos_ + 2] : '\0';
    std::size_t length = 1;
    switch (c) {
    case '*':
    case '/':
    case '<':
    case '>':
        // Doubled forms (** // << >>) and their augmented assignments.
        if (c1 == c) length = c2 == '=' ? 3 : 2;
        else if (c1 == '=') length = 2;
        break;
    case '.':
        // Two points alone are not an operator and come out as two single ones.
        if (c1 == '.' && c2 == '.') length = 3;
        break;
    case '!':
        if (c1 != '=') {
            fail(SyntaxErrorKind::Syntax, "invalid syntax", line_, colAt(pos_));
            return false;
        }
        length = 2;
        break;
    case '-':
        if (c1 == '=' || c1 == '>') length = 2;
        break;
    case '=':
    case ':':
    case '+':
    case '%':
    case '&':
    case '|':
    case '^':
    case '@':
        if (c1 == '=') length = 2;
        break;
    case '(': case ')': case '[': case ']': case '{': case '}': case ',': case ';': case '~': break;
    default:
        fail(SyntaxErrorKind::Syntax, "invalid syntax", line_, colAt(pos_));
        return false;
    }
    if (c == '(' || c == '[' || c == '{') {
        if (brackets_.size() >= kMaxBrackets) {
            fail(SyntaxErrorKind::Syntax, "too many nested parentheses", line_, colAt(pos_));
            return false;
        }
        // pos_ still stands on the bracket here, so the stored place is right for a later message.
        brackets_.push_back({c, line_, colAt(pos_)});
    } else if (c == ')' || c == ']' || c == '}') {
        if (brackets_.empty()) {
            fail(SyntaxErrorKind::Syntax, fmt::format("unmatched '{}'", c), line_, colAt(pos_));
            return false;
        }
        Bracket const b = brackets_.back();
        char const expected = b.open == '(' ? ')' : b.open == '[' ? ']' : '}';
        if (c != expected) {
            fail(SyntaxErrorKind::Syntax,
                 b.line == line_
                     ? fmt::format("closing parenthesis '{}' does not match opening parenthesis '{}'", c, b.open)
                     : fmt::format("closing parenthesis '{}' does not match opening parenthesis '{}' on line {}", c,
                                   b.open, b.line),
                 line_, colAt(pos_));
            return false;
        }
        brackets_.pop_back();
    }
    pos_ += length;
    finish(token);
    // Needs the text that finish has just set.
    token.op = packOp(token.text);
    return true;
}

}  // namespace vastrel::script::py
