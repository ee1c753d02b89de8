# Built-in constructors that drain an iterable.
print(dict(zip("abc", range(3))), dict([("x", 1), ["y", 2]]), dict({"k": 1}, extra=2), dict(a=1), dict())
print(dict((k, v) for k, v in enumerate("ab")), dict(["pq", "rs"]), dict({}.items()))
try:
    dict([1, 2])
except TypeError as e:
    print("TypeError:", e)
try:
    dict([(1, 2, 3)])
except ValueError as e:
    print("ValueError:", e)
try:
    dict([(1, 2)], [3])
except TypeError as e:
    print("TypeError:", e)
print(set(), set([1, 2, 3, 3]), set(range(4)), len(set("aab")), len(frozenset([1, 2])), set(x % 3 for x in range(9)))
print(tuple(x for x in "ab"), list(range(3)), list({"z": 0}.items()), tuple(reversed(range(3))))
try:
    set(5)
except TypeError as e:
    print("TypeError:", e)
print(isinstance(set(), set), type(frozenset()).__name__, type({1}).__name__)
