"""Annotation texts as CPython keeps them under postponed evaluation."""

DESCRIPTION = "the text of annotations under 'from __future__ import annotations'"

# One annotation per case; each is written as `x: <case>` in a module.
CASES = [
    "int",
    "Optional[Empire]",
    "list[Ship]",
    "dict[str, tuple[int, ...]]",
    "Callable[[int, str], bool]",
    "int | None",
    "a.b.c",
    "typing.ClassVar[int]",
    "Literal['a', \"b\", 1, -2, 3.5, None, True]",
    "tuple[()]",
    "tuple[int,]",
    "(int, str)",
    "[int, str]",
    "f(x, key=1, *a, **k)",
    "'quoted'",
    "b'raw'",
    "a[1:2, ::3]",
    "(a | b) | c",
    "a | (b | c)",
    "a + b * c",
    "(a + b) * c",
    "-a ** -b",
    "(-a) ** b",
    "a ** b ** c",
    "(a ** b) ** c",
    "not a",
    "a and (b or c)",
    "a < b <= c",
    "a if b else c",
    "{'k': v, **d}",
    "{a, b}",
    "...",
    "(yield_)[0]",
    "x[*ts]",
    "1 .real",
    "1e100",
    "Annotated[int, 'meta\\n']",
]


def generate(out_dir):
    # Hex keeps tabs and line ends of either column out of the table's way.
    rows = []
    for case in CASES:
        scope = {}
        exec(compile(f"from __future__ import annotations\nx: {case}\n", "<exec>", "exec"), scope)
        text = scope["__annotations__"]["x"]
        rows.append(f"{case.encode().hex()}\t{text.encode().hex()}\t{text}")
    for old in out_dir.glob("cases.*"):
        old.unlink()
    (out_dir / "cases.tsv").write_text("\n".join(rows) + "\n", encoding="utf-8")
