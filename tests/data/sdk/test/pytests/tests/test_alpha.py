from helpers.test_inner import triple
from shared import WORD
from tally import double

test_count = 3  # not callable: not a test

print("alpha imported")


def test_b_second():
    assert double(triple(1)) == 6


def test_a_first():
    assert WORD == "shared"
    print("alpha ran")
