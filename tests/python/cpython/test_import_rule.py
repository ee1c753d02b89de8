"""The import rule holds over every file of the package, and the check finds what breaks it."""

import import_rule

DOC = '"""A module."""\n\nfrom __future__ import annotations\n\n'


def _problems(path, body, head=DOC):
    return import_rule.problems(path, head + body)


def test_every_package_file_keeps_the_rule():
    files = import_rule.package_files()
    assert [path for path, _ in files][:1] == ["vastrel/__init__.py"]
    for path, text in files:
        assert import_rule.problems(path, text) == [], path


def test_the_runtime_modules_are_the_table_and_the_built_in_ones():
    runtime = import_rule.runtime_modules()
    for name in ("__future__", "collections", "traceback", "typing", "sys", "io", "json", "uheapq"):
        assert name in runtime, name
    for name in ("os", "socket", "argparse", "random", "_vastrel"):
        assert name not in runtime, name


def test_a_module_level_host_import_is_refused_everywhere():
    for path in ("vastrel/view.py", "vastrel/external.py", "vastrel/bot.py"):
        found = _problems(path, "import socket\n")
        assert len(found) == 1 and "host module socket" in found[0], (path, found)
    found = _problems("vastrel/env.py", "class Env:\n    import subprocess\n")
    assert len(found) == 1 and "host module subprocess" in found[0], found
    assert _problems("vastrel/view.py", "from os.path import join\n") != []


def test_host_modules_may_be_imported_inside_functions_of_the_three_places_only():
    body = "def connect():\n    import socket\n    from os import path\n    return socket, path\n"
    for path in ("vastrel/external.py", "vastrel/env.py", "vastrel/bot.py"):
        assert _problems(path, body) == [], path
    found = _problems("vastrel/services.py", body)
    assert [problem.split(": ", 1)[0] for problem in found] == ["vastrel.services line 6", "vastrel.services line 7"]


def test_open_is_refused_outside_the_three_modules():
    body = "def save(name):\n    with open(name) as f:\n        return f.read()\n"
    assert _problems("vastrel/env.py", body) == []
    found = _problems("vastrel/testing.py", body)
    assert len(found) == 1 and "uses open" in found[0], found
    assert _problems("vastrel/env.py", "READ = open\n") != []
    assert _problems("vastrel/ai.py", "def f():\n    import io\n    return io.open('x')\n") != []
    assert _problems("vastrel/ai.py", "from io import open\n") != []
    assert _problems("vastrel/ai.py", "def f(opener=open):\n    pass\n") != []
    # A method of that name on the package's own objects is no file.
    assert _problems("vastrel/ai.py", "def f(door):\n    return door.open()\n") == []


def test_module_level_imports_are_the_package_and_the_runtime():
    assert _problems("vastrel/ai.py", "import json\nimport collections\nimport vastrel.enums\n"
                                      "from vastrel._values import plain\nfrom . import rng\n") == []
    for body in ("import argparse\n", "import _vastrel\n", "from random import random\n"):
        found = _problems("vastrel/ai.py", body)
        assert len(found) == 1 and "at module level" in found[0], (body, found)
    # Natives wait for the function that needs them.
    assert _problems("vastrel/services.py", "def query():\n    import _vastrel\n    return _vastrel\n") == []
    assert _problems("vastrel/bot.py", "import argparse\n") == []


def test_the_future_line_comes_right_after_the_docstring():
    assert _problems("vastrel/ai.py", "X = 1\n", head='"""A module."""\n') != []
    assert _problems("vastrel/ai.py", "X = 1\n", head='"""A module."""\nimport sys\nfrom __future__ import annotations\n') != []
    assert _problems("vastrel/ai.py", "X = 1\n", head="from __future__ import annotations\n") != []
    assert _problems("vastrel/__init__.py", "API = 1\n", head='"""The package."""\n') == []


def test_newer_syntax_is_refused():
    found = _problems("vastrel/rules.py", "try:\n    pass\nexcept* ValueError:\n    pass\n")
    assert len(found) == 1 and "does not parse as Python 3.10" in found[0], found
    assert _problems("vastrel/rules.py", "def f(x):\n    match x:\n        case 1:\n            return 2\n") == []
