"Doc."
t = (1, -2, "x", True, False, None)
d = {"k": t, "j": {1, 2}}
d["k"] = ~t[0] ** 2 // 3 % 4
ok = 1 < t[0] <= 3 and t is not d or "x" in t
o.a.b = f(g(1), h(k=2, j=3)) if ok else [None]
