// sub and split of `ure`: the replacement template (\1, \g<1>, \\ and the
// character escapes) and the walk over the matches, where a search after
// an empty match may not end in another empty match at the same place.
#include "core/utf8.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/modules/regex_objects.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace vastrel::script::py::regex {
namespace {

// One piece of a parsed template: literal text, or a group (`group` >= 0).
struct Piece {
    std::int64_t group = -1;
    std::string text;
};

void appendCodePoint(std::uint32_t c, bool isBytes, std::string& out) {
    if (isBytes)
        out += static_cast<char>(c);
    else
        core::appendUtf8(out, c);
}

std::vector<std::uint32_t> codePoints(std::string_view text, bool isBytes) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto const c = static_cast<unsigned char>(text[i]);
        if (isBytes || c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t const n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t v = n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(v);
        i += n;
    }
    return out;
}

bool isOctal(std::uint32_t c) noexcept { return c >= '0' && c <= '7'; }
bool isDigit(std::uint32_t c) noexcept { return c >= '0' && c <= '9'; }

bool isIdentifier(std::vector<std::uint32_t> const& name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::uint32_t const c = name[i];
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        if (!letter && !(i > 0 && isDigit(c))) return false;
    }
    return true;
}

// The pieces of a replacement template; false with the error raised.
bool parseTemplate(Runtime& rt, std::string_view templ, bool isBytes, std::uint64_t groups, std::vector<Piece>& out) {
    std::vector<std::uint32_t> const t = codePoints(templ, isBytes);
    std::string literal;
    auto flush = [&] {
        if (!literal.empty()) out.push_back(Piece{-1, std::move(literal)});
        literal.clear();
    };
    auto error = [&](std::string const& what, std::size_t at) {
        rt.raise(&valueErrorType, fmt::format("{} at position {}", what, at));
        return false;
    };
    auto addGroup = [&](std::uint64_t g, std::size_t at) {
        if (g > groups) return error(fmt::format("invalid group reference {}", g), at);
        flush();
        out.push_back(Piece{static_cast<std::int64_t>(g), {}});
        return true;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        std::uint32_t const c = t[i];
        if (c != '\\') {
            appendCodePoint(c, isBytes, literal);
            ++i;
            continue;
        }
        std::size_t const slash = i++;
        if (i >= t.size()) return error("bad escape (end of pattern)", slash);
        std::uint32_t const e = t[i++];
        if (e == 'g') {
            if (i >= t.size() || t[i] != '<') return error("missing <", i);
            std::size_t const nameAt = ++i;
            std::vector<std::uint32_t> name;
            while (i < t.size() && t[i] != '>') name.push_back(t[i++]);
            if (i >= t.size()) return error("missing >, unterminated name", nameAt);
            ++i;
            if (name.empty()) return error("missing group name", nameAt);
            std::string nameText;
            for (std::uint32_t k : name) appendCodePoint(k, isBytes, nameText);
            bool digits = true;
            for (std::uint32_t k : name) digits = digits && isDigit(k);
            if (digits) {
                std::uint64_t g = 0;
                for (std::uint32_t k : name) g = g > 1000000 ? g : g * 10 + (k - '0');
                if (!addGroup(g, nameAt)) return false;
                continue;
            }
            if (isIdentifier(name)) {
                rt.raiseFormat(&indexErrorType, "unknown group name '{}'", nameText);
                return false;
            }
            return error(fmt::format("bad character in group name '{}'", nameText), nameAt);
        }
        if (e == '0') {
            std::uint32_t v = 0;
            for (int k = 0; k < 2 && i < t.size() && isOctal(t[i]); ++k) v = v * 8 + (t[i++] - '0');
            appendCodePoint(v, isBytes, literal);
            continue;
        }
        if (isDigit(e)) {
            if (i < t.size() && isDigit(t[i])) {
                if (isOctal(e) && isOctal(t[i]) && i + 1 < t.size() && isOctal(t[i + 1])) {
                    std::uint32_t const v = (e - '0') * 64 + (t[i] - '0') * 8 + (t[i + 1] - '0');
                    if (v > 0xFF) {
                        std::string digits = fmt::format("{}{}{}", static_cast<char>(e), static_cast<char>(t[i]),
                                                         static_cast<char>(t[i + 1]));
                        return error(fmt::format("octal escape value \\{} outside of range 0-0o377", digits), slash);
                    }
                    i += 2;
                    appendCodePoint(v, isBytes, literal);
                    continue;
                }
                std::uint64_t const g = (e - '0') * 10 + (t[i] - '0');
                ++i;
                if (!addGroup(g, slash + 1)) return false;
                continue;
            }
            if (!addGroup(e - '0', slash + 1)) return false;
            continue;
        }
        switch (e) {
        case 'a': literal += '\a'; continue;
        case 'b': literal += '\b'; continue;
        case 'f': literal += '\f'; continue;
        case 'n': literal += '\n'; continue;
        case 'r': literal += '\r'; continue;
        case 't': literal += '\t'; continue;
        case 'v': literal += '\v'; continue;
        case '\\': literal += '\\'; continue;
        default: break;
        }
        if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z'))
            return error(fmt::format("bad escape \\{}", static_cast<char>(e)), slash);
        literal += '\\';
        appendCodePoint(e, isBytes, literal);
    }
    flush();
    return true;
}

std::string_view bytesOf(Word text) noexcept { return isStr(text) ? asStr(text)->text() : asBytes(text)->bytes(); }

std::uint64_t const* registersOf(Word pattern) noexcept {
    return as<RawArray>(asPattern(pattern)->registers.asObject())->items();
}

std::uint64_t groupsOf(Word pattern) noexcept {
    return as<Program>(asPattern(pattern)->program.asObject())->groups;
}

std::int64_t lengthOf(Word text) noexcept {
    return static_cast<std::int64_t>(isStr(text) ? asStr(text)->length : asBytes(text)->length);
}

}  // namespace

Word substitute(Runtime& rt, Word pattern, Word replacement, Word text, std::int64_t count) {
    RootedWord p(rt.heap(), pattern);
    RootedWord repl(rt.heap(), replacement);
    RootedWord t(rt.heap(), text);
    std::string_view bytes;
    if (!textOf(rt, p.get(), t.get(), bytes)) return Word();
    bool const isBytesText = isBytes(t.get());
    bool const callable = !isStr(repl.get()) && !isBytes(repl.get());
    std::vector<Piece> pieces;
    if (!callable) {
        if (isBytes(repl.get()) != isBytesText)
            return rt.raiseFormat(&typeErrorType, "expected {} instance, {} found", isBytesText ? "a bytes-like" : "str",
                                  typeName(repl.get()));
        if (!parseTemplate(rt, bytesOf(repl.get()), isBytesText, groupsOf(p.get()), pieces)) return Word();
    }
    std::string out;
    std::size_t last = 0;
    std::size_t pos = 0;
    bool mustAdvance = false;
    std::int64_t n = 0;
    while (count == 0 || n < count) {
        bool found = false;
        if (!runPattern(rt, p.get(), bytes, pos, true, mustAdvance, found)) return Word();
        if (!found) break;
        std::uint64_t const* regs = registersOf(p.get());
        std::size_t const b = regs[0];
        std::size_t const e = regs[1];
        out.append(bytes.substr(last, b - last));
        if (callable) {
            RootedWord match(rt.heap(), makeMatch(rt, p.get(), t.get(), 0, lengthOf(t.get())));
            if (match.get().isEmpty()) return Word();
            Word const argument = match.get();
            RootedWord got(rt.heap(), rt.call(repl.get(), std::span<Word const>(&argument, 1)));
            if (got.get().isEmpty()) return Word();
            if (!got.get().isNone()) {
                bool const suits = isBytesText ? isBytes(got.get()) : isStr(got.get());
                if (!suits)
                    return rt.raiseFormat(&typeErrorType, "expected {} instance, {} found",
                                          isBytesText ? "a bytes-like" : "str", typeName(got.get()));
                out.append(bytesOf(got.get()));
            }
        } else {
            for (Piece const& piece : pieces) {
                if (piece.group < 0) {
                    out.append(piece.text);
                    continue;
                }
                auto const g = static_cast<std::size_t>(piece.group);
                if (regs[2 * g] != kUnset && regs[2 * g + 1] != kUnset)
                    out.append(bytes.substr(regs[2 * g], regs[2 * g + 1] - regs[2 * g]));
            }
        }
        // The text is built outside the heap: it may not grow past what
        // the heap could ever hold.
        if (out.size() > rt.heap().capacity()) return rt.raiseNoMemory();
        ++n;
        mustAdvance = b == e;
        last = pos = e;
    }
    out.append(bytes.substr(last));
    return sliceLike(rt, t.get(), out);
}

Word splitText(Runtime& rt, Word pattern, Word text, std::int64_t maxsplit) {
    RootedWord p(rt.heap(), pattern);
    RootedWord t(rt.heap(), text);
    std::string_view bytes;
    if (!textOf(rt, p.get(), t.get(), bytes)) return Word();
    Rooted<List> list(rt.heap(), newList(rt.heap(), 0));
    if (list.get() == nullptr) return rt.raiseNoMemory();
    std::uint64_t const groups = groupsOf(p.get());
    auto append = [&](Word item) {
        RootedWord keep(rt.heap(), item);
        if (keep.get().isEmpty()) return false;
        if (listAppend(rt.heap(), list.word(), keep.get())) return true;
        rt.raiseNoMemory();
        return false;
    };
    std::size_t last = 0;
    std::size_t pos = 0;
    bool mustAdvance = false;
    std::int64_t n = 0;
    while (maxsplit == 0 || n < maxsplit) {
        bool found = false;
        if (!runPattern(rt, p.get(), bytes, pos, true, mustAdvance, found)) return Word();
        if (!found) break;
        std::size_t const b = registersOf(p.get())[0];
        std::size_t const e = registersOf(p.get())[1];
        if (!append(sliceLike(rt, t.get(), bytes.substr(last, b - last)))) return Word();
        for (std::uint64_t g = 1; g <= groups; ++g) {
            // Appending allocates but runs no match, so the registers hold.
            std::uint64_t const* regs = registersOf(p.get());
            if (regs[2 * g] == kUnset || regs[2 * g + 1] == kUnset) {
                if (!append(Word::none())) return Word();
            } else if (!append(sliceLike(rt, t.get(), bytes.substr(regs[2 * g], regs[2 * g + 1] - regs[2 * g])))) {
                return Word();
            }
        }
        ++n;
        mustAdvance = b == e;
        last = pos = e;
    }
    if (!append(sliceLike(rt, t.get(), bytes.substr(last)))) return Word();
    return list.word();
}

}  // namespace vastrel::script::py::regex
