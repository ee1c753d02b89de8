value = lambda: 0
pair = lambda a, b=2, *c, d, **e: (a, b)
choice = a if b else c
chained = 1 < x <= 10 != y is not None
membership = a in b and c not in d or not e
maths = -a + b * c ** -d // e % f @ g - ~h
bits = a | b ^ c & d << 1 >> 2
calls = f(1, *args, key=value, **kwargs)
gen = sum(x * x for x in range(10) if x % 2)
lists = [1, 2, *rest]
comp = [x for x in data if x for y in x]
sets = {1, 2, 3}
setcomp = {x for x in data}
dicts = {"a": 1, **other, 2: b}
dictcomp = {k: v for k, v in items.items()}
empty = ({}, [], ())
single = (1,)
slices = a[1:2, ::3, :, 4]
simple_slice = b[1:]
attribute = a.b.c(d).e[f]
if (n := len(data)) > 10:
    pass
numbers = (0, 1_000, 0x_ff, 0o17, 0b1010, 12345678901234567890123, 1.5, 1e10, .5e-3, 2., 1e400)
strings = ('single', "double", '''triple''', r"raw\n", b"bytes\x00", "esc\t\n\\", u"uni", "a" "b")
formatted = f"value {x!r:>{width}} and {y=} {z:.2f} {{literal}}"
more = (f"{a}" "plain" f"{b}")
starred = print(*[1, 2], sep="")
yields = None
ellipsis = ...
constants = (True, False, None)
nested = [[1, [2, [3]]]]
unicode_text = "héllo wörld"
conditional_lambda = lambda x: x if x else -x
not_chain = not not a
