// In-memory streams.
#include "script/py/modules/io_module.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/call_args.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vastrel::script::py {
namespace {

// The layout shared by StringIO and BytesIO; the type in the header decides which of the two it
// is. `length` and `position` count bytes for both, `length` stays within room(), and `position`
// may lie past `length` after a seek or a truncate.
struct Stream {
    Object header;
    Word buffer;  // a raw array used as bytes, or empty
    std::uint64_t length;
    std::uint64_t position;
    std::uint64_t closed;

    [[nodiscard]] char* bytes() const noexcept {
        // The pointer leads into the current buffer, so it must be fetched again after a write,
        // which may put a larger array in its place.
        return buffer.isEmpty() ? nullptr : reinterpret_cast<char*>(as<RawArray>(buffer.asObject())->items());
    }
    [[nodiscard]] std::uint64_t room() const noexcept {
        // Capacity counts 8-byte items, so an array of 8 items has room for 64 bytes.
        return buffer.isEmpty() ? 0 : as<RawArray>(buffer.asObject())->capacity * 8;
    }
    // Covers the content up to `length`, not the spare room behind it. It borrows the buffer, so
    // readers copy their piece out before they allocate a result.
    [[nodiscard]] std::string_view view() const noexcept { return {bytes(), length}; }
};

// The buffer is the sole reference a stream holds; a new Word field would have to be visited here
// too.
void traceStream(Object const* self, Tracer& tracer) { tracer.visit(as<Stream>(self)->buffer); }

Stream* asStream(Word w) noexcept { return as<Stream>(w.asObject()); }
bool isText(Word self) noexcept { return self.asObject()->type == &stringIOType; }

// Makes the result in the stream's own kind, a str for StringIO and a bytes object otherwise. An
// empty word means the error is set.
Word textOf(Runtime& rt, Word self, std::string_view bytes) {
    if (isText(self)) return rt.newString(bytes);
    Bytes* b = newBytes(rt.heap(), bytes);
    return b == nullptr ? rt.raiseNoMemory() : Word::object(&b->header);
}

// Callers put this after their keyword and count checks, so a malformed call on a closed stream
// reports the malformed call first.
bool checkOpen(Runtime& rt, Word self) {
    if (asStream(self)->closed == 0) return true;
    rt.raise(&valueErrorType, "I/O operation on closed file");
    return false;
}

// Writes bytes at the position, padding with zero bytes when the position
// lies past the end.
bool writeBytes(Runtime& rt, Word self, std::string_view data) {
    RootedWord keep(rt.heap(), self);
    std::uint64_t const end = asStream(self)->position + data.size();
    if (end > asStream(self)->room()) {
        std::string const copy(data);  // the data may lie in the heap
        // Growing by half again keeps repeated small writes from reallocating every time. An end
        // of 100 asks for 150 bytes, which rounds up to 19 items or 152 bytes; small streams start
        // at 64 bytes.
        std::uint64_t const want = std::max<std::uint64_t>(end + end / 2, 64);
        RawArray* grown = newRawArray(rt.heap(), (want + 7) / 8);
        if (grown == nullptr) return rt.raiseNoMemory(), false;
        // The stream is reached through its root again, because the allocation above may have run
        // the collector.
        Stream* s = asStream(keep.get());
        // A stream without a buffer has a null bytes() pointer, which must not be given to memcpy
        // even for zero bytes.
        if (s->length > 0) std::memcpy(grown->items(), s->bytes(), s->length);
        s->buffer = Word::object(&grown->header);
        // The second call finds enough room, since the new array holds at least `end` bytes, so
        // the recursion goes one level deep. It passes the copy, not the original view.
        return writeBytes(rt, keep.get(), copy);
    }
    Stream* s = asStream(self);
    // The gap is cleared explicitly because truncate lowers `length` without wiping, so old bytes
    // may still lie there. With length 2 and position 5, bytes 2 to 4 are zeroed.
    if (s->position > s->length) std::memset(s->bytes() + s->length, 0, s->position - s->length);
    if (!data.empty()) std::memcpy(s->bytes() + s->position, data.data(), data.size());
    s->position = end;
    // Overwriting in the middle keeps the tail: "HE" written at 0 over "hello" leaves the length
    // at 5.
    s->length = std::max(s->length, end);
    return true;
}

using Args = std::span<Word const>;

Word streamWrite(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "write", {}) || !positionalCount(rt, a, "write", 1, 1) || !checkOpen(rt, self))
        return Word();
    Word const data = a.positional[0];
    std::string_view bytes;
    std::int64_t written = 0;
    if (isText(self)) {
        if (!isStr(data))
            return rt.raiseFormat(&typeErrorType, "string argument expected, got '{}'", typeName(data));
        bytes = asStr(data)->text();
        // For text the result is the string's own length, while the position moves by its size in
        // bytes. The two differ as soon as a character takes more than one byte.
        written = static_cast<std::int64_t>(asStr(data)->length);
    } else {
        if (!isBytes(data))
            return rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(data));
        bytes = asBytes(data)->bytes();
        written = static_cast<std::int64_t>(bytes.size());
    }
    if (!writeBytes(rt, self, bytes)) return Word();
    return Word::smallInt(written);
}

Word streamGetvalue(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "getvalue", {}) || !positionalCount(rt, a, "getvalue", 0, 0) || !checkOpen(rt, self))
        return Word();
    // The whole content is returned wherever the position stands, and the position does not move.
    return textOf(rt, self, asStream(self)->view());
}

// A missing size and None both become -1, which pieceEnd takes as "up to the end" and truncate as
// "at the position".
bool sizeArgument(Runtime& rt, CallArgs const& a, std::int64_t& size) {
    size = -1;
    if (a.positional.empty() || a.positional[0].isNone()) return true;
    if (!a.positional[0].isSmallInt()) {
        rt.raiseFormat(&typeErrorType, "argument should be integer or None, not '{}'", typeName(a.positional[0]));
        return false;
    }
    size = a.positional[0].smallIntValue();
    return true;
}

// The end of the next piece: `size` code points (StringIO) or bytes.
std::uint64_t pieceEnd(Word self, std::uint64_t from, std::int64_t size) {
    Stream const* s = asStream(self);
    // A start at or past the end gives back `from` itself, so the piece is empty and the end is
    // not before its start.
    if (size < 0 || from >= s->length) return std::max(from, s->length);
    std::uint64_t end = from;
    for (std::int64_t n = 0; n < size && end < s->length; ++n) {
        ++end;
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, and they are
        // skipped along with it. For "aéb", bytes 61 C3 A9 62, size 2 from 0 ends at 3; a BytesIO
        // with the same bytes ends at 2.
        if (isText(self))
            while (end < s->length && (static_cast<unsigned char>(s->bytes()[end]) & 0xC0) == 0x80) ++end;
    }
    return end;
}

Word streamRead(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    std::int64_t size = -1;
    if (!onlyKeywords(rt, a, "read", {}) || !positionalCount(rt, a, "read", 0, 1) || !checkOpen(rt, self) ||
        !sizeArgument(rt, a, size))
        return Word();
    Stream* s = asStream(self);
    // After a seek past the end the position may exceed the length, and substr would throw for
    // such a start. The clamp turns this case into an empty piece.
    std::uint64_t const from = std::min(s->position, s->length);
    std::uint64_t const end = pieceEnd(self, from, size);
    // The piece is copied out of the heap buffer first, since making the result object allocates.
    std::string const piece(s->view().substr(from, end - from));
    // A read does not pull back a position past the end: with length 4 and position 10, the piece
    // is empty and the position stays 10.
    s->position = std::max(s->position, end);
    return textOf(rt, self, piece);
}

Word streamReadline(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    std::int64_t size = -1;
    if (!onlyKeywords(rt, a, "readline", {}) || !positionalCount(rt, a, "readline", 0, 1) || !checkOpen(rt, self) ||
        !sizeArgument(rt, a, size))
        return Word();
    Stream* s = asStream(self);
    std::uint64_t const from = std::min(s->position, s->length);
    std::uint64_t end = pieceEnd(self, from, size);
    std::size_t const newline = s->view().find('\n', from);
    // The newline belongs to the line, and the size limit wins when it comes first. "ab\ncd"
    // without a size ends at 3 and gives "ab\n"; with size 2 the end stays 2 and gives "ab".
    if (newline != std::string_view::npos && newline + 1 < end) end = newline + 1;
    std::string const piece(s->view().substr(from, end - from));
    s->position = std::max(s->position, end);
    return textOf(rt, self, piece);
}

Word streamReadlines(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "readlines", {}) || !positionalCount(rt, a, "readlines", 0, 0) || !checkOpen(rt, self))
        return Word();
    RootedWord keep(rt.heap(), self);
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    // The list is rooted because reading each line allocates.
    RootedWord list(rt.heap(), Word::object(&made->header));
    for (;;) {
        Word const line = streamReadline(rt, keep.get(), {}, Word());
        if (line.isEmpty()) return Word();
        // A blank line still carries its newline and has length 1, so length 0 can only mean the
        // end of the stream.
        if (lengthOf(rt, line) == 0) return list.get();
        if (!listAppend(rt.heap(), list.get(), line)) return rt.raiseNoMemory();
    }
}

Word streamSeek(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "seek", {}) || !positionalCount(rt, a, "seek", 1, 2) || !checkOpen(rt, self))
        return Word();
    if (!a.positional[0].isSmallInt())
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer",
                              typeName(a.positional[0]));
    std::int64_t const offset = a.positional[0].smallIntValue();
    // Without a second argument the offset counts from the start of the stream.
    std::int64_t const whence = a.positional.size() == 2 && a.positional[1].isSmallInt() ? a.positional[1].smallIntValue() : 0;
    Stream* s = asStream(self);
    std::int64_t target = 0;
    switch (whence) {
    case 0:
        if (offset < 0) return rt.raiseFormat(&valueErrorType, "negative seek value {}", offset);
        target = offset;
        break;
    case 1:
    case 2:
        // A text stream accepts just offset 0 here, which means staying in place for whence 1 and
        // going to the end for whence 2.
        if (isText(self) && offset != 0) return rt.raise(&osErrorType, "Can't do nonzero cur-relative seeks");
        target = (whence == 1 ? static_cast<std::int64_t>(s->position) : static_cast<std::int64_t>(s->length)) + offset;
        break;
    default:
        return rt.raiseFormat(&valueErrorType, "invalid whence ({}, should be 0, 1 or 2)", whence);
    }
    // Targets before the start become 0: offset -8 from the end of a 5-byte stream gives -3, then
    // 0. There is no upper limit; the buffer stays as it is, and a later write fills the gap.
    s->position = static_cast<std::uint64_t>(std::max<std::int64_t>(target, 0));
    return Word::smallInt(static_cast<std::int64_t>(s->position));
}

Word streamTell(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "tell", {}) || !positionalCount(rt, a, "tell", 0, 0) || !checkOpen(rt, self))
        return Word();
    return Word::smallInt(static_cast<std::int64_t>(asStream(self)->position));
}

Word streamTruncate(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    std::int64_t size = -1;
    if (!onlyKeywords(rt, a, "truncate", {}) || !positionalCount(rt, a, "truncate", 0, 1) || !checkOpen(rt, self) ||
        !sizeArgument(rt, a, size))
        return Word();
    Stream* s = asStream(self);
    // Without a size the cut is made at the current position.
    std::uint64_t const cut = size < 0 ? s->position : static_cast<std::uint64_t>(size);
    // Truncating does not lengthen the stream, and the position stays where it was. With length 4,
    // a size of 10 leaves the length at 4 and still returns 10.
    s->length = std::min(s->length, cut);
    return Word::smallInt(static_cast<std::int64_t>(cut));
}

Word streamClose(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "close", {}) || !positionalCount(rt, a, "close", 0, 0)) return Word();
    // There is no open check, so closing twice is allowed. The buffer stays attached; the flag
    // alone makes later operations raise.
    asStream(self)->closed = 1;
    return Word::none();
}

Word streamFlush(Runtime& rt, Word self, Args, Word) { return checkOpen(rt, self) ? Word::none() : Word(); }
// One function answers readable, writable and seekable, since a stream in memory can do all three
// while it is open.
Word streamTrue(Runtime& rt, Word self, Args, Word) { return checkOpen(rt, self) ? Word::trueWord() : Word(); }
// Returning the stream itself is what lets `with ... as s` bind it.
Word streamEnter(Runtime& rt, Word self, Args, Word) { return checkOpen(rt, self) ? self : Word(); }
Word streamExit(Runtime&, Word self, Args, Word) {
    asStream(self)->closed = 1;
    // A false result tells the `with` statement not to swallow an exception raised in its body.
    return Word::falseWord();
}

Word streamWritelines(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "writelines", {}) || !positionalCount(rt, a, "writelines", 1, 1)) return Word();
    RootedWord keep(rt.heap(), self);
    // The iterator may run script code between items, so both it and the stream stay rooted for
    // the whole loop.
    RootedWord iterator(rt.heap(), getIterator(rt, a.positional[0]));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word const line = nextItem(rt, iterator.get());
        // nextItem has two ways to stop: an empty word means an error was raised, an unbound word
        // means the items ran out.
        if (line.isEmpty()) return Word();
        if (line.isUnbound()) return Word::none();
        // Going through streamWrite repeats the type and open checks for each item, which matters
        // when the iterator closes the stream midway. No newline is added between items, and those
        // written before an error stay.
        if (streamWrite(rt, keep.get(), std::span<Word const>(&line, 1), Word()).isEmpty()) return Word();
    }
}

#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(writeFunction, "write", streamWrite);
VASTREL_NATIVE(writelinesFunction, "writelines", streamWritelines);
VASTREL_NATIVE(getvalueFunction, "getvalue", streamGetvalue);
VASTREL_NATIVE(readFunction, "read", streamRead);
VASTREL_NATIVE(readlineFunction, "readline", streamReadline);
VASTREL_NATIVE(readlinesFunction, "readlines", streamReadlines);
VASTREL_NATIVE(seekFunction, "seek", streamSeek);
VASTREL_NATIVE(tellFunction, "tell", streamTell);
VASTREL_NATIVE(truncateFunction, "truncate", streamTruncate);
VASTREL_NATIVE(closeFunction, "close", streamClose);
VASTREL_NATIVE(flushFunction, "flush", streamFlush);
VASTREL_NATIVE(readableFunction, "readable", streamTrue);
VASTREL_NATIVE(writableFunction, "writable", streamTrue);
VASTREL_NATIVE(seekableFunction, "seekable", streamTrue);
VASTREL_NATIVE(enterFunction, "__enter__", streamEnter);
VASTREL_NATIVE(exitFunction, "__exit__", streamExit);
#undef VASTREL_NATIVE

// streamAttribute finds methods through this table alone, so a new method needs an entry here as
// well as its function object.
constexpr std::array kMethods{&writeFunction,     &writelinesFunction, &getvalueFunction, &readFunction,
                              &readlineFunction,  &readlinesFunction,  &seekFunction,     &tellFunction,
                              &truncateFunction,  &closeFunction,      &flushFunction,    &readableFunction,
                              &writableFunction,  &seekableFunction,   &enterFunction,    &exitFunction};

Word streamAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    // `closed` is a plain value and can be read after closing. Methods can be looked up then too;
    // the open check happens when they are called.
    if (attribute == "closed") return Word::boolean(asStream(self)->closed != 0);
    for (NativeFunction const* f : kMethods) {
        if (f->name != attribute) continue;
        // Making the bound method allocates, so the stream is rooted first and stored in it
        // afterwards.
        RootedWord keep(rt.heap(), self);
        auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
        if (bound == nullptr) return rt.raiseNoMemory();
        bound->self = keep.get();
        bound->function = f;
        return Word::object(&bound->header);
    }
    return rt.raiseFormat(&attributeErrorType, "'_io.{}' object has no attribute '{}'", typeName(self), attribute);
}

// The stream is its own iterator, so a loop shares its position with read and readline and starts
// wherever that position is.
Word streamIterate(Runtime& rt, Word self) { return checkOpen(rt, self) ? self : Word(); }

Word streamNext(Runtime& rt, Word self) {
    Word const line = streamReadline(rt, self, {}, Word());
    if (line.isEmpty()) return line;
    // An empty line marks the end of the stream and becomes the unbound word, the signal for the
    // end of iteration. An empty word from a raised error is passed on above.
    return lengthOf(rt, line) == 0 ? Word::unbound() : line;
}

// StringIO(initial_value='', newline='\n') and BytesIO(initial_bytes=b''):
// the stream starts at position 0 over the initial value.
Word makeStream(Runtime& rt, Type const* type, Args args, Word names) {
    bool const text = type == &stringIOType;
    CallArgs const a = splitCallArgs(args, names);
    std::string_view const name = text ? "StringIO" : "BytesIO";
    if (!onlyKeywords(rt, a, name, {text ? "initial_value" : "initial_bytes", "newline"}) ||
        !positionalCount(rt, a, name, 0, text ? 2 : 1))
        return Word();
    // The initial value may come by position or by name; an empty word stands for "not given" and
    // is treated like None.
    Word initial = a.positional.empty() ? a.named(text ? "initial_value" : "initial_bytes") : a.positional[0];
    RootedWord keep(rt.heap(), initial);
    std::string_view bytes;
    if (!initial.isEmpty() && !initial.isNone()) {
        if (text && !isStr(initial))
            return rt.raiseFormat(&typeErrorType, "initial_value must be str or None, not {}", typeName(initial));
        if (!text && !isBytes(initial))
            return rt.raiseFormat(&typeErrorType, "a bytes-like object is required, not '{}'", typeName(initial));
    }
    auto* s = rt.heap().make<Stream>(type);
    if (s == nullptr) return rt.raiseNoMemory();
    RootedWord stream(rt.heap(), Word::object(&s->header));
    if (!keep.get().isEmpty() && !keep.get().isNone()) {
        // The view is taken after the stream has been allocated, so that no pointer into the
        // initial value is held across that allocation.
        bytes = text ? asStr(keep.get())->text() : asBytes(keep.get())->bytes();
        if (!writeBytes(rt, stream.get(), bytes)) return Word();
        // Writing the initial value left the position at its end. Back at 0, the first write
        // replaces from the start: "J" on StringIO("hello") gives "Jello".
        asStream(stream.get())->position = 0;
    }
    return stream.get();
}

}  // namespace

// Both types use the same handlers, which tell them apart by the address of the type object.
Type const stringIOType{{&typeType}, "StringIO", 0, nullptr, traceStream,
                        {.getAttribute = streamAttribute, .iterate = streamIterate, .next = streamNext}};
Type const bytesIOType{{&typeType}, "BytesIO", 0, nullptr, traceStream,
                       {.getAttribute = streamAttribute, .iterate = streamIterate, .next = streamNext}};

Word makeIoModule(Runtime& rt) {
    Word globals;
    // makeTableModule gets no functions here; it hands back the globals, into which the two types
    // are entered by name.
    RootedWord module(rt.heap(), makeTableModule(rt, "io", {}, &globals));
    if (module.get().isEmpty() || !setModuleEntry(rt, globals, "StringIO", typeWord(&stringIOType)) ||
        !setModuleEntry(rt, globals, "BytesIO", typeWord(&bytesIOType)))
        return Word();
    return module.get();
}

Word constructStream(Runtime& rt, Type const* type, std::span<Word const> args, Word names, bool& handled) {
    // `handled` tells an empty result apart: when true, making the stream raised; when false, the
    // type is not a stream type and nothing was done.
    handled = type == &stringIOType || type == &bytesIOType;
    return handled ? makeStream(rt, type, args, names) : Word();
}

}  // namespace vastrel::script::py
