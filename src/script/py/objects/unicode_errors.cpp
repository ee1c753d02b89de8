// The codec errors' five fields and their message.
#include "script/py/objects/unicode_errors.h"

#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include "core/utf8.h"

#include <fmt/format.h>

#include <array>

namespace vastrel::script::py {
namespace {

// Makes the exceptions for failed decoding and encoding, and reads them back as attributes or as
// message text. The raise functions pack five values into an argument tuple in the order of
// kFields, and later lookups go by the same index. field() is the common reader: an assigned
// attribute first, then the argument tuple, where a translate error's four arguments sit one place
// lower. The message is built from the current values, which Python code may have replaced, so
// their types are checked before use.
constexpr std::array<std::string_view, 5> kFields{"encoding", "object", "start", "end", "reason"};

// An empty `object` means that the caller could not make it, with the exception already pending,
// so it is passed straight back. The three objects are rooted one after another because each later
// allocation may start a collection.
Word raiseCodecError(Runtime& rt, Type const* type, std::string_view encoding, Word object, std::uint64_t start,
                     std::uint64_t end, std::string_view reason) {
    if (object.isEmpty()) return object;
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepEncoding(rt.heap(), rt.newString(encoding));
    if (keepEncoding.get().isEmpty()) return Word();
    RootedWord keepReason(rt.heap(), rt.newString(reason));
    if (keepReason.get().isEmpty()) return Word();
    Tuple* args = newTuple(rt.heap(), 5);
    if (args == nullptr) return rt.raiseNoMemory();
    // Nothing allocates between newTuple() and keepArgs, so the bare `args` pointer needs no root
    // while it is filled.
    args->items()[0] = keepEncoding.get();
    args->items()[1] = keepObject.get();
    args->items()[2] = Word::smallInt(static_cast<std::int64_t>(start));
    args->items()[3] = Word::smallInt(static_cast<std::int64_t>(end));
    args->items()[4] = keepReason.get();
    RootedWord keepArgs(rt.heap(), Word::object(&args->header));
    ExceptionObject* e = newExceptionObject(rt, type, keepArgs.get());
    if (e == nullptr) return rt.raiseNoMemory();
    return rt.raiseException(Word::object(&e->header));
}

enum class Kind : std::uint8_t { None, Decode, Encode, Translate };

Kind kindOf(Word exception) noexcept {
    Type const* type = exception.asObject()->type;
    if (isSubtype(type, &unicodeDecodeErrorType)) return Kind::Decode;
    if (isSubtype(type, &unicodeEncodeErrorType)) return Kind::Encode;
    if (isSubtype(type, &unicodeTranslateErrorType)) return Kind::Translate;
    return Kind::None;
}

// A field as last set: an assignment (kept in the instance's attributes)
// wins over the argument the error was made with.
Word field(Runtime& rt, Word exception, std::size_t index) {
    ExceptionObject const* e = asException(exception);
    if (!e->dict.isEmpty()) {
        Word name = rt.internString(kFields[index]);
        if (name.isEmpty()) return name;
        Word value;
        // Any outcome other than Ok falls through to the arguments the error was made with.
        if (tableGetStr(rt.budget(), asTable(asException(exception)->dict), name, value) == TableOutcome::Ok)
            return value;
    }
    // A translate error is made without an encoding: (object, start, end,
    // reason), its encoding None.
    Tuple const* args = asTuple(e->args);
    if (kindOf(exception) == Kind::Translate) {
        // Unbound, not empty: an empty word would claim that an exception is pending.
        if (args->length != 4) return Word::unbound();
        // The reason has index 4 but sits at items()[3]; index 0 has no slot of its own.
        return index == 0 ? Word::none() : args->items()[index - 1];
    }
    return args->length == 5 ? args->items()[index] : Word::unbound();
}

// The object's length in the units start and end count (bytes or code
// points), or -1 when the object is of neither kind.
std::int64_t objectLength(Word exception, Word object) {
    // Encode and translate errors hold a str, counted in code points; decode errors hold something
    // bytes-like, counted in bytes.
    if (kindOf(exception) != Kind::Decode)
        return isStr(object) ? static_cast<std::int64_t>(asStr(object)->length) : -1;
    return isBytesLike(object) ? static_cast<std::int64_t>(bytesOf(object).size()) : -1;
}

}  // namespace

Word raiseDecodeError(Runtime& rt, std::string_view encoding, std::string_view data, std::uint64_t start,
                      std::uint64_t end, std::string_view reason) {
    return raiseCodecError(rt, &unicodeDecodeErrorType, encoding, newBytesWord(rt, data), start, end, reason);
}

Word raiseEncodeError(Runtime& rt, std::string_view encoding, std::string_view text, std::uint64_t start,
                      std::uint64_t end, std::string_view reason) {
    return raiseCodecError(rt, &unicodeEncodeErrorType, encoding, rt.newString(text), start, end, reason);
}

Word unicodeErrorAttribute(Runtime& rt, Word exception, std::string_view name, bool& found) {
    found = false;
    if (kindOf(exception) == Kind::None) return Word();
    RootedWord keep(rt.heap(), exception);
    std::size_t index = 0;
    while (index < kFields.size() && kFields[index] != name) ++index;
    if (index == kFields.size()) return Word();
    Word value = field(rt, exception, index);
    if (value.isUnbound()) return Word();
    // Set even if `value` is empty, so that a failed lookup can be told from a name that is not
    // one of the five.
    found = true;
    // A decode error's object is bytes, whatever bytes-like thing it was
    // made from.
    if (index == 1 && kindOf(keep.get()) == Kind::Decode && isByteArray(value)) return newBytesWord(rt, bytesOf(value));
    return value;
}

// Text is appended to `out` only once the fields have passed their checks, so a false return
// leaves it as it was.
bool unicodeErrorText(Runtime& rt, Word exception, std::string& out) {
    Kind const kind = kindOf(exception);
    if (kind == Kind::None) return false;
    RootedWord keep(rt.heap(), exception);
    std::array<Word, 5> f{};
    for (std::size_t i = 0; i < f.size(); ++i) {
        f[i] = field(rt, exception, i);
        if (f[i].isEmpty() || f[i].isUnbound()) return false;
    }
    // A translate error's encoding is None by default and is not printed, so it need not be a str.
    bool const encodingFits = kind == Kind::Translate || isStr(f[0]);
    if (!encodingFits || !isStr(f[4]) || !f[2].isSmallInt() || !f[3].isSmallInt()) return false;
    std::int64_t const size = objectLength(exception, f[1]);
    if (size < 0) return false;
    std::int64_t const start = f[2].smallIntValue();
    std::int64_t const end = f[3].smallIntValue();
    // "'utf-8' codec can't encode", or "can't translate".
    std::string const doing = kind == Kind::Translate
                                  ? std::string("can't translate")
                                  : fmt::format("'{}' codec can't {}", asStr(f[0])->text(),
                                                kind == Kind::Decode ? "decode" : "encode");
    std::string_view const reason = asStr(f[4])->text();
    // The single-item wording reads the item at `start`, so `start` has to lie inside the object.
    // With size 10, the range [3, 4) qualifies; [2, 5) does not and prints as "2-4".
    bool const one = start >= 0 && start < size && end == start + 1;
    if (kind != Kind::Decode) {
        if (!one) {
            out += fmt::format("{} characters in position {}-{}: {}", doing, start, end - 1, reason);
            return true;
        }
        std::string_view const text = asStr(f[1])->text();
        // `start` counts code points while `text` is UTF-8, so it is turned into a byte offset
        // before decoding.
        std::size_t at = codePointOffset(asStr(f[1]), static_cast<std::uint64_t>(start));
        auto const c = static_cast<unsigned>(core::decodeUtf8(text, at).value);
        std::string const shown = c < 0x100     ? fmt::format("\\x{:02x}", c)
                                  : c < 0x10000 ? fmt::format("\\u{:04x}", c)
                                                : fmt::format("\\U{:08x}", c);
        out += fmt::format("{} character '{}' in position {}: {}", doing, shown, start, reason);
        return true;
    }
    if (!one) {
        out += fmt::format("{} bytes in position {}-{}: {}", doing, start, end - 1, reason);
        return true;
    }
    // The cast gives a value from 0x00 to 0xff even where char is signed.
    out += fmt::format("{} byte 0x{:02x} in position {}: {}", doing,
                       static_cast<unsigned char>(bytesOf(f[1])[static_cast<std::size_t>(start)]), start, reason);
    return true;
}

}  // namespace vastrel::script::py
