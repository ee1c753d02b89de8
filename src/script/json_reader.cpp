/*
 * Turns a JSON text into a script Value by recursive descent, or reports the first error with its
 * offset, line and column. parseJson makes one Reader per text; its run() reads a value, then
 * insists that only whitespace is left. The read functions share one position and look at the
 * current byte to choose what to read, lists and maps calling back into readValue one level
 * deeper. A false result passes straight up through the callers, so whoever returns it first must
 * have gone through fail(), because run() then takes the stored error without checking that there
 * is one.
 */
#include "core/format.h"
#include "core/utf8.h"
#include "script/json.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vastrel::script {

std::string JsonError::text() const { return core::format("line {}, column {}: {}", line, column, message); }

namespace {

// 2^63, the magnitude of INT64_MIN and one more than INT64_MAX. Digits are gathered unsigned up to
// this bound, and the sign decides at the end whether the bound itself is allowed.
constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 63;

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The keys of one object read so far. Most objects are small and a linear
// search is cheapest; a large one (text from a file or a bot) switches to a
// hash set so that reading stays linear in the size of the text.
class SeenKeys {
public:
    // False when `key` is already among `entries`.
    bool insert(Value::Map const& entries, std::string const& key) {
        // An empty set means the linear stage. With 16 entries stored, the 17th key is still
        // searched for linearly, then the 16 stored keys and the new one go into the set; from the
        // 18th on only the set is asked. This relies on the caller appending each accepted key to
        // `entries` before the next call.
        if (set_.empty()) {
            for (Entry const& entry : entries)
                if (entry.key == key) return false;
            if (entries.size() < kLinearLimit) return true;
            set_.reserve(entries.size() * 2);
            for (Entry const& entry : entries) set_.insert(entry.key);
        }
        return set_.insert(key).second;
    }

private:
    static constexpr std::size_t kLinearLimit = 16;
    std::unordered_set<std::string> set_;
};

// One reading: walks the text once without copying it; strings are built
// straight into the values. Every read function returns false after
// recording the first error, which ends the reading.
class Reader {
public:
    Reader(std::string_view text, std::size_t depthLimit) : text_(text), limit_(depthLimit) {}

    Result<Value, JsonError> run() {
        // Tested before anything else so that the mark gets its own message; readValue would only
        // call its first byte an unexpected character.
        if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF") {
            fail(0, "a byte order mark (JSON text starts directly)");
            return Result<Value, JsonError>::failure(std::move(*error_));
        }
        Value value;
        skipWhitespace();
        if (readValue(0, value)) {
            skipWhitespace();
            if (pos_ == text_.size()) return Result<Value, JsonError>::success(std::move(value));
            fail(pos_, "more text after the value");
        }
        return Result<Value, JsonError>::failure(std::move(*error_));
    }

private:
    bool fail(std::size_t offset, std::string message) {
        JsonError error{std::move(message), offset, 1, 1};
        // Worked out only here: a successful reading never pays for it.
        for (std::size_t i = 0; i < offset; ++i) {
            if (text_[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error_ = std::move(error);
        return false;
    }

    [[nodiscard]] bool atEnd() const noexcept { return pos_ >= text_.size(); }

    void skipWhitespace() noexcept {
        while (!atEnd()) {
            char const c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // Expects whitespace to be skipped already and assigns `out` only on success. `depth` matters
    // to lists and maps alone, so a plain value may still sit inside a list opened at the limit.
    bool readValue(std::size_t depth, Value& out) {
        if (atEnd()) return fail(pos_, "the text ends where a value should be");
        char const c = text_[pos_];
        switch (c) {
        case '"': {
            std::string text;
            if (!readString(text)) return false;
            out = Value(std::move(text));
            return true;
        }
        case '[':
            return readList(depth, out);
        case '{':
            return readMap(depth, out);
        case 't':
            return readWord("true", Value(true), out);
        case 'f':
            return readWord("false", Value(false), out);
        case 'n':
            return readWord("null", Value(), out);
        default:
            if (c == '-' || isDigit(c)) return readNumber(out);
            return fail(pos_, "an unexpected character (expected a value)");
        }
    }

    // Only the word itself is compared: "truex" reads true and leaves the x
    // for the caller to refuse.
    bool readWord(std::string_view word, Value meaning, Value& out) {
        // substr stops at the end of the text, so a cut-off "tr" compares as unequal instead of
        // reading past the end.
        if (text_.substr(pos_, word.size()) != word) return fail(pos_, "an unknown word (expected a value)");
        pos_ += word.size();
        out = std::move(meaning);
        return true;
    }

    bool readNumber(Value& out) {
        std::size_t const start = pos_;
        bool const negative = text_[pos_] == '-';
        if (negative) ++pos_;
        if (atEnd() || !isDigit(text_[pos_])) return fail(pos_, "a '-' without digits");
        // A zero must stand alone: "0" and "-0" both give 0, while "01" and "-01" are refused.
        if (text_[pos_] == '0' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1]))
            return fail(pos_, "a number with a leading zero");
        std::uint64_t magnitude = 0;
        for (; !atEnd() && isDigit(text_[pos_]); ++pos_) {
            auto const digit = static_cast<std::uint64_t>(text_[pos_] - '0');
            // Tests before multiplying, so the magnitude never passes 2^63. After
            // 922337203685477580 a digit 8 passes, since (2^63 - 8) / 10 is that same number, and
            // gives exactly 2^63; for a digit 9 the quotient is one less and the number is
            // refused.
            if (magnitude > (kMagnitudeLimit - digit) / 10) {
                pos_ = start;
                return fail(start, "a number that doesn't fit in 64 bits");
            }
            magnitude = magnitude * 10 + digit;
        }
        // Fractions and exponents get their own messages here. Whatever else follows the digits is
        // left to the caller: "12x" reads 12, and the x is then refused.
        if (!atEnd()) {
            if (text_[pos_] == '.') return fail(pos_, "a number with a fraction (only whole numbers)");
            if (text_[pos_] == 'e' || text_[pos_] == 'E')
                return fail(pos_, "a number with an exponent (only whole numbers)");
        }
        // 2^63 fits only as a negative number, and it can't take the path below: its positive form
        // doesn't exist in int64_t, so there would be nothing to negate.
        if (magnitude == kMagnitudeLimit) {
            if (!negative) {
                pos_ = start;
                return fail(start, "a number that doesn't fit in 64 bits");
            }
            out = Value(std::int64_t{INT64_MIN});
            return true;
        }
        auto const number = static_cast<std::int64_t>(magnitude);
        out = Value(negative ? -number : number);
        return true;
    }

    // The current byte is the opening quote.
    bool readString(std::string& out) {
        ++pos_;
        for (;;) {
            // Plain bytes and valid UTF-8 sequences are copied in runs.
            std::size_t const runStart = pos_;
            while (!atEnd()) {
                // Unsigned, because where char is signed the bytes from 0x80 up would be negative
                // and pass for control characters.
                auto const c = static_cast<unsigned char>(text_[pos_]);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++pos_;
                    continue;
                }
                core::DecodedCodePoint const d = core::decodeUtf8(text_, pos_);
                if (!d.valid) return fail(pos_, "text that is not valid UTF-8");
                pos_ += d.length;
            }
            // The run goes out before the stopping byte is handled, so that an escape's character
            // lands after the text in front of it.
            out.append(text_.substr(runStart, pos_ - runStart));
            if (atEnd()) return fail(pos_, "the text ends inside a string");
            char const c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            // The run stops inside the text only at a quote, a backslash or a byte below 0x20, so
            // what is neither of the first two is a control character.
            if (c != '\\') return fail(pos_, "a control character in a string (it must be escaped)");
            if (!readEscape(out)) return false;
        }
    }

    // The current byte is the backslash.
    bool readEscape(std::string& out) {
        ++pos_;
        if (atEnd()) return fail(pos_, "the text ends inside an escape");
        char const letter = text_[pos_];
        char plain;
        switch (letter) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': {
            // This case moves past its own digits and returns; the shared end of the function
            // steps over a single letter only.
            ++pos_;
            char32_t character;
            if (!readUnicodeEscape(character)) return false;
            core::appendUtf8(out, character);
            return true;
        }
        default:
            return fail(pos_, "an unknown escape in a string");
        }
        out += plain;
        ++pos_;
        return true;
    }

    // The position is just after "\u".
    bool readUnicodeEscape(char32_t& out) {
        char32_t first;
        if (!readHex4(first)) return false;
        if (first >= 0xDC00 && first <= 0xDFFF) return fail(pos_, "a \\u escape with a lone low surrogate");
        if (first < 0xD800 || first > 0xDBFF) {
            out = first;
            return true;
        }
        constexpr char const* kNoLow = "a \\u escape with a high surrogate and no low one";
        if (text_.substr(pos_, 2) != "\\u") return fail(pos_, kNoLow);
        pos_ += 2;
        char32_t second;
        if (!readHex4(second)) return false;
        if (second < 0xDC00 || second > 0xDFFF) return fail(pos_, kNoLow);
        out = (first - 0xD800) * 1024 + (second - 0xDC00) + 0x10000;
        return true;
    }

    // On success the position is just after the fourth digit; on failure it stays at the byte that
    // didn't fit.
    bool readHex4(char32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (atEnd()) return fail(pos_, "the text ends inside a \\u escape");
            int const digit = hexDigit(text_[pos_]);
            if (digit < 0) return fail(pos_, "a \\u escape needs four hex digits");
            out = out * 16 + static_cast<char32_t>(digit);
            ++pos_;
        }
        return true;
    }

    bool checkDepth(std::size_t depth) {
        // The limit is inclusive: with a limit of 1, "[[1]]" is read, and a third '[' (depth 2) is
        // refused. Callers check before stepping over the bracket, so the error points at it.
        if (depth <= limit_) return true;
        return fail(pos_, core::format("values nested more than {} deep", limit_));
    }

    // The current byte is '['.
    bool readList(std::size_t depth, Value& out) {
        if (!checkDepth(depth)) return false;
        ++pos_;
        skipWhitespace();
        Value::List items;
        // An empty list is settled here because the loop below demands a value at each turn. The
        // same split serves maps.
        if (!atEnd() && text_[pos_] == ']') {
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            skipWhitespace();
            Value item;
            if (!readValue(depth + 1, item)) return false;
            items.push_back(std::move(item));
            skipWhitespace();
            if (atEnd()) return fail(pos_, "the text ends inside a list");
            char const c = text_[pos_];
            if (c == ']') {
                ++pos_;
                out = Value(std::move(items));
                return true;
            }
            if (c != ',') return fail(pos_, "expected ',' or ']' in a list");
            ++pos_;
            skipWhitespace();
            if (!atEnd() && text_[pos_] == ']') return fail(pos_, "a comma before ']'");
        }
    }

    // The current byte is '{'.
    bool readMap(std::size_t depth, Value& out) {
        if (!checkDepth(depth)) return false;
        ++pos_;
        skipWhitespace();
        Value::Map entries;
        SeenKeys keys;
        if (!atEnd() && text_[pos_] == '}') {
            ++pos_;
            out = Value(std::move(entries));
            return true;
        }
        for (;;) {
            skipWhitespace();
            if (atEnd() || text_[pos_] != '"') return fail(pos_, "expected a key in quotes");
            // Kept because readString moves on; a repeated key is reported at its opening quote.
            std::size_t const keyStart = pos_;
            std::string key;
            if (!readString(key)) return false;
            if (!keys.insert(entries, key)) {
                pos_ = keyStart;
                return fail(keyStart, core::format("the key \"{}\" appears twice", key));
            }
            skipWhitespace();
            if (atEnd() || text_[pos_] != ':') return fail(pos_, "expected ':' after a key");
            ++pos_;
            skipWhitespace();
            Value value;
            if (!readValue(depth + 1, value)) return false;
            // Entries keep the order of the text. The key can be moved away, since the set, when
            // in use, holds its own copy.
            entries.push_back(Entry{std::move(key), std::move(value)});
            skipWhitespace();
            if (atEnd()) return fail(pos_, "the text ends inside an object");
            char const c = text_[pos_];
            if (c == '}') {
                ++pos_;
                out = Value(std::move(entries));
                return true;
            }
            if (c != ',') return fail(pos_, "expected ',' or '}' in an object");
            ++pos_;
            skipWhitespace();
            if (!atEnd() && text_[pos_] == '}') return fail(pos_, "a comma before '}'");
        }
    }

    // Only a view: the caller's text must outlive the reading. The finished values own their
    // strings and don't refer to it.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t limit_;
    // Empty until fail() fills it; run() moves it out, so a Reader serves for one reading.
    std::optional<JsonError> error_;
};

}  // namespace

Result<Value, JsonError> parseJson(std::string_view text, std::size_t depthLimit) {
    return Reader(text, depthLimit).run();
}

}  // namespace vastrel::script
