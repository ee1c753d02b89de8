# A generator suspended in an except block keeps its own exception being
# handled, apart from its caller's.
def g():
    try:
        raise ValueError("inside")
    except ValueError:
        yield 1
        raise
try:
    raise KeyError("outer")
except KeyError:
    it = g()
    print(next(it))
    try:
        raise
    except KeyError as e:
        print("outer still", repr(e))
try:
    next(it)
except ValueError as e:
    print("generator reraised", repr(e))
