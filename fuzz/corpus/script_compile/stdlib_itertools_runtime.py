# expected output written by hand: the runtime differs from CPython here on purpose.
# The runtime's own forms: batched, chain objects that are not iterators,
# and the islice argument texts.
import itertools as it

print(list(it.batched("abcdefg", 3)), list(it.batched([], 2)), list(it.batched("ab", 5)))
for n in (0, -1):
    try:
        it.batched("ab", n)
    except ValueError as e:
        print("ValueError", e)
c = it.chain([1, 2], [3])
print(list(c), list(c))
try:
    next(c)
except TypeError:
    print("TypeError next on chain")
for args in (("abc", -1), ("abc", 1, -2), ("abc", 0, 2, 0), ("abc", -1, None)):
    try:
        it.islice(*args)
    except ValueError as e:
        print("ValueError", e)
for args in (("abc",), ("abc", 1, 2, 3, 4)):
    try:
        it.islice(*args)
    except TypeError as e:
        print("TypeError", e)
