# Comments, continuations,)
big = 9223372036854775807 + 9223372036854775808
texts = ("line one"
         "line two", b"ab" b"cd", 'it\'s', "say \"hi\"", 'both \' and "', "\x41\101\u00e9\U0001F600",
         "tab\there", r'\d+', rb'\x00', "unknown \q escape", '''multi
line''', """with "quotes" inside""")
fstrings = (f"{a!s}{b!a}", f"{'nested'}", f"{x:{width}.{precision}}", rf"\d{x}", f"""
{a}
  {b + c}"" y is not None
membership = a in b and c not in d or not e
maths = -a + b * c ** -d // e % f @ g  ~h
bits = a | b ^ c & d << 1 >> 2
calls = f(1,", f"{a['key']}", f"{(lambda: 1)()}", f"{x@= }", f"{x=  {b + c}""", f"{a['ke[int, ...]]
    either: int | None
    literal: Literal["a", 2, -2]
    dotted: typing.ClassVar[int]


def move(fleet: Fleet, *, speed: int = 1, **rest: Any) -> tuple[int, int] |):
    pass
with a as [b, *c], d Ys e.f:
    pass
for [x, *