#include "core/toml_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vastrel::core {
namespace {

constexpr std::string_view kOutsideStrings = "a character outside strings and comments must be ASCII";
constexpr std::string_view kEscape = "an escape in a string must be ASCII";
constexpr std::string_view kAfterLineEnd =
    "the first character after a line-ending backslash of a multi-line string must be ASCII";

constexpr std::string_view kControl = "TOML allows no control characters but tab and line ends";
constexpr std::string_view kLoneReturn = "a carriage return must be followed by a line feed";
constexpr std::string_view kTooDeep = "tables and arrays nest more than 256 deep here";
constexpr std::string_view kHeaderName = "a table header must begin with a key";
constexpr std::string_view kMismatch = "a '}' cannot close an array";
constexpr std::string_view kDateSpace = "a date and a space must be followed by a whole time";

bool isNonAscii(char c) noexcept { return (static_cast<unsigned char>(c) & 0x80) != 0; }

// The column of the byte at `at`, counted in characters from 1: a UTF-8
// continuation byte starts no character.
std::size_t columnAt(std::string_view text, std::size_t at) noexcept {
    std::size_t column = 1;
    for (std::size_t i = std::min(at, text.size()); i > 0 && text[i - 1] != '\n'; --i) {
        if ((static_cast<unsigned char>(text[i - 1]) & 0xC0) != 0x80) ++column;
    }
    return column;
}

// TOML forbids these everywhere, strings and comments included; the library
// may run into its unreachable branch on what follows one.
std::optional<TomlTextProblem> controlProblem(std::string_view text) noexcept {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto const c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
        } else if (c == '\r') {
            if (i + 1 == text.size() || text[i + 1] != '\n') {
                return TomlTextProblem{line, kLoneReturn, columnAt(text, i)};
            }
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            return TomlTextProblem{line, kControl, columnAt(text, i)};
        }
    }
    return std::nullopt;
}

// How deep tables and arrays nest at each point outside strings. The
// library bounds the nesting of arrays and inline tables only, while a table
// header or a dotted key makes one table per part, and it recurses per part:
// a long enough key runs it out of stack. Every header part, key part and
// inline table or array counts, so a value is refused before it could sit
// more than kMaxTomlDepth deep.
class Depth {
public:
    // Fed every character outside strings and comments; a problem once the
    // bound is passed.
    std::optional<std::string_view> take(char c) noexcept {
        switch (mode_) {
        case Mode::Header: return header(c);
        case Mode::Key: return key(c);
        case Mode::Value: return value(c);
        }
        return std::nullopt;
    }

    // A string starts here (a quoted key or a value).
    void string() noexcept {
        headerStart_ = false;
        valueStart_ = false;
    }

    // Whether a quote here would open a string for the library, when the
    // tracker knows: in a value, only at its start. Inside a bare value word
    // (a number, a date, or a mistake) the library reads on through quotes
    // and brackets up to a blank, ',', ']', '}' or '#'.
    [[nodiscard]] std::optional<bool> opensString() const noexcept {
        if (mode_ == Mode::Value) return valueStart_;
        return std::nullopt;
    }

    // A comment starts here, which no table header may begin with.
    [[nodiscard]] std::optional<std::string_view> comment() const noexcept {
        if (mode_ == Mode::Header && headerStart_) return kHeaderName;
        if (mode_ == Mode::Value && date_ == DateState::SpaceDigit) return kDateSpace;
        return std::nullopt;
    }

private:
    enum class Mode : std::uint8_t { Key, Value, Header };
    // A date of ten characters, a space and one digit: the library goes on
    // reading a time there and asserts (with clang in a release build:
    // assumes) that a second digit follows rather than the value's end.
    enum class DateState : std::uint8_t { None, Space, SpaceDigit };
    struct Open {
        char bracket;
        std::size_t depth;  // the depth of the value the bracket opens in
    };

    // The library takes whatever follows the opening brackets and their
    // blanks for the start of a key, and only asserts (in a release build:
    // assumes) that it is one.
    std::optional<std::string_view> header(char c) noexcept {
        if (headerStart_) {
            if (c == '[' && !headerBlank_ && !secondBracket_) {
                secondBracket_ = true;
                return std::nullopt;
            }
            if (c == ' ' || c == '\t') {
                headerBlank_ = true;
                return std::nullopt;
            }
            headerStart_ = false;
            if (!isBareKeyCharacter(c) && c != ']') return kHeaderName;
        }
        if (c == '.' && ++headerParts_ > kMaxTomlDepth) return kTooDeep;
        if (c == ']' || c == '\n') startKey(headerParts_);
        return std::nullopt;
    }

    static bool isBareKeyCharacter(char c) noexcept {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    }

    std::optional<std::string_view> key(char c) noexcept {
        switch (c) {
        case '.': return bounded(keyBase_ + ++keyParts_);
        case '=':
            mode_ = Mode::Value;
            valueStart_ = true;
            date_ = DateState::None;
            wordLength_ = 0;
            wordIsDate_ = true;
            valueDepth_ = keyBase_ + keyParts_;
            return bounded(valueDepth_);
        case '[':
            if (openCount_ == 0) {
                mode_ = Mode::Header;
                headerParts_ = 1;
                headerStart_ = true;
                headerBlank_ = false;
                secondBracket_ = false;
            }
            return std::nullopt;
        case '}': return close(c);
        case '\n':
            if (openCount_ == 0) startKey(headerParts_);
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    static bool isTerminator(char c) noexcept {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ']' || c == '}' || c == '#';
    }

    // Follows the current bare word far enough to see a date of the form
    // the library treats specially (a digit first, '-' at 5 and 8).
    std::optional<std::string_view> followDate(char c) noexcept {
        if (date_ == DateState::SpaceDigit) {
            date_ = DateState::None;
            if (isTerminator(c)) return kDateSpace;
        } else if (date_ == DateState::Space) {
            date_ = c >= '0' && c <= '9' ? DateState::SpaceDigit : DateState::None;
        } else if (c == ' ' && wordLength_ == 10 && wordIsDate_) {
            date_ = DateState::Space;
        }
        if (isTerminator(c)) {
            wordLength_ = 0;
            wordIsDate_ = true;
        } else if (date_ == DateState::None && c != '_') {
            // The library counts every character but '_' and looks only at
            // the first digit and the two dashes; no valid value is ten such
            // characters, a space and one digit, so the wider net is safe.
            if (wordLength_ == 0) wordIsDate_ = c >= '0' && c <= '9';
            if (wordLength_ == 4 || wordLength_ == 7) wordIsDate_ = wordIsDate_ && c == '-';
            ++wordLength_;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> value(char c) noexcept {
        bool const opens = valueStart_ && (c == '[' || c == '{');
        if (!opens) {
            if (std::optional<std::string_view> const problem = followDate(c)) return problem;
        }
        switch (c) {
        case '[':
        case '{': {
            if (!valueStart_) return std::nullopt;  // part of a bare word
            if (valueDepth_ + 1 > kMaxTomlDepth) return kTooDeep;
            opens_[openCount_++] = Open{c, valueDepth_};
            ++valueDepth_;
            if (c == '{') startKey(valueDepth_);  // an array's first element is a value start as well
            return std::nullopt;
        }
        case ']':
        case '}': return close(c);
        case ',':
            if (openCount_ != 0) {
                Open const& top = opens_[openCount_ - 1];
                if (top.bracket == '{') {
                    startKey(top.depth + 1);
                } else {
                    valueDepth_ = top.depth + 1;
                    valueStart_ = true;
                }
            }
            return std::nullopt;
        case '\n':
            if (openCount_ == 0) startKey(headerParts_);
            return std::nullopt;
        case ' ':
        case '\t':
        case '\r': return std::nullopt;
        default:
            valueStart_ = false;
            return std::nullopt;
        }
    }

    // The library takes a '}' inside an array for the start of a value and
    // only asserts (or, built with clang, assumes) that it is not.
    std::optional<std::string_view> close(char c) noexcept {
        if (openCount_ == 0) return std::nullopt;  // broken; the library says so
        if (c == '}' && opens_[openCount_ - 1].bracket == '[') return kMismatch;
        valueDepth_ = opens_[--openCount_].depth;
        mode_ = Mode::Value;
        valueStart_ = false;
        return std::nullopt;
    }

    static std::optional<std::string_view> bounded(std::size_t depth) noexcept {
        if (depth > kMaxTomlDepth) return kTooDeep;
        return std::nullopt;
    }

    void startKey(std::size_t base) noexcept {
        mode_ = Mode::Key;
        keyBase_ = base;
        keyParts_ = 1;
    }

    Mode mode_ = Mode::Key;
    std::size_t headerParts_ = 0;
    bool headerStart_ = false;  // nothing but the brackets and blanks yet
    bool headerBlank_ = false;
    bool secondBracket_ = false;
    std::size_t keyBase_ = 0;
    std::size_t keyParts_ = 1;
    std::size_t valueDepth_ = 0;
    bool valueStart_ = false;  // in a value, before its first character
    DateState date_ = DateState::None;
    std::size_t wordLength_ = 0;  // characters of the current bare word
    bool wordIsDate_ = true;      // so far shaped like a date
    // A bracket is only opened below the bound, so this never overflows.
    std::array<Open, kMaxTomlDepth> opens_{};
    std::size_t openCount_ = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) noexcept : text_(text) {}

    std::optional<TomlTextProblem> run() noexcept {
        while (at_ < text_.size()) {
            char const c = text_[at_];
            bool const opens = opensHere();
            if (c != ' ' && c != '\t') last_ = c;
            if (c == '#') {
                if (std::optional<std::string_view> const problem = depth_.comment()) {
                    return problemAt(at_, *problem);
                }
                skipComment();
            } else if (!opens || (c != '"' && c != '\'')) {
                if (isNonAscii(c)) return problemAt(at_, kOutsideStrings);
                if (std::optional<std::string_view> const problem = depth_.take(c)) {
                    return problemAt(at_, *problem);
                }
                step();
            } else if (c == '"') {
                depth_.string();
                if (startsWith("\"\"\"")) {
                    if (auto problem = multiLineBasic()) return problem;
                } else if (auto problem = singleLine('"', true)) {
                    return problem;
                }
            } else if (startsWith("'''")) {
                depth_.string();
                multiLineLiteral();
            } else {
                depth_.string();
                (void)singleLine('\'', false);
            }
        }
        return std::nullopt;
    }

private:
    // A quote starts a string only where a key or a value may start. In the
    // middle of a bare word it is part of the word, and the library reads on
    // through it when it looks for the word's end.
    bool opensHere() const noexcept {
        if (std::optional<bool> const known = depth_.opensString()) return *known;
        switch (last_) {
            case '\0':
            case '\n':
            case '\r':
            case '=':
            case '[':
            case '{':
            case ',':
            case '.':
                return true;
            default:
                return false;
        }
    }

    TomlTextProblem problemAt(std::size_t at, std::string_view message) const noexcept {
        return TomlTextProblem{line_, message, columnAt(text_, at)};
    }

    bool startsWith(std::string_view what) const noexcept { return text_.substr(at_).starts_with(what); }

    void step() noexcept {
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }

    void skipComment() noexcept {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    }

    // A one-line string ends at its quote or, broken, at the end of the line.
    std::optional<TomlTextProblem> singleLine(char quote, bool escapes) noexcept {
        ++at_;
        while (at_ < text_.size() && text_[at_] != '\n') {
            char const c = text_[at_++];
            if (c == quote) return std::nullopt;
            if (escapes && c == '\\' && at_ < text_.size() && text_[at_] != '\n') {
                if (isNonAscii(text_[at_])) return problemAt(at_, kEscape);
                ++at_;
            }
        }
        return std::nullopt;
    }

    // The closing delimiter may be followed by up to two more quotes, which
    // belong to the string.
    void closeMultiLine(char quote) noexcept {
        at_ += 3;
        for (int extra = 0; extra < 2 && at_ < text_.size() && text_[at_] == quote; ++extra) ++at_;
    }

    void multiLineLiteral() noexcept {
        at_ += 3;
        while (at_ < text_.size()) {
            if (startsWith("'''")) {
                closeMultiLine('\'');
                return;
            }
            step();
        }
    }

    static bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

    std::optional<TomlTextProblem> multiLineBasic() noexcept {
        at_ += 3;
        while (at_ < text_.size()) {
            if (startsWith("\"\"\"")) {
                closeMultiLine('"');
                return std::nullopt;
            }
            if (text_[at_] != '\\') {
                step();
                continue;
            }
            ++at_;
            // The library takes spaces and tabs after a backslash for the
            // start of a line-ending backslash and asks of the character after
            // them whether it is white space too.
            std::size_t next = at_;
            while (next < text_.size() && isBlank(text_[next])) ++next;
            if (next >= text_.size()) break;
            if (isNonAscii(text_[next])) return problemAt(next, next == at_ ? kEscape : kAfterLineEnd);
            bool const lineEnd =
                text_[next] == '\n' || (text_[next] == '\r' && next + 1 < text_.size() && text_[next + 1] == '\n');
            if (!lineEnd) {
                step();  // the escaped character
                continue;
            }
            // White space and line ends up to the next character are trimmed,
            // and that character is looked at as possible white space.
            at_ = next;
            while (at_ < text_.size() && (isBlank(text_[at_]) || text_[at_] == '\r' || text_[at_] == '\n')) step();
            if (at_ < text_.size() && isNonAscii(text_[at_])) return problemAt(at_, kAfterLineEnd);
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    char last_ = '\0';  // the last character outside strings but spaces and tabs
    Depth depth_;
};

}  // namespace

std::optional<TomlTextProblem> tomlTextProblem(std::string_view text) noexcept {
    std::optional<TomlTextProblem> const control = controlProblem(text);
    std::optional<TomlTextProblem> const scanned = Scanner(text).run();
    // The earlier of the two, so that the line told is the first one wrong.
    if (control && (!scanned || control->line < scanned->line ||
                    (control->line == scanned->line && control->column <= scanned->column))) {
        return control;
    }
    return scanned;
}

}  // namespace vastrel::core
