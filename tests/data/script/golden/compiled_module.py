"Doc."
t = (1, -2, "x", True, False, None)
d = {"k": t, "j": {1, 2}}
d["k"] = ~t[0] ** 2 // 3 % 4
ok = 1 < t[0] <= 3 and t is not d or "x" in t
o.a.b = f(g(1), h(k=2, j=3)) if ok else [None]
try:
    n = -1.5 + 2e3 - 0.0
except (KeyError, ValueError) as e:
    raise RuntimeError("bad") from e
else:
    b = b"\x00k", ..., -12345678901234567890123, 4611686018427387904
finally:
    with open(f) as h, g:
        first, *rest = [*t, *h]
def gen(*a, **k):
    for x in a:
        try:
            yield from f(*a, x=1, **k)
        finally:
            continue
    return {**k, "z": -0.0}
