// Number and string literals of the parser; see parser_strings.h.
#include "script/py/syntax/parser_strings.h"

#include "core/utf8.h"
#include "script/py/objects/literal_objects.h"

#include <algorithm>

#include <charconv>
#include <fmt/format.h>
#include <vector>

namespace vastrel::script::py {
namespace {

// Turns the text of number and string tokens into syntax tree nodes. A number token is stripped of
// underscores and sorted into a float, a 64-bit integer or big-integer text. A run of adjacent
// string tokens is first checked for bytes mixed with text, then taken token by token: plain
// bodies are unescaped into one shared literal, while f-string bodies go through two methods that
// call each other, one walking literal text and one walking replacement fields. Both move a single
// cursor over the body, and the literal is turned into a node before each field so that the parts
// stay in source order.
int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the decoded escapes of `raw` to `out`; false with a message.
bool decodeEscapes(std::string_view raw, bool bytes, std::string& out, std::string& error) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (bytes && static_cast<unsigned char>(c) >= 0x80) {
            error = "bytes can only contain ASCII literal characters";
            return false;
        }
        // A backslash with nothing after it is kept as it is. This happens in f-strings, whose
        // text is cut at braces before it is decoded: in f"\{x}" the run before the field is a
        // lone backslash.
        if (c != '\\' || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        char e = raw[++i];
        switch (e) {
        // A backslash before a line end joins the two lines, so neither character reaches the
        // output.
        case '\n': break;
        case '\r':
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            break;
        case '\\': out += '\\'; break;
        case '\'': out += '\''; break;
        case '"': out += '"'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        // Takes at most three octal digits, the first included: \1234 is \123 (83, 'S') followed
        // by the character '4'. Three digits reach 511, so \777 becomes the byte 255 in bytes but
        // code point 511 in text.
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            unsigned value = static_cast<unsigned>(e - '0');
            for (int k = 0; k < 2 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++k)
                value = value * 8 + static_cast<unsigned>(raw[++i] - '0');
            if (bytes) out += static_cast<char>(value & 0xFF);
            else core::appendUtf8(out, value);
            break;
        }
        case 'x':
        case 'u':
        case 'U': {
            if (bytes && e != 'x') {
                out += '\\';
                out += e;
                break;
            }
            // The digit count is exact, not a maximum: \x4 is refused, and \x414 is 'A' followed
            // by '4'. Eight hexadecimal digits just fill the 32 bits of `value`.
            int const digits = e == 'x' ? 2 : e == 'u' ? 4 : 8;
            std::uint32_t value = 0;
            for (int k = 0; k < digits; ++k) {
                if (i + 1 >= raw.size() || hexValue(raw[i + 1]) < 0) {
                    error = fmt::format("(unicode error) truncated \\{}{} escape", e,
                                        e == 'x' ? "XX" : e == 'u' ? "XXXX" : "XXXXXXXX");
                    return false;
                }
                value = value * 16 + static_cast<std::uint32_t>(hexValue(raw[++i]));
            }
            // In bytes only \x gets this far, so the value is at most 255 and fits one byte. In
            // text the same number is a code point, and from 0x80 up it takes more than one byte
            // of UTF-8.
            if (bytes) {
                out += static_cast<char>(value);
            } else if (value >= 0xD800 && value <= 0xDFFF) {
                error = fmt::format("surrogate code points such as \\u{:04x} are not supported in strings", value);
                return false;
            } else if (value > 0x10FFFF) {
                error = "(unicode error) illegal Unicode character";
                return false;
            } else {
                core::appendUtf8(out, value);
            }
            break;
        }
        // In bytes \N is no escape and falls through to be kept with its backslash.
        case 'N':
            if (!bytes) {
                error = "\\N{...} escapes (characters by name) are not supported; write the character or its "
                        "\\u escape";
                return false;
            }
            [[fallthrough]];
        // An unknown escape keeps its backslash: \d stays two characters.
        default:
            out += '\\';
            out += e;
            break;
        }
    }
    return true;
}

// Line ends inside a string read as "\n", whatever the file uses.
std::string_view normaliseLineEnds(std::string_view text, std::string& out) {
    // "\r\n" and a lone '\r' each become one '\n'. The view returned is of `out`, so `out` must
    // start empty and outlive every use of the result.
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\r') {
            out += '\n';
            if (k + 1 < text.size() && text[k + 1] == '\n') ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

// The letters before the opening quote and the size of the quotes. The body of a token starts at
// `length` and stops `quote` bytes before its end.
struct Prefix {
    bool raw = false, bytes = false, format = false, unicode = false;
    std::size_t length = 0;  // of prefix and opening quote
    std::size_t quote = 1;
};

Prefix readPrefix(std::string_view text) {
    Prefix p;
    std::size_t i = 0;
    // Has no bound of its own, so the text must hold a quote, as a string token does. Setting bit
    // 0x20 folds the letters to lower case, which lets the prefix come in either case and any
    // order.
    while (text[i] != '\'' && text[i] != '"') {
        switch (text[i] | 0x20) {
        case 'r': p.raw = true; break;
        case 'b': p.bytes = true; break;
        case 'f': p.format = true; break;
        case 'u': p.unicode = true; break;
        default: break;
        }
        ++i;
    }
    char q = text[i];
    // Triple quotes need room for six quote characters, which keeps the empty string '' from being
    // taken for the start of one. For rb'''x''' the prefix is 2 long, so `quote` is 3 and `length`
    // is 5.
    p.quote = text.size() >= i + 6 && text[i + 1] == q && text[i + 2] == q ? 3 : 1;
    p.length = i + p.quote;
    return p;
}

// Builds the JoinedStr parts of f-strings.
class FStringBuilder {
public:
    // Keeps references only, so all three arguments must outlive the builder. Failures are written
    // straight into the caller's result, and the methods then just return false up the chain.
    FStringBuilder(StringParts const& parts, FieldParser const& parseField, StringResult& result)
        : parts_(parts), parseField_(parseField), result_(result) {}

    // `token` and `prefix` must be set anew for each string token before scanning or failing,
    // since error places and field offsets are worked out from them. The four positions are set
    // once and cover the whole run of strings.
    Token const* token = nullptr;
    Prefix prefix;
    std::uint32_t line = 0, col = 0, endLine = 0, endCol = 0;

    // CPython points past the end of an f-string that holds a fault, and at
    // the start of any other string.
    bool fail(std::string message) {
        result_.message = std::move(message);
        result_.line = prefix.format ? token->endLine : token->line;
        result_.byteCol = prefix.format ? token->endCol : token->col;
        return false;
    }
    bool oom() {
        result_.outOfMemory = true;
        return false;
    }
    // Gives a node the span of the whole run of adjacent strings, not that of its own piece of
    // text.
    Node* place(Node* n) {
        n->line = line;
        n->col = col;
        n->endLine = endLine;
        n->endCol = endCol;
        return n;
    }
    // Ends the pending literal and adds it as a constant. Empty text adds nothing, so f"{a}{b}"
    // gets two values with no empty constants around them. Clearing the literal lets the next
    // piece start afresh.
    bool flush(std::string& literal, std::vector<Node*>& values) {
        if (literal.empty()) return true;
        Node* c = parts_.arena.newNode(NodeKind::Constant);
        if (c == nullptr || !parts_.arena.copyText(literal, c->text)) return oom();
        c->op = static_cast<std::uint8_t>(ConstKind::Str);
        values.push_back(place(c));
        literal.clear();
        return true;
    }
    // Appends to the literal rather than replacing it, because doubled braces and neighbouring
    // tokens add to the same text. Escapes are decoded only after the body was split at braces, so
    // \x7b gives a '{' character and never opens a field.
    bool literalText(std::string_view raw, std::string& literal) {
        std::string normalised;
        if (raw.find('\r') != std::string_view::npos) raw = normaliseLineEnds(raw, normalised);
        if (prefix.raw) {
            literal += raw;
            return true;
        }
        std::string error;
        if (!decodeEscapes(raw, false, literal, error)) return fail(error);
        return true;
    }

    // Scans body[i..] up to the end, or (inSpec) up to the '}' closing the
    // field whose spec it is. `base` is the offset of body[0] in the source.
    bool scan(std::string_view body, std::size_t base, std::size_t& i, bool inSpec, std::string& literal,
              std::vector<Node*>& values, int nesting) {
        // Text from `runStart` up to the cursor has been passed over but not yet added to the
        // literal. Each branch that adds it must move `runStart` past what it consumed, or text
        // would be lost or doubled.
        std::size_t runStart = i;
        while (i < body.size()) {
            char c = body[i];
            // The run is taken up to and including the first brace and the second is skipped, so
            // "a{{b" yields "a{" and then "b". Doubling does not count inside a spec: in
            // f"{a:>3}}}" the first '}' has to close the field, and the two left over make one
            // literal '}'.
            if (c == '{' && !inSpec && i + 1 < body.size() && body[i + 1] == '{') {
                if (!literalText(body.substr(runStart, i + 1 - runStart), literal)) return false;
                i += 2;
                runStart = i;
                continue;
            }
            if (c == '}' && !inSpec && i + 1 < body.size() && body[i + 1] == '}') {
                if (!literalText(body.substr(runStart, i + 1 - runStart), literal)) return false;
                i += 2;
                runStart = i;
                continue;
            }
            if (c == '}') {
                // The closing brace is left under the cursor for the field that owns the spec,
                // which checks and consumes it.
                if (inSpec) break;
                return fail("f-string: single '}' is not allowed");
            }
            if (c == '{') {
                if (!literalText(body.substr(runStart, i - runStart), literal)) return false;
                // Top-level fields are at nesting 0 and those in their specs at 1, so f"{a:{b}}"
                // passes, while `c` in f"{a:{b:{c}}}" would be at 2 and is refused.
                if (nesting >= 2) return fail("f-string: expressions nested too deeply");
                ++i;
                if (!field(body, base, i, literal, values, nesting)) return false;
                runStart = i;
                continue;
            }
            ++i;
        }
        return literalText(body.substr(runStart, i - runStart), literal);
    }

    bool field(std::string_view body, std::size_t base, std::size_t& i, std::string& literal,
               std::vector<Node*>& values, int nesting) {
        // Enters with the cursor just past the '{' and, on success, leaves it just past the
        // matching '}'. This loop only finds where the expression ends; its grammar is left to the
        // callback.
        std::size_t const exprStart = i;
        int depth = 0;
        char quote = 0;
        std::size_t exprEnd = std::string_view::npos;
        bool debug = false;
        for (; i < body.size(); ++i) {
            char c = body[i];
            if (c == '\\') return fail("f-string expression part cannot include a backslash");
            // Inside a nested string nothing but its closing quote counts, so the brace in
            // f"{d['}']}" does not end the field. The backslash test comes first because it holds
            // within such strings too.
            if (quote != 0) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '\'' || c == '"') {
                quote = c;
                continue;
            }
            if (c == '#') return fail("f-string expression part cannot include '#'");
            // Within brackets ':', '!' and '=' belong to the expression, as in f"{a[1:2]:>3}",
            // where only the second colon starts the spec. One counter serves all three kinds of
            // bracket, so mismatched pairs are not noticed here.
            if (c == '(' || c == '[' || c == '{') {
                ++depth;
                continue;
            }
            if ((c == ')' || c == ']' || c == '}') && depth > 0) {
                --depth;
                continue;
            }
            if (depth > 0) continue;
            if (c == '}' || c == ':') break;
            // A '!' starts a conversion unless it begins the operator "!=".
            if (c == '!' && !(i + 1 < body.size() && body[i + 1] == '=')) break;
            // A single '=' at depth 0 asks for the expression's own text to be shown. The looks
            // ahead and behind rule out ==, !=, <= and >=. The expression ends before the '=',
            // while the cursor moves on past it and the blanks after it.
            if (c == '=' && !(i + 1 < body.size() && body[i + 1] == '=') &&
                !(i > exprStart && std::string_view("=!<>").find(body[i - 1]) != std::string_view::npos)) {
                exprEnd = i;
                debug = true;
                ++i;
                while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n')) ++i;
                break;
            }
        }
        if (quote != 0 || i >= body.size()) return fail("f-string: expecting '}'");
        if (exprEnd == std::string_view::npos) exprEnd = i;
        std::string_view expr = body.substr(exprStart, exprEnd - exprStart);
        if (expr.find_first_not_of(" \t\n\r\f") == std::string_view::npos)
            return fail("f-string: empty expression not allowed");
        // The source text up to the cursor goes in, '=' and blanks included: f"{x = }" puts "x = "
        // before the value.
        if (debug) literal += body.substr(exprStart, i - exprStart);
        // Must come before the field's node is added, or the text in front of the field would end
        // up behind it.
        if (!flush(literal, values)) return false;

        // Where the expression starts: its line and the start of that line.
        std::size_t const start = base + exprStart;
        // Counts lines from the start of the token, which may itself begin mid-line; hence
        // `lineStart` first goes back by the token's column. In "\r\n" the '\r' is passed over and
        // the '\n' counts, so the pair is one line.
        std::uint32_t exprLine = token->line;
        std::size_t lineStart = token->offset - token->col;
        for (std::size_t p = token->offset; p < start; ++p) {
            char const ch = parts_.source[p];
            bool const crlf = ch == '\r' && p + 1 < parts_.source.size() && parts_.source[p + 1] == '\n';
            if (ch == '\n' || (ch == '\r' && !crlf)) {
                ++exprLine;
                lineStart = p + 1;
            }
        }
        // A null here means memory ran out, since the callback reports a bad expression by
        // throwing.
        Node* value = parseField_(start, base + exprEnd, exprLine, lineStart);
        if (value == nullptr) return oom();

        Node* fv = parts_.arena.newNode(NodeKind::FormattedValue);
        if (fv == nullptr) return oom();
        fv->a = value;
        // -1 stands for no conversion; otherwise the field holds the character code of 's', 'r' or
        // 'a'.
        fv->number = -1;
        if (body[i] == '!') {
            if (i + 1 >= body.size()) return fail("f-string: expecting '}'");
            char conv = body[i + 1];
            // The letter must be followed directly by '}' or ':', so that after the step of two
            // the cursor stands on one of them.
            if ((conv != 's' && conv != 'r' && conv != 'a') || i + 2 >= body.size() ||
                (body[i + 2] != '}' && body[i + 2] != ':'))
                return fail("f-string: invalid conversion character: expected 's', 'r', or 'a'");
            fv->number = conv;
            i += 2;
        }
        if (body[i] == ':') {
            ++i;
            std::string specLiteral;
            std::vector<Node*> specValues;
            // The spec is scanned like a small f-string with its own literal and values, which
            // keeps its text out of the outer literal. This is where the two methods recurse, with
            // the nesting one deeper.
            if (!scan(body, base, i, true, specLiteral, specValues, nesting + 1)) return false;
            if (!flush(specLiteral, specValues)) return false;
            if (i >= body.size()) return fail("f-string: expecting '}'");
            Node* spec = parts_.arena.newNode(NodeKind::JoinedStr);
            if (spec == nullptr) return oom();
            spec->l1.items = parts_.arena.newList(specValues.size());
            // A null list is a failure only when there are values to store; an empty spec, as in
            // f"{x:}", has none.
            if (!specValues.empty() && spec->l1.items == nullptr) return oom();
            for (std::size_t k = 0; k < specValues.size(); ++k) spec->l1.items[k] = specValues[k];
            spec->l1.size = static_cast<std::uint32_t>(specValues.size());
            fv->b = place(spec);
        }
        if (i >= body.size() || body[i] != '}') return fail("f-string: expecting '}'");
        ++i;
        // f"{x=}" shows the repr of the value, but an explicit conversion or any spec, even an
        // empty one, turns this default off.
        if (debug && fv->number == -1 && fv->b == nullptr) fv->number = 'r';
        values.push_back(place(fv));
        return true;
    }

private:
    StringParts const& parts_;
    FieldParser const& parseField_;
    StringResult& result_;
};

}  // namespace

// `text` must hold at least one digit, and `node` gets its `op` and value only on success.
bool decodeNumber(std::string_view text, Node& node, AstArena& arena, std::string& error) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != '_') digits += c;
    bool isFloat = false;
    int base = 10;
    std::size_t start = 0;
    // The base prefix is tested before the search for a float, because 'e' is a digit in
    // hexadecimal: 0x1e5 is the integer 485, while 1e5 is a float.
    if (digits.size() > 1 && digits[0] == '0' && ((digits[1] | 0x20) == 'x' || (digits[1] | 0x20) == 'o' ||
                                                  (digits[1] | 0x20) == 'b')) {
        base = (digits[1] | 0x20) == 'x' ? 16 : (digits[1] | 0x20) == 'o' ? 8 : 2;
        start = 2;
    } else {
        isFloat = digits.find_first_of(".eE") != std::string::npos;
    }
    if (isFloat) {
        double value = 0;
        // Unlike strtod, from_chars ignores the locale, so the decimal point is always '.'.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // Too large is infinity and too small is zero, as in CPython.
            bool tiny = false;
            std::size_t e = digits.find_first_of("eE");
            if (e != std::string::npos) tiny = digits[e + 1] == '-';
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        } else if (ec != std::errc() || end != digits.data() + digits.size()) {
            error = "invalid decimal literal";
            return false;
        }
        node.op = static_cast<std::uint8_t>(ConstKind::Float);
        node.real = value;
        return true;
    }
    if (base == 10) {
        // Decimal digits go to the compiler as they are, never converted
        // here; more than the limit are refused, as the reference refuses
        // them whatever the interpreter's setting.
        std::string_view number = std::string_view(digits).substr(start);
        // Counted before leading zeros are dropped, so they count towards the limit.
        std::size_t const count = number.size();
        if (count > kDefaultMaxIntDigits) {
            error = fmt::format("Exceeds the limit ({} digits) for integer string conversion: value has {} digits; use "
                                "sys.set_int_max_str_digits() to increase the limit - Consider hexadecimal for huge "
                                "integer literals to avoid decimal conversion limits.",
                                kDefaultMaxIntDigits, count);
            return false;
        }
        // When all digits are zeros the search finds nothing and the minimum leaves one digit, so
        // "000" becomes "0" and not an empty text.
        number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
        // Any 19 digits fit in 64 unsigned bits, so the sum cannot wrap; only at 19 digits can it
        // pass the signed maximum. 9223372036854775807 is still an Int, and one more makes a
        // BigInt.
        if (number.size() <= 19) {
            std::uint64_t v = 0;
            for (char c : number) v = v * 10 + static_cast<std::uint64_t>(c - '0');
            if (number.size() < 19 || v <= static_cast<std::uint64_t>(INT64_MAX)) {
                node.op = static_cast<std::uint8_t>(ConstKind::Int);
                node.number = static_cast<std::int64_t>(v);
                return true;
            }
        }
        node.op = static_cast<std::uint8_t>(ConstKind::BigInt);
        if (!arena.copyText(number, node.text)) {
            // The empty message tells the caller that the arena is full rather than that the
            // number is bad.
            error.clear();
            return false;
        }
        return true;
    }
    // Binary, octal and hexadecimal digits become hexadecimal ones, bit by
    // bit from the right, so that any size converts in linear time.
    unsigned const bitsPerDigit = base == 16 ? 4 : base == 8 ? 3 : 1;
    std::string hex;
    std::uint32_t pending = 0;
    unsigned pendingBits = 0;
    static constexpr char kHex[] = "0123456789abcdef";
    // Stops at `start` so that the base prefix is never read as digits. For 0o17 the 7 leaves
    // three bits waiting, the 1 makes them 001111, 'f' is emitted and two zero bits remain.
    for (std::size_t i = digits.size(); i-- > start;) {
        pending |= static_cast<std::uint32_t>(hexValue(digits[i])) << pendingBits;
        pendingBits += bitsPerDigit;
        while (pendingBits >= 4) {
            hex += kHex[pending & 15u];
            pending >>= 4;
            pendingBits -= 4;
        }
    }
    // Left-over bits make one last digit. `hex` is still lowest digit first, so the leading zeros
    // of the number are at its back and can be popped cheaply before the reversal.
    if (pendingBits > 0) hex += kHex[pending & 15u];
    while (hex.size() > 1 && hex.back() == '0') hex.pop_back();
    std::reverse(hex.begin(), hex.end());
    // Sixteen hexadecimal digits fill 64 bits exactly, so the sum cannot wrap. 0x7fffffffffffffff
    // is an Int and 0x8000000000000000 a BigInt.
    if (hex.size() <= 16) {
        std::uint64_t v = 0;
        for (char c : hex) v = v * 16 + static_cast<std::uint64_t>(hexValue(c));
        if (v <= static_cast<std::uint64_t>(INT64_MAX)) {
            node.op = static_cast<std::uint8_t>(ConstKind::Int);
            node.number = static_cast<std::int64_t>(v);
            return true;
        }
    }
    node.op = static_cast<std::uint8_t>(ConstKind::BigInt);
    // The "0x" marks this text as hexadecimal; the big integers from the decimal branch carry bare
    // digits.
    if (!arena.copyText("0x" + hex, node.text)) {
        error.clear();
        return false;
    }
    return true;
}

// Needs at least one token. On failure `node` stays null, and either `outOfMemory` or `message`
// says why; a refusal thrown by the callback passes straight through.
StringResult joinStrings(StringParts const& parts, FieldParser const& parseField) {
    StringResult result;
    Token const& first = parts.tokens.front();
    Token const& last = parts.tokens.back();
    // All prefixes are looked at before any body is decoded, so a mix of bytes and text is
    // reported ahead of a bad escape in one of the strings.
    bool anyFormat = false, anyBytes = false, anyText = false;
    for (Token const& t : parts.tokens) {
        Prefix p = readPrefix(t.text);
        anyFormat |= p.format;
        (p.bytes ? anyBytes : anyText) = true;
    }
    if (anyBytes && anyText) {
        result.message = "cannot mix bytes and nonbytes literals";
        result.atNextToken = true;
        result.line = first.line;
        result.byteCol = first.col;
        return result;
    }
    FStringBuilder b(parts, parseField, result);
    b.line = first.line;
    b.col = first.col;
    b.endLine = last.endLine;
    b.endCol = last.endCol;
    // Shared by all tokens, so text runs on across their borders: 'a' f'b{x}c' 'd' gives "ab", the
    // field and "cd".
    std::string literal;
    std::vector<Node*> values;
    for (Token const& t : parts.tokens) {
        b.token = &t;
        b.prefix = readPrefix(t.text);
        std::string_view body = t.text.substr(b.prefix.length, t.text.size() - b.prefix.length - b.prefix.quote);
        // Line ends inside a string read as "\n", whatever the file uses.
        std::string normalised;
        // An f-string body must stay as it is in the source, because field offsets are counted
        // from it; its line ends are converted later, piece by piece. `normalised` is declared
        // outside the branch because `body` may now view it.
        if (!b.prefix.format && body.find('\r') != std::string_view::npos) body = normaliseLineEnds(body, normalised);
        if (b.prefix.format) {
            std::size_t i = 0;
            if (!b.scan(body, t.offset + b.prefix.length, i, false, literal, values, 0)) return result;
        } else if (b.prefix.raw) {
            if (b.prefix.bytes)
                for (char c : body)
                    if (static_cast<unsigned char>(c) >= 0x80) {
                        b.fail("bytes can only contain ASCII literal characters");
                        return result;
                    }
            literal += body;
        } else {
            std::string error;
            if (!decodeEscapes(body, b.prefix.bytes, literal, error)) {
                b.fail(error);
                return result;
            }
        }
    }
    // With no f-string in the run the result is one constant, even when the text is empty.
    if (!anyFormat) {
        Node* c = parts.arena.newNode(NodeKind::Constant);
        if (c == nullptr || !parts.arena.copyText(literal, c->text)) {
            result.outOfMemory = true;
            return result;
        }
        c->op = static_cast<std::uint8_t>(anyBytes ? ConstKind::Bytes : ConstKind::Str);
        // Only the first string's prefix decides the flag: u'a' 'b' sets it and 'a' u'b' does not.
        if (readPrefix(first.text).unicode) c->flags |= node_flags::kUnicodePrefix;
        result.node = b.place(c);
        return result;
    }
    // Adds the text after the last field, which no later field would flush.
    if (!b.flush(literal, values)) return result;
    Node* j = parts.arena.newNode(NodeKind::JoinedStr);
    if (j == nullptr) {
        result.outOfMemory = true;
        return result;
    }
    // An f-string with neither text nor fields, such as f"", gives a JoinedStr without asking for
    // a list, so a null list here can only mean a full arena.
    if (!values.empty()) {
        j->l1.items = parts.arena.newList(values.size());
        if (j->l1.items == nullptr) {
            result.outOfMemory = true;
            return result;
        }
        for (std::size_t k = 0; k < values.size(); ++k) j->l1.items[k] = values[k];
        j->l1.size = static_cast<std::uint32_t>(values.size());
    }
    result.node = b.place(j);
    return result;
}

}  // namespace vastrel::script::py
