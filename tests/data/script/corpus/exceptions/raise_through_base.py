# Raising a class runs its __init__, also through a base defined in Python.
class AppError(Exception):
    pass


class NotFound(AppError):
    def __init__(self, key):
        super().__init__(key)
        self.key = key


class Counted(AppError):
    made = 0

    def __init__(self):
        Counted.made += 1
        super().__init__("counted")


for action in [lambda: NotFound(), lambda: NotFound("k")]:
    try:
        raise action()
    except AppError as e:
        print(type(e).__name__, e.key)
    except TypeError as e:
        print(type(e).__name__, e)
try:
    raise NotFound
except TypeError as e:
    print(type(e).__name__, e)
try:
    raise Counted
except AppError as e:
    print(type(e).__name__, e, Counted.made)
try:
    raise NotFound from Counted
except TypeError as e:
    print(type(e).__name__, e, Counted.made)
