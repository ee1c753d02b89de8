from . import sibling
def twice(x):
    return x * 2 + sibling.ZERO
