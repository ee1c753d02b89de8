"""How CPython's symbol tables classify the names of small programs."""

import pathlib
import symtable

DESCRIPTION = "scope of every name in every scope of tests/data/script/symtable/*.py, and the scope errors"

# CPython's numbers for a symbol's scope.
SCOPES = {1: "local", 2: "global_explicit", 3: "global_implicit", 4: "free", 5: "cell"}

# Sources with a scope error; each is compiled as a module named '<exec>'.
ERRORS = [
    "nonlocal x\n",
    "def f():\n    x = 1\n    global x\n",
    "def f():\n    print(x)\n    global x\n",
    "def f(x):\n    global x\n",
    "def f(x):\n    nonlocal x\n",
    "def f():\n    nonlocal x\n",
    "def f():\n    x = 1\n    def g():\n        global x\n        nonlocal x\n",
    "def f():\n    def g():\n        nonlocal x\n        x = 1\n    x = 2\n    print(x)\n    nonlocal x\n",
    "class C:\n    nonlocal x\n",
    "def f():\n    print(x)\n    nonlocal x\n",
    "class C:\n    [(y := 1) for _ in range(2)]\n",
    "[(i := 1) for i in range(2)]\n",
]


def describe(table, out, depth=0):
    out.append(f"{'  ' * depth}{table.get_type()} {table.get_name()} {table.get_lineno()}")
    for symbol in sorted(table.get_symbols(), key=lambda s: s.get_name()):
        words = [symbol.get_name(), SCOPES[symbol._Symbol__scope]]
        if symbol.is_parameter():
            words.append("parameter")
        if symbol.is_nonlocal():
            words.append("nonlocal")
        if symbol.is_declared_global():
            words.append("declared_global")
        out.append(f"{'  ' * (depth + 1)}{' '.join(words)}")
    for child in table.get_children():
        describe(child, out, depth + 1)


def generate(out_dir):
    for source in sorted(out_dir.glob("*.py")):
        out = []
        describe(symtable.symtable(source.read_text(encoding="utf-8"), source.name, "exec"), out)
        source.with_suffix(".expected").write_text("\n".join(out) + "\n", encoding="utf-8")
    rows = []
    for case in ERRORS:
        try:
            symtable.symtable(case, "<exec>", "exec")
        except SyntaxError as error:
            rows.append(f"{case.encode().hex()}\t{error.lineno}\t{error.offset}\t{error.msg}")
        else:
            raise SystemExit(f"symtable: no error for {case!r}")
    (out_dir / "errors.tsv").write_text("\n".join(rows) + "\n", encoding="utf-8")
