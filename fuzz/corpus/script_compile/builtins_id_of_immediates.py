# id() of values that are not objects on the heap (small integers, None,
# booleans) is an ordinary integer that keys dicts, as copy's memo needs.
values = [0, 1, -7, 2**40, None, True, False]
ids = [id(v) for v in values]
print(all(type(i) is int for i in ids))
print(len(set(ids)) == len(values))
print([id(v) == i for v, i in zip(values, ids)])
memo = {id(None): "none", id(3): "three"}
print(memo[id(None)], memo[id(3)])
