"""Container types: deque, defaultdict, OrderedDict, Counter, namedtuple (Vastrel script runtime)"""

from ucollections import OrderedDict
# deque is the interpreter's own: a ring of slots with appends and pops at
# both ends in constant time, the texts and behaviour of CPython's.
from ucollections import deque
from ucollections import namedtuple as _namedtuple

_IDENTIFIER_START = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"
_IDENTIFIER_REST = _IDENTIFIER_START + "0123456789"

# The class statement that gives a named tuple type its own name.
_TEMPLATE = """
class {typename}(_base):
    __slots__ = ()

    def __new__(_cls, *args, **kwargs):
        return _new(_cls, args, kwargs)

    def _replace(self, **kwargs):
        # Names that are not fields are ignored.
        return self._make([kwargs[name] if name in kwargs else value for name, value in zip(self._fields, self)])
"""


def _is_identifier(name):
    if not isinstance(name, str) or not name or name[0] not in _IDENTIFIER_START:
        return False
    for c in name:
        if c not in _IDENTIFIER_REST:
            return False
    return True


def _constructor(typename, fields, field_defaults):
    count = len(fields)
    positions = {name: index for index, name in enumerate(fields)}

    def new(cls, args, kwargs):
        if len(args) > count:
            raise TypeError("{}() takes {} arguments but {} were given".format(typename, count, len(args)))
        values = list(args)
        for key in kwargs:
            if key not in positions:
                raise TypeError("{}() got an unexpected argument '{}'".format(typename, key))
            if positions[key] < len(args):
                raise TypeError("{}() got multiple values for argument '{}'".format(typename, key))
        for index in range(len(args), count):
            name = fields[index]
            if name in kwargs:
                values.append(kwargs[name])
            elif name in field_defaults:
                values.append(field_defaults[name])
            else:
                raise TypeError("{}() missing argument '{}'".format(typename, name))
        return tuple.__new__(cls, values)
    return new


def namedtuple(typename, field_names, *, rename=False, defaults=None, module=None):
    # rename and module are accepted for compatibility and change nothing.
    if isinstance(field_names, str):
        field_names = field_names.replace(",", " ").split()
    field_names = tuple(field_names)
    for name in (typename,) + field_names:
        if not _is_identifier(name):
            raise ValueError("names must be identifiers: " + repr(name))
    base = _namedtuple(typename, field_names, defaults=defaults)
    namespace = {"_base": base, "_new": _constructor(typename, base._fields, base._field_defaults)}
    exec(_TEMPLATE.format(typename=typename), namespace)
    return namespace[typename]


class defaultdict(dict):
    def __init__(self, default_factory=None, *args, **kwargs):
        if default_factory is not None and not callable(default_factory):
            raise TypeError("first argument must be callable or None")
        self.update(*args, **kwargs)
        self.default_factory = default_factory

    def __missing__(self, key):
        if self.default_factory is None:
            raise KeyError(key)
        value = self.default_factory()
        self[key] = value
        return value

    def copy(self):
        return defaultdict(self.default_factory, self)

    __copy__ = copy

    def __repr__(self):
        return "defaultdict(%r, %s)" % (self.default_factory, dict.__repr__(self))


class Counter(dict):
    def __init__(self, iterable=None, **kwds):
        pass
        self.update(iterable, **kwds)

    def __missing__(self, key):
        return 0

    def total(self):
        return sum(self.values())

    def most_common(self, n=None):
        # A stable sort keeps equal counts in the order they were met.
        items = sorted(self.items(), key=_count_of, reverse=True)
        if n is None:
            return items
        if n < 0:
            n = 0
        return items[:n]

    def elements(self):
        for elem, count in self.items():
            for _ in range(count):
                yield elem

    def update(self, iterable=None, **kwds):
        if iterable is not None:
            if hasattr(iterable, "items"):
                for elem, count in iterable.items():
                    self[elem] = count + self.get(elem, 0)
            else:
                for elem in iterable:
                    self[elem] = self.get(elem, 0) + 1
        if kwds:
            self.update(kwds)

    def subtract(self, iterable=None, **kwds):
        if iterable is not None:
            if hasattr(iterable, "items"):
                for elem, count in iterable.items():
                    self[elem] = self.get(elem, 0) - count
            else:
                for elem in iterable:
                    self[elem] = self.get(elem, 0) - 1
        if kwds:
            self.subtract(kwds)

    def copy(self):
        return Counter(self)

    __copy__ = copy

    def __delitem__(self, elem):
        if elem in self:
            dict.__delitem__(self, elem)

    def __repr__(self):
        if not self:
            return "Counter()"
        return "Counter({%s})" % ", ".join("%r: %r" % pair for pair in self.most_common())

    def __add__(self, other):
        if not isinstance(other, Counter):
            return NotImplemented
        result = Counter()
        for elem, count in self.items():
            newcount = count + other[elem]
            if newcount > 0:
                result[elem] = newcount
        for elem, count in other.items():
            if elem not in self and count > 0:
                result[elem] = count
        return result

    def __sub__(self, other):
        if not isinstance(other, Counter):
            return NotImplemented
        result = Counter()
        for elem, count in self.items():
            newcount = count - other[elem]
            if newcount > 0:
                result[elem] = newcount
        for elem, count in other.items():
            if elem not in self and count < 0:
                result[elem] = 0 - count
        return result

    def __or__(self, other):
        if not isinstance(other, Counter):
            return NotImplemented
        result = Counter()
        for elem, count in self.items():
            other_count = other[elem]
            newcount = other_count if count < other_count else count
            if newcount > 0:
                result[elem] = newcount
        for elem, count in other.items():
            if elem not in self and count > 0:
                result[elem] = count
        return result

    def __and__(self, other):
        if not isinstance(other, Counter):
            return NotImplemented
        result = Counter()
        for elem, count in self.items():
            other_count = other[elem]
            newcount = count if count < other_count else other_count
            if newcount > 0:
                result[elem] = newcount
        return result

    def __pos__(self):
        result = Counter()
        for elem, count in self.items():
            if count > 0:
                result[elem] = count
        return result

    def __neg__(self):
        result = Counter()
        for elem, count in self.items():
            if count < 0:
                result[elem] = 0 - count
        return result


def _count_of(pair):
    return pair[1]
