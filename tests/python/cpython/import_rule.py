"""The import rule of the vastrel package, checked over a module's text.

The package runs on CPython and on the embedded runtime, which has no file,
socket or process modules. So:

- every module but `vastrel/__init__.py` says `from __future__ import
  annotations` right after its docstring, and no annotation is evaluated;
- at module level a module imports only the package, the runtime's
  standard-library table and the interpreter's built-in modules
  (`vastrel.bot`, the CPython-only program, excepted);
- host modules and the name `open` appear only inside functions of
  `vastrel.external`, `vastrel.env` and `vastrel.bot`;
- every file parses as Python 3.10, the oldest CPython that bots may use.
"""

import ast
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[3]

HOST_MODULES = frozenset(("os", "socket", "subprocess", "secrets", "shutil", "pathlib", "time", "signal", "threading",
                          "tempfile", "importlib"))
HOST_PLACES = ("vastrel.external", "vastrel.env", "vastrel.bot")
FREE_AT_MODULE_LEVEL = ("vastrel.bot",)
# Modules through which a bare `open` can be reached as an attribute.
OPENERS = frozenset(("io", "builtins", "codecs"))


def runtime_modules():
    """The top-level names the embedded runtime provides: its standard-library files and built-in modules."""
    names = {path.stem for path in (ROOT / "python" / "stdlib").glob("*.py")}
    header = (ROOT / "src" / "script" / "module_names.h").read_text(encoding="utf-8")
    table = re.search(r"kBuiltinModuleNames\{([^}]*)\}", header)
    if table is None:
        raise RuntimeError("src/script/module_names.h no longer lists kBuiltinModuleNames")
    builtin = re.findall(r'"([^"]+)"', table.group(1))
    if not names or not builtin:
        raise RuntimeError("found no runtime modules")
    return frozenset(names | set(builtin))


def module_name(path):
    """vastrel/ai.py gives vastrel.ai; vastrel/__init__.py gives vastrel."""
    parts = list(pathlib.PurePosixPath(path).with_suffix("").parts)
    if parts[-1] == "__init__":
        parts.pop()
    return ".".join(parts)


class _Walker(ast.NodeVisitor):
    def __init__(self, module, runtime):
        self.module = module
        self.allowed = runtime | {"vastrel"}
        self.problems = []
        self.depth = 0

    def _say(self, node, text):
        self.problems.append(self.module + " line " + str(node.lineno) + ": " + text)

    def _function(self, node):
        # Decorators and defaults run where the function is defined; only the
        # body waits for a call.
        for decorator in node.decorator_list:
            self.visit(decorator)
        self.visit(node.args)
        self.depth += 1
        for statement in node.body:
            self.visit(statement)
        self.depth -= 1

    visit_FunctionDef = _function
    visit_AsyncFunctionDef = _function

    def visit_Lambda(self, node):
        self.visit(node.args)
        self.depth += 1
        self.visit(node.body)
        self.depth -= 1

    def _host_place(self):
        return self.module in HOST_PLACES and self.depth > 0

    def _imported(self, node, top):
        if top in HOST_MODULES:
            if not self._host_place():
                self._say(node, "imports the host module " + top +
                          " outside the functions of vastrel.external, vastrel.env and vastrel.bot")
        elif self.depth == 0 and self.module not in FREE_AT_MODULE_LEVEL and top not in self.allowed:
            self._say(node, "imports " + top + " at module level, which the embedded runtime does not offer")

    def visit_Import(self, node):
        for alias in node.names:
            self._imported(node, alias.name.split(".")[0])
            if alias.asname == "open":
                self._opened(node)

    def visit_ImportFrom(self, node):
        # A relative import stays inside the package.
        self._imported(node, "vastrel" if node.level else node.module.split(".")[0])
        for alias in node.names:
            if alias.name == "open" or alias.asname == "open":
                self._opened(node)

    def _opened(self, node):
        if not self._host_place():
            self._say(node, "uses open outside the functions of vastrel.external, vastrel.env and vastrel.bot")

    def visit_Name(self, node):
        if node.id == "open":
            self._opened(node)

    def visit_Attribute(self, node):
        if node.attr == "open" and isinstance(node.value, ast.Name) and node.value.id in OPENERS:
            self._opened(node)
        self.generic_visit(node)


def _opens_with_the_future_line(tree):
    body = tree.body
    docstring = (len(body) > 0 and isinstance(body[0], ast.Expr) and isinstance(body[0].value, ast.Constant)
                 and isinstance(body[0].value.value, str))
    future = (len(body) > 1 and isinstance(body[1], ast.ImportFrom) and body[1].module == "__future__"
              and body[1].level == 0 and [alias.name for alias in body[1].names] == ["annotations"])
    return docstring and future


def problems(path, text, runtime=None):
    """What breaks the rule in the module at `path` (from python/, as "vastrel/ai.py") with this text."""
    module = module_name(path)
    try:
        tree = ast.parse(text, filename=path, feature_version=(3, 10))
    except SyntaxError as e:
        return [module + " line " + str(e.lineno) + ": does not parse as Python 3.10: " + str(e.msg)]
    found = []
    if pathlib.PurePosixPath(path).name != "__init__.py" and not _opens_with_the_future_line(tree):
        found.append(module + ": 'from __future__ import annotations' does not come right after the docstring")
    walker = _Walker(module, runtime_modules() if runtime is None else runtime)
    walker.visit(tree)
    return found + walker.problems


def package_files():
    """Every file of python/vastrel/, as (path from python/, text)."""
    folder = ROOT / "python" / "vastrel"
    return [("vastrel/" + path.name, path.read_text(encoding="utf-8")) for path in sorted(folder.glob("*.py"))]
