"""Iterator building blocks (Vastrel script runtime)"""

# The common iterators are the interpreter's own (uitertools): the same
# sequences as the Python definitions they replace, a step charge for every
# item they read. The argument checks stay here.
from uitertools import accumulate, count, cycle, dropwhile, groupby, repeat, starmap, takewhile
from uitertools import chained as _chained
from uitertools import combinations_of as _combinations
from uitertools import permutations_of as _permutations
from uitertools import product_of as _product
from uitertools import sliced as _sliced
from uitertools import teed as _teed
from uitertools import zipped_longest as _zipped_longest


def _batches(it, n):
    while True:
        batch = []
        for element in it:
            batch.append(element)
            if len(batch) == n:
                break
        if not batch:
            return
        yield tuple(batch)
        if len(batch) < n:
            return


def batched(iterable, n):
    if n < 1:
        raise ValueError("n must be at least one")
    return _batches(iter(iterable), n)


class chain:
    """Iterable over its iterables in turn; each iteration starts afresh."""

    def __init__(self, *iterables):
        self._iterables = iterables

    def __iter__(self):
        return _chained(self._iterables)

    @classmethod
    def from_iterable(cls, iterables):
        made = cls.__new__(cls)
        made._iterables = iterables
        return made


def compress(data, selectors):
    for d, s in zip(data, selectors):
        if s:
            yield d


def filterfalse(predicate, iterable):
    if predicate is None:
        for x in iterable:
            if not x:
                yield x
    else:
        for x in iterable:
            if not predicate(x):
                yield x


def islice(*args):
    if len(args) < 2 or len(args) > 4:
        raise TypeError("islice expected 2 to 4 arguments")
    iterable = args[0]
    if len(args) == 2:
        start, stop, step = None, args[1], None
    else:
        start = args[1]
        stop = args[2]
        step = args[3] if len(args) == 4 else None
    if start is None:
        start = 0
    if step is None:
        step = 1
    if start < 0 or (stop is not None and stop < 0) or step < 1:
        raise ValueError("islice() indices must be non-negative and the step positive")
    return _sliced(iter(iterable), start, stop, step)


def pairwise(iterable):
    it = iter(iterable)
    try:
        a = next(it)
    except StopIteration:
        return
    for b in it:
        yield a, b
        a = b


def tee(iterable, n=2):
    if n < 0:
        raise ValueError("n must be >= 0")
    return _teed(iter(iterable), n)


def zip_longest(*iterables, fillvalue=None):
    return _zipped_longest([iter(it) for it in iterables], fillvalue)


def product(*iterables, repeat=1):
    if repeat < 0:
        raise ValueError("repeat argument cannot be negative")
    pools = [tuple(pool) for pool in iterables] * repeat
    return _product(pools)


def permutations(iterable, r=None):
    pool = tuple(iterable)
    if r is None:
        r = len(pool)
    if r < 0:
        raise ValueError("r must be non-negative")
    return _permutations(pool, r)


def combinations(iterable, r):
    pool = tuple(iterable)
    if r < 0:
        raise ValueError("r must be non-negative")
    return _combinations(pool, r)


def _combinations_with_replacement(pool, r):
    n = len(pool)
    if not n and r:
        return
    indices = [0] * r
    yield tuple(pool[i] for i in indices)
    while True:
        for i in reversed(range(r)):
            if indices[i] != n - 1:
                break
        else:
            return
        indices[i:] = [indices[i] + 1] * (r - i)
        yield tuple(pool[i] for i in indices)


def combinations_with_replacement(iterable, r):
    pool = tuple(iterable)
    if r < 0:
        raise ValueError("r must be non-negative")
    return _combinations_with_replacement(pool, r)
