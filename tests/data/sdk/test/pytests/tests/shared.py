# Imported by the tests; not a test module itself.
WORD = "shared"


def test_not_run():
    raise AssertionError("shared.py is not a test module")
