// UTF-8, ASCII and Latin-1 with the common error handlers.
#include "script/py/objects/text_codecs.h"

#include "core/utf8.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/method_args.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/unicode_errors.h"

#include <fmt/format.h>

#include <array>

namespace vastrel::script::py {
namespace {

// Unknown stands for a name that codecNamed does not recognise. encodeText and decodeBytes both
// turn it into a LookupError before they touch the output, so the code after that check deals with
// the three real codecs only.
enum class Codec : std::uint8_t { Utf8, Ascii, Latin1, Unknown };

// Lower case, '_' and ' ' as '-', as the codec registry's lookup normalises.
Codec codecNamed(std::string_view name) {
    // Folding case and separators first keeps the alias lists short: "UTF_8" and "utf 8" both
    // become "utf-8" and match the first test.
    std::string n;
    for (char c : name) n += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c == '_' || c == ' ' ? '-' : c;
    if (n == "utf-8" || n == "utf8" || n == "u8" || n == "utf") return Codec::Utf8;
    if (n == "ascii" || n == "us-ascii" || n == "646") return Codec::Ascii;
    if (n == "latin-1" || n == "latin1" || n == "latin" || n == "l1" || n == "iso-8859-1" || n == "iso8859-1" ||
        n == "8859" || n == "cp819" || n == "iso-ir-100")
        return Codec::Latin1;
    return Codec::Unknown;
}

// Call it only after Unknown has been ruled out, since any codec other than Utf8 and Ascii comes
// out as "latin-1".
std::string_view codecName(Codec c) { return c == Codec::Utf8 ? "utf-8" : c == Codec::Ascii ? "ascii" : "latin-1"; }

// Always returns false, so a caller can return its result directly as its own failure.
bool unknownHandler(Runtime& rt, std::string_view errors) {
    rt.raiseFormat(&lookupErrorType, "unknown error handler name '{}'", errors);
    return false;
}

}  // namespace

// Checks each sequence against the byte ranges strict UTF-8 allows and stops at the first fault.
// Both offsets count from the start of `s`, and on a fault `end` is at least position + 1, which
// decodeBytes relies on to move forward.
std::string_view utf8Fault(std::string_view s, std::size_t& position, std::size_t& end) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto const b = static_cast<unsigned char>(s[i]);
        position = i;
        end = i + 1;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // `n` is the number of continuation bytes still due, and `low` and `high` bound the first
        // of them. The narrowed bounds refuse overlong forms (after E0 and F0), surrogates (after
        // ED) and values above U+10FFFF (after F4). Later continuation bytes use the full range 80
        // to BF.
        std::size_t n = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b == 0xE0) n = 2, low = 0xA0;
        else if (b >= 0xE1 && b <= 0xEC) n = 2;
        else if (b == 0xED) n = 2, high = 0x9F;
        else if (b >= 0xEE && b <= 0xEF) n = 2;
        else if (b == 0xF0) n = 3, low = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) n = 3;
        else if (b == 0xF4) n = 3, high = 0x8F;
        else return "invalid start byte";
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) {
                end = s.size();
                return "unexpected end of data";
            }
            auto const c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                // The offending byte is left out of the bad sequence because it may start a valid
                // one. For E2 82 41 the fault covers bytes 0 to 2, and decoding resumes at 41, the
                // letter A.
                end = i + k;
                return "invalid continuation byte";
            }
        }
        i += n + 1;
    }
    return {};
}

// The results are copied into std::string, so they stay usable when later work allocates on the
// heap.
bool codecArguments(Runtime& rt, std::string_view function, Word encoding, Word errors, std::string& encodingOut,
                    std::string& errorsOut) {
    encodingOut = "utf-8";
    errorsOut = "strict";
    encoding = plainValue(encoding);
    errors = plainValue(errors);
    if (!encoding.isEmpty()) {
        if (!isStr(encoding)) {
            rt.raiseFormat(&typeErrorType, "{}() argument 'encoding' must be str, not {}", function, typeName(encoding));
            return false;
        }
        encodingOut = asStr(encoding)->text();
    }
    if (!errors.isEmpty()) {
        if (!isStr(errors)) {
            rt.raiseFormat(&typeErrorType, "{}() argument 'errors' must be str, not {}", function, typeName(errors));
            return false;
        }
        errorsOut = asStr(errors)->text();
    }
    return true;
}

Word decodedStr(Runtime& rt, std::span<Word const> args, Word names) {
    std::array<Word, 3> a{};
    if (!method_args::bind<3>(rt, "str", args, names, {"object", "encoding", "errors"}, 0, a)) return Word();
    std::string encoding;
    std::string errors;
    if (!codecArguments(rt, "str", a[1], a[2], encoding, errors)) return Word();
    // The encoding and errors arguments have been type-checked by now, so a wrong type there
    // raises even when there is no object to decode.
    if (a[0].isEmpty()) return rt.newString("");
    if (isStr(a[0])) return rt.raise(&typeErrorType, "decoding str is not supported");
    if (!isBytesLike(a[0]))
        return rt.raiseFormat(&typeErrorType, "decoding to str: need a bytes-like object, {} found", typeName(a[0]));
    std::string out;
    if (!decodeBytes(rt, std::string(bytesOf(a[0])), encoding, errors, out)) return Word();
    return rt.newString(out);
}

bool encodeText(Runtime& rt, std::string_view text, std::string_view encoding, std::string_view errors, std::string& out) {
    Codec const codec = codecNamed(encoding);
    if (codec == Codec::Unknown) return rt.raiseFormat(&lookupErrorType, "unknown encoding: {}", encoding), false;
    out.clear();
    if (codec == Codec::Utf8) {
        // A str holds valid UTF-8 only: nothing can fail.
        out = text;
        return true;
    }
    // The first code point the codec cannot hold. Below it the code point and the encoded byte
    // have the same value.
    char32_t const limit = codec == Codec::Ascii ? 0x80 : 0x100;
    // Kept apart from the byte offset `i` because the error reports positions in code points.
    std::size_t index = 0;  // code points so far
    for (std::size_t i = 0; i < text.size();) {
        core::DecodedCodePoint const d = core::decodeUtf8(text, i);
        if (d.value < limit) {
            out += static_cast<char>(d.value);
            i += d.length;
            ++index;
            continue;
        }
        // The run of code points the codec cannot encode, as the handler
        // sees it.
        std::size_t runEnd = i;
        std::size_t runCount = 0;
        std::string replaced;
        while (runEnd < text.size()) {
            core::DecodedCodePoint const e = core::decodeUtf8(text, runEnd);
            if (e.value < limit) break;
            if (errors == "replace") replaced += '?';
            else if (errors == "backslashreplace")
                replaced += e.value < 0x100     ? fmt::format("\\x{:02x}", static_cast<unsigned>(e.value))
                            : e.value < 0x10000 ? fmt::format("\\u{:04x}", static_cast<unsigned>(e.value))
                                                : fmt::format("\\U{:08x}", static_cast<unsigned>(e.value));
            else if (errors == "xmlcharrefreplace") replaced += fmt::format("&#{};", static_cast<unsigned>(e.value));
            runEnd += e.length;
            ++runCount;
        }
        if (errors == "strict") {
            std::string_view const range = codec == Codec::Ascii ? "128" : "256";
            raiseEncodeError(rt, codecName(codec), text, index, index + runCount, fmt::format("ordinal not in range({})", range));
            return false;
        }
        // A handler name is checked only once something cannot be encoded, so an unknown name goes
        // unnoticed when the text fits the codec.
        if (errors != "ignore" && errors != "replace" && errors != "backslashreplace" && errors != "xmlcharrefreplace")
            return unknownHandler(rt, errors);
        out += replaced;
        i = runEnd;
        index += runCount;
    }
    return true;
}

bool decodeBytes(Runtime& rt, std::string_view data, std::string_view encoding, std::string_view errors, std::string& out) {
    Codec const codec = codecNamed(encoding);
    if (codec == Codec::Unknown) return rt.raiseFormat(&lookupErrorType, "unknown encoding: {}", encoding), false;
    out.clear();
    // What the handler puts in place of data[from, to); false when raised.
    auto handle = [&](std::size_t from, std::size_t to) {
        if (errors == "ignore") return true;
        if (errors == "replace") {
            core::appendUtf8(out, core::kReplacementCharacter);
            return true;
        }
        if (errors == "backslashreplace") {
            for (std::size_t k = from; k < to; ++k) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(data[k]));
            return true;
        }
        // "strict" would also land here as an unknown name, so the callers below deal with it
        // before they call handle.
        return unknownHandler(rt, errors);
    };
    if (codec == Codec::Latin1) {
        // Every byte is a code point of its own in Latin-1, so the error handler is not consulted.
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        for (char c : data) core::appendUtf8(out, static_cast<unsigned char>(c));
        return true;
    }
    if (codec == Codec::Ascii) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            auto const b = static_cast<unsigned char>(data[i]);
            if (b < 0x80) {
                out += static_cast<char>(b);
                continue;
            }
            if (errors == "strict") {
                raiseDecodeError(rt, "ascii", data, i, i + 1, "ordinal not in range(128)");
                return false;
            }
            if (!handle(i, i + 1)) return false;
        }
        return true;
    }
    // Each round copies the valid stretch before the next fault, lets the handler stand in for the
    // bad sequence, and continues after it. utf8Fault's offsets are relative to `rest`, so `at` is
    // added before they are used on `data`.
    std::size_t at = 0;
    while (at < data.size()) {
        std::size_t position = 0;
        std::size_t end = 0;
        std::string_view const rest = data.substr(at);
        std::string_view const fault = utf8Fault(rest, position, end);
        if (fault.empty()) {
            out += rest;
            break;
        }
        out += rest.substr(0, position);
        if (errors == "strict") {
            bool const cut = end - position > 1 && fault == "unexpected end of data";
            raiseDecodeError(rt, "utf-8", data, at + position, at + (cut ? end : position + 1), fault);
            return false;
        }
        // The handler runs once for each bad sequence, not for each byte: E2 82 41 with "replace"
        // gives one replacement character and then A.
        if (!handle(at + position, at + end)) return false;
        at += end;
    }
    return true;
}

}  // namespace vastrel::script::py
