"""Shallow and deep copies (Vastrel script runtime)"""


class Error(Exception):
    pass


error = Error


def _function():
    pass


# Things given back as they are by both copies.
_atomic = (type(None), bool, int, float, str, bytes, type, range, type(len), type(_function),
           type(Ellipsis), type(NotImplemented))


def _is_namedtuple(x):
    return isinstance(x, tuple) and hasattr(type(x), "_fields") and hasattr(type(x), "_make")


def copy(x):
    cls = type(x)
    if cls in _atomic or cls is tuple or cls is frozenset:
        return x
    copier = getattr(cls, "__copy__", None)
    if copier is not None:
        return copier(x)
    if cls is list or cls is dict or cls is set or cls is bytearray:
        return cls(x)
    if _is_namedtuple(x):
        return cls._make(x)
    if isinstance(x, (list, dict, set)):
        return _copy_container(x, None)
    if isinstance(x, tuple):
        return x
    return _copy_instance(x, None)


def _copy_container(x, memo):
    # A subclass keeps its type and its attributes; the items are deep
    # copies under deepcopy.
    cls = type(x)
    made = cls.__new__(cls)
    if memo is not None:
        memo[id(x)] = made
    if isinstance(x, dict):
        for k, v in x.items():
            made[k if memo is None else deepcopy(k, memo)] = v if memo is None else deepcopy(v, memo)
    else:
        for item in x:
            item = item if memo is None else deepcopy(item, memo)
            if isinstance(x, list):
                made.append(item)
            else:
                made.add(item)
    state = getattr(x, "__dict__", None)
    if state:
        if memo is not None:
            state = deepcopy(state, memo)
        made.__dict__.update(state)
    return made


def _copy_instance(x, memo):
    cls = type(x)
    made = cls.__new__(cls)
    if memo is not None:
        memo[id(x)] = made
    state = getattr(x, "__dict__", None)
    if state:
        if memo is not None:
            state = deepcopy(state, memo)
        made.__dict__.update(state)
    return made


def deepcopy(x, memo=None):
    if memo is None:
        memo = {}
    key = id(x)
    found = memo.get(key, memo)
    if found is not memo:
        return found
    cls = type(x)
    if cls in _atomic:
        return x
    copier = getattr(cls, "__deepcopy__", None)
    if copier is not None:
        made = copier(x, memo)
    elif cls is list:
        made = []
        memo[key] = made
        for item in x:
            made.append(deepcopy(item, memo))
    elif cls is dict:
        made = {}
        memo[key] = made
        for k, v in x.items():
            made[deepcopy(k, memo)] = deepcopy(v, memo)
    elif cls is set:
        made = set()
        memo[key] = made
        for item in x:
            made.add(deepcopy(item, memo))
    elif cls is bytearray:
        made = bytearray(x)
    elif cls is tuple or cls is frozenset:
        items = [deepcopy(item, memo) for item in x]
        # A tuple that reached itself through a list was made meanwhile.
        found = memo.get(key, memo)
        if found is not memo:
            return found
        made = x
        for a, b in zip(items, x):
            if a is not b:
                made = cls(items)
                break
    elif _is_namedtuple(x):
        made = cls._make([deepcopy(item, memo) for item in x])
    elif isinstance(x, (list, dict, set)):
        made = _copy_container(x, memo)
    else:
        return _copy_instance(x, memo)
    memo[key] = made
    # Keeps the original alive, so that its identity is not reused while the
    # memo holds it.
    keep = memo.get(id(memo))
    if keep is None:
        memo[id(memo)] = [x]
    else:
        keep.append(x)
    return made
