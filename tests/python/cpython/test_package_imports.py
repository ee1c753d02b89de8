"""Every module of the package imports on CPython where no native module exists."""

import importlib
import importlib.util

import import_rule

NATIVES = ("_vastrel", "_vastrel_rules", "_vastrel_ui", "_vastrel_testing")


def test_no_native_module_is_on_the_path():
    for name in NATIVES:
        assert importlib.util.find_spec(name) is None, name


def test_every_module_imports_without_the_natives():
    names = [import_rule.module_name(path) for path, _ in import_rule.package_files()]
    assert names[0] == "vastrel"
    for name in names:
        module = importlib.import_module(name)
        assert module.__name__ == name
    for name in NATIVES:
        assert importlib.util.find_spec(name) is None, name
