"""Broken sources with the error CPython reports for them."""

DESCRIPTION = "error class, line, column and message of broken sources compiled as '<exec>'"

# Each case is compiled as a module; the table keeps what CPython says.
CASES = [
    "x = 'abc\n",
    "x = 1\n'''abc\n\n",
    "if x:\n    a\n  b\n",
    "if x:\n\tpass\n        pass\n",
    "(1,\n2",
    "x = )",
    "x = (1]\n",
    "f(\n  a]\n",
    "1abc",
    "0x",
    "012",
    "1_",
    "0b12",
    "0o8",
    "a $ b",
    "x = '\u20ac'\n\u20ac",
    "x = \\ 1",
    "x\\",
    "a = 1\n  b = 2\n",
    "if x:\npass\n",
    "def f():\n\nx",
    "class A\n",
    "f(**)",
    "((((",
    "a b",
    "x=1+",
    "return 1",
    "def f():\n yield 1\nyield 2",
    "break",
    "while x:\n    pass\ncontinue",
    "nonlocal x",
    "del f()",
    "f() = 1",
    "1 = 2",
    "(a, b) += 1",
    "f(x for x in y, 1)",
    "f(a=1, b)",
    "f(**a, *b)",
    "def f(a=1, b): pass",
    "def f(*): pass",
    "x = [1, 2",
    "import",
    "from . import",
    "try:\n pass\n",
    "a if b",
    "x = 1 if 2",
    "for x in y:\nprint(x)",
    "while True\n    pass",
    "x = {1: 2, 3}",
    "def f(:\n    pass",
]


def generate(out_dir):
    lines = []
    for source in CASES:
        try:
            compile(source, "<exec>", "exec")
        except SyntaxError as error:
            kind = type(error).__name__
            lines.append(f"{source.encode().hex()}\t{kind}\t{error.lineno}\t{error.offset}\t{error.msg}")
        else:
            raise SystemExit(f"syntax_errors: {source!r} compiles")
    (out_dir / "cases.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")
