// Native call arguments.
#include "script/py/vm/call_args.h"

#include "script/py/vm/exceptions.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py {

Word CallArgs::named(std::string_view name) const noexcept {
    if (keywordNames.isEmpty()) return Word();
    Tuple const* names = asTuple(keywordNames);
    for (std::uint64_t i = 0; i < names->length; ++i)
        if (asStr(names->items()[i])->text() == name) return keywordValues[i];
    return Word();
}

CallArgs splitCallArgs(std::span<Word const> arguments, Word keywordNames) noexcept {
    std::size_t const k = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    return CallArgs{arguments.first(arguments.size() - k), arguments.last(k), k == 0 ? Word() : keywordNames};
}

bool onlyKeywords(Runtime& rt, CallArgs const& args, std::string_view function,
                  std::initializer_list<std::string_view> allowed) {
    if (args.keywordNames.isEmpty()) return true;
    Tuple const* names = asTuple(args.keywordNames);
    for (std::uint64_t i = 0; i < names->length; ++i) {
        std::string_view const name = asStr(names->items()[i])->text();
        bool known = false;
        for (std::string_view a : allowed) known = known || a == name;
        if (known) continue;
        if (allowed.size() == 0)
            rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", function);
        else
            rt.raiseFormat(&typeErrorType, "'{}' is an invalid keyword argument for {}()", name, function);
        return false;
    }
    return true;
}

bool positionalCount(Runtime& rt, CallArgs const& args, std::string_view function, std::size_t least,
                     std::size_t most) {
    std::size_t const n = args.positional.size();
    if (n >= least && n <= most) return true;
    if (least == most && least == 0)
        rt.raiseFormat(&typeErrorType, "{}() takes no arguments ({} given)", function, n);
    else if (least == most && least == 1)
        rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)", function, n);
    else if (least == most)
        rt.raiseFormat(&typeErrorType, "{} expected {} arguments, got {}", function, least, n);
    else if (n < least)
        rt.raiseFormat(&typeErrorType, "{} expected at least {} argument{}, got {}", function, least,
                       least == 1 ? "" : "s", n);
    else
        rt.raiseFormat(&typeErrorType, "{} expected at most {} argument{}, got {}", function, most,
                       most == 1 ? "" : "s", n);
    return false;
}

}  // namespace vastrel::script::py
