def inner():
    yield 1


def outer():
    yield from inner()


it = outer()
print(next(it))
it.throw(ValueError("thrown"))
