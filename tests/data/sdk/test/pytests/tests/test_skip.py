from vastrel.testing import Skip


def test_later():
    raise Skip("not on this data set")
