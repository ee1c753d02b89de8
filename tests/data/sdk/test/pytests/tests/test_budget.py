def test_1_endless():
    while True:
        pass


def test_2_after():
    total = 0
    for i in range(1000):
        total += i
    assert total == 499500
