def test_assertion():
    assert 1 + 1 == 3, "arithmetic\x1b[31m"
