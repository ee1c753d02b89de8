# Comments, continuations, tabs and semicolons.
total = 1 + \
    2
if total:
	indented_with_tab = True
values = [
    1,  # one
    2,
]
a = 1; b = 2;
numbers = (0_0, 00, 0xFFFF_FFFF_FFFF_FFFF_FFFF, 0b1, 0O7, 0XaB, 1_000.5e1_0, 1e-7, 123456789012345678.0,
           0.1, 1e22, 1e16, 1e15, 9007199254740993, 1E5, 3.14159, 2.5e-300, 0.0001, 0.00001)
big = 9223372036854775807 + 9223372036854775808
texts = ("line one"
         "line two", b"ab" b"cd", 'it\'s', "say \"hi\"", 'both \' and "', "\x41\101\u00e9\U0001F600",
         "tab\there", r'\d+', rb'\x00', "unknown \q escape", '''multi
line''', """with "quotes" inside""")
fstrings = (f"{a!s}{b!a}", f"{'nested'}", f"{x:{width}.{precision}}", rf"\d{x}", f"""
{a}
  {b + c}""", f"{a['key']}", f"{(lambda: 1)()}", f"{x = }", f"{x=!s:>10}", f"", f"{{}}")
slices = (a[:], a[::], a[1:2:3], a[::-1], a[x, y], a[1,], a[*b], a[b:=1])
subscripts = a[b][c](d)[e:f]
def positional(a, /):
    pass
def keyword_only(*, a=1, b):
    pass
def defaults(a, b=[], *args, c={}, **kw):
    return lambda *a, **k: (a, k)
def annotated(a: int = 1, *b: str, c: 'quoted' = None) -> None:
    x: int
    (y): str = 'a'
    z.attr: float = 1.0
    w[0]: list = []
class Empty():
    pass
class Keywords(object, **options):
    ...
try:
    pass
finally:
    pass
with a as (b, c):
    pass
with a as [b, *c], d as e.f:
    pass
for [x, *y] in z:
    pass
for x, in y:
    pass
x = *a, *b
(a, b), c = d
a = b = c = yield_value = None
print(*args, sep='', **kw)
result = [y for x in range(3) if (y := x * 2) if y]
gen = (x for x in y)
dict(((a, b) for a, b in c), key=1)
not_in = a not in b
is_not = a is not b
power = -2 ** -3 ** 4
compare_chain = a < b > c == d
unary = +-~a
lambda_in_call = sorted(items, key=lambda item: item[1], reverse=True)
conditional = a if b else c if d else e
nested_comp = [[y for y in x] for x in z]
set_of_star = {*a, *b}
dict_comp_cond = {k: v for k, v in d if k if v}
attribute_call = obj.method().other[0].last
raise_bare = None
def generator():
    x = yield
    y = yield 1, 2
    z = (yield)
    await_name = 1
    return (yield from x)
def outer():
    def middle():
        nonlocal_name = 1
        def inner():
            nonlocal nonlocal_name
            global g
            nonlocal_name = 2
        return inner
    return middle
while a:
    if b:
        continue
    for c in d:
        if e:
            break
    else:
        pass
assert isinstance(a, int), f"bad {a!r}"
del (a), [b], (c, d)
x = (  # comment inside
    1
    +
    2)
y = [
]
