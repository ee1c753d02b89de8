// The format-spec mini-language: parsing, padding and grouping, and the
// exact digits of floats at a precision (on big integers, never the C
// library, so every computer writes the same text).

#include "script/py/numbers/format_language.h"

#include "script/py/numbers/float_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace vastrel::script::py {
namespace {

std::uint64_t codePoints(std::string_view text) noexcept {
    std::uint64_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The length of a character is told from its first byte alone, so the index has to stand on a lead
// byte; a caller that adds the result moves from one lead byte to the next.
std::size_t utf8Length(unsigned char lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

bool isAlign(char c) noexcept { return c == '<' || c == '>' || c == '^' || c == '='; }

// Reads a run of decimal digits; false when it overflows.
bool readNumber(std::string_view text, std::size_t& i, std::int64_t& out) {
    out = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Checked before multiplying, so out never exceeds about 1.1e13 and later sums with widths
        // and precisions stay far from overflow. No digits at all give 0 and true, so callers test
        // for a digit first.
        if (out > (std::int64_t{1} << 40)) return false;
        out = out * 10 + (text[i] - '0');
        ++i;
    }
    return true;
}

// Whether `total` bytes of output stay within the room.
bool fits(FormatSpec const& spec, std::uint64_t total) noexcept {
    // A null room means no limit. On refusal the size asked for is left in needed, and both
    // callers test this before appending, so out stays as it was.
    if (spec.room == nullptr || total <= spec.room->limit) return true;
    spec.room->needed = total;
    return false;
}

void countFilled(FormatSpec const& spec, std::uint64_t bytes) noexcept {
    if (spec.room != nullptr) spec.room->filled += bytes;
}

// Characters of `n` digits grouped by `size`.
std::uint64_t groupedLength(std::uint64_t n, std::uint64_t size) noexcept { return n == 0 ? 0 : n + (n - 1) / size; }

void appendFill(std::string_view fill, std::uint64_t count, std::string& out) {
    if (fill.size() == 1) {
        out.append(static_cast<std::size_t>(count), fill[0]);
        return;
    }
    for (std::uint64_t i = 0; i < count; ++i) out += fill;
}

// The pieces of a number's text, in order: sign, prefix, the integer
// digits, the rest (point and exact fraction digits), `zeros` zeros (the
// digits of a huge precision past the exact ones, never built on their own),
// and the suffix (exponent, '%').
struct NumberText {
    // The views own nothing: the strings behind them have to live until finishNumber returns, so
    // callers hold the sign, digits and rest in named locals.
    std::string_view sign;
    std::string_view prefix;
    std::string_view digits;
    std::string_view rest;
    std::uint64_t zeros = 0;
    std::string_view suffix;
};

// Pads and groups the number as the format asks. With zero padding and
// grouping the padding zeros are grouped too, as many as make the text at
// least the width, and the text never starts with a separator. The size is
// worked out before anything is written.
bool finishNumber(NumberText const& t, FormatSpec const& spec, int groupSize, std::string& out) {
    auto const size = static_cast<std::uint64_t>(groupSize);
    // Counting bytes as columns works here because the pieces of a number are ASCII; only the fill
    // can be wider.
    std::uint64_t const fixed = t.sign.size() + t.prefix.size() + t.rest.size() + t.zeros + t.suffix.size();
    std::uint64_t digits = t.digits.size();
    bool const zeroGroup = spec.fillText == "0" && spec.align == '=';
    if (spec.grouping != 0 && zeroGroup && spec.width > 0 && static_cast<std::uint64_t>(spec.width) > fixed) {
        std::uint64_t const minWidth = static_cast<std::uint64_t>(spec.width) - fixed;
        if (groupedLength(digits, size) < minWidth) {
            // The fewest digits whose grouped text reaches the width.
            std::uint64_t n = std::max(digits, minWidth * size / (size + 1));
            while (n > digits && groupedLength(n - 1, size) >= minWidth) --n;
            while (groupedLength(n, size) < minWidth) ++n;
            // For 1234 at width 8 in threes, the estimate is 8 * 3 / 4 = 6 digits; they group to 7
            // characters, so n rises to 7 and the text is 0,001,234. That is 9 wide, since 8 could
            // only be met by a leading separator.
            digits = n;
        }
    }
    std::uint64_t const zeroDigits = digits - t.digits.size();
    std::uint64_t const length = fixed + (spec.grouping != 0 ? groupedLength(digits, size) : digits);
    std::uint64_t const pad = spec.width > 0 && static_cast<std::uint64_t>(spec.width) > length
                                  ? static_cast<std::uint64_t>(spec.width) - length
                                  : 0;
    // Here pad counts characters and fillBytes counts bytes, so a two-byte fill takes twice its
    // columns in the room check.
    std::uint64_t const fillBytes = pad * spec.fillText.size();
    if (!fits(spec, out.size() + length + fillBytes)) return false;
    countFilled(spec, fillBytes + zeroDigits + t.zeros);
    out.reserve(static_cast<std::size_t>(out.size() + length + fillBytes));

    char const align = spec.align == 0 ? '>' : spec.align;
    // Centring puts the odd character on the right: a pad of 3 splits into 1 and 2. With '=' the
    // whole pad goes between prefix and digits, so the sign and 0x stay in front.
    std::uint64_t const left = align == '>' || align == '=' ? pad : align == '^' ? pad / 2 : 0;
    if (align != '=') appendFill(spec.fillText, left, out);
    out += t.sign;
    out += t.prefix;
    if (align == '=') appendFill(spec.fillText, left, out);
    if (spec.grouping == 0) {
        out.append(static_cast<std::size_t>(zeroDigits), '0');
        out += t.digits;
    } else {
        for (std::uint64_t i = 0; i < digits; ++i) {
            // A separator goes where the count of digits left is a multiple of the group size: for
            // 1234 that is before the 2, with three left. The test on i keeps one from leading.
            if (i > 0 && (digits - i) % size == 0) out += spec.grouping;
            out += i < zeroDigits ? '0' : t.digits[static_cast<std::size_t>(i - zeroDigits)];
        }
    }
    out += t.rest;
    out.append(static_cast<std::size_t>(t.zeros), '0');
    out += t.suffix;
    appendFill(spec.fillText, pad - left, out);
    return true;
}

// A '-' in the format means the default, so it adds nothing to a non-negative number; a return of
// 0 stands for no sign.
char signOf(bool negative, FormatSpec const& spec) {
    if (negative) return '-';
    if (spec.sign == '+') return '+';
    if (spec.sign == ' ') return ' ';
    return 0;
}

std::string typeError(char type, std::string_view kind) {
    if (type >= 0x20 && type < 0x7F) return fmt::format("Unknown format code '{}' for object of type '{}'", type, kind);
    return fmt::format("Unknown format code '\\x{:x}' for object of type '{}'", static_cast<unsigned char>(type), kind);
}

// The exponent gets at least two digits, with its sign written apart: 5 gives e+05, -7 gives e-07
// and 300 gives e+300.
std::string exponentText(std::int64_t exponent, bool upper) {
    return fmt::format("{}{}{:02d}", upper ? 'E' : 'e', exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
}

// Drops trailing zeros of the fraction, and the point when nothing is left.
void stripFraction(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

}  // namespace

// The parts are read in one fixed order with i as the cursor, each being optional, and spec is
// filled along the way. An empty return means success; after an error message spec may be partly
// filled. Absent parts mostly keep what spec held on entry, so it should come in with its
// defaults.
std::string parseFormatSpec(std::string_view text, FormatSpec& spec) {
    std::size_t i = 0;
    bool fillGiven = false;
    if (!text.empty()) {
        std::size_t const first = utf8Length(static_cast<unsigned char>(text[0]));
        // The character after the first is tested before the first itself, so an alignment sign
        // can serve as fill: "<>5" fills with '<' and aligns right. The fill is one whole
        // character, however many bytes it has.
        if (first < text.size() && isAlign(text[first])) {
            spec.fillText = std::string(text.substr(0, first));
            spec.align = text[first];
            fillGiven = true;
            i = first + 1;
        } else if (isAlign(text[0])) {
            spec.align = text[0];
            i = 1;
        }
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-' || text[i] == ' ')) spec.sign = text[i++];
    bool negativeZero = false;
    if (i < text.size() && text[i] == 'z') {
        negativeZero = true;
        ++i;
    }
    (void)negativeZero;
    if (i < text.size() && text[i] == '#') {
        spec.alternate = true;
        ++i;
    }
    // A leading 0 is a flag and not part of the width: "08" sets zeroPad and then width 8.
    if (i < text.size() && text[i] == '0') {
        spec.zeroPad = true;
        ++i;
    }
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (!readNumber(text, i, spec.width)) return "Too many decimal digits in format string";
    } else if (spec.zeroPad) {
        spec.width = 0;
    }
    if (i < text.size() && (text[i] == ',' || text[i] == '_')) {
        spec.grouping = text[i++];
        if (i < text.size() && (text[i] == ',' || text[i] == '_')) return "Cannot specify both ',' and '_'.";
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return "Format specifier missing precision";
        if (!readNumber(text, i, spec.precision)) return "Too many decimal digits in format string";
    }
    // At most one byte may be left, and it becomes the type. A part out of order, such as the sign
    // in "5+d", is refused here.
    if (text.size() - i > 1) return "Invalid format specifier";
    if (spec.zeroPad) {
        // A fill given outright wins over the zero flag, and so does an alignment: "*<08" fills
        // with '*' on the right. Below, alignFromZero records that '=' was implied, which lets
        // formatText accept it.
        if (!fillGiven) spec.fillText = "0";
        if (spec.align == 0) {
            spec.align = '=';
            spec.alignFromZero = true;
        }
    }
    if (i < text.size()) spec.type = text[i];
    if (spec.grouping != 0 && spec.type != 0 && std::string_view("deEfFgG%bxXo").find(spec.type) == std::string_view::npos)
        return fmt::format("Cannot specify '{}' with '{}'.", spec.grouping, spec.type);
    // Binary, octal and hex take only '_', which formatInteger then places every four digits.
    if (spec.grouping == ',' && std::string_view("bxXo").find(spec.type) != std::string_view::npos && spec.type != 0)
        return fmt::format("Cannot specify ',' with '{}'.", spec.type);
    return {};
}

bool padText(std::string_view body, FormatSpec const& spec, char defaultAlign, std::string& out) {
    // Width is measured in characters and the room in bytes, so the two lengths are kept apart:
    // "é" at width 3 has 2 bytes but still gets 2 fills.
    std::int64_t const len = static_cast<std::int64_t>(codePoints(body));
    std::uint64_t const pad = spec.width > len ? static_cast<std::uint64_t>(spec.width - len) : 0;
    std::uint64_t const fillBytes = pad * spec.fillText.size();
    if (!fits(spec, out.size() + body.size() + fillBytes)) return false;
    countFilled(spec, fillBytes);
    char const align = spec.align == 0 ? defaultAlign : spec.align;
    std::uint64_t left = 0;
    if (align == '>' || align == '=') left = pad;
    if (align == '^') left = pad / 2;
    appendFill(spec.fillText, left, out);
    out += body;
    appendFill(spec.fillText, pad - left, out);
    return true;
}

std::string formatInteger(bignum::Big const& value, FormatSpec const& spec, std::string& out, std::string_view kind) {
    char const type = spec.type;
    if (type == 'e' || type == 'E' || type == 'f' || type == 'F' || type == 'g' || type == 'G' || type == '%') {
        bool overflow = false;
        double const d = bignum::toDouble(value, overflow);
        if (overflow) return "int too large to convert to float";
        return formatFloat(d, spec, out);
    }
    // An unknown type is refused before anything else is looked at.
    if (std::string_view("dnboxXc").find(type) == std::string_view::npos && type != 0) return typeError(type, kind);
    if (spec.precision >= 0) return "Precision not allowed in integer format specifier";
    unsigned base = 10;
    std::string_view prefix;
    switch (type) {
    case 0:
    case 'd':
    case 'n': break;
    case 'b': base = 2, prefix = "0b"; break;
    case 'o': base = 8, prefix = "0o"; break;
    case 'x': base = 16, prefix = "0x"; break;
    case 'X': base = 16, prefix = "0X"; break;
    case 'c': {
        if (spec.sign != 0) return "Sign not allowed with integer format specifier 'c'";
        if (spec.alternate) return "Alternate form (#) not allowed with integer format specifier 'c'";
        std::int64_t cp = 0;
        if (!bignum::toInt64(value, cp)) return "Python int too large to convert to C long";
        if (cp < 0 || cp > 0x10FFFF) return "%c arg not in range(0x110000)";
        // A str holds valid UTF-8 only, so a lone surrogate has no form in
        // it: refused as chr() refuses it.
        if (cp >= 0xD800 && cp <= 0xDFFF) return kSurrogateCharMessage;
        std::string ch;
        auto const u = static_cast<std::uint32_t>(cp);
        // Encodes the code point as UTF-8, six bits in each continuation byte: 0x20AC falls in the
        // three-byte case and gives E2 82 AC.
        if (u < 0x80) {
            ch += static_cast<char>(u);
        } else if (u < 0x800) {
            ch += static_cast<char>(0xC0 | (u >> 6)), ch += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            ch += static_cast<char>(0xE0 | (u >> 12)), ch += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            ch += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            ch += static_cast<char>(0xF0 | (u >> 18)), ch += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            ch += static_cast<char>(0x80 | ((u >> 6) & 0x3F)), ch += static_cast<char>(0x80 | (u & 0x3F));
        }
        // The character may take several bytes, so it goes through padText, which counts
        // characters, and not finishNumber, which counts bytes.
        if (!padText(ch, spec, '>', out)) return kNoRoomMessage;
        return {};
    }
    default: return typeError(type, kind);
    }
    std::string digits = bignum::toText(value, base);
    bool const negative = !digits.empty() && digits[0] == '-';
    // The minus is taken out of the digits so that grouping and zero padding count digits only and
    // the prefix can follow the sign: -255 with '#x' becomes -0xff.
    if (negative) digits.erase(0, 1);
    if (type == 'X')
        for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    char const sign = signOf(negative, spec);
    std::string const signText = sign == 0 ? std::string() : std::string(1, sign);
    NumberText text;
    text.sign = signText;
    text.prefix = spec.alternate ? prefix : std::string_view();
    text.digits = digits;
    if (!finishNumber(text, spec, base == 10 ? 3 : 4, out)) return kNoRoomMessage;
    return {};
}

std::string fixedDigits(double x, std::int64_t decimals) {
    // Past kExactDecimals only zeros are added; the inner call takes the bounded path, so this
    // recurses once.
    if (decimals > kExactDecimals) {
        std::string digits = fixedDigits(x, kExactDecimals);
        digits.append(static_cast<std::size_t>(decimals - kExactDecimals), '0');
        return digits;
    }
    bignum::Decomposed const d = bignum::decompose(x);
    bignum::Big value = bignum::fromUint64(d.mantissa);
    if (d.exponent >= 0) {
        value = bignum::shiftLeft(value, static_cast<std::uint64_t>(d.exponent));
        value.mag = bignum::mulMag(value.mag, bignum::powerOfTen(static_cast<std::uint64_t>(decimals)));
    } else {
        bignum::Digits num = bignum::mulMag(value.mag, bignum::powerOfTen(static_cast<std::uint64_t>(decimals)));
        bignum::Digits den = bignum::shiftLeftMag(bignum::Digits{1}, static_cast<std::uint64_t>(-d.exponent));
        bignum::Digits q;
        bignum::Digits r;
        if (num.empty()) {
            q.clear();
            r.clear();
        } else {
            bignum::divModMag(num, den, q, r);
        }
        // Halves go to even on the exact value: 0.25 at one decimal is 2.5, a tie, and q stays 2;
        // 0.75 gives 7.5 and q becomes 8.
        bignum::Digits twice = bignum::shiftLeftMag(r, 1);
        int const c = bignum::compareMag(twice, den);
        bool const odd = !q.empty() && (q[0] & 1) != 0;
        if (c > 0 || (c == 0 && odd)) q = bignum::addMag(q, bignum::Digits{1});
        value.mag = q;
    }
    bignum::trim(value.mag);
    value.negative = false;
    // The result has no point: its last `decimals` characters are the fraction. Padding to
    // decimals + 1 guarantees an integer digit, so 0.25 at one decimal turns "2" into "02", read
    // as 0.2.
    std::string digits = bignum::toText(value, 10);
    if (static_cast<std::int64_t>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    return digits;
}

// Aims for `significant` digits, read as d.ddd * 10^exponent. The exponent is first guessed from
// the shortest digits, then corrected by how far the rounded integer's length misses. x must be
// finite and non-zero, which formatFloat ensures by handling the other values itself.
void exponentDigits(double x, std::int64_t significant, std::string& digits, std::int64_t& exponent) {
    std::string shortest;
    int point = 0;
    shortestDigits(x, shortest, point);
    exponent = point - 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Digits of x * 10^(significant - 1 - exponent), rounded to an integer.
        std::int64_t const shift = significant - 1 - exponent;
        std::string text;
        if (shift >= 0) {
            text = fixedDigits(x, shift);
        } else {
            // Round x / 10^-shift: scale the double's exact value by hand.
            bignum::Decomposed const d = bignum::decompose(x);
            bignum::Digits num = bignum::fromUint64(d.mantissa).mag;
            // For 1234 with two significant digits the shift is 2 - 1 - 3 = -2, so 1234 / 100 =
            // 12.34 rounds to 12.
            bignum::Digits den = bignum::powerOfTen(static_cast<std::uint64_t>(-shift));
            if (d.exponent >= 0)
                num = bignum::shiftLeftMag(num, static_cast<std::uint64_t>(d.exponent));
            else
                den = bignum::shiftLeftMag(den, static_cast<std::uint64_t>(-d.exponent));
            bignum::Digits q;
            bignum::Digits r;
            bignum::divModMag(num, den, q, r);
            int const c = bignum::compareMag(bignum::shiftLeftMag(r, 1), den);
            bool const odd = !q.empty() && (q[0] & 1) != 0;
            if (c > 0 || (c == 0 && odd)) q = bignum::addMag(q, bignum::Digits{1});
            bignum::trim(q);
            bignum::Big b;
            b.mag = q;
            text = bignum::toText(b, 10);
        }
        // The zeros that fixedDigits puts in front aren't significant: 0.005 gives "0005" and only
        // "5" may count. The min keeps one character when all are zeros.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        auto const n = static_cast<std::int64_t>(text.size());
        if (n == significant) {
            digits = text;
            return;
        }
        if (n > significant) {
            // Rounded up to the next power of ten, or the estimate was low.
            if (n == significant + 1 && text.find_first_not_of('0', 1) == std::string::npos &&
                text[0] == '1' && attempt > 0) {
                digits = text.substr(0, static_cast<std::size_t>(significant));
                ++exponent;
                return;
            }
            // 9.96 with two digits first gives 99.6, rounded to 100, one digit too long; the
            // exponent goes from 0 to 1 and the next pass yields "10", so 1.0e+01.
            exponent += n - significant;
        } else {
            // The shortest digits can lie above the value: 1e23 is stored slightly below 10^23, so
            // with 17 digits the guess of 23 yields 16 digits and drops to 22.
            exponent -= significant - n;
        }
    }
    digits = std::string(static_cast<std::size_t>(significant), '0');
}

std::string formatFloat(double value, FormatSpec const& spec, std::string& out) {
    char type = spec.type;
    if (std::string_view("eEfFgGn%").find(type) == std::string_view::npos && type != 0) return typeError(type, "float");
    // signbit also sees the minus of -0.0, which a comparison with zero would miss. From here on
    // the digits come from |value| and the sign is added by finishNumber.
    bool const negative = std::signbit(value);
    double const x = std::fabs(value);
    bool const upper = type == 'E' || type == 'F' || type == 'G';
    char const sign = signOf(negative, spec);
    std::string const signText = sign == 0 ? std::string() : std::string(1, sign);
    if (std::isnan(value) || std::isinf(value)) {
        std::string body = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        if (type == '%') body += '%';
        FormatSpec s = spec;
        // Grouping is switched off because the letters sit in the digits field: "nan%" in threes
        // would come out as "n,an%".
        s.grouping = 0;
        // The sign bit of a NaN is ignored; only the format's '+' or blank shows.
        std::string const nanSign = spec.sign == '+' ? "+" : spec.sign == ' ' ? " " : "";
        NumberText text;
        text.sign = std::isnan(value) ? nanSign : signText;
        text.digits = body;
        if (!finishNumber(text, s, 3, out)) return kNoRoomMessage;
        return {};
    }
    std::string intPart;
    std::string fraction;
    // Zeros after the fraction: the places of a huge precision past a
    // double's exact digits.
    std::uint64_t zeros = 0;
    std::string suffix;
    // With '#' the point stays even without decimals, so 3 at '#.0f' is "3.".
    bool point = spec.alternate;
    auto fixedOf = [&](double v, std::int64_t decimals) {
        // Places past kExactDecimals are left as a count, so a huge precision costs no memory
        // until finishNumber has checked the room.
        std::int64_t const exact = std::min(decimals, kExactDecimals);
        std::string const d = fixedDigits(v, exact);
        intPart = d.substr(0, d.size() - static_cast<std::size_t>(exact));
        fraction = d.substr(d.size() - static_cast<std::size_t>(exact));
        zeros = static_cast<std::uint64_t>(decimals - exact);
        if (decimals > 0) point = true;
    };
    auto fixed = [&](std::int64_t decimals) { fixedOf(x, decimals); };
    auto exponential = [&](std::int64_t decimals, bool upperE) {
        std::int64_t const significant = std::min(decimals + 1, kExactSignificant);
        std::string digits;
        std::int64_t exponent = 0;
        // Zero has no leading digit to find, so it takes plain zeros with exponent 0, as in
        // 0.00e+00.
        if (x == 0) {
            digits = std::string(static_cast<std::size_t>(significant), '0');
        } else {
            exponentDigits(x, significant, digits, exponent);
        }
        intPart = digits.substr(0, 1);
        fraction = digits.substr(1);
        zeros = static_cast<std::uint64_t>(decimals + 1 - significant);
        if (decimals > 0) point = true;
        suffix = exponentText(exponent, upperE);
    };
    // The general form: fixed or exponential by the exponent after rounding.
    auto general = [&](std::int64_t precision, bool keepPoint, bool upperE) {
        if (precision == 0) precision = 1;
        // Without '#' the zeros go again: past the exact digits a larger
        // precision changes neither the digits nor the choice of form.
        if (!spec.alternate) precision = std::min(precision, kExactSignificant);
        std::int64_t exponent = 0;
        std::string digits;
        if (x == 0) {
            exponent = 0;
        } else {
            // The exponent has to be the one after rounding: 999999.5 at six digits becomes
            // 1.00000e+06, and the form is chosen by 6, giving 1e+06 and not 1000000.
            exponentDigits(x, std::min(precision, kExactSignificant), digits, exponent);
        }
        // With no type the fixed form must keep a digit after the point,
        // so it gives way to the exponent one place sooner.
        if (exponent >= -4 && exponent < precision - (keepPoint ? 1 : 0)) {
            // This many decimals keep `precision` significant digits in all: 0.00012345 at
            // precision 3 has exponent -4, so 6 decimals give 0.000123.
            fixed(precision - 1 - exponent);
        } else {
            exponential(precision - 1, upperE);
        }
        if (!spec.alternate) {
            stripFraction(fraction);
            zeros = 0;
            point = !fraction.empty();
        }
        // With no type, a whole result in fixed form still shows as a float: 3.0 at .3 loses its
        // zeros and gets "3.0" back; a suffix means exponent form, left alone as in 1e+03.
        if (keepPoint && fraction.empty() && zeros == 0 && suffix.empty()) {
            fraction = "0";
            point = true;
        }
    };
    switch (type) {
    case 'f':
    case 'F': fixed(spec.precision < 0 ? 6 : spec.precision); break;
    case 'e':
    case 'E': exponential(spec.precision < 0 ? 6 : spec.precision, type == 'E'); break;
    case 'g':
    case 'G':
    case 'n': general(spec.precision < 0 ? 6 : spec.precision, false, type == 'G'); break;
    case '%': {
        double const scaled = x * 100;
        // Scaling by 100 can overflow though x is finite, and an infinity has no digits to split,
        // so it is written as text.
        if (std::isinf(scaled)) {
            FormatSpec s = spec;
            s.grouping = 0;
            NumberText text;
            text.sign = signText;
            text.digits = upper ? "INF%" : "inf%";
            if (!finishNumber(text, s, 3, out)) return kNoRoomMessage;
            return {};
        }
        fixedOf(scaled, spec.precision < 0 ? 6 : spec.precision);
        suffix = "%";
        break;
    }
    default:
        if (spec.precision < 0) {
            // repr's digits, with repr's choice of form.
            std::string const r = floatRepr(x);
            std::size_t const e = r.find('e');
            std::string const mantissa = r.substr(0, e);
            if (e != std::string::npos) suffix = r.substr(e);
            std::size_t const dot = mantissa.find('.');
            intPart = mantissa.substr(0, dot);
            if (dot != std::string::npos) {
                fraction = mantissa.substr(dot + 1);
                point = true;
            }
        } else {
            general(spec.precision, true, false);
        }
        break;
    }
    std::string rest;
    if (point) rest += '.';
    rest += fraction;
    NumberText text;
    text.sign = signText;
    text.digits = intPart;
    text.rest = rest;
    text.zeros = zeros;
    text.suffix = suffix;
    if (!finishNumber(text, spec, 3, out)) return kNoRoomMessage;
    return {};
}

std::string formatText(std::string_view text, FormatSpec const& spec, std::string& out) {
    if (spec.type != 0 && spec.type != 's') return typeError(spec.type, "str");
    // The grouping belongs to reading the spec, so it is refused first.
    if (spec.grouping != 0) return fmt::format("Cannot specify '{}' with 's'.", spec.grouping);
    if (spec.sign != 0) return spec.sign == ' ' ? "Space not allowed in string format specifier" : "Sign not allowed in string format specifier";
    if (spec.alternate) return "Alternate form (#) not allowed in string format specifier";
    // A '=' written in the format is refused, while one implied by the zero flag passes and
    // becomes '<' below: "ab" with "05" gives "ab000".
    if (spec.align == '=' && !spec.alignFromZero) return "'=' alignment not allowed in string format specifier";
    std::string_view body = text;
    if (spec.precision >= 0) {
        std::size_t i = 0;
        std::int64_t n = 0;
        // Precision counts characters, so i moves a whole one at a time and the cut doesn't fall
        // inside one: "héllo" at .2 keeps "hé", 3 bytes.
        while (i < text.size() && n < spec.precision) {
            i += utf8Length(static_cast<unsigned char>(text[i]));
            ++n;
        }
        body = text.substr(0, i);
    }
    FormatSpec s = spec;
    if (s.alignFromZero) s.align = '<';
    if (!padText(body, s, '<', out)) return kNoRoomMessage;
    return {};
}

}  // namespace vastrel::script::py
