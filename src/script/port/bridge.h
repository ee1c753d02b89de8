#pragma once
// The port's bridge: the few operations through which the Interpreter reads
// and makes Python objects, registers engine functions, imports modules,
// finds attributes, calls functions and runs texts, without touching the
// embedded interpreter's internals.
//
// Every operation runs inside a protected call and may raise (MemoryError,
// UnicodeError, whatever imported or called code raises): it then returns an
// empty word with the exception pending. Words returned are not rooted; the
// caller keeps them reachable (a list slot, the result root, keepAlive)
// before it allocates again.

#include "script/port/port.h"
#include "script/py/objects/rooted.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::port {

// The kind of a Python object as the bridge sees it. Not the same as
// vastrel::script::ValueKind (src/script/value.h), which names the kinds of
// an engine Value: this one names Python objects, float and OrderedDict
// included.
enum class ValueKind : std::uint8_t {
    None = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    Str = 4,
    List = 5,         // list or tuple, or an instance of a Python subclass of either
    Dict = 6,         // dict, or an instance of a Python subclass of dict
    OrderedDict = 7,  // OrderedDict, or an instance of a Python subclass of it
    Other = 8,        // bytes, sets, functions, other objects
};

// Keeps one object alive while the bridge allocates (only while the
// interpreter runs; held objects are released in reverse order).
class Held {
public:
    explicit Held(Word object = Word()) noexcept : word_(runtime().heap(), object) {}
    [[nodiscard]] Word get() const noexcept { return word_.get(); }
    void set(Word object) noexcept { word_.set(object); }

private:
    py::RootedWord word_;
};

// --- Reading ------------------------------------------------------------------

[[nodiscard]] ValueKind valueKind(Word object) noexcept;
// The built-in dict, OrderedDict, list or tuple inside an instance of a
// Python subclass of one of them; any other object unchanged.
[[nodiscard]] Word builtinBase(Word object) noexcept;
[[nodiscard]] bool isTrue(Word object) noexcept;
// 0 with the exact value when the int lies in the signed 64-bit range; 1
// when it does not fit (or the object is no int).
[[nodiscard]] int toInt64(Word object, std::int64_t& value) noexcept;
// The UTF-8 bytes of a str, without copying.
[[nodiscard]] std::string_view textOf(Word str) noexcept;
// The items of a list or tuple (or of the one inside a subclass instance),
// without copying; valid until the list changes.
struct Items {
    Word const* items = nullptr;
    std::size_t length = 0;
};
[[nodiscard]] Items itemsOf(Word sequence) noexcept;
// Live entries of a dict (or of the one inside a subclass instance).
[[nodiscard]] std::size_t dictSize(Word dict) noexcept;
// From `position` (0 at the start), the next live entry in insertion order:
// 1 with its key and value and the position moved past it; 0 at the end.
[[nodiscard]] int dictNext(Word dict, std::size_t& position, Word& key, Word& value) noexcept;

// --- Making ---------------------------------------------------------------------

[[nodiscard]] Word none() noexcept;
[[nodiscard]] Word newBool(bool value) noexcept;
// A small integer, or a long one when it does not fit.
[[nodiscard]] Word newInt(std::int64_t value);
// A str of the bytes (the interned one when it exists); UnicodeError when
// they are not valid UTF-8.
[[nodiscard]] Word newText(char const* bytes, std::size_t length);
[[nodiscard]] Word newText(std::string_view text);
// A list of `count` slots (None until set), filled with setListItem.
[[nodiscard]] Word newList(std::size_t count);
void setListItem(Word list, std::size_t index, Word item) noexcept;
[[nodiscard]] Word newDict();
// A new key goes to the end of the insertion order; false when raised.
[[nodiscard]] bool dictStore(Word dict, Word key, Word value);

// --- Modules and calls ------------------------------------------------------------

// The loaded module of that name; when none, a new empty module with its
// __name__, registered among the loaded modules.
[[nodiscard]] Word module(std::string_view name);
// Stores an engine function object named `name` with number `index` in the
// module; false when raised.
[[nodiscard]] bool addEngineFunction(Word module, std::string_view name, std::uint64_t index);
// Imports the dotted name as the import statement would and returns that
// module itself (a.b gives a.b, not a).
[[nodiscard]] Word importModule(std::string_view name);
// The attribute (a method comes bound); empty with nothing pending when
// there is none, empty with the exception pending when looking raised.
[[nodiscard]] Word attribute(Word object, std::string_view name);
// Calls with positional arguments only.
[[nodiscard]] Word callFunction(Word callable, std::size_t count, Word const* arguments);
// Compiles the text as statements named "<exec>", or as one expression
// named "<eval>", and runs it in the namespace of __main__. The expression's
// value, None for statements; empty when raised.
[[nodiscard]] Word execute(char const* source, std::size_t length, bool expression);

// --- Engine functions ---------------------------------------------------------------

// The type of engine function objects: named "function", printed as
// "<engine function NAME>".
[[nodiscard]] bool isEngineFunction(Word object) noexcept;
[[nodiscard]] std::uint64_t engineFunctionIndex(Word object) noexcept;

inline constexpr std::string_view positionalOnlyMessage = "engine functions take positional arguments only";

}  // namespace vastrel::script::port
