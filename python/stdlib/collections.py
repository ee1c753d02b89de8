"""Container types: deque, defaultdict, OrderedDict, Counter, namedtuple (Vastrel script runtime)"""

from ucollections import OrderedDict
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


class deque:
    """A list and the index of its first live item; the items before it are gone."""

    def __init__(self, iterable=(), maxlen=None):
        if maxlen is not None:
            if not isinstance(maxlen, int):
                raise TypeError("an integer is required")
            if maxlen < 0:
                raise ValueError("maxlen must be non-negative")
        self._items = []
        self._start = 0
        self._maxlen = maxlen
        self.extend(iterable)

    @property
    def maxlen(self):
        return self._maxlen

    def __len__(self):
        return len(self._items) - self._start

    def __bool__(self):
        return len(self._items) > self._start

    def _live(self):
        if self._start:
            return self._items[self._start:]
        return list(self._items)

    def append(self, x):
        self._items.append(x)
        if self._maxlen is not None and len(self._items) - self._start > self._maxlen:
            self.popleft()

    def appendleft(self, x):
        if self._start:
            self._start -= 1
            self._items[self._start] = x
        else:
            self._items.insert(0, x)
        if self._maxlen is not None and len(self._items) - self._start > self._maxlen:
            self.pop()

    def pop(self):
        if len(self._items) == self._start:
            raise IndexError("pop from an empty deque")
        x = self._items.pop()
        if len(self._items) == self._start:
            self._items = []
            self._start = 0
        return x

    def popleft(self):
        items = self._items
        start = self._start
        if len(items) == start:
            raise IndexError("pop from an empty deque")
        x = items[start]
        items[start] = None
        start += 1
        if start == len(items):
            self._items = []
            start = 0
        elif start > 32 and start * 2 > len(items):
            del items[:start]
            start = 0
        self._start = start
        return x

    def extend(self, iterable):
        if iterable is self:
            iterable = self._live()
        for x in iterable:
            self.append(x)

    def extendleft(self, iterable):
        if iterable is self:
            iterable = self._live()
        for x in iterable:
            self.appendleft(x)

    def clear(self):
        self._items = []
        self._start = 0

    def copy(self):
        return deque(self._live(), self._maxlen)

    __copy__ = copy

    def count(self, value):
        n = 0
        for x in self._live():
            if x is value or x == value:
                n += 1
        return n

    def _position(self, i):
        if not isinstance(i, int):
            raise TypeError("sequence index must be integer, not '%s'" % type(i).__name__)
        n = len(self._items) - self._start
        if i < 0:
            i += n
        if i < 0 or i >= n:
            raise IndexError("deque index out of range")
        return self._start + i

    def __getitem__(self, i):
        return self._items[self._position(i)]

    def __setitem__(self, i, value):
        self._items[self._position(i)] = value

    def __delitem__(self, i):
        position = self._position(i)
        if position == self._start:
            self.popleft()
        else:
            del self._items[position]

    def index(self, value, start=0, stop=None):
        n = len(self)
        if stop is None:
            stop = n
        if start < 0:
            start = max(start + n, 0)
        if stop < 0:
            stop = max(stop + n, 0)
        i = start
        stop = min(stop, n)
        while i < stop:
            x = self._items[self._start + i]
            if x is value or x == value:
                return i
            i += 1
        raise ValueError("value not in deque")

    def insert(self, i, x):
        n = len(self)
        if self._maxlen is not None and n >= self._maxlen:
            raise IndexError("deque already at its maximum size")
        if i < 0:
            i = max(i + n, 0)
        elif i > n:
            i = n
        if i == 0:
            self.appendleft(x)
        else:
            self._items.insert(self._start + i, x)

    def remove(self, value):
        for i in range(self._start, len(self._items)):
            x = self._items[i]
            if x is value or x == value:
                self.__delitem__(i - self._start)
                return
        raise ValueError("deque.remove(x): x not in deque")

    def reverse(self):
        items = self._live()
        items.reverse()
        self._items = items
        self._start = 0

    def rotate(self, n=1):
        items = self._live()
        size = len(items)
        if size <= 1:
            return
        n %= size
        if n:
            self._items = items[-n:] + items[:-n]
            self._start = 0

    def __contains__(self, value):
        for x in self._live():
            if x is value or x == value:
                return True
        return False

    def __iter__(self):
        return iter(self._live())

    def __reversed__(self):
        return reversed(self._live())

    def __eq__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() == other._live()

    def __ne__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() != other._live()

    def __lt__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() < other._live()

    def __le__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() <= other._live()

    def __gt__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() > other._live()

    def __ge__(self, other):
        if not isinstance(other, deque):
            return NotImplemented
        return self._live() >= other._live()

    __hash__ = None

    def __add__(self, other):
        if not isinstance(other, deque):
            raise TypeError('can only concatenate deque (not "%s") to deque' % type(other).__name__)
        result = self.copy()
        result.extend(other._live())
        return result

    def __iadd__(self, other):
        self.extend(other)
        return self

    def __repr__(self):
        if self._maxlen is None:
            return "deque(%r)" % (self._live(),)
        return "deque(%r, maxlen=%d)" % (self._live(), self._maxlen)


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
