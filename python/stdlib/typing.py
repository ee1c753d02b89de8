"""Names of type hints, so that annotated code imports and runs unchanged; they mean nothing at run time
(Vastrel script runtime)"""

TYPE_CHECKING = False
Text = str


def _text(item):
    if isinstance(item, type):
        module = getattr(item, "__module__", "builtins")
        if module == "builtins":
            return item.__qualname__
        return module + "." + item.__qualname__
    if item is ...:
        return "..."
    if isinstance(item, (list, tuple)):
        return "[" + ", ".join(_text(i) for i in item) + "]"
    return repr(item)


class _Placeholder:
    """A name of a type hint: it accepts subscripts and | and stands for nothing."""

    __slots__ = ("_name",)

    def __init__(self, name):
        self._name = name

    def __getitem__(self, parameters):
        if not isinstance(parameters, tuple):
            parameters = (parameters,)
        return _Placeholder(self._name + "[" + ", ".join(_text(p) for p in parameters) + "]")

    def __or__(self, other):
        return _Placeholder("Union[" + _text(self) + ", " + _text(other) + "]")

    def __ror__(self, other):
        return _Placeholder("Union[" + _text(other) + ", " + _text(self) + "]")

    def __call__(self, *args, **kwargs):
        raise TypeError("typing." + self._name + " cannot be called")

    def __repr__(self):
        return "typing." + self._name


Any = _Placeholder("Any")
Union = _Placeholder("Union")
Optional = _Placeholder("Optional")
Callable = _Placeholder("Callable")
Tuple = _Placeholder("Tuple")
List = _Placeholder("List")
Dict = _Placeholder("Dict")
Set = _Placeholder("Set")
FrozenSet = _Placeholder("FrozenSet")
DefaultDict = _Placeholder("DefaultDict")
OrderedDict = _Placeholder("OrderedDict")
Counter = _Placeholder("Counter")
ChainMap = _Placeholder("ChainMap")
Deque = _Placeholder("Deque")
Type = _Placeholder("Type")
Iterable = _Placeholder("Iterable")
Iterator = _Placeholder("Iterator")
Generator = _Placeholder("Generator")
Reversible = _Placeholder("Reversible")
Sequence = _Placeholder("Sequence")
MutableSequence = _Placeholder("MutableSequence")
Mapping = _Placeholder("Mapping")
MutableMapping = _Placeholder("MutableMapping")
AbstractSet = _Placeholder("AbstractSet")
MutableSet = _Placeholder("MutableSet")
Collection = _Placeholder("Collection")
Container = _Placeholder("Container")
Hashable = _Placeholder("Hashable")
Sized = _Placeholder("Sized")
ItemsView = _Placeholder("ItemsView")
KeysView = _Placeholder("KeysView")
ValuesView = _Placeholder("ValuesView")
Awaitable = _Placeholder("Awaitable")
Coroutine = _Placeholder("Coroutine")
AsyncIterable = _Placeholder("AsyncIterable")
AsyncIterator = _Placeholder("AsyncIterator")
AsyncGenerator = _Placeholder("AsyncGenerator")
ContextManager = _Placeholder("ContextManager")
AsyncContextManager = _Placeholder("AsyncContextManager")
SupportsInt = _Placeholder("SupportsInt")
SupportsFloat = _Placeholder("SupportsFloat")
SupportsAbs = _Placeholder("SupportsAbs")
SupportsIndex = _Placeholder("SupportsIndex")
SupportsRound = _Placeholder("SupportsRound")
SupportsBytes = _Placeholder("SupportsBytes")
Pattern = _Placeholder("Pattern")
Match = _Placeholder("Match")
AnyStr = _Placeholder("AnyStr")
ClassVar = _Placeholder("ClassVar")
Final = _Placeholder("Final")
Literal = _Placeholder("Literal")
Annotated = _Placeholder("Annotated")
NoReturn = _Placeholder("NoReturn")
Never = _Placeholder("Never")
Self = _Placeholder("Self")
LiteralString = _Placeholder("LiteralString")
TypeAlias = _Placeholder("TypeAlias")
TypeGuard = _Placeholder("TypeGuard")
Concatenate = _Placeholder("Concatenate")
Unpack = _Placeholder("Unpack")
Required = _Placeholder("Required")
NotRequired = _Placeholder("NotRequired")
IO = _Placeholder("IO")
TextIO = _Placeholder("TextIO")
BinaryIO = _Placeholder("BinaryIO")


class TypeVar:
    """A type variable: a name, constraints or a bound, and how it varies."""

    def __init__(self, name, *constraints, bound=None, covariant=False, contravariant=False):
        if covariant and contravariant:
            raise ValueError("Bivariant types are not supported.")
        if len(constraints) == 1:
            raise TypeError("A single constraint is not allowed")
        self.__name__ = name
        self.__constraints__ = constraints
        self.__bound__ = bound
        self.__covariant__ = covariant
        self.__contravariant__ = contravariant

    def __or__(self, other):
        return Union[self, other]

    def __ror__(self, other):
        return Union[other, self]

    def __repr__(self):
        return "~" + self.__name__


class ParamSpec(TypeVar):
    def __init__(self, name, *, bound=None, covariant=False, contravariant=False):
        TypeVar.__init__(self, name, bound=bound, covariant=covariant, contravariant=contravariant)

    @property
    def args(self):
        return _Placeholder(self.__name__ + ".args")

    @property
    def kwargs(self):
        return _Placeholder(self.__name__ + ".kwargs")


class TypeVarTuple(TypeVar):
    def __init__(self, name):
        TypeVar.__init__(self, name)

    def __iter__(self):
        yield Unpack[self]


class Generic:
    """A base for generic classes: Generic[T] and every subscript of a subclass give the class itself."""

    __slots__ = ()

    def __class_getitem__(cls, parameters):
        return cls


class Protocol(Generic):
    """A plain base class: nothing is checked."""

    __slots__ = ()


class NewType:
    """A distinct name for a type; calling it gives its argument back."""

    def __init__(self, name, tp):
        self.__name__ = name
        self.__qualname__ = name
        self.__supertype__ = tp

    def __call__(self, x):
        return x

    def __or__(self, other):
        return Union[self, other]

    def __ror__(self, other):
        return Union[other, self]

    def __repr__(self):
        return self.__name__


def cast(typ, val):
    return val


def overload(func):
    return func


def final(f):
    return f


def no_type_check(arg):
    return arg


def runtime_checkable(cls):
    return cls


def dataclass_transform(**kwargs):
    def decorator(cls_or_fn):
        return cls_or_fn
    return decorator


def assert_never(arg):
    raise AssertionError("expected code to be unreachable")


def assert_type(val, typ):
    return val


def reveal_type(obj):
    return obj


def get_type_hints(obj, globalns=None, localns=None, include_extras=False):
    return dict(getattr(obj, "__annotations__", None) or {})


def _namedtuple(typename, fields, defaults=None):
    from collections import namedtuple
    return namedtuple(typename, fields, defaults=defaults)


class _NamedTupleMeta(type):
    # A class statement deriving from NamedTuple makes a named tuple of its
    # annotated names, with their values as defaults and its methods kept.
    def __new__(mcls, typename, bases, ns, **kwargs):
        if ns.get("_root", False):
            return super().__new__(mcls, typename, bases, ns)
        fields = list(ns.get("__annotations__", {}))
        defaults = [ns[name] for name in fields if name in ns]
        made = _namedtuple(typename, fields, defaults or None)
        for key, value in ns.items():
            if key not in fields and key not in ("__annotations__", "__module__", "__qualname__", "__doc__"):
                setattr(made, key, value)
        return made


class NamedTuple(metaclass=_NamedTupleMeta):
    """A named tuple: NamedTuple(name, fields as names or (name, type) pairs), NamedTuple(name, **fields),
    or a class statement with annotated fields."""

    _root = True

    def __new__(cls, typename, fields=None, **kwargs):
        if fields is None:
            fields = list(kwargs)
        return _namedtuple(typename, [f if isinstance(f, str) else f[0] for f in fields])


class _TypedDictMeta(type):
    # Every typed dict is a plain dict at run time.
    def __new__(mcls, typename, bases, ns, **kwargs):
        if ns.get("_root", False):
            return super().__new__(mcls, typename, bases, ns)
        return dict


class TypedDict(metaclass=_TypedDictMeta):
    """A dict with declared keys: at run time, dict itself."""

    _root = True

    def __new__(cls, typename, fields=None, total=True, **kwargs):
        return dict
