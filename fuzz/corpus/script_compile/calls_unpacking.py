# * and ** at the call site, and their errors.
def show(*args, **kwargs):
    return args, kwargs


def fixed(a, b, c=0, *, d=1):
    return a + b + c + d

args = (1, 2)
more = [3]
options = {"d": 10}
print(show(*args), show(*args, *more), show(**options), show(0, *args, k=1, **options))
print(fixed(*args), fixed(*args, *more, **options), fixed(**{"a": 1, "b": 2}))
print(show(*range(3)), show(*"ab"), show(*{"x": 1, "y": 2}))
print([*args, *more], (*args, 9), {*args}, {**options, "e": 2, **{"d": 0}})
head, *tail = range(5)
*init, last = "abc"
print(head, tail, init, last)

for call in [
    lambda: fixed(*args, **{"a": 5}),
    lambda: fixed(*5),
    lambda: fixed(**5),
    lambda: show(**options, **{"d": 2}),
    lambda: fixed(*args, e=1),
    lambda: fixed(1, **{"b": 2, "z": 3}),
    lambda: [*5],
    lambda: {**[]},
]:
    try:
        print(call())
    except TypeError as e:
        print("TypeError:", e)
