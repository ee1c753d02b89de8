# In a subfolder: a module the tests may import, never run as tests.
def test_not_run():
    raise AssertionError("a subfolder holds no test modules")


def triple(n):
    return 3 * n
