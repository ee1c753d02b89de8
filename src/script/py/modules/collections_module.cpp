// ucollections: OrderedDict's methods and text form, deque, and the Python layer
// that builds namedtuple classes.
#include "script/py/modules/collections_module.h"

#include "script/py/vm/builtins_min.h"
#include "script/py/modules/deque_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Implements ucollections in two halves that meet in one module dict: this Python text, whose
// top-level names become the module's entries, and native code for OrderedDict. namedtuple()
// checks the names, then builds a tuple subclass whose functions close over the field list and its
// positions. Defaults bind to the rightmost fields: x, y, z with defaults (1, 2) slices from index
// 3 - 2 and gives y=1, z=2. The native methods parse their arguments, run one table operation
// under the budget and turn its TableOutcome into a Python error. An empty Word returned from them
// means that an error is pending.
constexpr std::string_view kLayer = R"PY(
_keywords = frozenset(('False', 'None', 'True', 'and', 'as', 'assert', 'async', 'await', 'break', 'class',
                       'continue', 'def', 'del', 'elif', 'else', 'except', 'finally', 'for', 'from', 'global', 'if',
                       'import', 'in', 'is', 'lambda', 'nonlocal', 'not', 'or', 'pass', 'raise', 'return', 'try',
                       'while', 'with', 'yield'))


def _listing(names):
    quoted = ["'%s'" % n for n in names]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return quoted[0] + ' and ' + quoted[1]
    return ', '.join(quoted[:-1]) + ', and ' + quoted[-1]


def _field(index):
    def get(self):
        return self[index]

    def refuse_set(self, value):
        raise AttributeError("can't set attribute")

    def refuse_delete(self):
        raise AttributeError("can't delete attribute")

    return property(get, refuse_set, refuse_delete, 'Alias for field number %d' % index)


def namedtuple(typename, field_names, *, rename=False, defaults=None, module=None):
    if isinstance(field_names, str):
        field_names = field_names.replace(',', ' ').split()
    field_names = list(map(str, field_names))
    typename = str(typename)
    if rename:
        seen = set()
        for index, name in enumerate(field_names):
            if (not name.isidentifier() or name in _keywords or name.startswith('_') or name in seen):
                field_names[index] = '_%d' % index
            seen.add(name)
    for name in [typename] + field_names:
        if type(name) is not str:
            raise TypeError('Type names and field names must be strings')
        if not name.isidentifier():
            raise ValueError('Type names and field names must be valid identifiers: %r' % name)
        if name in _keywords:
            raise ValueError('Type names and field names cannot be a keyword: %r' % name)
    seen = set()
    for name in field_names:
        if name.startswith('_') and not rename:
            raise ValueError('Field names cannot start with an underscore: %r' % name)
        if name in seen:
            raise ValueError('Encountered duplicate field name: %r' % name)
        seen.add(name)
    fields = tuple(field_names)
    count = len(fields)
    field_defaults = {}
    if defaults is not None:
        defaults = tuple(defaults)
        if len(defaults) > count:
            raise TypeError('Got more default values than field names')
        field_defaults = dict(zip(fields[count - len(defaults):], defaults))
    qualified = typename + '.__new__'
    positions = {name: index for index, name in enumerate(fields)}

    def __new__(_cls, *args, **kwargs):
        if len(args) > count:
            required = count - len(field_defaults)
            if required == count:
                raise TypeError('%s() takes %d positional arguments but %d were given' % (qualified, count + 1, len(args) + 1))
            raise TypeError('%s() takes from %d to %d positional arguments but %d were given'
                            % (qualified, required + 1, count + 1, len(args) + 1))
        values = list(args)
        for key in kwargs:
            if key not in positions:
                raise TypeError('%s() got an unexpected keyword argument %r' % (qualified, key))
            if positions[key] < len(args):
                raise TypeError('%s() got multiple values for argument %r' % (qualified, key))
        missing = []
        for index in range(len(args), count):
            name = fields[index]
            if name in kwargs:
                values.append(kwargs[name])
            elif name in field_defaults:
                values.append(field_defaults[name])
            else:
                missing.append(name)
        if missing:
            raise TypeError('%s() missing %d required positional argument%s: %s'
                            % (qualified, len(missing), '' if len(missing) == 1 else 's', _listing(missing)))
        return tuple.__new__(_cls, values)

    def _make(cls, iterable):
        result = tuple.__new__(cls, iterable)
        if len(result) != count:
            raise TypeError('Expected %d arguments, got %d' % (count, len(result)))
        return result

    def _replace(self, **kwargs):
        unknown = [name for name in kwargs if name not in positions]
        if unknown:
            raise ValueError('Got unexpected field names: %r' % unknown)
        return self._make([kwargs[name] if name in kwargs else value for name, value in zip(fields, self)])

    def __repr__(self):
        return self.__class__.__name__ + '(' + ', '.join('%s=%r' % pair for pair in zip(fields, self)) + ')'

    def _asdict(self):
        return dict(zip(self._fields, self))

    def __getnewargs__(self):
        return tuple(self)

    namespace = {
        '__doc__': '%s(%s)' % (typename, ', '.join(fields)),
        '__slots__': (),
        '_fields': fields,
        '_field_defaults': field_defaults,
        '__new__': __new__,
        '_make': classmethod(_make),
        '_replace': _replace,
        '__repr__': __repr__,
        '_asdict': _asdict,
        '__getnewargs__': __getnewargs__,
        '__match_args__': fields,
    }
    for index, name in enumerate(fields):
        namespace[name] = _field(index)
    result = type(typename, (tuple,), namespace)
    if module is not None:
        result.__module__ = module
    return result
)PY";

// Reads the optional `last` flag that may follow `positional` leading arguments. `args` holds the
// positional values first and then the keyword values, in the order of `names`. For move_to_end(k,
// last=False), `positional` is 1, args.size() is 2 and one name is given, so `given` is 1 and the
// flag is read from args[1]. False means that an error is set.
bool lastArgument(Runtime& rt, std::string_view method, Args args, Word names, std::size_t positional, bool& last) {
    std::size_t const keywords = keywordCountOf(names);
    std::size_t const given = args.size() - keywords;
    if (given > positional + 1)
        return rt.raiseFormat(&typeErrorType, "{}() takes at most {} argument{} ({} given)", method, positional + 1,
                              positional == 0 ? "" : "s", given),
               false;
    Word flag = given > positional ? args[positional] : Word();
    for (std::size_t i = 0; i < keywords; ++i) {
        std::string_view const key = asStr(asTuple(names)->items()[i])->text();
        if (key != "last")
            return rt.raiseFormat(&typeErrorType, "{}() got an unexpected keyword argument '{}'", method, key), false;
        // A flag that is already filled came by position or from an earlier keyword, so a second
        // value is refused instead of silently replacing the first.
        if (!flag.isEmpty())
            return rt.raiseFormat(&typeErrorType, "argument for {}() given by name ('last') and position (1)", method),
                   false;
        flag = args[given + i];
    }
    // Set before the early return so that a call without the flag acts on the newest end, whatever
    // the caller had stored in `last`.
    last = true;
    if (flag.isEmpty()) return true;
    // Any object may serve as the flag, so its truth can run Python code and fail; -1 is passed on
    // as the error already raised.
    int const t = truth(rt, flag);
    if (t < 0) return false;
    last = t == 1;
    return true;
}

// Calls the exception type with the key itself and not with a formatted message, so handlers find
// the original object in the exception's args. A tuple key stays one argument because the span has
// exactly one element.
Word raiseKeyError(Runtime& rt, Word key) {
    Word const arg = key;
    RootedWord error(rt.heap(), callType(rt, &keyErrorType, std::span<Word const>(&arg, 1), Word()));
    // Building the exception can itself fail; that error is then the one left pending.
    if (error.get().isEmpty()) return Word();
    return rt.raiseException(error.get());
}

// Maps a failed table operation to its Python error. Callers handle Ok first, because here it
// would fall into the default branch and be reported as exhausted memory.
Word raiseOutcome(Runtime& rt, TableOutcome outcome, Word key) {
    switch (outcome) {
    case TableOutcome::Missing: return raiseKeyError(rt, key);
    case TableOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
    case TableOutcome::TooDeep: return rt.raiseRecursionError();
    // The key's own hash or comparison has already set an error, and raising another here would
    // hide it.
    case TableOutcome::Raised: return Word();
    default: return rt.raiseNoMemory();
    }
}

Word moveToEndNative(Runtime& rt, Word self, Args args, Word names) {
    // Keyword values are counted in args.size(), so they are taken off before looking for the key.
    // Thus move_to_end(last=False) has 1 - 1 = 0 positional arguments and is refused, and args[0]
    // below is surely the key.
    if (args.size() - keywordCountOf(names) < 1)
        return rt.raise(&typeErrorType, "move_to_end() missing required argument 'key' (pos 1)");
    bool last = true;
    if (!lastArgument(rt, "move_to_end", args, names, 1, last)) return Word();
    // Looking the key up may run Python code for its hash or equality, so both the table and the
    // key are rooted until the outcome has been reported.
    RootedWord keep(rt.heap(), self);
    RootedWord key(rt.heap(), args[0]);
    TableOutcome const o = tableMoveToEnd(rt.heap(), rt.budget(), self, key.get(), last);
    if (o != TableOutcome::Ok) return raiseOutcome(rt, o, key.get());
    return Word::none();
}

Word popitemNative(Runtime& rt, Word self, Args args, Word names) {
    bool last = true;
    if (!lastArgument(rt, "popitem", args, names, 0, last)) return Word();
    RootedWord keep(rt.heap(), self);
    Word key;
    Word value;
    // The flag goes in inverted: popitem() has `last` true and passes false, popitem(last=False)
    // passes true.
    TableOutcome const o = tablePopEnd(rt.budget(), asTable(self), !last, key, value);
    // With no key to name, a missing entry can mean nothing but an empty table, so it gets a plain
    // message instead of going through raiseOutcome.
    if (o == TableOutcome::Missing) return rt.raise(&keyErrorType, "dictionary is empty");
    if (o != TableOutcome::Ok) return raiseOutcome(rt, o, Word::none());
    // The pair has left the table by now, so these roots are what keeps key and value alive while
    // the tuple is allocated.
    RootedWord k(rt.heap(), key);
    RootedWord v(rt.heap(), value);
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = k.get();
    pair->items()[1] = v.get();
    return Word::object(&pair->header);
}

// The instance is of a class derived from OrderedDict: the copy is a new
// instance of that class made from it.
Word subclassCopyNative(Runtime& rt, Word self, Args args, Word) {
    // Keyword values are part of `args`, so this one test refuses them as well.
    if (!args.empty()) return rt.raiseFormat(&typeErrorType, "copy() takes no arguments ({} given)", args.size());
    RootedWord keep(rt.heap(), self);
    Word const original = keep.get();
    // The copy goes through the class, so a derived constructor runs and has to accept the
    // original as its single argument.
    return rt.call(typeWord(typeOfWord(original)), std::span<Word const>(&original, 1));
}

NativeFunction const moveToEndFunction{{&nativeFunctionType}, "move_to_end", moveToEndNative};
NativeFunction const popitemFunction{{&nativeFunctionType}, "popitem", popitemNative};

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern for use from other
// files.
NativeFunction const orderedDictSubclassCopyFunction{{&nativeFunctionType}, "copy", subclassCopyNative};

NativeFunction const* findOrderedDictMethod(std::string_view name) noexcept {
    if (name == "move_to_end") return &moveToEndFunction;
    if (name == "popitem") return &popitemFunction;
    return nullptr;
}

// Appends to `out` as it goes, so after a false return the text is incomplete and has to be
// dropped. An empty table is finished before any rooting or guarding, as it has no items to
// recurse into.
bool appendOrderedDictRepr(Runtime& rt, Word value, std::string& out, int depth, std::string_view name) {
    if (asTable(value)->used == 0) {
        out += name;
        out += "()";
        return true;
    }
    // The guard below stops a table that contains itself; this limit stops a long chain of
    // distinct nested containers from exhausting the native stack.
    if (depth > 1000) return rt.raiseRecursionError(), false;
    RootedWord keep(rt.heap(), value);
    ReprGuard const guard(rt, value);
    if (guard.recursive()) {
        out += "...";
        return true;
    }
    out += name;
    out += "([";
    std::uint64_t position = 0;
    Word key;
    Word item;
    bool first = true;
    // `position` is the cursor that tableNext advances. The table is fetched again from its root
    // on each pass because rendering an item may run Python code.
    while (tableNext(asTable(keep.get()), position, key, item)) {
        if (!first) out += ", ";
        first = false;
        // Rendering the key comes first and may run code that removes this entry, so the value is
        // rooted before it.
        RootedWord keepItem(rt.heap(), item);
        out += '(';
        if (!appendText(rt, key, false, out, depth + 1)) return false;
        out += ", ";
        if (!appendText(rt, keepItem.get(), false, out, depth + 1)) return false;
        out += ')';
    }
    out += "])";
    return true;
}

Word makeCollectionsModule(Runtime& rt) {
    // The source runs first because that creates the module whose dict receives the native types
    // below.
    RootedWord module(rt.heap(), rt.runSource(kLayer, "ucollections", "<ucollections>"));
    if (module.get().isEmpty()) return Word();
    // The dict needs no root of its own: the rooted module refers to it while the entries are
    // added.
    Word const globals = as<Module>(module.get().asObject())->dict;
    if (!setModuleEntry(rt, globals, "OrderedDict", typeWord(&orderedDictType))) return Word();
    if (!setModuleEntry(rt, globals, "deque", typeWord(&dequeType))) return Word();
    return module.get();
}

}  // namespace vastrel::script::py
