"""_fixtures.load: the JSON files under tests/data/, read as the engine's reader reads them."""

from __future__ import annotations

import _fixtures


def _refusal(path):
    try:
        _fixtures.load(path)
    except Exception as e:
        return type(e).__name__, str(e)
    raise AssertionError("loaded " + repr(path))


def test_a_file_gives_its_values_in_order():
    sample = _fixtures.load("python/sample.json")
    assert list(sample) == ["name", "numbers", "nested", "text"]
    assert sample["name"] == "sample"
    assert sample["numbers"] == [1, -2, 9223372036854775807, -9223372036854775808]
    assert sample["nested"] == {"yes": True, "no": False, "none": None}
    assert sample["text"] == "Sjöfärd ✓ é"


def test_each_load_is_a_new_copy():
    first = _fixtures.load("python/sample.json")
    first["numbers"].append(5)
    assert _fixtures.load("python/sample.json")["numbers"] == [1, -2, 9223372036854775807, -9223372036854775808]


def test_paths_outside_the_data_folder_are_refused():
    for path in ("../CMakeLists.txt", "python/../../CMakeLists.txt", "/etc/hostname", "", "python\\sample.json"):
        assert _refusal(path) == ("ValueError", "_fixtures.load: '" + path + "' is not a path under tests/data"), path


def test_a_missing_file_and_a_wrong_argument_are_refused():
    assert _refusal("python/missing.json") == ("RuntimeError", "_fixtures.load: cannot read tests/data/python/missing.json")
    assert _refusal(3) == ("TypeError", "_fixtures.load takes the path of a file under tests/data")


def test_what_the_engine_would_not_read_is_refused():
    # The texts after the file's name are each reader's own.
    for path in ("python/fraction.json", "python/twice.json", "python/README.md"):
        kind, message = _refusal(path)
        assert kind == "ValueError", (path, kind, message)
        assert message.startswith("_fixtures.load: tests/data/" + path + ": "), message
