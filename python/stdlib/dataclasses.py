"""Data classes: dataclass, field, Field, fields, asdict, astuple, replace, is_dataclass, MISSING, KW_ONLY,
FrozenInstanceError

Differences from CPython's module, for code that runs on both:
- A field defined again, by a later base or by the class itself, leaves its
  earlier place and moves to the end of the field order (CPython keeps it at
  its first place).
- Annotations are read as text: a field is a class variable when its
  annotation reads ClassVar or typing.ClassVar (bare or subscripted), and
  the annotation KW_ONLY or dataclasses.KW_ONLY makes the fields after it
  keyword-only.
- Comparing an ordered dataclass with another type raises TypeError naming
  '<' whichever comparison was asked for.
- replace() names the fields it refuses itself instead of leaving that to
  __init__.
- InitVar is not offered; slots and match_args are accepted and ignored.

(Vastrel script runtime)"""


class FrozenInstanceError(AttributeError):
    pass


class _MISSING_TYPE:
    def __repr__(self):
        return "MISSING"


MISSING = _MISSING_TYPE()


class _KW_ONLY_TYPE:
    def __repr__(self):
        return "KW_ONLY"


KW_ONLY = _KW_ONLY_TYPE()


class _HAS_DEFAULT_FACTORY_CLASS:
    def __repr__(self):
        return "<factory>"


_HAS_DEFAULT_FACTORY = _HAS_DEFAULT_FACTORY_CLASS()

_FIELD = "_FIELD"
_FIELD_CLASSVAR = "_FIELD_CLASSVAR"

_FIELDS = "__dataclass_fields__"
_PARAMS = "__dataclass_params__"


class Field:
    __slots__ = ("name", "type", "default", "default_factory", "repr", "hash", "init", "compare", "metadata",
                 "kw_only", "_field_type")

    def __init__(self, default, default_factory, init, repr, hash, compare, metadata, kw_only):
        self.name = None
        self.type = None
        self.default = default
        self.default_factory = default_factory
        self.init = init
        self.repr = repr
        self.hash = hash
        self.compare = compare
        self.metadata = {} if metadata is None else metadata
        self.kw_only = kw_only
        self._field_type = None

    def __repr__(self):
        return ("Field(name={!r},type={!r},default={!r},default_factory={!r},init={!r},repr={!r},hash={!r},"
                "compare={!r},metadata={!r},kw_only={!r},_field_type={})").format(
            self.name, self.type, self.default, self.default_factory, self.init, self.repr, self.hash,
            self.compare, self.metadata, self.kw_only, self._field_type)

    def __set_name__(self, owner, name):
        # A default that is itself a descriptor hears its name too.
        hook = getattr(type(self.default), "__set_name__", None)
        if hook is not None:
            hook(self.default, owner, name)


class _DataclassParams:
    __slots__ = ("init", "repr", "eq", "order", "unsafe_hash", "frozen")

    def __init__(self, init, repr, eq, order, unsafe_hash, frozen):
        self.init = init
        self.repr = repr
        self.eq = eq
        self.order = order
        self.unsafe_hash = unsafe_hash
        self.frozen = frozen

    def __repr__(self):
        return "_DataclassParams(init={!r},repr={!r},eq={!r},order={!r},unsafe_hash={!r},frozen={!r})".format(
            self.init, self.repr, self.eq, self.order, self.unsafe_hash, self.frozen)


def field(*, default=MISSING, default_factory=MISSING, init=True, repr=True, hash=None, compare=True,
          metadata=None, kw_only=MISSING):
    if default is not MISSING and default_factory is not MISSING:
        raise ValueError("cannot specify both default and default_factory")
    return Field(default, default_factory, init, repr, hash, compare, metadata, kw_only)


# --- reading the class ----------------------------------------------------------

def _is_classvar(text):
    return (text == "ClassVar" or text == "typing.ClassVar" or text.startswith("ClassVar[")
            or text.startswith("typing.ClassVar["))


def _is_kw_only(text):
    return text == "KW_ONLY" or text == "dataclasses.KW_ONLY"


def _own(cls, name, otherwise):
    try:
        attributes = cls.__dict__
    except AttributeError:
        return otherwise
    return attributes.get(name, otherwise)


def _get_field(cls, name, annotation, kw_only):
    default = getattr(cls, name, MISSING)
    if isinstance(default, Field):
        f = default
    else:
        f = field(default=default)
    f.name = name
    f.type = annotation
    text = annotation if isinstance(annotation, str) else ""
    if _is_classvar(text):
        f._field_type = _FIELD_CLASSVAR
        if f.default_factory is not MISSING:
            raise TypeError("field {} cannot have a default factory".format(name))
        return f
    f._field_type = _FIELD
    if f.kw_only is MISSING:
        f.kw_only = kw_only
    if isinstance(f.default, (list, dict, set)):
        raise ValueError("mutable default {} for field {} is not allowed: use default_factory"
                         .format(type(f.default), name))
    return f


def _set_new_attribute(cls, name, value):
    # Methods the class defines itself are kept.
    if name in cls.__dict__:
        return True
    setattr(cls, name, value)
    return False


# --- the made methods -----------------------------------------------------------

def _names(qualname, name):
    """The class statements that give a made method its qualified name."""
    parts = qualname.split(".")
    for part in parts:
        if not part or not (part[0].isalpha() or part[0] == "_") or not all(c.isalnum() or c == "_" for c in part):
            return [name]
    return parts


def _tuple_text(obj, names):
    if not names:
        return "()"
    return "(" + ",".join(obj + "." + n for n in names) + ",)"


def _init_lines(fields, frozen, has_post_init, self_name, namespace):
    positional = []
    keyword = []
    body = []
    seen_default = None
    for f in fields:
        if f.init:
            if f.default is MISSING and f.default_factory is MISSING:
                if not f.kw_only and seen_default is not None:
                    raise TypeError("non-default argument {!r} follows default argument".format(f.name))
                parameter = f.name
            elif f.default_factory is not MISSING:
                parameter = f.name + "=__dataclass_HAS_DEFAULT_FACTORY__"
            else:
                parameter = f.name + "=__dataclass_dflt_" + f.name + "__"
            if f.kw_only:
                keyword.append(parameter)
            else:
                positional.append(parameter)
                if f.default is not MISSING or f.default_factory is not MISSING:
                    seen_default = f
        if f.default_factory is not MISSING:
            namespace["__dataclass_dflt_" + f.name + "__"] = f.default_factory
            if f.init:
                value = ("__dataclass_dflt_{0}__() if {0} is __dataclass_HAS_DEFAULT_FACTORY__ else {0}"
                         .format(f.name))
            else:
                value = "__dataclass_dflt_{}__()".format(f.name)
        elif f.default is not MISSING:
            namespace["__dataclass_dflt_" + f.name + "__"] = f.default
            value = f.name if f.init else "__dataclass_dflt_{}__".format(f.name)
        elif f.init:
            value = f.name
        else:
            continue
        if frozen:
            body.append("__dataclass_builtins_object__.__setattr__({},{!r},{})".format(self_name, f.name, value))
        else:
            body.append("{}.{}={}".format(self_name, f.name, value))
    if has_post_init:
        body.append(self_name + ".__post_init__()")
    parameters = [self_name] + positional
    if keyword:
        parameters.append("*")
        parameters.extend(keyword)
    return ["def __init__({}):".format(",".join(parameters))] + ["  " + line for line in (body or ["pass"])]


def _repr_lines(fields):
    shown = [f.name for f in fields if f.repr]
    if shown:
        inside = " + ', '.join([" + ", ".join("{!r}+repr(self.{})".format(n + "=", n) for n in shown) + "]) + "
    else:
        inside = " + "
    return [
        "def __repr__(self):",
        "  key = id(self)",
        "  if key in __dataclass_repr_running__:",
        "    return '...'",
        "  __dataclass_repr_running__.add(key)",
        "  try:",
        "    return self.__class__.__qualname__ + '('" + inside + "')'",
        "  finally:",
        "    __dataclass_repr_running__.discard(key)",
    ]


def _eq_lines(fields):
    names = [f.name for f in fields if f.compare]
    return [
        "def __eq__(self,other):",
        "  if other.__class__ is self.__class__:",
        "    return {}=={}".format(_tuple_text("self", names), _tuple_text("other", names)),
        "  return NotImplemented",
    ]


def _order_lines(fields):
    names = [f.name for f in fields if f.compare]
    lines = []
    for name, op in (("__lt__", "<"), ("__le__", "<="), ("__gt__", ">"), ("__ge__", ">=")):
        lines += [
            "def {}(self,other):".format(name),
            "  if other.__class__ is self.__class__:",
            "    return {}{}{}".format(_tuple_text("self", names), op, _tuple_text("other", names)),
            "  raise TypeError(\"'<' not supported between instances of '{}' and '{}'\""
            ".format(type(self).__name__,type(other).__name__))",
        ]
    return lines


def _hash_lines(fields):
    names = [f.name for f in fields if (f.compare if f.hash is None else f.hash)]
    return ["def __hash__(self):", "  return hash({})".format(_tuple_text("self", names))]


def _frozen_lines(fields):
    names = tuple(f.name for f in fields)
    return [
        "def __setattr__(self,name,value):",
        "  if type(self) is __dataclass_cls__ or name in {!r}:".format(names),
        "    raise __dataclass_FrozenInstanceError__('cannot assign to field '+repr(name))",
        "  super(__dataclass_cls__,self).__setattr__(name,value)",
        "def __delattr__(self,name):",
        "  if type(self) is __dataclass_cls__ or name in {!r}:".format(names),
        "    raise __dataclass_FrozenInstanceError__('cannot delete field '+repr(name))",
        "  super(__dataclass_cls__,self).__delattr__(name)",
    ]


_repr_running = set()


def _make_methods(cls, lines, namespace):
    """Runs the methods' text inside class statements of the class's names, so
    they carry its qualified name, and gives back the innermost class's
    namespace."""
    names = _names(cls.__qualname__, cls.__name__)
    text = []
    for depth, name in enumerate(names):
        text.append(" " * depth + "class " + name + ":")
    indent = " " * len(names)
    text.extend(indent + line for line in lines)
    namespace["__dataclass_builtins_object__"] = object
    namespace["__dataclass_HAS_DEFAULT_FACTORY__"] = _HAS_DEFAULT_FACTORY
    namespace["__dataclass_repr_running__"] = _repr_running
    namespace["__dataclass_cls__"] = cls
    namespace["__dataclass_FrozenInstanceError__"] = FrozenInstanceError
    exec("\n".join(text) + "\n", namespace)
    made = namespace[names[0]]
    for name in names[1:]:
        made = getattr(made, name)
    return made


def _process_class(cls, init, repr, eq, order, unsafe_hash, frozen, kw_only):
    fields = {}
    has_dataclass_bases = False
    any_frozen_base = False
    for base in cls.__mro__[-1:0:-1]:
        base_fields = _own(base, _FIELDS, None)
        if base_fields is not None:
            has_dataclass_bases = True
            for f in base_fields.values():
                if f.name in fields:
                    del fields[f.name]
                fields[f.name] = f
            if getattr(base, _PARAMS).frozen:
                any_frozen_base = True

    annotations = _own(cls, "__annotations__", {})
    own_fields = []
    kw_only_seen = False
    for name, annotation in annotations.items():
        if isinstance(annotation, str) and _is_kw_only(annotation) or annotation is KW_ONLY:
            if kw_only_seen:
                raise TypeError("{!r} is KW_ONLY, but KW_ONLY has already been specified".format(name))
            kw_only_seen = True
            kw_only = True
            continue
        own_fields.append(_get_field(cls, name, annotation, kw_only))
    for f in own_fields:
        if f.name in fields:
            del fields[f.name]
        fields[f.name] = f
        if isinstance(getattr(cls, f.name, None), Field):
            if f.default is MISSING:
                delattr(cls, f.name)
            else:
                setattr(cls, f.name, f.default)
    for name, value in cls.__dict__.items():
        if isinstance(value, Field) and name not in annotations:
            raise TypeError("{!r} is a field but has no type annotation".format(name))

    if has_dataclass_bases:
        if any_frozen_base and not frozen:
            raise TypeError("cannot inherit non-frozen dataclass from a frozen one")
        if not any_frozen_base and frozen:
            raise TypeError("cannot inherit frozen dataclass from a non-frozen one")

    setattr(cls, _FIELDS, fields)
    setattr(cls, _PARAMS, _DataclassParams(init, repr, eq, order, unsafe_hash, frozen))

    class_hash = _own(cls, "__hash__", MISSING)
    has_explicit_hash = not (class_hash is MISSING or (class_hash is None and "__eq__" in cls.__dict__))

    all_fields = [f for f in fields.values() if f._field_type is _FIELD]
    lines = []
    namespace = {}
    if init:
        self_name = "__dataclass_self__" if "self" in fields else "self"
        lines += _init_lines(all_fields, frozen, hasattr(cls, "__post_init__"), self_name, namespace)
    if repr:
        lines += _repr_lines(all_fields)
    if eq:
        lines += _eq_lines(all_fields)
    if order:
        if not eq:
            raise ValueError("eq must be true if order is true")
        lines += _order_lines(all_fields)
    if frozen:
        lines += _frozen_lines(all_fields)
    make_hash = False
    if unsafe_hash:
        if has_explicit_hash:
            raise TypeError("Cannot overwrite attribute __hash__ in class {}".format(cls.__name__))
        make_hash = True
    elif eq and frozen and not has_explicit_hash:
        make_hash = True
    if make_hash:
        lines += _hash_lines(all_fields)
    if not lines:
        return cls
    made = _make_methods(cls, lines, namespace)
    if init:
        _set_new_attribute(cls, "__init__", made.__init__)
    if repr:
        _set_new_attribute(cls, "__repr__", made.__repr__)
    if eq:
        _set_new_attribute(cls, "__eq__", made.__eq__)
    if order:
        for name in ("__lt__", "__le__", "__gt__", "__ge__"):
            if _set_new_attribute(cls, name, getattr(made, name)):
                raise TypeError("Cannot overwrite attribute {} in class {}. Consider using functools.total_ordering"
                                .format(name, cls.__name__))
    if frozen:
        for name in ("__setattr__", "__delattr__"):
            if _set_new_attribute(cls, name, getattr(made, name)):
                raise TypeError("Cannot overwrite attribute {} in class {}".format(name, cls.__name__))
    if make_hash:
        setattr(cls, "__hash__", made.__hash__)
    elif eq and not frozen and not unsafe_hash and not has_explicit_hash:
        setattr(cls, "__hash__", None)
    return cls


def dataclass(cls=None, *, init=True, repr=True, eq=True, order=False, unsafe_hash=False, frozen=False,
              match_args=True, kw_only=False, slots=False, weakref_slot=False):
    # match_args, slots and weakref_slot are accepted and change nothing.
    def wrap(cls):
        return _process_class(cls, init, repr, eq, order, unsafe_hash, frozen, kw_only)
    if cls is None:
        return wrap
    return wrap(cls)


# --- working with data classes --------------------------------------------------

def fields(class_or_instance):
    try:
        found = getattr(class_or_instance, _FIELDS)
    except AttributeError:
        raise TypeError("must be called with a dataclass type or instance") from None
    return tuple(f for f in found.values() if f._field_type is _FIELD)


def _is_dataclass_instance(obj):
    return not isinstance(obj, type) and hasattr(type(obj), _FIELDS)


def is_dataclass(obj):
    cls = obj if isinstance(obj, type) else type(obj)
    return hasattr(cls, _FIELDS)


_ATOMIC = (type(None), bool, int, float, str, bytes)


def _copy_value(obj, inner, factory):
    if type(obj) in _ATOMIC:
        return obj
    if _is_dataclass_instance(obj):
        return inner(obj, factory)
    if isinstance(obj, tuple) and hasattr(obj, "_fields"):
        return type(obj)(*[_copy_value(v, inner, factory) for v in obj])
    if isinstance(obj, (list, tuple)):
        return type(obj)(_copy_value(v, inner, factory) for v in obj)
    if isinstance(obj, dict):
        return type(obj)((_copy_value(k, inner, factory), _copy_value(v, inner, factory)) for k, v in obj.items())
    import copy
    return copy.deepcopy(obj)


def _asdict_inner(obj, dict_factory):
    return dict_factory([(f.name, _copy_value(getattr(obj, f.name), _asdict_inner, dict_factory))
                         for f in fields(obj)])


def _astuple_inner(obj, tuple_factory):
    return tuple_factory([_copy_value(getattr(obj, f.name), _astuple_inner, tuple_factory) for f in fields(obj)])


def asdict(obj, *, dict_factory=dict):
    if not _is_dataclass_instance(obj):
        raise TypeError("asdict() should be called on dataclass instances")
    return _asdict_inner(obj, dict_factory)


def astuple(obj, *, tuple_factory=tuple):
    if not _is_dataclass_instance(obj):
        raise TypeError("astuple() should be called on dataclass instances")
    return _astuple_inner(obj, tuple_factory)


def replace(obj, /, **changes):
    if not _is_dataclass_instance(obj):
        raise TypeError("replace() should be called on dataclass instances")
    known = getattr(obj, _FIELDS)
    unknown = [name for name in changes if name not in known or known[name]._field_type is not _FIELD]
    if unknown:
        raise TypeError("replace() got unexpected field(s): " + ", ".join(unknown))
    for f in known.values():
        if f._field_type is not _FIELD:
            continue
        if not f.init:
            if f.name in changes:
                raise ValueError("field {} cannot be changed by replace(): it is not in __init__".format(f.name))
            continue
        if f.name not in changes:
            changes[f.name] = getattr(obj, f.name)
    return obj.__class__(**changes)
