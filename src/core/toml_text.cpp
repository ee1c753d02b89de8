#include "core/toml_text.h"

namespace vastrel::core {
namespace {

constexpr std::string_view kOutsideStrings = "a character outside strings and comments must be ASCII";
constexpr std::string_view kEscape = "an escape in a string must be ASCII";
constexpr std::string_view kAfterLineEnd =
    "the first character after a line-ending backslash of a multi-line string must be ASCII";

bool isNonAscii(char c) noexcept { return (static_cast<unsigned char>(c) & 0x80) != 0; }

class Scanner {
public:
    explicit Scanner(std::string_view text) noexcept : text_(text) {}

    std::optional<TomlTextProblem> run() noexcept {
        while (at_ < text_.size()) {
            char const c = text_[at_];
            bool const opens = opensHere();
            if (c != ' ' && c != '\t') last_ = c;
            if (c == '#') {
                skipComment();
            } else if (!opens || (c != '"' && c != '\'')) {
                if (isNonAscii(c)) return TomlTextProblem{line_, kOutsideStrings};
                step();
            } else if (c == '"') {
                if (startsWith("\"\"\"")) {
                    if (auto problem = multiLineBasic()) return problem;
                } else if (auto problem = singleLine('"', true)) {
                    return problem;
                }
            } else if (startsWith("'''")) {
                multiLineLiteral();
            } else {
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
                if (isNonAscii(text_[at_])) return TomlTextProblem{line_, kEscape};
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
            if (isNonAscii(text_[next])) return TomlTextProblem{line_, next == at_ ? kEscape : kAfterLineEnd};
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
            if (at_ < text_.size() && isNonAscii(text_[at_])) return TomlTextProblem{line_, kAfterLineEnd};
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    char last_ = '\0';  // the last character outside strings but spaces and tabs
};

}  // namespace

std::optional<TomlTextProblem> tomlTextProblem(std::string_view text) noexcept { return Scanner(text).run(); }

}  // namespace vastrel::core
