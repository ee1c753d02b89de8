"""Higher-order functions: reduce, partial, wraps, lru_cache, cache, cmp_to_key, total_ordering,
cached_property, singledispatch (Vastrel script runtime)"""

from ucollections import namedtuple as _namedtuple
from ufunctools import lru_wrapper as _lru_wrapper

WRAPPER_ASSIGNMENTS = ("__module__", "__name__", "__qualname__", "__doc__")
WRAPPER_UPDATES = ("__dict__",)

_MISSING = object()


def update_wrapper(wrapper, wrapped, assigned=WRAPPER_ASSIGNMENTS, updated=WRAPPER_UPDATES):
    # The runtime's function objects take no new attributes: whatever the
    # wrapper refuses is left out.
    for name in assigned:
        try:
            value = getattr(wrapped, name)
        except AttributeError:
            continue
        try:
            setattr(wrapper, name, value)
        except (AttributeError, TypeError):
            pass
    for name in updated:
        try:
            getattr(wrapper, name).update(getattr(wrapped, name, {}))
        except (AttributeError, TypeError):
            pass
    try:
        wrapper.__wrapped__ = wrapped
    except (AttributeError, TypeError):
        pass
    return wrapper


def wraps(wrapped, assigned=WRAPPER_ASSIGNMENTS, updated=WRAPPER_UPDATES):
    def decorating(wrapper):
        return update_wrapper(wrapper, wrapped, assigned, updated)
    return decorating


def reduce(function, iterable, initial=_MISSING):
    it = iter(iterable)
    if initial is _MISSING:
        try:
            value = next(it)
        except StopIteration:
            raise TypeError("reduce() of empty iterable with no initial value") from None
    else:
        value = initial
    for element in it:
        value = function(value, element)
    return value


class partial:
    """A function with some of its arguments given in advance."""

    def __init__(self, func, *args, **keywords):
        if not callable(func):
            raise TypeError("the first argument must be callable")
        if isinstance(func, partial):
            args = func.args + args
            keywords = {**func.keywords, **keywords}
            func = func.func
        self.func = func
        self.args = args
        self.keywords = keywords

    def __call__(self, *args, **keywords):
        if self.keywords:
            keywords = {**self.keywords, **keywords}
        return self.func(*self.args, *args, **keywords)

    def __repr__(self):
        parts = [repr(self.func)]
        parts.extend(repr(a) for a in self.args)
        parts.extend("{}={!r}".format(k, v) for k, v in self.keywords.items())
        return "functools.partial(" + ", ".join(parts) + ")"


class partialmethod:
    """A partial whose first argument is the instance it is reached through."""

    def __init__(self, func, *args, **keywords):
        if not callable(func) and not hasattr(func, "__get__"):
            raise TypeError("{!r} is not callable or a descriptor".format(func))
        self.func = func
        self.args = args
        self.keywords = keywords

    def __get__(self, obj, cls=None):
        if obj is None:
            return self
        return partial(self.func, obj, *self.args, **self.keywords)


# --- caches ------------------------------------------------------------------

CacheInfo = _namedtuple("CacheInfo", ["hits", "misses", "maxsize", "currsize"])

# Keeps positional and keyword arguments apart in a cache key.
_KEYWORD_MARK = object()


def _lru_cache_wrapper(user_function, maxsize, typed):
    # The wrapper is the interpreter's own (ufunctools): a call builds the
    # key, keeps recency in the dict and calls the function only on a miss.
    wrapper = _lru_wrapper(user_function, maxsize, typed, CacheInfo, _KEYWORD_MARK)
    for name in WRAPPER_ASSIGNMENTS:
        try:
            setattr(wrapper, name, getattr(user_function, name))
        except AttributeError:
            pass
    return wrapper


def lru_cache(maxsize=128, typed=False):
    if isinstance(maxsize, int):
        if maxsize < 0:
            maxsize = 0
    elif callable(maxsize) and isinstance(typed, bool):
        # Used bare: @lru_cache
        return _lru_cache_wrapper(maxsize, 128, typed)
    elif maxsize is not None:
        raise TypeError("Expected first argument to be an integer, a callable, or None")

    def decorating(user_function):
        return _lru_cache_wrapper(user_function, maxsize, typed)
    return decorating


def cache(user_function):
    return _lru_cache_wrapper(user_function, None, False)


# --- ordering ------------------------------------------------------------------

def cmp_to_key(mycmp):
    class K:
        __slots__ = ("obj",)

        def __init__(self, obj):
            self.obj = obj

        def __lt__(self, other):
            return mycmp(self.obj, other.obj) < 0

        def __gt__(self, other):
            return mycmp(self.obj, other.obj) > 0

        def __eq__(self, other):
            return mycmp(self.obj, other.obj) == 0

        def __le__(self, other):
            return mycmp(self.obj, other.obj) <= 0

        def __ge__(self, other):
            return mycmp(self.obj, other.obj) >= 0

        __hash__ = None
    return K


def _gt_from_lt(self, other):
    op_result = type(self).__lt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result and self != other


def _le_from_lt(self, other):
    op_result = type(self).__lt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return op_result or self == other


def _ge_from_lt(self, other):
    op_result = type(self).__lt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result


def _ge_from_le(self, other):
    op_result = type(self).__le__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result or self == other


def _lt_from_le(self, other):
    op_result = type(self).__le__(self, other)
    if op_result is NotImplemented:
        return op_result
    return op_result and self != other


def _gt_from_le(self, other):
    op_result = type(self).__le__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result


def _lt_from_gt(self, other):
    op_result = type(self).__gt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result and self != other


def _ge_from_gt(self, other):
    op_result = type(self).__gt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return op_result or self == other


def _le_from_gt(self, other):
    op_result = type(self).__gt__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result


def _le_from_ge(self, other):
    op_result = type(self).__ge__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result or self == other


def _gt_from_ge(self, other):
    op_result = type(self).__ge__(self, other)
    if op_result is NotImplemented:
        return op_result
    return op_result and self != other


def _lt_from_ge(self, other):
    op_result = type(self).__ge__(self, other)
    if op_result is NotImplemented:
        return op_result
    return not op_result


# For each root, the other three made from it; the roots in order of choice.
_CONVERT = (
    ("__lt__", (("__gt__", _gt_from_lt), ("__le__", _le_from_lt), ("__ge__", _ge_from_lt))),
    ("__le__", (("__ge__", _ge_from_le), ("__lt__", _lt_from_le), ("__gt__", _gt_from_le))),
    ("__gt__", (("__lt__", _lt_from_gt), ("__ge__", _ge_from_gt), ("__le__", _le_from_gt))),
    ("__ge__", (("__le__", _le_from_ge), ("__gt__", _gt_from_ge), ("__lt__", _lt_from_ge))),
)


def total_ordering(cls):
    defined = [root for root, _ in _CONVERT if getattr(cls, root, None) is not getattr(object, root, None)]
    if not defined:
        raise ValueError("must define at least one ordering operation: < > <= >=")
    root = defined[0]
    for name, made in _CONVERT:
        if name == root:
            for opname, opfunc in made:
                if opname not in defined:
                    setattr(cls, opname, opfunc)
    return cls


# --- cached_property -------------------------------------------------------------

class cached_property:
    """A property computed once per instance, then kept in the instance's own attributes."""

    def __init__(self, func):
        self.func = func
        self.attrname = None

    def __set_name__(self, owner, name):
        if self.attrname is None:
            self.attrname = name
        elif name != self.attrname:
            raise TypeError("Cannot assign the same cached_property to two different names ({!r} and {!r})."
                            .format(self.attrname, name))

    def __get__(self, instance, owner=None):
        if instance is None:
            return self
        if self.attrname is None:
            raise TypeError("Cannot use cached_property instance without calling __set_name__ on it.")
        try:
            attributes = instance.__dict__
        except AttributeError:
            raise TypeError("No '__dict__' attribute on {!r} instance to cache {!r} property."
                            .format(type(instance).__name__, self.attrname)) from None
        value = attributes.get(self.attrname, _MISSING)
        if value is _MISSING:
            value = self.func(instance)
            attributes[self.attrname] = value
        return value


# --- singledispatch ------------------------------------------------------------

class _SingleDispatch:
    """A function that chooses its implementation by the class of its first argument."""

    def __init__(self, func):
        self.registry = {object: func}
        self._default = func
        for name in WRAPPER_ASSIGNMENTS:
            try:
                setattr(self, name, getattr(func, name))
            except AttributeError:
                pass
        self.__wrapped__ = func

    def dispatch(self, cls):
        # Breadth first over the class and its bases, each class once,
        # object last.
        registry = self.registry
        seen = set()
        queue = [cls]
        i = 0
        while i < len(queue):
            c = queue[i]
            i += 1
            if c in seen or c is object:
                continue
            seen.add(c)
            if c in registry:
                return registry[c]
            queue.extend(getattr(c, "__bases__", ()))
        return registry[object]

    def register(self, cls, func=None):
        if not isinstance(cls, type):
            raise TypeError("register() needs a class")
        if func is None:
            def decorating(f):
                self.registry[cls] = f
                return f
            return decorating
        self.registry[cls] = func
        return func

    def __call__(self, *args, **kwargs):
        if not args:
            raise TypeError("singledispatch function requires at least 1 positional argument")
        return self.dispatch(type(args[0]))(*args, **kwargs)

    def __get__(self, instance, owner=None):
        if instance is None:
            return self
        return _BoundCache(self, instance)


def singledispatch(func):
    return _SingleDispatch(func)
