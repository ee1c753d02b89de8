# The messages of the errors the interpreter raises itself.
cases = [
    lambda: 1 + "a",
    lambda: "a" - 1,
    lambda: [1] + (2,),
    lambda: (1,) + [2],
    lambda: -"x",
    lambda: 1 < "a",
    lambda: [1, 2][5],
    lambda: (1,)[-3],
    lambda: "ab"[2],
    lambda: {"a": 1}["b"],
    lambda: {}[(1, 2)],
    lambda: len(5),
    lambda: 5[0],
    lambda: None(),
    lambda: int("12x"),
    lambda: int("  "),
    lambda: 1 // 0,
    lambda: 5 % 0,
    lambda: 1 << -1,
    lambda: undefined,
    lambda: (1, 2).missing,
    lambda: {[]: 1},
    lambda: {}[[]],
    lambda: iter(5) if False else [x for x in 5],
    lambda: print(sep=1),
    lambda: isinstance(1, 2),
    lambda: range(1, 2, 0),
    lambda: range("a"),
]
for i in range(len(cases)):
    case = cases[i]
    try:
        case()
        print(i, "no error")
    except Exception as e:
        print(i, type(e).__name__ + ":", e)


def unpack(value, n):
    if n == 2:
        a, b = value
    else:
        a, b, c = value
    return "ok"

for value, n in [((1, 2, 3), 2), ([1], 2), ("abcd", 3), (5, 2), (range(2), 3)]:
    try:
        print(unpack(value, n))
    except (ValueError, TypeError) as e:
        print(type(e).__name__ + ":", e)

try:
    first, *rest = []
except ValueError as e:
    print(e)
try:
    a, *b, c = [1]
except ValueError as e:
    print(e)
